/*
 * Records the guide or the disclosure as a fresh document in the page printer, then prints one
 * copy of all its pages through the preview.
 */
#include "print/windows/guide_document.h"

#include <cstring>

#include "print/pages/page_printer.h"
#include "print/windows/print_preview_model.h"

bool PrintGuideOrDisc(const PrintedGuideContext& context, PrintPreviewModel& preview, TPagePrinter& prn, bool guide) {
    prn.Clear();
    // The length is bounded by the field, which may be full without a terminating zero.
    prn.SetTitle(std::string(context.header.ClientName,
                             strnlen(context.header.ClientName, sizeof(context.header.ClientName))));
    prn.BeginDoc();
    PrintGuideOrDiscInDoc(context, prn, guide);
    prn.EndDoc();
    prn.SetPrintFromPage(1);
    // The page count is read after EndDoc, when the recording is complete.
    prn.SetPrintToPage(prn.GetPageCount());
    preview.Dialog.copies = 1;
    prn.SetCopies(1);
    prn.SetCollate(preview.Dialog.collate);
    prn.SetShowProgress(true);
    return preview.prnPrint();
}
