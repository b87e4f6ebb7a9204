/*
 * Works out one insurance product's premiums by age for one or two lives. CalcClientPremiums
 * drives a run: it sets up each client's rates, fills the rate table, has CalcAllYears turn rates
 * into yearly premiums, then derives modal premiums and the list of ages. Band, renewal age,
 * rating extra and waiver flags are members shared between these steps, so the order matters:
 * bands and renewal age come first, and column 0 comes before the waiver column that may be based
 * on it. Columns 0 and 1 are premium scales, and column 2 is the waiver.
 */
#include "engine/quote/lookup/one_prod.h"

#include <algorithm>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/visible_engine.h"

_OneProd::_OneProd(const char* settingsName, char modeChar)
    : _WholeLife(settingsName, modeChar), Reject_(static_cast<RejectContext&>(*this)) {
    // Starts the table in its empty state, with the age span that StoreRate widens from the first
    // nonzero rate on.
    ClearRateTable();
}

_OneProd::~_OneProd() = default;

bool _OneProd::UsesNearestAge() { return _Prod::Record().nearestAge != 0; }

// Gives 0 for a male client and 1 otherwise, then overrides either with 2 where the state requires
// unisex rates. StateNum and ClientInfoNum must already be set in the fraggle.
void _OneProd::SetSexNum(TFraggle& fraggle) {
    fraggle.SexNum = ClientMale(fraggle.ClientInfoNum) ? 0 : 1;
    if (CheckUnisexState(fraggle)) fraggle.SexNum = 2;
}

// Looks the state up in a bit mask, lowest bit first, and keeps the answer in unisex_ as well as
// returning it. State 10 gives bit 9, which is bit 1 of byte 1.
bool _OneProd::CheckUnisexState(const TFraggle& fraggle) {
    unisex_ = false;
    // Asked for every client of every product: the cheapest test first.
    if (fraggle.StateNum < 2 || GetStateWord() != 0 || IsCanadian()) return unisex_;
    int bit = fraggle.StateNum - 1;
    // A state number beyond the mask counts as not unisex instead of reading past the array.
    if (bit / 8 >= static_cast<int>(sizeof _Prod::Record().unisexStates)) return unisex_;
    unisex_ = (_Prod::Record().unisexStates[bit / 8] >> (bit % 8)) & 1;
    return unisex_;
}

// Takes the lower of two limits: the state's cap and the maximum for the preferred and smoker
// class. With a class maximum of 75, a state cap of 70 gives 70 and a cap of 80 gives 75.
int _OneProd::GetMaxIssueAge(const TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    int maximum = 100;
    if (!IsCanadian()) {
        // Some states cap the issue age below the product's own maximum.
        uint8_t state = 0;
        switch (fraggle.StateNum) {
            case 10: state = record.stateMaxAges975[0]; break;
            case 15: state = record.stateMaxAges957[4]; break;
            case 21: state = record.stateMaxAges975[1]; break;
            case 31: state = record.stateMaxAges957[1]; break;
            case 33: state = record.stateMaxAges963[1]; break;
            case 38: state = record.stateMaxAges963[0]; break;
            case 39: state = record.stateMaxAges957[2]; break;
            case 44: state = record.stateMaxAges957[3]; break;
            case 48: state = record.stateMaxAges957[0]; break;
            case 52: state = record.maximumIssueAgeState52; break;
            default: break;
        }
        // A zero byte means the product sets no cap for that state, so the starting 100 stands and
        // the class maximum decides.
        if (state != 0) maximum = state;
    }
    int classMaximum = record.maximumIssueAge[fraggle.Pref != 0 ? 1 : 0][fraggle.Smoker != 0 ? 1 : 0];
    return std::min(maximum, classMaximum);
}

// Works on a copy, so the caller's fraggle keeps its own column while each scale or the waiver is
// priced.
TFraggle _OneProd::ForColumn(const TFraggle& fraggle, int column) {
    TFraggle copy = fraggle;
    copy.PrColNum = static_cast<int16_t>(column);
    return copy;
}

// Maps a client number to one of two premium tables. Anything but 1 goes to table 0, including the
// -1 that stands for both lives.
int _OneProd::ClientOf(const TFraggle& fraggle) { return fraggle.ClientNum == 1 ? 1 : 0; }

bool _OneProd::HasTwoScales() { return GetNumPremiumScales() == 2; }

// Gives the face that SelectBand compares with the band limits. The combined face of all lives
// counts only when the record asks for both total banding and a second life fee and the quote is
// multi-life.
double _OneProd::FaceFor(const TFraggle& fraggle) const {
    const ProductRecord& record = _Prod::Record();
    if (record.bandByTotalFace && record.secondLifeFee && fraggle.DoingMultiLife) return fraggle.TotalFaceAmounts;
    return fraggle.FaceAmount;
}

// Falls back to the fraggle's face when there is no info record or the client index lies outside
// its five entries.
double _OneProd::ClientFace(const TFraggle& fraggle) {
    // The fee rules go by the face the client asked for, not a budget face.
    TInfoRec* info = GetInfoRec();
    if (info && fraggle.ClientInfoNum >= 0 && fraggle.ClientInfoNum < 5)
        return info->ClientInfo[fraggle.ClientInfoNum].FaceAmount;
    return fraggle.FaceAmount;
}

// Null when there is no current engine, so callers test the pointer before reading a category
// field.
const TWinCat* _OneProd::Category() const {
    _VisibleEngine* engine = CurrentEngine();
    return engine ? engine->CurrentCategory() : nullptr;
}

void _OneProd::RethrowWithProduct(const char* message) {
    // The fifth byte of each buffer stays zero and ends the string after the four copied code
    // characters.
    char company[5] = {}, product[5] = {};
    std::memcpy(company, RecordCompanyCode(), 4);
    std::memcpy(product, RecordProductCode(), 4);
    xrstring text(message);
    text += " \rCompany Code is ";
    text += company;
    text += " \rProduct Code is ";
    text += product;
    throw ExceptionError(text.GetData());
}

