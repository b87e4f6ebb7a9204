// The single-product window's rules without widgets: year lines and headers,
// totals, cash values, the product families, the rate-class popup, the
// rejection question, the window slots, the Options checks, the product's
// terms and the small quote dialogs.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/core/program_context.h"
#include "quote/commands/justification_layout.h"
#include "quote/single/kids_rider_text.h"
#include "quote/single/rate_class_menu.h"
#include "quote/single/reject_question.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_column_widths.h"
#include "quote/single/single_header_texts.h"
#include "quote/single/single_option_state.h"
#include "quote/single/single_product_list.h"
#include "quote/single/single_slots.h"
#include "quote/single/single_year_lines.h"
#include "quote/single/table_rating_choice.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// Small products as the engine answers them: year lines and product facts.
struct FixtureProduct {
    TExtraProductInfo info{};
    std::vector<TRowResult> lines;
    bool guaranteedOnly = false;
};

// Each field not passed stays zero, so a line built here has no asterisk age and no discount flag
// until a test sets them. Column5 and Column6 are the current and guaranteed premiums of a payment
// mode and matter only to tests that quote such a mode.
TRowResult Line(int age, double current, double guaranteed, double waiver, double modal5 = 0, double modal6 = 0) {
    TRowResult line{};
    line.Age = static_cast<int16_t>(age);
    line.BasicPremCurr = current;
    line.BasicPremGuar = guaranteed;
    line.Waiver = waiver;
    line.Column5 = modal5;
    line.Column6 = modal6;
    return line;
}

// Copies at most one character less than each field holds, which leaves the field's last byte
// untouched. The text is terminated only because the caller passes a zero-initialised info, so
// don't reuse this on one that may hold other bytes there.
void Columns(TExtraProductInfo& info, const char* col1, const char* col2) {
    std::strncpy(info.PrintOutCol1, col1, sizeof info.PrintOutCol1 - 1);
    std::strncpy(info.PrintOutCol2, col2, sizeof info.PrintOutCol2 - 1);
}

// Level term with waiver: current 100 against guaranteed 150, waiver 10,
// current asterisk from age 37.
FixtureProduct LevelTermWithWaiver() {
    FixtureProduct product;
    Columns(product.info, "Current", "Guaranteed");
    for (int age = 35; age < 40; ++age) {
        // Ages 35 to 39 give current premiums 100, 1100, 2100, 3100, 4100 and guaranteed ones 150,
        // 1150 and so on up to 4150. The waiver and the two modal premiums are the same in each
        // line, so a difference between rows comes from the age alone.
        TRowResult line = Line(age, 100 + (age - 35) * 1000, 150 + (age - 35) * 1000, 10, 19.5, 14);
        line.CurrAstAge = 37;
        product.lines.push_back(line);
    }
    return product;
}

// Guaranteed only: one premium, in the engine's current field.
FixtureProduct GuaranteedOnly() {
    FixtureProduct product;
    Columns(product.info, "Guaranteed", "");
    // The flag is kept beside info and handed to the grid as its own input. Without it the grid
    // would have no sign that the premium in the current field belongs in the guaranteed column.
    product.guaranteedOnly = true;
    // The guaranteed field is 0 on purpose. The grid has to take 200 from the current field, show
    // it as guaranteed and build the premium with waiver from it, 200 + 20 = 220.
    for (int age = 50; age < 53; ++age) product.lines.push_back(Line(age, 200, 0, 20));
    return product;
}

// UseAst: every current premium below a guaranteed one is marked.
FixtureProduct WithUseAst() {
    FixtureProduct product = LevelTermWithWaiver();
    product.info.UseAst = true;
    // Clearing the asterisk age leaves the comparison of the two premiums as the only source of
    // marks. Otherwise ages 37 to 39 would be marked in any case and the test would prove nothing
    // about UseAst.
    for (TRowResult& line : product.lines) line.CurrAstAge = 0;
    product.lines[2].BasicPremCurr = product.lines[2].BasicPremGuar;  // same premium: no current text
    return product;
}

// The grid as written, the headers first, and its count of totals rows.
struct WrittenYearGrid {
    // Row 0 holds the headers, so year line i is found in row i + 1. The totals of a value option
    // can make the grid longer than the year lines.
    std::vector<SingleYearGrid::Row> cells;
    int totals = 0;
};

// Runs the real Fill on a fixture product and returns the typed grid. The default width of 1000
// pixels is far more than any header needs, so headers come out in full unless a test passes a
// smaller width to see them shortened.
SingleYearGrid TypedFor(const FixtureProduct& product, SingleQuoteChoice choice, int columnWidth = 1000) {
    SingleYearGrid::Input input;
    input.choice = choice;
    input.info = product.info;
    input.guaranteedOnly = product.guaranteedOnly;
    input.numLinesToShow = static_cast<int>(product.lines.size());
    input.lines = product.lines;
    // A fixed 7 pixels a character replaces real font measuring, so the widths at which headers
    // change can be worked out by hand and are the same on each machine.
    input.headerWidth = [](const std::string& text) { return 7 * static_cast<int>(text.size()); };
    input.columnWidths.fill(columnWidth);
    return SingleYearGrid::Fill(input);
}

// Flattens the typed grid to the texts that are written out, for tests that compare strings. Tests
// of the typed cells or of the shown texts use TypedFor directly.
WrittenYearGrid FillFor(const FixtureProduct& product, SingleQuoteChoice choice, int columnWidth = 1000) {
    const SingleYearGrid grid = TypedFor(product, choice, columnWidth);
    return {grid.Texts(), grid.totals};
}

