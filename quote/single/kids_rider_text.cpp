/*
 * Builds the lines of the child rider window from one KidsRiderInfo, in display order, with empty
 * strings as the blank lines between paragraphs.
 */
#include "quote/single/kids_rider_text.h"

#include "engine/base/money_text.h"

std::vector<std::string> KidsRiderLines(const KidsRiderInfo& info) {
    // faceAmountPerUnit counts thousands, so 5 becomes 5000, and a minimum of 2 units gives 10000
    // in the brackets. The unit itself is printed as plain whole digits.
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
            MoneyText::SignedAmount(unit * info.minNumUnits, 0) + "),",
        "with a maximum of " + std::to_string(info.maxNumUnits) + " units ($" +
            MoneyText::SignedAmount(unit * info.maxNumUnits, 0) + "),",
        "",
        "The price per unit for child rider is $" + MoneyText::SignedAmount(info.pricePerUnit, 2) + ".",
    };
}
