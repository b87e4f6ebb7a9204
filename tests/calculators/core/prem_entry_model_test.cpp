/*
 * Sets up a grid of premium ranges, plays a key press, click or mode switch on it, and compares
 * the cell texts that result. Each row holds a first year, a last year and an amount as text, and
 * the handlers work on the row and column of the cursor, so a test places the cursor before it
 * calls one. The later tests also turn yearly amounts into rows and back.
 */
#include "calculators/core/prem_entry_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PremRow = PremEntryModel::Row;

// A 30-year schedule whose rows are given, the cursor in the "To" column of row `current`.
PremEntryModel ThirtyYears(std::vector<PremRow> rows, int current) {
    PremEntryModel grid;
    grid.MaxYearsConsidered = 30;
    grid.rows = std::move(rows);
    grid.currentRow = current;
    grid.currentColumn = PremEntryModel::ToColumn;
    return grid;
}

// Compares the cells as text, so formatting counts: "100" and "100.00" are different results.
std::vector<std::vector<std::string>> Cells(const PremEntryModel& grid) {
    std::vector<std::vector<std::string>> cells;
    for (const PremRow& row : grid.rows) cells.push_back({row.from, row.to, row.amount});
    return cells;
}

}  // namespace

// A new range starts the year after the last end and runs ten years, cut at the maximum of 30: an
// end of 5 gives 6 to 15, an end of 25 gives 26 to 30. An end of 30 leaves no year for another
// row.
TEST(CalcPremEntry, LeavingTheLastRowDownAddsTheNextRange) {
    struct Case {
        const char* end;
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        {"5", {{"1", "5", "100.00"}, {"6", "15", "0.00"}}},
        {"25", {{"1", "25", "100.00"}, {"26", "30", "0.00"}}},
        {"30", {{"1", "30", "100.00"}}},
        {"45", {{"1", "45", "100.00"}}},  // the maximum follows a later end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        PremEntryModel grid = ThirtyYears({{"1", c.end, "100"}}, 0);
        grid.HandleToYearChange(PremEntryModel::Trigger::Down);
        EXPECT_EQ(Cells(grid), c.expected);
    }
    // Up, Left, Right and Enter in the "To" column add nothing.
    PremEntryModel grid = ThirtyYears({{"1", "5", "100"}}, 0);
    grid.HandleToYearChange(PremEntryModel::Trigger::Enter);
    EXPECT_EQ(grid.rows.size(), 1u);
}

TEST(CalcPremEntry, RangesStayConsecutiveAndWithinTheMaximum) {
    // The cursor is not in the last row here, so the end of 40 is cut to 30 instead of raising the
    // maximum. The rows behind it then start past the maximum and go.
    PremEntryModel grid = ThirtyYears({{"1", "40", "1"}, {"41", "50", "2"}, {"51", "60", "3"}}, 0);
    grid.HandleToYearChange(PremEntryModel::Trigger::Down);
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "30", "1.00"}}));

    // An empty or too small end becomes the start; the next row starts after it.
    grid = ThirtyYears({{"1", "", "1"}, {"9", "12", "2"}, {"13", "3", "3"}}, 1);
    grid.HandleToYearChange(PremEntryModel::Trigger::Up);
    // Only the amount in the cursor's row is rewritten with cents; the "1" and "3" around it stay
    // as typed.
    EXPECT_EQ(Cells(grid),
              (std::vector<std::vector<std::string>>{{"1", "1", "1"}, {"2", "12", "2.00"}, {"13", "13", "3"}}));
}

TEST(CalcPremEntry, AgesAndYearsSwitchBackAndForth) {
    PremEntryModel grid = ThirtyYears({{"1", "10", "5.00"}, {"11", "30", "6.00"}}, 0);
    grid.FirstAge = 45;
    // Year 1 is age 45, so year n shows as n + 44: 10 becomes 54 and 30 becomes 74.
    grid.YearAgeClick(true);
    EXPECT_EQ(grid.Heading(PremEntryModel::FromColumn), "From Age");
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"45", "54", "5.00"}, {"55", "74", "6.00"}}));
    grid.YearAgeClick(false);
    EXPECT_EQ(grid.Heading(PremEntryModel::ToColumn), "To Year");
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "10", "5.00"}, {"11", "30", "6.00"}}));
}