// The struct takes the options before the letter, while this helper takes the letter first. The
// waivers and annual flags are not derived from the option set, so a caller must keep them in
// step, for instance ODDoWaiver with waivers = true, or a monthly quote with annual = false.
SingleQuoteChoice Choice(char letter, TOptionSet options, bool waivers = false, bool annual = true) {
    return {options, letter, waivers, annual};
}

class SingleProductGrid : public ::testing::Test {
protected:
    // The program context is shared by the whole test binary. It is reset before each test of this
    // fixture so that settings left by an earlier test cannot change the texts or marks.
    void SetUp() override { TestProgram::Context() = {}; }
};

TEST_F(SingleProductGrid, AnnualShowsCurrentAndGuaranteedWithTheAsteriskFromItsAge) {
    const WrittenYearGrid grid = FillFor(LevelTermWithWaiver(), Choice('N', OptionBit(ODAnnual)));
    // One header row and five year lines. This is an ASSERT because the checks below index the
    // rows and would read past the end of a shorter grid.
    ASSERT_EQ(grid.cells.size(), 6u);
    EXPECT_EQ(grid.cells[0], (SingleYearGrid::Row{"Age", "Current", "Guaranteed", "", "", ""}));
    EXPECT_EQ(grid.cells[1], (SingleYearGrid::Row{"35", "100.00", "150.00", "", "", ""}));
    EXPECT_EQ(grid.cells[2][1], "1,100.00");
    // Age 37 is the asterisk age: every current premium from it on is marked.
    EXPECT_EQ(grid.cells[3][1], "2,100.00 *");
    EXPECT_EQ(grid.cells[4][1], "3,100.00 *");
    EXPECT_EQ(grid.cells[5][1], "4,100.00 *");
    EXPECT_EQ(grid.cells[5][2], "4,150.00");
}

TEST_F(SingleProductGrid, WaiversAddTheWaiverColumnsAndShortenTheHeadersThatDoNotFit) {
    const FixtureProduct product = LevelTermWithWaiver();
    // A waiver quote needs both the ODDoWaiver bit and the separate waivers flag.
    const SingleQuoteChoice waivers = Choice('W', OptionBit(ODAnnual) | OptionBit(ODDoWaiver), true);
    const WrittenYearGrid wide = FillFor(product, waivers);
    EXPECT_EQ(wide.cells[0], (SingleYearGrid::Row{"Age", "Current", "Guaranteed", "Waiver", "Current with Waiver",
                                                  "Guaranteed with Waiver"}));
    // 10 + 100 with the mark of a product with guaranteed premiums; 10 + 150.
    EXPECT_EQ(wide.cells[1], (SingleYearGrid::Row{"35", "100.00", "150.00", "10.00", "110.00 *", "160.00"}));

    // At 7 pixels a character: "Guaranteed with Waiver" needs 161 with the "A".
    const WrittenYearGrid medium = FillFor(product, waivers, 150);
    // At 150 the full header no longer fits, but "Gtd. with Waiver" does: 16 characters make 112,
    // plus 7 is 119.
    EXPECT_EQ(medium.cells[0][5], "Gtd. with Waiver");
    const WrittenYearGrid narrow = FillFor(product, waivers, 110);
    // At 110 even the 119 of the middle form is too much, so the shortest form is taken: 9
    // characters make 63, plus 7 is 70. The header is tried again for each width, from the longest
    // text down.
    EXPECT_EQ(narrow.cells[0][5], "Gtd. w/Wp");
    EXPECT_EQ(narrow.cells[0][4], "Curr. w/Wp");
    EXPECT_EQ(narrow.cells[0][2], "Guaranteed");  // 77 + 7 fits in 110
}

// A grid of 540 pixels with an age column of 35: five even columns of 92
// (98 without a scroll bar) while every column's texts fit them.
TEST(SingleColumnWidths, EvenWhileTheTextsFitThenAsTheTextsNeed) {
    using Widths = std::array<int, 6>;
    // In need and in widths, index 0 is the age column, whose width comes from needs.first and not
    // from its need. A need of 0 means a column without texts. The case "empty columns below the
    // level" works out so: 200 and 140 leave 165 for three columns, 55 each, which is less than
    // the 80 the first one needs. That one keeps its 80 too, and the two empty columns share the
    // last 85 as 43 and 42.
    struct Case {
        const char* what;
        Widths need;
        bool allRowsVisible;
        Widths widths;
    } cases[] = {
        {"texts within the even columns", {0, 80, 90, 0, 0, 0}, true, {35, 98, 98, 98, 98, 98}},
        // "Guaranteed Quarterly" needs 130: the other four share the
        // 505 - 130 = 375 left evenly, the first ones taking the odd pixels.
        {"a header wider than its share", {0, 0, 90, 0, 0, 130}, false, {35, 94, 94, 94, 93, 130}},
        // Two columns over the level: the three others share 505 - 150 - 130.
        {"two wide columns", {0, 0, 150, 0, 0, 130}, false, {35, 75, 150, 75, 75, 130}},
        // Columns in use keep their needs above the level the empty ones reach.
        {"empty columns below the level", {0, 80, 200, 0, 140, 0}, false, {35, 80, 200, 43, 140, 42}},
        // Five columns of 130 do not fit 505: even, and their headers shortened.
        {"more than the grid holds", {0, 130, 130, 130, 130, 130}, false, {35, 92, 92, 92, 92, 92}},
    };
    for (const Case& c : cases) {
        SingleColumnNeeds needs;
        needs.available = 540;
        needs.first = 35;
        needs.need = c.need;
        needs.empty = 17;
        // Only the first case has all rows visible. The even width is then 98 instead of 92, since
        // no room is given up to a scroll bar.
        needs.allRowsVisible = c.allRowsVisible;
        EXPECT_EQ(FitSingleColumns(needs), c.widths) << c.what;
    }
}

