/*
 * Works out modal premiums for products that have a separate product record for a payment mode.
 * For each mode the main engine looks up such a record and loads it into a temporary variant
 * engine, which starts from the main engine's bands, level periods, detail and rating. The variant
 * keeps its own rates but takes the rest of the record from the main product. Its premium divided
 * by the annual one becomes the factor in the main engine's record for that mode, so the annual
 * premium must already be in the value table.
 */
#include "engine/quote/lookup/special_one_prod.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/data/dlist.h"
#include "engine/data/modal_conversion.h"

SpecialOneProd::SpecialOneProd(_OneProd& main, int modalType) : _OneProd("", main.ModeChar()), main_(main) {
    // Copied, not shared, so setting a band on the variant leaves the main engine's bands alone.
    std::memcpy(band_, main.band_, sizeof band_);
    std::memcpy(levelPeriod_, main.levelPeriod_, sizeof levelPeriod_);
    detail_ = main.detail_;
    rating_ = main.rating_;
    SetModalType(modalType);
    // The variant is priced in its own mode: the company rules go by it.
    SetModeNumber(modalType);
}

SpecialOneProd::~SpecialOneProd() = default;

void SpecialOneProd::TakeMainRecord(const ProductRecord& main, const ProductRecordTexts& mainTexts) {
    ProductRecord own = _Prod::Record();
    ProductRecord merged = main;
    // The split depends on field order: everything before wholeLifeHeader stays the variant's own.
    // Moving a field across that point changes which product it comes from.
    std::memcpy(&merged, &own, offsetof(ProductRecord, wholeLifeHeader));
    std::memcpy(merged.scale, own.scale, sizeof merged.scale);
    merged.hasNonSmoker = own.hasNonSmoker;
    merged.hasSmoker = own.hasSmoker;
    merged.hasPreferredNonSmoker = own.hasPreferredNonSmoker;
    merged.hasPreferredSmoker = own.hasPreferredSmoker;
    // Codes and name lie in the part taken from the main record.
    _Prod::TakeRecord(merged, mainTexts);
}

void _OneProd::ComputeSeparateModalFactors(TFraggle& fraggle, int age) {
    const ProductRecord& product = _Prod::Record();
    const int column = std::clamp<int>(fraggle.PrColNum, 0, 2);
    const int client = IsJointQuote() ? 0 : ClientOf(fraggle);
    const double annual = GetValue(client, 0, age, 0);
    char company[5] = {}, code[5] = {};
    std::memcpy(company, RecordCompanyCode(), 4);
    std::memcpy(code, RecordProductCode(), 4);
    const char letter = GetCategory();
    bool done[3] = {};
    const LeF32* minimums[3] = {&product.monthly.minimumModalPremium, &product.quarterly.minimumModalPremium,
                                &product.semiAnnual.minimumModalPremium};
    for (int type = 1; type <= 3; ++type) {
        const int index = type == 1 ? 0 : type == 2 ? 1 : 2;
        const int recordNumber =
            ModalProductList(type).LoadAndFind(DataFolder(), GetCategoryUsed(), type, company, code);
        // Without a separate record the mode's factor record stays as it was.
        if (recordNumber == 0) continue;
        ModalFactorRecord& target = _Prod::ModalFactor(index);
        SpecialOneProd modal(*this, type);
        try {
            modal.OpenFiles(letter);
            modal.LoadProduct(recordNumber, true);
        } catch (const ExceptionError&) {
            // A failed load clears the factor, so no old one is used, but keeps the minimum.
            const double minimum = target.minimumModalPremium;
            std::memset(&target, 0, sizeof target);
            target.minimumModalPremium = minimum;
            continue;
        }
        TFraggle work = ForColumn(fraggle, column);
        for (int c = 0; c < 3; ++c) {
            TFraggle banded = ForColumn(fraggle, c);
            modal.SetBand(c, modal.SelectBand(banded));
        }
        SetColumnModalFlag(column, 1);
        modal.SetColumnModalFlag(column, 1);
        modal.SelectModalRecord(type);
        modal.SetupDurationTables(age);
        // After the issue age the variant follows the main engine's duration indexes. They must be
        // set before the year's rate is loaded.
        if (age != fraggle.OrigAge)
            for (int c = 0; c < 4; ++c) modal.SetDurationIndex(c, GetDurationIndex(c));
        modal.LoadYearRate(true, work, age);
        modal.TakeMainRecord(product, RecordTexts());
        // The variant's own rate table holds the rates of the year; the main
        // product's table keeps its client's rates for the years still to come.
        double fee = 0;
        double premium = modal.ModalPremiumFromRate(annual, work, age, false, &fee);
        // A premium made up of the fee alone means there was no rate, and counts as none.
        if (premium == fee) premium = 0;
        premium = modal.ApplyRatingExtra(work, premium, age, fee);
        SetColumnModalFlag(column, 0);
        // An annual premium of 1000 and a modal one of 90 give 0.09. With a minimum of 100 the
        // check below turns that into 0.
        double factor = annual != 0 ? premium / annual : 0;
        if (factor * annual < minimums[index]->get()) factor = 0;
        // Saved first because the memset clears the whole record.
        const double minimum = target.minimumModalPremium;
        const char rounding = target.rounding;
        std::memset(&target, 0, sizeof target);
        target.factor = factor;
        target.divisor = 1;
        target.minimumModalPremium = minimum;
        target.rounding = rounding;
        done[index] = true;
    }
    // A mode in use that was not priced has no modal premium.
    if (!done[modalIndex_]) {
        ModalFactorRecord& inUse = ModalRecordInUse();
        if (IsAnnualModalRecord(inUse) && inUse.separateModalProduct) inUse.factor = 0;
    }
}
