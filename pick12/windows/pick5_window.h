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
#include "pick12/core/pick_styles.h"
#include "print/windows/print_dialogs.h"
#include "pick12/windows/pick5_summary.h"
#include "pick12/windows/pick_cell_painter.h"
#include "pick12/windows/pick_style_form.h"
#include "pick12/windows/pick_print_commands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QVBoxLayout;
class Pick12Store;
class PickGridModel;
class Prompter;
class TPickOptions;
class IniFile;
class TPrintOpt;
class PrintPreviewModel;
class PrintWindowServices;
class TPrintPreview;
struct ProgramContext;
class TPagePrinter;
class MarginFormModel;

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
    // The window shows (true) or hides: the main window's buttons show
    // disabled meanwhile, as for every modal feature window.
    std::function<void(bool shown)> modalShown;
    // The saved proposals ("Batch Option").
    BatchStore* batches = nullptr;
    // The save dialog: a native path, nothing when cancelled.
    std::function<std::optional<std::string>(const SaveDialogRequest&)> saveDialog;
    // Closes the "Pick 12 Product List" when it shows: the window takes its place.
    std::function<void()> closeProductList;
    // The style in force, shared with the printouts; the window keeps its own without.
    PickStyles* styles = nullptr;
    // The print style's margins in "Printer:" of a style ini.
    std::function<void(const IniFile&)> loadPrintMargins;
    std::function<void(IniFile&)> savePrintMargins;
    // Tells the print preview which style is in force.
    std::function<void(bool printerStyle)> printerStyleChanged;
    // The named style files' open (save false) or save dialog, whose filter
    // may list several kinds: a native path, nothing when cancelled.
    std::function<std::optional<std::string>(const SaveDialogRequest&, bool save)> styleFileDialog;
    // The style editor's font, colour and justification dialogs (the program's without).
    PickStyleChoosers* styleChoosers = nullptr;
    // The editor's "Set Margins" and "Preview".
    std::function<void()> setMargins;
    std::function<void()> printPreview;
    // The preview window's recorder and behaviour (the program's preview
    // window when not set) and its modal show.
    TPagePrinter* printer = nullptr;
    PrintPreviewModel* preview = nullptr;
    std::function<void()> showPreview;
    // The margins dialog's logo widths and space above the footer (the
    // program's dialog goes with the program's preview window).
    MarginFormModel* margins = nullptr;
    // The program's print preview and margins dialog, used where the three
    // above are not set.
    PrintWindowServices* printing = nullptr;
};

// The settings record's print defaults of the comparison, in the context's language.
PickPrintDefaults PickPrintDefaultsOfSettings(const ProgramContext& context);

class TPick5Window : public QDialog {
public:
    // The context gives the Pick 12 ini, where the style is kept, the printout
    // language and the agency and date printed.
    TPick5Window(Pick12Store& store, Prompter& prompter, ProgramContext& context, Pick5WindowLinks links,
                 QWidget* parent = nullptr);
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
    // "Forms": the company forms library of all companies. "Help": the support sentence.
    void FormsClick();
    void Help1Click();
    // The window activated again: the product list closes, and unless the
    // activation is one to ignore the results are recomputed for the
    // multi-life view.
    void FormActivate();
    // Activations still to ignore (after the display options, the style
    // editor or a print job hid over the window).
    int IgnoreNextActivate = 0;
    TPick5Summary& Summary();

    // The style of the kind in force from an open ini, or into it; the
    // current style is the one in the Pick 12 ini.
    void LoadIniStyle(const IniFile& ini);
    // False when nothing was written: no style read yet, or the file could not be saved.
    bool SaveIniStyle(IniFile& ini);
    void LoadCurrentStyle();
    void SaveCurrentStyle();
    // Switches which kind of style is in force (nothing is read or written).
    void SetPrinterStyle(bool printerStyle);
    PickStyles& Styles() { return styles_; }
    // Saves the style in force, switches the kind and reads the other from
    // the Pick 12 ini: the printout switches to the print style and back.
    void SwitchStyle(bool printerStyle);
    // Named styles: the file dialog preset from the Pick 12 ini.
    SaveDialogRequest SetupOpenDialog(const IniFile& pick12Ini) const;
    void Open1Click();
    void SaveAs2Click();
    void OpenPrintStyle1Click();
    void SavePrintStyle1Click();
    // The style editor on its display or print face, shown without blocking.
    void DisplayStyle1Click();
    void SaveDisplay();
    void PrintStyle1Click();
    void StyleOptions();
    TPick5StyleForm& StyleForm();
    // The grid pop-up's "Column Font", "Column Color" and "Justify" for the cell.
    void ColumnFont1Click(int column, int row);
    void ColumnColor1Click(int column, int row);
    void Justify1Click(int column, int row);
    // The display style as the grid draws it.
    const PickStyle& CurrentLook() const { return style_; }
    bool LoadingDefault = false;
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
    // The print commands' buttons above the panel.
    QToolBar* ToolBar1;

protected:
    bool event(QEvent* event) override;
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
    // The year column's width when the columns are fitted or reset.
    int YearColumnWidth() const;
    PickStyleGridShape GridShape();
    // The display style's looks, widths, row heights and product rows onto
    // the controls, and back (what the user resized).
    void ApplyDisplayStyle();
    void ApplyRowHeights();
    void TakeDisplayLayout();
    // The strip as tall as the style's count of rows, or as its products
    // when fewer; and the rows its height shows.
    void FitStripHeight();
    int StripRowsShown() const;
    void AddStyleCommands(QMenu* file);
    // The editor changed the style in force.
    void StyleChanged();
    // Loads a named style of the kind in force as the current one, its years
    // per page raising the years to print; then the display style again
    // when asked.
    void LoadNamedStyle(bool backToDisplay);
    // A print style's years per page raise the years to print while it loads.
    void YearsFromPrintStyle(int years);
    void StyleFormClosed();
    // The element under the cell becomes the editor's active one.
    void SetActiveLabel(int column, int row);
    void AddPrintMenus(QMenu& file);
    void AddPrintTools(QVBoxLayout& layout);
    // The printout's values of a client view (the client combo's index), read
    // from the comparison filed, as the window shows them in that view.
    PickPrintoutSettings PrintSettings(int view);
    // The printout's own grid laid out for a client view.
    void LoadPrintGrid(PickGridModel& grid, int view);
    // The program's preview window, for a print link left unset.
    TPrintPreview& ProgramPreview();
    PickPrintout::Hooks PrintHooks(PickGridModel& grid);
    // "Pick ## Policy Analysis" with the number of columns.
    std::string CaptionText() const;

    Pick12Store& store_;
    Prompter& prompter_;
    ProgramContext& context_;
    Pick5WindowLinks links_;
    PickDisplayOptions options_;
    PickStyles ownStyles_;
    PickStyles& styles_;
    PickStyle style_ = PickStyle::DisplayDefaults();
    std::unique_ptr<PickStyleChoosers> ownChoosers_;
    TPick5StyleForm* styleForm_ = nullptr;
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

