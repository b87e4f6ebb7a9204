/*
 * Builds the commands of a single-product window and carries them out: menus, keys, mouse actions
 * and the filing of its quote elsewhere. Menu items, key presses and clicks on the grid end in the
 * same handler methods; FormKeyDown decides for keys, and eventFilter passes on what the watched
 * controls receive. The handlers reach the rest of the program through links_, whose entries may
 * be unset, so a callback is tested before it is called. Filing to Pick 12 goes through
 * SingleFilingHost, the adapter at the end, which gives the filing code access to the window's
 * choice and quote.
 */
#include "quote/windows/single_zeb_form.h"
#include "quote/widgets/quote_key_event.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>

#include "frame/core/form_layout.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/tool_pictures.h"
#include "frame/core/frame_exception.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "engine/base/info_rec.h"
#include "engine/base/text_codes.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "print/windows/print_dialogs.h"
#include "quote/client/client_health.h"
#include "quote/comparison/csv_export.h"
#include "quote/commands/quote_filing.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/widgets/options_form.h"
#include "quote/widgets/print_font_choice.h"
#include "quote/commands/quote_window_commands.h"
#include "quote/commands/quote_window_keys.h"
#include "quote/commands/rop_filing.h"
#include "quote/commands/sample_policy.h"
#include "quote/single/single_option_checks.h"
#include "quote/printouts/single_print_commands.h"
#include "quote/windows/single_product_windows.h"
#include "frame/core/trimmed_text.h"

namespace {

constexpr const char* kNoMedicalDataForCompany = "We do not have medical data for this company";

}  // namespace

