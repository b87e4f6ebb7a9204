/*
 * Owns the client entry, comparison, single-product and options list windows, joins them to one
 * another and to the main window, and turns menu choices, ticks and mode switches into calls on
 * them. The windows reach each other through structs of callbacks that look their target up when
 * called, so a target may be made late or be absent. The comparison and the options list are built
 * on first use, the client window by CreateClientForm. Hiding other windows goes through a
 * QuickExit flag, served at a later tick by CheckForQuickExit. Pointers given to the Set methods
 * are partly copied into windows as they are built, so those calls come first.
 */
#include "quote/windows/client_quote_windows.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <QFileDialog>
#include <QLineEdit>

#include <QComboBox>
#include <QPushButton>

#include "forms/core/forms_catalogue.h"
#include "forms/windows/company_forms_form.h"
#include "forms/windows/forms_windows.h"
#include "forms/windows/company_info_form.h"
#include "frame/widgets/main_window_host.h"
#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_exception.h"
#include "quote/client/client_choices.h"
#include "quote/windows/client_form.h"
#include "quote/commands/pick12_filing.h"
#include "quote/commands/quote_filing.h"
#include "quote/single/single_option_checks.h"
#include "platform/ini_file.h"
#include "quote/commands/sample_policy.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/options_list_form.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "quote/widgets/options_form.h"
#include "quote/windows/single_zeb_form.h"
#include "frame/core/process_setup.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/windows/print_dialogs.h"
#include "print/windows/print_windows.h"
#include "print/windows/qt_print_dialogs.h"
#include "quote/commands/print_option_settings.h"
#include "updates/checks/running_edition_check.h"

namespace {

// The company forms library window as the sample lookup uses it; window()
// makes it on first use, null without one.
class FormsWindowLibrary : public FormsLibrary {
public:
    // Nothing is looked up here: both functions are stored and called at each use, so the library
    // may be constructed before the forms windows are known.
    FormsWindowLibrary(std::function<TCompanyFormUnit*()> window, std::function<bool(const std::string&)> hasForms)
        : window_(std::move(window)), hasForms_(std::move(hasForms)) {}
    // Answered from the index through hasForms_, so asking about a company does not make the forms
    // window.
    bool HasCompany(const std::string& companyCode) override { return hasForms_(companyCode); }
    void SuppressAgreementQuestion(bool suppressed) override {
        if (TCompanyFormUnit* forms = window_()) forms->Model().SurpressAgree = suppressed;
    }
    void SelectCompany(const std::string& companyCode) override {
        TCompanyFormUnit* forms = window_();
        if (!forms) return;
        // CompCode() hands back a reference into the window, so this assignment changes the
        // window's own company. The category is chosen last, once the form data has been
        // initialized.
        forms->CompCode() = companyCode;
        forms->InitializeFormDataIfNeeded();
        // A sample may stand under any category.
        forms->Model().CategoryChosen(0);
    }
    // Searches the rows the window's model lists now, so SelectCompany has to come first for the
    // right company. A hit also moves the model's current row, which OpenForm depends on; a miss
    // leaves the current row as it was.
    bool HasForm(const std::string& fileName) override {
        TCompanyFormUnit* forms = window_();
        if (!forms) return false;
        FormsWindowModel& model = forms->Model();
        // File names are compared without regard to case, so "Sample.pdf" finds a row named
        // "SAMPLE.PDF". With duplicates the first row wins.
        for (int row = 0; row < model.list.Count(); ++row)
            if (QString::fromStdString(model.list.Row(row).name).compare(QString::fromStdString(fileName),
                                                                         Qt::CaseInsensitive) == 0) {
                model.current = row;
                return true;
            }
        return false;
    }
    // Shows the window with show(), not exec(), and reports the model's Agreed flag as it stands
    // when show() returns. Without a window the answer is false, the same as not agreed.
    bool ShowFor(const std::string& companyCode) override {
        TCompanyFormUnit* forms = window_();
        if (!forms) return false;
        forms->CompCode() = companyCode;
        forms->show();
        return forms->Model().Agreed;
    }
    // The file name is ignored: what opens is the model's current row, as set by the last
    // successful HasForm. Calling this without that search would open whichever row happened to be
    // current.
    void OpenForm(const std::string&) override {
        if (TCompanyFormUnit* forms = window_()) forms->Model().HandleSelected(FormsWindowModel::Action::OpenCurrent);
    }
    void Hide() override {
        if (TCompanyFormUnit* forms = window_()) forms->hide();
    }

private:
    std::function<TCompanyFormUnit*()> window_;
    std::function<bool(const std::string&)> hasForms_;
};

// Whether the forms library holds forms of the company: its index alone tells,
// read afresh (an update may bring a new one); a data folder without it has none.
bool LibraryHasForms(const ProgramContext& context, const std::string& code) {
    // A new catalogue is built for each question, so nothing is cached between calls.
    FormsCatalogue catalogue(Util::PrePendPath(), context.formsiniFile);
    try {
        // Index 0 is a valid company, hence the test for >= 0 and not for a nonzero value.
        return catalogue.GetCompCodeIndex(code) >= 0;
    } catch (const FrameException&) {
        // Only FrameException is turned into "no forms"; another kind of exception goes on to the
        // caller.
        return false;
    }
}

// The company forms library, modal, on the company's forms.
void ShowCompanyForms(FormsWindows* windows, const std::string& code) {
    TCompanyFormUnit* forms = windows ? windows->CompanyForms() : nullptr;
    if (!forms) return;
    // The code has to be in place before exec(), which does not return until the window is closed.
    forms->CompCode() = code;
    forms->exec();
}

}  // namespace

