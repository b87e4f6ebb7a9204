#pragma once
// The behaviour of the "Variable Entry From" grid TfrmVarEntry: a variable
// income (income analysis) or variable deposits (retirement analysis) entered
// as consecutive ranges and stored in the settings record's schedules. The
// range rules are the premium entry grid's; this grid differs in which keys
// add a row and when the amount is reformatted.

#include <optional>
#include <string>
#include <vector>

#include "calculators/core/prem_entry_model.h"

struct TInfoRec;

class VarEntryModel {
public:
    using Row = PremEntryModel::Row;
    using Trigger = PremEntryModel::Trigger;
    static constexpr int ScheduleSize = 57;
    // The options window's fourth choice: the years follow the schedule.
    static constexpr int VariableChoice = 3;

    bool DoingERC = false;
    int MaxYearsToInvest = 0;
    int InitialMaxYearsToShow = 0;

    static std::string Heading(int column);

    // SetupGrid: the stored ranges, up to InitialMaxYearsToShow; none stored
    // gives one range to fill, 1 to MaxYearsToInvest.
    void SetupGrid(const TInfoRec& settings);
    // SaveGridInfo: the rows, then an end of 0 after the last.
    void SaveGridInfo(TInfoRec& settings) const;
    // UpdateChange after a key or a click in the grid.
    void UpdateChange(Trigger trigger);
    // The amount cells' rule.
    AmountBoxRule AmountRule() const;
    // "Okay": stores the ranges (none for the range to fill left as it opened); under the variable choice the years to
    // invest the options window takes (the end of the last row with an amount).
    std::optional<int> Okay(int choice, TInfoRec& settings);

    std::vector<Row>& Rows() { return grid_.rows; }
    const std::vector<Row>& Rows() const { return grid_.rows; }
    int& CurrentRow() { return grid_.currentRow; }
    int& CurrentColumn() { return grid_.currentColumn; }

private:
    PremEntryModel grid_;
};