// Runs once from the constructor, after BuildMenus and after the grids, lists and buttons exist,
// because it connects to some of them and installs event filters on others. The new File items go
// in before the menu's last action, which BuildMenus made Exit, so they stand in the order of the
// calls here. With an empty menu exit is null, and Qt then appends the items.
void TSingleZEBForm::BuildCommandMenus(QMenu* file) {
    QAction* exit = file->actions().isEmpty() ? nullptr : file->actions().back();
    auto fileItem = [this, file, exit](const char* caption) {
        auto* action = new QAction(caption, file);
        file->insertAction(exit, action);
        return action;
    };
    auto fileLine = [file, exit] { file->insertSeparator(exit); };
    ExportascsvfileSpreadsheet1 = fileItem("Export as csv file(Spreadsheet)");
    fileLine();
    F2FiletoPick5 = fileItem("File to Pick 12");
    AsProduct11 = fileItem("File to IACA as Product 1");
    AsProduct21 = fileItem("File to IACA as Product 2");
    FileToROP = fileItem("File to Return of Premium Analysis");
    // This separator is kept, unlike those of fileLine, because it must disappear together with
    // the two return-of-premium items around it.
    QAction* ropLine = file->insertSeparator(exit);
    GoToROP = fileItem("Go to Return of Premium Analysis");
    GotoIACA1 = fileItem("Go to IACA");
    fileLine();
    connect(ExportascsvfileSpreadsheet1, &QAction::triggered, this, [this] { ExportascsvfileSpreadsheet1Click(); });
    connect(F2FiletoPick5, &QAction::triggered, this, [this] { F2FiletoPick5Click(); });
    connect(AsProduct11, &QAction::triggered, this, [this] { FileIACA(0); });
    connect(AsProduct21, &QAction::triggered, this, [this] { FileIACA(1); });
    connect(FileToROP, &QAction::triggered, this, [this] { FileToROPClick(); });
    connect(GoToROP, &QAction::triggered, this, [this] { GoToROPClick(); });
    connect(GotoIACA1, &QAction::triggered, this, [this] { GotoIACA1Click(); });
    // The return-of-premium analysis is not part of the Canadian edition.
    const bool canadian = service_.Canadian();
    FileToROP->setVisible(!canadian);
    ropLine->setVisible(!canadian);
    GoToROP->setVisible(!canadian);

    // The Options menu's commands, in their places among the quote options.
    const QList<QAction*> options = OptionsMenu->actions();
    // Finds the separator above Kids' Term Rider so that the new items fall on both sides of it.
    // The order becomes Table Rating, Compare this company's products, separator, Switch Clients,
    // separator, Company Information, Kids' Term Rider.
    const qsizetype kids = options.indexOf(KidsTermRider1);
    QAction* lineBeforeKids = kids > 0 ? options[kids - 1] : KidsTermRider1;
    Comparethiscompanysproducts1 = new QAction("Compare this company's products", OptionsMenu);
    OptionsMenu->insertAction(lineBeforeKids, Comparethiscompanysproducts1);
    SwitchClients1 = new QAction("Switch Clients (F4)", OptionsMenu);
    OptionsMenu->insertAction(KidsTermRider1, SwitchClients1);
    OptionsMenu->insertSeparator(KidsTermRider1);
    CompanyInformation1 = new QAction("Company Information", OptionsMenu);
    OptionsMenu->insertAction(KidsTermRider1, CompanyInformation1);
    MedicalUnderwriting1 = OptionsMenu->addAction("Medical Underwriting");
    // Medical underwriting data exist for the Canadian edition only.
    MedicalUnderwriting1->setVisible(canadian);
    ProductDetail1 = OptionsMenu->addAction("Product Detail");
    connect(ProductDetail1, &QAction::triggered, this, [this] { mnProductDetailClick(); });
    connect(Comparethiscompanysproducts1, &QAction::triggered, this, [this] { Comparethiscompanysproducts1Click(); });
    connect(SwitchClients1, &QAction::triggered, this, [this] { SwitchClients1Click(); });
    connect(CompanyInformation1, &QAction::triggered, this, [this] { CompanyInformation1Click(); });
    connect(MedicalUnderwriting1, &QAction::triggered, this, [this] { MedicalUnderwriting1Click(); });

    PrintOptionsMenu = MainMenu1->addMenu("Print Options");
    PrintOptionsMenu->setObjectName("PrintOptions");
    const TInfoRec* record = service_.Record();
    // The loop index is also the slot in printOptionItems, so the skipped item leaves its slot
    // untouched and the others keep the positions of their enum values.
    for (int i = 0; i < SinglePrintOptions::ItemCount; ++i) {
        const auto item = static_cast<SinglePrintOptions::Item>(i);
        // "Waivers" is the Options menu's own item.
        if (item == SinglePrintOptions::Waivers) continue;
        QAction* action = PrintOptionsMenu->addAction(SinglePrintOptions::SettingOf(item).caption);
        action->setCheckable(true);
        if (record) action->setChecked(SinglePrintOptions::Load(service_.Context(), item, tag_, *record));
        // Toggle receives the state before the click, hence !checked: an item just switched on
        // arrives as true and is passed as false. Setting the check from the result does not call
        // this again, since setChecked emits toggled but not triggered.
        connect(action, &QAction::triggered, this, [this, item, action](bool checked) {
            // The click toggled the check; the setting keeps the new one.
            action->setChecked(SinglePrintOptions::Toggle(service_.Context(), item, tag_, !checked));
        });
        printOptionItems[static_cast<size_t>(i)] = action;
    }
    SetPrintFont1 = PrintOptionsMenu->addAction("Set Print Font");
    connect(SetPrintFont1, &QAction::triggered, this, [this] { SetPrintFont1Click(); });
    SingleMaxPerPage = SinglePrintOptions::LoadMaxPerPage(service_.Context());
    Maximumpremiumsperpage1 =
        PrintOptionsMenu->addAction(QString::fromStdString(SinglePrintOptions::MaxPerPageCaption(SingleMaxPerPage)));
    connect(Maximumpremiumsperpage1, &QAction::triggered, this, [this] { Maximumpremiumsperpage1Click(); });

    Info1 = MainMenu1->addAction("Info");
    // Stays hidden until AssignExtraProductInfo finds a phrase for the quoted product.
    Info1->setVisible(false);
    connect(Info1, &QAction::triggered, this, [this] { CompanyInformation1Click(); });
    connect(btBestsPhrase, &QPushButton::clicked, this, [this] { CompanyInformation1Click(); });
    Forms1 = MainMenu1->addAction("Forms");
    connect(Forms1, &QAction::triggered, this, [this] { Forms1Click(); });
    Help1 = MainMenu1->addAction("Help");
    connect(Help1, &QAction::triggered, this, [this] { Util::ShowHelp(service_.Context(), " "); });
    // A print command during a quote would read a grid being refilled.
    auto picture = [this](ToolPicture kind, const char* caption, auto command) {
        // command is a pointer to a member of SinglePrintCommands, so the four items share one
        // guard. busy_ is tested at the click, not when the item is built; ProductChange holds it
        // for the length of its quote.
        QAction* action = MainMenu1->addAction(ToolPictureIcon(kind), caption);
        connect(action, &QAction::triggered, this, [this, command] {
            if (!busy_) (PrintCommands().*command)();
        });
        return action;
    };
    SpeedPrint = picture(ToolPicture::Print, "Print", &SinglePrintCommands::PrintAtOnce);
    SpeedPreview = picture(ToolPicture::Preview, "Preview", &SinglePrintCommands::PrintPreview);
    SpeedPdf = picture(ToolPicture::Pdf, "Create PDF", &SinglePrintCommands::SavePdf);
    SpeedPdfEmail = picture(ToolPicture::EmailPdf, "Email PDF", &SinglePrintCommands::EmailPdf);

    AnnualDiscount1->setChecked(GetDiscountFromIni());

    // The "Sample" button stands left of the rate-class button.
    QWidget* panel2 = RateCategoryButton->parentWidget();
    // Hidden from the start; the end of GetSingleZEBResults decides whether it shows.
    Sample = new QPushButton("Sample", panel2);
    Sample->setObjectName("Sample");
    Sample->hide();
    // The class button stands in a horizontal line nested at cell (0, 0) of the panel's grid.
    // Inserting at that button's own index pushes it one place to the right. If the panel is laid
    // out differently the casts give null, and Sample is left out of the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(panel2->layout()))
        if (QLayoutItem* first = grid->itemAtPosition(0, 0))
            if (auto* line = qobject_cast<QHBoxLayout*>(first->layout()))
                line->insertWidget(line->indexOf(RateCategoryButton), Sample);
    connect(Sample, &QPushButton::clicked, this, [this] { SampleClick(); });

    // The lists and grids would handle keys themselves, so they are watched and their key presses
    // are offered to FormKeyDown first. A table's mouse and resize events arrive at its viewport,
    // which is why the viewports of the result grid and of its header are listed as well.
    for (QWidget* control : std::initializer_list<QWidget*>{sgSingleResults, csvpuv, cbxCompany, cbxProduct,
                                                            cbxClient, cbxComment, sgSingleResults->viewport(),
                                                            sgSingleResults->horizontalHeader()->viewport()})
        control->installEventFilter(this);
    EnableCommandItems();
}

