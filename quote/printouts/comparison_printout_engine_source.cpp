#include "quote/printouts/comparison_printout_engine_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/print_strings.h"
#include "engine/base/option_set.h"
#include "quote/printouts/french_product_names.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_quote_service.h"
#include "quote/single/single_year_lines.h"
#include "frame/core/trimmed_text.h"

namespace {

constexpr int kMaxGridRows = 8;

// A rejection during the printout quotes the product anyway: the agent chose
// the row from the comparison.
int16_t AcceptReject(int16_t, const char*) { return 1; }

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
    char classText[5] = {}, companyCode[5] = {}, companyName[41] = {}, productName[101] = {}, productCode[4] = {};
    char classLetters[3] = {}, premium[101] = {}, secondPremium[101] = {}, health[2] = {}, rating[11] = {};
    Util::LocGetSingleProductLine(classText, companyCode, companyName, productName, productCode, classLetters,
                                  premium, secondPremium, health, rating, result);

    TDFraggleArray fraggles{};
    Util::LoadFraggles(fraggles);
    // Both clients (-1) quote the multi-life totals the comparison lists;
    // outside the multi-life option there is only the first life.
    const bool multiLife = mode_.letter == 'S';
    const int client = multiLife ? std::clamp(clientNum, -1, 1) : std::max(clientNum, 0);
    fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(client);
    TDCompProdIndexes indexes{};
    char category = 0;
    XRayGetSingleProductInfo(&indexes, &fraggles, result, &category);
    const int lines = Do1WorkF2(&indexes, mode_.options, &fraggles, &AcceptReject, -1, 0);
    if (lines <= 0) return false;
    const SingleQuoteColumns columns =
        SingleQuoteService::Columns(fraggles, client, mode_.letter, mode_.totalYears, mode_.waiver);
    const TExtraProductInfo& info = columns.info;
    const bool guaranteedOnly = columns.guaranteedOnly;

    product = ComparisonPrintedProduct();
    product.companyName = RightTrimmedField(companyName, sizeof companyName);
    product.productName = RightTrimmedField(productName, sizeof productName);
    UseFrenchProductNames(mode_.french, product.companyName, product.productName);
    product.companyName = product.companyName.substr(0, 40);
    product.productName = product.productName.substr(0, 40);
    if (ratingFilter_ && !RightTrimmedField(info.Phrase, sizeof info.Phrase).empty())
        product.ratingPhrase = RightTrimmedField(info.Phrase, sizeof info.Phrase) + " **";
    product.category = CategoryName(category, categoryText_);
    for (const char* line : {info.CommentLine1, info.CommentLine2, info.CommentLine3, info.CommentLine4})
        if (!RightTrimmedField(line, 41).empty()) product.comments.push_back(RightTrimmedField(line, 41));
    if (info.RenAge > 0)
        product.renewableTo = Util::GetPrintString(mode_.french, PS_RENEWABLE) + std::to_string(info.RenAge);
    if (info.ConAge > 0)
        product.convertibleTo = Util::GetPrintString(mode_.french, PS_CONVERTABLE) + std::to_string(info.ConAge);
    // The grid the single-product window shows in this mode: its first
    // seven lines are what a block can print.
    SingleYearGrid::Input input;
    input.choice.options = mode_.options;
    input.choice.letter = mode_.letter;
    input.choice.waivers = mode_.waiver;
    input.choice.annual = mode_.annual;
    input.info = info;
    input.guaranteedOnly = guaranteedOnly;
    input.numLinesToShow = lines;
    input.french = mode_.french;
    input.lines = SingleQuoteService::Lines(
        client, std::min(SingleQuoteService::LineCount(mode_.letter, lines, columns.valueLines), kMaxGridRows - 1));
    const SingleYearGrid grid = SingleYearGrid::Fill(input);
    const std::vector<SingleYearGrid::Row> texts = grid.Texts();
    for (size_t r = 0; r < texts.size() && r < static_cast<size_t>(kMaxGridRows); ++r) product.grid.push_back(texts[r]);
    // The headings the single-product window shows over the same figures: a
    // guaranteed-only product's one scale is its guaranteed premiums.
    product.heading1 = guaranteedOnly ? std::string() : grid.headers[1];
    product.heading2 = grid.headers[2];
    SingleCashValues cash;
    cash.Lay(info, Util::GetPrintString(mode_.french, PS_CASH), Util::GetPrintString(mode_.french, PS_PAID),
             mode_.french);
    ComparisonCashRows::Take(cash, product);
    // A modal mode prints its own columns' headings.
    const bool modal = mode_.letter == 'M' || mode_.letter == 'H' || mode_.letter == 'Q';
    if (modal) {
        product.heading1 = guaranteedOnly ? std::string() : RightTrimmedField(grid.headers[4].c_str(), grid.headers[4].size());
        product.heading2 = RightTrimmedField(grid.headers[5].c_str(), grid.headers[5].size());
    }
    return true;
}