// services.prompter and services.clock are dereferenced for singleWindows_, so both must be set.
// SingleLinks() copies the raw pointer out of formsLibrary_, which therefore has to be initialized
// before singleWindows_; C++ takes that order from the member declarations in the class, not from
// this list. The library's lambdas read forms_ when called, so it may be filled in later.
ClientQuoteWindows::ClientQuoteWindows(ProgramContext& context, const FrameServices& services,
                                       const FrameSubsystems& subsystems, PrintWindowServices& printing,
                                       HealthServices* healthSettings, std::function<int(QDialog&)> runModal)
    : context_(context),
      services_(services),
      subsystems_(subsystems),
      printing_(printing),
      healthSettings_(healthSettings),
      runModal_(std::move(runModal)),
      dialogs_(services_, context),
      formsLibrary_(std::make_unique<FormsWindowLibrary>(
          [this] { return forms_ ? forms_->CompanyForms() : nullptr; },
          [this](const std::string& code) { return LibraryHasForms(context_, code); })),
      singleWindows_({context, *services.prompter, *services.clock, services_, printing, dialogs_}, SingleLinks()) {
    // Every page the program's preview renders prints the client window's
    // rating filter for "$14$" and "$15$": each list read with its own field,
    // the financial-size list by RatingCat, the rating list by Rating.
    printing_.SetSigning([](PrintedBy& by) {
        // Read again for each signature, so a changed filter shows on the next page signed. The
        // structure is zeroed first, which gives both texts a defined value to work from.
        RatingInfo rating{};
        Util::LocGetPutRatingInfo(false, rating);
        by.sizeFilter = BestCategoryText(rating.RatingCat);
        by.ratingFilter = BestRatingText(rating.Rating);
    });
}

// The windows that use the shared dialogs go before them.
ClientQuoteWindows::~ClientQuoteWindows() {
    // printing_ is held by reference and is not owned here, so the signing function is taken out
    // and does not stay behind in it.
    printing_.SetSigning(nullptr);
    optionsList_.reset();
    // The single-product and comparison windows hold callbacks that reach clientForm_, so they go
    // before it.
    singleWindows_.FreeAll();
    comparison_.reset();
    clientForm_.reset();
}

