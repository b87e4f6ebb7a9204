#pragma once
// The comparison grid's rows: the engine's result lines grouped by company
// and product, numbered, with header rows for several categories or the
// smoker split, and the map from grid rows back to result indexes.

#include <array>
#include <string>
#include <vector>

#include "quote/comparison/comparison_columns.h"

// One result line as the engine gives it for a result index.
struct ComparisonResultLine {
    std::string companyCode;
    std::string companyName;
    std::string productName;
    std::string productCode;
    std::string classLetters;
    std::string classText;
    std::string premium1;
    std::string premium2;
    std::string rating;
    char healthLetter = ' ';
};

// A grid row below the header: a result, or a header row (result -1).
struct ComparisonGridRow {
    int result = -1;
    std::array<std::string, ComparisonColumns::LogicalCount> cells;
};

// How the results are laid out in the grid.
struct ComparisonLayout {
    int sortCol = ComparisonColumns::Premium;
    bool numberResults = false;
    bool healthValid = false;
    // Several categories: each category's name and its number of results,
    // in the engine's order. Empty for one category.
    std::vector<std::pair<std::string, int>> categories;
    // Smoker split: number of non-smoker results first; -1 when off.
    int numberOfNonSmoke = -1;
};

class ComparisonRows {
public:
    // Lay out the result lines; grid row r (1-based, row 0 is the header)
    // is element r - 1.
    static std::vector<ComparisonGridRow> Build(const std::vector<ComparisonResultLine>& lines,
                                                const ComparisonLayout& layout);

    // Result index of grid row idx, -1 for a header row or a row past the end.
    static int GetMappedRow(const std::vector<ComparisonGridRow>& rows, int idx);
};

// Whether a premium text is a figure rather than a reject reason.
bool IsPremiumFigure(const std::string& premium);
