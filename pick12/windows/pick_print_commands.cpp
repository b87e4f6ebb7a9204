/*
 * Turns the window's print, PDF, mail and preview commands into guarded jobs. A command hands its
 * work to RunJob, which takes the busy guard, puts the print style in force and reports a failure
 * as a message. Inside the job LoadPreview recomputes the store, plans the pages and records them
 * on the shared printer; the command then prints or shows that document and clears it. View, box,
 * style and busy state are put back by scope objects, so the order of their declarations decides
 * the order of undoing.
 */
#include "pick12/windows/pick_print_commands.h"

#include <exception>

#include "engine/base/exception_error.h"
#include "frame/core/printer_busy.h"
#include "frame/core/scoped_flag.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_print_options.h"
#include "pick12/core/pick_store.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/windows/pdf_mail_send.h"
#include "print/windows/print_preview_model.h"

namespace {

// Runs the action when the scope ends, however it ends. The action runs the
// window's hooks; a failure there must not end the program from a destructor.
template <class Action>
class PickAtExit {
public:
    // What the action captures by reference must be declared before this object, because the
    // action runs in the destructor.
    explicit PickAtExit(Action action) : action_(std::move(action)) {}
    ~PickAtExit() {
        try {
            action_();
        } catch (...) {
        }
    }
    // A copy would run the action a second time.
    PickAtExit(const PickAtExit&) = delete;
    PickAtExit& operator=(const PickAtExit&) = delete;

private:
    Action action_;
};

constexpr const char* PickCouldNotSend = "Could not send email";

}  // namespace

// was_ is read before the flag changes, so Restore knows which kind to go back to. Saving comes
// first because loading the print style replaces the style in force. hooks_ is a reference, so the
// hooks must outlive the scope.
PickPrintStyleScope::PickPrintStyleScope(PrintPreviewModel& preview, const PickStyleHooks& hooks)
    : preview_(preview), hooks_(hooks), was_(preview.PrinterStyle) {
    if (hooks_.saveIniStyle) hooks_.saveIniStyle();
    preview_.SetPrinterStyle(true);
    try {
        if (hooks_.loadIniStyle) hooks_.loadIniStyle();
    } catch (...) {
        // No destructor runs for a scope never made: the flag and style go back here.
        Restore();
        throw;
    }
}

PickPrintStyleScope::~PickPrintStyleScope() { Restore(); }

// The flag goes back before the load, because it selects the kind of style that is loaded. This
// also runs while another exception unwinds, so nothing may escape.
void PickPrintStyleScope::Restore() noexcept {
    try {
        preview_.SetPrinterStyle(was_);
        if (hooks_.loadIniStyle) hooks_.loadIniStyle();
    } catch (...) {
        // Writing the field directly puts at least the flag right when one of the calls above
        // failed.
        preview_.PrinterStyle = was_;
    }
}

PickPrintCommands::PickPrintCommands(TPagePrinter& printer, PrintPreviewModel& preview, Prompter& prompter,
                                     Pick12Store& store, PickGridModel& grid, const PickDisplayOptions& options,
                                     const PickPrintOptions& printOptions, Hooks hooks)
    : printer_(printer), preview_(preview), prompter_(prompter), store_(store), grid_(grid), options_(options),
      printOptions_(printOptions), hooks_(std::move(hooks)) {}

// Counts first and then tests: an idle window goes from 0 to 1 and proceeds, a second call goes
// from 1 to 2, is refused and drops back to 1. After a false result the count stays raised until
// EndPrinterBusy.
bool PickPrintCommands::PrinterBusy() {
    ++printJob_;
    if (printJob_ > 1 || preview_.Context().PrinterBusy) {
        prompter_.Message(Util::ApplicationTitle, AlreadyPrinting);
        --printJob_;
        return true;
    }
    if (hooks_.busy) hooks_.busy(true);
    return false;
}

// Counterpart of a PrinterBusy that returned false. The job recomputed the store for the printout,
// so the window's grid drops its results and is drawn again.
void PickPrintCommands::EndPrinterBusy() {
    --printJob_;
    if (hooks_.busy) hooks_.busy(false);
    grid_.ClearResults();
    grid_.Refresh();
}

