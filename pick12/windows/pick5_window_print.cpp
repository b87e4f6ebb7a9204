// The Pick 12 window's printing: its menus, the print options dialog, and
// what a print job reads of the window and draws through it.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/base/quote_records.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/core/support_contact.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "frame/widgets/tool_pictures.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_store.h"
#include "pick12/core/pick_strip.h"
#include "pick12/windows/pick5_window.h"
#include "pick12/windows/print_opt_form.h"
#include "print/pages/print_fonts.h"
#include "print/text/printed_guide.h"
#include "print/windows/guide_document.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_preview.h"
#include "print/windows/print_windows.h"

namespace {

// The prompter is kept as a pointer, so it has to outlive the context. Both callers pass the
// window's own prompter_ and use the context within the same call. The fixed font is Courier New
// 10 whatever variableFontSize says.
PrintedGuideContext PrintGuideContext(const TPick5Header& header, bool variableFontSize, Prompter& prompter) {
    PrintedGuideContext context;
    context.header = header;
    context.variableFontSize = variableFontSize;
    context.canadian = Util::IsCanadian();
    context.fixedFont = PrintFont("Courier New", 10);
    context.prompter = &prompter;
    return context;
}

}  // namespace

PickPrintDefaults PickPrintDefaultsOfSettings(const ProgramContext& context) {
    PickPrintDefaults defaults;
    defaults.french = context.IsFrench != 0;
    const TInfoRec* settings = Util::InfoRec();
    // Without a settings record only the language is known, and the other members keep the values
    // a new PickPrintDefaults starts with.
    if (!settings) return defaults;
    defaults.sumOfPolicy = settings->Pick5SumOfPolicy;
    defaults.modalPremiumLine = settings->Pick5ModalPremiumLine;
    defaults.notIncludeDisclosure = settings->NotIncludeDisclosure;
    defaults.includeLicence = Util::LoadPrmBool(context, -1, Util::STATE_LICENSE, settings->IncLicence);
    return defaults;
}

void TPick5Window::AddPrintMenus(QMenu& file) {
    connect(file.addAction("&Print ..."), &QAction::triggered, this, [this] { Print1Click(); });
    connect(file.addAction("Print Preview..."), &QAction::triggered, this, [this] { printpreview2(); });
    connect(file.addAction("Save Printout as PDF File "), &QAction::triggered, this, [this] { PrintToPDFClick(); });
    connect(file.addAction("Create Email and attach PDF File "), &QAction::triggered, this,
            [this] { EmailPdfFileasattachment1Click(); });
    // This one goes on the menu bar itself, not into the file menu. The busy hook in PrintCommands
    // finds it by this exact text, ampersand included, so a new wording here must be made there
    // too.
    connect(MainMenu1->addAction("&Print Options"), &QAction::triggered, this, [this] { PrintOptions1Click(); });
}

void TPick5Window::AddPrintTools(QVBoxLayout& layout) {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The command is captured by value, because the triggered action runs long after this helper
    // has returned. The tools share the menus' handlers, except Print, which has its own in
    // SpeedButton1Click.
    const auto add = [this](const char* name, ToolPicture picture, const char* text, void (TPick5Window::*command)()) {
        QAction* action = ToolBar1->addAction(ToolPictureIcon(picture), text, this, [this, command] { (this->*command)(); });
        action->setObjectName(name);
    };
    add("print", ToolPicture::Print, "Print", &TPick5Window::SpeedButton1Click);
    add("vprint", ToolPicture::Preview, "Preview", &TPick5Window::printpreview2);
    add("PDF", ToolPicture::Pdf, "PDF", &TPick5Window::PrintToPDFClick);
    add("PdfEmail", ToolPicture::EmailPdf, "Email PDF", &TPick5Window::EmailPdfFileasattachment1Click);
    layout.addWidget(ToolBar1);
}

