/*
 * Turns a grid position into the text and look of one cell. The options give a PickRowPlan, the
 * plan's RowAt says what a row stands for, and Cell fetches the matching figure from the results.
 * Rows come in groups of five years, each followed by the accumulation and summary rows in use. A
 * guaranteed block can follow the current one, laid out by the same plan, so RowCount, RowAt and
 * YearsPlus must agree on the number of rows.
 */
#include "pick12/core/pick_grid.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/money_text.h"
#include "frame/core/print_strings.h"
#include "pick12/core/pick_display_options.h"

PickRow PickRowPlan::RowAt(int gridRow) const {
    PickRow row;
    if (gridRow == 0) {
        row.kind = PickRowKind::Heading;
        return row;
    }
    if (waiver_ && gridRow == 1) {
        row.kind = PickRowKind::Waiver;
        return row;
    }
    // From here r counts from 1 at the first row below the fixed ones.
    const int r = gridRow - FixedRows() + 1;
    const int perGroup = RowsPerGroup();
    // One row per group means no extra rows, so years simply follow each other: r = 7 is year 7 in
    // group 1, which holds years 6 to 10.
    if (perGroup == 1) {
        row.year = r;
        row.group = (r - 1) / 5;
        return row;
    }
    // With seven rows per group, r = 8 gives group 1, place 0 and so year 6, while r = 13 gives
    // group 1, place 5, the first row after year 10.
    row.group = (r - 1) / perGroup;
    const int place = (r - 1) % perGroup;
    if (place < 5) {
        row.year = row.group * 5 + place + 1;
    } else {
        // Place 5 is the accumulation row only if there is one; otherwise the summary moves up
        // into it.
        row.kind = place == 5 && accum_ ? PickRowKind::Accum : PickRowKind::Summary;
    }
    return row;
}

// Only full groups get extra rows. For 60 years at seven rows per group that is 12 groups with 2
// extra rows each, so 84 rows plus the fixed ones.
int PickRowPlan::RowCount(int years) const {
    const int groups = years / 5;
    return FixedRows() + years + groups * (RowsPerGroup() == 1 ? 0 : RowsPerGroup() - 5);
}