// Called while the constructor is still initializing members, so the lambdas capture this and read
// clientForm_, comparison_, forms_ and the main window when they run. The exception is
// formsLibrary, copied here as a pointer. The health, Pick 12 and medical links are left empty and
// filled by SetHealth, SetPick12 and SetMedicalUnderwriting.
SingleProductWindowLinks ClientQuoteWindows::SingleLinks() {
    SingleProductWindowLinks links;
    links.saveDialog = [](const SaveDialogRequest& request) { return AskSaveFile(request); };
    links.clientName = [this] {
        // The edit control holds Unicode; the receiver gets Windows-1252 text, so the name must
        // not be treated as UTF-8 there. Without a client window the name is empty.
        return clientForm_ ? Utf8ToCp1252(clientForm_->ClientName->text().toStdString()) : std::string();
    };
    links.reloadClient = [this] {
        if (clientForm_) clientForm_->FormLoadClient();
    };
    links.mainWindowKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        MainWindowHost* main = subsystems_.mainWindow;
        // False tells the caller that the key was not taken, which is also the answer when there
        // is no main window.
        return main && main->KeyDown(key, modifiers);
    };
    links.companyInformation = [] { CompInfo2Html(""); };
    links.showForms = [this](const std::string& code) { ShowCompanyForms(forms_, code); };
    links.hasForms = [this](const std::string& code) { return LibraryHasForms(context_, code); };
    links.askInteger = [this](const IntegerDialogSpec& spec, int value) {
        return dialogs_.AskInteger(spec.caption, spec.minimum, spec.maximum, value);
    };
    links.showOptionsModally = [this] { dialogs_.Options().exec(); };
    links.formsLibrary = formsLibrary_.get();
    links.supportMail = [this](const std::string& text) {
        if (MainWindowHost* main = subsystems_.mainWindow) main->SupportMail(text);
    };
    // With make false this is a mere look and may return null; with make true the comparison
    // window is built if need be. Code that only wants to update an existing comparison should
    // pass false.
    links.comparison = [this](bool make) { return make ? &Comparison() : comparison_.get(); };
    links.allowMultipleWindows = [this] {
        const MainWindowHost* main = subsystems_.mainWindow;
        return main && main->AllowMultipleSingleProducts();
    };
    return links;
}

// Builds the client window without showing it. health_ is copied into the links here and SetHealth
// does not update a client window that exists, so SetHealth has to be called first.
void ClientQuoteWindows::CreateClientForm() {
    ClientFormLinks links;
    // The main window's dispatcher serves the stored choice, as for its own keys.
    links.mainMenuRelay = [this](char choice) {
        // With a main window the choice passed in is not used, since the main window serves the
        // one it has stored. MainMenuRelay is the fallback that acts on the character itself.
        if (MainWindowHost* main = subsystems_.mainWindow)
            main->ServeStoredChoice();
        else
            MainMenuRelay(choice);
    };
    links.mainWindowEnabled = [this] {
        const MainWindowHost* main = subsystems_.mainWindow;
        // No main window counts as enabled, so that the client window still takes choices when it
        // runs without one.
        return !main || main->Enabled();
    };
    links.switchMode = [this](QuotingMode mode) {
        MainWindowHost* main = subsystems_.mainWindow;
        // No main window counts as a refusal, since nothing else here can switch the mode.
        return main && main->SwitchMode(mode);
    };
    links.forceGetResultsNeeded = [this] { ForceComparisonResult(); };
    links.redoAllValidation = [this] {
        if (comparison_) comparison_->ReDoAllValidation = true;
    };
    links.hideInUseAbove0 = [this] { singleWindows_.HideInUseAbove0(); };
    links.health = health_;
    clientForm_ = std::make_unique<TClientform>(std::move(links), dialogs_, services_.prompter, context_);
}

void ClientQuoteWindows::CreateEditFaceDefaults() { dialogs_.FaceDefaults(); }

void ClientQuoteWindows::ShowClientForm() {
    if (!clientForm_) return;
    // show() alone does not bring forward a window that is already visible but covered, hence the
    // raise and the activation.
    clientForm_->show();
    clientForm_->raise();
    clientForm_->activateWindow();
}

bool ClientQuoteWindows::ClientFormExists() const { return clientForm_ != nullptr; }
bool ClientQuoteWindows::ClientFormVisible() const { return clientForm_ && clientForm_->isVisible(); }

void ClientQuoteWindows::CallFromTimer() {
    // Ticks reach the client window only while it is visible; a hidden one does no timer work.
    if (clientForm_ && clientForm_->isVisible()) clientForm_->CallFromTimer();
}

void ClientQuoteWindows::CompareNow() {
    if (clientForm_) clientForm_->CompareNow();
}

void ClientQuoteWindows::SaveClientEntries() {
    if (clientForm_) clientForm_->FormSaveClient();
}

// After a hand-over import: the controls show the imported clients, and the
// filing folder the import brought stays as it is.
void ClientQuoteWindows::ReloadClientControls() {
    if (!clientForm_) return;
    clientForm_->protectPXT = true;
    clientForm_->FormLoadClient();
    clientForm_->protectPXT = false;
}

