#pragma once
// The printed products of a comparison, quoted by the engine the way the
// single-product window quotes a comparison row: the row's product loaded
// for the lives, its year lines read back into an age, current and
// guaranteed grid, in annual mode.

#include <string>
#include <utility>

#include "quote/comparison_printout_product.h"

class EngineComparisonProductSource : public ComparisonProductSource {
public:
    // With ratingFilter the products carry their rating phrase, marked " **".
    EngineComparisonProductSource(std::string categoryText, bool ratingFilter)
        : categoryText_(std::move(categoryText)), ratingFilter_(ratingFilter) {}
    bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) override;

private:
    std::string categoryText_;
    bool ratingFilter_ = false;
};