// The dialog runs through the runModal link if one is set, otherwise through its own exec.
void TSingleZEBForm::SetPrintFont1Click() {
    const auto exec = [](QDialog& dialog) { return dialog.exec(); };
    ChoosePrintFont(*this, PrintFont, links_.runModal ? links_.runModal : exec);
}

bool TSingleZEBForm::mnProductDetailClick() {
    if (busy_) return false;
    return PrintCommands().ProductDetail();
}

// Called when the menus are built and again at the end of a quote. The enabled state of the
// Options menu stands for a quote with premiums: SetMenuAndExtraProdVisibility turns it off when
// there are none, and the filing commands follow it. Without a hasForms link the Forms command
// stays enabled.
void TSingleZEBForm::EnableCommandItems() {
    const SingleProductWindowLinks& links = links_;
    const bool shown = OptionsMenu->menuAction()->isEnabled();
    // Until the Pick 12 list and the IACA dialog exist there is nowhere to file.
    F2FiletoPick5->setEnabled(shown && links.productList);
    AsProduct11->setEnabled(shown && links.iacaDialog);
    AsProduct21->setEnabled(shown && links.iacaDialog);
    Forms1->setEnabled(!links.hasForms || links.hasForms(service_.CompanyCode()));
}

// Returns true only when the file was written. A missing dialog link, a cancelled dialog and a
// failed write give false, and the failed write is also reported to the user.
bool TSingleZEBForm::ExportascsvfileSpreadsheet1Click() {
    SingleProductWindowLinks& links = links_;
    if (!links.saveDialog) return false;
    SaveDialogRequest request;
    request.filter = CsvExport::Filter;
    request.defaultExtension = CsvExport::DefaultExtension;
    request.proposedName = CsvExport::ProposedName(links.clientName ? links.clientName() : "", clock_.Now());
    const std::optional<std::string> path = links.saveDialog(request);
    if (!path) return false;
    // The year lines written as the window shows them.
    const SingleYearGrid& years = results_.YearGrid();
    // Both blocks of rows are gathered in code page 1252. ShownText already returns it, while the
    // values grid hands out Unicode text, which is converted cell by cell.
    const CsvRows yearRows = CsvExport::GridRows(results_.GridRowCount(), SingleGridModel::ColumnCount,
                                                 [&years](int row, int column) { return years.ShownText(row, column); });
    const CsvRows valueRows = CsvExport::GridRows(values_.GridRowCount(), SingleGridModel::ColumnCount, [this](int row, int column) {
        return Utf8ToCp1252(values_.CellText(row, column).toStdString());
    });
    const CsvRows rows = CsvExport::SingleProductRows(yearRows, valueRows, csvpuv->isVisible());
    try {
        CsvExport::Write(*path, rows);
    } catch (const FrameException& e) {
        prompter_.Error(Util::ApplicationTitle, e.what());
        return false;
    }
    sgSingleResults->viewport()->update();
    return true;
}

