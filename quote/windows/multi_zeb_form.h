#pragma once
// The all-companies comparison window: the category choice, the engine's
// progress while it looks up, and the results grid ordered by premium.

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "frame/core/lookup_snapshot.h"
#include "quote/comparison/comparison_categories.h"
#include "quote/comparison/comparison_service.h"
#include "quote/comparison/comparison_widths.h"
#include "quote/comparison/comparison_session.h"
#include "quote/widgets/comparison_model.h"
#include "quote/comparison/comparison_options.h"
#include "quote/windows/comparison_print_commands.h"
#include "quote/commands/pick12_filing.h"

struct SaveDialogRequest;

class ClientHealth;
class CompanyForms;
class IniFile;
class QAction;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TForm1Hint;
class TFormATB;

// The filings of a comparison row's quote besides Pick 12.
enum class RowFiling { FileToRop, IacaProduct1, IacaProduct2 };

class QMimeData;
struct ProgramContext;

// What the window's commands reach outside it. The program gives them when it
// makes the window; tests record them. An empty link does nothing.
struct ComparisonWindowLinks {
    // The main window's key handler (TMainMenuForm::FormKeyDown).
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> mainWindowKey;
    // TMainMenuForm::HideAllBut.
    std::function<void(char choice)> hideAllBut;
    // The client window: hides its single-product windows; reloads its client.
    std::function<void()> hideSingleProductWindows;
    std::function<void()> reloadClient;
    // The client window's client name, proposed as the CSV file's name.
    std::function<std::string()> clientName;
    // The save dialog: a native path, nothing when cancelled.
    std::function<std::optional<std::string>(const SaveDialogRequest&)> saveDialog;
    // The company information window and the company forms library, each
    // given the row's company code.
    std::function<void(const std::string& code)> companyInformation;
    std::function<void(const std::string& code)> showForms;
    // The Pick 12 product list; the filing items stay off without one.
    Pick12ProductList* productList = nullptr;
    // The quote of a grid row filed into Pick 12 (bare: without showing the
    // list or renewing the Pick 12 window); false for a header row.
    std::function<bool(int gridRow, bool bare)> fileRowToPick12;
    // The quote of a grid row filed into the return-of-premium or IACA
    // analysis; those items stay off without it.
    std::function<void(int gridRow, RowFiling filing)> fileRow;
    // The client window's name for a life (its client tab), for health hints.
    std::function<std::string(int life)> clientType;
    // The medical underwriting data has the company; then its window shows.
    std::function<bool(const std::string& code)> medicalDataHas;
    std::function<void(const std::string& code)> showMedical;
    // Runs a drag of the data (owned by the drag) and answers how it ended;
    // empty: a real drag with the mouse.
    std::function<Qt::DropAction(QMimeData* data)> runDrag;
    // The IACA filings: the analysis' filing dialog is there.
    bool iacaFiling = false;
    // The single-product windows: a double-clicked row opens in one; the
    // main menu's gives way when the comparison shows; those with a table
    // rating lose it when the comparison is activated.
    std::function<void(int resultIndex)> openRow;
    std::function<void()> mainMenuSingleGivesWay;
    std::function<void()> resetTableRatedWindows;
    // The health analysis' settings are saved when the window closes.
    std::function<void()> saveHealthSettings;
};

class PrintWindowServices;
class QuoteDialogs;

class TMultiZebForm : public QWidget, private ComparisonFilingHost {
public:
    // printing: the preview the printouts record into, its margins dialog;
    // dialogs: the options and integer dialogs the window shares with the
    // other quote windows; health: the clients' health analysis, null without
    // the questionnaire; forms: the forms library's index, null when there is
    // none; runModal shows the window's dialogs modally (tests answer them instead).
    TMultiZebForm(ProgramContext& context, const FrameServices& services, PrintWindowServices& printing,
                  QuoteDialogs& dialogs, ComparisonWindowLinks links, ClientHealth* health, CompanyForms* forms,
                  std::function<int(QDialog&)> runModal);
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
    void RightClick(int gridRow, Qt::KeyboardModifiers modifiers);

    // The combo, its map and the dialog's list.
    void BuildCategories();
    // Reads the combo into Category and the mode, asking for the ticked
    // categories when needed; true when several categories are in force.
    // Without mayAsk (a switch of the quoting mode) the saved ticks stand
    // and the combined category asks at the next showing.
    bool GetCategory(bool fromCombo, bool mayAsk = true);
    void btnMultipleCategoriesClick();
    // One company's products of every category, grouped per category: the
    // code, then the categories; the combo waits until the comparison ends.
    void SetSingleCompanyCompCode(const std::string& code);
    void BuildAllATBCategories();
    void ShowingProdsForACompExitClick();
    // The stored category positions of the quoting modes, read from or
    // written to the program ini; loading shows the present mode's.
    void DoJointCategoryIni(bool load, IniFile& ini);
    // Before a switch of the quoting mode: the category chosen is the
    // stored position of the mode left.
    void KeepModeCategory();
    // After a switch: the categories of the new mode's engine, at its stored
    // position (at the next showing or tick when a lookup runs), and the
    // mode's Options items.
    void ModeSwitched();
    // The Options items the quoting mode offers, and its premium mode.
    void ApplyModeOptions();
    // The labels above the grid.
    void UpdateclientCaption();
    // "Forms": one selected row whose company has forms.
    void SetFormEnable();

