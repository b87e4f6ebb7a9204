/*
 * Turns the grid's rows into the full list of pages before anything is printed. Make counts the
 * rows, then fills comparison pages by layout: category by category, non-smoker rates before
 * smoker rates, or simply the first rows of the grid. Each layout cuts its rows with Slices and
 * hands every slice to AddSlice, which appends one page per copy. The layouts also share a running
 * last row and shown count, from which the closing step works out where the list pages start and
 * how many there are.
 */
#include "quote/printouts/comparison_printout_plan.h"

#include <algorithm>

namespace {

// Rounds up, so 13 products at six a page need 3 pages; a zero or negative count needs none.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// The rows [from, to] that are products, in slices of six.
std::vector<std::vector<int>> Slices(const std::vector<int>& rows, int maxSlices) {
    std::vector<std::vector<int>> slices;
    for (size_t i = 0; i < rows.size() && static_cast<int>(slices.size()) < maxSlices;
         i += ComparisonPagePlan::ProductsPerPage) {
        // The last slice may be short: eight rows give slices of six and two.
        const size_t end = std::min(rows.size(), i + ComparisonPagePlan::ProductsPerPage);
        slices.emplace_back(rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(end));
    }
    return slices;
}

}  // namespace

void ComparisonPagePlan::AddSlice(const std::vector<int>& rows, int copies, bool ordered, bool individual,
                                  int category, int categoryRow, bool nonSmoker) {
    for (int copy = 0; copy < copies; ++copy) {
        PlannedPage page;
        page.kind = PlannedPage::Comparison;
        // Only the first of the two copies is the ordered one; the second shows the same rows by
        // age.
        page.ordered = ordered && copy == 0;
        // Three individual copies get -1, 0 and 1: both clients first, then each client alone.
        page.clientNum = individual ? copy - 1 : -1;
        page.category = category;
        page.categoryRow = categoryRow;
        page.nonSmoker = nonSmoker;
        page.gridRows = rows;
        pages_.push_back(std::move(page));
        ++comparisonPages_;
    }
}

ComparisonPagePlan ComparisonPagePlan::Make(const ComparisonPlanInput& input) {
    ComparisonPagePlan plan;
    const int gridRows = static_cast<int>(input.rows.size());
    for (const ComparisonPlanRow& row : input.rows) {
        // Header rows count in neither total, nor do projected rows when only guaranteed premiums
        // are wanted.
        if (row.header || (input.guaranteedOnly && row.highlighted)) continue;
        ++plan.countedRows_;
        if (row.valid) ++plan.validRows_;
    }
    const int compPrint = std::max(0, input.compPrint);
    int sumPrint = std::max(0, input.sumPrint);
    // A multi-category printout has either comparison pages or list pages, not both.
    if (input.layout == ComparisonPrintLayout::MultiCategory && compPrint > 0) sumPrint = 0;
    // The ordered page takes precedence: with both options set there are two copies and no client
    // pages.
    const int copies = input.orderedPage ? 2 : input.individualClientPages ? 3 : 1;
    const bool individual = !input.orderedPage && input.individualClientPages;
    // Grid rows are numbered from 1 while the vector starts at 0, hence the r - 1 here and below.
    auto isProduct = [&](int r) { return !input.rows[static_cast<size_t>(r - 1)].header; };

    int lastShownRow = 0;
    int shown = 0;
    if (input.layout == ComparisonPrintLayout::MultiCategory) {
        int category = -1;
        for (int r = 1; r <= gridRows; ++r) {
            if (!input.rows[static_cast<size_t>(r - 1)].header) continue;
            ++category;
            std::vector<int> products;
            for (int p = r + 1; p <= gridRows && isProduct(p); ++p) products.push_back(p);
            // The page limit holds for each category by itself: with a limit of 2, a category of
            // 14 products prints 12 and one of 5 still gets its own page.
            const int pages = std::min(compPrint, CeilDiv(static_cast<int>(products.size()), ProductsPerPage));
            for (const auto& slice : Slices(products, pages)) {
                plan.AddSlice(slice, copies, input.orderedPage, individual, category, r, false);
                lastShownRow = std::max(lastShownRow, slice.back());
                shown += static_cast<int>(slice.size());
            }
        }
    } else if (input.layout == ComparisonPrintLayout::SmokerSplit) {
        // Each row says which rates it was quoted at, wherever the grid puts
        // it. The pages of non-smoker rates are as many as the rows the health
        // analysis passed at those rates need; they show the valid rows of
        // those rates in the grid's order.
        std::vector<int> nonSmoke, smoke;
        for (int r = 1; r <= gridRows; ++r) {
            const ComparisonPlanRow& row = input.rows[static_cast<size_t>(r - 1)];
            if (row.header || !row.valid) continue;
            (row.nonSmoker ? nonSmoke : smoke).push_back(r);
        }
        const int nonSmokePages = std::min(compPrint, CeilDiv(input.numValidNonSmoke, ProductsPerPage));
        for (const auto& slice : Slices(nonSmoke, nonSmokePages)) {
            plan.AddSlice(slice, copies, input.orderedPage, individual, -1, 0, true);
            lastShownRow = std::max(lastShownRow, slice.back());
            shown += static_cast<int>(slice.size());
        }
        // The smoker rows get the whole page limit again, whatever the non-smoker pages used.
        for (const auto& slice : Slices(smoke, compPrint)) {
            plan.AddSlice(slice, copies, input.orderedPage, individual, -1, 0, false);
            lastShownRow = std::max(lastShownRow, slice.back());
            shown += static_cast<int>(slice.size());
        }
    } else {
        // The first rows of the grid, as many as there are valid rows, six a page.
        int pages = compPrint;
        // Trims the request to what the valid rows fill: 3 pages asked for with 8 valid rows
        // become 2.
        if (pages * ProductsPerPage >= plan.validRows_) pages = CeilDiv(plan.validRows_, ProductsPerPage);
        std::vector<int> rows;
        for (int r = 1; r <= gridRows && static_cast<int>(rows.size()) < std::min(pages * ProductsPerPage,
                                                                                   plan.validRows_);
             ++r)
            if (isProduct(r)) rows.push_back(r);
        bool first = true;
        for (const auto& slice : Slices(rows, pages)) {
            // Pages for each client repeat only the first page.
            plan.AddSlice(slice, first || !individual ? copies : 1, input.orderedPage, individual && first, -1, 0,
                          false);
            // Later slices then get a single copy for both clients, unless the ordered page
            // doubles them.
            first = false;
            lastShownRow = std::max(lastShownRow, slice.back());
            shown += static_cast<int>(slice.size());
        }
    }

    // List pages: the rows after the comparison pages' last, 49 a page, only
    // as many as hold rows.
    const int listPages = std::min(sumPrint, CeilDiv(plan.countedRows_ - shown, RowsPerListPage));
    // Continues by grid position, so the list starts right below the lowest row any comparison
    // page showed.
    int next = lastShownRow + 1;
    for (int page = 0; page < listPages && next <= gridRows; ++page) {
        PlannedPage list;
        list.kind = PlannedPage::List;
        // Header rows are listed too and use up lines of the 49.
        for (int r = next; r <= gridRows && r < next + RowsPerListPage; ++r) list.gridRows.push_back(r);
        next += RowsPerListPage;
        plan.pages_.push_back(std::move(list));
    }
    return plan;
}
