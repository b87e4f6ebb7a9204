#pragma once
// Age last birthday and nearest birthday for a birth date and a reference date
// (day, month 1 to 12, full year); a date that is no date, or a birth after
// the reference, gives 0.

#include <cstdint>

struct AgeCase {
    int16_t birth[3];
    int16_t reference[3];
    int actual, nearest;
};

inline constexpr AgeCase kAgeCases[] = {
    {{15, 6, 1970}, {14, 6, 2010}, 39, 40},
    {{15, 6, 1970}, {15, 6, 2010}, 40, 40},
    {{10, 7, 1970}, {15, 1, 2010}, 39, 40},
    {{10, 7, 1970}, {5, 1, 2010}, 39, 39},
    {{10, 1, 1970}, {15, 7, 2010}, 40, 41},
    {{10, 1, 1970}, {5, 7, 2010}, 40, 40},
    {{31, 12, 1970}, {1, 6, 2010}, 39, 39},
    {{1, 1, 2011}, {1, 6, 2010}, 0, 0},
    {{0, 6, 1970}, {1, 6, 2010}, 0, 0},
    {{15, 0, 1970}, {1, 6, 2010}, 0, 0},
};
