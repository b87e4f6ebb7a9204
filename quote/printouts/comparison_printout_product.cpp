/*
 * Reduces the single-product grids to the few rows a printed block has room for. Select walks the
 * year lines, picks the columns that suit the mode, drops blank or repeated lines and raises the
 * legend flags for what it kept. Take does the same for the cash-value grid, writing headings and
 * rows straight into the product.
 */
#include "quote/printouts/comparison_printout_product.h"

#include <algorithm>

#include "quote/single/single_cash_values.h"
#include "frame/core/trimmed_text.h"

namespace {

bool Blank(const std::string& text) { return Trimmed(text).empty(); }

}  // namespace

std::vector<ComparisonPremiumRow> ComparisonPremiumRows::Select(const SingleProductGrid& grid,
                                                                const PremiumRowChoice& choice,
                                                                PrintoutLegendFlags& flags) {
    std::vector<ComparisonPremiumRow> rows;
    bool waiverMarked = false;
    const size_t last = std::min<size_t>(grid.size(), 8);
    for (size_t r = 1; r < last && static_cast<int>(rows.size()) < MaxRows; ++r) {
        const auto& cells = grid[r];
        // Row 1 has no predecessor to repeat, since row 0 holds the headings.
        const auto* previous = r > 1 ? &grid[r - 1] : nullptr;
        ComparisonPremiumRow row;
        if (choice.ordered) {
            // A product with fewer totals leaves the later year lines empty.
            if (Blank(cells[3])) continue;
            std::string years = Trimmed(cells[3]) + " Yrs";
            // Pads to six characters, so "5 Yrs" gains a leading space and lines up with "10 Yrs".
            if (years.size() < 6) years.insert(0, 6 - years.size(), ' ');
            row = {years, Trimmed(cells[4]), Trimmed(cells[5])};
        } else {
            if (choice.modal) {
                if (previous && cells[4] == (*previous)[4] && cells[5] == (*previous)[5]) continue;
                row.value1 = Trimmed(cells[4]);
                row.value2 = Trimmed(cells[5]);
            } else {
                if (choice.skipRepeats && previous && cells[1] == (*previous)[1] && cells[2] == (*previous)[2])
                    continue;
                // With-waiver premiums are taken up to and including the line marked -W, because
                // the mark is set only after the values are chosen.
                const bool withWaiver = choice.waiver && !waiverMarked && !Blank(cells[5]);
                row.value1 = Trimmed(cells[withWaiver ? 4 : 1]);
                row.value2 = Trimmed(cells[withWaiver ? 5 : 2]);
            }
            if (!Blank(cells[0])) row.label = "Age " + Trimmed(cells[0]);
            // The waiver stops at the first year line without it.
            if (choice.waiver && !waiverMarked && Blank(cells[3])) {
                row.label += " -W";
                flags.Waviers = true;
                waiverMarked = true;
            }
        }
        // Year lines without premiums (past the product's own years, or after
        // the totals of a value mode) print nothing.
        if (!choice.ordered && Blank(row.value1) && Blank(row.value2)) continue;
        // Cleared after the blank test, so the row still prints, and before the asterisk test, so
        // a hidden value cannot raise the flag.
        if (choice.guaranteedOnly) row.value1.clear();
        if (row.value1.find('*') != std::string::npos || row.value2.find('*') != std::string::npos)
            flags.Astericks = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

void ComparisonCashRows::Take(const SingleCashValues& grid, ComparisonPrintedProduct& product) {
    product.cashRows.clear();
    // The old rows are already cleared, so a product without a shown grid ends up with no cash
    // rows.
    if (!grid.shown) return;
    product.cashHeading = Trimmed(grid.cells[0][0]);
    product.paidHeading = Trimmed(grid.cells[0][3]);
    auto first = [](const std::string& a, const std::string& b) { return Trimmed(Blank(a) ? b : a); };
    for (int r = 2; r < SingleCashValues::Rows && static_cast<int>(product.cashRows.size()) < MaxRows; ++r) {
        const auto& cells = grid.cells[static_cast<size_t>(r)];
        ComparisonPremiumRow row{first(cells[0], cells[3]), first(cells[1], cells[2]), first(cells[4], cells[5])};
        // Blank lines are skipped without using up one of the eight places.
        if (row.label.empty() && row.value1.empty() && row.value2.empty()) continue;
        product.cashRows.push_back(std::move(row));
    }
}
