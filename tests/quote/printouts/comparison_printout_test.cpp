// The comparison printout: its page plan as tables of cases, and the pages
// it records, read back through the fixed-pitch measurer.

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "frame/core/print_strings.h"
#include "frame/core/program_context.h"
#include "print/pages/print_fonts.h"
#include "quote/printouts/comparison_printout.h"
#include "quote/printouts/comparison_printout_plan.h"
#include "quote/printouts/joint_age_list.h"
#include "quote/printouts/printout_legend.h"
#include "quote/single/single_cash_values.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "tests/support/test_program.h"

namespace {

// Builds plan rows with the valid ones first and the rejected ones behind them. The valid rows
// rely on the default values of ComparisonPlanRow, which describe a valid product that is neither
// a header nor highlighted.
std::vector<ComparisonPlanRow> Rows(int valid, int rejected = 0) {
    std::vector<ComparisonPlanRow> rows(static_cast<size_t>(valid));
    for (int i = 0; i < rejected; ++i) rows.push_back({false, false, false});
    return rows;
}

// A header row, then count products.
void AddGroup(std::vector<ComparisonPlanRow>& rows, int count, bool nonSmoker = false) {
    // The header takes a grid row of its own. As grid rows count from 1, a first group of 8
    // products occupies rows 2 to 9 and the next header is row 10.
    rows.push_back({true, true, false});
    for (int i = 0; i < count; ++i) rows.push_back({false, true, false, nonSmoker});
}

// Both ends are included: Range(5, 7) gives 5, 6, 7. If last is below first, the result is empty.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int r = first; r <= last; ++r) out.push_back(r);
    return out;
}

// One planning problem with its expected outcome. The cases are used twice: PagesOfEachLayout
// checks the bare plan, and EveryPlannedPageIsRecordedWithItsNumberAndTotal prints the same cases.
// Comparison pages, copies included, and list pages together make up the size of pageRows.
struct PlanCase {
    const char* what;
    ComparisonPlanInput input;
    int comparisonPages;
    int listPages;
    std::vector<std::vector<int>> pageRows;  // rows of each page, in order
};

std::vector<PlanCase> PlanCases() {
    std::vector<PlanCase> cases;
    // For cases with a single list of products: just the rows and the two page limits are set, and
    // the layout and all switches stay at their defaults.
    auto plain = [](std::vector<ComparisonPlanRow> rows, int comp, int sum) {
        ComparisonPlanInput in;
        in.rows = std::move(rows);
        in.compPrint = comp;
        in.sumPrint = sum;
        return in;
    };
    // The limits are upper bounds, not page counts. Four rows fit on one comparison page of six,
    // so the second comparison page and the list page are not used.
    cases.push_back({"4 valid rows, 2 comparison pages: one page of two blocks, no rows left",
                     plain(Rows(4), 2, 1), 1, 0, {Range(1, 4)}});
    // Rejected rows never reach a comparison page here, but they do appear on the list: rows 5 to
    // 7 are the rejected ones.
    cases.push_back({"4 valid and 3 rejected rows: the list page takes the rest",
                     plain(Rows(4, 3), 2, 1), 1, 1, {Range(1, 4), Range(5, 7)}});
    // Two comparison pages show 2 times 6 = 12 rows, which leaves 88. A list page takes 49, so the
    // rest splits into 49 and 39, and the third list page allowed stays unused.
    cases.push_back({"100 counted, 12 shown, 3 summary pages: 88 rows on two list pages",
                     plain(Rows(100), 2, 3), 2, 2, {Range(1, 6), Range(7, 12), Range(13, 61), Range(62, 100)}});
    // Guards the rounding at the boundary: 61 - 12 = 49 fills one list page exactly and must not
    // start an empty second one.
    cases.push_back({"a remainder of exactly 49 rows makes one list page, not two",
                     plain(Rows(61), 2, 3), 2, 1, {Range(1, 6), Range(7, 12), Range(13, 61)}});
    // With no list pages allowed, rows 7 to 20 are simply not printed.
    cases.push_back({"no summary pages", plain(Rows(20), 1, 0), 1, 0, {Range(1, 6)}});
    cases.push_back({"no comparison pages: the list starts at row 1", plain(Rows(10), 0, 2), 0, 1, {Range(1, 10)}});
    cases.push_back({"no rows: no page at all", plain({}, 2, 2), 0, 0, {}});
    {
        ComparisonPlanInput in = plain(Rows(10), 2, 0);
        // The first page is planned for both clients together and then for each of the two
        // clients. The second page is planned once, which makes 3 + 1 = 4 comparison pages.
        in.individualClientPages = true;
        cases.push_back({"individual client pages: the first page three times", in, 4, 0,
                         {Range(1, 6), Range(1, 6), Range(1, 6), Range(7, 10)}});
    }
    {
        ComparisonPlanInput in = plain(Rows(10), 2, 0);
        // Both pages are doubled, so 10 rows on 2 pages give 4 pages, with the two copies of the
        // same rows next to each other.
        in.orderedPage = true;
        cases.push_back({"accumulations: each page after its ordered copy", in, 4, 0,
                         {Range(1, 6), Range(1, 6), Range(7, 10), Range(7, 10)}});
    }
    {
        // Grid: header, 8 products (rows 2-9), header (10), 3 products (11-13).
        ComparisonPlanInput in;
        AddGroup(in.rows, 8);
        AddGroup(in.rows, 3);
        in.layout = ComparisonPrintLayout::MultiCategory;
        // The limit applies to each category separately: the first takes two pages for its 8
        // products and the second one page for its 3, three in all although the limit is 2. Header
        // rows 1 and 10 are on no page, and a page never mixes categories.
        in.compPrint = 2;
        in.sumPrint = 3;  // no list pages beside comparison pages
        cases.push_back({"multiple categories: pages per category", in, 3, 0,
                         {Range(2, 7), Range(8, 9), Range(11, 13)}});
        // Changing the input here does not disturb the case above, because push_back stored its
        // own copy.
        in.compPrint = 1;
        cases.push_back({"multiple categories, one page each", in, 2, 0, {Range(2, 7), Range(11, 13)}});
    }
    {
        // Grid: "Non Smoker Rates" (1), 8 products (2-9), "Smoker Rates" (10), 4 (11-14).
        ComparisonPlanInput in;
        AddGroup(in.rows, 8, true);
        AddGroup(in.rows, 4);
        in.layout = ComparisonPrintLayout::SmokerSplit;
        // Besides the rows themselves, the split layout takes the count of valid non-smoker rows.
        // Eight rows need two pages of six, but compPrint = 1 allows one, so rows 8 and 9 are
        // dropped.
        in.numValidNonSmoke = 8;
        in.compPrint = 1;
        in.sumPrint = 0;
        cases.push_back({"smoker split: non-smoker pages first", in, 2, 0, {Range(2, 7), Range(11, 14)}});
        in.compPrint = 2;
        cases.push_back({"smoker split, two pages each", in, 3, 0, {Range(2, 7), Range(8, 9), Range(11, 14)}});
        // The health analysis passed fewer rows at non-smoker rates than the
        // grid lists there: as many pages as those need, each of six rows.
        in.numValidNonSmoke = 3;
        cases.push_back({"smoker split, 3 passed at non-smoker rates", in, 2, 0, {Range(2, 7), Range(11, 14)}});
        // With a count of 0 the non-smoker part gets no page at all, although rows 2 to 9 are
        // still in the grid. The smoker pages are not affected.
        in.numValidNonSmoke = 0;
        cases.push_back({"smoker split, none passed at non-smoker rates", in, 1, 0, {Range(11, 14)}});
        in.numValidNonSmoke = 8;
        // Index 2 of the vector is grid row 3, since grid rows count from 1. The seven rows left
        // are packed without a gap, so row 8 moves up to the first page and row 9 stands alone on
        // the second.
        in.rows[2].valid = false;
        cases.push_back({"smoker split, a rejected row is left out", in, 3, 0,
                         {{2, 4, 5, 6, 7, 8}, {9}, Range(11, 14)}});
    }
    return cases;
}

