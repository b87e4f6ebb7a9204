#pragma once
// The all-companies comparison window: the category choice, the engine's
// progress while it looks up, and the results grid ordered by premium.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quote/comparison_lookup.h"
#include "quote/comparison_model.h"
#include "quote/comparison_print_commands.h"

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableView;

class TMultiZebForm : public QWidget {
public:
    TMultiZebForm();
    ~TMultiZebForm() override;

    // Choice "3": show the window and refresh its results.
    void ShowComparison();
    // The main window's tick: pending work; no engine call while one runs.
    void CheckForQuickExit();
    // One lookup; the number of result rows.
    int GetNumProds();
    // Refresh the grid, repeating the lookup when needed.
    void GetZEBResults();
    // Lay out the columns and fill the rows from the engine's result rows.
    void DisplayResults();
    // A click on a header cell orders that column.
    void HeaderClick(int gridColumn);
    void RowClick(int gridRow, Qt::KeyboardModifiers modifiers);
    // Double click or Enter on a result row.
    void NewSingleForm(int gridRow);

    bool Busy() const { return busy_ || lookup_.Running(); }
    int NumProds() const { return numProds_; }
    char Category() const { return category_; }
    int SortCol() const { return sortCol_; }
    ComparisonModel& Model() { return model_; }
    const ComparisonLookup& Lookup() const { return lookup_; }
    // "Print", "Print Preview", the PDF and the e-mail; made over the
    // program's preview window on first use unless set.
    ComparisonPrintCommands& PrintCommands();
    void SetPrintCommands(std::unique_ptr<ComparisonPrintCommands> commands) { printCommands_ = std::move(commands); }

    // The progress captions of the last lookup.
    const std::vector<std::string>& ProgressCaptions() const { return progressCaptions_; }

    bool ForceGetResultsNeeded = true;
    bool NumberResults = false;
    bool ShowRating = false;

    QComboBox* cbxCategory = nullptr;
    QPushButton* btnMultipleCategories = nullptr;
    QLabel* FaceAmount = nullptr;
    QLabel* PerYearL = nullptr;
    QLabel* NumProducts = nullptr;
    QLabel* NumProdNum = nullptr;
    QLabel* Panel1 = nullptr;
    QTableView* sgResults = nullptr;
    QMenuBar* menu = nullptr;
    QAction* FileFirst12 = nullptr;
    QAction* NumberResults1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void UpdateF3Callback(int16_t count, const char* text);
    void Progress(int count, const char* text);
    void cbxCategoryChange();
    void FillCategories();
    // Runs the input that arrived while the engine was busy.
    void RunDeferred();

    ComparisonModel model_;
    std::unique_ptr<ComparisonPrintCommands> printCommands_;
    ComparisonDelegate delegate_;
    ComparisonLookup lookup_;
    std::vector<char> letters_;
    std::vector<std::string> progressCaptions_;
    std::vector<std::function<void()>> deferred_;
    char category_ = '3';
    char lastCat_ = '?';
    int numProds_ = 0;
    int sortCol_ = ComparisonColumns::Premium;
    bool busy_ = false;
    bool sorting_ = false;
    bool closeAfterLookup_ = false;
};

namespace Zebf3frm {
// The window, made on first use.
TMultiZebForm* MultiZEBForm();
// The window when it has been made, else null.
TMultiZebForm* Existing();
// Ends the window (at program end and in tests).
void FreeMultiZEBForm();
}  // namespace Zebf3frm
