#pragma once
// The cash-value and paid-up value grid under the year-by-year grid: two
// groups of three columns (age, then up to two values), two heading rows, and
// the entries moved up past the leading empty ones.

#include <array>
#include <string>

#include "engine/base/quote_records.h"

class SingleCashValues {
public:
    static constexpr int Columns = 6;
    static constexpr int Rows = 8;

    SingleCashValues() {
        for (auto& row : entries_) row.fill(-1);
    }

    // "  Age 65" from 40 on, "  10 Years" below.
    static std::string GetCSVPUVAgeString(int age, bool french = false);

    // Lays both value sets of the product; false when the grid stays hidden
    // (no value sets at all). cashHeading and paidHeading head the groups.
    bool Lay(const TExtraProductInfo& info, const std::string& cashHeading, const std::string& paidHeading,
             bool french = false);

    // Set s (entries 6s to 6s + 5) into columns c to c + 2.
    void SetCSVPUVStringGrid(int c, const TExtraProductInfo& info, int s, bool french = false);

    // The entry of the product's value list a value cell shows, as the
    // interest-adjusted cost analysis files it: the cash values' first column
    // entries 0 to 5, their second column 6 to 11 (the entry of the same row
    // in the paid-up set); -1 for any other cell.
    int FilingEntry(int row, int column) const;

    std::array<std::array<std::string, Columns>, Rows> cells;
    int MinAgeCSVPUV = 20;
    int MaxAgeCSVPUV = 0;
    // The grid's rows in use: MaxAgeCSVPUV + 1.
    int RowCount() const { return MaxAgeCSVPUV + 1; }
    bool shown = false;

private:
    // The value set entry each value cell was laid from, -1 for none.
    std::array<std::array<int, Columns>, Rows> entries_{};
};
