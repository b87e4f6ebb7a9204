/*
 * Answers the listings' questions by calling the engine with zeroed local buffers and returning
 * the results as strings and records by value. Callers therefore hold no pointer to the engine's
 * category rows.
 */
#include "quote/listings/product_listing_source.h"

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "engine/api/exports.h"

namespace {
// The code size leaves out the closing zero, so code buffers add one byte; the name size includes
// it.
constexpr int kCodeSize = 5;
constexpr int kNameSize = 101;
}  // namespace

int EngineListingSource::CompanyCount() { return Util::LocGetNumberOfCompanies(false); }

std::string EngineListingSource::CompanyCode(int index) {
    char code[kCodeSize + 1] = {};
    GetCollectedCode(index, code);
    // The bounded length keeps a code that fills all five characters from being read past its
    // field.
    return std::string(code, strnlen(code, kCodeSize));
}

std::string EngineListingSource::CompanyName(const std::string& code) { return Util::LocGetCompanyName(code); }

int EngineListingSource::ProductCount(const std::string& code) {
    // Starts at zero, so a call that writes no count reads as a company without products.
    int16_t count = 0;
    GetCompanyNameLine2(code.c_str(), &count, 0);
    return count;
}

ListedProduct EngineListingSource::Product(const std::string& code, int entry) {
    char name[kNameSize] = {};
    char product[kCodeSize + 1] = {};
    char category = 0;
    GetProductNameLine2(name, product, &category, code.c_str(), entry);
    return {std::string(product, strnlen(product, kCodeSize)), std::string(name, strnlen(name, kNameSize - 1)),
            category};
}

int EngineListingSource::BuildCategoryList(char letter, int option) { return CalcForListProductCategory(letter, option); }

TListProdInfo EngineListingSource::CategoryProduct(int row) {
    const TListProdInfo* line = GetProductCategoryLine(row);
    // A row the engine has no line for becomes a zeroed record, which prints as blank fields.
    return line ? *line : TListProdInfo{};
}

_clientinfo EngineListingSource::FirstClient(uint8_t& state) {
    _clientinfo client{};
    Util::LocGetPutClientInfo(false, false, 0, client, state);
    return client;
}
