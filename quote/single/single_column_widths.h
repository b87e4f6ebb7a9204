#pragma once
// The single-product grid's column widths at the grid's width: the age
// column, then five even columns while every header and figure fits them;
// otherwise every column in use at least as wide as its header and figures
// need, the narrower ones (empty ones too) raised to one level by the room
// left.

#include <array>

struct SingleColumnNeeds {
    int available = 0;         // the grid's width inside its frame and scroll bar
    int first = 0;             // the age (or policy year) column
    std::array<int, 6> need{}; // columns 1 to 5; 0 for a column without header or figures
    int empty = 12;            // the least an empty column keeps (no narrower than the grid allows)
    bool allRowsVisible = false;
};

// When the columns in use do not all fit, the columns stay even and long
// header words are shortened.
std::array<int, 6> FitSingleColumns(const SingleColumnNeeds& needs);
