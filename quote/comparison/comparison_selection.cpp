/*
 * Keeps the selected rows unsorted, in the order they were picked; clicks and arrow keys edit or
 * replace that list.
 */
#include "quote/comparison/comparison_selection.h"

#include <algorithm>

bool ComparisonSelection::InRowsSel(int row) const {
    return std::find(rows_.begin(), rows_.end(), row) != rows_.end();
}

void ComparisonSelection::LeftClick(int row, bool ctrl, bool shift) {
    if (ctrl) {
        auto found = std::find(rows_.begin(), rows_.end(), row);
        // Ctrl toggles a row, but the last one left stays, because back() and the dereferenced
        // extremes need a list that is not empty.
        if (found == rows_.end())
            rows_.push_back(row);
        else if (rows_.size() > 1)
            rows_.erase(found);
        return;
    }
    if (shift) {
        // The range starts at the row added last: after 3, Shift on 6 gives 3, 4, 5, 6.
        int from = rows_.back();
        int step = row >= from ? 1 : -1;
        for (int r = from; r != row + step; r += step)
            if (!InRowsSel(r)) rows_.push_back(r);
        return;
    }
    rows_ = {row};
}

void ComparisonSelection::RightClick(int row, int lastRow) {
    auto [low, high] = std::minmax_element(rows_.begin(), rows_.end());
    if (row >= *low && row <= *high) return;
    int length = static_cast<int>(rows_.size());
    rows_.clear();
    // Three rows moved to row 9 of 10 become 9 and 10.
    for (int r = row; r < row + length && r <= lastRow; ++r) rows_.push_back(r);
}

bool ComparisonSelection::Down(int lastRow) {
    int largest = *std::max_element(rows_.begin(), rows_.end());
    if (largest >= lastRow) return false;
    rows_ = {largest + 1};
    return true;
}

bool ComparisonSelection::Up() {
    int smallest = *std::min_element(rows_.begin(), rows_.end());
    if (smallest <= 1) return false;
    rows_ = {smallest - 1};
    return true;
}
