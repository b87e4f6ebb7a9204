/*
 * Loads income ranges from the settings into a grid, edits them and stores them again. A schedule
 * is a pair of arrays, last years and amounts, in which a last year of 0 ends the list; DoingERC
 * selects the xr_ pair, otherwise the xf_ pair is used. SetupGrid fills the rows, UpdateChange
 * reacts to keys and clicks, and Okay writes the rows back and returns the last year with an
 * amount, or nothing.
 */
#include "calculators/core/var_entry_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/info_rec.h"

namespace {

// The tests count on entries they leave alone being 0, as that is what ends a schedule.
std::unique_ptr<TInfoRec> BlankSettings() { return std::make_unique<TInfoRec>(); }

}  // namespace

// Without a row no key or click could add the first range: an empty list
// opens with one, which "Okay" left as it opened stores as nothing.
TEST(CalcVarEntry, StoredFirstEndOfZeroGivesOneRangeToFillThatStoresNothingUntouched) {
    auto settings = BlankSettings();
    settings->xf_to_year[0] = 0;
    settings->xf_to_year[1] = 20;  // behind the end: never read
    settings->xf_var_money[1] = 700;
    VarEntryModel grid;
    grid.InitialMaxYearsToShow = 40;
    // The range to fill ends here, at 35, not at the 40 above.
    grid.MaxYearsToInvest = 35;
    grid.SetupGrid(*settings);
    ASSERT_EQ(grid.Rows().size(), 1u);
    EXPECT_EQ(grid.Rows()[0].from, "1");
    EXPECT_EQ(grid.Rows()[0].to, "35");
    EXPECT_EQ(grid.Rows()[0].amount, "0.00");
    EXPECT_EQ(VarEntryModel::Heading(2), "Income");
    EXPECT_FALSE(grid.Okay(VarEntryModel::VariableChoice, *settings));
    EXPECT_EQ(settings->xf_to_year[0], 0);

    grid.SetupGrid(*settings);
    grid.Rows()[0].amount = "1,250.00";
    EXPECT_EQ(grid.Okay(VarEntryModel::VariableChoice, *settings), 35);
    EXPECT_EQ(settings->xf_to_year[0], 35);
    EXPECT_DOUBLE_EQ(settings->xf_var_money[0], 1250);
    // The 20 set at the start is cleared, so the stored schedule ends after its one range.
    EXPECT_EQ(settings->xf_to_year[1], 0);
}

TEST(CalcVarEntry, LoadsEachScheduleUpToTheIndexToShow) {
    auto settings = BlankSettings();
    settings->xr_to_year[0] = 5;
    settings->xr_var_money[0] = 1000;
    settings->xr_to_year[1] = 12;
    settings->xr_var_money[1] = 2500.5;
    settings->xr_to_year[2] = 30;
    settings->xf_to_year[0] = 7;
    VarEntryModel grid;
    grid.DoingERC = true;
    // This is an index, not a number of years: ranges 0 and 1 are loaded and the one ending in 30
    // is left out.
    grid.InitialMaxYearsToShow = 1;
    grid.SetupGrid(*settings);
    ASSERT_EQ(grid.Rows().size(), 2u);
    EXPECT_EQ(grid.Rows()[1].from, "6");
    EXPECT_EQ(grid.Rows()[1].to, "12");
    EXPECT_EQ(grid.Rows()[1].amount, "2,500.50");
}

TEST(CalcVarEntry, OkayUnderTheVariableChoiceTakesTheLastYearWithAnAmount) {
    auto settings = BlankSettings();
    settings->xr_to_year[2] = 44;  // an older, longer schedule
    VarEntryModel grid;
    grid.DoingERC = true;
    grid.MaxYearsToInvest = 40;
    grid.Rows() = {{"1", "10", "5,000.00"}, {"11", "20", "0.00"}};
    // The range to year 20 has no amount, so the answer is 10, yet both ranges are stored. The old
    // end of 44 has to become 0, or it would be read as a third range.
    EXPECT_EQ(grid.Okay(VarEntryModel::VariableChoice, *settings), 10);
    EXPECT_EQ(settings->xr_to_year[0], 10);
    EXPECT_EQ(settings->xr_var_money[0], 5000);
    EXPECT_EQ(settings->xr_to_year[1], 20);
    EXPECT_EQ(settings->xr_var_money[1], 0);
    EXPECT_EQ(settings->xr_to_year[2], 0);
    EXPECT_EQ(settings->xf_to_year[0], 0);

    // Another choice stores the ranges but leaves the years alone; so do
    // ranges without any amount.
    EXPECT_EQ(grid.Okay(0, *settings), std::nullopt);
    grid.Rows()[0].amount = "0.00";
    EXPECT_EQ(grid.Okay(VarEntryModel::VariableChoice, *settings), std::nullopt);
}

TEST(CalcVarEntry, KeysAddARowOnlyWhenLeavingTheLastRowDownOrByClick) {
    struct Case {
        VarEntryModel::Trigger trigger;
        int column;
        size_t rows;
        const char* firstAmount;
    };
    using T = VarEntryModel::Trigger;
    // The amount is rewritten only when the cursor is in its column, unlike PremEntryModel, which
    // also does so from the "To" column.
    const Case cases[] = {
        {T::Down, PremEntryModel::ToColumn, 2, "1000"},        // amount left as typed off its column
        {T::Enter, PremEntryModel::AmountColumn, 1, "1,000.00"},  // Enter never adds a row
        {T::Right, PremEntryModel::ToColumn, 1, "1000"},
        {T::Mouse, PremEntryModel::AmountColumn, 2, "1,000.00"},
    };
    for (const Case& c : cases) {
        VarEntryModel grid;
        grid.MaxYearsToInvest = 30;
        grid.Rows() = {{"1", "25", "1000"}};
        grid.CurrentRow() = 0;
        grid.CurrentColumn() = c.column;
        grid.UpdateChange(c.trigger);
        // Stops the test on a wrong count, before the second row is read below.
        ASSERT_EQ(grid.Rows().size(), c.rows) << static_cast<int>(c.trigger);
        EXPECT_EQ(grid.Rows()[0].amount, c.firstAmount) << static_cast<int>(c.trigger);
        EXPECT_EQ(grid.CurrentColumn(), c.column);
        if (c.rows == 2) {
            // The new range starts the year after 25 and ends at MaxYearsToInvest.
            EXPECT_EQ(grid.Rows()[1].from, "26");
            EXPECT_EQ(grid.Rows()[1].to, "30");
        }
    }
}
