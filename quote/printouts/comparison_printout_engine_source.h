#pragma once
// The printed products of a comparison: each result row quoted through the
// single-product service as a window opened on the row quotes it, for the
// comparison's choice (a life or both lives' total) and mode, and laid out
// as the single-product grid lays the figures.

#include <string>
#include <utility>

#include "quote/comparison/quote_choice.h"
#include "quote/printouts/comparison_printout_product.h"

// How the comparison quoted, as its products are quoted in it.
struct ComparisonQuoteMode {
    QuoteChoice choice;  // the comparison's: both lives' total with a multi-life option
    int totalYears = 0;  // the quote value options' years for A, I and V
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
