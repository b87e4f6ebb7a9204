// The Pick 12 window's rules without widgets: display options, the key table,
// the row plan, the product list's first open column and the column moves.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/money_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_grid.h"
#include "pick12/core/pick_keys.h"
#include "pick12/core/pick_product_list.h"
#include "pick12/core/pick_store.h"
#include "tests/pick12/core/fake_pick12_store.h"

namespace {

TEST(PickDisplayOptionsRules, ModesOtherThanAnnualDisableTheSummariesAndRates) {
    PickDisplayOptions options;
    options.SetupFlags();
    ASSERT_TRUE(options.ShowPVAccum());
    // Leaving annual mode switches the controls off but keeps their check marks, which is why PVAC
    // returns by itself once the mode is 1 again.
    options.SetMode(4);
    EXPECT_FALSE(options.show5Summary.enabled);
    EXPECT_FALSE(options.pvac.enabled);
    EXPECT_FALSE(options.index.enabled);
    EXPECT_FALSE(options.ratesEnabled);
    EXPECT_FALSE(options.ShowPVAccum());
    options.SetMode(1);
    EXPECT_TRUE(options.ShowPVAccum());
    EXPECT_TRUE(options.ratesEnabled);
    // Waivers shown keep the summaries off even annually.
    options.waivers.checked = true;
    // The check mark was set directly on the field, so the enabled flags are stale until
    // SetupFlags works them out again.
    options.SetupFlags();
    EXPECT_FALSE(options.show5Summary.enabled);
}

TEST(PickDisplayOptionsRules, NetRateAfterTaxAndRateTexts) {
    PickDisplayOptions options;
    ASSERT_TRUE(options.SetRates("07.00", "50.00"));
    // Half of the 7% goes in tax: 7 * (1 - 50 / 100) = 3.5.
    EXPECT_EQ(options.NetAfterTaxText(), "3.50%");
    EXPECT_FALSE(options.SetRates("7x", "50"));
    // The refused text must leave the earlier rate in place.
    EXPECT_DOUBLE_EQ(options.interestRate, 7);
    // Rates under ten get a leading zero, giving the same five characters as 12.50.
    EXPECT_EQ(PickDisplayOptions::RateText(7), "07.00");
    EXPECT_EQ(PickDisplayOptions::RateText(12.5), "12.50");
}

TEST(PickKeyTable, KeysSwitchModesOptionsAndHandOver) {
    struct Case {
        const char* name;
        std::vector<PickKey> keys;
        int perYear;
        bool pvac, index;
    };
    const Case cases[] = {
        {"M twice returns to annual", {PickKey::M, PickKey::M}, 1, true, false},
        {"M then Q is quarterly", {PickKey::M, PickKey::Q}, 4, false, false},
        {"H then N is annual", {PickKey::H, PickKey::N}, 1, true, false},
        {"I shows the index rows", {PickKey::I}, 1, false, true},
        {"I twice hides them", {PickKey::I, PickKey::I}, 1, false, false},
        {"V with PVAC shown hides it", {PickKey::V}, 1, false, false},
        {"V twice shows PVAC again", {PickKey::V, PickKey::V}, 1, true, false},
    };
    for (const Case& c : cases) {
        PickDisplayOptions options;
        options.SetupFlags();
        int years = 20;
        for (PickKey key : c.keys) {
            // The mode and the switches live in options, so each key acts on what the previous one
            // left.
            const PickKeyOutcome outcome = PickKeys::Press(key, options, years);
            EXPECT_TRUE(outcome.recompute) << c.name;
        }
        EXPECT_EQ(options.perYear, c.perYear) << c.name;
        EXPECT_EQ(options.ShowPVAccum(), c.pvac) << c.name;
        EXPECT_EQ(options.ShowIndex(), c.index) << c.name;
    }
}

// The years move in steps of 20 between 20 and 60. Going past either end wraps to the other, so
// plus at 60 gives 20 and minus at 20 gives 60.
TEST(PickKeyTable, NumericPadStepsTheYearsAndWraps) {
    PickDisplayOptions options;
    int years = 20;
    const int plus[] = {40, 60, 20};
    for (int expected : plus) {
        PickKeys::Press(PickKey::PadPlus, options, years);
        EXPECT_EQ(years, expected);
    }
    const int minus[] = {60, 40, 20};
    for (int expected : minus) {
        PickKeys::Press(PickKey::PadMinus, options, years);
        EXPECT_EQ(years, expected);
    }
}

// The choice depends on the command: a main menu key carries its own digit, a closing key carries
// a space, and the rest carry zero.
TEST(PickKeyTable, CommandKeys) {
    struct Case {
        PickKey key;
        PickKeyCommand command;
        char choice;
    };
    const Case cases[] = {
        {PickKey::F1, PickKeyCommand::MainMenu, '1'}, {PickKey::F5, PickKeyCommand::MainMenu, '5'},
        {PickKey::F7, PickKeyCommand::MainMenu, '7'}, {PickKey::Escape, PickKeyCommand::Close, ' '},
        {PickKey::Home, PickKeyCommand::Close, ' '},  {PickKey::F8, PickKeyCommand::SwapColumns, 0},
        {PickKey::F9, PickKeyCommand::DisplayOptions, 0}, {PickKey::F10, PickKeyCommand::DeleteAll, 0},
        {PickKey::Other, PickKeyCommand::None, 0},
    };
    for (const Case& c : cases) {
        PickDisplayOptions options;
        int years = 20;
        const PickKeyOutcome outcome = PickKeys::Press(c.key, options, years);
        EXPECT_EQ(outcome.command, c.command) << static_cast<int>(c.key);
        EXPECT_EQ(outcome.choice, c.choice) << static_cast<int>(c.key);
    }
    PickDisplayOptions options;
    int years = 20;
    // These three keys change display switches instead of giving a command, and each must leave
    // the others' results alone.
    PickKeys::Press(PickKey::FullStop, options, years);
    PickKeys::Press(PickKey::Digit4, options, years);
    PickKeys::Press(PickKey::L, options, years);
    EXPECT_FALSE(options.showDecimals);
    EXPECT_TRUE(options.showDollars);
    EXPECT_TRUE(options.highlightLowest);
}

// Row 0 is the heading, so a row's group is (row - 1) / RowsPerGroup. With both summaries a group
// has 5 + 2 = 7 rows: row 8 gives group 1, position 0, hence year 6, and row 14 gives group 1,
// position 6, its last summary row.
TEST(PickRowPlanRules, GroupsOfFiveYearsWithTheirSummaryRows) {
    const PickRowPlan both(true, true, false);
    EXPECT_EQ(both.RowsPerGroup(), 7);
    EXPECT_EQ(both.RowAt(5).year, 5);
    EXPECT_EQ(both.RowAt(6).kind, PickRowKind::Accum);
    EXPECT_EQ(both.RowAt(7).kind, PickRowKind::Summary);
    EXPECT_EQ(both.RowAt(8).year, 6);
    EXPECT_EQ(both.RowAt(14).kind, PickRowKind::Summary);
    EXPECT_EQ(both.RowAt(14).group, 1);
    // 20 years: a heading row, 20 year rows and 2 summary rows for each of 4 groups.
    EXPECT_EQ(both.RowCount(20), 1 + 20 + 8);

    const PickRowPlan summaryOnly(false, true, true);
    // The waiver row comes once, ahead of the first group, and pushes everything down by one:
    // years 1 to 5 take rows 2 to 6 and the summary row 7.
    EXPECT_EQ(summaryOnly.RowAt(1).kind, PickRowKind::Waiver);
    EXPECT_EQ(summaryOnly.RowAt(2).year, 1);
    EXPECT_EQ(summaryOnly.RowAt(7).kind, PickRowKind::Summary);

    const PickRowPlan plain(false, false, false);
    // Without summary rows there is nothing to group by, so row and year numbers coincide.
    EXPECT_EQ(plain.RowsPerGroup(), 1);
    EXPECT_EQ(plain.RowAt(7).year, 7);
    EXPECT_EQ(plain.RowCount(20), 21);
}

// Cell takes the column first, then the row. Column 0 holds the year labels, so grid column 1
// shows product 0 of the results.
TEST(PickGridCells, PremiumsHeadingsAndSummaryRows) {
    FakePick12Store store;
    D_ResultT& results = store.results;
    for (int y = 0; y < 20; ++y) {
        results.Results[0][y] = 1234.01;
        results.Results[2][y] = y < 10 ? 500.0 : 700.0;
    }
    // Five years at 1,234.01 come to 6,170.05, the accumulated figure of the first group.
    results.Accums[0][0] = 6170.05;
    results.Indices[0][0] = 5000.5;
    results.Display[0] = results.Display[2] = 1;
    std::strcpy(results.TitleG[2], "Term 10");
    PickDisplayOptions options;
    options.SetupFlags();
    PickGridState state;
    // The state points at the results and options rather than copying them, so later changes to
    // either show in the next Cell call.
    state.results = &results;
    state.options = &options;
    state.columns = 3;
    // Product 1 is left invalid to make a gap between two filed columns.
    state.valid[0] = state.valid[2] = true;

    EXPECT_EQ(PickGrid::Cell(state, 0, 0).text, " Year ");
    EXPECT_EQ(PickGrid::Cell(state, 1, 0).text, "Policy 1");
    EXPECT_EQ(PickGrid::Cell(state, 3, 0).text, "3) Term 10");
    EXPECT_EQ(PickGrid::Cell(state, 0, 6).text, "Accum.");
    EXPECT_EQ(PickGrid::Cell(state, 0, 7).text, " PVAC");
    EXPECT_EQ(PickGrid::Cell(state, 0, 8).text, "6");
    EXPECT_EQ(PickGrid::Cell(state, 1, 1).text, "1,234.01");
    EXPECT_EQ(PickGrid::Cell(state, 1, 6).text, "6,170.05");
    EXPECT_EQ(PickGrid::Cell(state, 1, 7).text, "5,000.50");
    // Column 2 holds nothing: blank, between two filed columns.
    EXPECT_EQ(PickGrid::Cell(state, 2, 1).text, "");
    // Year 11 of column 3 costs more than year 1: the renewal font.
    EXPECT_FALSE(PickGrid::Cell(state, 3, 1).renewal);
    // With 7 rows per group, row 15 opens the third group: (15 - 1) / 7 = 2, so its year is 2 * 5
    // + 1 = 11.
    EXPECT_TRUE(PickGrid::Cell(state, 3, 15).renewal);

    options.index.checked = true;
    options.pvac.checked = false;
    // Changed check marks take effect in the grid once SetupFlags has run.
    options.SetupFlags();
    EXPECT_EQ(PickGrid::Cell(state, 0, 7).text, "Index");
    // The same stored figure that printed as 5,000.50 under PVAC has no thousands separator as an
    // index.
    EXPECT_EQ(PickGrid::Cell(state, 1, 7).text, "5000.50");

    // Without decimals 1,234.01 is rounded up, and kept so for the printout.
    options.showDecimals = false;
    options.showDollars = true;
    EXPECT_EQ(PickGrid::Cell(state, 1, 1).text, "$1,235");
    // Reading a cell changes the results here: the rounded premium is written back, so the order
    // of these checks matters and later ones see 1235.
    EXPECT_DOUBLE_EQ(results.Results[0][0], 1235);

    options.highlightLowest = true;
    // In year 1 product 2 costs 500 against 1,235 for product 0.
    EXPECT_TRUE(PickGrid::Cell(state, 3, 1).lowest);
    EXPECT_FALSE(PickGrid::Cell(state, 1, 1).lowest);

    // A product without a premium in this mode shows nothing.
    results.Display[0] = 0;
    EXPECT_EQ(PickGrid::Cell(state, 1, 1).text, "");

    // French printouts word the year column's labels in French.
    state.french = true;
    EXPECT_EQ(PickGrid::Cell(state, 0, 6).text, "Amass.");
    EXPECT_EQ(PickGrid::Cell(state, 0, 7).text, "Indice");
    options.index.checked = false;
    options.pvac.checked = true;
    // Swapping index for PVAC changes the same row's label again, now in French.
    options.SetupFlags();
    EXPECT_EQ(PickGrid::Cell(state, 0, 7).text, " VAPA");
}

TEST(PickGridCells, CurrencyFormat) {
    EXPECT_EQ(MoneyText::Dollars(0, 0), "$0");
    EXPECT_EQ(MoneyText::Dollars(999.5, 2), "$999.50");
    // Cents round to the nearest, 0.891 to .89, and a separator goes in every three digits.
    EXPECT_EQ(MoneyText::Dollars(1234567.891, 2), "$1,234,567.89");
    EXPECT_EQ(MoneyText::Dollars(100000, 0), "$100,000");
}

// An amount that rounds to zero at the printed precision has no sign; one that
// does not keeps it.
TEST(PickGridCells, AmountRoundingToZeroPrintsWithoutSign) {
    // Each value goes through both formatters, which must agree on sign and rounding; they differ
    // in the dollar sign and separators. Negative zero is listed because it compares equal to zero
    // yet carries a sign bit that ordinary formatting would print.
    const struct {
        double value;
        int decimals;
        const char* currency;
        const char* fixed;
    } cases[] = {
        {-0.004, 2, "$0.00", "0.00"},
        {-0.0, 2, "$0.00", "0.00"},
        {-0.4, 0, "$0", "0"},
        {-0.005001, 2, "-$0.01", "-0.01"},
        {-1234.5, 2, "-$1,234.50", "-1234.50"},
        {0.004, 2, "$0.00", "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyText::Dollars(c.value, c.decimals), c.currency) << c.value;
        EXPECT_EQ(PickGrid::Fixed(c.value, c.decimals), c.fixed) << c.value;
    }
}

// Gaps before the last product do not count: with 0, 1 and 4 filled the answer is 5, not 2. An
// empty list gives 0 whatever was remembered. When column 11 is filled nothing follows it, so the
// remembered column is used, or 0 if that is -1.
TEST(PickProductListRules, FirstOpenIsTheFirstGapAfterTheLastProduct) {
    struct Case {
        std::vector<int> filled;
        int remembered;
        int expected;
    };
    const Case cases[] = {
        {{0, 1, 4}, -1, 5},
        {{}, 3, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 4, 4},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, -1, 0},
        {{11}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names(12);
        for (int k : c.filled) names[static_cast<size_t>(k)] = "Term 20";
        EXPECT_EQ(PickProductList::FirstOpen(names, c.remembered), c.expected);
    }
}

TEST(PickColumnMoves, TwoClientComparisonsMoveBothClientsColumns) {
    FakePick12Store one;
    PickColumns::Delete(one, 2);
    PickColumns::Swap(one, 1, 4);
    // Swapping a column with itself must not reach the store, so no move is recorded for it.
    PickColumns::Swap(one, 3, 3);
    EXPECT_EQ(one.moves, (std::vector<std::string>{"Del 0 2", "Swap 0 1 4"}));

    FakePick12Store two;
    two.clients = 2;
    PickColumns::Delete(two, 2);
    PickColumns::Swap(two, 1, 4);
    // Each action is carried out for client 0 and then client 1 before the next begins, which
    // keeps both clients' columns lined up.
    EXPECT_EQ(two.moves, (std::vector<std::string>{"Del 0 2", "Del 1 2", "Swap 0 1 4", "Swap 1 1 4"}));
}

}  // namespace
