#include "quote/printouts/french_product_names.h"

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/util_state.h"

namespace {

std::string RightTrimmed(const char* text, size_t size) {
    const std::string value(text, strnlen(text, size));
    const auto last = value.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : value.substr(0, last + 1);
}

}  // namespace

void UseFrenchProductNames(std::string& companyName, std::string& productName) {
    if (!Util::IsFrench) return;
    char company[81] = {}, product[81] = {};
    if (!Util::LocGetFrenchInfo(company, product)) return;
    if (const std::string french = RightTrimmed(company, sizeof company); !french.empty()) companyName = french;
    if (const std::string french = RightTrimmed(product, sizeof product); !french.empty()) productName = french;
}
