// The comparison grid's column map, sort column arithmetic, row layout and
// selection, without widgets.

#include <gtest/gtest.h>

#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_health_hint.h"
#include "quote/comparison/comparison_lookup.h"
#include "quote/comparison/comparison_service.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/comparison/comparison_selection.h"
#include "quote/comparison/comparison_widths.h"

namespace {

// Sort columns are fixed numbers: 0 company, 1 AMB, 2 product, 3 and 4 the premiums, 5 class. Grid
// columns close up when one is hidden, so grid column 3 is class in the plainest layout but a
// premium once the rating is shown. A lone premium column sorts as 3 without the rating and as 4
// with it.
TEST(ComparisonColumns, HeaderClickGivesSortColumnAndBack) {
    struct Case {
        bool rating, twoColumn;
        int clickedColumn, sortCol;
    } cases[] = {
        // Grid columns without rating, one premium: company, product, premium, class.
        {false, false, 0, 0}, {false, false, 1, 2}, {false, false, 2, 3}, {false, false, 3, 5},
        // With the rating column: company, AMB, product, premium, class.
        {true, false, 1, 1}, {true, false, 2, 2}, {true, false, 3, 4}, {true, false, 4, 5},
        // Two premium columns, rating hidden: company, product, first, second, class.
        {false, true, 2, 3}, {false, true, 3, 4}, {false, true, 4, 5},
        {true, true, 3, 3}, {true, true, 4, 4},
    };
    for (const auto& c : cases) {
        ComparisonColumns columns;
        // The third argument adds the health column, which these cases leave out.
        columns.SetColCount(c.rating, c.twoColumn, false);
        EXPECT_EQ(columns.SortColumnForClick(c.clickedColumn), c.sortCol)
            << c.rating << c.twoColumn << " column " << c.clickedColumn;
        // The way back must hit the same grid column in the same layout.
        EXPECT_EQ(columns.GridColumnOfSortColumn(c.sortCol), c.clickedColumn);
    }
}

// Company, product, premium and class are there in both layouts, which gives 4; rating, second
// premium and health bring it to 7, with health last at index 6.
TEST(ComparisonColumns, ColumnCountAndMissingColumnsReadAsZero) {
    ComparisonColumns columns;
    columns.SetColCount(false, false, false);
    EXPECT_EQ(columns.ColCount(), 4);
    // GridColumn reports a hidden column as -1, GetColIndex as 0. Since 0 is also the index of the
    // company column, only GridColumn can tell whether a column is shown.
    EXPECT_EQ(columns.GridColumn(ComparisonColumns::Rating), -1);
    EXPECT_EQ(columns.GetColIndex(ComparisonColumns::Rating), 0);
    EXPECT_EQ(columns.GetColIndex(ComparisonColumns::Health), 0);
    columns.SetColCount(true, true, true);
    EXPECT_EQ(columns.ColCount(), 7);
    EXPECT_EQ(columns.GetColIndex(ComparisonColumns::Health), 6);
}

// Keys 3 and 4 already name a premium column and pass through whatever the flag says. Any other
// column tried here falls back on the flag: 4 when true, 3 when false.
TEST(ComparisonColumns, PremiumSortKey) {
    EXPECT_EQ(ComparisonColumns::PremiumSortKey(3, true), 3);
    EXPECT_EQ(ComparisonColumns::PremiumSortKey(4, false), 4);
    EXPECT_EQ(ComparisonColumns::PremiumSortKey(0, true), 4);
    EXPECT_EQ(ComparisonColumns::PremiumSortKey(2, false), 3);
}

// The ampersand and the word "Premium" with its blank go, and a suffix stays: "&Monthly Premium/W"
// becomes "Monthly/W". A caption with neither is unchanged.
TEST(ComparisonColumns, ReducedHeaderCaptions) {
    struct Case {
        const char* caption;
        const char* header;
    } cases[] = {
        {"A&nnual Premium", "Annual"},
        {"&Half Premium", "Half"},
        {"&Monthly Premium/W", "Monthly/W"},
        {"Accumulated", "Accumulated"},
        {"&Quarterly Premium", "Quarterly"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReduceHeaderCaption(c.caption), c.header) << c.caption;
}

// A letter without a text of its own, the blank included, reads "?".
TEST(ComparisonColumns, HealthLettersAndNumberPrefixes) {
    EXPECT_EQ(HealthStatusText('G'), "Go");
    EXPECT_EQ(HealthStatusText('N'), "No");
    EXPECT_EQ(HealthStatusText('I'), "Nc");
    EXPECT_EQ(HealthStatusText('H'), "?");
    EXPECT_EQ(HealthStatusText(' '), "?");
    // The prefix is five characters wide for one, two and three digits, so the names behind it
    // line up; at three digits the blank after the colon is given up for that.
    EXPECT_EQ(ResultNumberPrefix(1), "  1: ");
    EXPECT_EQ(ResultNumberPrefix(9), "  9: ");
    EXPECT_EQ(ResultNumberPrefix(10), " 10: ");
    EXPECT_EQ(ResultNumberPrefix(123), " 123:");
}

// A typed row read from the texts and figures the engine gives; a row without
// a premium is rejected, its premium text the reject reason.
ComparisonRow Line(const char* code, const char* company, const char* product, const char* premium = nullptr) {
    // Has to be settled before premium receives its default text, because the null pointer is the
    // only sign of a quoted row.
    const bool quoted = premium == nullptr;
    TProductLineFigures figures{};
    // The figures are filled in for a rejected row as well; the two flags on the next line are
    // what say whether they count.
    figures.Premium = figures.SecondPremium = 1234;
    figures.HasPremium = figures.HasSecondPremium = quoted ? 1 : 0;
    if (quoted) premium = "1,234.00";
    ComparisonResultLine line;
    line.companyCode = code;
    line.companyName = company;
    line.productName = product;
    line.classText = "Pf";
    line.premium1 = premium;
    line.premium2 = premium;
    line.healthLetter = 'G';
    // Status 1 stands for a rejection here, 0 for a quoted row; the yellow and fee marks are both
    // off.
    return ComparisonService::Typed(line, figures, quoted ? 0 : 1, false, false);
}

// Names of 130 and 180 pixels, premium columns of 70 (each) and the class
// column of 30 at the grid's widths; a reason of the given width.
TEST(ComparisonColumns, NamesAndReasonsWholeWhileTheWidthAllows) {
    struct Case {
        const char* what;
        int available, firstPremium, reason;
        ComparisonWidths widths;
    } cases[] = {
        // 560 - 30 - 70 leaves 460 for the names: 150 over their needs, halved.
        {"no reason", 560, 0, 0, {205, 255, 0, 70}},
        // The reason takes 70 of the names' surplus of 150.
        {"a reason", 560, 0, 140, {170, 220, 0, 140}},
        // Over both premium columns: 30 more, 15 each.
        {"a reason over two", 560, 70, 170, {155, 205, 85, 85}},
        // 300 for names that need 310: no room for the reason, names shrink by their needs.
        {"no room", 400, 0, 140, {125, 175, 0, 70}},
        {"narrowest names", 150, 0, 0, {60, 60, 0, 70}},
    };
    for (const Case& c : cases) {
        // With a reason over two columns, 560 - 30 - 140 leaves 390 for names that need 310. The
        // reason takes 30 of the 80 to spare, and the other 50 is split as 25 each: 155 and 205.
        ComparisonWidthNeeds needs;
        needs.available = c.available;
        needs.company = 130;
        needs.product = 180;
        needs.firstPremium = c.firstPremium;
        needs.premium = 70;
        needs.reason = c.reason;
        needs.fixed = 30;
        // A name column never goes below 60, even if the columns then exceed the width. In the
        // narrowest case 60 + 60 + 70 + 30 makes 220 where only 150 is available.
        const ComparisonWidths widths = FitComparisonColumns(needs);
        EXPECT_EQ(widths.company, c.widths.company) << c.what;
        EXPECT_EQ(widths.product, c.widths.product) << c.what;
        EXPECT_EQ(widths.firstPremium, c.widths.firstPremium) << c.what;
        EXPECT_EQ(widths.premium, c.widths.premium) << c.what;
    }
}

TEST(ComparisonRows, RepeatedNamesAreBlankAndNumberingCountsShownNames) {
    std::vector<ComparisonRow> lines = {
        Line("AAAA", "Alpha Life", "Term 20"), Line("AAAA", "Alpha Life", "Term 20"),
        Line("AAAA", "Alpha Life", "Term 20 Plus"), Line("BBBB", "Beta", "T20"),
    };
    ComparisonLayout layout;
    // Numbering is off unless asked for, and the number is part of the company cell's text.
    layout.numberResults = true;
    auto rows = ComparisonRows::Build(lines, layout);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Cell(ComparisonColumns::Company), "  1: Alpha Life");
    // Company and product both match the row above, so both cells are blank and no number is used
    // up. The premium is still shown.
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Company), "");
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Product), "");
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Premium), "1,234.00");
    // A different product brings the company name back. It gets number 2 although it is the third
    // row, since the blank row was not counted.
    EXPECT_EQ(rows[2].Cell(ComparisonColumns::Company), "  2: Alpha Life");
    EXPECT_EQ(rows[3].Cell(ComparisonColumns::Company), "  3: Beta");
    // Ordered by product name every row shows its names.
    layout.sortCol = ComparisonColumns::Product;
    rows = ComparisonRows::Build(lines, layout);
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Company), "  2: Alpha Life");
}

