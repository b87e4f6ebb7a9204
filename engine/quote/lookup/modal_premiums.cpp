// What follows from a client's yearly annual premiums: the modal premiums of
// every year, the ages at which the premium changes, and present values or
// accumulations of the premiums.

#include <algorithm>
#include <cstring>

#include "engine/calc/pvac.h"
#include "engine/base/zebutil.h"
#include "engine/data/dlist.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/data/modal_conversion.h"
#include "engine/quote/lookup/one_prod.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Types 1, 2 and 3 map to modal factor slots 0, 1 and 2; a type outside that range also lands on
// slot 2.
int ModeIndexOfType(int type) { return type == 1 ? 0 : type == 2 ? 1 : 2; }

// Both output buffers need five bytes: the record's codes are fixed four-byte fields, and the
// terminator is added here.
void ProductCodes(const ProductRecordTexts& texts, char* company, char* product) {
    std::memcpy(company, texts.companyCode, 4);
    company[4] = 0;
    std::memcpy(product, texts.productCode, 4);
    product[4] = 0;
}

}  // namespace

// The outputs read the opposite way from the method's name: 1 means the mode cannot be offered, 0
// means it can.
void _OneProd::GetModalAvailability(int& monthly, int& quarterly, int& semiAnnual) {
    int* out[3] = {&monthly, &quarterly, &semiAnnual};
    char company[5], product[5];
    ProductCodes(_Prod::RecordTexts(), company, product);
    for (int type = 1; type <= 3; ++type) {
        const ModalFactorRecord& record = _Prod::ModalFactor(ModeIndexOfType(type));
        // A zero factor or divisor makes CalcModalYearPremium return 0, and 1 over 1 would hand
        // back the annual premium unconverted, so neither counts as a usable mode by itself.
        bool unavailable = record.factor == 0 || record.divisor == 0 || (record.factor == 1 && record.divisor == 1);
        // The product list overrides the factor test: a product found there is available even with
        // factors of 0 or 1/1. The record check stands first so that the list is not loaded for
        // other records.
        if (IsAnnualModalRecord(record) &&
            ModalProductList(type).LoadAndFind(DataFolder(), GetCategoryUsed(), type, company, product) != 0)
            unavailable = false;
        *out[type - 1] = unavailable ? 1 : 0;
    }
}

// Annual premiums (first index 0) must already be stored; the modal ones go to index 1 at the same
// client, age and column. Negative years run to the renewal age. Otherwise issue age 45 with 20
// years covers ages 45 to 64, and no run goes past age 99.
void _OneProd::CalcModalPremiums(TFraggle& fraggle, int years) {
    const int client = IsJointQuote() ? 0 : ClientOf(fraggle);
    const int issue = fraggle.OrigAge;
    const int end = std::min(years < 0 ? static_cast<int>(renewalAge_) : issue + years, 100);
    int columns[3];
    int count = 0;
    columns[count++] = 0;
    if (HasTwoScales()) columns[count++] = 1;
    if (waiverAllowed_ && waiverWanted_ && !fraggle.DoingMultiLife) columns[count++] = 2;
    const ModalFactorRecord& inUse = ModalRecordInUse();
    if (IsModalPremiums() && !(inUse.factor == 1 && inUse.divisor == 1)) modalChanged_ = 1;
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        ModalFactorRecord saved[3];
        for (int m = 0; m < 3; ++m) saved[m] = _Prod::ModalFactor(m);
        TFraggle work = ForColumn(fraggle, column);
        double previousAnnual = 0;
        double previousModal = 0;
        for (int age = std::max(issue, 0); age < end; ++age) {
            const double annual = GetValue(client, 0, age, column);
            const bool fresh = IsFreshYear(work, age);
            // The issue age has no earlier year to compare with, so it never counts as changed.
            const bool changed = age > issue && annual != previousAnnual;
            double modal;
            if (!fresh && !changed) {
                modal = previousModal;
                // TieredModalPremium adds a slice for each band below the chosen one, so a missing
                // lower rate at this age voids the premium carried over. With band 3 the rates at
                // indexes 0 and 1 are tested. The zero then becomes the previous modal and is
                // carried on until a year is priced again.
                if (column < 2 && _Prod::Record().scale[column].tiered) {
                    const int b = std::clamp<int>(band_[column], 1, RateBands) - 1;
                    for (int lower = 0; lower < b; ++lower)
                        if (GetStoredRate(age, column, lower) == 0) modal = 0;
                }
            } else {
                // Factors worked out from a separate modal product belong to the
                // year they were read for: a year priced again reads its own.
                for (int m = 0; m < 3; ++m) _Prod::ModalFactor(m) = saved[m];
                modal = CalcModalYearPremium(annual, work, age);
            }
            SetValue(client, 1, age, column, modal);
            previousAnnual = annual;
            previousModal = modal;
        }
    }
}

