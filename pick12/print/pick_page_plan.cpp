/*
 * Counts the rows a span of years needs and lays out the page numbers of the whole printout. Make
 * places the blocks one after another: current, guaranteed, PVAC, summary, each starting behind
 * the page count reached so far. Page turns a number back into kind, view and place by testing the
 * blocks from the last to the first. The two mirror each other, so a change in the order of blocks
 * must be made in both.
 */
#include "pick12/print/pick_page_plan.h"

#include <algorithm>

PickRowCounting PickRowCounting::From(const PickDisplayOptions& options) {
    PickRowCounting counting;
    counting.accumulations = options.accumulations.checked;
    counting.summaries = options.show5Summary.On();
    counting.waivers = options.waivers.checked;
    return counting;
}

// Years 1 to 20 with accumulations and summaries on give 20 years, 4 + 4 five-year rows and 1
// heading row, 29 in all; the waiver row makes it 30.
int PickRowsForYears(int to, int from, const PickRowCounting& counting) {
    const int years = to - from;
    const int groups = years / 5;
    int extra = 0;
    if (counting.accumulations) extra += groups;
    if (counting.summaries) extra += groups;
    if (counting.accumulations || counting.summaries) ++extra;
    extra = std::max(extra, 1);
    if (counting.waivers) ++extra;
    return years + extra;
}

PickPagePlan PickPagePlan::Make(const PickPlanInput& input) {
    PickPagePlan plan;
    // Held to 1 or more because it divides below. 45 years at 20 a page give 2 full pages and a
    // remainder, so 3.
    const int perPage = std::max(input.yearsPerPage, 1);
    // Rounded up without adding, so no value of either overflows.
    const int n = std::max(input.yearsToPrint / perPage + (input.yearsToPrint % perPage > 0 ? 1 : 0), 1);
    plan.RunPages = n;
    if (input.guaranteedOnly) {
        plan.NumPages = n;
        plan.GuarPage = 1;
    } else {
        plan.NumPages = 2 * n;
        plan.GuarPage = n + 1;
    }
    const int perView = input.individualClients ? 3 : 1;
    plan.TotalClientsToShow = perView;
    // Each view gets its run of current pages and one guaranteed page.
    if (input.individualClients) {
        // With 2 pages a run, the guaranteed page moves from 3 to (3 - 1) * 3 + 1 = 7: pages 1 to
        // 6 are the three current runs, 7 to 9 the guaranteed pages.
        plan.GuarPage = (plan.GuarPage - 1) * 3 + 1;
        plan.NumPages = plan.GuarPage + 2;
    }
    if (input.pvacPage) {
        plan.PVCSumPage = plan.NumPages + 1;
        plan.NumPages += perView;
    }
    if (input.summary) {
        plan.SumPage1 = plan.NumPages + 1;
        plan.NumPages += perView;
        // In portrait a page describes eight products: a second page only
        // when there are products left for it.
        if (input.columns > kPortraitSummaryItems && input.portrait) {
            plan.SumPage2 = plan.NumPages + 1;
            plan.NumPages += perView;
        }
    }
    return plan;
}

PickPlannedPage PickPagePlan::Page(int p) const {
    PickPlannedPage page;
    const bool individual = TotalClientsToShow > 1;
    // Later blocks are tested first, since a summary page's number also lies beyond the start of
    // the guaranteed and PVAC blocks.
    if (SumPage1 > 0 && p >= SumPage1) {
        page.kind = PickPageKind::Summary;
        const int offset = p - SumPage1;
        // Offsets 0 and 1 are both halves of view 0, offsets 2 and 3 those of view 1, so SumPage2
        // marks no boundary here.
        if (individual && SummarySplit()) {
            // The two halves of one view follow each other.
            page.clientView = offset / 2;
            page.firstItem = offset % 2 == 0 ? 0 : kPortraitSummaryItems;
        } else {
            const bool second = SummarySplit() && p >= SumPage2;
            page.clientView = individual ? (second ? p - SumPage2 : offset) : -1;
            page.firstItem = second ? kPortraitSummaryItems : 0;
        }
        return page;
    }
    if (PVCSumPage > 0 && p >= PVCSumPage) {
        page.kind = PickPageKind::PvacSummary;
        page.clientView = individual ? p - PVCSumPage : -1;
        return page;
    }
    if (p >= GuarPage) {
        page.kind = PickPageKind::Guaranteed;
        page.clientView = individual ? p - GuarPage : -1;
        page.place = individual ? 1 : p - GuarPage + 1;
        return page;
    }
    page.kind = PickPageKind::Current;
    // With 2 pages a run, page 4 gives (4 - 1) / 2 = view 1 and 3 % 2 + 1 = place 2.
    page.clientView = individual ? (p - CurrPage) / RunPages : -1;
    page.place = individual ? (p - CurrPage) % RunPages + 1 : p - CurrPage + 1;
    return page;
}