// Wipes just the ages between the lowest and highest stored nonzero rate, which spares a full
// clear of the table for every client. This relies on rates being written through StoreRate, which
// keeps the span up to date.
void _OneProd::ClearRateTable() {
    if (lowRateAge_ <= highRateAge_) {
        for (int age = lowRateAge_; age <= highRateAge_ && age < RateAges; ++age) {
            std::memset(rates_[age], 0, sizeof rates_[age]);
            waiverRates_[age] = 0;
        }
    }
    rateTableCleared_ = true;
    // Low above high marks an empty span: the next clear skips its loop. A first nonzero rate at
    // age 35 then pulls both ends to 35, as min(100, 35) and max(0, 35).
    lowRateAge_ = 100;
    highRateAge_ = 0;
}

// Takes a zero-based band index, whereas band_ and ReadRate count bands from 1. Indexes out of
// range are ignored.
void _OneProd::StoreRate(int age, int column, int bandIndex, double rate) {
    if (age < 0 || age >= RateAges || column < 0 || column >= RateScales || bandIndex < 0 || bandIndex >= RateBands)
        return;
    rates_[age][column][bandIndex] = rate;
    // A zero is written but does not widen the span, since an age holding zeros has nothing to
    // clear.
    if (rate != 0) {
        rateTableCleared_ = false;
        lowRateAge_ = static_cast<int16_t>(std::min<int>(lowRateAge_, age));
        highRateAge_ = static_cast<int16_t>(std::max<int>(highRateAge_, age));
    }
}

double _OneProd::GetStoredRate(int age, int column, int bandIndex) const {
    if (age < 0 || age >= RateAges || column < 0 || column >= RateScales || bandIndex < 0 || bandIndex >= RateBands)
        return 0;
    return rates_[age][column][bandIndex];
}

double _OneProd::GetWaiverRate(int age) const { return age >= 0 && age < RateAges ? waiverRates_[age] : 0; }

int _OneProd::GetBand(int column) const { return column >= 0 && column < 3 ? band_[column] : 0; }

void _OneProd::SetBand(int column, int band) {
    if (column >= 0 && column < 3) band_[column] = static_cast<int16_t>(band);
}

// Reads one rate from the rate file and, if asked, stores it. The rate is built up in steps: two
// packed bytes, a hundreds digit, optional extra digits, then provincial tax. A base of 12.34, a
// hundreds digit of 1 and extra digits reading 56 make 112.3456. The result is 0 when there is no
// table or the age is outside it.
double _OneProd::ReadRate(int band, bool store, TFraggle& fraggle, int age) {
    const ProductRecord& record = _Prod::Record();
    const int column = fraggle.PrColNum;
    // Band 0 (below the first band) has no table of its own.
    if (column < 0 || column > 2 || age < 0 || age >= RateAges || band < 1 || band > RateBands) return 0;
    TFraggle located = fraggle;
    const int shift = column < 2 ? locator_.GetAgeShift(*this, located, column, false) : 0;
    int firstAge = 0;
    const int64_t offset = locator_.LocateRate(*this, band, 0, firstAge, located, false);
    if (offset < 0) return 0;
    // The shift changes only which row is read. With a shift of 5, age 45 reads the row for age
    // 40, but the rate is still stored under 45.
    const int rateAge = age - shift;
    // An age outside the table has no rate; reading it would take a neighbour's.
    if (rateAge < firstAge || rateAge > locator_.LastAge(column)) return 0;
    uint8_t packed[2];
    // Each age takes two bytes, counted from the table's first age: if that is 20, age 25 lies 10
    // bytes past the offset.
    _Rate::ReadAt(offset + 2 * int64_t{rateAge - firstAge}, 2, packed);
    double rate = ReadPackedDigits(packed, 2, 2);
    if (column < 2) {
        rate += 100.0 * locator_.ReadHundredsDigit(*this, column, offset, rateAge);
        if (record.extraDigits[column]) {
            TFraggle extra = fraggle;
            int extraFirst = 0;
            const int64_t extraOffset = locator_.LocateRate(*this, band, 0, extraFirst, extra, true);
            // The extra digits have their own table with its own first age; without this test an
            // earlier age would give a negative index and read bytes before that table.
            if (extraOffset >= 0 && rateAge >= extraFirst) {
                _Rate::ReadAt(extraOffset + 2 * int64_t{rateAge - extraFirst}, 2, packed);
                rate += ReadPackedDigits(packed, 2, 0) * 0.0001;
            }
        }
        // Asked of the engine, not of this object: a separate modal variant has
        // no settings of its own, and its rates carry the tax like the product's.
        const TWinCat* category = Category();
        _VisibleEngine* engine = CurrentEngine();
        if (engine && record.specialCase && engine->IsCanadian() && category && category->SpecialCase == 'Y' &&
            category->SpecialCaseLetter == 'U' && fraggle.StateNum > 0 && record.taxPerRate) {
            const double divisor = PremiumTaxDivisor(engine->ProvincialTax(fraggle.StateNum));
            if (divisor != 0) {
                const char letter = record.taxRounding;
                // Scaling by 100 and back makes the rounding letter act on hundredths. A letter of
                // 0 or X leaves the divided rate unrounded.
                rate = letter != 0 && letter != 'X' ? RoundValue(rate / divisor * 100, letter) * 0.01 : rate / divisor;
            }
        }
    } else if (rate == 0.01 && record.waiverType == 3) {
        // A nominal waiver rate: not zero, so the year keeps a waiver.
        rate = 0.000001;
    }
    if (store) {
        if (column < 2) {
            StoreRate(age, column, band - 1, rate);
            rateClient_ = fraggle.ClientNum;
        } else {
            // Waiver rates have no band dimension, so a second read for the same age replaces the
            // first whatever its band.
            waiverRates_[age] = rate;
        }
    }
    return rate;
}