// Compares every case with its plan, then checks rules that hold for any plan, so a new case is
// covered by them without more work.
TEST(ComparisonPrintoutPlan, PagesOfEachLayout) {
    for (const PlanCase& c : PlanCases()) {
        const ComparisonPagePlan plan = ComparisonPagePlan::Make(c.input);
        EXPECT_EQ(plan.ComparisonPages(), c.comparisonPages) << c.what;
        EXPECT_EQ(plan.ListPages(), c.listPages) << c.what;
        // An ASSERT, since the next line indexes the planned pages by the expected count.
        ASSERT_EQ(plan.PageCount(), static_cast<int>(c.pageRows.size())) << c.what;
        for (size_t i = 0; i < c.pageRows.size(); ++i) EXPECT_EQ(plan.Pages()[i].gridRows, c.pageRows[i]) << c.what;
        // Every page fits its kind and lies inside the grid.
        for (const PlannedPage& page : plan.Pages()) {
            EXPECT_FALSE(page.gridRows.empty()) << c.what;
            // A comparison page holds three blocks of two products, hence 6. A list page holds 49
            // rows.
            const size_t limit = page.kind == PlannedPage::Comparison ? 6 : 49;
            EXPECT_LE(page.gridRows.size(), limit) << c.what;
            for (int r : page.gridRows) EXPECT_TRUE(r >= 1 && r <= static_cast<int>(c.input.rows.size())) << c.what;
        }
    }
}

TEST(ComparisonPrintoutPlan, CopiesCarryTheirClientAndOrderedMark) {
    ComparisonPlanInput in;
    in.rows = Rows(10);
    in.compPrint = 2;
    in.sumPrint = 0;
    in.individualClientPages = true;
    ComparisonPagePlan plan = ComparisonPagePlan::Make(in);
    ASSERT_EQ(plan.PageCount(), 4);
    // The value -1 stands for all clients together, 0 and 1 for a single client. The last page is
    // the second one of the survey, which has no copies for single clients.
    const int clients[] = {-1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plan.Pages()[static_cast<size_t>(i)].clientNum, clients[i]);

    // The same input is used again, so the earlier switch must be cleared first. Otherwise both
    // kinds of copies would be requested at once.
    in.individualClientPages = false;
    in.orderedPage = true;
    plan = ComparisonPagePlan::Make(in);
    // The ordered copy comes before the plain one for each page, so the marks alternate instead of
    // all ordered pages leading.
    const bool ordered[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plan.Pages()[static_cast<size_t>(i)].ordered, ordered[i]);
}

TEST(ComparisonPrintoutPlan, GuaranteedOnlyLeavesHighlightedRowsUncounted) {
    ComparisonPlanInput in;
    in.rows = Rows(10);
    // Four of ten rows are highlighted, and with guaranteedOnly they fall out of both counts: 10 -
    // 4 = 6.
    for (size_t i = 0; i < 4; ++i) in.rows[i].highlighted = true;
    in.guaranteedOnly = true;
    const ComparisonPagePlan plan = ComparisonPagePlan::Make(in);
    EXPECT_EQ(plan.CountedRows(), 6);
    EXPECT_EQ(plan.ValidRows(), 6);
}

