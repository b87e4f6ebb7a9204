#pragma once
// The Pick 12 grid without widgets: the row plan (policy years in groups of
// five with their accumulation and present-value or index rows) and the text
// and look of every cell, as the screen and the printout draw them.

#include <string>

#include "engine/base/quote_records.h"

class PickDisplayOptions;

enum class PickRowKind { Heading, Waiver, Year, Accum, Summary };

struct PickRow {
    PickRowKind kind = PickRowKind::Year;
    // The policy year (year rows); the five-year period (0-based).
    int year = 0;
    int group = 0;
};

class PickRowPlan {
public:
    PickRowPlan(bool accumulations, bool summaries, bool waiver)
        : accum_(accumulations), summary_(summaries), waiver_(waiver) {}
    int FixedRows() const { return waiver_ ? 2 : 1; }
    // 7 with both summary rows, 6 with one, 1 with neither.
    int RowsPerGroup() const { return accum_ && summary_ ? 7 : (accum_ || summary_ ? 6 : 1); }
    PickRow RowAt(int gridRow) const;
    // Grid rows for years policy years, headings included.
    int RowCount(int years) const;

private:
    bool accum_, summary_, waiver_;
};

// What a cell is, which decides its font and placement.
enum class PickCellKind { Blank, ColumnHeading, YearHeading, Waiver, YearNumber, AccumLabel, SummaryLabel, Premium,
                          AccumValue, SummaryValue };

struct PickCell {
    PickCellKind kind = PickCellKind::Blank;
    std::string text;
    // Drawn in the highlight font: the lowest premium of its row.
    bool lowest = false;
    // The premium has changed since year 1 (the renewal font).
    bool renewal = false;
    // Column headings above 9 are centred, others right-aligned.
    bool centred = false;
    // The grid column (0 the year column), whose style element draws it.
    int column = 0;
    // A row of the guaranteed premiums (the year column's guaranteed look).
    bool guaranteed = false;
    // A summary row shows the index rather than the PVAC.
    bool index = false;
};

// What the grid is computed from: the store's results and the window's state.
struct PickGridState {
    D_ResultT* results = nullptr;
    const PickDisplayOptions* options = nullptr;
    // Grid columns - 1 (the filed columns up to the last).
    int columns = 0;
    bool valid[Pick5Columns] = {};
    bool guaranteed = false;
    bool genericHeadings = true;
    // A printout is being built: its summary rows point to the legend.
    bool printing = false;
    // The year column's summary labels in French.
    bool french = false;
    // Rows from guarStart on (when above 0) show the guaranteed results, their
    // own heading first.
    int guarStart = 0;
    D_ResultT* guarResults = nullptr;
};

namespace PickGrid {

// A number fixed at the decimals, without separators: the index figures and
// rates; no sign when it rounds to zero. Money shows as MoneyText::Dollars.
std::string Fixed(double value, int decimals);
PickRowPlan PlanFor(const PickDisplayOptions& options);
// The grid's rows for the years: one block, doubled (current premiums, then
// guaranteed ones) unless only guaranteed premiums are shown. guarStart
// receives the first row of the guaranteed block.
int YearsPlus(const PickDisplayOptions& options, int years, bool guaranteedOnly, int& guarStart);
// The cell of grid column c (0 the year column) and grid row r. Without
// decimals a premium is rounded up to whole dollars first and kept so in the
// results, as the printout reads them after the screen.
PickCell Cell(const PickGridState& state, int column, int row);
// The column (0-based) with the smallest positive premium of the year, -1 when none.
int LowestColumn(const PickGridState& state, int year);

}  // namespace PickGrid
