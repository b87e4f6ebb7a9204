/*
 * Records the document page by page through a single text layer: each page is written, rendered by
 * ClientTxtBlock, then cleared with cls before the next is written.
 */
#include "quote/printouts/product_detail_document.h"

#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "print/pages/recorded_document.h"

void ProductDetailDocument::Record(TPagePrinter& printer) const {
    RecordDocument(printer, [&] { RecordPages(printer); });
}

void ProductDetailDocument::RecordPages(TPagePrinter& printer) const {
    TPrintText t(printer);
    // The extra one is page 2, which is recorded even without clients, then as page 1 of 1.
    const int total = static_cast<int>(firstPages.size()) + 1;
    auto render = [&](int page) {
        int ten = 10, twelve = 12, sixteen = 16;
        t.ClientTxtBlock(blockClient, stateNum, page, total, variableFontSize, printer.GetCanvasPosition(), &font, ten,
                         twelve, sixteen);
        t.cls();
    };
    int page = 0;
    for (const ProductDetailPage1Data& data : firstPages) {
        ++page;
        if (page > 1) printer.NewPage();
        ProductDetailPages::Page1(t, data);
        render(page);
    }
    // NewPage goes between pages, so nothing precedes the first.
    if (page > 0) printer.NewPage();
    ProductDetailPages::Page2(t, secondPage);
    render(page + 1);
}
