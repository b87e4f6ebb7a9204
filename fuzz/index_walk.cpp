/*
 * Loads the index and sets up its company codes, then selects each of the first 20 companies
 * before reading at most 20 of its products, so a damaged count cannot prolong the walk.
 */
#include "fuzz/index_walk.h"

#include "engine/data/product_index.h"

namespace fuzz {

void WalkProductIndex(_Index& index) {
    index.Load();
    index.SetupCompNameCodes();
    for (int c = 0; c < index.NumCompanies() && c < 20; ++c) {
        char code[5];
        index.GetCompanyCode(c, code);
        index.SelectCompanyAt(c);
        const int products = index.GetNumProducts(code);
        for (int n = 0; n < products && n < 20; ++n) {
            char category = 0, name[41], productCode[5];
            index.GetProductEntry(n, category, name, productCode);
        }
    }
}

}  // namespace fuzz
