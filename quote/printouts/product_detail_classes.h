#pragma once
// The rate classes of a product family in every payment mode, with and
// without waiver, as the product detail page prints them: the family's
// classes quoted for the client mode by mode, their premiums kept as numbers.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "quote/single/rate_class_menu.h"

// In the order of the printed columns.
enum class DetailMode { Annual = 0, HalfYearly = 1, Quarterly = 2, Monthly = 3 };
inline constexpr int DetailModeCount = 4;

struct ProductDetailClassItem {
    std::string classText;  // "Preferred Non-Smoker"
    bool checked = false;    // the class quoted now
    bool askedReject = false;  // rejected, quoted on request: struck out
    // premium[mode][0 without waiver, 1 with waiver]; none where the mode
    // shows no figure (not offered, or not printed for the client).
    std::array<std::array<std::optional<double>, 2>, DetailModeCount> premium;
    // The figure the engine gives a class it does not offer.
    static bool NotAvailable(const std::optional<double>& premium);
};

struct ProductDetailClassTable {
    std::vector<ProductDetailClassItem> items;  // popup order, separator left out
    // The quote's waiver (grid column 3) and total with waiver (column 5) of
    // its first year line, per mode.
    std::array<std::optional<double>, DetailModeCount> waiver, totalWithWaiver;
    const ProductDetailClassItem* Checked() const;
};

// One mode of the family quoted for the client, with or without waiver.
struct DetailModeQuote {
    RateClassMenu classes;  // the family's classes, premiums in the mode
    // The first year line's waiver and total with waiver (with waiver only).
    std::optional<double> waiver, totalWithWaiver;
};

// What the gathering asks of the quote service.
class ProductDetailSource {
public:
    virtual ~ProductDetailSource() = default;
    // The family offers the mode.
    virtual bool ModeOffered(DetailMode mode) = 0;
    virtual DetailModeQuote Quote(int client, DetailMode mode, bool waivers) = 0;
};

class ProductDetailClasses {
public:
    // Every offered mode, with and without waiver, for the client. A smoker's
    // table inside the printout lists only the smoker classes (those after
    // the separator).
    static ProductDetailClassTable Gather(ProductDetailSource& source, int client, bool inPrintout, bool smokerClient);
};