TEST(ComparisonPrintoutLegend, LongLegendSplitsBeforeItsMarks) {
    // The language belongs to the program context that the tests share, so it is set here and not
    // taken over from whichever test ran before.
    TestProgram::Context().IsFrench = 0;
    PrintoutLegendFlags all;
    all.Astericks = all.Waviers = all.Best = all.FeeReduced = true;
    const std::string legend = BuildLegendString(all, false);
    // A precondition of the test: the legend must be longer than 80 characters for the split below
    // to be meaningful.
    ASSERT_GT(legend.size(), 80u);
    EXPECT_EQ(legend.back(), 't') << "the final comma is removed: " << legend;
    auto [first, second] = SplitLegend(legend);
    // rfind with position 0 tests for a prefix: it returns 0 when the text starts with the mark.
    // The second part has to open with its mark so that a mark and its explanation stay on one
    // line.
    EXPECT_EQ(second.rfind("**", 0), 0u) << second;
    // Splitting may neither lose nor add a character, not even a blank at the seam.
    EXPECT_EQ(first + second, legend);

    PrintoutLegendFlags fee = all;
    // Without Best the legend no longer splits at "**". It is still too long for one line, so the
    // break has to fall at the "#" mark, and not within the text at " Premium".
    fee.Best = false;
    const std::string noBest = BuildLegendString(fee, false);
    ASSERT_GT(noBest.size(), 80u);
    EXPECT_EQ(SplitLegend(noBest).second.rfind(" Premium", 0), std::string::npos);
    EXPECT_EQ(SplitLegend(noBest).second.rfind("#", 0), 0u);

    PrintoutLegendFlags one;
    // A single entry is short enough for one line, so the second part stays empty. With no flags
    // set there is no legend at all.
    one.Astericks = true;
    EXPECT_TRUE(SplitLegend(BuildLegendString(one, false)).second.empty());
    EXPECT_TRUE(BuildLegendString(PrintoutLegendFlags(), false).empty());
}

TEST(ComparisonPrintoutPremiumRows, RowsChosenFromTheSingleProductGrid) {
    // Row 0 holds the headings. Columns 1 and 2 are the annual pair, column 3 the years, and
    // columns 4 and 5 the second pair that the modal, ordered and waiver choices read. Ages 35 and
    // 36 repeat the same premiums to test the removal of repeated rows.
    SingleProductGrid grid{{"Age", "Current", "Guar", "Yrs", "Mthly", "Mthly G"},
                           {"35", "100.00", "150.00", "10", "9.00", "13.00"},
                           {"36", "100.00", "150.00", "5", "9.00", "13.00"},
                           {"45", "200.00 *", "300.00", "", "18.00", "27.00"},
                           {"55", "400.00", "600.00", "", "36.00", "54.00"},
                           // Lines without premiums print in no mode.
                           {"0", "", "", "", "", ""},
                           {"", "", "", "", "", ""}};
    // Each case names the rows expected as label, first value and second value. In the waiver case
    // a filled years column marks rows with waiver: ages 35 and 36 read columns 4 and 5, age 45 is
    // the first row without years and gets "-W", and age 55 goes back to columns 1 and 2. There
    // the repeated row for age 36 stays.
    struct Case {
        const char* what;
        PremiumRowChoice choice;
        std::vector<std::array<std::string, 3>> rows;
        bool projected, waiver;
    } cases[] = {
        {"annual: a repeated row is left out", {false, false, true, false, false},
         {{"Age 35", "100.00", "150.00"}, {"Age 45", "200.00 *", "300.00"}, {"Age 55", "400.00", "600.00"}},
         true, false},
        {"guaranteed only: the first value empty", {false, false, true, false, true},
         {{"Age 35", "", "150.00"}, {"Age 45", "", "300.00"}, {"Age 55", "", "600.00"}}, false, false},
        {"modal: columns 4 and 5", {false, true, false, false, false},
         {{"Age 35", "9.00", "13.00"}, {"Age 45", "18.00", "27.00"}, {"Age 55", "36.00", "54.00"}}, false, false},
        {"ordered page: years, lines without years left out", {true, false, false, false, false},
         {{"10 Yrs", "9.00", "13.00"}, {" 5 Yrs", "9.00", "13.00"}},
         false, false},
        {"waiver: with-waiver values until the row where the waiver stops", {false, false, false, true, false},
         {{"Age 35", "9.00", "13.00"}, {"Age 36", "9.00", "13.00"}, {"Age 45 -W", "18.00", "27.00"},
          {"Age 55", "400.00", "600.00"}},
         false, true},
    };
    for (const Case& c : cases) {
        // Fresh flags for each case, because Select reports through them which legend entries the
        // chosen rows need.
        PrintoutLegendFlags flags;
        const auto rows = ComparisonPremiumRows::Select(grid, c.choice, flags);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].label, c.rows[i][0]) << c.what;
            EXPECT_EQ(rows[i].value1, c.rows[i][1]) << c.what;
            EXPECT_EQ(rows[i].value2, c.rows[i][2]) << c.what;
        }
        // The projected mark follows what is printed, not what the grid holds: "200.00 *" sets it
        // in the annual case, but not when the first value is left empty or another column is
        // read.
        EXPECT_EQ(flags.Astericks, c.projected) << c.what;
        EXPECT_EQ(flags.Waviers, c.waiver) << c.what;
    }
}