// Turns one year's annual premium into the modal premium of the fraggle's column. Any separate
// modal factors for this age are worked out first, because the zero test and the conversion below
// read the record they belong to.
double _OneProd::CalcModalYearPremium(double annualPremium, TFraggle& fraggle, int age) {
    if (IsAnnualModalRecord(ModalRecordInUse()) && ModalRecordInUse().separateModalProduct)
        ComputeSeparateModalFactors(fraggle, age);
    const ModalFactorRecord& record = ModalRecordInUse();
    // Besides avoiding a division by zero, this keeps a year without a premium at 0; further down,
    // a fee could be added to it and show up as a premium.
    if (record.factor == 0 || record.divisor == 0 || annualPremium == 0) return 0;
    const int column = fraggle.PrColNum;
    // Here the waiver column is a plain proportion without fee or company rules: 120.00 with
    // factor 9 and divisor 100 gives 10.80.
    if (column == 2 && !IsExtendedFormat()) return RoundToCents(annualPremium * record.factor / record.divisor);
    // During the guaranteed years the second scale is converted from the first scale's annual
    // premium. With issue age 45 and 10 guaranteed years that covers ages 45 to 54; from 55 the
    // column uses its own.
    if (column == 1 && HasTwoScales() && age < fraggle.OrigAge + guaranteedYears_ && !record.separateModalProduct)
        annualPremium = GetValue(IsJointQuote() ? 0 : ClientOf(fraggle), 0, age, 0);
    if (column < 2 && !record.separateModalProduct && TakesJointModalRate()) {
        // The joint premium is made of both lives' rates of the policy year,
        // with the policy's one fee; the mode's factor converts that.
        const int k = std::clamp<int>(band_[column], 1, RateBands) - 1;
        const double rate = GetStoredRate(age, column, k) + YoungerLifeRate(fraggle, age, column, k, true);
        TFraggle copy = fraggle;
        annualPremium = PremiumFromRate(0, fraggle.FaceAmount, rate) + PolicyFee(copy, age);
    }
    return ModalPremiumFromRate(annualPremium, fraggle, age, false, nullptr);
}

// Takes an annual premium amount, not a rate, and returns the modal premium. With a separate modal
// product the amount and noFee are ignored and the premium is built from rates instead. feeOut may
// be null.
double _OneProd::ModalPremiumFromRate(double annualPremium, TFraggle& fraggle, int age, bool noFee,
                                      double* feeOut) {
    const ProductRecord& product = _Prod::Record();
    ModalFactorRecord& record = ModalRecordInUse();
    if (record.separateModalProduct) {
        double fee = 0;
        const double modal = SeparateModalPremium(fraggle, age, fee);
        if (feeOut) *feeOut = fee;
        return modal;
    }
    const int column = std::clamp<int>(fraggle.PrColNum, 0, 2);
    const bool round = !(record.rounding == 'N' && !columnModalFlag_[column]);
    double modal = ConvertToModal(annualPremium, record, round, false);
    const int mode = GetModeNumber();
    // Company rules work on the converted premium before the fee is added, so the fee stays
    // outside the adjustment.
    if (product.companyRules && mode != 0) modal = AdjustAnnualPremium(modal, fraggle, mode);
    double fee = 0;
    if (!fraggle.DoingMultiLife) {
        // noFee counts for a single life only; in a multi-life quote the client's position decides
        // the fee.
        if (!noFee) fee = record.modalFee;
    } else if (fraggle.ClientNum <= 0 && !product.secondLifeFeeFirstToo) {
        // The first client pays the full modal fee, unless the product applies the later-life fee
        // to the first client too.
        fee = record.modalFee;
    } else {
        fee = product.secondLifeFee ? record.laterLifeModalFee : record.modalFee;
    }
    if (feeOut) *feeOut = fee;
    return RoundToCents(modal + fee);
}

double _OneProd::RateForClient(TFraggle& fraggle, int age, double rate) {
    if (rateClient_ == fraggle.ClientNum) return rate;
    // The table holds another client's rates: read this client's without
    // disturbing them.
    const int column = fraggle.PrColNum;
    return ReadRate(band_[column == 2 ? 2 : column], false, fraggle, age);
}

