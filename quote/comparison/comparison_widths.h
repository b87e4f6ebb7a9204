#pragma once
// The comparison grid's column widths at the grid's width: each premium
// column as wide as its figures, a reject reason over the premium columns
// together, the names whole and sharing what remains.

struct ComparisonWidthNeeds {
    int available = 0;     // the grid's width inside its frame and scroll bar
    int company = 0;       // the widest company and product cells
    int product = 0;
    int firstPremium = 0;  // the annual column beside a modal one; 0 without it
    int premium = 0;
    int reason = 0;        // the widest reject reason, drawn over the premium columns
    int fixed = 0;         // the rating, class and health columns together
};

struct ComparisonWidths {
    int company = 0;
    int product = 0;
    int firstPremium = 0;
    int premium = 0;
};

// The names keep at least their needs while the width allows, then share
// their room by their needs; the premium columns widen for a reason only
// with room the names do not need.
ComparisonWidths FitComparisonColumns(const ComparisonWidthNeeds& needs);