// The requote step reads the client number when SwitchClients runs it, not when it is set up here.
// It makes the same preparation as a choice in the client list: client number from the list,
// ClientInfoNum back to 0, then the quote.
void TSingleZEBForm::SwitchClients1Click() {
    SwitchClientsSteps steps;
    steps.reloadClient = links_.reloadClient;
    steps.requote = [this] {
        service_.Lives().Fraggle[0].ClientNum = static_cast<int16_t>(GetClientNum());
        service_.Lives().Fraggle[0].ClientInfoNum = 0;
        GetSingleZEBResults(false);
    };
    SwitchClients(links_.health, steps);
}

void TSingleZEBForm::CompanyInformation1Click() {
    if (links_.companyInformation) links_.companyInformation();
}

void TSingleZEBForm::Forms1Click() {
    if (links_.showForms) links_.showForms(service_.CompanyCode());
}

// Asks the link with true, where ExistingComparison asks with false; a null answer ends the
// command. The company code is set before the categories are built, and the demand for new results
// is flagged last, after the window shows and GetCategory has run.
void TSingleZEBForm::Comparethiscompanysproducts1Click() {
    TMultiZebForm* comparison = links_.comparison ? links_.comparison(true) : nullptr;
    if (!comparison) return;
    comparison->SetSingleCompanyCompCode(service_.CompanyCode());
    comparison->BuildAllATBCategories();
    if (!comparison->isVisible()) comparison->ShowComparison();
    comparison->GetCategory(true);
    comparison->ForceGetResultsNeeded = true;
}

// The lookup uses the engine's company code, not the CompanyCode that the forms command uses.
// Without a medicalDataHas link the company counts as having no data and the message appears.
void TSingleZEBForm::MedicalUnderwriting1Click() {
    const std::string code = service_.EngineCompanyCode();
    if (links_.medicalDataHas && links_.medicalDataHas(code)) {
        if (links_.showMedical) links_.showMedical(code);
        return;
    }
    prompter_.Message(Util::ApplicationTitle, kNoMedicalDataForCompany);
}

namespace {

// Taken afresh at each call, so the availability check and the button click both describe the
// product the service holds at that moment.
SampleProduct SampleOf(const SingleQuoteService& service) {
    SampleProduct sample;
    sample.companyCode = service.CompanyCode();
    sample.productCode = service.ProductCode();
    sample.extension = service.Extension();
    sample.criticalIllness = service.CriticalIllness();
    sample.french = service.French();
    return sample;
}

}  // namespace

bool TSingleZEBForm::SampleAvailable(bool reportMissing) {
    if (!links_.formsLibrary) return false;
    return SamplePolicy::Available(SampleOf(service_), *links_.formsLibrary, prompter_, reportMissing,
                                   links_.supportMail);
}

void TSingleZEBForm::SampleClick() {
    if (!links_.formsLibrary) return;
    SamplePolicy::SampleClick(SampleOf(service_), *links_.formsLibrary, prompter_, links_.supportMail);
}

