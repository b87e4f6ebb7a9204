/*
 * Quotes one comparison row again through the engine and copies the answer into a printable
 * product. Quote loads the row's texts and the lives, has the engine find and calculate the
 * product, then reads the column setup and the year lines back. The engine calls depend on that
 * order, since the records filled by one are passed to the next. Names, headings, comments and
 * premiums all end up as trimmed strings.
 */
#include "quote/comparison_printout_engine_source.h"

#include <cstdio>
#include <cstring>

#include "app/engine_wrappers.h"
#include "app/print_strings.h"
#include "app/util_state.h"
#include "engine/base/option_set.h"

namespace {

constexpr int kMaxGridRows = 8;

// A rejection during the printout quotes the product anyway: the agent chose
// the row from the comparison.
int16_t AcceptReject(int16_t, const char*) { return 1; }

// Reads a fixed-size field that may lack a terminating zero, hence strnlen, and cuts trailing
// spaces: "AB  " gives "AB" and an all-blank field gives an empty string, which callers use as the
// test for no text.
std::string Fixed(const char* text, size_t size) {
    std::string s(text, strnlen(text, size));
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string Amount(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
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
    // A negative number leaves the lives as loaded, for a quote on both; otherwise the first life
    // is pointed at the client wanted.
    if (clientNum >= 0) fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(clientNum);
    TDCompProdIndexes indexes{};
    char category = 0;
    XRayGetSingleProductInfo(&indexes, &fraggles, result, &category);
    const TOptionSet options = OptionBit(ODAnnual);
    const int lines = Do1WorkF2(&indexes, options, &fraggles, &AcceptReject, -1, 0);
    // Up to here product is untouched, so a failed quote leaves the caller's value as it was.
    if (lines <= 0) return false;
    int16_t guaranteedOnly = 0;
    TExtraProductInfo info{};
    // Results for both lives are read back under client 0, as the calls below need a real index.
    const int client = clientNum < 0 ? 0 : clientNum;
    UniqueAgeAndColumnSetup(&fraggles, &guaranteedOnly, &info, client, 0);

    // Starts from an empty product so that comments and grid rows of an earlier quote don't remain
    // when the caller reuses the object.
    product = ComparisonPrintedProduct();
    product.companyName = Fixed(companyName, sizeof companyName).substr(0, 40);
    product.productName = Fixed(productName, sizeof productName).substr(0, 40);
    if (Util::IsFrench) {
        char frenchCompany[81] = {}, frenchProduct[81] = {};
        if (Util::LocGetFrenchInfo(frenchCompany, frenchProduct)) {
            // Each French name replaces the other one only when it isn't blank, so a product with
            // just one of them still prints both names.
            if (!Fixed(frenchCompany, sizeof frenchCompany).empty())
                product.companyName = Fixed(frenchCompany, sizeof frenchCompany).substr(0, 40);
            if (!Fixed(frenchProduct, sizeof frenchProduct).empty())
                product.productName = Fixed(frenchProduct, sizeof frenchProduct).substr(0, 40);
        }
    }
    if (ratingFilter_ && !Fixed(info.Phrase, sizeof info.Phrase).empty())
        product.ratingPhrase = Fixed(info.Phrase, sizeof info.Phrase) + " **";
    product.category = categoryText_;
    // With guaranteed premiums only, the first heading moves to the second column and the first
    // stays empty, matching where the rows below put their amounts.
    product.heading1 = guaranteedOnly ? std::string() : Fixed(info.PrintOutCol1, sizeof info.PrintOutCol1);
    product.heading2 = Fixed(guaranteedOnly ? info.PrintOutCol1 : info.PrintOutCol2, sizeof info.PrintOutCol2);
    for (const char* line : {info.CommentLine1, info.CommentLine2, info.CommentLine3, info.CommentLine4})
        if (!Fixed(line, 41).empty()) product.comments.push_back(Fixed(line, 41));
    if (info.RenAge > 0) product.renewableTo = Util::GetPrintString(PS_RENEWABLE) + std::to_string(info.RenAge);
    if (info.ConAge > 0) product.convertibleTo = Util::GetPrintString(PS_CONVERTABLE) + std::to_string(info.ConAge);
    product.grid.push_back({"Age", product.heading1, product.heading2, "", "", ""});
    // Declared outside the loop, so once a row sets it, later rows with a current premium are
    // marked " *" too.
    bool asterisk = false;
    // The heading row takes one of the eight grid rows, which leaves room for seven year lines at
    // most.
    for (int r = 0; r < lines && r < kMaxGridRows - 1; ++r) {
        TRowResult row{};
        Get1WorkLine(&row, 0, r, client);
        if (row.Age == row.CurrAstAge || row.Age == row.GuarAstAge) asterisk = true;
        std::string current;
        // A current premium equal to the guaranteed one is left out: 120 and 150 print both
        // amounts, 120 and 120 print only the guaranteed one.
        if (row.BasicPremCurr != 0 && row.BasicPremCurr != row.BasicPremGuar) {
            current = Amount(row.BasicPremCurr);
            if (info.UseAst && !guaranteedOnly && row.BasicPremGuar != 0) asterisk = true;
            if (asterisk) current += " *";
        }
        const std::string guaranteed = row.BasicPremGuar != 0 ? Amount(row.BasicPremGuar) : std::string();
        std::array<std::string, 6> cells{std::to_string(row.Age) + (row.DiscountFlag ? "#" : ""), "", "", "", "", ""};
        if (guaranteedOnly) {
            // Only one column is in use here, so the current premium, when there is one, takes the
            // place of the guaranteed one.
            cells[2] = current.empty() ? guaranteed : current;
        } else {
            cells[1] = current;
            cells[2] = guaranteed;
        }
        product.grid.push_back(cells);
    }
    return true;
}
