#include "quote/printouts/product_detail_classes.h"

namespace {

void RemoveFirst(std::string& text, const std::string& mark) {
    if (const size_t at = text.find(mark); at != std::string::npos) text.erase(at, mark.size());
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The multi-life items stay as they were: they choose the client whose
// premiums the window quotes.
ProductDetailChecks OnlyMode(const ProductDetailChecks& saved, DetailMode mode, bool waivers) {
    ProductDetailChecks checks;
    checks.multiLife1 = saved.multiLife1;
    checks.multiLife2 = saved.multiLife2;
    checks.annual = mode == DetailMode::Annual;
    checks.halfYearly = mode == DetailMode::HalfYearly;
    checks.quarterly = mode == DetailMode::Quarterly;
    checks.monthly = mode == DetailMode::Monthly;
    checks.waivers = waivers;
    return checks;
}

}  // namespace

const ProductDetailClassItem* ProductDetailClassTable::Checked() const {
    for (const auto& item : items)
        if (item.checked) return &item;
    return nullptr;
}

std::string ProductDetailClasses::StoredCaption(const std::string& caption, bool modal) {
    if (modal && caption.find("$0.01") != std::string::npos) return {};
    std::string text = caption;
    for (const char* mark : {"!Go", "!NA", "!No", "!Nc"}) RemoveFirst(text, mark);
    return text;
}

ProductDetailClassTable ProductDetailClasses::Gather(ProductDetailWindow& window, int client, bool inPrintout,
                                                     bool smokerClient) {
    const ProductDetailChecks saved = window.Checks();
    const std::vector<PopupRateClass> popup = window.RateClasses(client);
    int checkedItem = -1;
    for (size_t i = 0; i < popup.size(); ++i)
        if (popup[i].checked) checkedItem = static_cast<int>(i);

    ProductDetailClassTable table;
    // Item positions: the popup's, separator and empty items left out.
    std::vector<int> positions;
    for (size_t i = 0; i < popup.size(); ++i)
        if (popup[i].caption != "-" && !IsBlank(popup[i].caption)) {
            positions.push_back(static_cast<int>(i));
            ProductDetailClassItem item;
            item.checked = popup[i].checked;
            table.items.push_back(item);
        }

    auto store = [&](DetailMode mode, int withWaiver) {
        const std::vector<PopupRateClass> captions = window.RateClasses(client);
        bool beforeSeparator = true;
        for (size_t k = 0; k < positions.size(); ++k) {
            const size_t at = static_cast<size_t>(positions[k]);
            for (size_t s = k == 0 ? 0 : static_cast<size_t>(positions[k - 1]); s < at && s < captions.size(); ++s)
                if (captions[s].caption == "-") beforeSeparator = false;
            std::string text = at < captions.size() ? StoredCaption(captions[at].caption, mode != DetailMode::Annual)
                                                    : std::string();
            // A smoker's printout lists only the smoker classes, those after the separator.
            if (inPrintout && smokerClient && beforeSeparator) text.clear();
            table.items[k].text[static_cast<size_t>(mode)][static_cast<size_t>(withWaiver)] = text;
        }
    };
    auto quote = [&](DetailMode mode, bool waivers) {
        window.SetChecks(OnlyMode(saved, mode, waivers));
        window.ProductChange();
        if (checkedItem > 0) window.ApplyClass(checkedItem);
        TProdDetail detail{};
        window.ReadDetail(client, detail);
    };
    auto restore = [&] {
        window.SetIncludeWaiversInAnnualRateCat(false);
        window.SetChecks(saved);
        window.ProductChange();
        if (checkedItem > 0) window.ApplyClass(checkedItem);
    };

    try {
        for (DetailMode mode : {DetailMode::Monthly, DetailMode::Quarterly, DetailMode::HalfYearly, DetailMode::Annual}) {
            if (mode != DetailMode::Annual && !window.ModeEnabled(mode)) continue;
            const size_t m = static_cast<size_t>(mode);
            if (mode == DetailMode::Annual) window.SetIncludeWaiversInAnnualRateCat(true);
            quote(mode, true);
            table.waiver[m] = window.GridCell(1, 3);
            table.totalWithWaiver[m] = window.GridCell(1, 5);
            store(mode, 1);
            if (mode == DetailMode::Annual) window.SetIncludeWaiversInAnnualRateCat(false);
            quote(mode, false);
            store(mode, 0);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return table;
}