// A block's cash-value rows: the age of either set and the first value of each.
TEST(ComparisonPrintoutPremiumRows, CashRowsFromTheCashValueGrid) {
    SingleCashValues grid;
    grid.shown = true;
    // Columns 0 to 2 belong to the cash values and 3 to 5 to the paid-up values, each with a label
    // and two value columns. The data starts at row 2, below the headings.
    grid.cells[0] = {"Cash Values", "", "", "Paid-up Values", "", ""};
    grid.cells[1] = {"", "Guar", "", "", "Guar", ""};
    grid.cells[2] = {"  10 Years", "1,200", "", "  10 Years", "5,000", ""};
    grid.cells[3] = {"  Age 65", "", "9,800", "", "", ""};
    grid.cells[4] = {"", "", "", "  Age 70", "", "41,000"};
    ComparisonPrintedProduct product;
    // The rows are filled so that each fallback is used once. Age 65 has its cash value in the
    // second column, and Age 70 has a label on the paid-up side only. Blanks in front of a label
    // are removed.
    ComparisonCashRows::Take(grid, product);
    EXPECT_EQ(product.cashHeading, "Cash Values");
    EXPECT_EQ(product.paidHeading, "Paid-up Values");
    ASSERT_EQ(product.cashRows.size(), 3u);
    const std::array<std::array<std::string, 3>, 3> expected{{{"10 Years", "1,200", "5,000"},
                                                               {"Age 65", "9,800", ""},
                                                               {"Age 70", "", "41,000"}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(product.cashRows[i].label, expected[i][0]) << i;
        EXPECT_EQ(product.cashRows[i].value1, expected[i][1]) << i;
        EXPECT_EQ(product.cashRows[i].value2, expected[i][2]) << i;
    }
    // The product still holds the rows taken above. Taking a grid that is not shown must clear
    // them, or a product used again would print the values of an earlier one.
    grid.shown = false;
    ComparisonCashRows::Take(grid, product);
    EXPECT_FALSE(product.ShowsCashValues());
}

// A grid of valid results; every second one highlighted.
std::vector<ComparisonPrintRow> GridRows(int count) {
    std::vector<ComparisonPrintRow> rows;
    for (int i = 0; i < count; ++i) {
        ComparisonPrintRow row;
        // Result numbers count from 0, so result i stands in grid row i + 1. Highlighted results
        // are the odd ones, which the guaranteed-only test relies on.
        row.grid = ComparisonResultRow(i);
        row.highlighted = i % 2 == 1;
        rows.push_back(row);
    }
    return rows;
}

// The base that the page tests start from: an English survey for one client. Tests change their
// own copy, so one test's options do not carry over to another.
ComparisonPrintoutSettings Settings() {
    ComparisonPrintoutSettings s;
    s.categoryText = "10 Year Level Term";
    s.modeLabel = "Annual Premiums";
    s.font = PrintFont("Courier New", 10);
    std::strcpy(s.blockClient.Name, "Pat Client");
    s.blockClient.FaceAmount = 250000;
    s.blockClient.Male = 1;
    s.clients[0].name = "Pat Client";
    return s;
}

// Plans and records one printout, then keeps what the tests inspect: the pages, the plan and the
// quotes asked for. The source is a member because its list of quotes is read after the printout
// itself is gone.
struct Recorded {
    TestRecorder recorder;
    FakeProductSource source;
    ComparisonPagePlan plan;

    Recorded(const ComparisonPrintoutSettings& settings, int rows, int comp, int sum) {
        TestProgram::Context().IsFrench = 0;
        ComparisonPrintout printout(settings, GridRows(rows), source);
        // The plan is made from the printout's own view of its rows, and the same printout then
        // records it. Pages for single clients are switched off here, so tests that need them
        // build the printout themselves.
        plan = ComparisonPagePlan::Make(printout.PlanInput(comp, sum, false));
        printout.Record(*recorder.printer, plan);
    }
    // Pages are numbered from 1, as they are printed.
    const RecordedPage& Page(int n) const { return recorder.printer->GetPages(n); }
    int Pages() const { return recorder.printer->GetPageCount(); }
};

TEST(ComparisonPrintoutPages, HeadingBlocksAndPageNumbers) {
    // 61 results with 2 comparison pages show 12 products, and the 49 left fit one list page,
    // although three are allowed.
    Recorded doc(Settings(), 61, 2, 3);
    // Two comparison pages and one list page of the remaining 49 rows.
    ASSERT_EQ(doc.Pages(), 3);
    ASSERT_EQ(doc.plan.PageCount(), 3);
    for (int n = 1; n <= doc.Pages(); ++n)
        EXPECT_FALSE(LineWith(PageLines(doc.Page(n)), "Page " + std::to_string(n) + " of 3").empty()) << n;

    const auto lines = PageLines(doc.Page(1));
    EXPECT_FALSE(LineWith(lines, "10 Year Level Term Survey").empty());
    EXPECT_FALSE(LineWith(lines, "Prepared for Pat Client").empty());
    // Three blocks of two products: companies 0 to 5, side by side in bold.
    const std::string bold = BoldRuns(doc.Page(1));
    for (int i = 0; i < 6; ++i) EXPECT_NE(bold.find("Company " + std::to_string(i)), std::string::npos) << i;
    // Finding both names in one line proves that the two products of a block stand beside each
    // other and not one below the other.
    const std::string pair = LineWith(lines, "Company 0");
    EXPECT_NE(pair.find("Company 1"), std::string::npos) << pair;
    // The comparison pages ask for 2 times 6 quotes. The list page asks for none and prints from
    // the grid rows alone.
    EXPECT_EQ(doc.source.quoted.size(), 12u);
    EXPECT_EQ(doc.source.quoted[6].first, 6) << "page 2 starts after the last row of page 1";
    // Projected values of the odd products bring the legend.
    EXPECT_FALSE(LineWith(lines, "Legend:").empty());
    EXPECT_FALSE(LineWith(lines, "Age 35").empty());

    const auto list = PageLines(doc.Page(3));
    // The list goes on where the comparison pages stopped: results 0 to 11 are shown there, so 12
    // is the first here and 60 the last.
    EXPECT_FALSE(LineWith(list, "Company 12").empty());
    EXPECT_FALSE(LineWith(list, "Company 60").empty());
    EXPECT_TRUE(LineWith(list, "Company 11|").empty());
    // Result 13 is odd and so highlighted, which is why its value carries the asterisk on the list
    // page as well.
    EXPECT_NE(LineWith(list, "Company 13").find("513.00 *"), std::string::npos);
}

TEST(ComparisonPrintoutPages, GuaranteedOnlyLeavesTheFirstValuesEmpty) {
    ComparisonPrintoutSettings s = Settings();
    s.guaranteedOnly = true;
    // Of the four results, 1 and 3 are highlighted and drop out under guaranteedOnly, which leaves
    // 0 and 2 for the page.
    Recorded doc(s, 4, 1, 0);
    ASSERT_EQ(doc.Pages(), 1);
    const auto lines = PageLines(doc.Page(1));
    const std::string age = LineWith(lines, "Age 35");
    // Guaranteed figures only: 600 + 10 r + 35 of results 0 and 2.
    EXPECT_NE(age.find("635.00"), std::string::npos) << age;
    // 435.00 is the current premium of result 0 at age 35. It must be missing from the line, not
    // just lack a heading.
    EXPECT_EQ(age.find("435.00"), std::string::npos) << age;
    EXPECT_TRUE(LineWith(lines, "Current").empty());
    EXPECT_FALSE(LineWith(lines, "Guaranteed").empty());
    EXPECT_TRUE(LineWith(lines, "Legend:").empty()) << "no projected value printed";
}

// The first product shows cash and paid-up values.
class CashValueSource : public FakeProductSource {
public:
    bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) override {
        FakeProductSource::Quote(result, clientNum, product);
        if (result == 0) {
            product.discountedFirstYear = discounted;
            product.cashHeading = "Cash Value";
            product.paidHeading = "Paid Up";
            product.cashRows = {{"  10 Years", "1,200", "5,000"}, {"  Age 65", "9,800", "40,000"}};
        }
        return true;
    }
    // Can be switched between two recordings with the same source. It is read during Quote, so
    // pages already recorded do not change.
    bool discounted = false;
};