// Built on first use and kept, so printer, preview, showPreview and askYesNoCancel are read from
// links_ just once; setting them later does not change the commands already made.
PickPrintCommands& TPick5Window::PrintCommands() {
    if (printCommands_) return *printCommands_;
    TPagePrinter* printer = links_.printer;
    PrintPreviewModel* preview = links_.preview;
    std::function<void()> show = links_.showPreview;
    // Printer and preview are replaced as a pair: if either is missing, both come from the
    // program's preview window, so a job never draws on one window's printer while reading
    // another's model. A showPreview supplied through the links is still kept.
    if (!printer || !preview) {
        TPrintPreview* window = &ProgramPreview();
        printer = &window->Prn();
        preview = &window->Model();
        if (!show)
            show = [window] {
                // The proposal is previewed nearly full screen.
                const QRect screen = window->screen()->geometry();
                // On a 1920 by 1080 screen this gives a window of 1870 by 1030 at (1, 1). The size
                // is set before PrepareForShow and the modal exec, which returns only when the
                // preview closes.
                window->setGeometry(1, 1, screen.width() - 50, screen.height() - 50);
                window->PrepareForShow();
                window->exec();
            };
    }
    PickPrintCommands::Hooks hooks;
    // The print style is put in force through the preview's flag, which the
    // window's styles follow when they are read again.
    hooks.style.saveIniStyle = [this] { SaveCurrentStyle(); };
    // The model is captured as a plain pointer, so it must live as long as printCommands_. The
    // flag is copied before the load, or the load would still follow its former value.
    hooks.style.loadIniStyle = [this, preview] {
        styles_.printerStyle = preview->PrinterStyle;
        LoadCurrentStyle();
    };
    hooks.style.printStyle = [this] { return styles_.style; };
    // A hidden client box counts as view 0, whatever index it still holds. Otherwise index 0 or 1
    // is one client and 2 or more is both summed, as ViewClient reads it.
    hooks.settings = [this] { return PrintSettings(cbMultilife->isHidden() ? 0 : cbMultilife->currentIndex()); };
    hooks.printoutHooks = [this](PickGridModel& grid) { return PrintHooks(grid); };
    // The printout lays out a grid of its own: the window's grid, client
    // view and box stay as the user left them.
    hooks.printGrid = [this] {
        auto grid = std::make_unique<PickGridModel>(store_, options_, context_);
        // The years and the guaranteed choice are set before LoadPrintGrid because that call ends
        // in a Refresh, which should find them in place. The finished grid then belongs to the
        // caller.
        grid->YearsToPrint() = grid_->YearsToPrint();
        grid->SetGuaranteed(grid_->Guaranteed());
        LoadPrintGrid(*grid, cbMultilife->isHidden() ? 0 : cbMultilife->currentIndex());
        return grid;
    };
    hooks.guaranteedChecked = [this] { return Guaranteed->isChecked(); };
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // whole window is off screen, and would give a wrong answer then.
    hooks.guaranteedVisible = [this] { return !Guaranteed->isHidden(); };
    hooks.setGuaranteed = [this](bool on) { Guaranteed->setChecked(on); };
    hooks.twoClients = [this] { return !cbMultilife->isHidden(); };
    hooks.askYesNoCancel = links_.askYesNoCancel;
    hooks.showPreview = show;
    // While a job runs (its save dialog, preview or messages open) the grid
    // and the strip keep their places and show what they hold, but take no
    // input: hidden, they would take the layout's room with them.
    hooks.busy = [this](bool busy) {
        PickGrid->setEnabled(!busy);
        ProdList->setEnabled(!busy);
        // Menus are recognised by their full text with its ampersand; one whose text is not listed
        // here stays enabled during a job.
        for (QAction* menu : MainMenu1->actions()) {
            const QString text = menu->text();
            if (text == "&File" || text == "&Style Options" || text == "&Display Options" ||
                text == "&Print Options" || text == "&Batch")
                menu->setEnabled(!busy);
        }
    };
    printCommands_ = std::make_unique<PickPrintCommands>(*printer, *preview, prompter_, store_, *grid_, options_,
                                                         printOptions_, std::move(hooks));
    return *printCommands_;
}

namespace {

// The client of a view: 0 or 1, or -1 for both summed.
int ViewClient(int view) { return view >= 2 ? -1 : view; }

}  // namespace

