/*
 * Adapts the engine's exported functions to the interface the listings read from, keeping no data
 * of its own in the object.
 */
#pragma once
// The listings' product data from the engine's exported functions.

#include "quote/listings/product_listing.h"

class EngineListingSource : public ListingSource {
public:
    int CompanyCount() override;
    std::string CompanyCode(int index) override;
    std::string CompanyName(const std::string& code) override;
    int ProductCount(const std::string& code) override;
    ListedProduct Product(const std::string& code, int entry) override;
    // Call this before CategoryProduct, which reads the rows of the list built here.
    int BuildCategoryList(char letter, int option) override;
    TListProdInfo CategoryProduct(int row) override;
    _clientinfo FirstClient(uint8_t& state) override;
};
