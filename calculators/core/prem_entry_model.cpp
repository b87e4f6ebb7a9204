/*
 * Keeps the rows of a from/to/amount grid and converts between them and arrays of 100 yearly
 * amounts. An array is folded into rows by MoveArrayToGrid, edits are chained and bounded by
 * HandleToYearChange, and SaveGridInfoForIFCA spreads the rows out again. PVValues and AVValues
 * hold the same years without and with inflation, and ShowingPV tells which of them the rows show.
 * Rows can count in years or in ages, so code that rebuilds them from year 1 must first turn them
 * back to years.
 */
#include "calculators/core/prem_entry_model.h"

#include <algorithm>
#include <cmath>

#include "calculators/core/calc_texts.h"
#include "engine/base/money_text.h"

namespace {

constexpr int PremEntryYears = 100;
constexpr int PremEntryOldestAge = 99;

int PremEntryNumber(const std::string& text) { return static_cast<int>(CalcText::ReadAmount(text)); }

// Compound factor after the given years: 3 percent over 2 years gives 1.0609. Index 0 has factor
// 1, so both arrays agree in the first year.
double Growth(double inflation, int years) { return std::pow(1 + inflation / 100, years); }

}  // namespace

std::string PremEntryModel::Heading(int column) const {
    if (column == AmountColumn) return !valueSwitched ? "Premium" : pvavChoice == 0 ? "Present Value" : "Actual Value";
    if (!yearAgeSwitched) return column == FromColumn ? "From" : "To";
    if (ageMode) return column == FromColumn ? "From Age" : "To Age";
    return column == FromColumn ? "From Year" : "To Year";
}

void PremEntryModel::SetupGridForIFCA(int first, int last, const YearlyAmounts& premium) {
    PVValues = premium;
    for (int i = 0; i < PremEntryYears; ++i)
        AVValues[static_cast<size_t>(i)] = premium[static_cast<size_t>(i)] * Growth(Inf, i);
    MoveArrayToGrid(premium, first, last);
    // No rows come back when last is not above first; a zero range is then put in so that there is
    // something to edit.
    if (rows.empty()) AddRangeToFill(first, last - 1);
    ShowingPV = true;
    yearAgeSwitched = valueSwitched = false;
}

// Neighbouring years with the same amount share a row: 500, 500, 700 from year 1 become 1 to 2 and
// 3 to 3. Amounts are compared as shown, with two decimals, so differences below that merge.
void PremEntryModel::MoveArrayToGrid(const YearlyAmounts& values, int first, int last) {
    ClearRows();
    // The years run from first up to but not including last, so that a grid
    // confirmed unchanged keeps the calculator's number of years.
    const int count = std::min(last - first, PremEntryYears);
    for (int i = 0; i < count; ++i) {
        const double amount = values[static_cast<size_t>(i)];
        const std::string shown = MoneyText::Amount(amount, 2);
        if (rows.empty() || CalcText::ReadAmount(rows.back().amount) != CalcText::ReadAmount(shown))
            rows.push_back({std::to_string(first + i), "", shown});
        rows.back().to = std::to_string(first + i);
    }
    currentRow = 0;
    currentColumn = ToColumn;
    HandleToYearChange(Trigger::Other);
}

// Indexes count from the first row's From, so rows in ages and rows in years give the same array.
// Reading stops at the first row with an empty cell, years not covered stay 0, and where rows
// overlap the later one wins.
YearlyAmounts PremEntryModel::SaveGridInfoForIFCA() const {
    YearlyAmounts values{};
    if (rows.empty()) return values;
    const int base = PremEntryNumber(rows.front().from);
    for (const Row& row : rows) {
        if (row.from.empty() || row.to.empty() || row.amount.empty()) break;
        const double amount = CalcText::ReadAmount(row.amount);
        for (int year = PremEntryNumber(row.from); year <= PremEntryNumber(row.to); ++year) {
            const int index = year - base;
            if (index >= 0 && index < PremEntryYears) values[static_cast<size_t>(index)] = amount;
        }
    }
    return values;
}

void PremEntryModel::AddRow(int from, int to) { rows.push_back({std::to_string(from), std::to_string(to), "0.00"}); }

// Makes the rows follow each other without gaps: each To is raised to at least its From, and the
// next From becomes To plus one. The last row is held to the limit or, depending on the trigger,
// followed by a new row.
void PremEntryModel::HandleToYearChange(Trigger trigger) {
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        const int start = PremEntryNumber(row.from);
        int end = row.to.empty() ? start : PremEntryNumber(row.to);
        end = std::max(end, start);
        row.to = std::to_string(end);
        const bool last = i + 1 == rows.size();
        if (!last) {
            // A row that reaches the maximum before the last row ends there and the rows below it
            // go; the current row is pulled back so that it still exists.
            if (!ageMode && end >= MaxYearsConsidered) {
                row.to = std::to_string(MaxYearsConsidered);
                rows.resize(i + 1);
                currentRow = std::min(currentRow, static_cast<int>(i));
                break;
            }
            const int next = ageMode ? std::min(end + 1, PremEntryOldestAge) : end + 1;
            rows[i + 1].from = std::to_string(next);
            continue;
        }
        // This has to come before the limit is worked out: a longer last row then raises the
        // maximum instead of being cut back to it.
        if (!FromIACA && !ageMode && end > MaxYearsConsidered) MaxYearsConsidered = end;
        // In "Age" mode the maximum is an age as well.
        const int limit = MaxYearsConsidered + (ageMode ? FirstAge - 1 : 0);
        const bool onLast = currentRow == static_cast<int>(i);
        const bool stays = trigger == Trigger::Left || trigger == Trigger::Up || trigger == Trigger::Right ||
                           (trigger == Trigger::Enter && currentColumn == ToColumn) || trigger == Trigger::Other;
        // The new row covers up to ten years: after year 5 with a limit of 20 it runs from 6 to
        // 15. The loop must end here, since adding to rows can leave the reference row dangling.
        if (end < limit && onLast && !stays) {
            AddRow(end + 1, std::min(end + 10, limit));
            break;
        }
        if (end >= limit) row.to = std::to_string(limit);
    }
    if (currentRow >= 0 && currentRow < static_cast<int>(rows.size())) {
        Row& row = rows[static_cast<size_t>(currentRow)];
        row.amount = MoneyText::Amount(CalcText::ReadAmount(row.amount), 2);
    }
}