// The field and the caption change after the setting is saved, so a cancelled question or a
// refused value leaves them at the old number.
void TSingleZEBForm::Maximumpremiumsperpage1Click() {
    if (!links_.askInteger) return;
    const std::optional<int> value = links_.askInteger(SinglePrintOptions::MaxPerPageDialog(), SingleMaxPerPage);
    if (!value || !SinglePrintOptions::SaveMaxPerPage(service_.Context(), *value)) return;
    SingleMaxPerPage = *value;
    Maximumpremiumsperpage1->setText(QString::fromStdString(SinglePrintOptions::MaxPerPageCaption(*value)));
}

// Setting the check also informs the service, because BuildMenus connects the item's toggled
// signal to it. The return value is the resulting check.
bool TSingleZEBForm::GetDiscountFromIni() {
    AnnualDiscount1->setChecked(SinglePrintOptions::GetDiscountFromIni(service_.IniPath()));
    return AnnualDiscount1->isChecked();
}

// Qt has already toggled the item when this runs, so the new state is what gets saved;
// ProductChange then quotes with it.
void TSingleZEBForm::AnnualPaymentDiscount1Click() {
    SinglePrintOptions::SaveDiscount(service_.IniPath(), AnnualDiscount1->isChecked());
    ProductChange();
}

bool TSingleZEBForm::FileToROPClick() {
    if (!service_.Record()) return false;
    IniFile ini(service_.IniPath());
    // The analysis is a modal dialog, closed while this window is used, that
    // reads the section afresh when it shows: the ini alone carries the filing.
    return RopFiling::File(QuoteFiling::RopQuoteOf(service_.Current()), ini, nullptr, prompter_);
}

// RopFiling gets two callbacks, one that sends the quote windows away and one that passes a
// function key to the main window. The windows are flagged, not hidden: CheckForQuickExit hides
// them later, so this window does not vanish in the middle of its own menu command.
void TSingleZEBForm::GoToROPClick() {
    const IniFile ini(service_.IniPath());
    RopFiling::GoTo(
        ini, prompter_,
        [this] {
            TMultiZebForm* comparison = ExistingComparison();
            if (comparison && comparison->isVisible()) comparison->QuickExit = true;
            // A window with a tag other than 0 sends away the whole group in slots 1 to 49,
            // storing the choice of each first. The main menu's window flags slot 0 alone. Empty
            // slots give null and are passed over.
            if (tag_ != 0) {
                for (int slot = 1; slot < SingleProductWindows::SlotCount; ++slot)
                    if (TSingleZEBForm* form = owner_.InUse(slot)) {
                        form->LocSetLastCompProdChoice();
                        form->QuickExit = true;
                    }
            } else if (TSingleZEBForm* form = owner_.InUse(0)) {
                form->QuickExit = true;
            }
        },
        [this](int functionKey) {
            // Turns a function key's number into Qt's code. The codes are consecutive, so 5 gives
            // Key_F1 + 4, which is Key_F5.
            if (links_.mainWindowKey) links_.mainWindowKey(Qt::Key_F1 + functionKey - 1, Qt::NoModifier);
        });
}

void TSingleZEBForm::GotoIACA1Click() {
    if (links_.mainWindowKey) links_.mainWindowKey(Qt::Key_F1 + IacaKey - 1, Qt::NoModifier);
}

bool TSingleZEBForm::OkToFileToPick12() {
    return Pick12Filing::OkToFileToPick12(Joint(), TableRating1->isChecked(), prompter_);
}

// Also runs for a right click on the grid and for the filing key in FormKeyDown. The host lives on
// the stack, so the filing must be finished with it when the call returns.
void TSingleZEBForm::F2FiletoPick5Click() {
    const SingleProductWindowLinks& links = links_;
    if (!links.productList || !links.pick12) return;
    SingleFilingHost host(*this);
    pick12Filing_.FileToPick12Command(host, *links.productList, *links.pick12);
}

void TSingleZEBForm::FiletoPick52Click() {
    const SingleProductWindowLinks& links = links_;
    if (!links.productList || !links.pick12) return;
    SingleFilingHost host(*this);
    pick12Filing_.FiletoPick52Click(host, *links.productList, *links.pick12);
}

