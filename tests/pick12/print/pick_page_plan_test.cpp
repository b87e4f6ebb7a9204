// The Pick 12 printout's page plan and the rows of a run of years.

#include <gtest/gtest.h>

#include "pick12/print/pick_page_plan.h"

namespace {

// Years are divided by years per page and rounded up, so 25 years at 10 need three pages, once for
// current and once for guaranteed premiums: 6 pages, the guaranteed ones from page 4. A kind of
// page the plan does not contain has the number -1.
TEST(PickPagePlanRules, PageNumbersOfEachPlan) {
    struct Case {
        const char* name;
        PickPlanInput input;
        int numPages, guarPage, pvcSumPage, sumPage1, sumPage2;
    } cases[] = {
        {"current then guaranteed", {20, 10, false, false, false, false, 5, false}, 4, 3, -1, -1, -1},
        {"guaranteed only", {20, 10, true, false, false, false, 5, false}, 2, 1, -1, -1, -1},
        {"25 years in three pages", {25, 10, false, false, false, false, 5, false}, 6, 4, -1, -1, -1},
        {"individual clients", {20, 10, false, true, false, true, 5, false}, 12, 7, -1, 10, -1},
        {"individual, summary split", {20, 10, false, true, false, true, 10, true}, 15, 7, -1, 10, 13},
        {"PVAC and summary", {20, 20, false, false, true, true, 5, true}, 4, 2, 3, 4, -1},
        // Eight products fill the first summary page; a ninth takes a second.
        {"portrait, eight columns", {20, 20, false, false, false, true, 8, true}, 3, 2, -1, 3, -1},
        {"portrait, nine columns", {20, 20, false, false, false, true, 9, true}, 4, 2, -1, 3, 4},
        {"landscape, eight columns", {20, 20, false, false, false, true, 8, false}, 3, 2, -1, 3, -1},
        {"portrait, seven columns", {20, 20, false, false, false, true, 7, true}, 3, 2, -1, 3, -1},
    };
    // With individual clients there are three views. In the twelve-page case these take two
    // current pages each, then one guaranteed and one summary page each: 6 + 3 + 3 = 12, with the
    // guaranteed pages from 7 and the summary from 10.
    for (const Case& c : cases) {
        const PickPagePlan plan = PickPagePlan::Make(c.input);
        EXPECT_EQ(plan.NumPages, c.numPages) << c.name;
        EXPECT_EQ(plan.CurrPage, 1) << c.name;
        EXPECT_EQ(plan.GuarPage, c.guarPage) << c.name;
        EXPECT_EQ(plan.PVCSumPage, c.pvcSumPage) << c.name;
        EXPECT_EQ(plan.SumPage1, c.sumPage1) << c.name;
        EXPECT_EQ(plan.SumPage2, c.sumPage2) << c.name;
    }
}

TEST(PickPagePlanRules, KindViewAndPlaceOfEveryPage) {
    // Individual client pages, n = 2, the summary in two halves per view.
    const PickPagePlan plan = PickPagePlan::Make({20, 10, false, true, false, true, 10, true});
    struct Expected {
        PickPageKind kind;
        int view, place, firstItem;
    } pages[] = {
        {PickPageKind::Current, 0, 1, 0},    {PickPageKind::Current, 0, 2, 0},    {PickPageKind::Current, 1, 1, 0},
        {PickPageKind::Current, 1, 2, 0},    {PickPageKind::Current, 2, 1, 0},    {PickPageKind::Current, 2, 2, 0},
        {PickPageKind::Guaranteed, 0, 1, 0}, {PickPageKind::Guaranteed, 1, 1, 0}, {PickPageKind::Guaranteed, 2, 1, 0},
        {PickPageKind::Summary, 0, 1, 0},    {PickPageKind::Summary, 0, 1, 8},    {PickPageKind::Summary, 1, 1, 0},
        {PickPageKind::Summary, 1, 1, 8},    {PickPageKind::Summary, 2, 1, 0},    {PickPageKind::Summary, 2, 1, 8},
    };
    // Must stop the test on a mismatch, because the loop indexes the fifteen expected entries by
    // the plan's own page count.
    ASSERT_EQ(plan.NumPages, 15);
    for (int p = 1; p <= plan.NumPages; ++p) {
        const PickPlannedPage page = plan.Page(p);
        // Pages count from 1, the array from 0.
        const Expected& e = pages[p - 1];
        EXPECT_EQ(page.kind, e.kind) << "page " << p;
        EXPECT_EQ(page.clientView, e.view) << "page " << p;
        EXPECT_EQ(page.place, e.place) << "page " << p;
        EXPECT_EQ(page.firstItem, e.firstItem) << "page " << p;
    }
    // One run for the view selected: places count within current and guaranteed runs.
    const PickPagePlan single = PickPagePlan::Make({25, 10, false, false, true, true, 10, true});
    EXPECT_EQ(single.Page(3).place, 3);
    EXPECT_EQ(single.Page(3).kind, PickPageKind::Current);
    EXPECT_EQ(single.Page(5).place, 2);
    EXPECT_EQ(single.Page(5).kind, PickPageKind::Guaranteed);
    EXPECT_EQ(single.Page(7).kind, PickPageKind::PvacSummary);
    EXPECT_EQ(single.Page(8).firstItem, 0);
    EXPECT_EQ(single.Page(9).firstItem, 8);
    // Without individual clients a page belongs to no particular view, which is marked by -1.
    EXPECT_EQ(single.Page(9).clientView, -1);
}

// The from year is not itself counted, so 25 and 20 mean five years. Each full group of five adds
// one row for every summary kind switched on: 12 years still have two groups, 12 + 2 * 2 + 1 = 17.
// The third switch adds a single row however many years there are, as 3 + 1 + 1 = 5 shows.
TEST(PickPagePlanRules, RowsForARunOfYears) {
    struct Case {
        int to, from;
        PickRowCounting counting;
        int rows;
    } cases[] = {
        // 10 years, two groups, both summary rows: 10 + 2 + 2 + 1 heading.
        {10, 0, {true, true, false}, 15},
        {10, 0, {true, true, true}, 16},
        {10, 0, {true, false, false}, 13},
        {10, 0, {false, false, false}, 11},
        // Years 21-25: one group.
        {25, 20, {true, true, false}, 8},
        {12, 0, {true, true, false}, 17},
        {3, 0, {false, false, true}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickRowsForYears(c.to, c.from, c.counting), c.rows) << c.to << " " << c.from;
}

}  // namespace
