#include "quote/single/single_column_widths.h"

#include <algorithm>

std::array<int, 6> FitSingleColumns(const SingleColumnNeeds& needs) {
    std::array<int, 6> widths{};
    widths[0] = needs.first;
    const int room = needs.available - needs.first;
    // Five even columns, a little narrower than their share, wider when no
    // scroll bar takes its place.
    const int even = (room - 2) / 5 - 8 + (needs.allRowsVisible ? 6 : 0);
    int used = 0;
    int wanted = 0;
    int widest = 0;
    for (size_t column = 1; column < widths.size(); ++column) {
        const int need = needs.need[column];
        widest = std::max(widest, need);
        if (need > 0) ++used;
        wanted += need > 0 ? need : needs.empty;
    }
    if (widest <= even || wanted > room) {
        for (size_t column = 1; column < widths.size(); ++column) widths[column] = even;
        return widths;
    }
    // The columns in use share what their texts leave; the empty ones give
    // theirs up.
    const int surplus = room - wanted;
    int given = 0;
    for (size_t column = 1; column < widths.size(); ++column) {
        if (needs.need[column] <= 0) {
            widths[column] = needs.empty;
            continue;
        }
        const int share = surplus * (given + 1) / used - surplus * given / used;
        widths[column] = needs.need[column] + share;
        ++given;
    }
    return widths;
}