// Counts how many band limits the face reaches, so a face equal to a limit is already in that
// band. With limits of 100000, 250000 and 500000, a face of 250000 gives band 2.
int _OneProd::SelectBand(const TFraggle& fraggle) {
    const RateScaleCore& core = ColumnCore(fraggle.PrColNum);
    const double face = FaceFor(fraggle);
    const int count = std::min<int>(core.bandCount, RateBands);
    int band = 0;
    while (band < count && core.bandLimits[band].get() <= face) ++band;
    // Below the first limit the band stays 0, for which ReadRate returns no rate, unless quoting
    // below the minimum is allowed or the face meets the product's minimum and the record permits
    // it. Then band 1 is used.
    if (band == 0 && count > 0) {
        if (QuoteBelowMinimum() || (face >= GetMinimumFace(fraggle) && _Prod::Record().belowMinimumFaceAllowed))
            band = 1;
    }
    return band;
}

double _OneProd::GetMinimumFace(const TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    if (record.minimumFaceByAge == 'A') {
        // The bracket ages are upper ends, so the first one at or above the issue age decides,
        // which needs them in ascending order. An issue age past all four raises reject 10.
        for (int i = 0; i < 4; ++i)
            if (record.minimumFaceBracketAges[i] >= fraggle.OrigAge) return record.minimumFaces[i].get();
        Raise(10);
        return 0;
    }
    // The four minimums are laid out as two for each preferred setting, non-smoker first; a
    // preferred smoker takes entry 3.
    return record.minimumFaces[(fraggle.Pref ? 2 : 0) + (fraggle.Smoker ? 1 : 0)].get();
}

double _OneProd::AbsoluteMinimumFace() const { return _Prod::Record().scale[0].core.bandLimits[0].get(); }

// Also stores the result in renewalAge_, which CalcConversionAge and CalcAllYears use as an upper
// limit. In state 52 the record chooses whether the later or the earlier of a set age and a number
// of years applies.
int _OneProd::CalcRenewalAge(int issueAge) {
    const ProductRecord& record = _Prod::Record();
    int renewal;
    TInfoRec* info = GetInfoRec();
    if (info && info->xstate_num == 52) {
        const int fixed = record.renewalFixedAge52;
        const int added = issueAge + record.renewalYears52;
        renewal = record.renewalTakeLater52 ? std::max(fixed, added) : std::min(fixed, added);
    } else if (record.fixedRenewal) {
        renewal = record.renewalAge;
        const int step = levelPeriod_[0];
        if (record.renewalByLevelPeriods && step > 0) {
            // Steps in whole level periods until the renewal age is reached or passed. Issue age
            // 35 with a period of 10 and a renewal age of 70 goes 45, 55, 65, 75 and ends at 75.
            // The step must be positive or the loop would not end.
            renewal = issueAge;
            while (renewal < record.renewalAge) renewal += step;
        }
    } else {
        renewal = std::min<int>(record.renewalAge, issueAge + record.renewalYearsAdded);
    }
    renewalAge_ = static_cast<int16_t>(std::min(renewal, 100));
    return renewalAge_;
}

// Must run after CalcRenewalAge, because the conversion age may not exceed renewalAge_. An issue
// age of 40 with 20 years added gives 60, but a renewal age of 55 brings it down to 55. A result
// of 0 means there is no conversion.
int _OneProd::CalcConversionAge(int issueAge) {
    const ProductRecord& record = _Prod::Record();
    conversionAge_ = 0;
    if (!IsExtendedFormat()) return 0;
    int age;
    TInfoRec* info = GetInfoRec();
    if (info && info->xstate_num == 52) {
        const int fixed = record.conversionFixedAge52;
        const int added = issueAge + record.conversionYears52;
        age = record.conversionTakeLater52 ? std::max(fixed, added) : std::min(fixed, added);
    } else if (issueAge < record.conversionSplitAge) {
        age = std::min<int>(issueAge + record.conversionYearsBelowSplit, record.conversionCapBelowSplit);
    } else {
        age = std::min<int>(issueAge + record.conversionYearsFromSplit, record.conversionCapFromSplit);
    }
    age = std::min<int>(age, renewalAge_);
    // A conversion age that does not lie after the issue age leaves no time to convert, so it
    // becomes 0.
    if (issueAge >= age) age = 0;
    conversionAge_ = static_cast<int16_t>(age);
    return conversionAge_;
}

bool _OneProd::IsBudgetProduct(char kind) const { return !IsExtendedFormat() && GetKindBit() && kind == '3'; }

int _OneProd::CalcPremDuration(const TFraggle& fraggle) {
    PremDurationQuote quote;
    quote.category = Category();
    quote.joint = IsJointQuote();
    quote.jointSexNum = JointEntrySexNum();
    TInfoRec* info = GetInfoRec();
    if (info) quote.firstClientFace = info->ClientInfo[0].FaceAmount;
    return locator_.CalcPremDuration(*this, *this, fraggle, quote);
}

// Returns null unless the product qualifies, the engine has ROP in force and the category is the
// special case with letter R. The data belongs to the engine; the caller only borrows the pointer.
const RopBaseData_* _OneProd::ActiveRopData() {
    // Asked at every rate and fee: the product's own flag first.
    if (!_Prod::Record().specialCase && !IsCanadianSpecialCode()) return nullptr;
    _VisibleEngine* engine = CurrentEngine();
    if (!engine || !engine->ROPInForce()) return nullptr;
    const TWinCat* category = Category();
    const bool ropCategory = category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'R';
    if (!ropCategory) return nullptr;
    return &engine->ROPData();
}

bool _OneProd::IsCanadianSpecialCode() {
    return IsCanadian() && _Prod::Record().companyRules &&
           IsProdCodeIn({"CANA", "CARA", "CAAR", "AXAA", "AXEA", "AXJA", nullptr});
}

