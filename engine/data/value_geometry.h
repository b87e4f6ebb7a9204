#pragma once
// The whole-life data of a product's rate block: the premium-paying years
// (premium-duration digits) and the four cash-value and paid-up-value tables.
// Read by the rate locator (engine/quote/rate_locator.h), written by
// RateBlockWriter.
//
// At the rate base + record byte 76, the geometry: the header (none when record
// byte 853 is set), then one ValueTableGeometry for each value table of record
// bytes 848 to 851 that is set, in that order.
//
// At the rate base + record byte 863, the data, all of it for issue ages from F
// (ValueTablesFirstAge) to the last rate age L (record byte 183), n = L + 1 - F:
//   1. unless record byte 853 is set, the premium-duration digits: for each face
//      band of the header, the class groups non-smoker, smoker (header smoker
//      switch and record byte 769), then with the header's preferred switch the
//      preferred non-smoker (byte 770) and preferred smoker (byte 771) groups;
//      each group holds S = 1 + female + unisex tables, indexed by SexNum, of n
//      bytes: the years of an issue age, tens in the high half, units in the low;
//   2. each value table that exists: for each of its face bands, each of the six
//      entry positions, each direction (0, 1): the sub-tables the layout
//      character of that direction and position asks for ('D' two, each of n
//      values, for the entry's first and second amount; 'S' one of n + age offset
//      values, for the first amount; 'N' none); a value is a packed decimal of
//      the entry width, two digits a byte, high half first.

#include <cstddef>
#include <cstdint>

#include "engine/data/little_endian.h"
#include "engine/data/product_record.h"

constexpr int ValueTableCount = 4;
constexpr int ValueEntryCount = 6;
constexpr int ValueFaceBandCount = 6;

#pragma pack(push, 1)

// Header, 29 bytes: 0 number of face bands of the premium-duration digits,
// 1 six lower face limits (floats), 25 female tables, 26 unisex tables,
// 27 smoker tables (ignored unless record byte 769 or 771 is set), 28 preferred
// tables.
struct ValueGeometryHeader {
    uint8_t bandCount;
    LeF32 faceLimits[ValueFaceBandCount];
    uint8_t femaleTables;
    uint8_t unisexTables;
    uint8_t smokerTables;
    uint8_t preferredTables;
};
static_assert(sizeof(ValueGeometryHeader) == 29);
static_assert(offsetof(ValueGeometryHeader, faceLimits) == 1 && offsetof(ValueGeometryHeader, femaleTables) == 25);
static_assert(offsetof(ValueGeometryHeader, smokerTables) == 27 && offsetof(ValueGeometryHeader, preferredTables) == 28);

// One value table's geometry, 42 bytes: 0 number of face bands, 1 six lower face
// limits (floats), 25 and 32 the layouts of directions 0 and 1 (six characters
// 'D', 'S' or 'N', then a zero), 39 entry width in bytes, 40 reversed (each
// direction takes the other's layout), 41 the extra ages of single entries.
struct ValueTableGeometry {
    uint8_t bandCount;
    LeF32 faceLimits[ValueFaceBandCount];
    char layout[2][ValueEntryCount + 1];
    uint8_t entryWidth;
    uint8_t reversed;
    uint8_t singleAgeOffset;
};
static_assert(sizeof(ValueTableGeometry) == 42);
static_assert(offsetof(ValueTableGeometry, layout) == 25 && offsetof(ValueTableGeometry, entryWidth) == 39);
static_assert(offsetof(ValueTableGeometry, reversed) == 40 && offsetof(ValueTableGeometry, singleAgeOffset) == 41);

#pragma pack(pop)

// The kinds of the six entries a quote asks the value tables for, position by
// position: 10, 15 and 20 years from issue (below 40: years), then the values at
// ages 65, 70 and 75.
constexpr int16_t ValueEntryAges[ValueEntryCount] = {10, 15, 20, 65, 70, 75};

// The lowest first issue age among the classes whose maximum issue age is not 0:
// where the premium-duration digits and the value tables begin. -1 when no class
// is offered.
inline int ValueTablesFirstAge(const ProductRecord& record) {
    int first = -1;
    for (int preferred = 0; preferred < 2; ++preferred)
        for (int smoker = 0; smoker < 2; ++smoker) {
            if (record.maximumIssueAge[preferred][smoker] == 0) continue;
            const int age = record.firstIssueAge[preferred][smoker];
            if (first < 0 || age < first) first = age;
        }
    return first;
}

// The layout character of a direction at an entry position, the reversed flag
// applied.
inline char ValueLayoutChar(const ValueTableGeometry& geometry, int direction, int position) {
    return geometry.layout[(direction ^ (geometry.reversed ? 1 : 0)) & 1][position];
}
