/*
 * Splits the grid's width in two steps: the premium columns first, then the names from what is
 * left.
 */
#include "quote/comparison/comparison_widths.h"

#include <algorithm>

namespace {

// No name column narrower than this, however little room is left.
constexpr int kNarrowestName = 60;

}  // namespace

ComparisonWidths FitComparisonColumns(const ComparisonWidthNeeds& needs) {
    ComparisonWidths widths;
    widths.firstPremium = needs.firstPremium;
    widths.premium = needs.premium;
    const int namesNeed = needs.company + needs.product;
    int room = needs.available - needs.fixed - needs.firstPremium - needs.premium;

    int widen = std::max(0, needs.reason - needs.firstPremium - needs.premium);
    // With premium columns of 80 and 80, a reason of 200 asks for 40 more; if the names leave 25,
    // the columns get 12 and 13.
    widen = std::min(widen, std::max(0, room - namesNeed));
    if (needs.firstPremium > 0) {
        widths.firstPremium += widen / 2;
        widths.premium += widen - widen / 2;
    } else {
        widths.premium += widen;
    }
    room -= widen;

    if (room >= namesNeed) {
        const int surplus = room - namesNeed;
        widths.company = needs.company + surplus / 2;
        widths.product = room - widths.company;
    } else {
        // Needs of 200 and 100 in a room of 150 give 100 and 50.
        widths.company = namesNeed > 0 ? room * needs.company / namesNeed : room / 2;
        widths.product = room - widths.company;
    }
    // These minimums come last, so the total may exceed the available width.
    widths.company = std::max(widths.company, kNarrowestName);
    widths.product = std::max(widths.product, kNarrowestName);
    return widths;
}