// Finds the yearly fee for a premium scale, rounds it to cents, then applies the ROP factor and
// the adjustment by face. It reads band_, so bands must be selected first.
double _OneProd::PolicyFee(const TFraggle& fraggle, int age) {
    const ProductRecord& record = _Prod::Record();
    const int column = fraggle.PrColNum == 1 ? 1 : 0;
    const RateScaleSection& scale = record.scale[column];
    double fee;
    if (scale.singleFee) {
        fee = scale.feeTable1[0].get();
    } else {
        const int period = PeriodCounter(column, age);
        // The higher threshold is tested first; otherwise a period past both would stop at the
        // second table.
        const LeF32* table = period >= scale.feeThreshold2   ? scale.feeTable3
                             : period >= scale.feeThreshold1 ? scale.feeTable2
                                                             : scale.feeTable1;
        // Bands count from 1 and entries from 0. The clamp lets band 0 use the first entry and
        // keeps high bands within the six.
        int entry = std::clamp(band_[column] - 1, 0, 5);
        if (scale.feeByAge == 'A') {
            // Past the last bracket the oldest bracket's fee is kept.
            entry = 5;
            for (int i = 0; i < 6; ++i)
                if (scale.feeBracketAges[i] >= fraggle.OrigAge) {
                    entry = i;
                    break;
                }
        }
        fee = table[entry].get();
    }
    fee = RoundToCents(fee);
    if (const RopBaseData_* rop = column == 0 && fee > 0 ? ActiveRopData() : nullptr) {
        const TWinCat* category = Category();
        // The limit is a number of years from issue: a term of 20 from age 35 covers ages 35 to
        // 54. The 299 is beyond any age in the tables, so those products get the factor in every
        // year.
        const int limit = IsCanadianSpecialCode() ? 299 : (category ? static_cast<uint8_t>(category->Term) : 0);
        if (age < fraggle.OrigAge + limit) {
            TFraggle client = fraggle;
            std::optional<double> factor = rop->FindFactor(client, fraggle.OrigAge);
            if (!factor) {
                Raise(rop->GetBandIndex(fraggle.FaceAmount) < 0 ? 2 : RejectNoROPFactor);
            } else {
                fee = rop->FactorPolicyFee(fee, *factor);
            }
        }
    }
    if (!IsJointQuote()) fee = AdjustPolicyFeeByFace(ClientFace(fraggle), fee);
    return fee;
}

// Turns a rate into a premium by type. Type 1 takes the rate as a percentage of the base rate,
// types 2 and 3 as a percentage of the base premium, and any other type as an amount per thousand
// of face. For type 1, a rate of 5 on a base rate of 2.00 gives 0.10 per thousand, or 25 on a face
// of 250000.
double _OneProd::PremiumFromRate(int type, double face, double rate, double baseRate, double basePremium,
                                 double fee) {
    const ProductRecord& record = _Prod::Record();
    const char letter = record.waiverRounding;
    double premium;
    switch (type) {
        case 1:
            premium = nominalPremium_ ? 0.000001 : RoundValue(rate * baseRate, letter) * 0.01 * face / 1000;
            break;
        case 2: {
            // The fee comes off only a premium there is.
            const double base = basePremium > 0 ? basePremium - fee : basePremium;
            premium = nominalPremium_ ? 0.000001 : RoundValue(rate * base, letter) * 0.01;
            break;
        }
        case 3:
            premium = nominalPremium_ ? 0.000001 : RoundValue(rate * basePremium, letter) * 0.01;
            break;
        default: {
            const double thousands = face / 1000;
            premium = IsPremiumPerPolicy() ? rate : rate * thousands;
            // Adds a table rating to the rate here only when it is not meant for the finished
            // premium; ApplyRatingExtra handles that other form, so the extra is charged once. A
            // rate of 2.00 rated 50 percent adds 1.00 per thousand.
            if (rating_.kind == 1 && rating_.letter != 'X' && !rating_.applyToPremium)
                premium += thousands * RoundValue(rate * rating_.percentage, rating_.letter) * 0.01;
            break;
        }
    }
    if (record.companyRules) premium = AdjustModalPremium(premium, face, premium, 0);
    return premium;
}

// Prices each slice of the face at its own band's rate instead of the whole face at one rate. If
// band 2 starts at 100000, with rates 2.00 and 1.50, a face of 250000 gives 99999 at 2.00 plus
// 150001 at 1.50, or 424.9995.
double _OneProd::TieredPremium(const TFraggle& fraggle, int age, double face) {
    const int column = fraggle.PrColNum == 1 ? 1 : 0;
    const RateScaleCore& core = ColumnCore(column);
    const int band = std::clamp<int>(band_[column], 1, RateBands);
    double premium = 0;
    double previous = 0;
    for (int i = 1; i < band; ++i) {
        const double top = core.bandLimits[i].get() - 1;
        premium += (top - previous) * GetStoredRate(age, column, i - 1) / 1000;
        previous = top;
    }
    return premium + (face - previous) * GetStoredRate(age, column, band - 1) / 1000;
}

bool _OneProd::FirstYearDiscounted() {
    const ProductRecord& record = _Prod::Record();
    return record.firstYearDiscount && (!record.discountOnlyWithAnnual || AnnualDiscountWanted());
}

