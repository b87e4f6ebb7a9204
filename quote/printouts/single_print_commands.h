#pragma once
// The single-product window's print commands: "Print", "Print Preview",
// "Save Printout as PDF File", "Create Email and Attach PDF File" and
// "Printer Setup", and the "Product Detail" pages. Each counts the pages first, so the print dialog offers
// the document's page count and every page reads "Page n of T" with T the
// pages recorded; then it records the printout into the preview window's
// recorder and shows, prints, saves or mails it. One printout at a time.

#include <functional>
#include <string>
#include <vector>

#include "quote/printouts/product_detail_document.h"
#include "quote/printouts/single_printout.h"

class Prompter;
class PrintPreviewModel;
class TPagePrinter;

class SinglePrintCommands {
public:
    struct Document {
        SinglePrintoutSettings settings;
        std::vector<SingleRatePage> pages;  // one, or three with the individual client pages
        std::string clientName;             // the client window's name, for the dialogs
    };
    struct Hooks {
        // Option letter S: the question of the individual client pages is asked.
        std::function<bool()> multiLife;
        // The window quotes each client page and is put back afterwards, also
        // after an error.
        std::function<Document(bool individualClientPages)> gather;
        // The detail pages; the window is put back afterwards, also after an error.
        std::function<ProductDetailDocument()> gatherDetail;
        std::function<void()> showPreview;  // shows the preview window modally
        std::function<void(const std::string&)> emailFile;
        std::function<std::string()> clientName;
        Prompter* prompter = nullptr;
    };

    // printerBusy: the program's switch, set while a printout runs; none starts while it is.
    SinglePrintCommands(TPagePrinter& printer, PrintPreviewModel& preview, bool& printerBusy, Hooks hooks);

    // Each is false when nothing was printed: busy or cancelled.
    bool DoPrint(bool queryUser);
    // The toolbar's print picture: DoPrint without asking.
    bool PrintAtOnce() { return DoPrint(false); }
    bool PrintPreview();
    bool SavePdf();
    bool EmailPdf();
    // The print set-up with pages 1 to maximumPages; false when cancelled.
    bool PrinterSetup(int maximumPages, bool queryUser);
    // "Printer Setup": pages 1 to 2, asking.
    bool PrinterSetupClick();
    // "Product Detail": the detail pages, always to the preview window.
    bool ProductDetail();

    // The page counts of the last printout.
    const TPageCounts& LastCounts() const { return counts_; }

private:
    enum class Target { Printer, Preview };
    bool Run(Target target, bool queryUser);
    bool WithPdf(bool defaultFile);

    TPagePrinter& printer_;
    PrintPreviewModel& preview_;
    bool& printerBusy_;
    Hooks hooks_;
    TPageCounts counts_;
};