    // The Options menu.
    QAction* OptionItem(ComparisonOptionItem item) const { return optionItems_[static_cast<size_t>(item)]; }
    ComparisonOptionChecks Checks() const;
    TOptionSet GetOptions() const;
    void OptionClick(ComparisonOptionItem item);
    // Re-applies the quoting mode's premium item, of one category or of the
    // combined category analysis (annual & quarterly at first), from the mode
    // table.
    void ShowOptions();

    // The health rejection reasons of a row showing "No" or "Nc".
    std::string HealthRejectReasons(int gridRow);
    // Activation: the categories read again keeping the choice, the shared
    // quote value option checked against the window's, and a new lookup
    // when the inputs changed.
    void FormActivate();
    // The option letter last set by the Options menu; '?' before the first activation.
    char LastOption = '?';
    bool CheckLastOption = false;
    // 1 redisplays the grid at the next activation, 2 repeats the lookup.
    int RefreshHealthResults = 0;
    // Every product's health criteria are validated again before the next lookup.
    bool ReDoAllValidation = false;
    const ComparisonWindowLinks& Links() const { return links_; }
    ProgramContext& Context() const { return context_; }
    const FrameServices& Services() const { return services_; }

    // The window's commands.
    void SwitchClientsClick();
    void QuoteAllCompanies1Click();
    void CompanyInformation1Click();
    void MedicalUnderwriting1Click();
    void Forms1Click();
    // "Export as csv file,(spreadsheets)": false when nothing was written.
    bool Exportascsvfilespreadsheets1Click();
    void FiletoPick52Click();
    // Drags the selected rows towards the Pick 12 product list; true when
    // they were dropped there (the list then filed them into its row).
    bool DragRowsToPick12();
    void FileFirst11Products1Click();
    void GotoROP1Click();
    void GotoIACA();
    // The return-of-premium and IACA filings of the last selected row.
    void FileRow(RowFiling filing);
    void PrintSetup1Click();
    void SetMargins1Click();
    // The key handling of the form, the combo and the grid; true when taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The "Print Options" menu: captions and checks from the settings.
    void SetupOptionMenuStr();
    void PagesClick(bool summary);
    bool Hint1Shown = false;
    // Hide at the next tick (after going to another feature).
    bool QuickExit = false;
    // Double click or Enter on a result row.
    void NewSingleForm(int gridRow);
    // A double click on a grid cell (also Enter, on the last selected row):
    // a "No" or "Nc" health cell shows the row's health rejection reasons,
    // any other data row opens in a single-product window.
    void sgResultsDblClick(int gridRow, int gridColumn);

    bool Busy() const { return busy_ || service_.Running(); }
    int NumProds() const { return numProds_; }
    char Category() const { return category_; }
    int SortCol() const { return sortCol_; }
    bool HealthResultsValid() const { return healthValid_; }
    ComparisonModel& Model() { return model_; }
    // How the grid lays out the lookup's rows (headings, numbers, health).
    const ComparisonLayout& GridLayout() const { return gridLayout_; }
    // The clients as the last lookup saw them; the results shown are theirs.
    const TLookUpArray& LookUpSnapshot() const;
    // The lookup and its typed rows.
    const ComparisonService& Lookup() const { return service_; }
    // What the window reads of the engine besides the lookup.
    const ComparisonSession& Session() const { return session_; }
    // "Print", "Print Preview", the PDF and the e-mail; made over the
    // program's preview window on first use unless set.
    ComparisonPrintCommands& PrintCommands();
    void SetPrintCommands(std::unique_ptr<ComparisonPrintCommands> commands) { printCommands_ = std::move(commands); }

    // The progress captions of the last lookup.
    const std::vector<std::string>& ProgressCaptions() const { return progressCaptions_; }
    // The letters handed to the last lookup.
    const std::string& CategoriesToBeLookedUp() const { return categoriesToBeLookedUp_; }
    const std::vector<CategoryComboEntry>& ComboEntries() const { return entries_; }
    // The categories dialog of the two modes, made on first use.
    TFormATB* FormATB();
    // The usage hint once it has been shown, else null.
    TForm1Hint* Hint() const { return hint_.get(); }

    // The comparison printout's font, kept with the window.
    QFont PrintFont;
    bool ForceGetResultsNeeded = true;
    bool NumberResults = false;
    bool ShowRating = false;
    ATB_Type ATBoard = ATB_NOOPTION;
    ATB_Type LastATBValue = ATB_NOOPTION;
    std::string Categories;
    std::string ATBCatSelections;

