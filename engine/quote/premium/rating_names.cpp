/*
 * Turns small rating codes into fixed display texts. Each scale has a table whose index is the
 * code, and the three public functions hand their table and their own fallback text to Lookup,
 * which checks the range. The results point to string literals, so callers have nothing to free
 * and may keep them.
 */
#include "engine/quote/premium/rating_names.h"

#include <iterator>

namespace {

// Codes 17 to 19 were never assigned; their empty entries keep the table indexed by code.
const char* const kBestRatings[] = {
    "Quote all companies",
    "A++ Superior",
    "A+  Superior",
    "A   Excellent",
    "A-  Excellent",
    "B++ Very Good",
    "B+  Very Good",
    "B   Adequate",
    "B-  Adequate",
    "C++ Fair",
    "C+  Fair",
    "C   Marginal",
    "C-  Marginal",
    "D   Very Vulnerable",
    "E   Under State Supervision",
    "F   In Liquidation",
    "Not Assigned (show all with Best rating)",
    "",
    "",
    "",
    "NA-1   Special Data Filing",
    "NA-2   Less Than Minimum Size",
    "NA-3   Insufficient Operating Experience",
    "NA-4   Rating Procedure Inapplicable",
    "NA-5   Significant Change",
    "NA-6   Reinsured by Unrated Reinsurer",
    "NA-8   Incomplete Financial Information",
    "NA-9   Company Request",
    "NA-11  Rating Suspended",
};
// Codes 0 to 28. The count catches a lost or added row, but not two swapped ones. The NA number is
// not a fixed distance from the code: 25 is NA-6, but 26 is NA-8.
static_assert(std::size(kBestRatings) == 29);

const char* const kBestSizeCategories[] = {
    "Quote all companies",
    "Class XV    2,000 or more",
    "Class XIV   1,500 to 2,000",
    "Class XIII  1,250 to 1,500",
    "Class XII   1,000 to 1,250",
    "Class XI    750 to 1,000",
    "Class X     500 to 750",
    "Class IX    250 to 500",
    "Class VIII  100 to 250",
    "Class VII   50 to 100",
    "Class VI    25 to 50",
    "Class V     10 to 25",
    "Class IV    5 to 10",
    "Class III   2 to 5",
    "Class II    1 to 2",
    "Class I     Up to 1",
};
static_assert(std::size(kBestSizeCategories) == 16);

const char* const kWeissRatings[] = {
    "Quote all companies  ",
    "A+ ",
    "A  ",
    "A- ",
    "B+ ",
    "B  ",
    "B- ",
    "C+ ",
    "C  ",
    "C- ",
    "D+ ",
    "D  ",
    "D- ",
    "E+ Weak",
    "E  Weak",
    "E- Weak",
    "F ",
};
static_assert(std::size(kWeissRatings) == 17);

// The codes come from data files, so any value must land inside the table.
template <size_t N>
const char* Lookup(const char* const (&table)[N], int code, const char* otherwise) {
    // N is deduced from the array, so the bound follows each table: for Weiss ratings 16 is the
    // last valid code, and 17 or -1 gives the fallback.
    if (code < 0 || static_cast<size_t>(code) >= N) return otherwise;
    return table[code];
}

}  // namespace

const char* BestRatingName(int code) { return Lookup(kBestRatings, code, ""); }

const char* BestSizeCategoryName(int code) {
    return Lookup(kBestSizeCategories, code, "Not Assigned (show all with Best category)");
}

// Code 0 lies inside the table and gives its first entry, not "Unrated", so SetRejectReasonText
// tests for 0 before it calls.
const char* WeissRatingName(int code) { return Lookup(kWeissRatings, code, "Unrated"); }
