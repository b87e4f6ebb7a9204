/*
 * Edits a schedule of yearly amounts by driving a premium entry grid with its own rules. SetupGrid
 * turns the settings' end years and amounts into rows, UpdateChange passes edits to the grid, and
 * Okay writes the rows back through SaveGridInfo. DoingERC picks which pair of arrays is used, so
 * it must not change between loading and saving.
 */
#include "calculators/core/var_entry_model.h"

#include <algorithm>

#include "calculators/core/calc_texts.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"

namespace {

constexpr const char* VarEntryNoAmount = "0.00";

int VarEntryNumber(const std::string& text) { return static_cast<int>(CalcText::ReadAmount(text)); }

}  // namespace

std::string VarEntryModel::Heading(int column) {
    switch (column) {
        case PremEntryModel::FromColumn: return "From";
        case PremEntryModel::ToColumn: return "To";
        default: return "Income";
    }
}

void VarEntryModel::SetupGrid(const TInfoRec& settings) {
    grid_.ClearRows();
    const int last = std::min(InitialMaxYearsToShow, ScheduleSize - 1);
    int from = 1;
    for (int i = 0; i <= last; ++i) {
        const int end = DoingERC ? settings.xr_to_year[i] : settings.xf_to_year[i];
        // An end year of 0 closes the schedule. Only end years are stored, and each start follows
        // from the row before: ends 5, 10, 0 give the rows 1 to 5 and 6 to 10.
        if (end == 0) break;
        const double amount = DoingERC ? settings.xr_var_money[i] : settings.xf_var_money[i];
        grid_.rows.push_back({std::to_string(from), std::to_string(end), MoneyText::Amount(amount, 2)});
        from = end + 1;
    }
    grid_.currentRow = 0;
    grid_.currentColumn = PremEntryModel::ToColumn;
    if (grid_.rows.empty()) grid_.AddRangeToFill(1, MaxYearsToInvest);
}

void VarEntryModel::SaveGridInfo(TInfoRec& settings) const {
    const int count = std::min(static_cast<int>(grid_.rows.size()), ScheduleSize);
    auto store = [&](int i, int end, double amount) {
        if (DoingERC) {
            settings.xr_to_year[i] = static_cast<int16_t>(end);
            settings.xr_var_money[i] = amount;
        } else {
            settings.xf_to_year[i] = static_cast<int16_t>(end);
            settings.xf_var_money[i] = amount;
        }
    };
    for (int i = 0; i < count; ++i) {
        const Row& row = grid_.rows[static_cast<size_t>(i)];
        store(i, VarEntryNumber(row.to), CalcText::ReadAmount(row.amount));
    }
    // Writes the closing 0 that SetupGrid stops at, so older entries behind it are not read again.
    // A full schedule has no room for one and ends at its size.
    if (count < ScheduleSize) store(count, 0, 0);
}

void VarEntryModel::UpdateChange(Trigger trigger) {
    // This grid adds no row on Enter in any column, and reformats the amount
    // only while the cursor is on it; otherwise the premium grid's rules hold.
    grid_.FromIACA = true;
    grid_.ageMode = false;
    grid_.MaxYearsConsidered = MaxYearsToInvest;
    const int column = grid_.currentColumn;
    // The grid is told the cursor is in the "To" column so that Enter adds no row; the real column
    // is put back afterwards.
    if (trigger == Trigger::Enter) grid_.currentColumn = PremEntryModel::ToColumn;
    const int row = grid_.currentRow;
    const bool keepAmount = column != PremEntryModel::AmountColumn && row >= 0 &&
                            row < static_cast<int>(grid_.rows.size());
    const std::string amount = keepAmount ? grid_.rows[static_cast<size_t>(row)].amount : std::string();
    grid_.HandleToYearChange(trigger);
    grid_.currentColumn = column;
    // Checked again because the range check may have removed rows.
    if (keepAmount && row < static_cast<int>(grid_.rows.size())) grid_.rows[static_cast<size_t>(row)].amount = amount;
}

AmountBoxRule VarEntryModel::AmountRule() const {
    AmountBoxRule rule;
    rule.field = Heading(PremEntryModel::AmountColumn);
    return rule;
}

std::optional<int> VarEntryModel::Okay(int choice, TInfoRec& settings) {
    // Must come before saving, or the range offered for an empty list would be stored as if it had
    // been entered.
    grid_.DropUntouchedRangeToFill();
    SaveGridInfo(settings);
    if (choice != VariableChoice) return std::nullopt;
    // Searches from the end for the last year with an amount: with 100.00 for years 1 to 5 and
    // 0.00 for 6 to 10 the result is 5. If every row is 0.00, nothing is returned.
    for (auto row = grid_.rows.rbegin(); row != grid_.rows.rend(); ++row)
        if (row->amount != VarEntryNoAmount) return VarEntryNumber(row->to);
    return std::nullopt;
}
