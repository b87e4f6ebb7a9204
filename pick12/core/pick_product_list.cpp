/*
 * Chooses the column for the next filing from the product names in the headings.
 */
#include "pick12/core/pick_product_list.h"

#include "frame/core/trimmed_text.h"

namespace PickProductList {

int FirstOpen(const std::vector<std::string>& productNames, int remembered) {
    int firstOpen = -1;
    for (size_t k = 0; k < productNames.size(); ++k) {
        // A filled name discards any gap before it: filled, empty, filled, empty, empty gives 3,
        // not 1.
        if (!Trimmed(productNames[k]).empty())
            firstOpen = -1;
        else if (firstOpen == -1)
            firstOpen = static_cast<int>(k);
    }
    if (firstOpen != -1) return firstOpen;
    return remembered < 0 ? 0 : remembered;
}

std::vector<std::string> ProductNames(const TPick5Headings& headings) {
    std::vector<std::string> names;
    for (const auto& name : headings.ProductName) names.push_back(TrimmedField(name, sizeof name));
    return names;
}

}  // namespace PickProductList
