#pragma once
// The "Product Detail" document: page 1 for each client, then page 2, each
// rendered by the client text block in the fixed system font.

#include <QFont>

#include <vector>

#include "quote/printouts/product_detail_pages.h"

class TPagePrinter;

struct ProductDetailDocument {
    std::vector<ProductDetailPage1Data> firstPages;  // one per client: two with a multi-life item
    ProductDetailPage2Data secondPage;
    _clientinfo blockClient{};
    int stateNum = 0;
    QFont font;
    bool variableFontSize = false;

    // Starts a document on the recorder and records every page.
    void Record(TPagePrinter& printer) const;

private:
    void RecordPages(TPagePrinter& printer) const;
};