// Decides whether CalcYearPremium must compute a year or may copy the one before. Anything that
// can change a premium from one year to the next has to be tested here, or the old amount is
// silently carried on.
bool _OneProd::IsFreshYear(const TFraggle& fraggle, int age) {
    const ProductRecord& record = _Prod::Record();
    const int column = fraggle.PrColNum;
    const int issue = fraggle.OrigAge;
    if (age == issue) return true;
    // The year after a discounted first year is priced afresh, not carried forward.
    if (age == issue + 1 && FirstYearDiscounted()) return true;
    // Must stand before the comparisons below, which look at age - 1.
    if (age <= 0) return true;
    // With a nonzero waiver type the waiver may follow the base rate or base premium, so an
    // unchanged waiver rate does not prove an unchanged premium.
    if (column == 2) return record.waiverType != 0 || GetWaiverRate(age) != GetWaiverRate(age - 1);
    const int b = std::clamp<int>(band_[column], 1, RateBands) - 1;
    if (GetStoredRate(age, column, b) != GetStoredRate(age - 1, column, b)) return true;
    if (record.scale[column].tiered)
        for (int i = 0; i < b; ++i)
            if (GetStoredRate(age, column, i) != GetStoredRate(age - 1, column, i)) return true;
    // The comparison includes the first year after the extra ends. Five years from issue age 40
    // are charged through 44, and 45 is still computed afresh.
    if (rating_.kind == 0 && rating_.letter != 'X' && age <= issue + rating_.years) return true;
    if (!record.scale[column].singleFee) return true;
    const int life = std::max<int>(fraggle.ClientNum, 0);
    if (life < 5 && feeReduced_[life] && (age < ageSpanLow_ || age > ageSpanHigh_)) return true;
    return false;
}

// Finds how much of the policy fee a life after the first is spared. The caller subtracts the
// result from both fee and premium, so 0 means the full fee is kept.
double _OneProd::LaterLifeFeeReduction(const TFraggle& fraggle, double fee) {
    const ProductRecord& record = _Prod::Record();
    const int life = std::clamp<int>(fraggle.ClientNum, 0, 4);
    feeReduction_[life] = 0;
    if (!fraggle.DoingMultiLife || fraggle.ClientNum <= 0 || !record.secondLifeFee) return 0;
    if (record.laterLivesMinimumFace) {
        const double minimum = record.laterMinimumFace.get();
        TInfoRec* info = GetInfoRec();
        if (ClientFace(fraggle) < minimum) return 0;
        // The record can demand the minimum face of the first life too, in which case one small
        // policy denies the reduction.
        if (record.secondLifeFeeFirstToo && info && info->ClientInfo[0].FaceAmount < minimum) return 0;
    }
    if (fraggle.OrigAge < ageSpanLow_ || fraggle.OrigAge > ageSpanHigh_) return 0;
    const int table = record.feeTableChoice[0] || !record.feeTableChoice[1]
                          ? 0
                          : (HasOption(OptionSet(), ODMultiSpouse) ? 0 : 1);
    // The table form of the reduction needs the policy fee table's layout,
    // which the data has not given us; the amount and percentage forms apply.
    if (record.feeTablePresent[table]) return 0;
    double reduction = record.feeReduction[table].get();
    // As a percentage, a reduction of 50 on a fee of 60 becomes 30; otherwise the figure is
    // already an amount.
    if (record.feeReductionIsPercent[table]) reduction = fee * reduction * 0.01;
    feeReduction_[life] = reduction;
    feeReduced_[life] = reduction != 0;
    return reduction;
}

// Computes and stores one year's premium before any rating extra held for ApplyRatingExtra. Ages
// must be passed in ascending order, because an unchanged year is copied from the one before.
double _OneProd::CalcYearPremium(double& fee, TFraggle& fraggle, int age) {
    const ProductRecord& record = _Prod::Record();
    const int column = fraggle.PrColNum;
    // The first life of a joint combination keeps its premiums as client 1's.
    const int jointStep = JointCombinationStep(fraggle);
    const int client = jointStep == 1 ? 1 : IsJointQuote() ? 0 : ClientOf(fraggle);
    const double face = fraggle.FaceAmount;
    const int issue = fraggle.OrigAge;
    if (jointStep == 1) jointFirstIssue_ = static_cast<int16_t>(issue);
    const int bandIndex = std::clamp<int>(band_[column == 2 ? 0 : column], 1, RateBands) - 1;
    const double rate = column == 2 ? GetWaiverRate(age) : GetStoredRate(age, column, bandIndex);
    // The zero is stored explicitly, so no amount from an earlier calculation stays at this age.
    if (rate == 0) {
        SetValue(client, 0, age, column, 0);
        return 0;
    }
    const bool firstCases = age == issue || (age == issue + 1 && FirstYearDiscounted());
    if (column < 2 && record.scale[column].tiered && !firstCases && age > 0) {
        for (int i = 0; i < bandIndex; ++i)
            if (GetStoredRate(age - 1, column, i) == 0) {
                SetValue(client, 0, age, column, 0);
                return 0;
            }
    }
    if (!IsFreshYear(fraggle, age)) {
        const double previous = GetValue(client, 0, age - 1, column);
        SetValue(client, 0, age, column, previous);
        return previous;
    }
    double premium;
    if (column == 2) {
        fee = 0;
        const int type = record.waiverType;
        double baseRate = 0, basePremium = 0, baseFee = 0;
        if (type == 1) baseRate = GetStoredRate(age, 0, std::clamp<int>(band_[0], 1, RateBands) - 1);
        if (type == 2 || type == 3) basePremium = GetValue(0, 0, age, 0);
        if (type == 2 && age < record.waiverLastRateAgePlus1) baseFee = columnZeroFee_;
        premium = PremiumFromRate(type, face, rate, baseRate, basePremium, baseFee);
    } else {
        fee = PolicyFee(fraggle, age);
        policyFee_ = fee;
        // The waiver of type 2 removes this issue-year fee from its base premium, so column 0 has
        // to be priced before column 2.
        if (column == 0 && age == issue) columnZeroFee_ = fee;
        premium = record.scale[column].tiered ? TieredPremium(fraggle, age, face) : PremiumFromRate(0, face, rate);
        // When a joint quote charges its fee once, the fee is left out here and passed to
        // CombineJointPremium instead.
        if (!(IsJointQuote() && JointFeeOnce())) premium += fee;
        if (fraggle.DoingMultiLife && fraggle.ClientNum > 0) {
            const double reduction = LaterLifeFeeReduction(fraggle, fee);
            fee -= reduction;
            premium -= reduction;
        }
        // The discount covers the fee as well, since the fee has already been added. Ten percent
        // turns 560 into 504.
        if (age == issue && FirstYearDiscounted()) premium *= 1 - record.discountPercent.get() * 0.01;
        if (record.companyRules) premium = AdjustAnnualPremium(premium, fraggle, 0);
        if (jointStep == 1 && !JointFeeOnce()) premium -= fee;
        if (jointStep == 2) {
            // Matches the two lives by policy year, not by age. With the first life issued at 50
            // and the second at 45, the second's age 47 pairs with the first's age 52.
            const int firstAge = age + jointFirstIssue_ - issue;
            const double first = firstAge >= 0 && firstAge < RateAges ? GetValue(1, 0, firstAge, column) : 0;
            premium = CombineJointPremium(premium + first, face, fee);
            if (!IsExtendedFormat() && jointFirstIssue_ >= 0 && jointFirstIssue_ < RateAges)
                SetValue(0, 0, jointFirstIssue_, column, premium);
        }
    }
    SetValue(client, 0, age, column, premium);
    return premium;
}

