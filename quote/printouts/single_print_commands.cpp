/*
 * Runs one printout at a time through a shared recorder: the pages are gathered as plain values,
 * counted, recorded and then shown or printed. Print, preview, PDF and mail all end in Run, and
 * differ by its target and by switches set around the call. The counting comes before the set-up
 * because the dialog needs the page total. Product detail pages take a shorter path of their own,
 * without a count or a set-up.
 */
#include "quote/printouts/single_print_commands.h"

#include "frame/core/process_setup.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/windows/print_preview_model.h"
#include "frame/core/printer_busy.h"

namespace {

// Clears the busy flag and the printer style however the printout ends.
class PrintoutScope {
public:
    PrintoutScope(bool& printerBusy, PrintPreviewModel& preview) : busy_(printerBusy), preview_(preview) {}
    // The body runs before busy_ is destroyed, so the style is reset while the busy scope still
    // stands.
    ~PrintoutScope() { preview_.SetPrinterStyle(false); }
    PrintoutScope(const PrintoutScope&) = delete;
    PrintoutScope& operator=(const PrintoutScope&) = delete;

private:
    PrinterBusyScope busy_;
    PrintPreviewModel& preview_;
};

}  // namespace

SinglePrintCommands::SinglePrintCommands(TPagePrinter& printer, PrintPreviewModel& preview, bool& printerBusy,
                                         Hooks hooks)
    : printer_(printer), preview_(preview), printerBusy_(printerBusy), hooks_(std::move(hooks)) {}

// Leaves the printer style on whatever the outcome, so the caller has to turn it off: Run does it
// through PrintoutScope, PrinterSetupClick by hand.
bool SinglePrintCommands::PrinterSetup(int maximumPages, bool queryUser) {
    preview_.SetPrinterStyle(true);
    preview_.Dialog.collate = true;
    preview_.Dialog.copies = 1;
    preview_.Dialog.pageRange = false;
    preview_.Dialog.fromPage = 1;
    preview_.Dialog.toPage = maximumPages;
    const std::string name = hooks_.clientName ? hooks_.clientName() : std::string();
    return preview_.PrintSetupWindows1Click(name, 1, maximumPages, queryUser);
}

bool SinglePrintCommands::PrinterSetupClick() {
    if (printerBusy_) return false;
    const bool ok = PrinterSetup(2, true);
    preview_.SetPrinterStyle(false);
    return ok;
}

bool SinglePrintCommands::Run(Target target, bool queryUser) {
    if (printerBusy_) return false;
    PrintoutScope scope(printerBusy_, preview_);
    bool individual = false;
    if (hooks_.multiLife && hooks_.multiLife() && hooks_.prompter)
        individual = hooks_.prompter->AskYesNo(Util::ApplicationTitle, target == Target::Preview
                                                                           ? "Preview Individual Client Pages?"
                                                                           : "Print Individual Client Pages?");
    Document doc = hooks_.gather(individual);
    SingleProductPrintout printout(std::move(doc.settings), std::move(doc.pages));
    // A cancelled set-up leaves these planned counts in LastCounts; a recorded printout replaces
    // them below.
    counts_ = printout.Plan();

    if (target == Target::Printer) {
        if (!PrinterSetup(counts_.Total(), queryUser)) return false;
    } else {
        printer_.SetPrintToFile(false);
    }
    preview_.LoadDefaultPrintStyle();
    printer_.Clear();
    printout.Record(printer_);
    counts_ = printout.Counts();
    preview_.PrepareForShow();
    if (target == Target::Preview) {
        // The recorded pages are cleared as soon as the hook returns, so it must block until the
        // window is closed.
        if (hooks_.showPreview) hooks_.showPreview();
        printer_.Clear();
        return true;
    }
    return preview_.Print();
}

bool SinglePrintCommands::ProductDetail() {
    if (printerBusy_ || !hooks_.gatherDetail) return false;
    PrintoutScope scope(printerBusy_, preview_);
    printer_.SetPrintToFile(false);
    const ProductDetailDocument doc = hooks_.gatherDetail();
    preview_.LoadDefaultPrintStyle();
    printer_.Clear();
    doc.Record(printer_);
    preview_.PrepareForShow();
    if (hooks_.showPreview) hooks_.showPreview();
    printer_.Clear();
    return true;
}

bool SinglePrintCommands::DoPrint(bool queryUser) { return Run(Target::Printer, queryUser); }

bool SinglePrintCommands::PrintPreview() { return Run(Target::Preview, false); }

// Takes no busy scope of its own, because Run would then see the flag and return false. The two
// PDF switches outlive the call, so they are put back on the normal path and on an exception
// alike; otherwise the next plain print would find them set.
bool SinglePrintCommands::WithPdf(bool defaultFile) {
    if (printerBusy_) return false;
    preview_.SaveAsDefaultFile = defaultFile;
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
    return saved;
}

bool SinglePrintCommands::SavePdf() { return WithPdf(false); }

bool SinglePrintCommands::EmailPdf() {
    const bool saved = WithPdf(true);
    if (saved && hooks_.emailFile) hooks_.emailFile(preview_.DefaultFile);
    return saved;
}
