/*
 * Joins the Pick 12 window and the product list to the rest of the program and builds each on
 * first use. State queries and close requests test the pointers first, so asking builds nothing.
 * RefileIfNeeded opens the store briefly to see whether there is anything to compare and closes it
 * again, before the window opens it for itself. SetProgramDialogs fills the links with real
 * dialogs and has to run before the links go to the constructor, which takes them by value.
 */
#include "pick12/windows/pick12_subsystem.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>

#include "engine/api/exports.h"
#include "forms/core/company_info_memo.h"
#include "forms/core/forms_catalogue.h"
#include "forms/windows/company_forms_form.h"
#include "forms/windows/forms_windows.h"
#include "frame/core/frame_exception.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/pick12_dialogs.h"

// The lambdas keep references to context and forms, so both must outlive every copy of the links.
void SetProgramDialogs(Pick12Links& links, ProgramContext& context, FormsWindows& forms) {
    links.window.askYesNoCancel = [](const std::string& text) {
        const auto answer = QMessageBox::question(QApplication::activeWindow(), Util::ApplicationTitle, Shown(text),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The window reads 1 as yes, 0 as no and -1 as cancel.
        return answer == QMessageBox::Yes ? 1 : answer == QMessageBox::No ? 0 : -1;
    };
    links.window.askFromTo = [&context](const std::vector<std::string>& products, int& from, int& to) {
        TFromToDlg dialog(products, context, QApplication::activeWindow());
        // A cancelled dialog leaves the caller's from and to as they were.
        if (dialog.exec() != QDialog::Accepted) return false;
        from = dialog.FromSpin->value();
        to = dialog.ToSpin->value();
        return true;
    };
    links.askRefile = [&context]() -> std::optional<bool> {
        TRefileOptions dialog(context, QApplication::activeWindow());
        // Without a value RefileIfNeeded does not refile.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.MaintainClasses->isChecked();
    };
    links.processEvents = [] { QApplication::processEvents(); };
    links.window.styleFileDialog = AskStyleFile;
    links.window.summary.companyInformation = [](const std::string& code) {
        // The lines read below are those of the company loaded here, so the load comes first.
        LoadCompInfo(-1, code.c_str());
        std::string text;
        for (const std::string& line : Compinfounit::CurrentCompanyLines()) text += line + "\n";
        return text;
    };
    links.window.summary.hasForms = [&context](const std::string& code) {
        // The index is read afresh: an update may bring a new one.
        FormsCatalogue catalogue(Util::PrePendPath(), context.formsiniFile);
        try {
            // An index that cannot be read counts as no forms, so the summary's Forms button is
            // disabled instead of the error reaching the window.
            return catalogue.GetCompCodeIndex(code) >= 0;
        } catch (const FrameException&) {
            return false;
        }
    };
    links.window.summary.showForms = [&forms](const std::string& code) {
        TCompanyFormUnit* window = forms.CompanyForms();
        if (!window) return;
        window->CompCode() = code;
        window->exec();
    };
}

Pick12Subsystem::Pick12Subsystem(Pick12Store& store, Prompter& prompter, ProgramContext& context, Pick12Links links)
    : store_(store), prompter_(prompter), context_(context), links_(std::move(links)) {}

Pick12Subsystem::~Pick12Subsystem() = default;

// The links are copied so that closeProductList can be set here; the window hides the list on
// activation without knowing this class.
TPick5Window& Pick12Subsystem::Window() {
    if (!window_) {
        Pick5WindowLinks links = links_.window;
        links.closeProductList = [this] { HideProductList(); };
        window_ = std::make_unique<TPick5Window>(store_, prompter_, context_, std::move(links));
    }
    return *window_;
}

TP5HeaderForm& Pick12Subsystem::ProductList() {
    if (!list_) {
        list_ = std::make_unique<TP5HeaderForm>(store_, links_.productList, context_);
        // The on-top choice may have been made before the list existed, so it is applied as soon
        // as the list is built.
        SetProductListOnTop(listOnTop_);
    }
    return *list_;
}

void Pick12Subsystem::ShowPick12() {
    // An empty comparison shows its message from the window itself.
    RefileIfNeeded();
    ShowPick12WithoutRefile();
}

void Pick12Subsystem::ShowPick12WithoutRefile() {
    // The window takes the place of the product list.
    if (list_ && list_->isVisible()) list_->hide();
    Window().FormShow();
}

void Pick12Subsystem::ClosePick12() {
    if (window_) window_->close();
}

void Pick12Subsystem::CheckForQuickExit() {
    if (window_) window_->CheckForQuickExit();
    if (list_) list_->CheckForQuickExit();
}

void Pick12Subsystem::SetProductListOnTop(bool onTop) {
    listOnTop_ = onTop;
    if (!list_) return;
    // Changing a window flag makes Qt hide the widget, so a list that was showing has to be shown
    // again.
    const bool shown = list_->isVisible();
    list_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) list_->show();
}

// Returns true when nothing is filed. If a refile is needed the result is false whatever the user
// answers.
bool Pick12Subsystem::RefileIfNeeded() {
    if (store_.NeedsRefile()) {
        const std::optional<bool> keepClasses = links_.askRefile ? links_.askRefile() : std::nullopt;
        if (keepClasses) store_.Refile(*keepClasses);
        store_.Close();
        if (links_.processEvents) links_.processEvents();
        return false;
    }
    // Builds the window if need be, because its display options decide how the store is opened.
    const PickDisplayOptions& options = Window().Options();
    store_.Open(options.pvac.checked, options.show5Summary.checked, true, options.index.checked, '3');
    const bool empty = store_.NumColumns() == 0;
    store_.Close();
    return empty;
}

void Pick12Subsystem::RequestQuickExit() {
    if (window_) window_->QuickExit = true;
}

void Pick12Subsystem::RequestProductListQuickExit() {
    if (list_) list_->QuickExit = true;
}

bool Pick12Subsystem::ProductListShowing() const { return list_ && list_->isVisible(); }

void Pick12Subsystem::HideProductList() {
    if (list_) list_->hide();
}

bool Pick12Subsystem::Showing() const { return window_ && window_->isVisible(); }
// Until the window exists the rates are 7 and 50.
double Pick12Subsystem::InterestRate() const { return window_ ? window_->Options().interestRate : 7; }
double Pick12Subsystem::TaxRate() const { return window_ ? window_->Options().taxRate : 50; }

void Pick12Subsystem::Reload() {
    if (list_ && list_->isVisible()) list_->FormShowSetup();
    if (window_) window_->Reload();
}
