/*
 * Collects one table of class premiums by quoting the family once per offered mode with waiver and
 * once without. The first quote that lists classes fixes the rows and their order; later quotes
 * only fill figures into rows of the same class text, so a class that first appears later is left
 * out.
 */
#include "quote/printouts/product_detail_classes.h"

#include "engine/base/money_text.h"

bool ProductDetailClassItem::NotAvailable(const std::optional<double>& premium) {
    // Compared as text with two decimals, so a double that is not exactly 0.01 still matches.
    return premium && MoneyText::SignedAmount(*premium, 2) == "0.01";
}

const ProductDetailClassItem* ProductDetailClassTable::Checked() const {
    for (const auto& item : items)
        if (item.checked) return &item;
    return nullptr;
}

ProductDetailClassTable ProductDetailClasses::Gather(ProductDetailSource& source, int client, bool inPrintout,
                                                     bool smokerClient) {
    ProductDetailClassTable table;
    // The classes as the first quote lists them, separator left out; each
    // mode's figures go to the class of the same name.
    std::vector<bool> nonSmoker;
    // Writes one quote's premiums into the rows. nonSmoker runs parallel to table.items, so k
    // indexes both. A premium withheld from a smoker leaves the row in place, and Checked can
    // still find it.
    auto store = [&](DetailMode mode, int withWaiver, const RateClassMenu& menu) {
        for (const RateClassItem& item : menu.items) {
            if (!item.visible || item.IsSeparator()) continue;
            for (size_t k = 0; k < table.items.size(); ++k) {
                if (table.items[k].classText != item.classText) continue;
                std::optional<double> premium = item.premium;
                // A modal mode shows no figure for a class it does not offer.
                if (mode != DetailMode::Annual && ProductDetailClassItem::NotAvailable(premium)) premium.reset();
                // A smoker's printout lists the smoker classes only.
                if (inPrintout && smokerClient && nonSmoker[k]) premium.reset();
                table.items[k].premium[static_cast<size_t>(mode)][static_cast<size_t>(withWaiver)] = premium;
                break;
            }
        }
    };
    for (DetailMode mode : {DetailMode::Monthly, DetailMode::Quarterly, DetailMode::HalfYearly, DetailMode::Annual}) {
        // Annual is quoted without asking ModeOffered, because the printed tables depend on the
        // annual figure.
        if (mode != DetailMode::Annual && !source.ModeOffered(mode)) continue;
        const DetailModeQuote withWaiver = source.Quote(client, mode, true);
        // Rows must exist before store runs, as it adds none.
        if (table.items.empty()) {
            bool beforeSeparator = true;
            for (const RateClassItem& item : withWaiver.classes.items) {
                if (item.IsSeparator()) beforeSeparator = false;
                if (!item.visible || item.IsSeparator() || item.classText.empty()) continue;
                nonSmoker.push_back(beforeSeparator);
                ProductDetailClassItem row;
                row.classText = item.classText;
                row.checked = item.checked;
                row.askedReject = item.askedReject;
                table.items.push_back(row);
            }
        }
        const size_t m = static_cast<size_t>(mode);
        table.waiver[m] = withWaiver.waiver;
        table.totalWithWaiver[m] = withWaiver.totalWithWaiver;
        store(mode, 1, withWaiver.classes);
        store(mode, 0, source.Quote(client, mode, false).classes);
    }
    return table;
}
