/*
 * Maps between the fixed logical columns and the grid's positions, which shift as optional columns
 * come and go. SetColCount fills the map that the index lookups read, and it stores the flags from
 * which the two sort conversions work by arithmetic instead. A new or moved column therefore has
 * to be changed in both places.
 */
#include "quote/comparison/comparison_columns.h"

#include <cstdio>

void ComparisonColumns::SetColCount(bool ratingShown, bool twoColumn, bool healthShown) {
    ratingShown_ = ratingShown;
    twoColumn_ = twoColumn;
    healthShown_ = healthShown;
    // Columns not shown keep -1, which GridColumn passes on and GetColIndex turns into 0.
    colIndex_.fill(-1);
    int next = 0;
    colIndex_[Company] = next++;
    if (ratingShown) colIndex_[Rating] = next++;
    colIndex_[Product] = next++;
    if (twoColumn) colIndex_[FirstPremium] = next++;
    colIndex_[Premium] = next++;
    colIndex_[ClassText] = next++;
    if (healthShown) colIndex_[Health] = next++;
    colCount_ = next;
}

int ComparisonColumns::GetColIndex(int logical) const {
    int grid = GridColumn(logical);
    return grid < 0 ? 0 : grid;
}

int ComparisonColumns::GridColumn(int logical) const {
    if (logical < 0 || logical >= LogicalCount) return -1;
    return colIndex_[static_cast<size_t>(logical)];
}

int ComparisonColumns::LogicalAt(int gridColumn) const {
    for (int logical = 0; logical < LogicalCount; ++logical)
        if (colIndex_[static_cast<size_t>(logical)] == gridColumn) return logical;
    return -1;
}

// Adds one for each hidden column to the left. With neither ratings nor a second premium column,
// the class at grid column 3 becomes 4, then 5, its logical number.
int ComparisonColumns::SortColumnForClick(int gridColumn) const {
    int sortCol = gridColumn;
    if (!twoColumn_ && sortCol >= 3) ++sortCol;
    if (!ratingShown_ && sortCol >= 1) ++sortCol;
    return sortCol;
}

// With one premium column, sort columns 3 and 4 share its header: both give 3 with ratings shown
// and 2 without.
int ComparisonColumns::GridColumnOfSortColumn(int sortCol) const {
    int grid = sortCol;
    if (!twoColumn_ && sortCol > 3) --grid;
    if (!ratingShown_ && sortCol > 1) --grid;
    return grid;
}

int ComparisonColumns::DefaultSortColumn(bool twoColumn) { return twoColumn ? FirstPremium : Premium; }

// A sort on a column that is not a premium still needs a premium key beside it.
int ComparisonColumns::PremiumSortKey(int sortCol, bool singleModalPremium) {
    if (sortCol == FirstPremium || sortCol == Premium) return sortCol;
    return singleModalPremium ? Premium : FirstPremium;
}

std::string ReduceHeaderCaption(std::string caption) {
    if (auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    // Removed before the cut at the first blank, so a suffix survives: "&Monthly Premium/W"
    // becomes "Monthly/W".
    if (auto premium = caption.find(" Premium"); premium != std::string::npos) caption.erase(premium, 8);
    if (auto blank = caption.find(' '); blank != std::string::npos) caption.resize(blank);
    return caption;
}

std::string HealthStatusText(char letter) {
    switch (letter) {
    case 'G': return "Go";
    case 'N': return "No";
    case 'I': return "Nc";
    default: return "?";
    }
}

std::string ResultNumberPrefix(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%d:", k < 10 ? "  " : " ", k);
    std::string prefix = text;
    // Pads one and two digit numbers to five characters; " 100:" already has five and gets no
    // blank after it.
    if (prefix.size() < 5) prefix.resize(5, ' ');
    return prefix;
}