// A block with cash values prints the first premium row only, then the
// value headings and rows of each product; the page's footer sits lower.
TEST(ComparisonPrintoutPages, CashValuesAfterTheFirstPremiumRow) {
    TestProgram::Context().IsFrench = 0;
    // Both recordings share settings and rows, so a difference between the pages comes from the
    // source. The recorder is returned because it owns the printer and with it the pages, while
    // the printout is no longer needed.
    auto record = [](ComparisonProductSource& source) {
        auto recorder = std::make_unique<TestRecorder>();
        ComparisonPrintout printout(Settings(), GridRows(4), source);
        printout.Record(*recorder->printer, ComparisonPagePlan::Make(printout.PlanInput(1, 0, false)));
        return recorder;
    };
    CashValueSource cashSource;
    FakeProductSource plainSource;
    const auto withCash = record(cashSource);
    const auto without = record(plainSource);
    const auto lines = PageLines(withCash->printer->GetPages(1));
    const auto plain = PageLines(without->printer->GetPages(1));
    EXPECT_NE(LineWith(lines, "Cash Value").find("Paid Up"), std::string::npos);
    EXPECT_NE(LineWith(lines, "Age 65").find("40,000"), std::string::npos);
    EXPECT_FALSE(LineWith(lines, "10 Years").empty());
    // The first block: age 35 only; the second block, without cash values, all its years.
    EXPECT_EQ(LineWith(lines, "Age 36").find("446.00"), std::string::npos);
    EXPECT_NE(LineWith(lines, "Age 36").find("456.00"), std::string::npos) << "the second block is whole";
    EXPECT_FALSE(LineWith(plain, "Age 36").empty());
    EXPECT_TRUE(LineWith(plain, "Cash Value").empty());
    // A discounted first year keeps its second row, the premium of the years
    // after it, and no more; the product beside it its first row only.
    cashSource.discounted = true;
    // The recorder is a temporary that lives to the end of this statement. PageLines has by then
    // produced the lines, which are kept.
    const auto discounted = PageLines(record(cashSource)->printer->GetPages(1));
    const std::string second = LineWith(discounted, "Age 36");
    // 436.00 is result 0 at age 36, the row kept for the discounted year. Its neighbour's 446.00
    // and its own 437.00 at age 37 must both be missing.
    EXPECT_NE(second.find("436.00"), std::string::npos) << second;
    EXPECT_EQ(second.find("446.00"), std::string::npos) << second;
    EXPECT_EQ(LineWith(discounted, "Age 37").find("437.00"), std::string::npos);
    // The footer's first line, by its baseline.
    auto footerY = [](const RecordedPage& page) {
        const QString effort = QString::fromStdString(Util::GetPrintString(TestProgram::Context(), PS_EFFORT1)).left(20);
        for (const PageItem& item : page.items)
            if (const PageText* text = std::get_if<PageText>(&item); text && text->text.contains(effort))
                return text->baseline.y();
        return -1.0;
    };
    const double plainFooter = footerY(without->printer->GetPages(1));
    // Rules out the -1 of a missing footer, which would make the comparison below succeed for the
    // wrong reason. A larger y lies lower on the page.
    ASSERT_GT(plainFooter, 0);
    EXPECT_GT(footerY(withCash->printer->GetPages(1)), plainFooter);
}

TEST(ComparisonPrintoutPages, NoResultRowsRecordNothingAndQuoteNothing) {
    // Page limits of 2 and 2 do not force an empty page: without rows there is no plan, no page
    // and no call to the source.
    Recorded doc(Settings(), 0, 2, 2);
    EXPECT_EQ(doc.plan.PageCount(), 0);
    EXPECT_EQ(doc.Pages(), 0);
    EXPECT_TRUE(doc.source.quoted.empty());
}

