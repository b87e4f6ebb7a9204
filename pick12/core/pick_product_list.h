#pragma once
// The rules of the "Pick 12 Product List" beside the quote windows: which
// column the next filing goes to when no row is picked.

#include <string>
#include <vector>

#include "engine/base/quote_records.h"

namespace PickProductList {

// The first empty column after the last filled one (0-based); when every
// column after the last filled one is taken, the remembered column (0 for -1).
int FirstOpen(const std::vector<std::string>& productNames, int remembered);
// The twelve product names of the headings, trimmed.
std::vector<std::string> ProductNames(const TPick5Headings& headings);

}  // namespace PickProductList
