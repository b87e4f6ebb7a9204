/*
 * Orders the stored comparison rows and turns one row at a time into display texts or numeric
 * figures. The two sort keys and the category text are shared state that feeds both the full sort
 * and the comparison of two single rows, so both follow one ordering. Rows are fetched by their
 * place in that order, not by storage position, so what a place shows changes after a sort.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/fixed_text.h"
#include "engine/base/money_text.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Limits writes into currentCategoryText_ and must not exceed that buffer's size; the last byte is
// for the terminator.
constexpr int kCategoryTextSize = 101;

const char* ClassText(int classType) {
    switch (classType) {
        case ClassPreferred: return "Pf";
        case ClassPreferredPlus: return "P+";
        case ClassRegularPlus: return "R+";
        default: return "Rg";
    }
}

}  // namespace

// Follows both current sort keys, not the premium alone.
int _VisibleEngine::CompareByPremium(const CompResult& a, const CompResult& b) const {
    return ResultOrder(sortKey_[0], sortKey_[1], currentCategoryText_, ProductNames()).Compare(a, b);
}

// Only stores the keys and tells whether either differs; the rows keep their order until
// SortResults runs.
bool _VisibleEngine::SetSortKeys(int32_t primary, int32_t secondary) {
    bool changed = sortKey_[0] != primary || sortKey_[1] != secondary;
    sortKey_[0] = primary;
    sortKey_[1] = secondary;
    return changed;
}

void _VisibleEngine::SortResults() {
    Sort(ResultOrder(sortKey_[0], sortKey_[1], currentCategoryText_, ProductNames()));
}

// Sorts only on a change of key, so after new rows or a new category text with the same keys
// SortResults must be called directly. The closing "Idle" is sent even when nothing was sorted.
bool _VisibleEngine::SetSortKey(ProgressCallback progress, int32_t primary, int32_t secondary) {
    if (progress) progress(GetRowCount(), "Sorting");
    bool changed = SetSortKeys(primary, secondary);
    if (changed) SortResults();
    if (progress) progress(GetRowCount(), "Idle");
    return changed;
}

// Null becomes an empty text and anything over 100 characters is cut. The rows are not sorted
// again here.
void _VisibleEngine::SetCategoryText(const char* letters) {
    std::snprintf(currentCategoryText_, kCategoryTextSize, "%s", letters ? letters : "");
}

int16_t _VisibleEngine::GetNumProdsPerCat(int category) const {
    return category >= 0 && category < CategoryCountsSize ? categoryCounts_[category] : 0;
}

// Errors raised as ExceptionError end here: the caller gets an empty line and the error goes to
// the hook.
void _VisibleEngine::GetSingleProductLine(int orderPosition, ProductLineTexts& line) {
    line = ProductLineTexts{};
    try {
        const CompResult* row = RowAtOrder(orderPosition);
        if (!row) throw ExceptionError("Bad Result Ptr");
        if (!row->CompanyCode[0]) throw ExceptionError("Unknown Company Name");

        xrstring classText(ClassText(RowClassType(*row, 0)));
        // Two two-letter texts, such as "PfRg", just fill the five-byte field with its zero.
        if (IsMultiLifeOptions()) classText += ClassText(RowClassType(*row, 1));
        CopyText(line.ClassText, classText.GetData());
        CopyField(line.CompanyCode, row->CompanyCode, 4);
        // Looks up the code already copied into the line, so that copy has to come first.
        xrstring companyName = CompanyInfo(IsPrintingFrench())->GetNameByCode(line.CompanyCode);
        CopyText(line.CompanyName, companyName.GetData());
        CopyText(line.ProductName, ProductNames().Get(row->NameIndex));
        CopyField(line.ProductCode, row->ProductCode, 3);
        for (int client = 0; client < 2; ++client) line.ClassLetters[client] = row->ClassLetters[client];
        line.ClassLetters[2] = '\0';

        if (row->Status != 0) {
            xrstring text;
            GetShortText(text, false, row->Status, InfoRec().xstate_num, GetModeNumber());
            CopyText(line.Premium, text.GetData());
            CopyText(line.SecondPremium, text.GetData());
        } else {
            auto premiumText = [](double value) {
                return value == NoPremium ? std::string("N/A") : MoneyText::PremiumField(value);
            };
            CopyText(line.Premium, premiumText(row->Premium).c_str());
            CopyText(line.SecondPremium, premiumText(row->SecondPremium).c_str());
        }
        line.HealthLetter[0] = row->HealthLetter;
        CopyField(line.RatingGrade, row->RatingCodes[0], sizeof row->RatingCodes[0]);
    } catch (const ExceptionError& e) {
        // Drops fields filled before the exception, so no half-filled line is shown.
        line = ProductLineTexts{};
        ExceptionError report("GetSingleProductLine", e.GetData());
        ReportEngineError(report.GetData());
    }
}

void _VisibleEngine::GetSingleProductFigures(int orderPosition, TProductLineFigures& figures) const {
    figures = TProductLineFigures{};
    // The rows whose texts GetSingleProductLine reports as failing show no figure.
    const CompResult* row = RowAtOrder(orderPosition);
    if (!row || !row->CompanyCode[0] || row->Status != 0) return;
    figures.Premium = row->Premium;
    figures.SecondPremium = row->SecondPremium;
    // Premium itself still holds -1.0 when this is false, so callers should test the flag before
    // using the amount.
    figures.HasPremium = row->Premium != NoPremium;
    figures.HasSecondPremium = row->SecondPremium != NoPremium;
}