TEST(ComparisonPrintoutPages, OrderedPageHeading) {
    ComparisonPrintoutSettings s = Settings();
    // Option 'A' makes the plan put an ordered copy before the page, so four results on one
    // comparison page give two pages. The copy has its own heading and labels rows by years, and
    // the second page is the ordinary one.
    s.valueOption = 'A';
    s.totalYears = 20;
    Recorded doc(s, 4, 1, 0);
    ASSERT_EQ(doc.Pages(), 2);
    const auto first = PageLines(doc.Page(1));
    EXPECT_FALSE(LineWith(first, "Premium Accumulation Comparison of:").empty());
    EXPECT_FALSE(LineWith(first, "Ordered on lowest projected Premium accumulation for 20 years.").empty());
    EXPECT_FALSE(LineWith(first, "1 Yrs").empty());
    EXPECT_FALSE(LineWith(first, "Page 1 of 2").empty());
    const auto second = PageLines(doc.Page(2));
    EXPECT_TRUE(LineWith(second, "Comparison of:").empty());
    EXPECT_FALSE(LineWith(second, "Page 2 of 2").empty());
}

// The plan cases recorded as documents: every page reads "Page n of T" with
// T the pages recorded.
TEST(ComparisonPrintoutPages, EveryPlannedPageIsRecordedWithItsNumberAndTotal) {
    // Turns each plan case back into print rows, lets the printout work out the plan input from
    // them, and records the result. This ties the plan to the printing: a layout the printout
    // fails to recognise shows up here.
    for (const PlanCase& c : PlanCases()) {
        std::vector<ComparisonPrintRow> rows;
        int category = 0;
        for (size_t i = 0; i < c.input.rows.size(); ++i) {
            ComparisonPrintRow row;
            const ComparisonPlanRow& plan = c.input.rows[i];
            if (plan.header) {
                // The column that holds the heading tells the layouts apart: the company column
                // for categories, the product column for the smoker split. The check on
                // input.layout below confirms that PlanInput reads it that way.
                if (c.input.layout == ComparisonPrintLayout::MultiCategory)
                    row.grid = ComparisonHeadingRow(ComparisonColumns::Company, "Category " + std::to_string(++category));
                else
                    row.grid = ComparisonHeadingRow(ComparisonColumns::Product, i == 0 ? "Non Smoker Rates" : "Smoker Rates");
            } else {
                // The result number is the row's index in the grid with headers counted, so
                // numbers skip wherever a header stands.
                row.grid = ComparisonResultRow(static_cast<int>(i));
                row.grid.line.nonSmokerRates = plan.nonSmoker;
            }
            row.valid = plan.valid;
            row.highlighted = plan.highlighted;
            rows.push_back(row);
        }
        ComparisonPrintoutSettings s = Settings();
        // The switches of the plan input are not passed directly but follow from the value option:
        // 'A' for ordered pages, 'S' for several clients, 'N' for neither.
        s.valueOption = c.input.orderedPage ? 'A' : c.input.individualClientPages ? 'S' : 'N';
        s.validNonSmokerRows = c.input.numValidNonSmoke;
        FakeProductSource source;
        ComparisonPrintout printout(s, rows, source);
        const ComparisonPlanInput input =
            printout.PlanInput(c.input.compPrint, c.input.sumPrint, c.input.individualClientPages);
        EXPECT_EQ(input.layout, c.input.layout) << c.what;
        const ComparisonPagePlan plan = ComparisonPagePlan::Make(input);
        TestRecorder recorder;
        printout.Record(*recorder.printer, plan);
        const int total = recorder.printer->GetPageCount();
        // Recorded pages are counted by the printer, independently of the plan, and have to agree
        // with the rows expected for the case.
        EXPECT_EQ(total, static_cast<int>(c.pageRows.size())) << c.what;
        for (int n = 1; n <= total; ++n) {
            const std::string page = "Page " + std::to_string(n) + " of " + std::to_string(total);
            EXPECT_FALSE(LineWith(PageLines(recorder.printer->GetPages(n)), page).empty()) << c.what << ": " << page;
        }
    }
}

// Products with a rating phrase whose waiver stops at age 38.
class RatedWaiverSource : public ComparisonProductSource {
public:
    bool Quote(int result, int, ComparisonPrintedProduct& product) override {
        product = MadeUpProduct(result);
        product.ratingPhrase = "A.M. Best A+ **";
        // Row 0 holds the headings and row 1 is age 35, so the years are cleared from row 4, age
        // 38, onward.
        for (size_t r = 1; r < product.grid.size(); ++r) {
            auto& cells = product.grid[r];
            if (r >= 4) {
                cells[3].clear();
            } else {
                // Replaces the first digit to get with-waiver values that differ from the plain
                // ones: 435.00 becomes 535.00 and 635.00 becomes 735.00. The cell must not be
                // empty, as substr(1) would then throw.
                cells[4] = "5" + cells[1].substr(1);
                cells[5] = "7" + cells[2].substr(1);
            }
        }
        return true;
    }
};

TEST(ComparisonPrintoutPages, LongLegendOnTwoLinesAndWaiverMark) {
    TestProgram::Context().IsFrench = 0;
    ComparisonPrintoutSettings s = Settings();
    s.waiver = true;
    // The two blanks are intended: the printed line is expected to have one blank before the
    // bracket.
    s.minRating = "A  (Excellent)";
    s.minSize = "VII";
    RatedWaiverSource source;
    ComparisonPrintout printout(s, GridRows(4), source);
    TestRecorder recorder;
    printout.Record(*recorder.printer, ComparisonPagePlan::Make(printout.PlanInput(1, 0, false)));
    ASSERT_EQ(recorder.printer->GetPageCount(), 1);
    const auto lines = PageLines(recorder.printer->GetPages(1));
    EXPECT_FALSE(LineWith(lines, "** Minimum Best Rating: A (Excellent)  Minimum size Category: VII").empty());
    EXPECT_FALSE(LineWith(lines, "Age 38 -W").empty());
    const std::string first = LineWith(lines, "Legend:");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("waiver discontinued"), std::string::npos) << first;
    // The first line must stop before the "**" entry, which then opens the second line, set in by
    // four blanks.
    EXPECT_EQ(first.find("**"), std::string::npos) << first;
    EXPECT_EQ(LineWith(lines, "** Refer to Guide").rfind("    ** Refer to Guide", 0), 0u);
    EXPECT_FALSE(LineWith(lines, "Annual Premiums Including Disability Waiver").empty());
}

