#pragma once
// One printed listing from start to end: the busy guard, the stored margins
// and print style, the print set-up, the recorded document and its way out
// (the preview, the printer, or a PDF file).

#include <functional>

#include "quote/listings/product_listing.h"

class MarginFormModel;
class Pick12StyleEditor;
class PrintPreviewModel;
struct ProgramContext;

enum class ListingOutput { Preview, Printer, Pdf };

struct ListingPrinting {
    TPagePrinter& prn;
    PrintPreviewModel& preview;
    MarginFormModel* margins = nullptr;
    Pick12StyleEditor* style = nullptr;
    // Shows the preview window modally over the recorded pages.
    std::function<void()> showPreview;
    // Around the recording (a wait cursor).
    std::function<void(bool busy)> busy;
};

// firstPage: 1 from OK, 0 from the print icon. False when nothing was
// printed: another printout runs (the context's PrinterBusy), or the user
// cancelled the set-up.
bool PrintListing(ProgramContext& context, ListingPrinting& printing, ListingSource& source, const ListingRequest& request,
                  ListingOutput output, int firstPage);
