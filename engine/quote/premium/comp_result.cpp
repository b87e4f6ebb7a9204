/*
 * Interprets and fills single result rows: class type from flag bits, health codes to and from
 * letters, and the product name index that neighbouring rows share. Most functions work on the row
 * passed in alone, but name sharing depends on one file-wide memo. That memo must be reset before
 * a new lookup, and it makes the order of the fill calls matter.
 */
#include "engine/quote/premium/comp_result.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

uint16_t Flags(const CompResult& row, int client) {
    return client == 0 || client == 1 ? row.ClientFlags[client] : 0;
}

}  // namespace

CompResult EmptyCompResult() {
    CompResult row{};
    row.NameIndex = -1;
    row.Premium = NoPremium;
    return row;
}

// The plus bit alone is not enough; a variant must also suit the row's class. Flags 0x0043
// (preferred, plus, variant B) give false, since variant B needs a row neither preferred nor
// smoker, and RowClassType then answers ClassPreferred.
bool IsRowPlus(const CompResult& row, int client) {
    uint16_t flags = Flags(row, client);
    if (!(flags & RowPlus)) return false;
    bool preferred = flags & RowPreferred;
    bool smoker = flags & RowSmoker;
    return (flags & RowPlusVariantA) || ((flags & RowPlusVariantB) && !preferred && !smoker) ||
           ((flags & RowPlusVariantD) && !preferred) || ((flags & RowPlusVariantC) && preferred);
}

int RowClassType(const CompResult& row, int client) {
    bool plus = IsRowPlus(row, client);
    if (Flags(row, client) & RowPreferred) return plus ? ClassPreferredPlus : ClassPreferred;
    return plus ? ClassRegularPlus : ClassRegular;
}

int RowHealthCode(const CompResult& row) {
    switch (row.HealthLetter) {
        case 'G': return 0;
        case 'N': return 1;
        case 'I': return 3;
        case 'H': return 4;
        default: return 2;
    }
}

namespace {

// What FillRow remembers of the last row it named.
struct FillMemo {
    char companyCode[5] = {};
    char productCode[4] = {};
    char category = 0;
    int16_t nameIndex = -2;
};

FillMemo g_fillMemo;

constexpr int64_t kEarliestTime = 315595673;

}  // namespace

void ClearRow(CompResult& row) {
    row.CompanyCode[0] = '\0';
    row.ProductCode[0] = '\0';
    row.NameIndex = -1;
    row.Status = 0;
    row.Premium = NoPremium;
    // With the product code forgotten, the next row with a product code takes its own name index,
    // even if it repeats the previous product.
    std::memset(g_fillMemo.productCode, 0, sizeof g_fillMemo.productCode);
}

void InitRowPremium(CompResult& row, double premium) {
    row.Premium = premium;
    row.Status = 0;
    row.HealthLetter = 'G';
}

void SetRowPremiums(CompResult& row, double premium, double secondPremium) {
    row.Premium = premium;
    row.SecondPremium = secondPremium;
}

void SetRowClassLetter(CompResult& row, int client, char letter) {
    if (client == 0 || client == 1) row.ClassLetters[client] = letter;
}

// The class letter follows the code directly, without padding: code "AB" and letter 'N' give
// "ABN".
void GetRowVariantCode(const CompResult& row, int client, char* buffer) {
    const size_t length = strnlen(row.ProductCode, 3);
    std::memcpy(buffer, row.ProductCode, length);
    buffer[length] = '\0';
    if (client == 0 || client == 1) {
        buffer[length] = row.ClassLetters[client];
        buffer[length + 1] = '\0';
    }
}

void SetRowHealthLetter(CompResult& row, int code) {
    switch (code) {
        case 0: row.HealthLetter = 'G'; break;
        case 1: row.HealthLetter = 'N'; break;
        case 3: row.HealthLetter = 'I'; break;
        case 4: row.HealthLetter = 'H'; break;
        default: row.HealthLetter = 'M'; break;
    }
}

// If index 12 was remembered for a product, a second call with the same codes and category and
// index 13 returns 12, and 13 is ignored. The memo holds just the last keys, so products that
// alternate do not share.
int16_t RowNameIndexFor(const char (&companyCode)[5], const char (&productCode)[4], char category,
                        int16_t nameIndex) {
    FillMemo& memo = g_fillMemo;
    static_assert(sizeof memo.companyCode == sizeof companyCode && sizeof memo.productCode == sizeof productCode);
    if (std::memcmp(companyCode, memo.companyCode, sizeof companyCode) != 0 ||
        std::memcmp(productCode, memo.productCode, sizeof productCode) != 0 || category != memo.category) {
        std::memcpy(memo.companyCode, companyCode, sizeof companyCode);
        std::memcpy(memo.productCode, productCode, sizeof productCode);
        memo.category = category;
        memo.nameIndex = nameIndex;
        return nameIndex;
    }
    return memo.nameIndex;
}

// The category can stay, as a zeroed company code already differs from that of a row naming a
// company.
void ResetFillMemo() {
    std::memset(g_fillMemo.companyCode, 0, sizeof g_fillMemo.companyCode);
    std::memset(g_fillMemo.productCode, 0, sizeof g_fillMemo.productCode);
    g_fillMemo.nameIndex = -2;
}

void TimeToBasicDate(int64_t time, TBasicDate& date) {
    // Clamping comes before the conversion, which uses the local time zone, so the resulting day
    // can differ between machines.
    const time_t moment = static_cast<time_t>(std::max(time, kEarliestTime));
    std::tm local{};
    localtime_r(&moment, &local);
    date.Year = static_cast<int16_t>(local.tm_year + 1900);
    date.Month = static_cast<int16_t>(local.tm_mon + 1);
    date.Day = static_cast<int16_t>(local.tm_mday);
}

// The order of the tests decides mixed pairs: 1 with 4 gives 1, 4 with 3 gives 3, and 4 with 0
// falls through to 2.
int CombineHealthCodes(int a, int b) {
    if (a == 1 || b == 1) return 1;
    if (a == 4 && b == 4) return 4;
    if ((a == 3 || a == 4) && (b == 3 || b == 4)) return 3;
    if (a != 0 || b != 0) return 2;
    return 0;
}