TEST(ComparisonPrintoutPages, VerticalLinesBoxAFullPageOnly) {
    ComparisonPrintoutSettings s = Settings();
    s.verticalLines = true;
    struct Case {
        int rows;
        int lines;
    } cases[] = {{6, 3}, {5, 3}, {4, 0}, {2, 0}};
    // Six and five products both use all three blocks, the last one half filled in the case of
    // five, and get the lines. Four products use two blocks and get none.
    for (const Case& c : cases) {
        Recorded doc(s, c.rows, 1, 0);
        ASSERT_EQ(doc.Pages(), 1);
        EXPECT_EQ(VerticalLines(doc.Page(1)), c.lines) << c.rows << " rows";
    }
    s.verticalLines = false;
    Recorded off(s, 6, 1, 0);
    EXPECT_EQ(VerticalLines(off.Page(1)), 0);
}

// A list page names both multi-life clients as a list: the comma follows
// the first name.
TEST(ComparisonPrintoutPages, ListPageNamesBothMultiLifeClients) {
    ComparisonPrintoutSettings multi = Settings();
    multi.valueOption = 'S';
    // Filled by position: name, face amount, one text left empty, age last and age nearest, then
    // the flags, of which the first is male, the second smoker and the third preferred.
    multi.clients[1] = {"Sam Client", "$100,000", "", 43, 44, false, true, false, false};
    Recorded doc(multi, 20, 1, 1);
    // Twenty results with one comparison page leave 14 for the list, which is the last page of the
    // document.
    const auto list = PageLines(doc.Page(doc.Pages()));
    EXPECT_FALSE(LineWith(list, "Prepared for Pat Client, Sam Client by").empty()) << LineWith(list, "Prepared");
}

TEST(ComparisonPrintoutPages, HeadingsOfJointAndMultiLifeQuotes) {
    ComparisonPrintoutSettings joint = Settings();
    joint.joint = true;
    joint.jointType = 1;
    joint.clients[0] = {"Pat Client", "$250,000", "", 45, 45, true, false, true, false};
    joint.clients[1] = {"Sam Client", "$250,000", "", 43, 44, false, true, false, false};
    Recorded j(joint, 4, 1, 0);
    auto lines = PageLines(j.Page(1));
    EXPECT_FALSE(LineWith(lines, "Joint Life first-to-die").empty());
    EXPECT_FALSE(LineWith(lines, "Prepared for Pat Client & Sam Client").empty());
    // Each pair is printed in client order. The second client's two ages differ, 43 and 44, so a
    // mix-up of age last and age nearest would be noticed.
    const std::string ages = LineWith(lines, "Ages Last: 45/43");
    EXPECT_NE(ages.find("Ages Nearest: 45/44"), std::string::npos) << ages;
    EXPECT_NE(ages.find("Preferred Non-Smoker/Smoker"), std::string::npos) << ages;

    ComparisonPrintoutSettings multi = joint;
    // The settings are copied from the joint quote, so the joint flag has to be cleared before
    // option 'S' makes this two separate lives.
    multi.joint = false;
    multi.valueOption = 'S';
    multi.clients[1].faceAmount = "$100,000";
    FakeProductSource source;
    ComparisonPrintout printout(multi, GridRows(8), source);
    const ComparisonPagePlan plan = ComparisonPagePlan::Make(printout.PlanInput(2, 0, true));
    TestRecorder recorder;
    printout.Record(*recorder.printer, plan);
    // Both clients, client 1, client 2, then the second page for both.
    ASSERT_EQ(recorder.printer->GetPageCount(), 4);
    lines = PageLines(recorder.printer->GetPages(1));
    EXPECT_FALSE(LineWith(lines, "Face Amounts |$250,000, $100,000").empty());
    EXPECT_FALSE(LineWith(lines, "Multilife Total Premiums").empty());
    // Page 3 is the copy for client 1, counted from 0, so it shows that client's name, amount, sex
    // and age and not the lists of page 1.
    lines = PageLines(recorder.printer->GetPages(3));
    EXPECT_FALSE(LineWith(lines, "Prepared for Sam Client").empty());
    EXPECT_FALSE(LineWith(lines, "Face Amount: |$100,000").empty());
    EXPECT_FALSE(LineWith(lines, "Female Age: 43").empty());
    EXPECT_FALSE(LineWith(lines, "Page 3 of 4").empty());
    // Six rows quoted for each of the three copies, then two for both clients.
    ASSERT_EQ(source.quoted.size(), 20u);
    // Quotes are noted as result and client. Integer division turns positions 0 to 5 into client
    // -1, 6 to 11 into 0 and 12 to 17 into 1. The last two quotes belong to the second page and
    // are for both clients again.
    for (size_t i = 0; i < source.quoted.size(); ++i)
        EXPECT_EQ(source.quoted[i].second, i < 18 ? static_cast<int>(i / 6) - 1 : -1) << i;
}

// Throws at result 8, which stands on the second page of six. By then the first page has been
// recorded, so the failure comes in the middle of a document.
class FailingSource : public FakeProductSource {
public:
    bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) override {
        if (result == 8) throw std::runtime_error("quote failed");
        return FakeProductSource::Quote(result, clientNum, product);
    }
};