// The window was just shown for choice "1": it takes the keyboard.
void ClientQuoteWindows::ClientMenuMessage() {
    if (clientForm_ && clientForm_->isVisible()) clientForm_->activateWindow();
}

void ClientQuoteWindows::HideClientForm() {
    if (clientForm_) clientForm_->hide();
}

void ClientQuoteWindows::RestoreClientFormLayout() {
    if (clientForm_) clientForm_->LoadDefaultClientFormIni();
}

void ClientQuoteWindows::ShowFaceAmountEditor() {
    if (clientForm_) clientForm_->modifyFaceAmountValues();
}

void ClientQuoteWindows::ReshowClientForm() {
    if (!clientForm_) return;
    // Hiding first makes show() act on a window that is already visible, so it goes through its
    // hide and show events again.
    clientForm_->hide();
    clientForm_->show();
}

int ClientQuoteWindows::CriticalIllnessChoice() const { return clientForm_ ? clientForm_->CriticalIllnessChoice() : 0; }

// Shows the window for a menu character. A character without a case, such as '4', brings the main
// window to the front, and choices whose subsystem is null do nothing.
void ClientQuoteWindows::MainMenuRelay(char choice) {
    const FrameSubsystems& s = subsystems_;
    switch (choice) {
        case '1': ShowClientForm(); break;
        case '2': ShowSingleProduct(); break;
        case '3': ShowComparison(); break;
        case '5': if (s.pick12) s.pick12->ShowPick12(); break;
        case '6': if (s.calculators) s.calculators->ShowInterestAdjusted(); break;
        case '7': if (s.calculators) s.calculators->ShowIncomeCalculator('7'); break;
        default:
            if (QWidget* main = s.mainWindow ? s.mainWindow->Window() : nullptr) {
                main->raise();
                main->activateWindow();
            }
    }
}

namespace {

// The company information window takes the code and shows the company's page.
void ShowCompanyPage(FormsWindows* windows, const std::string& code) {
    TCompinfoWindow* window = windows ? windows->CompanyInformation() : nullptr;
    if (!window) return;
    // At most four characters are taken, so "ABCDE" becomes "ABCD"; snprintf also limits the write
    // to the buffer and ends it with a null.
    std::snprintf(window->CompCode, sizeof window->CompCode, "%.4s", code.c_str());
    CompInfo2Html(window->CompCode);
}

// The quote a comparison row's filing files: the row quoted as its window
// would quote it, or for Pick 12 in the annual mode for the first client.
SingleQuote RowQuote(const ProgramContext& context, TMultiZebForm& comparison, int gridRow, bool pick12) {
    // The choice starts from what the comparison last looked up, not from what its controls say
    // now, so the filed quote matches the rows on display. The discount setting is read from the
    // ini file each time.
    const bool discount = SinglePrintOptions::GetDiscountFromIni(context.IniFile);
    const QuoteChoice& looked = comparison.Lookup().Choice();
    const QuoteChoice choice = pick12 ? Pick12RowChoice(looked, discount) : RowWindowChoice(looked, discount);
    const TInfoRec* record = Util::InfoRec();
    // gridRow is a position on screen and is mapped to the result row behind it. The callers have
    // already turned away rows that map below 0.
    return SingleQuoteService::QuoteResultRow(comparison.Model().GetMappedRow(gridRow), choice,
                                              record ? record->xpv_years : 0, SingleQuoteService::AllLines);
}

// A comparison row's quote filed into the return-of-premium or IACA analysis.
void FileComparisonRow(const ProgramContext& context, const SingleProductWindowLinks& links, Prompter& prompter,
                       TMultiZebForm& comparison, int gridRow, RowFiling filing) {
    // A negative mapping means the grid row has no result behind it, so there is nothing to file.
    if (comparison.Model().GetMappedRow(gridRow) < 0) return;
    QuoteFiling quote(RowQuote(context, comparison, gridRow, false));
    switch (filing) {
        case RowFiling::FileToRop: {
            IniFile ini(context.IniFile);
            RopFiling::File(QuoteFiling::RopQuoteOf(quote.Quote()), ini, nullptr, prompter);
            break;
        }
        case RowFiling::IacaProduct1:
        case RowFiling::IacaProduct2:
            // Without the IACA dialog the request is dropped. The two enum values become the
            // product index, 0 for the first and 1 for the second.
            if (links.iacaDialog)
                IacaFiling::FileIACA(quote, *links.iacaDialog, filing == RowFiling::IacaProduct1 ? 0 : 1);
            break;
    }
}

// A comparison row's quote filed into Pick 12.
bool FileRowToPick12(const ProgramContext& context, const SingleProductWindowLinks& links, TMultiZebForm& comparison,
                     int gridRow, bool bare) {
    // Returns false when the row has no result or Pick 12 has not been connected through
    // SetPick12; true means the quote was handed to Pick12Filing.
    if (comparison.Model().GetMappedRow(gridRow) < 0 || !links.productList || !links.pick12) return false;
    QuoteFiling quote(RowQuote(context, comparison, gridRow, true));
    if (bare)
        Pick12Filing::FileBare(quote, *links.productList, *links.pick12);
    else
        Pick12Filing::FileQuote(quote, *links.productList, *links.pick12);
    return true;
}

// A second life never entered: no name and no age.
bool SecondLifeEmpty() {
    const TInfoRec* record = Util::InfoRec();
    // Without a client record the life is not called empty, so ShowComparison is not held back by
    // it.
    if (!record) return false;
    const _clientinfo& second = record->ClientInfo[1];
    // strnlen stops at the field's end, so a name that fills the field without a terminating null
    // is still read within bounds.
    const std::string name(second.Name, strnlen(second.Name, sizeof second.Name));
    // A name of blanks counts as no name, but one age is enough to make the life entered: blank
    // name, actual age 35 gives false, blank name with both ages 0 gives true.
    return name.find_first_not_of(' ') == std::string::npos && second.ActualAge == 0 && second.NearestAge == 0;
}

}  // namespace