// Gathers what one view of the printout shows. For two clients and view 2, ViewClient gives -1 and
// client becomes max(-1, 0) = 0: the header, state and sex line are the first client's, while the
// product strip is still asked for with -1, the sum. With a single client any view is turned into
// 0.
PickPrintoutSettings TPick5Window::PrintSettings(int view) {
    // A side effect callers should know of: the print options take over the grid's number of years
    // each time the settings are read.
    printOptions_.SetSpinValue(grid_->YearsToPrint());
    const bool french = context_.IsFrench != 0;
    const bool twoClients = store_.NumClients() > 1;
    if (!twoClients) view = 0;
    const int client = std::max(ViewClient(view), 0);
    PickPrintoutSettings s;
    s.header = store_.Header(client);
    s.agency = context_.Agency;
    s.printDate = PrintDateText(context_);
    s.french = french;
    if (printOptions_.license && !Util::IsCanadian()) s.licenceLine = Util::GetStateLicenseNum();
    s.caption = CaptionText();
    // Zeroed first, so the buffer reads as an empty text if nothing is written into it.
    char state[64] = {};
    Util::LocGetStateText(context_, s.header.StateNum, state);
    s.stateText = Trimmed(state);
    s.malePref = PickStripText::SexAndClass(s.header, french);
    s.clientView = view;
    if (twoClients) {
        for (int c = 0; c < 2; ++c) {
            const TPick5Header header = store_.Header(c);
            (c == 0 ? s.client1Name : s.client2Name) = TrimmedField(header.ClientName, sizeof header.ClientName);
            (c == 0 ? s.client1Info : s.client2Info) = PickStripText::ClientLine(header, french);
        }
    }
    // Takes ViewClient(view) and not client, which has lost the -1 that asks for both clients
    // summed.
    const PickStrip strip = PickStripText::Load(store_, ViewClient(view), store_.NumColumns(), french);
    for (const PickStripRow& row : strip.rows)
        s.products.push_back({row.cells[0], row.cells[1], row.cells[2], row.cells[3]});
    s.columns = static_cast<int>(strip.rows.size());
    s.supportPhone = Util::PhoneNum(context_);
    const MarginFormModel* margins = links_.margins;
    // The program's margin form is used only when the links bring neither margins nor a preview of
    // their own. With a preview but no margins, the three spaces keep their initial values.
    if (!margins && !links_.preview && links_.printing) margins = &links_.printing->Margins().Model();
    if (margins) {
        // A box left unreadable takes no room, as the dialog's own outline does.
        const auto units = [margins](MarginEdit edit) {
            try {
                return MarginNumber(margins->Text(edit));
            } catch (const std::invalid_argument&) {
                return 0.0;
            }
        };
        s.logoLeft = units(MarginEdit::TopLeft);
        s.logoRight = units(MarginEdit::TopRight);
        s.removeSpaceAboveFooter = units(MarginEdit::AfterGrid);
    }
    return s;
}

// Loads the strip for the same client view as the grid, so that the list of valid flags has one
// entry per grid column, in strip order. Refresh comes last, since Load and SetViewClient change
// what it works from. It serves both a new print grid and a printout that switches views through
// selectView.
void TPick5Window::LoadPrintGrid(PickGridModel& grid, int view) {
    const PickStrip strip =
        PickStripText::Load(store_, ViewClient(view), store_.NumColumns(), context_.IsFrench != 0);
    std::vector<bool> valid;
    for (const PickStripRow& row : strip.rows) valid.push_back(row.valid);
    grid.Load(static_cast<int>(strip.rows.size()), valid);
    grid.SetViewClient(ViewClient(view));
    grid.Refresh();
}

// The hooks hold the grid by reference and the window by pointer, so both must outlive them.
PickPrintout::Hooks TPick5Window::PrintHooks(PickGridModel& grid) {
    PickPrintout::Hooks hooks;
    hooks.selectView = [this, &grid](int view) { LoadPrintGrid(grid, view); };
    hooks.settings = [this](int view) { return PrintSettings(view); };
    // Chosen once, when the hooks are made: a style loaded later does not reach them. If the style
    // in force is not the printer's, the fallback print style is used instead.
    const PickStyleData printStyle = styles_.printerStyle ? styles_.style : PickPrintStyleFallback();
    // A page's cells share one text height: the style is sized once for it,
    // not for every cell.
    struct PrintCells {
        PickStyle style;
        int pixels = 0;
        PickStyle sized;
    };
    // Shared ownership keeps the styles alive as long as either cell hook exists, and gives
    // painting and measuring one cache between them.
    auto cells = std::make_shared<PrintCells>(PrintCells{PickStyle::From(printStyle), 0, {}});
    // With pixels at 0 or less the unsized style is returned. A first call with 40 builds the
    // sized style, further calls with 40 reuse it, and a call with 50 builds it anew. The stored 0
    // matches no positive height, so the first request is always built. The reference returned
    // changes content at the next different height, so it should be used at once and not kept.
    const auto styleAt = [cells](int pixels) -> const PickStyle& {
        if (pixels <= 0) return cells->style;
        if (cells->pixels != pixels) {
            cells->sized = cells->style.AtPixels(pixels);
            cells->pixels = pixels;
        }
        return cells->sized;
    };
    hooks.paintCell = [styleAt](QPainter& painter, const QRect& rect, const PickCell& cell, bool year, int pixels) {
        PaintPickCell(painter, rect, cell, styleAt(pixels), year);
    };
    hooks.cellWidth = [styleAt](QPainter& painter, const PickCell& cell, bool year, int pixels) {
        return PickCellWidthNeeded(painter, cell, styleAt(pixels), year);
    };
    // Here the guide or disclosure is part of a running printout and follows the print style's
    // variable font size; the options dialog's own guide printing passes true instead.
    hooks.guideOrDisclosure = [this, printStyle](bool guide) {
        TPagePrinter& printer = links_.printer ? *links_.printer : ProgramPreview().Prn();
        PrintGuideOrDiscInDoc(PrintGuideContext(store_.Header(0), printStyle.printer.variableFontSize, prompter_),
                              printer, guide);
    };
    return hooks;
}

