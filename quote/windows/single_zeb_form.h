#pragma once
// TSingleZEBForm: one company's product for the client, year by year, with
// its cash and paid-up values, the rate-class popup and the table rating.
// Its quote, engine calls and Options checks are its SingleQuoteService's;
// the rules live in the plain classes single_year_lines, single_cash_values,
// single_product_list, rate_class_menu and reject_question.

#include <QFont>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "quote/commands/pick12_filing.h"
#include "quote/commands/print_option_settings.h"
#include "quote/single/rate_class_menu.h"
#include "quote/single/reject_question.h"
#include "quote/single/single_quote_service.h"
#include "quote/widgets/single_grid_model.h"
#include "quote/windows/single_product_links.h"
#include "quote/single/single_year_lines.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QMimeData;
class QTableView;
class Clock;
class Prompter;
class PrintWindowServices;
class SinglePrintCommands;
class SingleProductWindows;
class TPrintPreview;
class TMultiZebForm;
class QuoteDialogs;
class TTableRating;
class TSingleZEBForm;
struct FrameServices;
struct ProgramContext;
struct SingleOptionChecks;

// What a single-product window is made with.
struct SingleWindowServices {
    // The program's switches its quote reads and sets.
    ProgramContext& context;
    Prompter& prompter;
    Clock& clock;
    // The desktop services the mail command hands its PDF to.
    const FrameServices& services;
    // The printing windows: the preview the print commands record into, its
    // margins dialog and the print style.
    PrintWindowServices& printing;
    // The links of the commands, the shared dialogs (options, table rating,
    // child rider) and the owner of the windows (their slots, the quotes
    // running, the neighbours), all the owner's.
    SingleProductWindowLinks& links;
    QuoteDialogs& dialogs;
    SingleProductWindows& owner;
};

// Filing through the Pick 12 interfaces (single_zeb_commands.cpp).
class SingleFilingHost : public SingleProductFilingHost {
public:
    explicit SingleFilingHost(TSingleZEBForm& form) : form_(form) {}
    bool Joint() const override;
    bool TableRatingChecked() const override;
    Prompter& Questions() override;
    char GetOption() const override;
    void SetOption(char letter) override;
    void RememberChoice() override;
    void RestoreChoice() override;
    void ClearResultType(double interestRate, double taxRate) override;
    int FileInfoToPick5(int column) override;
    void ShowListBeside(Pick12ProductList& list) override;
    void Requote() override;

private:
    TSingleZEBForm& form_;
};

class TSingleZEBForm : public QWidget {
public:
    TSingleZEBForm(int tag, SingleWindowServices services);
    ~TSingleZEBForm() override;

    SingleQuoteService& Service() { return service_; }
    const SingleQuoteService& Service() const { return service_; }
    Prompter& Questions() { return prompter_; }
    const FrameServices& Services() const { return services_; }
    PrintWindowServices& Printing() { return printing_; }
    // The chosen company's and product's names (Windows-1252).
    std::string CompanyName() const;
    std::string ProductName() const;

    int Tag() const { return tag_; }
    void SetTag(int tag);

    // The quote and the grid (QuickExit: no engine call, two lines).
    void GetSingleZEBResults(bool quickExit);
    // The Options checks and the client chosen, as the window quotes them.
    QuoteChoice WindowChoice();
    // The grid, labels and comments from the service's quote.
    void FillGridWithInfo();
    // Loads the product of a comparison result row.
    void XrayLookup(int resultIndex);
    void ShowProduct();
    // Reloads the lives and the company list and, when showing, re-quotes.
    void Invalidate();
    // The quoting mode changed: the window hides and starts again from the
    // first company and product of the new mode's lists.
    void ResetForModeSwitch();
    // The Options items the quoting mode offers are shown; the others are
    // hidden and unchecked.
    void ApplyModeOptions();
    void CheckForQuickExit();
    TOptionSet GetOptions();
    int GetClientNum();
    // The Options menu after one of its items was chosen.
    void cbxOptionsChange(QAction* sender, char letter);
    // Multi-life: one client line per life and the two total lines.
    void HandleSpousal();