// Builds the window on the first call and returns the same one afterwards. The health pointer, the
// Pick 12 list, the medical functions and the IACA flag are taken as they stand at that moment, so
// SetHealth, SetPick12 and SetMedicalUnderwriting must run before the first call. Code that should
// not create the window tests comparison_ instead.
TMultiZebForm& ClientQuoteWindows::Comparison() {
    if (!comparison_) {
        ComparisonWindowLinks links;
        links.mainWindowKey = [this](int key, Qt::KeyboardModifiers modifiers) {
            MainWindowHost* main = subsystems_.mainWindow;
            return main && main->KeyDown(key, modifiers);
        };
        links.hideAllBut = [this](char choice) { HideAllBut(choice); };
        links.reloadClient = [this] {
            if (clientForm_) clientForm_->FormLoadClient();
        };
        links.clientName = [this] {
            return clientForm_ ? Utf8ToCp1252(clientForm_->ClientName->text().toStdString()) : std::string();
        };
        links.saveDialog = [](const SaveDialogRequest& request) { return AskSaveFile(request); };
        links.companyInformation = [this](const std::string& code) { ShowCompanyPage(forms_, code); };
        links.showForms = [this](const std::string& code) { ShowCompanyForms(forms_, code); };
        links.clientType = [this](int life) { return clientForm_ ? clientForm_->GetClientType(life) : std::string(); };
        links.fileRow = [this](int gridRow, RowFiling filing) {
            // comparison_ can be dereferenced because this callback belongs to that window and
            // runs once it exists. The single windows' links are fetched at the call, so the
            // current IACA dialog is used.
            FileComparisonRow(context_, singleWindows_.Links(), *services_.prompter, *comparison_, gridRow, filing);
        };
        links.productList = pick12List_;
        // Without a list the callback stays an empty std::function, so it has to be tested before
        // it is called.
        if (pick12List_)
            links.fileRowToPick12 = [this](int gridRow, bool bare) {
                return FileRowToPick12(context_, singleWindows_.Links(), *comparison_, gridRow, bare);
            };
        links.medicalDataHas = medicalDataHas_;
        links.showMedical = showMedical_;
        links.iacaFiling = singleWindows_.Links().iacaDialog != nullptr;
        links.openRow = [this](int resultIndex) { singleWindows_.OpenComparisonRow(resultIndex); };
        links.mainMenuSingleGivesWay = [this] {
            // Slot 0 is the main menu's single-product window. It is flagged, not hidden at once,
            // and goes when CheckForQuickExit next serves it.
            if (TSingleZEBForm* single = singleWindows_.InUse(0)) single->QuickExit = true;
        };
        links.resetTableRatedWindows = [this] { singleWindows_.ResetTableRatedWindows(); };
        links.saveHealthSettings = [this] {
            if (healthSettings_) healthSettings_->LoadSaveHealthIni(false);
        };
        try {
            // comparison_ is assigned only after the window has been constructed. If memory runs
            // out it stays null, the exception goes on to the caller, and a later call tries
            // again.
            comparison_ = std::make_unique<TMultiZebForm>(context_, services_, printing_, dialogs_, std::move(links),
                                                          health_, &comparisonForms_, runModal_);
        } catch (const std::bad_alloc&) {
            Util::NoResourcesException();
            throw;
        }
    }
    return *comparison_;
}

