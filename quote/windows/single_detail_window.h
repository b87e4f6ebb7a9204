#pragma once
// The product detail pages of the single-product window's product: page 1
// for the life printed (each life with a multi-life item), page 2 with the
// child rider when the product offers one. Each life's pages are quoted
// afresh through the window's quote service in every mode; the window keeps
// showing its own quote.

#include "quote/printouts/product_detail_classes.h"
#include "quote/printouts/product_detail_document.h"
#include "quote/printouts/single_printout.h"
#include "quote/single/single_quote.h"

class SingleQuoteService;
class TSingleZEBForm;

// The family quoted mode by mode for the detail pages' class table.
class ServiceDetailSource : public ProductDetailSource {
public:
    // base: the window's choice, whose lives, multi-life kind and classes stay.
    ServiceDetailSource(SingleQuoteService& service, const QuoteChoice& base);
    bool ModeOffered(DetailMode mode) override;
    DetailModeQuote Quote(int client, DetailMode mode, bool waivers) override;
    // The choice of a life in a mode, with or without waivers.
    QuoteChoice ChoiceOf(int client, DetailMode mode, bool waivers) const;

private:
    SingleQuoteService& service_;
    QuoteChoice base_;
    TCommonProd family_{};
};

// Fills the settings' detail pages from the window's product.
void GatherSingleDetailPages(TSingleZEBForm& form, SinglePrintoutSettings& settings);

// The "Product Detail" document: page 1 for each life with a multi-life item,
// else for the first; page 2 with the company's address block and the child
// rider.
ProductDetailDocument GatherProductDetailDocument(TSingleZEBForm& form);
