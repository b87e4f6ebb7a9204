#pragma once
// Filing quote results into the Pick 12 comparison, without widgets: the
// refusals, the column a filing goes to, and the commands of the two quote
// windows that file one product, the selected rows or the first twelve.
//
// The Pick 12 product list and window are reached through Pick12ProductList
// and Pick12Display; a quote is filed through its Pick12Filer (QuoteFiling);
// each quote window supplies what only it can do through its host
// interface. Wiring, per command:
//   single-product "File to Pick 12":   filing.FileToPick12Command(host, list, display)
//   single-product right click, Enter:  the same
//   TSingleZEBForm::FiletoPick52Click:  filing.FiletoPick52Click(host, list, display)
//   TSingleZEBForm::FiletoPick52Bare:   Pick12Filing::FileBare(host, list, display)
//   comparison right click, Right key,
//   "File to Pick 12":                  ComparisonPick12::FileSelection(host, list, selectedRows)
//   "File First 12 Products":           ComparisonPick12::FileFirst12(host, list, gridRows)
//   one comparison row (the host's FileRow): Pick12Filing::FileQuote or FileBare
//                                       with the row's QuoteFiling

#include <optional>
#include <string>
#include <vector>

class Prompter;

// A result row dragged from a quote window onto the Pick 12 product list: the
// drag's data type, and its text, which names the source grid ("sgResults" of
// the comparison, "sgSingleResults" of a single-product window) and, for a
// single-product window, its slot ("sgSingleResults:3").
inline constexpr const char* Pick12RowDragType = "application/x-vellomark-pick12-row";
struct Pick12RowDrag {
    int tag = 0;    // the quote window's tag: 2 single-product, 3 comparison
    int slot = -1;  // the single-product window's slot
    static std::string Text(const Pick12RowDrag& drag);
    // Nothing for a text from any other source.
    static std::optional<Pick12RowDrag> Read(const std::string& text);
};

// The Pick 12 product list window ("Pick 12 Product List").
class Pick12ProductList {
public:
    virtual ~Pick12ProductList() = default;
    virtual bool Showing() const = 0;
    // Which quote window placed the list: 2 single-product, 3 comparison.
    virtual void SetTag(int tag) = 0;
    // The grid's current row (1 to 12; 0 the heading row).
    virtual int RowSelected() const = 0;
    virtual int FirstOpen() const = 0;
    virtual void SetFirstOpen(int column) = 0;
    // The grid's current row becomes row, as the last pick.
    virtual void SelectRow(int row) = 0;
    // No row picked, no first open column, the grid at row 1.
    virtual void ClearPicks() = 0;
    // Refills the list from the store (its set-up at showing).
    virtual void Setup() = 0;
    virtual void Show() = 0;
};

// The Pick 12 window and its display options.
class Pick12Display {
public:
    virtual ~Pick12Display() = default;
    virtual bool Showing() const = 0;
    // The display options' interest and tax rates as numbers.
    virtual double InterestRate() const = 0;
    virtual double TaxRate() const = 0;
    // After a filing: reload the product list and redraw.
    virtual void Reload() = 0;
};

inline constexpr const char* JointNotFiled = "Joint Life Quotes cannot be filed to Pick12 Illustrations";
inline constexpr const char* TableRatedNotFiled =
    "Vellomark does not permit the filing of table rated products into Pick 12.\r\r"
    "If you wish to print, create a pdf or email a pdf copy of this\r"
    "individual product quote you may do so.";

// Files one quote into a column of the comparison store.
class Pick12Filer {
public:
    virtual ~Pick12Filer() = default;
    // The engine's Pick 12 results recomputed (ClearResultType).
    virtual void ClearResultType(double interestRate, double taxRate) = 0;
    // FileInfoToPick5 of the quote; the column used.
    virtual int FileInfoToPick5(int column) = 0;
};