void ClientQuoteWindows::ShowComparison() {
    // A joint quote of a second life never entered would quote a newborn.
    if (context_.IsJoint && SecondLifeEmpty()) {
        if (Prompter* prompter = services_.prompter)
            prompter->Message(Util::ApplicationTitle, "Enter the second life before a joint life comparison.");
        return;
    }
    Comparison().ShowComparison();
}

void ClientQuoteWindows::SetHealth(ClientHealth* health) {
    // Kept for the client and comparison windows, which copy it when they are built; the
    // single-product links are updated at once.
    health_ = health;
    singleWindows_.Links().health = health;
}

void ClientQuoteWindows::SetPick12(Pick12ProductList* list, Pick12Display* display) {
    pick12List_ = list;
    singleWindows_.Links().productList = list;
    // The display is kept in the single-product links alone. FileComparisonRow and FileRowToPick12
    // are handed those same links, so comparison rows file through it too.
    singleWindows_.Links().pick12 = display;
}

// The tag names the source of the drop. A single-product tag with a valid slot goes to that slot's
// window and nowhere else, even if the slot is not in use. A single-product tag with a slot out of
// range, say -1, falls through to the search at the end, as does an unknown tag.
void ClientQuoteWindows::FileSelectionToPick12(int tag, int slot) {
    // A single-product row dropped files through the window it was dragged from.
    if (tag == Pick12Filing::SingleProductTag && slot >= 0 && slot < SingleProductWindows::SlotCount) {
        if (TSingleZEBForm* form = singleWindows_.InUse(slot)) form->FiletoPick52Click();
        return;
    }
    if (tag == Pick12Filing::ComparisonTag) {
        if (comparison_ && comparison_->isVisible()) comparison_->FiletoPick52Click();
        return;
    }
    // The fallback files from the visible window with the lowest slot number and stops there, so
    // one drop is not filed twice.
    for (int slot = 0; slot < SingleProductWindows::SlotCount; ++slot)
        if (TSingleZEBForm* form = singleWindows_.InUse(slot); form && form->isVisible()) {
            form->FiletoPick52Click();
            return;
        }
}

void ClientQuoteWindows::SetMedicalUnderwriting(std::function<bool(const std::string& code)> has,
                                                std::function<void(const std::string& code)> show,
                                                std::function<std::vector<std::string>(const std::string& code, int client)>
                                                    printBlock) {
    medicalDataHas_ = std::move(has);
    showMedical_ = std::move(show);
    // Copied from the members, because the parameters were moved from above and no longer hold the
    // functions. The members serve the comparison window, which takes its copies when it is built.
    singleWindows_.Links().medicalDataHas = medicalDataHas_;
    singleWindows_.Links().showMedical = showMedical_;
    singleWindows_.Links().medicalPrintBlock = std::move(printBlock);
}

void ClientQuoteWindows::KeepModeState() {
    if (comparison_) comparison_->KeepModeCategory();
}

// The client window shows the mode's controls, the comparison reads its
// categories again; the single-product windows hide and go back to their
// first company and product.
void ClientQuoteWindows::ModeSwitched() {
    if (clientForm_) clientForm_->ModeSwitched();
    if (comparison_) comparison_->ModeSwitched();
    // Slots that are not in use give null and are skipped, so a mode switch creates no windows.
    for (int slot = 0; slot < SingleProductWindows::SlotCount; ++slot)
        if (TSingleZEBForm* form = singleWindows_.InUse(slot)) form->ResetForModeSwitch();
}

