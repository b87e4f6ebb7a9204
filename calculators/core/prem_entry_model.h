#pragma once
// The behaviour of the "Premium Entry Form" grid as the calculators use it:
// amounts by year entered as consecutive ranges (from, to, amount), shown
// by years or by ages, as present or as actual values at an inflation rate.
// The window TfrmPremEntry shows the rows and forwards keys and clicks.

#include <optional>
#include <string>
#include <vector>

#include "calculators/core/amount_box_entry.h"
#include "calculators/core/ifca_ria_model.h"

class PremEntryModel {
public:
    enum Column { FromColumn, ToColumn, AmountColumn };
    // What ran the range check: a key in the grid, or a mouse click.
    enum class Trigger { Other, Enter, Left, Up, Right, Down, Mouse };
    struct Row {
        std::string from, to, amount;
    };

    int FirstAge = 0;
    int MaxYearsConsidered = 0;
    double Inf = 0;
    bool FromIACA = false;
    bool ShowingPV = true;
    bool ageMode = false;  // YearAge: "Years" 0, "Age" 1
    int pvavChoice = 0;    // PVAV: "Present Value" 0, "Actual Value" 1
    YearlyAmounts PVValues{};
    YearlyAmounts AVValues{};
    std::vector<Row> rows;
    int currentRow = 0;
    int currentColumn = 0;
    // The headings name years or ages, and the value kind, once switched.
    bool yearAgeSwitched = false;
    bool valueSwitched = false;

    std::string Heading(int column) const;

    // The given amounts are the present values; years first to last.
    void SetupGridForIFCA(int first, int last, const YearlyAmounts& premium);
    // Runs of equal amounts become rows, years first to last.
    void MoveArrayToGrid(const YearlyAmounts& values, int first, int last);
    // The rows as amounts by year index, the first row's start being year index 0.
    YearlyAmounts SaveGridInfoForIFCA() const;

    // HandleToYearChange: keeps the ranges consecutive and within the maximum.
    void HandleToYearChange(Trigger trigger);
    // Enter in the grid: the next column, or the next row's "To" column.
    void EnterKey();
    // "&Delete rows below current row".
    void DeleteRowsBelowCurrent();
    // No rows, and no range to fill.
    void ClearRows();
    // An empty list opens with one range ready to fill, from to to at 0.00
    // (at least its first year, which the years considered then take in):
    // without a row no key or click could add the first one.
    void AddRangeToFill(int from, int to);
    // OK on that range as it opened (shown by years or by ages) stores
    // nothing, as the empty list did: the rows are emptied and the years are
    // those from before.
    void DropUntouchedRangeToFill();
    // The amount cells: amounts from 0 to the calculators' highest, named
    // by the column's heading.
    AmountBoxRule AmountRule() const;
    void YearAgeClick(bool age);
    void PVAVClick(int choice);

private:
    void AddRow(int from, int to);

    // The range the empty list opened with, and the years before it.
    struct RangeToFill {
        Row row;
        int maxYears = 0;
    };
    std::optional<RangeToFill> rangeToFill_;
};
