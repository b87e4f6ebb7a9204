#include "quote/single/kids_rider_text.h"

#include "engine/base/zebutil.h"
#include "quote/single/single_year_lines.h"

namespace {

std::string WholeWithCommas(double value) {
    char buffer[FormatBufferSize] = {};
    FormatWithCommas(0, 0, buffer, value);
    std::string text(buffer);
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::vector<std::string> KidsRiderLines(const KidsRiderInfo& info) {
    const double unit = info.faceAmountPerUnit * 1000.0;
    return {
        info.companyName,
        info.productName,
        "",
        "A child term rider may be added to this product subject to state availability & eligibility requirements.",
        "",
        std::string("The rider is sold on a ") + (info.soldByFamily ? "Family" : "per child") + " basis",
        "",
        "The rider is available in units of $" + std::to_string(static_cast<long long>(unit)) + ",",
        "with a minimum of " + std::to_string(info.minNumUnits) + " units ($" +
            WholeWithCommas(unit * info.minNumUnits) + "),",
        "with a maximum of " + std::to_string(info.maxNumUnits) + " units ($" +
            WholeWithCommas(unit * info.maxNumUnits) + "),",
        "",
        "The price per unit for child rider is $" + AmountText(info.pricePerUnit) + ".",
    };
}
