#pragma once
// The all-companies lookup: every product of one or more rate categories quoted
// for the clients of a comparison, one result row per class quoted, ordered by
// premium.

#include <cstdint>

#include "engine/base/option_set.h"
#include "engine/base/quote_records.h"
#include "engine/quote/premium/result_order.h"

class _Premium;
class _VisibleEngine;

// mode: 0 first category only, 1 all categories in one list, 2 each category
// separately (at most perCategoryMax rows each). startCount: -1 for the health
// pre-pass, else the rows already stored that stay in front. Returns the rows.
int16_t LookUpAllCompanies(_VisibleEngine& engine, int16_t mode, const char* categories, TOptionSet options,
                           TDFraggleArray& clients, int16_t& count, ProgressCallback progress, bool highSide,
                           int16_t perCategoryMax, const char* companyFilter, int16_t startCount,
                           THealthLookupRecord& health);

// Fills rates for the product family of the current product. classFilter -1: none.
void BuildFamilyRates(_VisibleEngine& engine, TDFamilyRates& rates, char category, TDFraggleArray& clients,
                      const char* companyCode, TOptionSet options, int classFilter, bool rejectsAsHigh);

// Loads the company and product of the row at an order position; the row's
// category. Errors are reported as "GetSingleProductInfo".
char GetSingleProductInfo(_VisibleEngine& engine, TDCompProdIndexes& indexes, TDFraggleArray& clients,
                          int orderPosition);

// The two-lives pass keeps one row of each run of consecutive rows (positions
// first to end - 1) of the same company and product family: the cheapest
// quoted one. The others get status DNOT_PREFERRED.
void MarkDearerDuplicates(_Premium& results, int first, int end);