// Applies the extras that work on a finished premium: a flat amount for a number of years, or a
// percentage. A rounding letter of X means there is no extra.
double _OneProd::ApplyRatingExtra(const TFraggle& fraggle, double premium, int age, double fee) {
    if (rating_.letter == 'X') return premium;
    const int column = fraggle.PrColNum;
    if (rating_.kind == 0) {
        if (column == 2 || age >= fraggle.OrigAge + rating_.years) return premium;
        // Either a whole amount or one per thousand of face: 2.50 on a face of 100000 adds 250.
        return premium + (rating_.applyToPremium ? rating_.amount : rating_.amount * fraggle.FaceAmount / 1000);
    }
    if (rating_.kind != 1 || !rating_.applyToPremium) return premium;
    if (column == 2) {
        if (!rating_.appliesToWaiver) return premium;
        const double extra = (rating_.percentage + 100) * 0.01 * premium;
        return RoundValue(extra * 100, rating_.letter) * 0.01;
    }
    // A fee of -1 asks for the fee to be worked out here. It must be known because the percentage
    // applies only to the part above it: 560 with a fee of 60, rated 50 percent, becomes 60 + 750
    // = 810.
    if (fee == -1) fee = PolicyFee(fraggle, age);
    const double extra = (rating_.percentage + 100) * 0.01 * (premium - fee);
    return RoundValue((fee + extra) * 100, rating_.letter) * 0.01;
}

// Runs two passes on purpose. The first fills every column with unrated premiums; the second adds
// the rating extra. In a single pass, copied years and waivers based on column 0 would start from
// amounts already rated and carry the extra twice.
void _OneProd::CalcAllYears(TFraggle& fraggle) {
    const int client = IsJointQuote() ? 0 : ClientOf(fraggle);
    const int issue = fraggle.OrigAge;
    const int end = std::min<int>(renewalAge_, 100);
    int columns[3];
    int count = 0;
    columns[count++] = 0;
    if (HasTwoScales()) columns[count++] = 1;
    if (waiverAllowed_ && waiverWanted_) columns[count++] = 2;
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        TFraggle work = ForColumn(fraggle, column);
        const int last = column == 2 ? std::min<int>(end - 1, columnLastAge_[2]) : end - 1;
        for (int age = issue; age <= last && age < RateAges; ++age) {
            double fee = 0;
            CalcYearPremium(fee, work, age);
        }
    }
    if (rating_.letter == 'X') return;
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        TFraggle work = ForColumn(fraggle, column);
        for (int age = issue; age < end && age < RateAges; ++age) {
            const double premium = GetValue(client, 0, age, column);
            // Zero marks a year without a rate. Adding a flat extra to it would make the year look
            // priced.
            if (premium == 0) continue;
            SetValue(client, 0, age, column, ApplyRatingExtra(work, premium, age, -1));
        }
    }
}

// Grosses up stored premiums by dividing by the tax divisor: 490 at a divisor of 0.98 becomes 500.
// Every call divides again, so it should run once on a filled table. A divisor of 0 leaves the
// table unchanged.
void _OneProd::ApplyPremiumTax(int client, double taxPercentage, char letter) {
    const double divisor = PremiumTaxDivisor(taxPercentage);
    if (divisor == 0) return;
    const int c = client == 1 ? 1 : 0;
    const int first = FirstFilledAge(c);
    const int last = LastFilledAge(c);
    for (int age = first; age <= last; ++age)
        for (int kind = 0; kind < Kinds; ++kind)
            for (int column = 0; column < Columns; ++column) {
                const double premium = GetValue(c, kind, age, column);
                if (premium == 0) continue;
                const double taxed = letter != 0 && letter != 'X' ? RoundValue(premium / divisor * 100, letter) * 0.01
                                                                  : premium / divisor;
                SetValue(c, kind, age, column, taxed);
            }
}

void _OneProd::SetTableRating(double percentage, char letter, bool applyToPremium, bool appliesToWaiver) {
    // Resetting the whole record first drops any flat extra, since only one rating can be held at
    // a time.
    rating_ = RatingExtra();
    rating_.kind = 1;
    rating_.percentage = percentage;
    rating_.letter = letter;
    rating_.applyToPremium = applyToPremium;
    rating_.appliesToWaiver = appliesToWaiver;
}

void _OneProd::SetFlatExtra(float amount, int years, char letter, bool applyToPremium) {
    rating_ = RatingExtra();
    rating_.kind = 0;
    rating_.amount = amount;
    rating_.years = years;
    rating_.letter = letter;
    rating_.applyToPremium = applyToPremium;
}

void _OneProd::ClearRatingExtra() {
    rating_ = RatingExtra();
    // The value -1 matches neither 0, the flat extra, nor 1, the table rating.
    rating_.kind = -1;
}