TEST(ComparisonRows, TenthResultHasOneBlank) {
    std::vector<ComparisonRow> lines;
    // The codes differ while the names are all alike. Every row still counts as a new company,
    // because repeats are told by the code and not by the name shown.
    for (int i = 0; i < 10; ++i) lines.push_back(Line(std::to_string(1000 + i).c_str(), "Co", "P"));
    ComparisonLayout layout;
    layout.numberResults = true;
    auto rows = ComparisonRows::Build(lines, layout);
    EXPECT_EQ(rows[9].Cell(ComparisonColumns::Company), " 10: Co");
}

// Two rules meet here. A rejected row has an empty health cell, and a quoted row shows "?" until
// healthValid is set, whatever letter it holds.
TEST(ComparisonRows, RejectReasonClearsHealthAndInvalidAnalysisShowsQuestionMark) {
    std::vector<ComparisonRow> lines = {Line("AAAA", "A", "P"), Line("BBBB", "B", "Q", "Not Available")};
    ComparisonLayout layout;
    auto rows = ComparisonRows::Build(lines, layout);
    EXPECT_EQ(rows[0].Cell(ComparisonColumns::Health), "?");
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Health), "");
    layout.healthValid = true;
    rows = ComparisonRows::Build(lines, layout);
    EXPECT_EQ(rows[0].Cell(ComparisonColumns::Health), "Go");
}