namespace PickGrid {

namespace {

// The digits of |value| at the precision, and whether the value shows a sign:
// an amount that rounds to zero prints as zero, never as "-0.00".
std::string Digits(double value, int decimals, bool& negative) {
    char digits[64];
    // The digits are made without a sign, and the sign is then judged by the rounded text: -0.004
    // at two decimals gives "0.00" and no sign, -0.5 gives "0.50" and a sign.
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
    const std::string text(digits);
    negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    return text;
}

}  // namespace

std::string Fixed(double value, int decimals) {
    bool negative = false;
    const std::string digits = Digits(value, decimals, negative);
    return negative ? "-" + digits : digits;
}

// PVAC and index share the one summary row, so either of them is enough to add it.
PickRowPlan PlanFor(const PickDisplayOptions& options) {
    return PickRowPlan(options.ShowAccum(), options.ShowPVAccum() || options.ShowIndex(), options.ShowWaiver());
}

// guarStart is set to the first row after one full block. With 85 rows to a block the grid has
// 170, and row 85 is the guaranteed heading. For guaranteedOnly the grid ends before that row.
int YearsPlus(const PickDisplayOptions& options, int years, bool guaranteedOnly, int& guarStart) {
    const int rows = PlanFor(options).RowCount(years);
    guarStart = rows;
    return guaranteedOnly ? rows : rows * 2;
}

namespace {

std::string ShownMoney(const PickDisplayOptions& options, double value) {
    std::string text = MoneyText::Dollars(value, options.showDecimals ? 2 : 0);
    if (!options.showDollars && !text.empty() && text[0] == '$') text.erase(0, 1);
    return text;
}

// The premium has stayed as it was in year 1 up to this year.
bool LevelSinceYearOne(const D_ResultT& results, int column, int year) {
    // Year 1 has nothing to compare and counts as level. The comparison is exact, so a difference
    // of a fraction of a cent ends it.
    for (int y = 1; y < year; ++y)
        if (results.Results[column][y] != results.Results[column][0]) return false;
    return true;
}

std::string YearColumnText(const PickRow& row, const PickDisplayOptions& options, bool french) {
    switch (row.kind) {
        case PickRowKind::Accum: return Util::GetLangStr(french, "Accum.", "Amass.");
        case PickRowKind::Summary:
            return options.ShowPVAccum() ? Util::GetLangStr(french, " PVAC", " VAPA")
                                         : Util::GetLangStr(french, "Index", "Indice");
        default: return std::to_string(row.year);
    }
}

}  // namespace

// Answers a product index counted from 0, or -1 when no valid product has a premium of at least a
// cent that year. On a tie the leftmost wins: 210, 0, 185, 185 gives 2.
int LowestColumn(const PickGridState& state, int year) {
    int lowest = -1;
    for (int c = 0; c < state.columns && c < Pick5Columns; ++c) {
        if (!state.valid[c]) continue;
        const double value = state.results->Results[c][year - 1];
        if (value < 0.01) continue;
        if (lowest < 0 || value < state.results->Results[lowest][year - 1]) lowest = c;
    }
    return lowest;
}

PickCell Cell(const PickGridState& state, int column, int row) {
    // Guaranteed rows are drawn by calling Cell again on a copy of the state that points at the
    // guaranteed results. With guarStart 85, row 86 becomes row 1 there. Setting guarStart to 0 in
    // the copy ends the recursion.
    if (state.guarStart > 0 && row >= state.guarStart && state.guarResults) {
        PickGridState guaranteed = state;
        guaranteed.results = state.guarResults;
        guaranteed.guaranteed = true;
        guaranteed.guarStart = 0;
        return Cell(guaranteed, column, row - state.guarStart);
    }
    const PickDisplayOptions& options = *state.options;
    const PickRowPlan plan = PlanFor(options);
    const PickRow place = plan.RowAt(row);
    PickCell cell;
    cell.column = column;
    cell.guaranteed = state.guaranteed;
    cell.index = !options.ShowPVAccum();
    if (column == 0) {
        switch (place.kind) {
            case PickRowKind::Heading:
                cell.kind = PickCellKind::YearHeading;
                cell.text = state.guaranteed ? "Guar." : " Year ";
                break;
            // Beside the waiver texts the label column stays empty.
            case PickRowKind::Waiver: break;
            case PickRowKind::Year:
                cell.kind = PickCellKind::YearNumber;
                cell.text = YearColumnText(place, options, state.french);
                break;
            case PickRowKind::Accum:
                cell.kind = PickCellKind::AccumLabel;
                cell.text = YearColumnText(place, options, state.french);
                break;
            case PickRowKind::Summary:
                cell.kind = PickCellKind::SummaryLabel;
                cell.text = YearColumnText(place, options, state.french);
                // The printed legend's "** PVAC is ..." and "** index refers to ..." point here.
                if (state.printing) cell.text += " **";
                break;
        }
        return cell;
    }
    // Column 0 holds the labels, so grid column 1 is product 0.
    const int c = column - 1;
    if (c >= Pick5Columns) return cell;
    if (place.kind == PickRowKind::Heading) {
        cell.kind = PickCellKind::ColumnHeading;
        cell.centred = column > 9;
        // At most 100 characters are read, so a title that fills its space without a closing zero
        // does not run on.
        const std::string title(state.results->TitleG[c], strnlen(state.results->TitleG[c], 100));
        // A title of blanks counts as none: column 3 then shows "Policy 3".
        const bool named = state.genericHeadings && title.find_first_not_of(' ') != std::string::npos;
        cell.text = named ? std::to_string(column) + ") " + title : "Policy " + std::to_string(column);
        return cell;
    }
    if (place.kind == PickRowKind::Waiver) {
        cell.kind = PickCellKind::Waiver;
        cell.text = "W/Waiver";
        return cell;
    }
    // Heading and waiver rows are answered above this test, so a column without a valid product
    // still gets its heading.
    if (!state.valid[c]) return cell;
    // A product without a premium in this mode shows nothing.
    if (!options.ShowWaiver() && state.results->Display[c] == 0) return cell;
    D_ResultT& results = *state.results;
    // The last year of the group: group 1 ends with year 10, whose premium is at index 9.
    const int groupEnd = place.group * 5 + 5;
    if (place.kind != PickRowKind::Year) {
        // Past the product's last premium the summaries stay empty.
        if (groupEnd > 60 || results.Results[c][groupEnd - 1] < 0.01) return cell;
        const bool accum = place.kind == PickRowKind::Accum;
        const double value = accum ? results.Accums[c][place.group] : results.Indices[c][place.group];
        // The kind is set before the value is tested, so an empty summary cell still carries its
        // kind.
        cell.kind = accum ? PickCellKind::AccumValue : PickCellKind::SummaryValue;
        if (value <= 0) return cell;
        // The index is a plain number with two decimals whatever the decimals option says;
        // accumulations and PVAC are shown as money.
        if (!accum && !options.ShowPVAccum()) {
            cell.text = Fixed(value, 2);
        } else {
            cell.text = ShownMoney(options, value);
        }
        return cell;
    }
    // Keeps the year index used below within 0 to 59.
    if (place.year < 1 || place.year > 60) return cell;
    double& premium = results.Results[c][place.year - 1];
    // A premium under a cent leaves the text empty, but the cell is still of the Premium kind.
    cell.kind = PickCellKind::Premium;
    if (premium < 0.01) return cell;
    // The small allowance keeps a whole premium stored as 185.0000001 at 185.
    if (!options.showDecimals) premium = std::ceil(premium - 1e-6);
    cell.text = ShownMoney(options, premium);
    // A mark stored for that year follows the amount directly; a null or a space means none.
    const char mark = results.AstResult[c][place.year - 1];
    if (mark != '\0' && mark != ' ') cell.text += mark;
    cell.renewal = !LevelSinceYearOne(results, c, place.year);
    // The columns are compared only when highlighting is on. On a tie only the leftmost product is
    // marked.
    cell.lowest = options.highlightLowest && LowestColumn(state, place.year) == c;
    return cell;
}

}  // namespace PickGrid