    QComboBox* cbxCategory = nullptr;
    QPushButton* btnMultipleCategories = nullptr;
    QPushButton* ShowingProdsForACompExit = nullptr;
    std::string SingleCompanyCompCode;
    QLabel* FaceAmount = nullptr;
    QLabel* PerYearL = nullptr;
    QLabel* MalePref = nullptr;
    QLabel* AgeLast = nullptr;
    QLabel* NumProducts = nullptr;
    QLabel* NumProdNum = nullptr;
    QLabel* Panel1 = nullptr;
    QPlainTextEdit* ULWarning = nullptr;
    QTableView* sgResults = nullptr;
    QMenuBar* menu = nullptr;
    QAction* FileFirst12 = nullptr;
    QAction* Forms = nullptr;
    QAction* NumberResults1 = nullptr;
    QPushButton* SwitchClients = nullptr;
    QAction* FiletoPick52 = nullptr;
    QAction* Exportascsvfilespreadsheets1 = nullptr;
    QAction* GotoROP1 = nullptr;
    QAction* IACA = nullptr;
    QAction* FiletoROP1 = nullptr;
    QAction* FiletoIACAasProduct11 = nullptr;
    QAction* FiletoIACAasProduct21 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* SetMargins1 = nullptr;
    QAction* Help1 = nullptr;
    // The menu bar's picture items: print without asking, preview, PDF, PDF by e-mail.
    QAction* print2 = nullptr;
    QAction* vprint = nullptr;
    QAction* Pdf = nullptr;
    QAction* PdfEmail = nullptr;
    // "Print Options".
    QAction* ComparisonPages1 = nullptr;
    QAction* SummaryPages1 = nullptr;
    QAction* PrintGuaranteedOnly1 = nullptr;
    QAction* PrintVerticalLines1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Progress(int count, const char* text);
    void cbxCategoryChange();
    void FillCombo();
    void MeasureColumns();
    void LayoutColumns();
    int RatingWidth() const;
    int HealthWidth() const;
    void ShowWarningMemo();
    void ChangeModal(ComparisonOptionItem item, char letter);
    // Runs the input that arrived while the engine was busy.
    void RunDeferred();
    void BuildCommandItems(QMenu* file);
    void BuildPrintOptionsMenu();
    void ShowHint();
    void FileSelectionToPick12();
    // ComparisonFilingHost
    bool Joint() const override;
    Prompter& Questions() override;
    bool FileRow(int gridRow, bool bare) override;
    bool HasRejectReason(int gridRow) override;
    void DeleteAllColumns() override;
    void MainWindowKey(int functionKey) override;
    void BringToFront() override;

    ProgramContext& context_;
    const FrameServices& services_;
    PrintWindowServices& printing_;
    std::function<int(QDialog&)> runModal_;
    QuoteDialogs& dialogs_;
    ComparisonModel model_;
    std::unique_ptr<ComparisonPrintCommands> printCommands_;
    ComparisonDelegate delegate_;
    ComparisonService service_;
    ComparisonSession session_;
    // The clients and options the last lookup saw.
    TLookUpArray lookUpInfo_{context_};
    std::unique_ptr<TFormATB> atb_;
    std::unique_ptr<TForm1Hint> hint_;
    std::array<QAction*, OptionItemCount> optionItems_{};
    std::vector<CategoryComboEntry> entries_;
    bool fromFile_ = false;
    std::vector<std::pair<std::string, int>> categoryCounts_;
    std::vector<std::string> progressCaptions_;
    // When the lookup's progress last painted the window, or its run began.
    int64_t progressPaintedAt_ = 0;
    std::vector<std::function<void()>> deferred_;
    std::string categoriesToBeLookedUp_;
    ClientHealth* health_ = nullptr;
    ComparisonWindowLinks links_;
    bool valueFromLetter_ = false;
    QPoint dragStart_;
    bool dragFiled_ = true;
    CompanyForms* forms_ = nullptr;
    char category_ = '3';
    char lastCat_ = '?';
    int numProds_ = 0;
    int sortCol_ = ComparisonColumns::Premium;
    // The header labels' two lines; in multi-life mode "Showing ..." moves to
    // the second, freed by the hidden client label, beside two face amounts.
    QHBoxLayout* faceLine_ = nullptr;
    QHBoxLayout* clientLine_ = nullptr;
    // What the columns' texts need, measured when the rows were filled.
    ComparisonWidthNeeds widthNeeds_;
    int classWidth_ = 0;
    bool healthValid_ = false;
    ComparisonLayout gridLayout_;
    bool busy_ = false;
    bool sorting_ = false;
    bool closeAfterLookup_ = false;
    bool positioned_ = false;
    // "Comparison Last Mode" as stored: single life's default item for the next run.
    int lastModeSetting_ = 0;
    bool rebuildCategories_ = false;
    // The combined category's categories are asked for at the next showing.
    bool askCategories_ = false;
    // The single category of before, when several were asked for and none ticked.
    void ReturnToLastSingleCategory();
    void RebuildCategoriesIfNeeded();
    // The combo at the present mode's stored category position.
    void ApplyModeCategory();
    // The premium item checked into the mode table.
    void KeepModePremium();
    // Enables the items whose links are there.
    void EnableLinkedItems();
    Prompter& UserPrompter();
};