    // The rate-class popup (text of the chosen class with its code).
    std::string SetupRateCategory(int clientNum, bool doHealth);
    void RateCategory1Click();
    // A member of the family; -1 applies the last picked one again.
    void changeHealthClick(int member);
    void TableRating1Click();

    char OptionLetter() const { return service_.Letter(); }
    int NumOfLinesToShow() const { return service_.LineCountShown(); }
    const TExtraProductInfo& ExtraProdInfo() const { return service_.Info(); }
    bool GuaranteedOnly() const { return service_.GuaranteedOnly(); }
    SingleGridModel& ResultsModel() { return results_; }
    SingleGridModel& ValuesModel() { return values_; }
    const RateClassMenu& RateMenu() const { return service_.RateClasses().menu; }
    TDFraggleArray& Lives() { return service_.Lives(); }
    RejectQuestionState& Reject() { return reject_; }
    // The check items of the Options menu shown as the service's checks say.
    void ShowOptionChecks();
    // "Print", "Print Preview", the PDF, the e-mail and "Printer Setup"; made
    // over the program's preview window on first use unless set.
    SinglePrintCommands& PrintCommands();
    void SetPrintCommands(std::unique_ptr<SinglePrintCommands> commands);

    // Shows the table rating dialog; true after OK. Tests answer it here.
    std::function<bool(TTableRating&)> ShowTableRating;

    // Window state read and set by the frame and the comparison window.
    bool ProductIsNewLookup = false;
    bool BestFit = false;
    bool Xrayed = false;
    bool XrayOk = false;
    bool QuickExit = false;
    bool GettingResults = false;
    int LastCompany = 0;
    char LastOptionChoice = 'N';

    // Controls the tests and the frame reach.
    QComboBox* cbxCompany = nullptr;
    QComboBox* cbxProduct = nullptr;
    QComboBox* cbxClient = nullptr;
    QComboBox* cbxComment = nullptr;
    QLabel* lbRenewableTo = nullptr;
    QPushButton* btBestsPhrase = nullptr;
    QLabel* FaceAmount = nullptr;
    QLabel* PerYearL = nullptr;
    QLabel* MalePref = nullptr;
    QLabel* lbFirstToDie = nullptr;
    QLabel* lbRateCategory = nullptr;
    QPushButton* RateCategoryButton = nullptr;
    QLabel* Panel1 = nullptr;
    QTableView* sgSingleResults = nullptr;
    QTableView* csvpuv = nullptr;
    QSplitter* Splitter1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* OptionsMenu = nullptr;
    QMenu* RateCategory = nullptr;
    QAction* Annual1 = nullptr;
    QAction* Monthly1 = nullptr;
    QAction* SemiAnnual1 = nullptr;
    QAction* Quarterly1 = nullptr;
    QAction* Accum1 = nullptr;
    QAction* PresentValueAccumulatedCost1 = nullptr;
    QAction* Interestadjustedindexes1 = nullptr;
    QAction* WaiversOn1 = nullptr;
    QAction* TwoLivesSpouse1 = nullptr;
    QAction* TwolivesMultilife1 = nullptr;
    QAction* RateCategory1 = nullptr;
    QAction* TableRating1 = nullptr;
    QAction* KidsTermRider1 = nullptr;
    QAction* AnnualDiscount1 = nullptr;
    std::array<QAction*, RateClassMenu::ItemCount> rateItems{};

