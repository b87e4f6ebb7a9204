#pragma once
// The rate classes of a product family in every payment mode, with and
// without waiver, as the product detail page prints them: gathered by
// switching the single-product window's mode and waiver checks one after the
// other and reading its rate-class captions, then putting the checks back.

#include <array>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"

// In the order of the printed columns.
enum class DetailMode { Annual = 0, HalfYearly = 1, Quarterly = 2, Monthly = 3 };
inline constexpr int DetailModeCount = 4;

struct ProductDetailClassItem {
    // text[mode][0 without waiver, 1 with waiver]: "Preferred Non-Smoker $1,234.50"
    std::array<std::array<std::string, 2>, DetailModeCount> text;
    bool checked = false;
};

struct ProductDetailClassTable {
    std::vector<ProductDetailClassItem> items;  // popup order, separator and empty items left out
    // Grid row 1's waiver (column 3) and total with waiver (column 5) per mode.
    std::array<std::string, DetailModeCount> waiver, totalWithWaiver;
    const ProductDetailClassItem* Checked() const;
};

// The premium-mode menu checks of the single-product window.
struct ProductDetailChecks {
    bool annual = true, waivers = false, monthly = false, quarterly = false, halfYearly = false;
    bool multiLife1 = false, multiLife2 = false;
    friend bool operator==(const ProductDetailChecks&, const ProductDetailChecks&) = default;
};

// One item of the window's rate-class popup.
struct PopupRateClass {
    std::string caption;  // "-" for the separator
    bool checked = false;
};

// What the gathering needs of the single-product window.
class ProductDetailWindow {
public:
    virtual ~ProductDetailWindow() = default;
    virtual ProductDetailChecks Checks() const = 0;
    virtual void SetChecks(const ProductDetailChecks& checks) = 0;
    // The family offers the mode (its menu item is enabled).
    virtual bool ModeEnabled(DetailMode mode) const = 0;
    virtual void SetIncludeWaiversInAnnualRateCat(bool include) = 0;
    // Re-quotes the product with the checks in force.
    virtual void ProductChange() = 0;
    // Applies the rate class at a popup position again (re-quotes).
    virtual void ApplyClass(int item) = 0;
    virtual void ReadDetail(int client, TProdDetail& detail) = 0;
    // The popup rebuilt for the client.
    virtual std::vector<PopupRateClass> RateClasses(int client) = 0;
    virtual std::string GridCell(int row, int column) const = 0;
};

class ProductDetailClasses {
public:
    // Every enabled mode, with and without waiver, for the client; the
    // window's checks and class are put back afterwards (also after an
    // error), so it shows the mode and figures it showed before.
    static ProductDetailClassTable Gather(ProductDetailWindow& window, int client, bool inPrintout,
                                          bool smokerClient);

    // A caption as stored: "$0.01" of a modal mode emptied, the health marks
    // "!Go", "!NA", "!No", "!Nc" removed.
    static std::string StoredCaption(const std::string& caption, bool modal);
};
