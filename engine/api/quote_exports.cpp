/*
 * Gives C callers flat functions over the quoting engine, from the company lookup and its rows to
 * single product quotes, work lines and family rates. Each export hands WithEngine a name, a
 * fallback result and a lambda that makes the engine call; on the way, pointers become references
 * and int flags become bool, with any nonzero value counting as true. The calls that take only an
 * order or row position rely on state the engine keeps between calls, so their answers depend on
 * what was run before. Output goes straight into memory the caller owns, which must stay valid for
 * the whole call.
 */
#include <cstdio>
#include <cstring>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"

namespace {

// N is taken from the source array, so at most N bytes are written, terminator included, and the
// target must have room for that many. A plain char pointer as source does not compile, which
// keeps the limit tied to the real array size.
template <size_t N>
void CopyOut(char* target, const char (&source)[N]) {
    std::snprintf(target, N, "%s", source);
}

// Setting the first byte is enough to make a buffer read as an empty string; the bytes after it
// keep their old content.
void ClearTexts(std::initializer_list<char*> texts) {
    for (char* text : texts)
        if (text) text[0] = '\0';
}

}  // namespace

extern "C" int16_t F3LookUp(int16_t mode, const char* categories, TOptionSet options, TDFraggleArray* clients,
                            int16_t* count, ProgressCallback progress, int highSide, int16_t perCategoryMax,
                            const char* companyFilter, int16_t startCount, THealthLookupRecord* health) {
    return WithEngine("F3LookUp", static_cast<int16_t>(0), [=](_Engine& engine) {
        // This is a reference into the caller's own record, so the caller sees the correction too.
        // Anything but 'B' or 'W' becomes 'B' before the lookup reads it, and only the first entry
        // is treated this way.
        char& rating = clients->Fraggle[0].RatingType;
        if (rating != 'B' && rating != 'W') rating = 'B';
        return LookUpAllCompanies(engine, mode, categories, options, *clients, *count, progress, highSide != 0,
                                  perCategoryMax, companyFilter, startCount, *health);
    });
}

// The engine's answer is cut to 16 bits, so it has to stay within -32768 to 32767 to reach the
// caller unchanged.
extern "C" int16_t GetAbsComp(int orderPosition) {
    return WithEngine("GetAbsComp", static_cast<int16_t>(0), [orderPosition](_Engine& engine) {
        return static_cast<int16_t>(engine.GetAbsComp(orderPosition));
    });
}

extern "C" int16_t GetSortComp(int rowPosition) {
    return WithEngine("GetSortComp", static_cast<int16_t>(0), [rowPosition](_Engine& engine) {
        return static_cast<int16_t>(engine.GetSortComp(rowPosition));
    });
}

extern "C" int SetSortKey(ProgressCallback progress, int32_t primary, int32_t secondary) {
    return WithEngine("SetSortKey", 0, [=](_Engine& engine) {
        return engine.SetSortKey(progress, primary, secondary) ? 1 : 0;
    });
}

extern "C" int16_t GetF3CompCode(char* code, int orderPosition) {
    // Emptied before the engine is entered, so the caller finds an empty string whenever the body
    // does not fill the code in.
    code[0] = '\0';
    return WithEngine("GetF3CompCode", static_cast<int16_t>(0), [=](_Engine& engine) {
        return static_cast<int16_t>(engine.GetF3CompCode(orderPosition, code) ? 1 : 0);
    });
}

// Works in two stages: the caller's texts are emptied, then filled from a local line once the
// engine call has returned. If that call throws, the copies are skipped and the caller is left
// with ten empty texts, not a mix of old and new. Each buffer must be at least as large as the
// matching array in ProductLineTexts.
extern "C" void GetSingleProductLine(char* classText, char* companyCode, char* companyName, char* productName,
                                     char* productCode, char* classLetters, char* premium, char* secondPremium,
                                     char* healthLetter, char* ratingGrade, int orderPosition) {
    ClearTexts({classText, companyCode, companyName, productName, productCode, classLetters, premium, secondPremium,
                healthLetter, ratingGrade});
    WithEngine("GetSingleProductLine", 0, [=](_Engine& engine) {
        // Zeroed, so a text the engine leaves unset is copied out as an empty string.
        ProductLineTexts line{};
        engine.GetSingleProductLine(orderPosition, line);
        CopyOut(classText, line.ClassText);
        CopyOut(companyCode, line.CompanyCode);
        CopyOut(companyName, line.CompanyName);
        CopyOut(productName, line.ProductName);
        CopyOut(productCode, line.ProductCode);
        CopyOut(classLetters, line.ClassLetters);
        CopyOut(premium, line.Premium);
        CopyOut(secondPremium, line.SecondPremium);
        CopyOut(healthLetter, line.HealthLetter);
        CopyOut(ratingGrade, line.RatingGrade);
        return 0;
    });
}

// The record is reset first because the engine writes into it directly; figures from an earlier
// row cannot then be taken for this one's.
extern "C" void GetSingleProductFigures(TProductLineFigures* figures, int orderPosition) {
    *figures = TProductLineFigures{};
    WithEngine("GetSingleProductFigures", 0, [=](_Engine& engine) {
        engine.GetSingleProductFigures(orderPosition, *figures);
        return 0;
    });
}