TEST_F(SingleProductGrid, ModalPremiumsLessTheWaiverAndEmptyColumnsLoseTheirHeaders) {
    // The annual flag is off and no waiver is asked for, so the waiver contained in the modal
    // premium is taken out before it is shown.
    const WrittenYearGrid grid = FillFor(LevelTermWithWaiver(), Choice('M', OptionBit(ODMonthly), false, false));
    // 19.50 - 10 waiver, 14 - 10 waiver; the asterisk follows from age 37.
    EXPECT_EQ(grid.cells[1][4], "9.50");
    EXPECT_EQ(grid.cells[1][5], "4.00");
    // Row 3 is age 37. The mark is decided by the line's asterisk age for the modal column just as
    // for the annual one.
    EXPECT_EQ(grid.cells[3][4], "9.50 *");
    EXPECT_EQ(grid.cells[0], (SingleYearGrid::Row{"Age", "Current", "Guaranteed", "", "Current Monthly",
                                                  "Guaranteed Monthly"}));
}

TEST_F(SingleProductGrid, GuaranteedOnlyShowsOneColumnAndNoCurrentHeader) {
    const WrittenYearGrid grid =
        FillFor(GuaranteedOnly(), Choice('W', OptionBit(ODAnnual) | OptionBit(ODDoWaiver), true));
    // The premium stands in column 2 although the engine gave it in the current field, and both
    // current columns stay empty.
    EXPECT_EQ(grid.cells[1], (SingleYearGrid::Row{"50", "", "200.00", "20.00", "", "220.00"}));
    // The current headers go as well, because a header over a column without any figures is
    // cleared.
    EXPECT_EQ(grid.cells[0][1], "");
    EXPECT_EQ(grid.cells[0][2], "Guaranteed");
    EXPECT_EQ(grid.cells[0][4], "");
}

TEST_F(SingleProductGrid, UseAstMarksEveryCurrentPremiumBelowTheGuaranteedOne) {
    const WrittenYearGrid grid = FillFor(WithUseAst(), Choice('N', OptionBit(ODAnnual)));
    // 100 is below 150, so the first line is marked although its asterisk age is 0.
    EXPECT_EQ(grid.cells[1][1], "100.00 *");
    EXPECT_EQ(grid.cells[2][1], "1,100.00 *");
    EXPECT_EQ(grid.cells[3][1], "");  // the same as guaranteed
    EXPECT_EQ(grid.cells[4][1], "3,100.00 *");
}