// Columns 0 and 1 are handed to ModalFromSeparateTables; what follows prices the waiver column,
// whose fee comes from the base scale.
double _OneProd::SeparateModalPremium(TFraggle& fraggle, int age, double& fee) {
    const ProductRecord& product = _Prod::Record();
    ModalFactorRecord& record = ModalRecordInUse();
    const int column = std::clamp<int>(fraggle.PrColNum, 0, 2);
    const bool flag = columnModalFlag_[column] != 0;
    const bool r1 = record.rounding != 'N' || flag;
    const double face = fraggle.FaceAmount;
    if (column != 2) return ModalFromSeparateTables(fraggle, age, fee);

    double waiver = GetWaiverRate(age);
    if (!IsJointQuote()) waiver = RateForClient(fraggle, age, waiver);
    fee = 0;
    if (!fraggle.DoingMultiLife && age < product.waiverLastRateAgePlus1) {
        const RateScaleSection& scale = product.scale[0];
        if (scale.singleFee) {
            fee = scale.feeTable1[0].get();
        } else {
            const LeF32* table = scale.feeThreshold2 == 0   ? scale.feeTable3
                                 : scale.feeThreshold1 == 0 ? scale.feeTable2
                                                            : scale.feeTable1;
            // Bands count from 1 and fee entries from 0, so band 3 reads entry 2; a band of 0 is
            // held at entry 0.
            int entry = std::clamp<int>(band_[0] - 1, 0, 5);
            if (scale.feeByAge == 'A') {
                TFraggle located = ForColumn(fraggle, 0);
                const int age0 = fraggle.OrigAge - locator_.GetAgeShift(*this, located, 0, false);
                // The last entry serves ages above all the brackets. Otherwise the first bracket
                // age not below the client's wins: with brackets 30, 40, 50 and so on, age 44
                // takes entry 2. This relies on the brackets ascending.
                entry = 5;
                for (int i = 0; i < 6; ++i)
                    if (scale.feeBracketAges[i] >= age0) {
                        entry = i;
                        break;
                    }
            }
            fee = table[entry].get();
        }
    }
    // The caller's own fraggle is switched to the base column here and set back to 2 before
    // returning. An early return added in between would leave the caller on the wrong column.
    fraggle.PrColNum = 0;
    double modal;
    if (product.waiverType != 0) {
        const double baseRate = GetStoredRate(age, 0, std::clamp<int>(band_[0], 1, RateBands) - 1);
        const double basePremium = GetValue(IsJointQuote() ? 0 : ClientOf(fraggle), 0, age, 0);
        // This waiver depends on the base rate, base premium and fee, so the finished annual
        // amount is converted.
        modal = ConvertToModal(PremiumFromRate(product.waiverType, face, waiver, baseRate, basePremium, fee), record,
                               r1, false);
    } else {
        // Waiver type 0 converts the rate first and then applies the face amount, so any rounding
        // falls on the rate rather than on the premium.
        modal = PremiumFromRate(0, face, ConvertToModal(waiver, record, r1, false));
    }
    fraggle.PrColNum = 2;
    return modal;
}

// Prices each slice of the face amount at its own band's converted rate per thousand. With a
// second band starting at 100001, converted rates 2.00 and 1.50 and a face of 250000, band 2 gives
// 200.00 for the first 100000 plus 225.00 for the rest: 425.00.
double _OneProd::TieredModalPremium(const TFraggle& fraggle, int age, double face) {
    ModalFactorRecord& record = ModalRecordInUse();
    const int column = fraggle.PrColNum == 1 ? 1 : 0;
    const bool r3 = record.rounding != 'N' || !columnModalFlag_[column];
    const RateScaleCore& core = ColumnCore(column);
    const int band = std::clamp<int>(band_[column], 1, RateBands);
    const bool ownTable = IsJointQuote() || rateClient_ == fraggle.ClientNum;
    const auto rateOf = [&](int b) { return ownTable ? GetStoredRate(age, column, b - 1) : TierRate(b); };
    double premium = 0;
    double previous = 0;
    for (int i = 1; i < band; ++i) {
        const double top = core.bandLimits[i].get() - 1;
        // The running total is rounded to cents after each lower slice; the last slice is added
        // unrounded.
        premium = RoundToCents(premium + ConvertToModal(rateOf(i), record, r3, false) * (top - previous) / 1000);
        previous = top;
    }
    const double chosen = GetStoredRate(age, column, band - 1);
    return premium + ConvertToModal(chosen, record, r3, false) * (face - previous) / 1000;
}