// The fallback for when the links lack a printer or preview. Without printing links there is
// nothing to fall back on, so it throws and does not return a null.
TPrintPreview& TPick5Window::ProgramPreview() {
    if (!links_.printing) throw std::logic_error("the Pick 12 window prints without a print preview");
    return links_.printing->Preview();
}

void TPick5Window::Print1Click() { PrintCommands().DoPrintJob(true); }

// Passes false where the menu and the options dialog pass true. The list's height is set only
// after the job has returned.
void TPick5Window::SpeedButton1Click() {
    PrintCommands().DoPrintJob(false);
    ProdList->setFixedHeight(50);
}

void TPick5Window::printpreview2() { PrintCommands().PrintPreview(); }

void TPick5Window::PrintToPDFClick() { PrintCommands().PrintToPdf(); }

void TPick5Window::EmailPdfFileasattachment1Click() { PrintCommands().EmailPdf(); }

// The dialog is made once and reused. The opener and the Canadian flag are fixed at that moment,
// while the printer, preview and client header are looked up at each click.
TPrintOpt& TPick5Window::PrintOpt() {
    if (printOpt_) return *printOpt_;
    PrintOptLinks links;
    links.preview = [this] {
        SetTitle();
        printpreview2();
    };
    links.print = [this] {
        Print1Click();
        PickGrid->viewport()->update();
    };
    const auto printGuide = [this](bool guide) {
        TPagePrinter& printer = links_.printer ? *links_.printer : ProgramPreview().Prn();
        PrintPreviewModel& preview = links_.preview ? *links_.preview : ProgramPreview().Model();
        PrintGuideOrDisc(PrintGuideContext(store_.Header(0), true, prompter_), preview, printer, guide);
        PickGrid->viewport()->update();
    };
    links.printGuide = [printGuide] { printGuide(true); };
    links.printDisclosure = [printGuide] { printGuide(false); };
    links.saveAsDefault = [this] {
        // The flag must be on before SaveCurrentStyle runs, as that is what sets this save apart
        // from the one the print hooks make.
        styles_.PrintOptionsSaveAsDefault = true;
        SaveCurrentStyle();
    };
    links.clientActualAge = [this] { return static_cast<int>(store_.Header(0).ActualAge); };
    links.opener = links_.opener;
    links.canadian = Util::IsCanadian();
    printOpt_ = new TPrintOpt(printOptions_, std::move(links), context_, this);
    return *printOpt_;
}

// The years go from the grid into the options, through the dialog and back. If the grid had 20 and
// the options now hold 30, the grid gets 30 and is worked out again; if they still hold 20, its
// results are kept. The dialog's result code is not looked at, so a change counts however the
// dialog was closed.
void TPick5Window::PrintOptions1Click() {
    const int years = grid_->YearsToPrint();
    printOptions_.SetSpinValue(years);
    TPrintOpt& dialog = PrintOpt();
    // The dialog may be left over from an earlier call, so its controls are brought up to date
    // before it is shown.
    dialog.Reflect();
    if (links_.runModal) links_.runModal(dialog);
    else dialog.exec();
    if (printOptions_.GetYearsToPrint() != years) {
        // YearsToPrint returns a reference, so this writes into the grid. Results made for the
        // former number of years are cleared before the refresh.
        grid_->YearsToPrint() = printOptions_.GetYearsToPrint();
        grid_->ClearResults();
        grid_->Refresh();
    }
    PickGrid->viewport()->update();
    SetTitle();
}
