// The comparison window's commands: filing, CSV export, switching clients,
// company tools, keys, the print options menu and the usage hint.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <cstring>

#include "frame/widgets/form_ini.h"
#include "frame/widgets/tool_pictures.h"
#include "frame/core/frame_exception.h"
#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_dialogs.h"
#include "print/windows/print_windows.h"
#include "quote/client/client_health.h"
#include "quote/comparison/csv_export.h"
#include "quote/widgets/hint_form.h"
#include "quote/widgets/int_dialog.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/widgets/quote_key_event.h"
#include "quote/widgets/print_font_choice.h"
#include "quote/widgets/options_form.h"
#include "quote/commands/print_option_settings.h"
#include "quote/commands/quote_window_commands.h"
#include "quote/commands/quote_window_keys.h"
#include "quote/commands/rop_filing.h"

namespace {

constexpr const char* kNoMedicalData = "We do not have medical data for this company";
// This number ties the hint window to its stored setting: SetupOptionMenuStr reads the "shown"
// flag under it, and ShowHint passes it to both the show test and the hint form, so all three must
// agree.
constexpr int kHintNumber = 1;

// A prompter that answers nothing, for a program without one.
class SilentPrompter : public Prompter {
public:
    void Message(const std::string&, const std::string&) override {}
    void Error(const std::string&, const std::string&) override {}
    // With no prompter, a question counts as answered no, so code waiting for a yes does not go
    // ahead.
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

}  // namespace

// Callers can use the result without a null test. The silent prompter is a function static, so the
// reference stays valid after the call.
Prompter& TMultiZebForm::UserPrompter() {
    static SilentPrompter silent;
    return services_.prompter ? *services_.prompter : silent;
}

// Runs in the constructor before EnableLinkedItems, which dereferences the items made here. The
// filing items start disabled and are switched on only where the window's links support them.
void TMultiZebForm::BuildCommandItems(QMenu* file) {
    Exportascsvfilespreadsheets1 = file->addAction("Export as csv file,(spreadsheets)");
    connect(Exportascsvfilespreadsheets1, &QAction::triggered, this, [this] { Exportascsvfilespreadsheets1Click(); });
    PrintSetup1 = file->addAction("Printer Setup");
    connect(PrintSetup1, &QAction::triggered, this, [this] { PrintSetup1Click(); });
    SetMargins1 = file->addAction("Set Margins");
    connect(SetMargins1, &QAction::triggered, this, [this] { SetMargins1Click(); });
    file->addSeparator();
    FiletoPick52 = file->addAction("File to Pick 12 (Right Mouse Button)");
    connect(FiletoPick52, &QAction::triggered, this, [this] { FiletoPick52Click(); });
    FileFirst12 = file->addAction("File First 12 Products");
    FileFirst12->setShortcut(QKeySequence("Ctrl+F"));
    connect(FileFirst12, &QAction::triggered, this, [this] { FileFirst11Products1Click(); });
    // The return-of-premium and IACA filings file the last selected row's quote.
    FiletoROP1 = file->addAction("File to Return of Premium Analysis");
    connect(FiletoROP1, &QAction::triggered, this, [this] { FileRow(RowFiling::FileToRop); });
    GotoROP1 = file->addAction("Go to Return of Premium Analysis");
    connect(GotoROP1, &QAction::triggered, this, [this] { GotoROP1Click(); });
    FiletoIACAasProduct11 = file->addAction("File to IACA as Product 1");
    connect(FiletoIACAasProduct11, &QAction::triggered, this, [this] { FileRow(RowFiling::IacaProduct1); });
    FiletoIACAasProduct21 = file->addAction("File to IACA as Product 2");
    connect(FiletoIACAasProduct21, &QAction::triggered, this, [this] { FileRow(RowFiling::IacaProduct2); });
    for (QAction* item : {FiletoROP1, FiletoIACAasProduct11, FiletoIACAasProduct21}) item->setEnabled(false);
    IACA = file->addAction("Go to IACA");
    connect(IACA, &QAction::triggered, this, [this] { GotoIACA(); });
    for (QAction* item : {FiletoPick52, FileFirst12}) item->setEnabled(false);
    Forms = file->addAction("Forms");
    // Stays disabled until SetFormEnable finds exactly one selected row whose company is in the
    // forms index.
    Forms->setEnabled(false);
    connect(Forms, &QAction::triggered, this, [this] { Forms1Click(); });
}

// Must run before SetupOptionMenuStr, which writes captions and check marks into the four items
// created first. The captions given to the two page items here stand only until that call replaces
// them with ones showing the stored values.
void TMultiZebForm::BuildPrintOptionsMenu() {
    QMenu* print = menu->addMenu("Print Options");
    ComparisonPages1 = print->addAction(ComparisonPrintOptions::ComparisonPagesDialog().caption);
    connect(ComparisonPages1, &QAction::triggered, this, [this] { PagesClick(false); });
    SummaryPages1 = print->addAction(ComparisonPrintOptions::SummaryPagesDialog().caption);
    connect(SummaryPages1, &QAction::triggered, this, [this] { PagesClick(true); });
    PrintGuaranteedOnly1 = print->addAction("Print Guaranteed Premiums only");
    PrintGuaranteedOnly1->setCheckable(true);
    connect(PrintGuaranteedOnly1, &QAction::triggered, this, [this](bool checked) {
        // Qt has already flipped the check when triggered fires, so the negation hands over the
        // state before the click: clicking an unchecked item gives checked = true and passes
        // false. The menu is then refreshed from the stored setting rather than from Qt's own
        // toggle.
        ComparisonPrintOptions::ToggleGuaranteedOnly(context_, !checked);
        SetupOptionMenuStr();
    });
    PrintVerticalLines1 = print->addAction("Print Vertical lines");
    PrintVerticalLines1->setCheckable(true);
    connect(PrintVerticalLines1, &QAction::triggered, this, [this](bool checked) {
        ComparisonPrintOptions::ToggleVerticalLines(context_, !checked);
        SetupOptionMenuStr();
    });
    print->addAction("Set Print Font", this, [this] {
        // The last argument selects the direction: false saves the font, true loads it. Nothing is
        // saved unless ChoosePrintFont returns true.
        if (ChoosePrintFont(*this, PrintFont, runModal_)) Util::LoadSaveFontTypeIni(context_, *this, PrintFont, false);
    });
    Help1 = menu->addAction("Help");
    connect(Help1, &QAction::triggered, this, [this] { Util::ShowHelp(context_, " "); });
    // The picture items; "Print" prints at once, without the print dialog.
    auto picture = [this](ToolPicture kind, const char* caption, auto command) {
        QAction* action = menu->addAction(ToolPictureIcon(kind), caption);
        action->setToolTip(caption);
        // The print commands are fetched at the click, not captured here, because PrintCommands
        // builds them on first use and the window is still being constructed at this point.
        connect(action, &QAction::triggered, this, [this, command] {
            if (!Busy()) command(PrintCommands());
        });
        return action;
    };
    print2 = picture(ToolPicture::Print, "Print", [](ComparisonPrintCommands& c) { c.DoPrint(false); });
    vprint = picture(ToolPicture::Preview, "Preview", [](ComparisonPrintCommands& c) { c.PrintPreview(); });
    Pdf = picture(ToolPicture::Pdf, "Create PDF", [](ComparisonPrintCommands& c) { c.SavePdf(); });
    PdfEmail = picture(ToolPicture::EmailPdf, "Email PDF", [](ComparisonPrintCommands& c) { c.EmailPdf(); });
}

// Each item needs its link: Pick 12 needs a product list, and filing the first products also needs
// at least one result. DisplayResults applies that last rule again after a lookup, since the count
// changes; the other items depend on links alone.
void TMultiZebForm::EnableLinkedItems() {
    FiletoPick52->setEnabled(links_.productList != nullptr);
    FileFirst12->setEnabled(links_.productList && numProds_ > 0);
    FiletoROP1->setEnabled(links_.fileRow != nullptr);
    // The IACA filings wait for the analysis' filing dialog.
    for (QAction* item : {FiletoIACAasProduct11, FiletoIACAasProduct21})
        item->setEnabled(links_.fileRow && links_.iacaFiling);
}

// Rereads the stored options into the menu, so it is called after every change made through the
// print options items. When the session has no settings record, a zero-initialised one takes its
// place, because the loaders take a reference.
void TMultiZebForm::SetupOptionMenuStr() {
    const TInfoRec* info = session_.Settings();
    const TInfoRec none{};
    const TInfoRec& record = info ? *info : none;
    ComparisonPages1->setText(
        QString::fromStdString(ComparisonPrintOptions::ComparisonPagesCaption(ComparisonPrintOptions::LoadComparisonPages(context_, record))));
    SummaryPages1->setText(
        QString::fromStdString(ComparisonPrintOptions::SummaryPagesCaption(ComparisonPrintOptions::LoadSummaryPages(context_, record))));
    PrintGuaranteedOnly1->setChecked(ComparisonPrintOptions::LoadGuaranteedOnly(context_, record));
    PrintVerticalLines1->setChecked(ComparisonPrintOptions::LoadVerticalLines(context_));
    // Once true, the flag is not read again here, so a stored false cannot bring back a hint
    // already marked as shown.
    if (!Hint1Shown) Hint1Shown = Util::LoadPrmBool(context_, kHintNumber, Util::XRHINT, false);
}

// Both page settings go through one shared number dialog, so Prepare has to set its texts and
// starting value before each run.
void TMultiZebForm::PagesClick(bool summary) {
    const TInfoRec* info = session_.Settings();
    const TInfoRec none{};
    const TInfoRec& record = info ? *info : none;
    Tintdialog* dialog = &dialogs_.IntDialog();
    if (summary)
        dialog->Prepare(ComparisonPrintOptions::SummaryPagesDialog(), ComparisonPrintOptions::LoadSummaryPages(context_, record));
    else
        dialog->Prepare(ComparisonPrintOptions::ComparisonPagesDialog(),
                        ComparisonPrintOptions::LoadComparisonPages(context_, record));
    // Only an accepted dialog is saved; after a cancel the refresh below just shows the old stored
    // value again.
    if (runModal_(*dialog) == QDialog::Accepted) {
        const int value = dialog->Value();
        summary ? ComparisonPrintOptions::SaveSummaryPages(context_, value) : ComparisonPrintOptions::SaveComparisonPages(context_, value);
    }
    SetupOptionMenuStr();
}

// Once per window, after results were shown, unless the agent turned it off.
void TMultiZebForm::ShowHint() {
    // DisplayResults calls this after each fill, including the one in the constructor; the
    // visibility test keeps that early call from opening a hint over a window not yet shown. The
    // form is created on first need, then kept and reused.
    if (!isVisible() || !HintWindowModel::ShouldShowHint(context_, kHintNumber, Hint1Shown)) return;
    if (!hint_) hint_ = std::make_unique<TForm1Hint>(context_);
    hint_->SetHintNumber(kHintNumber);
    hint_->show();
    hint_->raise();
}

void TMultiZebForm::SwitchClientsClick() {
    SwitchClientsSteps steps;
    steps.hideSingleProductWindows = links_.hideSingleProductWindows;
    steps.reloadClient = links_.reloadClient;
    // Only marks the results as stale. The new lookup starts from CheckForQuickExit at a later
    // tick, once the window is visible and not busy.
    steps.requote = [this] { ForceGetResultsNeeded = true; };
    ::SwitchClients(health_, steps);
}

// The item's check before the click says what the engine quoted until now.
void TMultiZebForm::QuoteAllCompanies1Click() {
    QAction* item = OptionItem(QuoteAllCompanies1);
    item->setChecked(QuoteAllCompaniesClick(item->isChecked(), links_.hideAllBut));
    // The grid keeps its old rows for now: OptionClick returns straight after this call, and the
    // next tick does the lookup.
    ForceGetResultsNeeded = true;
}

namespace {

// The company code of a grid row; empty for a header row.
std::string CompanyCodeOf(const ComparisonModel& model, int gridRow) {
    const ComparisonRow* result = model.Result(gridRow);
    return result ? result->companyCode : std::string();
}

}  // namespace

// Works on the last selected row. A header row has no company code, so nothing opens for it.
void TMultiZebForm::CompanyInformation1Click() {
    const std::string code = CompanyCodeOf(model_, model_.Selection().Last());
    if (!code.empty() && links_.companyInformation) links_.companyInformation(code);
}

void TMultiZebForm::MedicalUnderwriting1Click() {
    const std::string code = CompanyCodeOf(model_, model_.Selection().Last());
    if (code.empty()) return;
    // Without a link to ask, the company is treated as having no medical data and the message
    // appears. If there is data but no link to show it, the command ends silently.
    if (links_.medicalDataHas && links_.medicalDataHas(code)) {
        if (links_.showMedical) links_.showMedical(code);
        return;
    }
    UserPrompter().Message(Util::ApplicationTitle, kNoMedicalData);
}

// Needs at least one selected row, since it takes the first one. The menu item is enabled only for
// a single selected row, so first and last are the same there.
void TMultiZebForm::Forms1Click() {
    const std::string code = CompanyCodeOf(model_, model_.Selection().Rows().front());
    if (!code.empty() && links_.showForms) links_.showForms(code);
}

// Returns true only when the file was written; a missing save dialog, a cancelled one and a failed
// write all give false.
bool TMultiZebForm::Exportascsvfilespreadsheets1Click() {
    if (!links_.saveDialog) return false;
    std::string client;
    if (links_.clientName) {
        client = links_.clientName();
    } else if (const TInfoRec* info = session_.Settings()) {
        // The name is a fixed-size array, so the length is bounded by its size in case no
        // terminating zero fits.
        client.assign(info->ClientInfo[0].Name, strnlen(info->ClientInfo[0].Name, sizeof info->ClientInfo[0].Name));
    }
    SaveDialogRequest request;
    request.filter = CsvExport::Filter;
    request.defaultExtension = CsvExport::DefaultExtension;
    const LocalTime now = services_.clock ? services_.clock->Now() : Util::MorvaNow();
    request.proposedName = CsvExport::ProposedName(client, now);
    const std::optional<std::string> path = links_.saveDialog(request);
    if (!path) return false;
    // The cells as the grid shows them, in the system's own code page.
    const CsvRows rows = CsvExport::GridRows(model_.GridRowCount(), model_.columnCount(), [this](int row, int column) {
        return model_.StoredText(row, column);
    });
    bool written = true;
    try {
        CsvExport::Write(*path, rows);
    } catch (const FrameException& error) {
        UserPrompter().Error(Util::ApplicationTitle, error.what());
        written = false;
    }
    sgResults->viewport()->update();
    return written;
}

void TMultiZebForm::FiletoPick52Click() {
    if (!links_.productList || sorting_ || Busy()) return;
    // While this flag is set, eventFilter holds back mouse presses and grid keys, and another
    // filing or a header sort returns at once. The selected rows therefore stay put while
    // questions are open.
    sorting_ = true;
    ComparisonPick12::FileSelection(*this, *links_.productList, model_.Selection().Rows());
    sorting_ = false;
}

void TMultiZebForm::FileFirst11Products1Click() {
    if (!links_.productList || sorting_ || Busy() || numProds_ <= 0) return;
    // One entry per grid row, header rows included, so entry i stands for grid row i + 1. Leaving
    // the headers out would shift every later position: with headers at grid rows 1 and 12, the
    // first result is entry 1, not 0.
    std::vector<FilingGridRow> rows;
    const int health = model_.Columns().GridColumn(ComparisonColumns::Health);
    for (const ComparisonGridRow& row : model_.Rows()) {
        FilingGridRow filing;
        filing.header = row.result < 0;
        // The health text is copied only when that column is displayed; otherwise it stays empty.
        if (health >= 0) filing.health = row.Cell(ComparisonColumns::Health);
        rows.push_back(filing);
    }
    sorting_ = true;
    ComparisonPick12::FileFirst12(*this, *links_.productList, rows, ATBoard != ATB_MULTI_CAT);
    sorting_ = false;
}

void TMultiZebForm::GotoROP1Click() {
    IniFile ini(context_.IniFile);
    // The window is not hidden directly. Setting QuickExit lets CheckForQuickExit hide it at a
    // tick outside a lookup.
    RopFiling::GoTo(ini, UserPrompter(), [this] { QuickExit = true; }, [this](int key) { MainWindowKey(key); });
}

void TMultiZebForm::GotoIACA() { MainWindowKey(IacaKey); }

// Header rows and a window without the filing link file nothing.
void TMultiZebForm::FileRow(RowFiling filing) {
    if (!links_.fileRow || Busy() || sorting_ || model_.Selection().Rows().empty()) return;
    // Last is read only after the empty-selection test above.
    const int row = model_.Selection().Last();
    if (model_.GetMappedRow(row) < 0) return;
    // This link receives the grid row, unlike openRow in NewSingleForm, which receives the mapped
    // result index.
    links_.fileRow(row, filing);
}

void TMultiZebForm::PrintSetup1Click() {
    if (!Busy()) PrintCommands().PrinterSetup();
}

void TMultiZebForm::SetMargins1Click() {
    runModal_(printing_.Margins());
}

// Returns true when the key is used up; on false the event filter and keyPressEvent pass it on to
// Qt's normal handling.
bool TMultiZebForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    ComparisonSelection& selection = model_.Selection();
    switch (ComparisonKeyFor(QuoteKeyOf(key, modifiers))) {
        case QuoteKeyAction::SelectionDown:
        case QuoteKeyAction::SelectionUp: {
            // The lower limit is the last grid row: with the headings and 30 results the count is
            // 31, so Down stops at 30.
            const bool moved = key == Qt::Key_Down ? selection.Down(model_.GridRowCount() - 1) : selection.Up();
            if (moved) {
                sgResults->scrollTo(model_.GridIndex(selection.Last(), 0));
                model_.SelectionChanged();
                SetFormEnable();
            }
            // The key is consumed even at the first or last row, so the table does not act on it
            // as well.
            return true;
        }
        case QuoteKeyAction::RightArrow:
            if (!links_.productList) return true;
            // The first press only opens the product list. With the list showing, a press files
            // the last selected row alone, then re-enters as a plain Down key, so repeated presses
            // file one row after another.
            if (links_.productList->Showing()) {
                ComparisonPick12::FileSelection(*this, *links_.productList, {selection.Last()});
                return FormKeyDown(Qt::Key_Down, Qt::NoModifier);
            }
            links_.productList->Show();
            return true;
        case QuoteKeyAction::SwitchClients: SwitchClientsClick(); return true;
        case QuoteKeyAction::Close: close(); return true;
        case QuoteKeyAction::MainWindow:
            if (links_.mainWindowKey) return links_.mainWindowKey(key, modifiers);
            return false;
        case QuoteKeyAction::OpenRow:
            // Column -1 can never match the health column, so the key opens the product rather
            // than showing the reject reasons.
            if (!selection.Rows().empty()) sgResultsDblClick(selection.Last(), -1);
            return true;
        default: return false;
    }
}