// Builds the premium from the rate, adds the converted fee, then applies any first-year discount.
// That order matters, because the discount covers the fee as well.
double _OneProd::ModalFromSeparateTables(TFraggle& fraggle, int age, double& fee) {
    const ProductRecord& product = _Prod::Record();
    ModalFactorRecord& record = ModalRecordInUse();
    const int column = fraggle.PrColNum == 1 ? 1 : 0;
    const bool flag = columnModalFlag_[column] != 0;
    const bool r1 = record.rounding != 'N' || flag;
    const bool r2 = record.rounding == 'N' && !flag;
    const double face = fraggle.FaceAmount;
    double modal;
    if (product.scale[column].tiered) {
        modal = TieredModalPremium(fraggle, age, face);
    } else {
        const int k = std::clamp<int>(band_[column], 1, RateBands) - 1;
        double rate = GetStoredRate(age, column, k);
        if (!IsJointQuote()) rate = RateForClient(fraggle, age, rate);
        // The row holds the older life's rate; the younger life's rate of the
        // same policy year is read from the same rates (for a separate modal
        // product, its modal rates) and added.
        if (SumsJointModalRates()) rate += YoungerLifeRate(fraggle, age, column, k, false);
        // Rates are per thousand of face: a converted rate of 0.18 on 250000 gives 45.00.
        modal = ConvertToModal(rate, record, r2, false) * face / 1000;
        if (product.companyRules) modal = AdjustModalPremium(modal, face, rate * face / 1000, GetModeNumber());
    }
    TFraggle copy = fraggle;
    fee = PolicyFee(copy, age);
    // The later-life reduction comes off the annual fee, so it has to precede the conversion to
    // the mode.
    if (!IsJointQuote() && (fraggle.ClientNum > 0 || product.secondLifeFeeFirstToo) && product.secondLifeFee)
        fee -= LaterLifeFeeReduction(copy, fee);
    const double converted = ConvertToModal(fee, record, r1, false);
    modal += converted;
    // The fee stored and the fee returned are the converted amount before any first-year discount.
    policyFee_ = converted;
    fee = converted;
    // The discount applies in the issue year alone: at 10 percent, 47.00 becomes 42.30.
    if (product.firstYearDiscount && age == fraggle.OrigAge &&
        (!product.discountOnlyWithAnnual || AnnualDiscountWanted()))
        modal *= 1 - product.discountPercent.get() * 0.01;
    return modal;
}

// Lists the ages at which a premium changes, starting with the issue age. A negative client
// combines both clients into table 2. lastYear is an age: it comes in as the upper limit and goes
// out as the last age covered. out becomes 1 when a zero premium ended the list early. The return
// value is the conversion age.
int _OneProd::BuildPremiumAges(int issueAge, int client, int& out, int& lastYear, bool waiverCounts, int stopRule) {
    out = 0;
    const int table = client < 0 ? 2 : (client == 1 ? 1 : 0);
    const bool twoScales = HasTwoScales();
    // Both clients: each client's premiums stand at its own ages, so a policy
    // year adds each client's premium at the age it has in that year. Its
    // offset is its issue age (the first of its stored ages) less the issue
    // age the list is built from.
    int offset[2] = {};
    if (client < 0)
        for (int c = 0; c < 2; ++c) {
            // If the list is built from age 50 and a client's first stored age is 46, the offset
            // is -4, and list age 55 reads that client's premium at 51.
            const int first = GetNumAges(c) > 0 ? GetAge(c, 0) : (IsTableEmpty(c) ? issueAge : FirstFilledAge(c));
            offset[c] = first - issueAge;
        }
    const auto clientValue = [&](int c, int age, int column) {
        // A shifted age can fall outside the table; that client then adds nothing to the year.
        const int shifted = age + offset[c];
        return shifted >= 0 && shifted < Ages ? GetValue(c, 0, shifted, column) : 0.0;
    };
    const auto value = [&](int age, int column) {
        if (client >= 0) return GetValue(client == 1 ? 1 : 0, 0, age, column);
        return clientValue(0, age, column) + clientValue(1, age, column);
    };
    const int last = std::min(lastYear, renewalAge_ - 1);
    ClearAges(table);
    SetAge(table, 0, static_cast<int16_t>(issueAge));
    int count = 1;
    double previous[3] = {value(issueAge, 0), value(issueAge, 1), value(issueAge, 2)};
    int reached = last;
    for (int age = issueAge + 1; age <= last && age < 100; ++age) {
        const double now[3] = {value(age, 0), value(age, 1), value(age, 2)};
        // Rule 1 watches the first scale. Rule 2 watches the second scale, or the first if there
        // is just one. Other rules never stop on a zero.
        const bool stopOnZero = (stopRule == 1 || (stopRule == 2 && !twoScales)) ? now[0] == 0
                                : stopRule == 2                                   ? now[1] == 0
                                                                                  : false;
        if (stopOnZero) {
            out = 1;
            reached = age - 1;
            break;
        }
        const bool changed = now[0] != previous[0] || (twoScales && now[1] != previous[1]) ||
                             (waiverCounts && now[2] != previous[2]);
        // When the list is full, later changes are not recorded, but the loop goes on so that
        // lastYear is still found.
        if (changed && count < StoredAges) SetAge(table, count++, static_cast<int16_t>(age));
        std::copy(now, now + 3, previous);
    }
    SetNumAges(table, static_cast<int16_t>(count));
    lastYear = reached;
    return CalcConversionAge(issueAge);
}