// The variant that reports a result: -1 when a link is missing, otherwise what FileBare returns.
int TSingleZEBForm::FiletoPick52Bare() {
    const SingleProductWindowLinks& links = links_;
    if (!links.productList || !links.pick12) return -1;
    SingleFilingHost host(*this);
    return Pick12Filing::FileBare(host, *links.productList, *links.pick12);
}

// slot counts from zero: 0 files as Product 1 and 1 as Product 2. Without a dialog the result is
// -1.
int TSingleZEBForm::FileIACA(int slot) {
    File2IacaDialog* dialog = links_.iacaDialog;
    if (!dialog) return -1;
    // The window's quote filed, also by a window not on screen: the dialog
    // offers every cash value the window shows for it.
    QuoteFiling filing(service_.Current());
    return IacaFiling::FileIACA(filing, *dialog, slot);
}

// Keys come here from keyPressEvent and from eventFilter; true means the key was used and goes no
// further. SingleProductKeyFor picks the action from the key and the comparison's state, and the
// comparison counts as showing when it is visible and its grid is enabled.
bool TSingleZEBForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    SingleProductKeyState state;
    TMultiZebForm* comparison = ExistingComparison();
    state.comparisonShowing = comparison && comparison->isVisible() && comparison->sgResults->isEnabled();
    const QuoteKey quoteKey = QuoteKeyOf(key, modifiers);
    const QuoteKeyAction action = SingleProductKeyFor(quoteKey, state);
    // Stored before the action runs, because an action such as Close takes this window off the
    // screen.
    if (SingleProductKeyStoresChoice(action)) LocSetLastCompProdChoice();
    switch (action) {
        case QuoteKeyAction::ClickShortcut: {
            // A Ctrl key typed in a list or grid is matched with the Options menu, for example
            // Ctrl+R with Rate Class. Triggering the item runs the same code as a menu click.
            // Disabled and hidden items are passed over, so a key cannot choose what the menu does
            // not offer.
            const QKeySequence shortcut(Qt::CTRL | static_cast<Qt::Key>(key));
            for (QAction* item : OptionsMenu->actions())
                if (item->shortcut() == shortcut && item->isEnabled() && item->isVisible()) {
                    item->trigger();
                    return true;
                }
            return false;
        }
        case QuoteKeyAction::ToComparison: {
            // Relies on this action being chosen only while the comparison shows, as the pointer
            // may be null otherwise. Focus moves first, so the keys that follow go to the grid
            // directly; the key at hand is sent on as a new event.
            comparison->sgResults->setFocus();
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(comparison->sgResults, &event);
            return true;
        }
        case QuoteKeyAction::FileToPick12:
            F2FiletoPick5Click();
            if (state.comparisonShowing) comparison->sgResults->setFocus();
            return true;
        case QuoteKeyAction::SwitchClients: SwitchClients1Click(); return true;
        case QuoteKeyAction::Close: close(); return true;
        case QuoteKeyAction::MainWindow: return links_.mainWindowKey && links_.mainWindowKey(key, modifiers);
        default: return false;
    }
}