TEST_F(SingleProductGrid, AccumulationYears) {
    // Only letter 'V' bends the years to the product's length: the first standard year that is not
    // below totalYears is replaced by it. With 12 years, 5 and 10 stay and 15 becomes 12; with 7,
    // 10 becomes 7; with 30 nothing changes. The years after it stay as they are, and -1 closes
    // the list.
    struct Case {
        char letter;
        int totalYears;
        std::array<int16_t, 7> years;
    } cases[] = {
        {'V', 12, {5, 10, 12, 20, 25, 30, -1}},
        {'V', 30, {5, 10, 15, 20, 25, 30, -1}},
        {'V', 7, {5, 7, 15, 20, 25, 30, -1}},
        {'A', 12, {5, 10, 15, 20, 25, 30, -1}},
        {'I', 12, {5, 10, 15, 20, 25, 30, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleYearGrid::AccumYears(c.letter, c.totalYears), c.years) << c.letter << c.totalYears;
}

TEST_F(SingleProductGrid, ValueOptionsShowTheTotalsBesideTheYearLines) {
    struct Case {
        char letter;
        TDOptionState member;
        const char* current;
        const char* guaranteed;
    } cases[] = {
        {'A', ODAccumOn, "Current Accumulations", "Guaranteed Accumulations"},
        {'V', ODPresentValue, "Current P. V.. ", "Guaranteed P. V."},
        {'I', ODIntAdjIndex, "Current Index", "Guaranteed Index"},
    };
    FixtureProduct product = LevelTermWithWaiver();
    // The years for 'V' with 12 are used for all three letters. The grid shows the years it finds
    // in AccumInfo and does not work them out from the letter, so "12" is expected in the third
    // row for 'A' and 'I' as well.
    const auto years = SingleYearGrid::AccumYears('V', 12);
    // All seven entries are filled, the last with year -1. Its figures must not appear: the grid
    // stops at the -1 and counts six totals.
    for (int i = 0; i < 7; ++i) {
        product.info.AccumInfo[i].AccumYear = years[static_cast<size_t>(i)];
        product.info.AccumInfo[i].AccumInfo[0] = 100.0 * (i + 1);
        // Entry 1 gets 200 for both totals, since its current one is 100 * 2. The other entries
        // keep the guaranteed total above the current one, for example 300 against 450 in entry 2.
        product.info.AccumInfo[i].AccumInfo[1] = i == 1 ? 200.0 : 150.0 * (i + 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const WrittenYearGrid grid = FillFor(product, Choice(c.letter, OptionBit(ODAnnual) | OptionBit(c.member)));
        EXPECT_EQ(grid.cells[0][3], "Totals at");
        EXPECT_EQ(grid.cells[0][4], c.current);
        EXPECT_EQ(grid.cells[0][5], c.guaranteed);
        EXPECT_EQ(grid.totals, 6);
        // The grid grows to the longer of its two halves: six totals rows against five year lines,
        // plus the header row.
        ASSERT_EQ(grid.cells.size(), 7u);  // six totals rows beside five year lines
        EXPECT_EQ(grid.cells[1][3], "5");
        // The first total, 100 against 150, carries the mark although UseAst is off and age 35
        // lies before the asterisk age. Totals don't follow the rule of the premium beside them.
        EXPECT_EQ(grid.cells[1][4], "100.00 *");
        EXPECT_EQ(grid.cells[1][5], "150.00");
        EXPECT_EQ(grid.cells[2][4], "");  // the same totals: no current figure
        EXPECT_EQ(grid.cells[3][3], "12");
        EXPECT_EQ(grid.cells[6][3], "30");
        EXPECT_EQ(grid.cells[6][0], "");  // past the year lines
        EXPECT_EQ(grid.cells[5][0], "39");
    }
}

// The cells keep the engine's figures; the texts come from them where shown.
TEST_F(SingleProductGrid, CellsAreTypedAndShownAsAgesOrPolicyYears) {
    // Both indexings meet in this test: grid.lines starts with the first year line, while CellText
    // and ShownText count the headers as row 0. So lines[1] and row 2 are the same line, age 36.
    FixtureProduct product = LevelTermWithWaiver();
    // The flag adds "#" to the age. It is set on one line only, so the others show that it does
    // not spread.
    product.lines[1].DiscountFlag = 1;
    SingleYearGrid grid = TypedFor(product, Choice('N', OptionBit(ODAnnual)));
    ASSERT_EQ(grid.lines.size(), 5u);
    EXPECT_EQ(grid.lines[0][0], SingleYearCell::Age(35, false));
    EXPECT_EQ(grid.lines[1][0], SingleYearCell::Age(36, true));
    EXPECT_EQ(grid.lines[2][1], SingleYearCell::Amount(2100, true));  // 100 + 2 * 1000, from the asterisk age
    EXPECT_EQ(grid.lines[2][2], SingleYearCell::Amount(2150));
    // A column that is not in use holds an empty cell, which is different from an amount of zero.
    EXPECT_TRUE(grid.lines[0][3].Empty());
    EXPECT_EQ(grid.FirstAge(), 35);
    EXPECT_EQ(grid.CellText(2, 0), "36#");
    EXPECT_EQ(grid.ShownText(2, 0), "36#");
    // A "Year" heading shows policy years; the written ages stay.
    grid.headers[0] = "Year";
    // A policy year counts from the first line's age: 35 is year 1 and 36 is 36 - 35 + 1 = 2. Only
    // ShownText converts; CellText keeps the age, so changing the heading never alters the stored
    // figures.
    EXPECT_EQ(grid.ShownText(1, 0), " 1");
    EXPECT_EQ(grid.ShownText(2, 0), " 2 #");
    EXPECT_EQ(grid.CellText(2, 0), "36#");
    EXPECT_EQ(grid.ShownTexts()[3][1], "2,100.00 *");
    EXPECT_EQ(grid.ShownText(6, 0), "");  // past the lines

    // The totals column of a value option shows its years as years.
    FixtureProduct totals = LevelTermWithWaiver();
    totals.info.AccumInfo[0] = {5, {100.0, 150.0}};
    // The -1 ends the totals after one entry. The zeroed entries behind it would otherwise count
    // as years.
    totals.info.AccumInfo[1].AccumYear = -1;
    const SingleYearGrid accumulated = TypedFor(totals, Choice('A', OptionBit(ODAnnual) | OptionBit(ODAccumOn)));
    EXPECT_EQ(accumulated.lines[0][3], SingleYearCell::Years(5));
    EXPECT_EQ(accumulated.CellText(1, 3), "5");
    EXPECT_EQ(accumulated.ShownText(1, 3), "5 Years");
    // The unit is added to the header and to the years when they are shown. The stored texts keep
    // "Totals at" and "5", which is what the tests of the written grid compare.
    EXPECT_EQ(accumulated.ShownText(0, 3), "Totals at Years");
}

TEST(SingleProductCashValues, EntriesMoveUpPastTheEmptyOnesWithAgeAndYearLabels) {
    TExtraProductInfo info{};
    info.IsTypeCSVPUV = true;
    std::strcpy(info.CSVPUVHeading[0], "Guaranteed");
    struct Entry {
        int age;
        double cash, paid;
    };
    const Entry entries[] = {{0, 0, 0}, {0, 0, 0}, {10, 1234.56, 5000}, {20, 2500, 9000}, {65, 12000.9, 30000}, {70, 15000, 31000}};
    for (int i = 0; i < 6; ++i) {
        // Age is a char in the engine's struct, so the int is cast. The values used here all fit.
        info.CSOrPUValues[i].Age = static_cast<char>(entries[i].age);
        info.CSOrPUValues[i].Values[0] = entries[i].cash;
        // One array holds both tables: entries 0 to 5 are the cash values and 6 to 11 the paid-up
        // values for the same ages. Grid columns 0 to 2 take the first half and columns 3 to 5 the
        // second.
        info.CSOrPUValues[6 + i].Age = static_cast<char>(entries[i].age);
        info.CSOrPUValues[6 + i].Values[0] = entries[i].paid;
    }
    SingleCashValues grid;
    // An ASSERT, since the cells mean nothing when Lay returns false.
    ASSERT_TRUE(grid.Lay(info, "Cash Values", "Paid-up Values"));
    EXPECT_EQ(grid.cells[0][0], "Cash Values");
    EXPECT_EQ(grid.cells[0][3], "Paid-up Values");
    EXPECT_EQ(grid.cells[1][1], "Guaranteed");
    // The third entry is the first with a value: it starts in row 2.
    EXPECT_EQ(grid.cells[2][0], "  10 Years");
    // Cents are cut off, not rounded: 1234.56 shows as 1,234 and 12000.9 as 12,000.
    EXPECT_EQ(grid.cells[2][1], "1,234");
    EXPECT_EQ(grid.cells[4][0], "  Age 65");
    EXPECT_EQ(grid.cells[4][1], "12,000");
    EXPECT_EQ(grid.cells[5][0], "  Age 70");
    EXPECT_EQ(grid.cells[2][4], "5,000");
    EXPECT_EQ(grid.cells[5][4], "31,000");
    // Two heading rows and the four entries that have values. The two empty ones at the start take
    // no rows.
    EXPECT_EQ(grid.RowCount(), 6);

    // 40 is the border: a smaller number is read as years the policy has run, and from 40 on it is
    // an age. The same field carries both meanings, so the label depends on the number alone.
    EXPECT_EQ(SingleCashValues::GetCSVPUVAgeString(39), "  39 Years");
    EXPECT_EQ(SingleCashValues::GetCSVPUVAgeString(40), "  Age 40");

    TExtraProductInfo none{};
    // With both tables marked empty there is nothing to lay out, and the caller learns it from the
    // false result.
    none.AreValuesEmpty[0] = none.AreValuesEmpty[1] = true;
    SingleCashValues empty;
    EXPECT_FALSE(empty.Lay(none, "Cash Values", "Paid-up Values"));
}

TEST(SingleProductList, LinesOfOneFamilyShareAnEntry) {
    // Three lines of one category; the first two share their first three code characters.
    SingleProductList list;
    // "T20P" and "T20R" agree in "T20" and in category '3', so they make one entry, which is named
    // after its first line.
    list.Build({{'3', "Term 20 Preferred", "T20P"}, {'3', "Term 20 Regular", "T20R"}, {'3', "Other 20", "X20A"}});
    EXPECT_EQ(list.entries, (std::vector<std::string>{"Term 20 Preferred", "Other 20"}));
    EXPECT_EQ(list.ProdIndex, (std::vector<int16_t>{0, 0, 1}));
    EXPECT_EQ(list.LinkOf(0), 0);
    EXPECT_EQ(list.LinkOf(1), 2);
    EXPECT_EQ(list.LinkOf(2), -1);

    // A same code start in another category is its own entry.
    list.Build({{'3', "A", "T20P"}, {'4', "B", "T20R"}});
    EXPECT_EQ(list.EntryCount(), 2);
}

TEST(SingleProductList, TablesFollowTheCompanysLineCountAndTheLastCategory) {
    std::vector<ProductLine> lines;
    for (int i = 0; i < 450; ++i) lines.push_back({i < 300 ? '3' : '5', "P" + std::to_string(i), std::to_string(i % 2) + "XX"});
    SingleProductList list;
    list.Build(lines);
    ASSERT_EQ(list.CompCat.size(), 450u);
    EXPECT_EQ(list.EntryOf(449), 449);
    list.lastProduct[0] = list.lastProduct[1] = 420;
    // The remembered line keeps its place: category '5' again.
    list.Build(lines);
    EXPECT_EQ(list.lastProduct[0], 420);
    EXPECT_EQ(list.SetProductListFromLastProduct(), 420);
    // 999 is past the 450 lines. Such a remembered line falls back to the first one instead of
    // being used as an index.
    list.lastProduct[0] = 999;
    EXPECT_EQ(list.SetProductListFromLastProduct(), 0);
}

// A family of 18 members; available as given, member 'selected' quoted.
TDFamilyRates Family(std::initializer_list<int> available, int selected) {
    // Starts from zero, so no member is available and no class letter is set until a test says so.
    TDFamilyRates family{};
    family.Selected = static_cast<int16_t>(selected);
    family.CommonProductFamily.QuarterlyAvail = true;
    for (int m = 0; m < 18; ++m) {
        family.SortIndex[m] = static_cast<int16_t>(m);
        // Non-smoker members, 0 to 11, get images 0 to 3 and smokers, from 12 on, get 4 to 7.
        // Members 1 and 13 become 1 and 5, the classes shown as PfNS and PfSM in the tests below.
        family.ImageIndexs[m] = static_cast<int16_t>(m < 12 ? m % 4 : 4 + m % 4);
        // Annual and monthly premiums are chosen so that each names its member: 1300 is member 3
        // and 2500 is member 15, while monthly premiums run from 90. A wrong member or mode shows
        // at once in the text.
        family.PremiumAAmounts[m] = 1000 + 100 * m;
        family.PremiumMAmounts[m] = 90 + m;
        // The spaces around the name are intended; the captions and the label are expected without
        // them.
        std::snprintf(family.MenuText[m].Text, sizeof family.MenuText[m].Text, "  Class %d ", m);
    }
    for (int m : available) family.CommonProductFamily.ExpRisk[m].Available = true;
    return family;
}

TEST(RateClassMenu, ItemsShowTheAvailableClassesWithTheirPremiums) {
    TDFamilyRates family = Family({0, 1, 3, 12, 14}, 1);
    // A class that was asked for and refused stays in the popup, but its caption carries "!N/A"
    // between name and price.
    family.CommonProductFamily.ExpRisk[3].RejButWasAsked = true;
    std::string highest;
    RateClassMenu menu;
    menu.Build(family, true, false, false, highest);
    EXPECT_EQ(menu.items[0].caption, "Class 0 $1,000.00");
    EXPECT_TRUE(menu.items[1].checked);
    EXPECT_EQ(menu.items[2].caption, "Class 3!N/A $1,300.00");
    // The separator takes a place of its own between the classes, so the smoker class 12 is item
    // 4. Use the tag, not the item's place, to find the member.
    EXPECT_TRUE(menu.items[3].IsSeparator());
    EXPECT_EQ(menu.items[4].tag, 12);
    // Five classes and one separator fill items 0 to 5. What lies behind them must be hidden.
    EXPECT_FALSE(menu.items[6].visible);
    EXPECT_EQ(menu.result, "Class 1 (PfNS) ");
    EXPECT_EQ(menu.label, "Class 1");
    EXPECT_EQ(menu.currentPremium, " $1,100.00");
    // The last non-smoker class after the checked one.
    EXPECT_EQ(highest, " $1,300.00");

    const RateClassCaption parts = SplitRateClassCaption(menu.items[2].caption);
    EXPECT_EQ(parts.classText, "Class 3");
    // The "!N/A" is removed from the class text and turned into the struck-out flag, while the
    // price is still given.
    EXPECT_TRUE(parts.struckOut);
    EXPECT_EQ(parts.price, " $1,300.00");
    // A price of $0.01 stands for no price and is shown as N/A.
    EXPECT_EQ(SplitRateClassCaption("Class 0 $0.01!Go").price, "N/A");
    EXPECT_EQ(SplitRateClassCaption("Class 0 $5.00!Go").healthMark, "!Go");

    // Monthly: the premium of the chosen mode.
    menu.Build(family, false, false, false, highest);
    // The same menu object is built again, so Build has to replace the earlier items and prices.
    EXPECT_EQ(menu.items[0].price, " $90.00");
}

// Without non-smoker classes the separator still comes, now as item 0. The highest premium is then
// taken among the smokers: member 15 gives 1000 + 1500 = 2500 and overwrites the earlier text.
TEST(RateClassMenu, OnlySmokerClassesShowTheSeparatorFirst) {
    std::string highest = "kept";
    RateClassMenu menu;
    menu.Build(Family({13, 15}, 13), true, false, false, highest);
    EXPECT_TRUE(menu.items[0].IsSeparator());
    EXPECT_EQ(menu.items[1].tag, 13);
    EXPECT_EQ(menu.items[2].tag, 15);
    EXPECT_EQ(menu.rateCategoryClass, " (PfSM) ");
    EXPECT_EQ(highest, " $2,500.00");
}

TEST(RateClassMenu, HealthMarksFollowTheClassLetters) {
    TDFamilyRates family = Family({0, 3, 12, 13}, 0);
    family.FamilyID[0] = 'A';
    // This letter is never asked for. Class 3 stands at place 1 of the popup, and FamilyID[1] is
    // empty, so that item gets no lookup.
    family.FamilyID[3] = 'D';
    family.FamilyID[12] = 'M';  // member 13 has no class letter: no mark
    std::string highest;
    RateClassMenu menu;
    menu.Build(family, true, false, false, highest);
    std::vector<std::string> asked;
    // The lookup receives the product code with its last character replaced by the class letter,
    // "T20A" becoming "T20M" for member 12, and a group number. Its answer 0 becomes "!Go" and 3
    // becomes "!Nc".
    menu.AddHealthMarks(family, "T20A", [&asked](const std::string& code, int group) {
        asked.push_back(code + std::to_string(group));
        return group == 0 ? 0 : group == 1 ? 1 : 3;
    });
    // Non-smoker items look up the member at their place in the popup,
    // smoker items from place 12 on.
    EXPECT_EQ(asked, (std::vector<std::string>{"T20A0", "T20M2"}));
    EXPECT_EQ(SplitRateClassCaption(menu.items[0].caption).healthMark, "!Go");
    EXPECT_EQ(SplitRateClassCaption(menu.items[3].caption).healthMark, "!Nc");
    EXPECT_EQ(SplitRateClassCaption(menu.items[4].caption).healthMark, "");
}

TEST(RateClassMenu, ClassFlagsComeFromTheClassBits) {
    // The smoker bits repeat the non-smoker ones four places higher: 0x01 and 0x10 are both
    // preferred and plus, 0x08 and 0x80 neither.
    struct Case {
        int16_t bits;
        bool smoker, pref, plus;
    } cases[] = {{0x01, false, true, true}, {0x02, false, true, false}, {0x04, false, false, true},
                 {0x08, false, false, false}, {0x10, true, true, true}, {0x80, true, false, false}};
    for (const Case& c : cases) {
        const RateClassFlags flags = FlagsOfClass(c.bits);
        EXPECT_EQ(flags.smoker, c.smoker) << c.bits;
        EXPECT_EQ(flags.pref, c.pref) << c.bits;
        EXPECT_EQ(flags.plus, c.plus) << c.bits;
    }
}

TEST(RateClassMenu, AModeTheFamilyDoesNotOfferIsDisabledAndUnchecked) {
    TCommonProd family{};
    family.MonthlyAvail = true;
    family.HalfAvail = true;
    ModeItems items;
    items.quarterlyChecked = true;
    // The result is true here because a checked mode had to be cleared. In the second call the
    // checked monthly mode is offered, nothing is cleared and the result is false.
    EXPECT_TRUE(FollowFamilyModes(family, items));
    EXPECT_FALSE(items.quarterlyEnabled);
    EXPECT_FALSE(items.quarterlyChecked);
    EXPECT_TRUE(items.monthlyEnabled);
    items.monthlyChecked = true;
    EXPECT_FALSE(FollowFamilyModes(family, items));
    EXPECT_TRUE(items.monthlyChecked);
}

TEST(SingleProductReject, TwoRejectionsInOneLookupAskOnce) {
    RecordingPrompter prompter;
    prompter.answerYes = false;
    // The state remembers that the question was asked and how it was answered. It belongs to one
    // lookup, so the same object must be passed to each rejection of that lookup.
    RejectQuestionState window;
    bool still = true;
    EXPECT_EQ(AnswerRejection(&window, 0, "Too old", &prompter, true, still), 0);
    // The second call gives the earlier "no" again without opening a box.
    EXPECT_EQ(AnswerRejection(&window, 0, "Too old", &prompter, true, still), 0);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Too old\rDo you still want to quote?");
    EXPECT_FALSE(still);

    // A new lookup asks again; kind 1 refuses after telling; other kinds accept.
    window = {};
    EXPECT_EQ(AnswerRejection(&window, 1, "Not offered", &prompter, true, still), 0);
    EXPECT_EQ(prompter.boxes.back().kind, "message");
    // The state pointer may be null, in which case nothing is remembered between calls.
    EXPECT_EQ(AnswerRejection(nullptr, 5, "x", &prompter, true, still), 1);
    // Without questions a kind-0 rejection is quoted.
    EXPECT_EQ(AnswerRejection(nullptr, 0, "x", &prompter, false, still), 1);
    // One question and one message in total: the accepted kind and the call without questions
    // opened no box.
    EXPECT_EQ(prompter.boxes.size(), 2u);
}

TEST(SingleProductSlots, RowsUseSlotsOneToFortyNineOnly) {
    SingleSlots::States states;
    states.fill(SlotState::Empty);
    // All slots are empty and the answer is still 1, because slot 0 is never given to a row.
    EXPECT_EQ(SingleSlots::ChooseSlot(states, false, false), 1);
    states[1] = SlotState::Showing;
    EXPECT_EQ(SingleSlots::ChooseSlot(states, false, false), 1);  // slot 1 serves again
    EXPECT_EQ(SingleSlots::ChooseSlot(states, true, false), 2);
    states[2] = SlotState::Hidden;
    states[3] = SlotState::Empty;
    // The hidden slot 2 is taken, ahead of the showing slot 1 and the empty slot 3.
    EXPECT_EQ(SingleSlots::ChooseSlot(states, false, true), 2);
    states.fill(SlotState::Showing);
    // With every slot showing there is no free one, and slot 1 is used again.
    EXPECT_EQ(SingleSlots::ChooseSlot(states, true, true), 1);
}

TEST(TableRatingChoice, AmountsAndControls) {
    // The result is optional, so these checks mean that no amount was read, not that it was zero.
    // The exponent form is refused although it is a valid C++ number, while spaces around a number
    // are accepted.
    EXPECT_FALSE(ReadTableRatingAmount("abc"));
    EXPECT_FALSE(ReadTableRatingAmount(""));
    EXPECT_FALSE(ReadTableRatingAmount("1e3"));
    EXPECT_EQ(ReadTableRatingAmount("12.5"), 12.5);
    EXPECT_EQ(ReadTableRatingAmount(" 25 "), 25.0);
    const TableRatingLook flat = TableRatingLookFor(true);
    EXPECT_EQ(flat.amountLabel, "Flat extra to add");
    EXPECT_FALSE(flat.appliesToWaiver);
    EXPECT_TRUE(flat.years);
    EXPECT_EQ(TableRatingLookFor(false).amountLabel, "Percentage to add ");
    // The two flags ask for rounding down and up, in the order up, down; with neither set the
    // letter is 'N'.
    EXPECT_EQ(TableRatingRounding(false, true), 'D');
    EXPECT_EQ(TableRatingRounding(true, false), 'U');
    EXPECT_EQ(TableRatingRounding(false, false), 'N');
}

TEST(QuoteDialogsText, ChildRiderLines) {
    // The unit size is given in thousands: 5 means $5000, the minimum of 1 unit is $5,000 and the
    // maximum of 20 units is 20 * 5 * 1000 = $100,000.
    KidsRiderInfo info{"Demo Life", "Term 20", false, 5, 1, 20, 4, 2.5f};
    const std::vector<std::string> lines = KidsRiderLines(info);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[5], "The rider is sold on a per child basis");
    EXPECT_EQ(lines[7], "The rider is available in units of $5000,");
    EXPECT_EQ(lines[8], "with a minimum of 1 units ($5,000),");
    EXPECT_EQ(lines[9], "with a maximum of 20 units ($100,000),");
    EXPECT_EQ(lines[11], "The price per unit for child rider is $2.50.");
}

TEST(QuoteDialogsText, JustificationSamplesShareOneDecimalColumn) {
    // Digits 7 pixels, the point 3.
    const Util::TextWidth width = [](const std::string& text) {
        int w = 0;
        for (char c : text) w += c == '.' ? 3 : 7;
        return w;
    };
    for (Justification mode : {Justification::Left, Justification::Center, Justification::Right}) {
        // A fresh list for each mode, since the points must agree within one justification but may
        // lie elsewhere in another.
        std::vector<int> points;
        for (const char* sample : {"10.00", "111.00", "1888.11"}) {
            const std::string text(sample);
            // The place of the point is the sample's left edge plus the width of the digits before
            // it. Those widths are 14, 21 and 28, so each longer sample has to start 7 pixels
            // further left for the points to meet.
            points.push_back(SampleLeft(mode, 10, 200, width, text) + width(text.substr(0, text.find('.'))));
        }
        EXPECT_EQ(points[0], points[1]);
        EXPECT_EQ(points[1], points[2]);
    }
}

// An item chosen in the Options menu (checked by the click itself) clears
// what it excludes, and the letter follows the checks unless a value option
// is among them.
TEST(SingleOptionState, AChosenItemClearsWhatItExcludes) {
    using O = SingleOption;
    struct Case {
        const char* what;
        std::vector<O> before;
        O item;
        char letter;
        std::vector<O> after;  // every item checked afterwards
        char quotedLetter;     // the letter once the options are read
    } cases[] = {
        {"a value option keeps annual beside it", {O::Monthly, O::Waivers, O::Accum}, O::Accum, 'A',
         {O::Annual, O::Accum}, 'A'},
        {"a mode drops the value option", {O::Annual, O::Indexes, O::Monthly}, O::Monthly, 'M', {O::Monthly}, 'M'},
        {"multi-life keeps the mode", {O::Quarterly, O::PresentValue, O::MultiLife}, O::MultiLife, 'S',
         {O::Quarterly, O::MultiLife}, 'S'},
        {"waivers without a mode check annual", {O::Indexes, O::Waivers}, O::Waivers, 'W', {O::Annual, O::Waivers},
         'W'},
        {"the table rating quotes annual premiums",
         {O::Monthly, O::Waivers, O::Spouse, O::TableRating, O::AnnualDiscount}, O::TableRating, 'A',
         {O::Annual, O::TableRating, O::AnnualDiscount}, 'N'},
    };
    for (const Case& c : cases) {
        SingleOptionState state;
        // Annual is checked in a new state, as the next test relies on. It is cleared so that
        // before lists exactly what is checked.
        state.SetChecked(O::Annual, false);
        // The chosen item is in before as well, because the menu click has already checked it when
        // Choose runs.
        for (O item : c.before) state.SetChecked(item, true);
        state.Choose(c.item, c.letter);
        std::vector<O> checked;
        // The items are collected in the order of the enum, so each after list must be written in
        // that order too.
        for (int i = 0; i < SingleOptionCount; ++i)
            if (state.Checked(static_cast<O>(i))) checked.push_back(static_cast<O>(i));
        EXPECT_EQ(checked, c.after) << c.what;
        EXPECT_EQ(state.Letter(), c.letter) << c.what;
        // Called only for its effect on the letter; the returned set is not needed. With the table
        // rating the letter 'A' turns into 'N', since no value option is checked, while 'A' for
        // accumulations stays.
        state.Options(false, false);
        EXPECT_EQ(state.Letter(), c.quotedLetter) << c.what;
    }
}

TEST(SingleOptionState, TheEnginesOptionsFollowTheChecks) {
    using O = SingleOption;
    SingleOptionState annual;
    annual.SetChecked(O::AnnualDiscount, true);
    annual.SetChecked(O::Waivers, true);
    // Annual was never set here: it comes with the new state. The two arguments add the joint and
    // French bits, which no menu item stands for.
    EXPECT_EQ(annual.Options(true, true), OptionBit(ODAnnual) | OptionBit(ODAnnualDiscountWanted) |
                                              OptionBit(ODDoWaiver) | OptionBit(ODUsingJoint) |
                                              OptionBit(ODPrintingFrench));
    // The discount is of annual premiums only.
    SingleOptionState monthly;
    monthly.SetChecked(O::Annual, false);
    monthly.SetChecked(O::Monthly, true);
    // The item stays checked, but the options leave it out because the mode is monthly.
    monthly.SetChecked(O::AnnualDiscount, true);
    monthly.SetChecked(O::Spouse, true);
    EXPECT_EQ(monthly.Options(false, false), OptionBit(ODMonthly) | OptionBit(ODMultiSpouse));
    EXPECT_EQ(monthly.Letter(), 'S');
}

// The terms above the grid, which the printout splits at the conversion.
TEST(SingleProductTerms, TermProductsRenewAndConvertPermanentOnesNameTheirYears) {
    TExtraProductInfo term{};
    term.IsTermProduct = true;
    term.RenAge = 95;
    term.ConAge = 70;
    // The first flag marks a category to age 121, which overrides RenAge, and the second asks for
    // the waiver's terms.
    const SingleProductTerms converts = ProductTermsOf(term, false, false, false);
    EXPECT_EQ(converts.renewableTo, "Renewable to 95");
    EXPECT_EQ(converts.convertibleTo, "Convertible to 70");
    EXPECT_EQ(converts.Label(), "Renewable to 95, Convertible to 70");
    // A category "To Age 121" renews to 121; a product without a conversion age does not convert.
    term.ConAge = 0;
    EXPECT_EQ(ProductTermsOf(term, true, false, false).Label(), "Renewable to 121");

    TExtraProductInfo whole{};
    whole.PremDuration = 20;
    whole.WaivDuration = 15;
    whole.WPRen2Age = 65;
    // Set on purpose for a product that is not term: the conversion age must then be ignored, and
    // convertibleTo stays empty.
    whole.ConAge = 70;
    EXPECT_EQ(ProductTermsOf(whole, false, false, false).Label(), "Premium payable for 20 years");
    const SingleProductTerms waived = ProductTermsOf(whole, false, true, false);
    EXPECT_EQ(waived.renewableTo, "Premium payable for 20 years, Waiver Payable for 15 years");
    EXPECT_EQ(waived.convertibleTo, "");
    // When the waiver runs as long as the premiums, 20 and 20, its years are not repeated and the
    // renewal age from WPRen2Age is named instead.
    whole.WaivDuration = 20;
    EXPECT_EQ(ProductTermsOf(whole, false, true, false).Label(), "Premium payable for 20 years, Waiver Renewable to 65");
}

}  // namespace