TEST(ComparisonRows, MultiCategoryHeadersRestartNumberingAndSkipEmptyCategories) {
    std::vector<ComparisonRow> lines = {
        Line("AAAA", "A", "T10"), Line("BBBB", "B", "T10"),  // 10 year term
        Line("AAAA", "A", "T20"),                            // 20 year term; 30 year term has none
    };
    ComparisonLayout layout;
    layout.numberResults = true;
    layout.categories = {{"10 Year Term", 2}, {"30 Year Term", 0}, {"20 Year Term", 1}};
    auto rows = ComparisonRows::Build(lines, layout);
    // Three lines and two headers, as the category with a count of 0 gets none.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].Cell(ComparisonColumns::Company), "10 Year Term");
    EXPECT_EQ(rows[1].Cell(ComparisonColumns::Company), "  1: A");
    EXPECT_EQ(rows[2].Cell(ComparisonColumns::Company), "  2: B");
    EXPECT_EQ(rows[3].Cell(ComparisonColumns::Company), "20 Year Term");
    // Number 1 again: the count starts over under each header.
    EXPECT_EQ(rows[4].Cell(ComparisonColumns::Company), "  1: A");
    // Grid rows are 1-based; header rows map to -1.
    int expected[] = {-1, -1, 0, 1, -1, 2, -1};
    // Index 0 is the grid's own header row and 6 lies past the five rows; both give -1, as the
    // category headers do, so a caller needs just one test.
    for (int idx = 0; idx <= 6; ++idx) EXPECT_EQ(ComparisonRows::GetMappedRow(rows, idx), expected[idx]) << idx;
}

