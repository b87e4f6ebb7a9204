/*
 * Overwrites the caller's names in place, so it has to run after the product's quote and before
 * the names are shortened.
 */
#include "quote/printouts/french_product_names.h"

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/trimmed_text.h"

void UseFrenchProductNames(bool french, std::string& companyName, std::string& productName) {
    if (!french) return;
    // Zeroed, so a name left unfilled stays empty.
    char company[81] = {}, product[81] = {};
    if (!Util::LocGetFrenchInfo(company, product)) return;
    if (const std::string french = RightTrimmedField(company, sizeof company); !french.empty()) companyName = french;
    if (const std::string french = RightTrimmedField(product, sizeof product); !french.empty()) productName = french;
}