TEST(ComparisonPrintoutPages, AFailedQuoteLeavesNoHalfDocument) {
    FailingSource failing;
    ComparisonPrintout printout(Settings(), GridRows(12), failing);
    const ComparisonPagePlan plan = ComparisonPagePlan::Make(printout.PlanInput(2, 0, false));
    TestRecorder recorder;
    // The exception has to reach the caller, and the printer must be left neither printing nor
    // holding the first page.
    EXPECT_THROW(printout.Record(*recorder.printer, plan), std::runtime_error);
    EXPECT_FALSE(recorder.printer->GetPrinting());
    EXPECT_EQ(recorder.printer->GetPageCount(), 0);
    FakeProductSource source;
    ComparisonPrintout again(Settings(), GridRows(12), source);
    // The same recorder is used once more, which shows that a failed document does not block the
    // next. Its count of 2 holds no page of the failed attempt.
    again.Record(*recorder.printer, plan);
    EXPECT_EQ(recorder.printer->GetPageCount(), 2);
}

TEST(ComparisonPrintoutJointList, SixtyEntriesAPageNumberedOutOfThePagesFilled) {
    std::vector<TDJointEqu> entries(130);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(entries[i].CompanyCode, "ABCD", 4);
        // Ages run from 20 to 79 and then start again, so entry 0 and entry 60 both have age 20
        // but fall on different pages.
        entries[i].Age = static_cast<uint8_t>(20 + i % 60);
        entries[i].IsMale = i % 2 == 1;
    }
    // Two special entries on page 1: the '.' prints "Premium combination" in place of the age, and
    // the age 255 prints as -1. Entry 3 is odd and so male, entry 4 is not, which their lines
    // below reflect.
    entries[3].Categ = '.';
    entries[4].Age = 255;
    struct Case {
        size_t entries;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {60, 1}, {61, 2}, {130, 3}};
    // Sixty entries fill a page and the 61st starts another. An empty list still counts as one
    // page.
    for (const Case& c : cases) EXPECT_EQ(JointAgeList::PageCount(c.entries), c.pages) << c.entries;

    FakeProductSource source;
    // This printout has no result rows. It is handed to Record for the page headings alone.
    ComparisonPrintout heading(Settings(), {}, source);
    TestRecorder recorder;
    JointAgeList::Record(*recorder.printer, heading, entries, Settings().blockClient, 0, PrintFont("Courier New", 10),
                         false);
    ASSERT_EQ(recorder.printer->GetPageCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        const auto lines = PageLines(recorder.printer->GetPages(n));
        EXPECT_FALSE(LineWith(lines, "Page " + std::to_string(n) + " of 3").empty()) << n;
        EXPECT_FALSE(LineWith(lines, "Company Code  Age  Smoker  Sex Preferred  Plus").empty()) << n;
    }
    const auto first = PageLines(recorder.printer->GetPages(1));
    EXPECT_FALSE(LineWith(first, "ABCD           Premium combination     N     Y      N      N").empty());
    EXPECT_FALSE(LineWith(first, "ABCD           -1     N     N      N      N").empty());
    EXPECT_FALSE(LineWith(first, "ABCD           20     N     N      N      N").empty());
    // Entries 120 to 129 on page 3.
    const auto third = PageLines(recorder.printer->GetPages(3));
    int entryLines = 0;
    // The comparison yields true for a line that starts with the company code, and adding it
    // counts 1. Headings and the page number do not start with the code and are passed over.
    for (const auto& line : third) entryLines += line.rfind("ABCD", 0) == 0;
    EXPECT_EQ(entryLines, 10);
}

TEST(ComparisonPrintoutPages, FrenchOrderedPageAndJointLine) {
    ComparisonPrintoutSettings s = Settings();
    s.french = true;
    s.valueOption = 'A';
    s.joint = true;
    s.clients[0] = {"Pat", "$250,000", "", 45, 45, true, false, true, false};
    s.clients[1] = {"Sam", "$250,000", "", 43, 44, false, true, false, false};
    FakeProductSource source;
    ComparisonPrintout printout(s, GridRows(2), source);
    TestRecorder recorder;
    // The language is given in two places, the settings and the shared program context, where -1
    // stands for French. Both are set before recording.
    TestProgram::Context().IsFrench = -1;
    printout.Record(*recorder.printer, ComparisonPagePlan::Make(printout.PlanInput(1, 0, false)));
    // Set back right after recording and before the first ASSERT, which leaves the test when it
    // fails. Later tests would otherwise run in French.
    TestProgram::Context().IsFrench = 0;
    ASSERT_EQ(recorder.printer->GetPageCount(), 2);
    const auto lines = PageLines(recorder.printer->GetPages(1));
    // The category text comes from the settings and is printed as given, so it stays English
    // inside the French heading.
    EXPECT_FALSE(LineWith(lines, "Examen des Primes Accumul\u00e9es:  10 Year Level Term").empty());
    EXPECT_TRUE(LineWith(lines, "Survey").empty());
    EXPECT_FALSE(LineWith(lines, "Par ordre de la plus basse accumulation de primes projet\u00e9es,  pour 20 ans.").empty());
    const std::string ages = LineWith(lines, "\u00e2ges dernier: 45/43");
    EXPECT_NE(ages.find("\u00e2ges plus pr\u00e8s: 45/44"), std::string::npos) << ages;
    EXPECT_NE(ages.find("Homme/Femme"), std::string::npos) << ages;
    EXPECT_NE(ages.find("Non-fumeur pr\u00e9f\u00e9r\u00e9/Fumeur"), std::string::npos) << ages;
}

}  // namespace