// The comparison (unless "3") and every single-product window in use (but
// the main menu's for "2") hide at their next tick.
void ClientQuoteWindows::HideAllBut(char choice) {
    // Setting a flag leaves the hiding to CheckForQuickExit, so a window is not hidden in the
    // middle of its own key or menu handling. With choice '2' and slots 0 and 1 visible, slot 0
    // stays and slot 1 is flagged, as is a visible comparison.
    if (comparison_ && choice != '3' && comparison_->isVisible()) comparison_->QuickExit = true;
    for (int slot = 0; slot < SingleProductWindows::SlotCount; ++slot)
        if (TSingleZEBForm* form = singleWindows_.InUse(slot);
            form && form->isVisible() && !(slot == 0 && choice == '2'))
            form->QuickExit = true;
}

// After a switch to another family of modes: the options dialog takes the
// option, both windows go back to annual premiums (the mode table's premium
// mode on entering a family), neither quotes multi-life, and both offer the
// Options items of the mode.
void ClientQuoteWindows::SetOptionCharacter(char option) {
    dialogs_.Options().SetOption(option);
    if (comparison_) {
        // Both items are cleared before ApplyModeOptions, so the new mode's options are worked out
        // with multi-life already off.
        for (ComparisonOptionItem item : {TwoLivesSpouse1, TwolivesMultilife1})
            comparison_->OptionItem(item)->setChecked(false);
        comparison_->ApplyModeOptions();
    }
    for (int slot = 0; slot < SingleProductWindows::SlotCount; ++slot) {
        TSingleZEBForm* form = singleWindows_.InUse(slot);
        if (!form) continue;
        form->ApplyModeOptions();
        // The other premium modes are cleared explicitly before Annual1 is set, so one that was on
        // does not stay checked beside it.
        for (QAction* item : {form->Monthly1, form->SemiAnnual1, form->Quarterly1}) item->setChecked(false);
        form->Annual1->setChecked(true);
    }
}

void ClientQuoteWindows::ForceComparisonResult() {
    // Sets a flag and looks nothing up here. Without a comparison window there is no old result to
    // discard.
    if (comparison_) comparison_->ForceGetResultsNeeded = true;
}

bool ClientQuoteWindows::ComparisonBusy() const {
    return comparison_ && comparison_->Busy();
}

void ClientQuoteWindows::CheckForQuickExit() {
    // While the engine runs a quote (a rejection question may be open), a
    // tick starts no engine call.
    if (ComparisonBusy() || singleWindows_.QuoteRunning()) return;
    if (comparison_) comparison_->CheckForQuickExit();
    singleWindows_.CheckForQuickExit();
}

// Built on first use and kept. Both callbacks are attached before the window is handed out, so
// RunListAction and RebuildPendingIndex can rely on them.
TfrmOptionsList& ClientQuoteWindows::OptionsList() {
    if (!optionsList_) {
        optionsList_ = std::make_unique<TfrmOptionsList>(services_.prompter, context_, printing_);
        optionsList_->Verify = [this](const std::string& path) {
            return Util::VerifyUpdateFile(path, true, context_.IniFile, services_.prompter);
        };
        optionsList_->MainWindowKey = [this](int key, Qt::KeyboardModifiers modifiers) {
            if (MainWindowHost* main = subsystems_.mainWindow) main->KeyDown(key, modifiers);
        };
    }
    return *optionsList_;
}

void ClientQuoteWindows::RunListAction(TListAction action, const std::string& caption, bool modal) {
    OptionsList().RunListAction(action, caption, modal);
}

void ClientQuoteWindows::RebuildPendingIndex() { OptionsList().RebuildIndexofProducts1Click(true); }

void ClientQuoteWindows::ShowSingleProduct() { singleWindows_.ShowMainMenuSingle(); }

// value is both the number the dialog starts from and the place for the answer. If the dialog
// gives no answer it keeps its old value, say 10, and the result is false.
bool ClientQuoteWindows::AskInteger(const std::string& caption, int minimum, int maximum, int& value) {
    const std::optional<int> answer = dialogs_.AskInteger(caption, minimum, maximum, value);
    if (answer) value = *answer;
    return answer.has_value();
}

