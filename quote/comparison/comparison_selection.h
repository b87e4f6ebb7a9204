#pragma once
// The comparison grid's selected rows (1-based grid rows, the first is the
// anchor) and how clicks and arrow keys change them.

#include <vector>

class ComparisonSelection {
public:
    const std::vector<int>& Rows() const { return rows_; }
    bool InRowsSel(int row) const;
    void Reset(int row = 1) { rows_ = {row}; }
    int Last() const { return rows_.back(); }

    // Left click: plain, with Ctrl or with Shift.
    void LeftClick(int row, bool ctrl, bool shift);
    // Plain right click: outside the selected span, the selection moves to
    // start at the row, keeping its length.
    void RightClick(int row, int lastRow);
    // Down and Up keys; false when the selection cannot move.
    bool Down(int lastRow);
    bool Up();

private:
    std::vector<int> rows_{1};
};
