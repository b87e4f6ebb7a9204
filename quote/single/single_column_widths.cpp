#include "quote/single/single_column_widths.h"

#include <algorithm>

std::array<int, 6> FitSingleColumns(const SingleColumnNeeds& needs) {
    std::array<int, 6> widths{};
    widths[0] = needs.first;
    const int room = needs.available - needs.first;
    // Five even columns, a little narrower than their share, wider when no
    // scroll bar takes its place.
    const int even = (room - 2) / 5 - 8 + (needs.allRowsVisible ? 6 : 0);
    int wanted = 0;
    int widest = 0;
    std::array<int, 6> least{};
    for (size_t column = 1; column < widths.size(); ++column) {
        const int need = needs.need[column];
        widest = std::max(widest, need);
        least[column] = need > 0 ? need : needs.empty;
        wanted += least[column];
    }
    if (widest <= even || wanted > room) {
        for (size_t column = 1; column < widths.size(); ++column) widths[column] = even;
        return widths;
    }
    // Every column keeps what its texts need; the room left raises the
    // narrowest ones to one level, so the grid stays as even as its texts
    // allow (an empty column is one of the narrowest).
    std::array<int, 5> sorted{};
    for (size_t column = 1; column < widths.size(); ++column) sorted[column - 1] = least[column];
    std::sort(sorted.begin(), sorted.end());
    int raised = 0;
    int above = wanted;
    int level = 0;
    for (; raised < static_cast<int>(sorted.size()); ++raised) {
        above -= sorted[static_cast<size_t>(raised)];
        level = (room - above) / (raised + 1);
        if (raised + 1 == static_cast<int>(sorted.size()) || level <= sorted[static_cast<size_t>(raised) + 1]) break;
    }
    // The pixels the level leaves go to the first raised columns.
    int spare = room - above - level * (raised + 1);
    for (size_t column = 1; column < widths.size(); ++column) {
        widths[column] = std::max(least[column], level);
        if (least[column] <= level && spare > 0) {
            ++widths[column];
            --spare;
        }
    }
    return widths;
}
