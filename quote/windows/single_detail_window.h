#pragma once
// The product detail pages of the single-product printout, read from the
// window: page 1 for the life printed (each life with a multi-life item),
// page 2 with the child rider when the product offers one. The window's
// mode, waiver and class are put back afterwards.

#include "quote/printouts/product_detail_classes.h"
#include "quote/printouts/product_detail_document.h"
#include "quote/printouts/single_printout.h"

class TSingleZEBForm;

// The window as the detail pages' class table gathers it.
class SingleDetailWindow : public ProductDetailWindow {
public:
    explicit SingleDetailWindow(TSingleZEBForm& form) : form_(form) {}
    ProductDetailChecks Checks() const override;
    void SetChecks(const ProductDetailChecks& checks) override;
    bool ModeEnabled(DetailMode mode) const override;
    // The window's popup never adds waivers to annual premiums.
    void SetIncludeWaiversInAnnualRateCat(bool) override {}
    void ProductChange() override;
    void ApplyClass(int item) override;
    void ReadDetail(int client, TProdDetail& detail) override;
    std::vector<PopupRateClass> RateClasses(int client) override;
    std::string GridCell(int row, int column) const override;

private:
    TSingleZEBForm& form_;
};

// Fills the settings' detail pages from the window.
void GatherSingleDetailPages(TSingleZEBForm& form, SinglePrintoutSettings& settings);

// The "Product Detail" document: page 1 for each life with a multi-life item,
// else for the first; page 2 with the company's address block and the child
// rider. The window's checks, client, lives and class are put back after.
ProductDetailDocument GatherProductDetailDocument(TSingleZEBForm& form);
