#pragma once
// The printed products of a comparison, quoted by the engine the way the
// single-product window quotes a comparison row: the row's product loaded
// for the lives, its year lines read back into an age, current and
// guaranteed grid in the comparison's premium mode.

#include <string>
#include <utility>

#include "engine/base/option_set.h"
#include "quote/printouts/comparison_printout_product.h"

// The comparison's premium mode as the products are quoted in it.
struct ComparisonQuoteMode {
    TOptionSet options = OptionBit(ODAnnual);
    char letter = 'N';   // the quote value option letter
    bool waiver = false; // "Show With Waivers"
    bool annual = true;  // "A&nnual Premium" is checked
    int totalYears = 0;  // the quote value options' years for A, I and V
    bool french = false; // the printout is in French
};

class EngineComparisonProductSource : public ComparisonProductSource {
public:
    // With ratingFilter the products carry their rating phrase, marked " **".
    EngineComparisonProductSource(std::string categoryText, bool ratingFilter, ComparisonQuoteMode mode = {})
        : categoryText_(std::move(categoryText)), ratingFilter_(ratingFilter), mode_(mode) {}
    bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) override;

private:
    std::string categoryText_;
    bool ratingFilter_ = false;
    ComparisonQuoteMode mode_;
};
