#pragma once
// The comparison grid's rows: the typed results grouped by company and
// product, numbered, with heading rows for several categories or the smoker
// split, and the map from grid rows back to result indexes. A row's texts are
// made where it is shown or written (Cell).

#include <string>
#include <utility>
#include <vector>

#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_service.h"

// A grid row below the column headings: a result, or a heading row (result -1).
struct ComparisonGridRow {
    int result = -1;
    ComparisonRow line;             // the result; empty in a heading row
    bool showNames = false;         // the first row of its company and product
    int number = 0;                 // the "Number Results" number; 0 when off
    bool healthValid = false;       // the health analysis is valid
    std::string heading;            // a heading row's text
    int headingColumn = -1;         // the logical column a heading row shows its text in

    bool Heading() const { return result < 0; }
    // The text of a logical column as the grid shows it (Windows-1252).
    std::string Cell(int logical) const;
};

// How the results are laid out in the grid.
struct ComparisonLayout {
    int sortCol = ComparisonColumns::Premium;
    bool numberResults = false;
    bool healthValid = false;
    // Several categories: each category's name and its number of results,
    // in the engine's order. Empty for one category.
    std::vector<std::pair<std::string, int>> categories;
    // Smoker split: the results at non-smoker rates under a heading of their
    // own, then the smoker results under theirs.
    bool smokerSplit = false;
};

// The indexes of a smoker split's rows at non-smoker rates, then of the
// others, each in the order given.
std::pair<std::vector<int>, std::vector<int>> SmokerSplitGroups(const std::vector<ComparisonRow>& lines);

class ComparisonRows {
public:
    // Lay out the results (in the engine's order); grid row r (1-based, the
    // column headings before) is element r - 1.
    static std::vector<ComparisonGridRow> Build(std::vector<ComparisonRow> lines, const ComparisonLayout& layout);

    // Result index of grid row idx, -1 for a heading row or a row past the end.
    static int GetMappedRow(const std::vector<ComparisonGridRow>& rows, int idx);
};