// ComparisonFilingHost: each row's quote is filed without a window.

bool TMultiZebForm::Joint() const { return context_.IsJoint != 0; }

Prompter& TMultiZebForm::Questions() { return UserPrompter(); }

// Called back while a Pick 12 filing runs, when sorting_ is already true, so it must not test that
// flag as the other FileRow does. False means a header row, a missing link or a filing the link
// reported as failed.
bool TMultiZebForm::FileRow(int gridRow, bool bare) {
    if (model_.GetMappedRow(gridRow) < 0 || !links_.fileRowToPick12) return false;
    return links_.fileRowToPick12(gridRow, bare);
}

// A row without a result, such as a header, also counts as rejected; otherwise any status but 0
// does.
bool TMultiZebForm::HasRejectReason(int gridRow) {
    const ComparisonRow* result = model_.Result(gridRow);
    return !result || result->status != 0;
}

void TMultiZebForm::DeleteAllColumns() { session_.ClearPick12Columns(); }

// Function keys are numbered from 1 and Qt's key codes are consecutive: 3 becomes Key_F1 + 3 - 1,
// which is Key_F3.
void TMultiZebForm::MainWindowKey(int functionKey) {
    if (links_.mainWindowKey) links_.mainWindowKey(Qt::Key_F1 + functionKey - 1, Qt::NoModifier);
}

// raise only changes the stacking order; activateWindow asks for keyboard focus, and gaining it
// runs FormActivate through changeEvent.
void TMultiZebForm::BringToFront() {
    raise();
    activateWindow();
}