TEST(ComparisonRows, SmokerSplitHeaderRows) {
    std::vector<ComparisonRow> lines = {Line("AAAA", "A", "T"), Line("BBBB", "B", "T"),
                                               Line("AAAA", "A", "T"), Line("CCCC", "C", "T")};
    // Each row says which rates it was quoted at; a new order may mix them.
    for (size_t i : {1u, 2u}) lines[i].nonSmokerRates = true;
    ComparisonLayout layout;
    layout.smokerSplit = true;
    auto rows = ComparisonRows::Build(lines, layout);
    // Four lines and two headers. Unlike a category header, these put their text in the product
    // column.
    ASSERT_EQ(rows.size(), 6u);
    // Grid rows 1 and the number of non-smoker rows + 2 are the headers.
    EXPECT_EQ(rows[0].Cell(ComparisonColumns::Product), "Non Smoker Rates");
    EXPECT_EQ(rows[3].Cell(ComparisonColumns::Product), "Smoker Rates");
    int expected[] = {-1, 1, 2, -1, 0, 3};
    for (int idx = 1; idx <= 6; ++idx) EXPECT_EQ(ComparisonRows::GetMappedRow(rows, idx), expected[idx - 1]);
    // The smoker part starts a new group even for the same company.
    EXPECT_EQ(rows[2].Cell(ComparisonColumns::Company), "A");
    EXPECT_EQ(rows[4].Cell(ComparisonColumns::Company), "A");
}

// The two flags of LeftClick are Ctrl and Shift. A plain click selects one row, Ctrl adds or
// removes one, and Shift selects the span up to the clicked row.
TEST(ComparisonSelection, ClicksAndArrowKeys) {
    ComparisonSelection selection;
    selection.LeftClick(3, false, false);
    EXPECT_EQ(selection.Rows(), std::vector<int>({3}));
    selection.LeftClick(5, true, false);
    EXPECT_EQ(selection.Rows(), std::vector<int>({3, 5}));
    selection.LeftClick(3, true, false);
    EXPECT_EQ(selection.Rows(), std::vector<int>({5}));
    // Ctrl never empties the selection.
    selection.LeftClick(5, true, false);
    EXPECT_EQ(selection.Rows(), std::vector<int>({5}));
    // The span starts at row 5, the one row left, and includes both ends.
    selection.LeftClick(8, false, true);
    EXPECT_EQ(selection.Rows(), std::vector<int>({5, 6, 7, 8}));
    EXPECT_TRUE(selection.InRowsSel(7));
    // Right click inside the span keeps it, outside moves it keeping its length.
    selection.RightClick(6, 20);
    EXPECT_EQ(selection.Rows(), std::vector<int>({5, 6, 7, 8}));
    // The span has four rows, so moving it to 10 selects 10 to 13.
    selection.RightClick(10, 20);
    EXPECT_EQ(selection.Rows(), std::vector<int>({10, 11, 12, 13}));
    // Down leaves from the end of the span, 13, and selects only the next row.
    EXPECT_TRUE(selection.Down(20));
    EXPECT_EQ(selection.Rows(), std::vector<int>({14}));
    // The argument is the last row there is. At that row the selection stays and the answer is
    // false.
    EXPECT_FALSE(selection.Down(14));
    selection.Reset(2);
    EXPECT_TRUE(selection.Up());
    EXPECT_EQ(selection.Rows(), std::vector<int>({1}));
    // Rows count from 1, so there is nothing above row 1.
    EXPECT_FALSE(selection.Up());
}

// An answer of -1 means ask again. A second -1 ends the lookup with 0 rows, so the 9 in the third
// case is never read.
TEST(ComparisonLookup, MinusOneIsAskedAgainOnceAtMost) {
    struct Case {
        std::vector<int> answers;
        int count, calls;
    } cases[] = {{{7}, 7, 1}, {{-1, 5}, 5, 2}, {{-1, -1, 9}, 0, 2}, {{0}, 0, 1}};
    for (const auto& c : cases) {
        ComparisonLookup lookup;
        size_t next = 0;
        EXPECT_EQ(lookup.Run([&] { return c.answers[next++]; }), c.count);
        EXPECT_EQ(lookup.EngineCalls(), c.calls);
        // The running state must be cleared however the lookup ended, or the next one would be
        // refused.
        EXPECT_FALSE(lookup.Running());
    }
}