// rows must point to seven entries, of which just the given column is filled. Amounts are indexed
// by policy year, with 0 at firstAge, and all must be set before results are requested.
void _OneProd::GetPVorAccums(int column, TAccumInfo* rows, int firstAge) {
    if (!rows || column < 0 || column > 1) return;
    _PVAC calculator;
    const TOptionSet options = OptionSet();
    if (HasOption(options, ODPresentValue)) {
        calculator.SetInterestRate(GetPVInterestRate());
        calculator.SetTaxRate(GetPVTaxRate());
    } else {
        calculator.SetInterestRate(0);
        calculator.SetTaxRate(0);
    }
    calculator.ClearAmounts();
    const int duration = locator_.GetPremDuration(0);
    // 100 stands for no zero premium found. Otherwise this is the index of the first zero, which
    // equals the number of premium years before it.
    int beforeZero = 100;
    for (int age = std::max(firstAge, 0); age <= 99; ++age) {
        const int i = age - firstAge;
        double premium = GetValue(0, 0, age, column);
        // A year with no premium in the requested column falls back on the second scale's.
        if (premium == 0) premium = GetValue(0, 0, age, 1);
        premium = RoundValue(premium * 100, 'U') * 0.01;
        // Outside the extended format, premiums end with the premium duration: 20 years keep
        // indexes 0 to 19.
        if (!IsExtendedFormat() && i >= duration) premium = 0;
        calculator.SetAmount(i, premium);
        if (premium == 0 && beforeZero == 100) beforeZero = i;
    }
    const bool indexes = HasOption(options, ODIntAdjIndex);
    if (indexes) {
        TInfoRec* info = GetInfoRec();
        const double asked = info ? info->ClientInfo[0].FaceAmount : 0;
        const double face = IsBudgetProduct(_Prod::Record().productKind) ? budgetFace_ : asked;
        calculator.CalcInterestAdjustedIndexes(face, 99);
    }
    for (int r = 0; r < 7; ++r) {
        TAccumInfo& row = rows[r];
        row.AccumInfo[column] = 0;
        if (row.AccumYear < 0) continue;
        calculator.SetYears(row.AccumYear);
        // AccumYear counts from 1 while the calculator's amounts count from 0.
        double result = indexes ? calculator.GetPvAmount(row.AccumYear - 1) : calculator.CapitalFromVariableIncome();
        // If the first zero is at index 10, year 10 keeps its result and year 11 shows 0.
        if (IsExtendedFormat() && row.AccumYear > beforeZero) result = 0;
        row.AccumInfo[column] = result;
    }
}

// age is the older life's. savedTable takes the younger life's rate from the active joint class;
// otherwise it is read afresh. A missing engine or joint class, or an index out of range, gives 0,
// so the sum falls back to the older life's rate alone.
double _OneProd::YoungerLifeRate(const TFraggle& fraggle, int age, int column, int bandIndex, bool savedTable) {
    _VisibleEngine* engine = CurrentEngine();
    if (!engine || column < 0 || column > 1 || bandIndex < 0 || bandIndex >= RateBands) return 0;
    TFraggle older = fraggle, younger = fraggle;
    engine->GetClientFraggle(older, engine->OlderClient());
    engine->GetClientFraggle(younger, engine->OtherClient());
    // Both lives are matched by policy year: with issue ages 50 and 46, the older life's age 55
    // pairs with the younger's 51.
    const int youngerAge = age - (older.OrigAge - younger.OrigAge);
    if (youngerAge < 0 || youngerAge >= RateAges) return 0;
    if (savedTable) {
        JointClass* joint = ActiveJointClass();
        return joint ? joint->GetRateRow(youngerAge, column)[bandIndex] : 0;
    }
    younger.ClientNum = static_cast<int16_t>(engine->OtherClient());
    younger.PrColNum = static_cast<int16_t>(column);
    // bandIndex counts from 0, but ReadRate expects bands from 1.
    return ReadRate(bandIndex + 1, false, younger, youngerAge);
}