void TSingleZEBForm::keyPressEvent(QKeyEvent* event) {
    // A key that FormKeyDown refused in eventFilter can arrive here when the control ignores it,
    // and is then offered a second time.
    if (FormKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// The payload names its source by the single-product marker and this window's tag, not by the
// product. The caller owns the returned object; eventFilter hands it to a QDrag, which takes it
// over.
QMimeData* TSingleZEBForm::Pick12DragData() const {
    auto* data = new QMimeData;
    data->setData(Pick12RowDragType,
                  QByteArray::fromStdString(Pick12RowDrag::Text({Pick12Filing::SingleProductTag, tag_})));
    return data;
}

// A right click files the product, whatever the cell. Any other button matters at grid cell (0, 0)
// alone, where it switches the first heading between Age and Year. years holds the new state: with
// Age showing it is true, the heading becomes Year and the column takes the width of the longer
// sample.
void TSingleZEBForm::sgSingleResultsMouseDown(Qt::MouseButton button, int row, int column) {
    if (button == Qt::RightButton) {
        F2FiletoPick5Click();
        return;
    }
    if (row != 0 || column != 0) return;
    const bool years = results_.CellText(0, 0) != "Year";
    results_.SetCell(0, 0, years ? "Year" : "Age");
    const QFontMetrics metrics(sgSingleResults->font());
    sgSingleResults->setColumnWidth(0, metrics.horizontalAdvance(years ? "YearA " : "AGEA"));
}

// Mouse and resize events return false so that Qt's own handling still takes place. A key press
// that FormKeyDown used returns true, which keeps it from the control.
bool TSingleZEBForm::eventFilter(QObject* watched, QEvent* event) {
    // The columns follow the grid's own width (a scroll bar, the splitter).
    if (watched == sgSingleResults->viewport() && event->type() == QEvent::Resize) {
        FitColumns();
        return false;
    }
    QHeaderView* headings = sgSingleResults->horizontalHeader();
    if (watched == headings->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Grid row 0 is the headings.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int column = headings->logicalIndexAt(mouse->position().toPoint());
        if (column >= 0) sgSingleResultsMouseDown(mouse->button(), 0, column);
        return false;
    }
    if (watched == sgSingleResults->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = sgSingleResults->indexAt(mouse->position().toPoint());
        // A press on the grid forgets the previous drag start, and only a left press on a cell
        // sets a new one.
        dragStart_.reset();
        if (index.isValid() && mouse->button() == Qt::LeftButton) dragStart_ = mouse->position().toPoint();
        // The view counts rows without the headings, so the heading rows are added: with one
        // heading row, the first line in the view is grid row 1.
        if (index.isValid()) sgSingleResultsMouseDown(mouse->button(), index.row() + results_.HeadingRows(), index.column());
        return false;
    }
    // Dragging a result row onto the Pick 12 product list files the product there.
    if (watched == sgSingleResults->viewport() && event->type() == QEvent::MouseMove && dragStart_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const SingleProductWindowLinks& links = links_;
        // A move without the left button means the button was released meanwhile, so the drag is
        // given up.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            dragStart_.reset();
        } else if ((mouse->position().toPoint() - *dragStart_).manhattanLength() >= QApplication::startDragDistance() &&
                   links.productList && links.productList->Showing()) {
            // Forgotten before exec, which runs its own event loop: further moves must not open a
            // second drag. The distance is the sum of both axes, so with a start distance of 10
            // pixels a move of 6 across and 4 down is enough.
            dragStart_.reset();
            auto* drag = new QDrag(this);
            drag->setMimeData(Pick12DragData());
            drag->exec(Qt::CopyAction);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The service takes the whole set first, and the menu is then drawn from it.
void TSingleZEBForm::ApplyOptionChecks(const SingleOptionChecks& checks) {
    service_.Checks().Apply(checks);
    ShowOptionChecks();
}

bool SingleFilingHost::Joint() const { return form_.Joint(); }
bool SingleFilingHost::TableRatingChecked() const { return form_.TableRating1->isChecked(); }
Prompter& SingleFilingHost::Questions() { return form_.prompter_; }
char SingleFilingHost::GetOption() const { return form_.service_.Letter(); }
// Changes the letter alone; the menu checks and the shown quote stay as they are.
void SingleFilingHost::SetOption(char letter) { form_.service_.Checks().SetLetter(letter); }
// Only the company is noted, because the service's product list keeps its own last product for
// RestoreChoice.
void SingleFilingHost::RememberChoice() {
    form_.LastCompany = form_.cbxCompany->currentIndex();
}
// The remembered index is cut to the list's length: 12 in a list of 10 becomes 9. Setting it does
// not emit activated, so no quote starts here; Requote is a step of its own.
void SingleFilingHost::RestoreChoice() {
    if (form_.cbxCompany->count() > 0)
        form_.cbxCompany->setCurrentIndex(std::min(form_.LastCompany, form_.cbxCompany->count() - 1));
    form_.SetProductListFromLastProduct();
}
void SingleFilingHost::ClearResultType(double interestRate, double taxRate) {
    QuoteFiling(form_.service_.Current()).ClearResultType(interestRate, taxRate);
}
int SingleFilingHost::FileInfoToPick5(int column) {
    // The window's quote: its options and the client it shows.
    return QuoteFiling(form_.service_.Current()).FileInfoToPick5(column);
}
void SingleFilingHost::ShowListBeside(Pick12ProductList& list) { list.Show(); }
void SingleFilingHost::Requote() { form_.GetSingleZEBResults(false); }