// The inner Run starts while the outer one is still in its callback. It is turned away without
// calling its function, and the outer lookup keeps its own result of 4.
TEST(ComparisonLookup, NestedLookupMakesNoEngineCall) {
    ComparisonLookup lookup;
    int nested = 0;
    EXPECT_EQ(lookup.Run([&] {
        nested = lookup.Run([] { return 3; });
        return 4;
    }),
              4);
    EXPECT_EQ(nested, ComparisonLookup::Refused);
    EXPECT_EQ(lookup.EngineCalls(), 1);
}

// The health rejection hint collects each refusing life's reasons under the
// product code; lives the validation passes add nothing.
TEST(ComparisonHealthHint, ReasonsOfTheRefusingLives) {
    // The client types as the client window's tabs have them, blanks included.
    const HealthHintLife first{"A1AP", 0, " Primary Insured "};
    const HealthHintLife second{"A1AR", 1, " Second Insured [for Multilife]"};
    // Results 1 and 3 are refusals, 0 and 2 are not. A single life gives bare reasons; with two
    // lives each part is headed by the client type, trimmed of its blanks, and a line of 38 dashes
    // parts them. Multi-life repeats the product code for the second life, joint does not.
    struct Case {
        const char* what;
        std::vector<HealthHintLife> lives;
        bool multiLife;
        std::vector<ClientHealth::ProductCheck> checks;
        std::string hint;
    } cases[] = {
        {"one life refused", {first}, false, {{1, "Smoker for 2 years."}},
         "Alpha Life\nProduct Code - A1AP\n\nSmoker for 2 years."},
        {"one life without a class", {first}, false, {{3, "Weight."}}, "Alpha Life\nProduct Code - A1AP\n\nWeight."},
        {"one life passed", {first}, false, {{0, "ignored"}}, ""},
        {"a don't-know result is no refusal", {first}, false, {{2, "ignored"}}, ""},
        {"two lives refused, multi-life of two classes", {first, second}, true, {{1, "Tobacco."}, {1, "Pressure."}},
         "Alpha Life\nProduct Code - A1AP\n\nPrimary Insured Rejection Reasons:\nTobacco." + std::string(38, '-') +
             "\nProduct Code - A1AR\n\nSecond Insured [for Multilife] Rejection Reasons:\nPressure."},
        {"two lives refused, joint", {first, second}, false, {{1, "Tobacco."}, {3, "Pressure."}},
         "Alpha Life\nProduct Code - A1AP\n\nPrimary Insured Rejection Reasons:\nTobacco." + std::string(38, '-') +
             "\nSecond Insured [for Multilife] Rejection Reasons:\nPressure."},
        {"only the second life refused", {first, second}, true, {{0, ""}, {1, "Pressure."}},
         "Alpha Life\nProduct Code - A1AR\n\nSecond Insured [for Multilife] Rejection Reasons:\nPressure."},
    };
    // A new list for each case, so that the number of questions can be compared with the number of
    // lives.
    for (const Case& c : cases) {
        std::vector<int> asked;
        const std::string hint = ComparisonHealthHint::Text("Alpha Life", c.lives, c.multiLife, [&](int life) {
            asked.push_back(life);
            // The life's own number, 0 or 1, picks its check, so checks are listed in the order of
            // the lives.
            return c.checks[static_cast<size_t>(life)];
        });
        EXPECT_EQ(hint, c.hint) << c.what;
        // A life that passes is asked about too, and a refusal of the first does not end the
        // questions.
        EXPECT_EQ(asked.size(), c.lives.size()) << c.what;
    }
}

// A smoker adds 2 and a class other than the preferred ones adds 1: "P+" with a smoker is 2 + 0,
// "Rg" with a smoker is 2 + 1.
TEST(ComparisonHealthHint, StatusFromClassAndSmoker) {
    EXPECT_EQ(ComparisonHealthHint::Status("Pf", false, false), 0);
    EXPECT_EQ(ComparisonHealthHint::Status("Rg", false, false), 1);
    EXPECT_EQ(ComparisonHealthHint::Status("P+", true, false), 2);
    EXPECT_EQ(ComparisonHealthHint::Status("Rg", true, false), 3);
    // The non-smoker part of a smoker-split layout quotes a smoker as a non-smoker.
    EXPECT_EQ(ComparisonHealthHint::Status("Rg", true, true), 1);
    // An empty class text counts as not preferred.
    EXPECT_EQ(ComparisonHealthHint::Status("", false, false), 1);
}

}  // namespace