// Settles for a multi-life quote whether the preferred class was lost. It waits for the last
// client, because it needs the lostClass_ marks that CheckClassAvailability left for the earlier
// lives.
void _OneProd::MarkLastInsuredClass(const TFraggle& fraggle) {
    if (classSubstituted_ || !fraggle.IsLastClient) return;
    TInfoRec* info = GetInfoRec();
    if (!info) return;
    const int life = std::clamp<int>(fraggle.ClientNum, 0, 4);
    // A preferred class kept by some insured keeps the quote preferred.
    bool preferred = info->ClientInfo[life].Preferred != 0;
    for (int i = 0; i < life; ++i) preferred = preferred || (!lostClass_[i] && info->ClientInfo[i].Preferred);
    if (!preferred) classSubstituted_ = 1;
}

// Returns 0 when the class can be quoted, possibly after changing Pref, Plus or Smoker in the
// fraggle, and a reject code otherwise. Later steps must use the changed fraggle, or they would
// look for rates the product lacks.
int _OneProd::CheckClassAvailability(TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    const int life = std::clamp<int>(fraggle.ClientNum, 0, 4);
    bool treatedPlus = false;
    if (fraggle.Pref && !fraggle.Plus && record.preferredPlus) {
        classSubstituted_ = 1;
        treatedPlus = true;
    } else if (!fraggle.Pref || HasClassRates(1, fraggle.Smoker)) {
        if (fraggle.DoingMultiLife) MarkLastInsuredClass(fraggle);
        if (!fraggle.Smoker && !record.hasNonSmoker && record.hasSmoker && record.nonSmokerMayTakeSmoker)
            fraggle.Smoker = 1;
        return 0;
    }
    if (HasClassRates(0, fraggle.Smoker)) {
        fraggle.Pref = 0;
        fraggle.Plus = 1;
        // A single life settles the substitution at once. An earlier life of several only marks
        // its own loss, because another life may still keep the quote preferred.
        if (!fraggle.DoingMultiLife) classSubstituted_ = 1;
        else if (!fraggle.IsLastClient) lostClass_[life] = 1;
        else MarkLastInsuredClass(fraggle);
        return 0;
    }
    if (!fraggle.Smoker) {
        // Preferred smoker rates are tried before plain smoker rates. In this case Pref stays set
        // and the class is not marked as substituted.
        if (record.hasPreferredSmoker && record.nonSmokerMayTakePreferredSmoker) {
            fraggle.Smoker = 1;
            return 0;
        }
        if (record.hasSmoker && record.nonSmokerMayTakeSmoker) {
            fraggle.Smoker = 1;
            fraggle.Pref = 0;
            classSubstituted_ = 1;
            return 0;
        }
    }
    return fraggle.Plus || treatedPlus ? 19 : RejectPreferredPlus;
}

// Reads two bytes per client, with bit 0 of the first meaning preferred. In a multi-life quote one
// preferred client is enough. Null clears the loss marks but leaves classSubstituted_ as it was.
void _OneProd::SetClassNotPreferred(const TFraggle& fraggle, const uint8_t* classBytes) {
    std::memset(lostClass_, 0, sizeof lostClass_);
    if (!classBytes) return;
    if (fraggle.DoingMultiLife) {
        bool anyPreferred = false;
        for (int i = 0; i < 2; ++i) anyPreferred = anyPreferred || (classBytes[2 * i] & 1);
        classSubstituted_ = anyPreferred ? 0 : 1;
    } else {
        classSubstituted_ = (classBytes[2 * ClientOf(fraggle)] & 1) ? 0 : 1;
    }
}

void _OneProd::SetGuaranteedLevel() {
    const ProductRecord& record = _Prod::Record();
    guaranteedLevel_ = false;
    if (!IsExtendedFormat()) return;
    if (!HasTwoScales()) guaranteedLevel_ = !record.scale[0].core.reentryFlag;
    else guaranteedLevel_ = guaranteedYears_ + 1 >= GetYearLimit();
}

// Returns 0 for a guaranteed product, 1 for one that is not, and RejectNotGuaranteed when the
// category accepts guaranteed products only. The Canadian special case with letter U returns 1
// before that demand is looked at.
int _OneProd::CheckGuarantee(int) {
    const TWinCat* category = Category();
    if (IsCanadian() && category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'U') return 1;
    const bool notGuaranteed =
        IsExtendedFormat() ? GetYearLimit() != 0 : _Prod::Record().scale[0].core.reentryFlag != 0;
    if (!notGuaranteed) return 0;
    if (category && category->GuarOnly == 'Y') {
        Raise(RejectNotGuaranteed);
        return RejectNotGuaranteed;
    }
    return 1;
}

void _OneProd::GetIACAFlags(int& twoScales, int& olderLayout, int client) {
    twoScales = IsExtendedFormat() && HasTwoScales() ? 1 : 0;
    olderLayout = !IsExtendedFormat() && !IsKindAbove50() && !(IsMultiLifeOptions() && client == -1) ? 1 : 0;
}

// Spreads the issue year's premium over the whole payment period. Issue age 45 with 20 years fills
// ages 45 to 64, sets a second age entry at 65 and clears 65 to 99.
void _OneProd::LevelPremiumForDuration(const TFraggle& fraggle) {
    const int client = IsJointQuote() ? 0 : ClientOf(fraggle);
    const int issue = fraggle.OrigAge;
    const int years = locator_.GetPremDuration(client);
    if (issue + years > 98) {
        SetNumAges(client, 1);
    } else {
        SetNumAges(client, 2);
        SetAge(client, 1, static_cast<int16_t>(issue + years));
        for (int age = issue + years; age <= 99; ++age) SetValue(client, 0, age, 0, 0);
    }
    const double premium = GetValue(client, 0, issue, 0);
    for (int age = issue; age < issue + years && age < Ages; ++age) SetValue(client, 0, age, 0, premium);
}