TEST(CalcPremEntry, AmountsBecomeRunsAndPresentAndActualValuesConvert) {
    PremEntryModel grid;
    grid.MaxYearsConsidered = 3;
    grid.SetupGridForIFCA(1, 4, YearlyAmounts{100, 100, 200});
    // Equal neighbouring years fold into one row, and saving spreads each row over its years
    // again.
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "2", "100.00"}, {"3", "3", "200.00"}}));
    EXPECT_EQ(grid.SaveGridInfoForIFCA(), (YearlyAmounts{100, 100, 200}));

    grid.Inf = 3;
    grid.MaxYearsConsidered = 3;
    grid.SetupGridForIFCA(1, 4, YearlyAmounts{1000, 1000, 1000});
    EXPECT_EQ(grid.Heading(PremEntryModel::AmountColumn), "Premium");
    // Year 1 is not inflated. The later years now differ, so the single row splits into three; it
    // folds again only because converting back gives equal amounts.
    grid.PVAVClick(1);
    EXPECT_EQ(grid.Heading(PremEntryModel::AmountColumn), "Actual Value");
    // 1,000 x 1.03^2 in year index 2.
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{
                               {"1", "1", "1,000.00"}, {"2", "2", "1,030.00"}, {"3", "3", "1,060.90"}}));
    grid.PVAVClick(0);
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "3", "1,000.00"}}));
}

TEST(CalcPremEntry, EnterInTheAmountColumnOfTheLastRowAddsAYear) {
    PremEntryModel grid = ThirtyYears({{"1", "30", "1.00"}}, 0);
    grid.currentColumn = PremEntryModel::AmountColumn;
    // Unlike Down in the "To" column, this raises the maximum when the last range already reaches
    // it.
    grid.EnterKey();
    EXPECT_EQ(grid.MaxYearsConsidered, 31);
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "30", "1.00"}, {"31", "31", "0.00"}}));
    EXPECT_EQ(grid.currentRow, 1);
    EXPECT_EQ(grid.currentColumn, PremEntryModel::ToColumn);
    // Enter moved the cursor to the new row, so it has to go back up for that row to lie below it.
    grid.currentRow = 0;
    grid.DeleteRowsBelowCurrent();
    EXPECT_EQ(grid.rows.size(), 1u);
}

// With no years the calculators' grid would open empty, with no row to type
// into: it opens with one range to fill, and OK on it as it opened changes
// neither the amounts nor the years; a typed amount fills its years.
TEST(CalcPremEntry, AnEmptyGridOpensWithARangeToFillThatOkLeavesAsNothing) {
    PremEntryModel grid;
    grid.MaxYearsConsidered = 0;
    grid.SetupGridForIFCA(1, 1, YearlyAmounts{});
    EXPECT_EQ(Cells(grid), (std::vector<std::vector<std::string>>{{"1", "1", "0.00"}}));
    grid.currentRow = 0;
    grid.HandleToYearChange(PremEntryModel::Trigger::Mouse);
    grid.DropUntouchedRangeToFill();
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_EQ(grid.MaxYearsConsidered, 0);

    grid.SetupGridForIFCA(1, 1, YearlyAmounts{});
    // Years 1 to 4 fill indexes 0 to 3, so index 4 is the first without the amount.
    grid.rows[0] = {"1", "4", "1,200"};
    grid.DropUntouchedRangeToFill();
    const YearlyAmounts amounts = grid.SaveGridInfoForIFCA();
    EXPECT_DOUBLE_EQ(amounts[3], 1200);
    EXPECT_DOUBLE_EQ(amounts[4], 0);
}