bool PickPrintCommands::RunJob(const std::function<bool()>& job) {
    if (PrinterBusy()) return false;
    // The guard comes before busyFlag because it reads the context's busy flag; raised earlier,
    // this job would refuse itself.
    const PrinterBusyScope busyFlag(preview_.Context());
    const PickAtExit end([this] { EndPrinterBusy(); });
    try {
        // Made inside the try, so a failed style load is reported too, and the display style is
        // back before a handler below shows its message.
        const PickPrintStyleScope style(preview_, hooks_.style);
        return job();
    } catch (const ExceptionError& error) {
        prompter_.Message(Util::ApplicationTitle, error.GetData());
    } catch (const std::exception& error) {
        prompter_.Message(Util::ApplicationTitle, error.what());
    }
    return false;
}

PickStyleData PickPrintCommands::PrintStyle() const {
    return hooks_.style.printStyle ? hooks_.style.printStyle() : PickPrintStyleFallback();
}

// Used twice in a print job: for the page count the dialog offers and for the document itself.
// individualClients is left at its default here; LoadPreview fills it in.
PickPlanInput PickPrintCommands::PlanInput(const PickStyleData& style, const PickPrintoutSettings& settings) const {
    PickPlanInput input;
    input.yearsToPrint = printOptions_.GetYearsToPrint();
    input.yearsPerPage = style.printer.yearsPerPage;
    // The box as the document has it: a shown, cleared box takes "Print Guaranteed Premiums Only".
    const bool checked = hooks_.guaranteedChecked && hooks_.guaranteedChecked();
    const bool shown = hooks_.guaranteedVisible && hooks_.guaranteedVisible();
    // With guarOnly set, a shown and cleared box gives true, while a hidden and cleared one gives
    // false. A checked box gives true whatever guarOnly says.
    input.guaranteedOnly = checked || (shown && printOptions_.guarOnly);
    input.pvacPage = options_.show5Summary.checked && options_.pvac.checked && printOptions_.pvacPage &&
                     options_.perYear == 1;
    input.summary = printOptions_.summary;
    input.columns = settings.columns;
    input.portrait = style.printer.portrait;
    return input;
}

bool PickPrintCommands::LoadPreview(const PickStyleData& style, PickPrintoutSettings settings) {
    // The printout's own grid, or the window's with its box set for the job
    // and put back after.
    const std::unique_ptr<PickGridModel> own = hooks_.printGrid ? hooks_.printGrid() : nullptr;
    PickGridModel& grid = own ? *own : grid_;
    // Read before the job touches the box, so restoreBox puts back the user's own choice.
    const bool box = hooks_.guaranteedChecked ? hooks_.guaranteedChecked() : false;
    const auto setBox = [this](bool on) {
        if (hooks_.setGuaranteed) hooks_.setGuaranteed(on);
    };
    const PickAtExit restoreBox([&] {
        if (!own) setBox(box);
    });
    const bool takeGuarOnly = hooks_.guaranteedVisible && hooks_.guaranteedVisible() && !box;
    if (takeGuarOnly && own) grid.SetGuaranteed(printOptions_.guarOnly);
    if (takeGuarOnly && !own) setBox(printOptions_.guarOnly);
    // The preview's status bar names the printer the document is laid out for.
    preview_.UpdatePrinterText();

    // Built after the box is set, with the same result either way: if guarOnly has just checked
    // the window's box, checked is true, and otherwise the shown box takes guarOnly.
    PickPlanInput input = PlanInput(style, settings);
    store_.Recompute(grid.ViewClient(), false, 1, false, true, input.yearsToPrint);

    std::string first, second;
    const int ratingFlag = store_.Rating(printOptions_.bestRatings ? -1 : 0, grid.ViewClient(), 0, first, second);
    const bool bestGuide = ratingFlag != 0 && printOptions_.bestRatings && printOptions_.summary && printOptions_.guide;
    if (!preview_.PrinterStyle) prompter_.Message(Util::ApplicationTitle, "error in sytles");
    if (hooks_.twoClients && hooks_.twoClients() && hooks_.askYesNoCancel)
        input.individualClients = hooks_.askYesNoCancel("Print Individual Client Pages?") == 1;
    // Planned only after the question above, since its answer changes the pages; an answer other
    // than 1 leaves the individual pages out.
    const PickPagePlan plan = PickPagePlan::Make(input);
    grid.ClearResults();
    // Tested before Clear, which would otherwise empty the document being printed. The scope
    // objects above still put the box back on this return.
    if (printer_.GetPrinting()) {
        prompter_.Message(Util::ApplicationTitle, "Can't preview while printing");
        return false;
    }
    PickPrintout::Hooks drawing = hooks_.printoutHooks ? hooks_.printoutHooks(grid) : PickPrintout::Hooks{};
    // Individual client pages switch the view page by page; the user's comes back.
    const int view = settings.clientView;
    const auto selectView = drawing.selectView;
    // Needed only when the printout drew through the window's grid; a grid of its own is discarded
    // with its view.
    const PickAtExit restoreView([&] {
        if (!own && input.individualClients && selectView) selectView(view);
    });
    printer_.Clear();
    // The title and the view above are taken before settings is moved into the printout.
    printer_.SetTitle(TrimmedField(settings.header.ClientName, sizeof settings.header.ClientName));
    PickPrintout printout(printer_, store_, grid, options_, printOptions_, style, std::move(settings), drawing);
    printout.Record(plan, bestGuide, printOptions_.disclosure);
    return true;
}

