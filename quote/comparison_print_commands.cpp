/*
 * Runs the comparison's print, preview, PDF and e-mail commands through one shared path, Run. Run
 * gathers the document, plans the pages, sets up the output, records the pages into the printer
 * object and then shows or prints them. The public commands differ in the target and in the
 * switches they set around that call. Util::PrinterBusy admits one printout at a time.
 */
#include "quote/comparison_print_commands.h"

#include "app/process_setup.h"
#include "app/util_state.h"
#include "platform/prompter.h"
#include "print/page_printer.h"
#include "print/print_preview_model.h"

namespace {

// Clears the busy flag and the recorder's output switches however the
// printout ends.
class PrintoutScope {
public:
    explicit PrintoutScope(PrintPreviewModel& preview) : preview_(preview) {}
    ~PrintoutScope() {
        Util::PrinterBusy = false;
        preview_.SetPrinterStyle(false);
    }

private:
    PrintPreviewModel& preview_;
};

}  // namespace

ComparisonPrintCommands::ComparisonPrintCommands(TPagePrinter& printer, PrintPreviewModel& preview, Hooks hooks)
    : printer_(printer), preview_(preview), hooks_(std::move(hooks)) {}

// False means that another printout is running, the plan has no pages, the print setup returned
// false or the final Print did.
bool ComparisonPrintCommands::Run(Target target, bool queryUser) {
    if (Util::PrinterBusy) return false;
    Util::PrinterBusy = true;
    // Made only after the busy test: its destructor clears the flag, and on the early return above
    // that would release a printout still running.
    PrintoutScope scope(preview_);
    Document doc = hooks_.gather();
    std::unique_ptr<ComparisonProductSource> source = hooks_.source(doc);
    ComparisonPrintout printout(doc.settings, doc.rows, *source);

    // Stays false without a question unless the quote is multi-life, comparison pages are asked
    // for and there is a prompter. The answer feeds the page plan, so it must come first.
    bool individual = false;
    if (printout.MultiLife() && doc.compPrint >= 1 && hooks_.prompter)
        individual = hooks_.prompter->AskYesNo(Util::ApplicationTitle, target == Target::Preview
                                                                           ? "Preview Individual Client Pages?"
                                                                           : "Print Individual Client Pages?");
    plan_ = ComparisonPagePlan::Make(printout.PlanInput(doc.compPrint, doc.sumPrint, individual));
    if (plan_.PageCount() == 0) return false;

    // The dialog is reset to one collated copy of the whole plan, so choices from an earlier
    // printout don't carry over. The setup call comes before recording, so a refusal there costs
    // no page work.
    if (target == Target::Printer) {
        preview_.SetPrinterStyle(true);
        preview_.Dialog.collate = true;
        preview_.Dialog.copies = 1;
        preview_.Dialog.pageRange = false;
        preview_.Dialog.fromPage = 1;
        preview_.Dialog.toPage = plan_.PageCount();
        if (!preview_.PrintSetupWindows1Click(doc.clientName, 1, plan_.PageCount(), queryUser)) return false;
    } else {
        printer_.SetPrintToFile(false);
    }
    preview_.LoadDefaultPrintStyle();
    printer_.Clear();
    printout.Record(printer_, plan_);
    preview_.PrepareForShow();
    if (target == Target::Preview) {
        if (hooks_.showPreview) hooks_.showPreview();
        // The recorded pages are needed until showPreview returns and are dropped afterwards.
        printer_.Clear();
        return true;
    }
    return preview_.Print();
}

bool ComparisonPrintCommands::DoPrint(bool queryUser) { return Run(Target::Printer, queryUser); }

bool ComparisonPrintCommands::PrintPreview() {
    const bool query = Util::QueryUser;
    Util::QueryUser = false;
    const bool shown = Run(Target::Preview, false);
    Util::QueryUser = query;
    return shown;
}

bool ComparisonPrintCommands::SavePdf() {
    // Tested here as well as in Run, because PrntToPdf is set before Run is called and would
    // otherwise change under a printout in progress.
    if (Util::PrinterBusy) return false;
    printer_.PrntToPdf = true;
    bool saved = false;
    try {
        saved = Run(Target::Printer, true);
    } catch (...) {
        printer_.PrntToPdf = false;
        throw;
    }
    printer_.PrntToPdf = false;
    return saved;
}

bool ComparisonPrintCommands::EmailPdf() {
    if (Util::PrinterBusy) return false;
    // Both switches must be set before Run and are reset on the normal and the exception path, so
    // that the next ordinary print doesn't inherit them.
    preview_.SaveAsDefaultFile = true;
    printer_.PrntToPdf = true;
    bool saved = false;
    try {
        saved = Run(Target::Printer, true);
    } catch (...) {
        preview_.SaveAsDefaultFile = false;
        printer_.PrntToPdf = false;
        throw;
    }
    preview_.SaveAsDefaultFile = false;
    printer_.PrntToPdf = false;
    // The file is handed on only after Run reports success, and with the switches already back to
    // false.
    if (saved && hooks_.emailFile) hooks_.emailFile(preview_.DefaultFile);
    return saved;
}