void PremEntryModel::EnterKey() {
    if (currentColumn != AmountColumn) {
        ++currentColumn;
        return;
    }
    if (currentRow + 1 >= static_cast<int>(rows.size())) {
        const int next = rows.empty() ? 1 : PremEntryNumber(rows.back().to) + 1;
        AddRow(next, next);
        // The maximum grows with the added one-year row, leaving room for it in the later range
        // check.
        ++MaxYearsConsidered;
    }
    ++currentRow;
    currentColumn = ToColumn;
}

void PremEntryModel::DeleteRowsBelowCurrent() {
    if (currentRow >= 0 && currentRow + 1 < static_cast<int>(rows.size()))
        rows.resize(static_cast<size_t>(currentRow + 1));
}

void PremEntryModel::ClearRows() {
    rows.clear();
    // A remembered range must not outlive its row, or DropUntouchedRangeToFill could take a later
    // zero row over the same years for it.
    rangeToFill_.reset();
}

void PremEntryModel::AddRangeToFill(int from, int to) {
    const int end = std::max(from, to);
    rows = {{std::to_string(from), std::to_string(end), MoneyText::Amount(0, 2)}};
    // The maximum is remembered before it is raised below, so that dropping the range can restore
    // it.
    rangeToFill_ = RangeToFill{rows.front(), MaxYearsConsidered};
    // With no years to consider (an ending age not above the age) the
    // range keeps its one year: the range check would end it below its start.
    MaxYearsConsidered = std::max(MaxYearsConsidered, end);
    currentRow = 0;
    currentColumn = AmountColumn;
}

// Removes the range put in by AddRangeToFill if it is still the only row, with the same bounds and
// a zero amount; otherwise the rows stay as entered.
void PremEntryModel::DropUntouchedRangeToFill() {
    const std::optional<RangeToFill> fill = std::move(rangeToFill_);
    // Moving from an optional leaves it engaged, so it has to be emptied explicitly.
    rangeToFill_.reset();
    if (!fill || rows.size() != 1) return;
    const Row& row = rows.front();
    // Shown by ages, the range is compared by years, as YearAgeClick turns it back.
    const int shift = ageMode && PremEntryNumber(row.from) != 1 ? FirstAge - 1 : 0;
    if (std::to_string(PremEntryNumber(row.from) - shift) != fill->row.from ||
        std::to_string(PremEntryNumber(row.to) - shift) != fill->row.to || CalcText::ReadAmount(row.amount) != 0)
        return;
    rows.clear();
    MaxYearsConsidered = fill->maxYears;
}

// The field name follows the column heading and so changes with PVAVClick.
AmountBoxRule PremEntryModel::AmountRule() const {
    AmountBoxRule rule;
    rule.field = Heading(AmountColumn);
    return rule;
}

void PremEntryModel::YearAgeClick(bool age) {
    yearAgeSwitched = true;
    if (age == ageMode) return;
    ageMode = age;
    if (rows.empty()) return;
    const int first = PremEntryNumber(rows.front().from);
    // With a first age of 45 the shift is 44, so years 1 to 20 become ages 45 to 64 and back. Rows
    // that already start at the target's first value are not shifted.
    int shift = 0;
    if (age && first != FirstAge) shift = FirstAge - 1;
    if (!age && first != 1) shift = -(FirstAge - 1);
    for (Row& row : rows) {
        if (!row.from.empty()) row.from = std::to_string(PremEntryNumber(row.from) + shift);
        if (!row.to.empty()) row.to = std::to_string(PremEntryNumber(row.to) + shift);
    }
}

void PremEntryModel::PVAVClick(int choice) {
    valueSwitched = true;
    if (choice == 0 && ShowingPV) return;
    if (choice == 1 && !ShowingPV) return;
    if (rows.empty()) {
        pvavChoice = choice;
        ShowingPV = choice == 0;
        return;
    }
    const bool wasAge = ageMode;
    // The rows are rebuilt from year 1 below, so they must be in years before their last To is
    // read; the age display returns at the end.
    YearAgeClick(false);
    const YearlyAmounts shown = SaveGridInfoForIFCA();
    const int lastYear = PremEntryNumber(rows.back().to);
    for (int i = 0; i < PremEntryYears; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Only a value that differs after rounding to whole units counts as edited and is carried
        // into both arrays; 100.30 against a stored 100.00 leaves them as they are.
        if (choice == 1 && std::llround(shown[k]) != std::llround(PVValues[k])) {
            PVValues[k] = shown[k];
            AVValues[k] = shown[k] * Growth(Inf, i);
        }
        if (choice == 0 && std::llround(shown[k]) != std::llround(AVValues[k])) {
            AVValues[k] = shown[k];
            PVValues[k] = shown[k] / Growth(Inf, i);
        }
    }
    ShowingPV = choice == 0;
    pvavChoice = choice;
    // The end is exclusive, hence the added year.
    MoveArrayToGrid(ShowingPV ? PVValues : AVValues, 1, lastYear + 1);
    YearAgeClick(wasAge);
}
