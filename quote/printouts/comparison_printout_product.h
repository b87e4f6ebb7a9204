#pragma once
// One product as a comparison page prints it in a block: what the
// single-product quote gives (names, headings, comments, its grid), and the
// up to six premium rows chosen from that grid.

#include <array>
#include <string>
#include <vector>

#include "quote/printouts/printout_legend.h"

// The single-product grid: row 0 the headings, then one row a year line;
// column 0 age, 1 and 2 the two premiums, 3 years or waiver, 4 and 5 the
// modal or with-waiver premiums.
using SingleProductGrid = std::vector<std::array<std::string, 6>>;

struct ComparisonPremiumRow {
    std::string label;
    std::string value1, value2;
};

struct ComparisonPrintedProduct {
    std::string companyName;   // at most 40 characters
    std::string productName;   // at most 40 characters
    std::string category;
    std::string ratingPhrase;  // with " **" when the client window filters by rating
    std::string heading1, heading2;
    std::string sex, smoker, classText;
    std::vector<std::string> comments;
    std::string renewableTo, convertibleTo;
    SingleProductGrid grid;
    // With cash and paid-up values: their headings and up to eight rows,
    // each the age and one value of each set.
    std::string cashHeading, paidHeading;
    std::vector<ComparisonPremiumRow> cashRows;
    // The first year's premium is discounted: the next year's is another.
    bool discountedFirstYear = false;
    bool ShowsCashValues() const { return !cashRows.empty(); }
};

class SingleCashValues;

// The rows of the single-product window's cash-value grid a block prints:
// the age (of the cash values, else of the paid-up values), the first cash
// value and the first paid-up value of each row.
class ComparisonCashRows {
public:
    static constexpr int MaxRows = 8;
    static void Take(const SingleCashValues& grid, ComparisonPrintedProduct& product);
};

struct PremiumRowChoice {
    bool ordered = false;          // the ordered page: years instead of ages
    bool modal = false;            // a monthly, quarterly or half-yearly mode
    bool skipRepeats = false;      // annual without waiver: rows repeating the previous are left out
    bool waiver = false;           // "Show With Waivers"
    bool guaranteedOnly = false;   // the first value of every row empty
};

class ComparisonPremiumRows {
public:
    static constexpr int MaxRows = 6;
    // Up to six rows from grid rows 1 to 7; sets the projected and waiver flags.
    static std::vector<ComparisonPremiumRow> Select(const SingleProductGrid& grid, const PremiumRowChoice& choice,
                                                    PrintoutLegendFlags& flags);
};

// The source of the printed products: the comparison window quotes a result
// row the way the single-product window does, for one client or both.
class ComparisonProductSource {
public:
    virtual ~ComparisonProductSource() = default;
    // False when the row cannot be quoted; the block side stays empty.
    virtual bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) = 0;
};
