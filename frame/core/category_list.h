#pragma once
// The category list tool's contents, without widgets: one row per rate
// category (name and key, the row's category for its colours) and the HTML
// of a drop-down list of the categories for a web page.

#include <string>
#include <vector>

#include "engine/base/quote_records.h"

struct CategoryListRow {
    std::string name;
    std::string key;
    // The category's index in the engine's list.
    int category = 0;
};

struct CategoryListing {
    std::vector<CategoryListRow> rows;
    std::vector<std::string> html;
};

// categories in the engine's order; french: the French names. Categories
// special to the joint and critical-illness modes ('Y' with 'M' or 'C') are
// left out. Of several with one key, each gets a row and the first an option.
CategoryListing BuildCategoryListing(const std::vector<const TWinCat*>& categories, bool french);

// The engine's categories and language, read from the engine object itself.
// Empty without an engine or a category file.
std::vector<const TWinCat*> EngineCategories(bool& french);
