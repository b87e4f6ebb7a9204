/*
 * Carries one product listing from request to paper, PDF or preview. PrintListing claims the
 * printer, loads margins and style, asks for print settings unless previewing, draws the pages and
 * then shows or prints them. PdfSwitch and the busy scope put their flags back on each way out,
 * including a setup that returns false.
 */
#include "quote/windows/product_listing_print.h"

#include "frame/core/printer_busy.h"
#include "frame/core/program_context.h"
#include "print/windows/margin_form_model.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_preview_model.h"
#include "print/text/print_text.h"

namespace {

class PdfSwitch {
public:
    PdfSwitch(TPagePrinter& prn, bool on) : prn_(prn), on_(on) {
        // With on false, neither end touches the flag, so a value set elsewhere stays.
        if (on_) prn_.PrntToPdf = true;
    }
    ~PdfSwitch() {
        if (on_) prn_.PrntToPdf = false;
    }

private:
    TPagePrinter& prn_;
    bool on_;
};

ListingPageSetup PageSetup(ListingSource& source, Pick12StyleEditor* style) {
    ListingPageSetup setup;
    uint8_t state = 0;
    setup.client = source.FirstClient(state);
    // Read only after FirstClient has been given state to fill; before that it is 0.
    setup.stateNum = state;
    setup.variableFontSize = style && style->VariableFontSize();
    setup.font = PrintFont("Courier New", 12);
    return setup;
}

}  // namespace

bool PrintListing(ProgramContext& context, ListingPrinting& printing, ListingSource& source,
                  const ListingRequest& request, ListingOutput output, int firstPage) {
    // A second listing started during the first ends here, before it changes any printer setting.
    if (context.PrinterBusy) return false;
    const PrinterBusyScope busy(context);
    TPagePrinter& prn = printing.prn;
    prn.SetPrintToFile(false);
    PdfSwitch pdf(prn, output == ListingOutput::Pdf);
    if (printing.margins) printing.margins->LoadDefaultFormIni();
    printing.preview.LoadDefaultPrintStyle();
    if (output != ListingOutput::Preview) {
        printing.preview.Dialog.collate = true;
        printing.preview.Dialog.pageRange = false;
        if (!printing.preview.PrintSetupWindows1Click("Listing", firstPage, prn.GetPageCount(), true)) return false;
    }

    prn.BeginDoc();
    {
        TPrintText text(prn);
        if (printing.busy) printing.busy(true);
        ProductListing(prn, text, source, PageSetup(source, printing.style)).Print(request);
        if (printing.busy) printing.busy(false);
    }
    prn.EndDoc();
    printing.preview.Dialog.copies = 1;
    prn.SetCopies(1);
    prn.SetCollate(printing.preview.Dialog.collate);
    prn.SetPrintFromPage(1);
    // Counted after EndDoc, so the range covers the whole listing.
    prn.SetPrintToPage(prn.GetPageCount());
    prn.SetShowProgress(true);

    if (output == ListingOutput::Preview) {
        prn.SetPrintToFile(false);
        if (printing.showPreview) printing.showPreview();
        prn.Clear();
        return true;
    }
    // The PDF flag is still on during this call, as pdf is destroyed only after the result is
    // known.
    return printing.preview.prnPrint();
}