// What the single-product window does for a filing of its quote.
class SingleProductFilingHost : public Pick12Filer {
public:
    virtual bool Joint() const = 0;
    virtual bool TableRatingChecked() const = 0;
    virtual Prompter& Questions() = 0;
    virtual char GetOption() const = 0;
    virtual void SetOption(char letter) = 0;
    // LastCompany := company combo index, FLastProduct[0] := product list index.
    virtual void RememberChoice() = 0;
    // Company combo := LastCompany, product lists := the last products.
    virtual void RestoreChoice() = 0;
    // Shows the product list beside the window (below its grid's first row).
    virtual void ShowListBeside(Pick12ProductList& list) = 0;
    virtual void Requote() = 0;
};

class Pick12Filing {
public:
    static constexpr int Columns = 12;
    static constexpr int SingleProductTag = 2;
    static constexpr int ComparisonTag = 3;

    // Refuses joint quotes and table ratings with their messages.
    static bool OkToFileToPick12(bool joint, bool tableRating, Prompter& prompter);
    // The picked row's column, else the first open one, else column 0.
    static int TargetColumn(int rowSelected, int firstOpen);
    // The column after the one filed; 0 after the last.
    static int NextOpen(int filedColumn) { return (filedColumn + 1) % Columns; }

    // Files without questions into the target column; the next column becomes
    // the list's first open one and its picked row. Returns the column used.
    static int FileBare(Pick12Filer& filer, Pick12ProductList& list, Pick12Display& display);
    // A filing of one quote and what follows it: the list shown when hidden,
    // the Pick 12 window's results and list renewed when it shows. Returns
    // the column used.
    static int FileQuote(Pick12Filer& filer, Pick12ProductList& list, Pick12Display& display);

    // "File to Pick 12", the right mouse button and Enter of the single-product
    // window: files when the list shows (the option letter kept, re-quoted
    // after), else shows the list.
    void FileToPick12Command(SingleProductFilingHost& host, Pick12ProductList& list, Pick12Display& display);
    // A filing of the window's current product; a second one while a filing
    // runs is ignored.
    void FiletoPick52Click(SingleProductFilingHost& host, Pick12ProductList& list, Pick12Display& display);
    bool Busy() const { return busy_; }

private:
    bool busy_ = false;
};

// What the comparison window does for a filing.
class ComparisonFilingHost {
public:
    virtual ~ComparisonFilingHost() = default;
    virtual bool Joint() const = 0;
    virtual Prompter& Questions() = 0;
    // Files the quote of a grid row as the row's window would quote it, in
    // the annual premium mode and for the first client's entry (its
    // Pick12Filer through FileQuote, or FileBare for "File First 12
    // Products"); false for a header row, which files nothing.
    virtual bool FileRow(int gridRow, bool bare) = 0;
    virtual bool HasRejectReason(int gridRow) = 0;
    // Removes every Pick 12 column (Util::Del11Col).
    virtual void DeleteAllColumns() = 0;
    // The main window's key handler with F1 to F12.
    virtual void MainWindowKey(int functionKey) = 0;
    virtual void BringToFront() = 0;
};

// One comparison grid row below the header, as "File First 12 Products" sees it.
struct FilingGridRow {
    bool header = false;
    // In the non-smoker part of a smoker-split layout.
    bool nonSmokerPart = false;
    // The health column's text.
    std::string health;
};

class ComparisonPick12 {
public:
    // The right mouse button, a drag, the Right key and "File to Pick 12".
    // selectedRows: grid rows in selection order. Returns the rows filed.
    static int FileSelection(ComparisonFilingHost& host, Pick12ProductList& list, const std::vector<int>& selectedRows);
    // The grid rows "File First 12 Products" tries, in order: rows 1 to 12 of a
    // plain layout; otherwise row 2 and the following result rows (in a
    // smoker split's non-smoker part not those whose health shows "Nc").
    // rows[0] is grid row 1.
    static std::vector<int> FirstTwelveRows(const std::vector<FilingGridRow>& rows, bool plainLayout);
    // Returns the rows filed.
    static int FileFirst12(ComparisonFilingHost& host, Pick12ProductList& list, const std::vector<FilingGridRow>& rows,
                           bool plainLayout);
};
