#include "quote/printouts/comparison_printout_engine_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "quote/comparison/comparison_service.h"
#include "frame/core/print_strings.h"
#include "quote/printouts/french_product_names.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_quote_service.h"
#include "quote/single/single_year_lines.h"
#include "frame/core/trimmed_text.h"

namespace {

constexpr int kMaxGridRows = 8;

// The product's own rate category (a multi-category comparison prints
// several); the comparison's choice when the engine names none.
std::string CategoryName(char letter, const std::string& chosen) {
    if (const TWinCat* category = letter ? GetWinCatFromILetter(static_cast<unsigned char>(letter)) : nullptr)
        if (const std::string name = RightTrimmedField(category->Name, sizeof category->Name); !name.empty()) return name;
    for (int number = 0; letter && number < 64; ++number)
        if (CatLetter(number) == letter) return Util::LocCatName(number);
    return chosen;
}

}  // namespace

bool EngineComparisonProductSource::Quote(int result, int clientNum, ComparisonPrintedProduct& product) {
    if (result < 0) return false;
    const ComparisonResultLine texts = ComparisonService::ReadText(result);
    // Both clients (-1) quote the totals the comparison lists; a page of one
    // client its own premiums; outside the multi-life options the first life.
    QuoteChoice choice = mode_.choice;
    if (!choice.MultiLife())
        choice.client = QuotedClient::Client1;
    else if (clientNum >= 0)
        choice.client = clientNum == 1 ? QuotedClient::Client2 : QuotedClient::Client1;
    const SingleQuote quote = SingleQuoteService::QuoteResultRow(result, choice, mode_.totalYears, kMaxGridRows - 1);
    if (!quote.Quoted()) return false;
    const TExtraProductInfo& info = quote.info;
    const bool french = choice.French();

    product = ComparisonPrintedProduct();
    product.companyName = RightTrimmedField(texts.companyName.c_str(), texts.companyName.size());
    product.productName = RightTrimmedField(texts.productName.c_str(), texts.productName.size());
    UseFrenchProductNames(french, product.companyName, product.productName);
    product.companyName = product.companyName.substr(0, 40);
    product.productName = product.productName.substr(0, 40);
    if (ratingFilter_ && !RightTrimmedField(info.Phrase, sizeof info.Phrase).empty())
        product.ratingPhrase = RightTrimmedField(info.Phrase, sizeof info.Phrase) + " **";
    product.category = CategoryName(quote.category, categoryText_);
    for (const char* line : {info.CommentLine1, info.CommentLine2, info.CommentLine3, info.CommentLine4})
        if (!RightTrimmedField(line, 41).empty()) product.comments.push_back(RightTrimmedField(line, 41));
    if (info.RenAge > 0) product.renewableTo = Util::GetPrintString(french, PS_RENEWABLE) + std::to_string(info.RenAge);
    if (info.ConAge > 0)
        product.convertibleTo = Util::GetPrintString(french, PS_CONVERTABLE) + std::to_string(info.ConAge);
    // The grid the single-product window shows in this mode: its first
    // seven lines are what a block can print.
    const SingleYearGrid grid = quote.Grid();
    const std::vector<SingleYearGrid::Row> rows = grid.Texts();
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kMaxGridRows); ++r) product.grid.push_back(rows[r]);
    // The headings the single-product window shows over the same figures: a
    // guaranteed-only product's one scale is its guaranteed premiums; a
    // modal mode prints its own columns' headings.
    const bool guaranteedOnly = quote.guaranteedOnly;
    product.heading1 = guaranteedOnly ? std::string() : grid.headers[1];
    product.heading2 = grid.headers[2];
    // A life's cash and paid-up values; a total's page shows none, as the
    // single-product window shows none for a total, and so all its premium lines.
    SingleCashValues cash;
    if (quote.CashValues(cash)) ComparisonCashRows::Take(cash, product);
    product.discountedFirstYear = info.FirstPremiumDiscount != 0;
    if (choice.Modal()) {
        product.heading1 =
            guaranteedOnly ? std::string() : RightTrimmedField(grid.headers[4].c_str(), grid.headers[4].size());
        product.heading2 = RightTrimmedField(grid.headers[5].c_str(), grid.headers[5].size());
    }
    return true;
}