extern "C" int32_t GetCompRejectReason(int orderPosition) {
    return WithEngine("GetCompRejectReason", -1,
                      [orderPosition](_Engine& engine) { return engine.GetCompRejectReason(orderPosition); });
}

extern "C" int ShowInYellow(int orderPosition) {
    return WithEngine("ShowInYellow", 0,
                      [orderPosition](_Engine& engine) { return engine.ShowInYellow(orderPosition) ? 1 : 0; });
}

extern "C" int FeeReducedFound(int orderPosition) {
    return WithEngine("FeeReducedFound", 0,
                      [orderPosition](_Engine& engine) { return engine.FeeReducedFound(orderPosition) ? 1 : 0; });
}

// The category letter is the result of the free function GetSingleProductInfo. category may be
// null when the caller has no use for the letter; indexes and clients may not, since both are
// dereferenced.
extern "C" void XRayGetSingleProductInfo(TDCompProdIndexes* indexes, TDFraggleArray* clients, int orderPosition,
                                         char* category) {
    WithEngine("GetSingleProductInfo", 0, [=](_Engine& engine) {
        const char letter = GetSingleProductInfo(engine, *indexes, *clients, orderPosition);
        if (category) *category = letter;
        return 0;
    });
}

// The x-rayed flag (a row picked in the comparison) brings the joint state with
// it; the best-fit choice travels in the indexes' BestFitNeeded.
extern "C" int16_t Do1WorkF2(TDCompProdIndexes* indexes, TOptionSet options, TDFraggleArray* clients,
                             RejectCallback reject, int xrayed, int /*bestFit*/) {
    return WithEngine("Do1Prod", static_cast<int16_t>(-1), [=](_Engine& engine) {
        // The rates worked out here are dropped on return; the caller gets the engine's result cut
        // to 16 bits, with -1 as the fallback.
        TDFamilyRates work{};
        return static_cast<int16_t>(
            engine.QuoteSingleProduct(work, *clients, *indexes, options, xrayed != 0, reject, 0, false, true));
    });
}

extern "C" int16_t UniqueAgeAndColumnSetup(TDFraggleArray* fraggles, int16_t* singleColumn, TExtraProductInfo* info,
                                           int client, int waiver) {
    return WithEngine("UniqueAgeAndColumnSetup", static_cast<int16_t>(0), [=](_Engine& engine) {
        return engine.UniqueAgeAndColumnSetup(*fraggles, *singleColumn, *info, client, waiver != 0);
    });
}

extern "C" void Get1WorkLine(TRowResult* line, int, int row, int client) {
    WithEngine("Get1WorkLine", 0, [=](_Engine& engine) {
        engine.GetOneWorkLine(*line, row, client);
        return 0;
    });
}

extern "C" void GetPVorAccums(int firstAge, TExtraProductInfo* info) {
    WithEngine("GetPVorAccums", 0, [=](_Engine& engine) {
        engine.GetPVorAccums(firstAge, *info);
        return 0;
    });
}

extern "C" void ApplyTableRatings(int kind, uint32_t amountLow, uint32_t amountHigh, int applyToPremium,
                                  char letter, int years, int appliesToWaiver) {
    // The amount arrives as the two 32-bit halves of a double: 250.0 comes as high 0x406F4000 and
    // low 0. The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const uint64_t bits = (static_cast<uint64_t>(amountHigh) << 32) | amountLow;
    double amount;
    // Copies the bit pattern. A cast from bits to double would convert the integer's numeric value
    // instead and give a huge number.
    std::memcpy(&amount, &bits, sizeof amount);
    WithEngine("ApplyTableRatings", 0, [=](_Engine& engine) {
        engine.ApplyTableRatings(kind, amount, applyToPremium != 0, letter, years, appliesToWaiver != 0);
        return 0;
    });
}

extern "C" void GetProductDetail(TProdDetail* detail) {
    WithEngine("GetProductDetail", 0, [detail](_Engine& engine) {
        engine.GetProductDetail(*detail);
        return 0;
    });
}

// Returns 1 once the engine call has completed and 0 as the fallback, so the caller can tell
// whether the record was filled.
extern "C" int GetThisProdOptions(TCommonProd* options) {
    return WithEngine("GetThisProdOptions", 0, [options](_Engine& engine) {
        engine.GetThisProdOptions(*options);
        return 1;
    });
}

extern "C" void LoadProductFamilyRates(TDFamilyRates* rates, char category, TDFraggleArray* clients,
                                       int companyIndex, TOptionSet options) {
    WithEngine("LoadProductFamilyRates", 0, [=](_Engine& engine) {
        // The window's company list holds the enabled companies only.
        char code[5] = {};
        // The index has to be turned into a code first, since BuildFamilyRates takes the company
        // by code. The zeroed buffer has room for four characters and a terminator.
        engine.SetCompanyCodeFromSelectedComp(companyIndex, code);
        BuildFamilyRates(engine, *rates, category, *clients, code, options, -1, false);
        return 0;
    });
}

extern "C" void GetInitialIACAInfo(int16_t* twoScales, int16_t* olderLayout, int client) {
    WithEngine("GetInitialIACAInfo", 0, [=](_Engine& engine) {
        engine.GetInitialIACAInfo(*twoScales, *olderLayout, client);
        return 0;
    });
}
