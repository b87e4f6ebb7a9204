#pragma once
// The Pick 12 comparison window ("Pick ## Policy Analysis"): the product
// strip over the grid of premiums by policy year. Its rules live in
// pick12/core; this class builds the controls and forwards to them.

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_keys.h"
#include "pick12/core/pick_print_options.h"
#include "pick12/core/pick_strip.h"
#include "pick12/core/pick_batches.h"
#include "print/windows/print_dialogs.h"
#include "pick12/windows/pick5_summary.h"
#include "pick12/windows/pick_cell_painter.h"
#include "pick12/windows/pick_print_commands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Pick12Store;
class PickGridModel;
class Prompter;
class TPickOptions;
class TPrintOpt;
class PrintPreviewModel;
class TPagePrinter;

// What the window reaches outside itself.
struct Pick5WindowLinks {
    // Stores the main menu choice and runs the main window's menu relay.
    std::function<void(char choice)> menuRelay;
    // A Yes/No/Cancel question: 1 Yes, 0 No, -1 Cancel.
    std::function<int(const std::string& text)> askYesNoCancel;
    // The from/to dialog: the two 1-based product numbers after OK.
    std::function<bool(const std::vector<std::string>& products, int& from, int& to)> askFromTo;
    // The summary dialog's company information and forms, and the desktop for the rating guide.
    SummaryLinks summary;
    DesktopOpener* opener = nullptr;
    // Shows a dialog modally (tests answer it instead).
    std::function<int(QDialog&)> runModal;
    // The saved proposals ("Batch Option").
    BatchStore* batches = nullptr;
    // The save dialog: a native path, nothing when cancelled.
    std::function<std::optional<std::string>(const SaveDialogRequest&)> saveDialog;
    // The preview window's recorder and behaviour (the program's preview
    // window when not set) and its modal show.
    TPagePrinter* printer = nullptr;
    PrintPreviewModel* preview = nullptr;
    std::function<void()> showPreview;
    // The style files' part of a print job, and the grid cells' look in a
    // print style (the display defaults when not set).
    PickStyleHooks printStyle;
    std::function<PickStyle(const PickStyleData&)> cellStyle;
};

// The settings record's print defaults of the comparison.
PickPrintDefaults PickPrintDefaultsOfSettings();

class TPick5Window : public QDialog {
public:
    TPick5Window(Pick12Store& store, Prompter& prompter, Pick5WindowLinks links, QWidget* parent = nullptr);
    ~TPick5Window() override;

    // Sets the window up and shows it maximised; false (and closed) when
    // nothing is filed.
    bool FormShow();
    // Reads the store afresh after a filing or a column move.
    void Reload();
    void CheckForQuickExit();
    bool QuickExit = false;

    // The key table's handling of one key.
    void HandleKey(PickKey key);
    // Exchanges two grid columns (1-based product numbers), both clients'.
    void PickGridColumnMoved(int from, int to);
    // Deletes grid column c (> 0); the window closes with the last product.
    void ColumnDelete(int gridColumn);
    // Yes deletes all and closes (true), No explains (false), Cancel keeps all (true).
    bool DeleteAllColumns();
    void AlignColumnsClick();
    // "Batch Option"; a loaded batch closes the window for the client entry.
    void Batch1Click();
    // "Export as csv file, (spreadsheets)"; says "Done" also when cancelled.
    void Exportascsvfileforspreadsheets1Click();
    // "Clear Pick 12 Product List": every column deleted without asking.
    void N6Click();
    static constexpr const char* BatchRetrieved =
        "Batch File Retrieved. Click OK to confirm client data. Once confirmed or changed, Press F5 to return to "
        "Pick 12. Click Yes to re-file.";
    // 0 for "Client 1", 1 for "Client 2", -1 for the multi-life views; 0
    // without a second client.
    int GetMLClientNum() const;
    void SetTitle();
    // Opens the summary of the product strip's row.
    void ProdListClick(int row);
    TPick5Summary& Summary();

    // Printing: "&Print ..." (and the P key), print at once, "Print
    // Preview...", "Save Printout as PDF File ", "Create Email and attach
    // PDF File ", "&Print Options".
    void Print1Click();
    void SpeedButton1Click();
    void printpreview2();
    void PrintToPDFClick();
    void EmailPdfFileasattachment1Click();
    void PrintOptions1Click();
    PickPrintOptions& PrintOptions() { return printOptions_; }
    PickPrintCommands& PrintCommands();
    TPrintOpt& PrintOpt();

    PickDisplayOptions& Options() { return options_; }
    PickGridModel& Grid() { return *grid_; }
    const PickStrip& Strip() const { return strip_; }

    QLabel *FaceAmount, *AgeLast, *MalePref, *PerYearL;
    QCheckBox* Guaranteed;
    QPushButton *AlignColumns, *More, *Less;
    QComboBox* cbMultilife;
    QTableView* ProdList;
    QTableView* PickGrid;
    QMenuBar* MainMenu1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A heading dragged onto another exchanges the two products.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProdListLoad();
    void SetUpMalePref(int client);
    void OptionsChanged(bool recompute);
    void ShowDisplayOptions();
    void CloseWindow();
    // Every column as wide as its widest text, at least the grid's default.
    void FitColumnsToTexts();
    void AddPrintMenus(QMenu& file);
    PickPrintoutSettings PrintSettings();
    PickPrintout::Hooks PrintHooks();

    Pick12Store& store_;
    Prompter& prompter_;
    Pick5WindowLinks links_;
    PickDisplayOptions options_;
    PickStyle style_ = PickStyle::DisplayDefaults();
    std::unique_ptr<PickGridModel> grid_;
    QStandardItemModel* stripModel_;
    PickStrip strip_;
    TPickOptions* optionsForm_ = nullptr;
    TPick5Summary* summary_ = nullptr;
    PickPrintOptions printOptions_;
    std::unique_ptr<PickPrintCommands> printCommands_;
    TPrintOpt* printOpt_ = nullptr;
    bool open_ = false;
    int dragFrom_ = 0;
};