// Modes 1, 2 and 3 use records 0, 1 and 2. An unknown mode falls back to record 0 here, while
// SetModalFactor ignores it.
void _OneProd::SelectModalRecord(int modeType) {
    modalIndex_ = modeType == 2 ? 1 : modeType == 3 ? 2 : 0;
}

void _OneProd::SetModalFactor(int modeType, double factor, double divisor, double modalFee) {
    if (modeType < 1 || modeType > 3) return;
    ModalFactorRecord& record = _Prod::ModalFactor(modeType == 1 ? 0 : modeType == 2 ? 1 : 2);
    record.factor = factor;
    record.divisor = divisor;
    record.modalFee = modalFee;
    record.separateModalProduct = 0;
}

void _OneProd::SetColumnModalFlag(int column, uint8_t on) {
    if (column >= 0 && column < 3) columnModalFlag_[column] = on;
}

uint8_t _OneProd::GetColumnModalFlag(int column) const {
    return column >= 0 && column < 3 ? columnModalFlag_[column] : 0;
}

// Prices one client, or both when ClientNum is -1, and returns 1 if building the age list
// signalled a stop for any of them. On entry lastYear is the caller's limit; on return it holds
// the last year of the client priced last.
int _OneProd::CalcClientPremiums(bool waiverCounts, int stopRule, int& lastYear, bool yearLimit,
                                 const uint8_t* classBytes, TFraggle& fraggle, int years) {
    const ProductRecord& record = _Prod::Record();
    const bool joint = IsJointQuote();
    int clients[2];
    int count = 0;
    if (fraggle.ClientNum == -1) {
        // Client 0's bands are known before the later lives' fee reductions need them.
        TFraggle first = fraggle;
        first.ClientNum = 0;
        if (!joint) GetClientFraggle(first, 0);
        for (int column = 0; column < 3; ++column) {
            TFraggle work = ForColumn(first, column);
            firstLifeBand_[column] = static_cast<int16_t>(SelectBand(work));
        }
        // The order matters for joint quotes, where the second life's pass reads the premiums
        // stored by the first.
        clients[count++] = OlderClient();
        clients[count++] = OtherClient();
    } else {
        clients[count++] = fraggle.ClientNum;
    }
    // Taken before the loop, because lastYear is overwritten for each client and would otherwise
    // limit the next one.
    const int lastYearLimit = lastYear >= 0 && lastYear < NoYearLimit ? lastYear : NoYearLimit;
    int stopped = 0;
    for (int i = 0; i < count; ++i) {
        const int client = clients[i];
        TFraggle work = fraggle;
        work.ClientNum = static_cast<int16_t>(client);
        if (!joint) GetClientFraggle(work, client);
        work.ClientNum = static_cast<int16_t>(client);
        work.PrColNum = 0;
        if (classBytes) {
            // Each client has two bytes, of which the first holds the class: bit 0 preferred, bit
            // 1 plus, bit 2 smoker. A value of 5 means a preferred smoker.
            const uint8_t bits = classBytes[2 * (client == 1 ? 1 : 0)];
            work.Smoker = (bits >> 2) & 1;
            work.Pref = bits & 1;
            work.Plus = (bits >> 1) & 1;
        }
        TInfoRec* info = GetInfoRec();
        work.IsLastClient = StoredBool16(info && client + 1 >= info->NumberInsured);
        if (IsBudgetProduct(record.productKind)) {
            // The budget calculation gets its own copy, so that only the resulting face reaches
            // the fraggle being priced.
            TFraggle budget = work;
            work.FaceAmount = static_cast<float>(CalcBudgetFace(budget));
        }
        issueAge_ = work.OrigAge;
        ClearClientTable(joint ? 0 : ClientOf(work));
        // The renewal age needs the level period the set-up works out.
        bool belowMinimum = false;
        SetupClientRates(true, belowMinimum, work);
        // The last age is inclusive: issue age 40 with a limit of 10 years ends at 49. Without a
        // limit it is the year before renewal, so renewalAge_ must already be set.
        const int last = yearLimit ? work.OrigAge + years - 1 : renewalAge_ - 1;
        if (CheckClassAvailability(work)) CheckClassAvailability(work);
        if (work.OrigAge >= 0 && work.OrigAge < RateAges) {
            periodCounter_[0][work.OrigAge] = 0;
            periodCounter_[1][work.OrigAge] = 0;
        }
        int lastLoaded = 0, waiverLast = 0;
        LoadRatesByYear(last, lastLoaded, waiverLast, work, work.OrigAge);
        // Joint rates have to be joined before CalcAllYears, which prices from the stored table.
        if (joint) JoinJointRates(work);
        if (!joint) RefreshFraggleAge(work);
        waiverAllowed_ = record.waiverOffered != 0;
        CalcAllYears(work);
        // A joint combination's modal premiums are worked out once, on the second life.
        if (JointCombinationStep(work) != 1) CalcModalPremiums(work, yearLimit ? years : -1);
        bool waiverOn = waiverAllowed_ && waiverWanted_;
        const int state = info ? info->xstate_num : work.StateNum;
        // The state mask holds one bit per state from state 1 up, so state 9 is bit 0 of byte 1.
        // The upper limit of 72 keeps the index within nine bytes.
        if (work.OrigAge > record.waiverLastIssueAge || work.FaceAmount > record.waiverMaximumFace.get() ||
            (state > 0 && state <= 72 && (record.waiverStatesNotOffered[(state - 1) / 8] >> ((state - 1) % 8)) & 1)) {
            waiverWanted_ = false;
            waiverOn = false;
        }
        int out = 0;
        // Ends at the earliest of the last priced age, 99 and the caller's limit. BuildPremiumAges
        // receives it as a variable, and its value afterwards is what the caller gets back.
        int lastOut = std::min({last, 99, lastYearLimit});
        BuildPremiumAges(work.OrigAge, joint ? 0 : ClientOf(work), out, lastOut, waiverCounts && waiverOn, stopRule);
        lastYear = lastOut;
        if (out) stopped = 1;
    }
    return stopped;
}