    // The window's commands (single_zeb_commands.cpp). The links are the
    // owner's, shared by its windows; tests set their own.
    SingleProductWindowLinks& Links() { return links_; }
    // "Export as csv file(Spreadsheet)": false when nothing was written.
    bool ExportascsvfileSpreadsheet1Click();
    void SwitchClients1Click();
    void CompanyInformation1Click();
    void Forms1Click();
    void Comparethiscompanysproducts1Click();
    void MedicalUnderwriting1Click();
    void SampleClick();
    // Whether the forms library holds the sample; reportMissing only from the button.
    bool SampleAvailable(bool reportMissing);
    void Maximumpremiumsperpage1Click();
    // "Set Print Font": the printout's font, kept with the window when it hides.
    void SetPrintFont1Click();
    // "Product Detail": the detail pages to the preview window; false when
    // the printer was busy.
    bool mnProductDetailClick();
    QFont PrintFont{"Arial", 10};
    bool GetDiscountFromIni();
    void AnnualPaymentDiscount1Click();
    // "File to Return of Premium Analysis": false when nothing was filed.
    bool FileToROPClick();
    void GoToROPClick();
    void GotoIACA1Click();
    void F2FiletoPick5Click();
    void FiletoPick52Click();
    int FiletoPick52Bare();
    bool OkToFileToPick12();
    int FileIACA(int slot);
    // A press on the result grid: the right button files to Pick 12; another
    // on the heading cell switches between ages and policy years.
    void sgSingleResultsMouseDown(Qt::MouseButton button, int row, int column);
    // What a result row dragged onto the Pick 12 product list carries: this
    // window's slot, through which the list files the product.
    QMimeData* Pick12DragData() const;
    // The key handling of the window, its grids and combos; true when taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The commands' items enabled as the later windows exist.
    void EnableCommandItems();
    int SingleMaxPerPage = SinglePrintOptions::DefaultMaxPerPage;
    QAction* ExportascsvfileSpreadsheet1 = nullptr;
    QAction* F2FiletoPick5 = nullptr;
    QAction* AsProduct11 = nullptr;
    QAction* AsProduct21 = nullptr;
    QAction* FileToROP = nullptr;
    QAction* GoToROP = nullptr;
    QAction* GotoIACA1 = nullptr;
    QAction* Comparethiscompanysproducts1 = nullptr;
    QAction* SwitchClients1 = nullptr;
    QAction* CompanyInformation1 = nullptr;
    QAction* MedicalUnderwriting1 = nullptr;
    QAction* Forms1 = nullptr;
    QAction* Info1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* Maximumpremiumsperpage1 = nullptr;
    QAction* SetPrintFont1 = nullptr;
    QAction* ProductDetail1 = nullptr;
    // The menu bar's picture items: print without asking, preview, PDF, PDF by e-mail.
    QAction* SpeedPrint = nullptr;
    QAction* SpeedPreview = nullptr;
    QAction* SpeedPdf = nullptr;
    QAction* SpeedPdfEmail = nullptr;
    QMenu* PrintOptionsMenu = nullptr;
    std::array<QAction*, SinglePrintOptions::ItemCount> printOptionItems{};
    QPushButton* Sample = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Activation: changed client inputs apply the last picked class again.
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void ShowCompanyList();
    void cbxCompanyChange();
    void cbxProductChange();
    void ProductChange();
    void ClearSG();
    void SetMenuAndExtraProdVisibility(bool visible);
    void AssignExtraProductInfo();
    void ShowComments();
    void ShowRateMenu();
    void SetOptionItem(QAction* item, char letter);
    void FitColumns();
    // The year grid's headers before they were shortened to their columns.
    SingleYearGrid::Row wholeHeaders_{};
    bool fitting_ = false;
    void LocSetLastCompProdChoice();
    void SetProductListFromLastProduct();
    bool Joint() const;
    // The comparison window; null before it is made.
    TMultiZebForm* ExistingComparison() const;
    // The File, Options, Print Options and Forms items of the commands.
    void BuildCommandMenus(QMenu* file);
    void ApplyOptionChecks(const SingleOptionChecks& checks);
    friend class SingleFilingHost;
    Pick12Filing pick12Filing_;

    int tag_ = 0;
    Prompter& prompter_;
    Clock& clock_;
    const FrameServices& services_;
    PrintWindowServices& printing_;
    SingleProductWindowLinks& links_;
    QuoteDialogs& dialogs_;
    SingleProductWindows& owner_;
    SingleQuoteService service_;
    std::array<QAction*, SingleOptionCount> optionItems_{};
    // A left press on a result row: moving on from it drags the row towards the product list.
    std::optional<QPoint> dragStart_;
    bool busy_ = false;
    RejectQuestionState reject_;
    SingleGridModel results_{SingleGridModel::Kind::Results};
    SingleGridModel values_{SingleGridModel::Kind::Values};
    SingleGridDelegate delegate_;
    std::unique_ptr<SinglePrintCommands> printCommands_;
};