bool PickPrintCommands::DoPrintJob(bool queryUser) {
    return RunJob([&] {
        const PickPrintoutSettings settings = hooks_.settings();
        const std::string name =
            TrimmedField(settings.header.ClientName, sizeof settings.header.ClientName).substr(0, 40);
        // Reset for each job, so copies or a page range chosen for an earlier one don't carry
        // over.
        preview_.Dialog.copies = 1;
        preview_.Dialog.collate = true;
        preview_.Dialog.pageRange = false;
        // The pages the dialog offers: the document for the view selected.
        const PickStyleData style = PrintStyle();
        const int pages = PickPagePlan::Make(PlanInput(style, settings)).NumPages;
        // The print-to-file choice holds for this job only, however it ends.
        const PickAtExit clearFileChoice([this] {
            preview_.Dialog.printToFile = false;
            if (!printer_.GetPrinting()) printer_.SetPrintToFile(false);
        });
        // A cancelled dialog ends the job before the store is recomputed; clearFileChoice still
        // runs.
        if (!preview_.PrintSetupWindows1Click(name, 1, pages, queryUser)) return false;
        if (!LoadPreview(style, settings)) return false;
        const bool printed = preview_.Print();
        printer_.Clear();
        return printed;
    });
}

bool PickPrintCommands::PrintPreview() {
    return RunJob([&] {
        preview_.Dialog.printToFile = false;
        printer_.SetPrintToFile(false);
        printer_.Clear();
        if (!LoadPreview(PrintStyle(), hooks_.settings())) return false;
        preview_.PrepareForShow();
        if (hooks_.showPreview) hooks_.showPreview();
        // showPreview is modal, so this runs once the preview is closed; clearing sooner would
        // leave it nothing to show.
        printer_.Clear();
        return true;
    });
}

bool PickPrintCommands::PrintToPdf() {
    // Lives until DoPrintJob returns, so it covers the dialog, the recording and the printing.
    const ScopedFlag pdf(printer_.PrntToPdf);
    return DoPrintJob(true);
}

bool PickPrintCommands::EmailPdf() {
    // Only looks at the guard without counting, because DoPrintJob takes it below; counting here
    // would bring it to 2 and refuse the mail's own job.
    if (printJob_ > 0 || preview_.Context().PrinterBusy) {
        prompter_.Message(Util::ApplicationTitle, PickCouldNotSend);
        return false;
    }
    const std::string defaultFile = preview_.DefaultFile;
    // A send folder of its own for each mail: only the PDF this job wrote is attached.
    const bool sent = preview_.MailPrintedPdf([this](const std::string& path) {
        preview_.DefaultFile = path;
        const ScopedFlag toDefault(preview_.SaveAsDefaultFile);
        const ScopedFlag pdf(printer_.PrntToPdf);
        return DoPrintJob(true);
    });
    preview_.DefaultFile = defaultFile;
    return sent;
}
