/*
 * Carries out the comparison's print commands through one path: the hooks gather a document, the
 * pages are planned and recorded into the page printer, and the preview model shows or prints
 * them. Saving and mailing a PDF take the same path as paper and differ in the flags set around
 * it. PrinterBusy is the lock they share: a command that finds it set returns false, and
 * PrintoutScope releases it on each way out. The joint age list and the printer setup take that
 * lock themselves instead of going through Run.
 */
#include "quote/windows/comparison_print_commands.h"

#include <algorithm>

#include "frame/core/process_setup.h"
#include "frame/core/scoped_flag.h"
#include "frame/core/program_context.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/windows/pdf_mail_send.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_preview_model.h"
#include "quote/printouts/joint_age_list.h"

namespace {

// Clears the busy flag and the recorder's output switches however the
// printout ends.
class PrintoutScope {
public:
    // Setting the busy flag is left to the caller, after its own busy test. A scope made before
    // that test would release the lock of the printout already running.
    PrintoutScope(ProgramContext& context, PrintPreviewModel& preview) : context_(context), preview_(preview) {}
    ~PrintoutScope() {
        context_.PrinterBusy = false;
        preview_.SetPrinterStyle(false);
    }

private:
    ProgramContext& context_;
    PrintPreviewModel& preview_;
};

}  // namespace

ComparisonPrintCommands::ComparisonPrintCommands(ProgramContext& context, TPagePrinter& printer,
                                                 PrintPreviewModel& preview, Hooks hooks)
    : context_(context), printer_(printer), preview_(preview), hooks_(std::move(hooks)) {}

bool ComparisonPrintCommands::Run(Target target, bool queryUser) {
    if (context_.PrinterBusy) return false;
    context_.PrinterBusy = true;
    PrintoutScope scope(context_, preview_);
    Document doc = hooks_.gather();
    // Declared before the printout that is built on it, so it is destroyed after it.
    std::unique_ptr<ComparisonProductSource> source = hooks_.source(doc);
    ComparisonPrintout printout(doc.settings, doc.rows, *source);

    // Stays false without a question for a single life, for a compPrint below 1, or when there is
    // no prompter.
    bool individual = false;
    if (printout.MultiLife() && doc.compPrint >= 1 && hooks_.prompter)
        individual = hooks_.prompter->AskYesNo(Util::ApplicationTitle, target == Target::Preview
                                                                           ? "Preview Individual Client Pages?"
                                                                           : "Print Individual Client Pages?");
    // Kept in the member so LastPlan can return it, even when the print dialog is cancelled
    // afterwards.
    plan_ = ComparisonPagePlan::Make(printout.PlanInput(doc.compPrint, doc.sumPrint, individual));
    if (plan_.PageCount() == 0) return false;

    if (target == Target::Printer) {
        preview_.SetPrinterStyle(true);
        preview_.Dialog.collate = true;
        preview_.Dialog.copies = 1;
        preview_.Dialog.pageRange = false;
        preview_.Dialog.fromPage = 1;
        // The dialog needs the plan first: a plan of 7 pages offers 1 to 7.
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
        // The hook returns once the modal window has closed, so the recorded pages must stay until
        // then and are cleared only afterwards.
        if (hooks_.showPreview) hooks_.showPreview();
        printer_.Clear();
        return true;
    }
    return preview_.Print();
}

bool ComparisonPrintCommands::DoPrint(bool queryUser) { return Run(Target::Printer, queryUser); }

bool ComparisonPrintCommands::PrintPreview() {
    // The earlier value is put back instead of a fixed true, so a caller that had already switched
    // it off finds it still off.
    const bool query = context_.QueryUser;
    context_.QueryUser = false;
    const bool shown = Run(Target::Preview, false);
    context_.QueryUser = query;
    return shown;
}

bool ComparisonPrintCommands::SavePdf() {
    // Run tests this too, but testing here keeps PrntToPdf from changing under a printout in
    // progress.
    if (context_.PrinterBusy) return false;
    ScopedFlag pdf(printer_.PrntToPdf);
    return Run(Target::Printer, true);
}

bool ComparisonPrintCommands::EmailPdf() {
    // The flag is only tested, not set: Run takes the lock inside the callback and would return
    // false if it were already held.
    if (context_.PrinterBusy) return false;
    const std::string defaultFile = preview_.DefaultFile;
    // A send folder of its own for each mail; only a PDF this print wrote is attached.
    const bool sent = preview_.MailPrintedPdf([this](const std::string& path) {
        preview_.DefaultFile = path;
        ScopedFlag toDefault(preview_.SaveAsDefaultFile);
        ScopedFlag pdf(printer_.PrntToPdf);
        return Run(Target::Printer, true);
    });
    // The callback points DefaultFile at the mail's own path, so the user's file name is put back
    // whether or not the mail was sent.
    preview_.DefaultFile = defaultFile;
    return sent;
}

bool ComparisonPrintCommands::PrintJointAgeList() {
    if (context_.PrinterBusy) return false;
    context_.PrinterBusy = true;
    PrintoutScope scope(context_, preview_);
    const Document doc = hooks_.gather();
    std::unique_ptr<ComparisonProductSource> source = hooks_.source(doc);
    // Serves only as the heading source for the list; no pages are planned, so LastPlan still
    // describes the last comparison.
    ComparisonPrintout heading(doc.settings, doc.rows, *source);
    const std::vector<TDJointEqu> entries = hooks_.jointEntries ? hooks_.jointEntries() : JointAgeList::ReadEntries();
    preview_.LoadDefaultPrintStyle();
    printer_.SetPrintToFile(false);
    printer_.Clear();
    JointAgeList::Record(printer_, heading, entries, doc.settings.blockClient, doc.settings.stateNum,
                         PrintFont("Courier New", 10), doc.settings.variableFontSize);
    preview_.PrepareForShow();
    if (hooks_.showPreview) hooks_.showPreview();
    printer_.Clear();
    return true;
}

bool ComparisonPrintCommands::PrinterSetup() {
    if (context_.PrinterBusy) return false;
    context_.PrinterBusy = true;
    PrintoutScope scope(context_, preview_);
    const Document doc = hooks_.gather();
    std::unique_ptr<ComparisonProductSource> source = hooks_.source(doc);
    const ComparisonPrintout printout(doc.settings, doc.rows, *source);
    // Counts without individual client pages, as no question is asked here, and leaves plan_
    // alone.
    const int pages = ComparisonPagePlan::Make(printout.PlanInput(doc.compPrint, doc.sumPrint, false)).PageCount();
    preview_.SetPrinterStyle(true);
    preview_.Dialog.collate = true;
    preview_.Dialog.pageRange = false;
    // An empty comparison still opens the dialog, with the range 1 to 1, where Run would stop.
    return preview_.PrintSetupWindows1Click(doc.clientName, 1, std::max(1, pages), true);
}
