/*
 * Lays a product's cash and paid-up values as grid texts and remembers which entry each value cell
 * came from. Lay resets the grid and the row bounds, then has SetCSVPUVStringGrid write each set;
 * the bounds carry over from the first set to the second. FilingEntry reads the remembered entries
 * to lead from a shifted row back to its entry.
 */
#include "quote/single/single_cash_values.h"

#include <cmath>
#include <cstring>

#include "engine/base/money_text.h"

namespace {

// The headings of both sets lie in one 26-character area: the first 13
// characters head the first value of an entry, the next 13 the second.
std::string HeadingPart(const TExtraProductInfo& info, int part) {
    const char* area = &info.CSVPUVHeading[0][0] + 13 * part;
    return std::string(area, strnlen(area, 13));
}

}  // namespace

std::string SingleCashValues::GetCSVPUVAgeString(int age, bool french) {
    std::string text;
    if (age >= 40)
        text = (french ? "\xE0 l'\xE2ge " : "  Age ") + std::to_string(age);
    else
        text = "  " + std::to_string(age) + " " + (french ? "ans" : "Years");
    return text.substr(0, 255);
}

// Entry i belongs to row i + 2, less the shift past the leading zeros. If entries 0 and 1 are
// zero, entry 2 (g = 4) sets MinAgeCSVPUV to 4 and lands in row 2, and entry 5 (g = 7) lands in
// row 5.
void SingleCashValues::SetCSVPUVStringGrid(int c, const TExtraProductInfo& info, int s, bool french) {
    bool present[2] = {false, false};
    auto cell = [this](int column, int row) -> std::string& {
        return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 6; ++i) {
            const int g = i + 2;
            const TValues& entry = info.CSOrPUValues[6 * s + i];
            const double value = entry.Values[k];
            if (value != 0) {
                present[k] = true;
                if (g < MinAgeCSVPUV) MinAgeCSVPUV = g;
                if (MaxAgeCSVPUV < g && MaxAgeCSVPUV < g - MinAgeCSVPUV + 2) MaxAgeCSVPUV = g - MinAgeCSVPUV + 2;
                const int row = g - MinAgeCSVPUV + 2;
                // Written for either value, so a row whose first value is zero still gets its age
                // from the second.
                cell(c, row) = GetCSVPUVAgeString(static_cast<unsigned char>(entry.Age), french);
                // Cents are dropped, not rounded: 1234.90 shows as 1234.
                cell(c + k + 1, row) = MoneyText::SignedAmount(std::floor(value), 0);
                entries_[static_cast<size_t>(row)][static_cast<size_t>(c + k + 1)] = i;
            } else {
                cell(c + k + 1, g).clear();
                entries_[static_cast<size_t>(g)][static_cast<size_t>(c + k + 1)] = -1;
                if (k == 0) cell(c, g).clear();
            }
        }
    }
    if (info.IsTwoCol[s]) {
        cell(c + 1, 1) = present[0] ? HeadingPart(info, 0) : std::string();
        cell(c + 2, 1) = present[1] ? HeadingPart(info, 1) : std::string();
    } else {
        cell(c + 1, 1) = !info.AreValuesEmpty[s] && present[0] ? HeadingPart(info, 0) : std::string();
        cell(c + 2, 1).clear();
    }
}

bool SingleCashValues::Lay(const TExtraProductInfo& info, const std::string& cashHeading,
                           const std::string& paidHeading, bool french) {
    for (auto& row : cells) row.fill({});
    for (auto& row : entries_) row.fill(-1);
    // 20 lies above the last grid row, 7, so the first non-zero value replaces it. Without any
    // value MaxAgeCSVPUV stays 0 and RowCount gives 1.
    MinAgeCSVPUV = 20;
    MaxAgeCSVPUV = 0;
    shown = false;
    if (!info.AreValuesEmpty[0]) {
        SetCSVPUVStringGrid(0, info, 0, french);
        cells[0][0] = cashHeading;
        shown = true;
    }
    SetCSVPUVStringGrid(3, info, 1, french);
    cells[0][4].clear();
    if (!info.AreValuesEmpty[1]) {
        SetCSVPUVStringGrid(3, info, 1, french);
        cells[0][3] = paidHeading;
        shown = true;
    }
    return shown;
}

// The row alone can't tell the entry once the rows have moved up, so the remembered one is used:
// entry 3 in column 2 gives 6 + 3 = 9. Heading rows, age columns and the paid-up group give -1.
int SingleCashValues::FilingEntry(int row, int column) const {
    if (row < 2 || row >= Rows || (column != 1 && column != 2)) return -1;
    const auto r = static_cast<size_t>(row);
    const auto c = static_cast<size_t>(column);
    if (cells[r][c].empty() || entries_[r][c] < 0) return -1;
    return (column - 1) * 6 + entries_[r][c];
}
