// The rates of one year of a client and the checks that decide whether the
// client can be quoted for the current product at all: bands, face limits,
// budget face, class, ages and states.

#include <algorithm>
#include <cmath>

#include "engine/base/exception_error.h"
#include "engine/data/rop_data.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/one_prod.h"
#include "engine/quote/lookup/visible_engine.h"

// Reads a client's rate for one year of a product and checks whether that client's face, class and
// ages fit the product. SetClientBands picks the 1-based band of each price column, and
// LoadYearRate uses it to read the rate, apply the return-of-premium factor, collect the lower
// tiers and, at the issue age, fill detail_. CalcBudgetFace sets up column 1 and calls
// LoadYearRate itself. The face and class checks report through Raise and return 1 on failure;
// CheckClientClass may also rewrite the class in the fraggle it is given, so later steps must use
// that changed fraggle.
double _OneProd::LoadYearRate(bool store, TFraggle& fraggle, int age) {
    try {
        const ProductRecord& record = _Prod::Record();
        const int column = fraggle.PrColNum;
        if (column < 0 || column > 2) return 0;
        const int band = band_[column];
        double rate = ReadRate(band, store, fraggle, age);
        const RopBaseData_* rop = ActiveRopData();
        if (rop && (column == 0 || (column == 2 && rop->ApplyToWaiver()))) {
            const TWinCat* category = Category();
            // The factor covers the category's term, counted from the issue age: issued at 40 with
            // a term of 20, ages 40 to 59 are multiplied and 60 keeps the plain rate. Without a
            // category the limit is 0, so a year at the issue age or later is not multiplied.
            const int limit = IsCanadianSpecialCode() ? 299 : (category ? static_cast<uint8_t>(category->Term) : 0);
            if (!rop->IsIssueAgeValid(fraggle.OrigAge)) return 0;
            if (fraggle.OrigAge + limit > age) {
                // Without a factor the product has no return-of-premium rate.
                const std::optional<double> factor = rop->FindFactor(fraggle, age);
                rate = factor ? rate * *factor : 0;
                if (store) {
                    if (column == 2) {
                        if (age >= 0 && age < RateAges) waiverRates_[age] = rate;
                    } else {
                        // Bands count from 1 in band_ but from 0 in the stored rates, hence band -
                        // 1.
                        StoreRate(age, column, band - 1, rate);
                    }
                }
            }
        }
        if (rate == 0) return 0;
        if (column < 2 && record.scale[column].tiered) {
            // A tiered scale also needs the rate of each band below the client's: band 3 reads
            // bands 1 and 2. One missing tier makes the whole year unpriced.
            for (int i = 1; i < band && i < RateBands; ++i) {
                const double lower = ReadRate(i, store, fraggle, age);
                if (lower == 0) return 0;
                tierRates_[i] = lower;
            }
        }
        if (age == fraggle.OrigAge && column != 2) {
            const RateScaleCore& core = record.scale[0].core;
            const int count = std::clamp<int>(core.bandCount, 1, RateBands);
            // The added 1 makes a band's lower limit inclusive for whole-dollar faces: with a
            // limit of 100000, a face of 100000 becomes 100001, passes the > test and lands in the
            // upper band.
            const double face = FaceFor(fraggle) + 1;
            int b = 0;
            while (b + 1 < count && face > core.bandLimits[b + 1].get()) ++b;
            detail_.lowerLimit = core.bandLimits[b].get();
            detail_.rate = GetStoredRate(age, 0, b);
            // A band ends one dollar below the next one's start, and the last band ends at the
            // product's maximum face.
            detail_.upperLimit = b + 1 < count ? core.bandLimits[b + 1].get() - 1 : record.maximumFace.get();
        }
        return rate;
    } catch (const ExceptionError& error) {
        RethrowWithProduct(error.GetData());
    }
}

void _OneProd::SetClientBands(const TFraggle& fraggle) {
    int client = fraggle.ClientNum;
    if (client < 0 && !IsJointQuote()) client = 0;
    // There are two slots, and every client number other than 1, negative ones included, shares
    // slot 0.
    client = client == 1 ? 1 : 0;
    // The mark says the bands were chosen for this client and this product in
    // this query; the query clears it, the serial ties it to the record read.
    if (marks_[client] && bandSerial_[client] == RecordSerial()) return;
    // A joint quote priced as one equivalent life takes the band of the regular class.
    const JointClass* joint = IsJointQuote() ? ActiveJointClass() : nullptr;
    const bool regularBand = joint && joint->GetCurrentEntry() != -1;
    for (int column = 0; column < 3; ++column) {
        if (column == 1 && !HasTwoScales()) continue;
        TFraggle work = ForColumn(fraggle, column);
        if (regularBand) work.Pref = 0;
        SetBand(column, SelectBand(work));
    }
    // Marked only after the loop, so an exception while choosing a band leaves the bands to be
    // chosen again on the next call.
    marks_[client] = 1;
    bandSerial_[client] = RecordSerial();
}

void _OneProd::CheckFaceLimits(int client, int& out, const TFraggle& fraggle) {
    if (fraggle.FaceAmount > _Prod::Record().maximumFace.get()) {
        Raise(1);
        // Above the maximum the last band is selected, and out stays 0 because it reports only the
        // minimum-face check.
        SetBand(0, std::min<int>(_Prod::Record().scale[0].core.bandCount, RateBands));
        out = 0;
        return;
    }
    TFraggle work = fraggle;
    work.ClientNum = static_cast<int16_t>(client);
    out = CheckMinimumFace(work);
}

// Returns 1 for a face below the minimum even when the product allows it; in that case codes 2 and
// 3 are not raised, so the result and the raised codes must be read separately.
int _OneProd::CheckMinimumFace(const TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    const double face = fraggle.FaceAmount;
    const double minimum = GetMinimumFace(fraggle);
    if (face >= minimum) return 0;
    const double absolute = AbsoluteMinimumFace();
    // With a minimum of 100000 and an absolute minimum of 50000, a face of 40000 raises 20 here,
    // while 60000 does not.
    if (minimum != absolute && face < absolute) Raise(20);
    if (record.belowMinimumFaceAllowed) {
        // The band is lifted to at least 1, since LoadYearRate subtracts 1 from it to index stored
        // rates.
        SetBand(0, std::max<int>(band_[0], 1));
        return 1;
    }
    const int column = fraggle.PrColNum;
    const bool tiered = (column == 0 || column == 1) && record.scale[column].tiered;
    Raise(tiered ? 3 : 2);
    SetBand(0, std::max<int>(band_[0], 1));
    return 1;
}

double _OneProd::CalcBudgetFace(TFraggle& fraggle) {
    TInfoRec* info = GetInfoRec();
    const int n = std::clamp<int>(fraggle.ClientInfoNum, 0, 4);
    const double budget = info ? info->ClientInfo[n].FaceAmount : fraggle.FaceAmount;
    SetBand(1, 1);
    SetDurationIndex(1, 1);
    // These changes remain in the caller's fraggle. LoadYearRate picks its column from PrColNum,
    // and storing must be on because the formula below reads the stored rate back.
    fraggle.PrColNum = 1;
    fraggle.ClientNum = -1;
    const int issue = fraggle.OrigAge;
    const double rate = LoadYearRate(true, fraggle, issue);
    double face = 0;
    if (rate != 0) {
        // A budget of 100000 and a stored rate of 0.5 give 100000 * 1000 / 1050 = 95238.095, which
        // becomes 95239.
        const double bought = budget * 1000 / (GetStoredRate(issue, 1, 0) * 100 + 1000);
        face = std::floor(bought);
        // Rounds up to the next dollar, but ignores an excess of 0.0005 or less, so floating-point
        // noise does not add a dollar.
        if (bought - face > 0.0005) face += 1;
    }
    budgetFace_ = face;
    return face;
}

// Only a non-smoker can be moved to another class, and the first rule that fits wins. The new
// class is not tested for rates here; step 4 of CheckClientClass does that.
bool _OneProd::TakeClientClass(TFraggle& fraggle, bool& substituted) const {
    if (HasClassRates(fraggle.Pref, fraggle.Smoker)) return true;
    if (fraggle.Smoker) return false;
    const ProductRecord& record = _Prod::Record();
    // This move leaves Pref and substituted as they came, unlike the two below, which clear Pref
    // and report a substitution.
    if (record.hasPreferredSmoker && record.nonSmokerMayTakePreferredSmoker) {
        fraggle.Smoker = 1;
    } else if (record.hasSmoker && record.nonSmokerMayTakeSmoker) {
        fraggle.Smoker = 1;
        fraggle.Pref = 0;
        substituted = true;
    } else if (record.hasNonSmoker && fraggle.Pref) {
        fraggle.Pref = 0;
        substituted = true;
    } else {
        return false;
    }
    return true;
}

int _OneProd::CheckClientClass(TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    for (;;) {
        // 1. Rates for the class asked, or the class the product lets it take.
        bool substituted = false;
        if (!TakeClientClass(fraggle, substituted)) {
            Raise(RejectNoClassRates);
            return 1;
        }
        if (substituted) classSubstituted_ = 1;
        // 2. A product whose preferred class is preferred plus.
        if (record.preferredPlus && !fraggle.Plus) {
            // Without Plus the client is refused with a code that depends on whether preferred or
            // only regular rates exist.
            if (HasClassRates(1, fraggle.Smoker)) {
                Raise(RejectPreferredPlus);
                return 1;
            }
            if (HasClassRates(0, fraggle.Smoker)) {
                Raise(19);
                return 1;
            }
        }
        // 3.
        if (const int code = CheckClassAvailability(fraggle)) {
            Raise(code);
            return 1;
        }
        // 4.
        if (!HasClassRates(fraggle.Pref, fraggle.Smoker)) {
            if (fraggle.Pref) {
                // Falls back to the regular class and runs every step again for it. A retry needs
                // Pref set and clears it first.
                fraggle.Pref = 0;
                continue;
            }
            Raise(RejectNoClassRates);
            return 1;
        }
        break;
    }
    // 5. Plus classes.
    bool plusChecks = true;
    if (!fraggle.Smoker) {
        if (fraggle.Plus && fraggle.Pref && record.preferredPlus) {
            plusChecks = false;
        } else if (fraggle.Pref && HasClassRates(1, 0)) {
            if (!record.preferredPlus && fraggle.Plus) fraggle.Plus = 0;
            plusChecks = false;
        } else {
            // What remains is the regular non-smoker class. If the product has nonSmokerPlus, the
            // checks below still run, and a client without Plus gets RejectRegularPlus.
            fraggle.Pref = 0;
            if (!record.nonSmokerPlus) {
                fraggle.Plus = 0;
                plusChecks = false;
            }
        }
    }
    if (plusChecks) {
        const bool applies = (!fraggle.Smoker && record.nonSmokerPlus) ||
                             (fraggle.Smoker && fraggle.Pref && record.preferredSmokerPlus) || record.preferredPlus ||
                             record.smokerPlus;
        if (applies) {
            int code = 0;
            const bool preferredNotPlus = fraggle.Pref && !fraggle.Plus;
            if (record.preferredSmokerPlus && fraggle.Smoker && preferredNotPlus) code = RejectPreferredPlus;
            else if (record.preferredPlus && preferredNotPlus) code = RejectPreferredPlus;
            else if (!fraggle.Plus && !fraggle.Pref) code = RejectRegularPlus;
            if (code) {
                Raise(code);
                return 1;
            }
        }
    }
    // 6. Ages.
    const int issue = fraggle.OrigAge;
    if (rateSpanCheck_ && !PassesRateSpanTest(issue)) {
        Raise(7);
        return 1;
    }
    // The age limits depend on the class, so they are tested only after Pref and Smoker are
    // settled. Both limits are inclusive.
    if (issue < record.firstIssueAge[fraggle.Pref ? 1 : 0][fraggle.Smoker ? 1 : 0]) {
        Raise(11);
        return 1;
    }
    if (issue > GetMaxIssueAge(fraggle)) {
        Raise(10);
        return 1;
    }
    return 0;
}

int _OneProd::GetWaiverMaxAge(const TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    return record.waiverMaxAgeIsIssueMax ? GetMaxIssueAge(fraggle) : record.waiverMaxAge;
}

int _OneProd::PassesRateSpanTest(int age) const {
    const ProductRecord& record = _Prod::Record();
    // A current scale whose schedule starts at the issue age with a period of 99
    // years: one rate for the whole span, which must reach age 100.
    const RateScaleCore& core = record.scale[0].core;
    const bool layout = !record.secondScale && core.scheduleFlag && !core.scheduleEntries[0] &&
                        core.scheduleValues[0] == 'c';
    if (!layout) return 0;
    if (record.fixedRenewal) return record.renewalAge >= 100 ? 1 : 0;
    // A client aged 40 with 60 added years reaches 100 and passes; with 59 the sum is 99 and
    // fails.
    return record.renewalYearsAdded + age > 99 ? 1 : 0;
}

bool _OneProd::IsExcludedInState(const TFraggle& fraggle) {
    const int n = fraggle.StateNum;
    if (n <= 0) return false;
    const ProductRecord& record = _Prod::Record();
    // State numbers start at 1 and bits at 0: state 10 is bit 9, found in byte 1 at bit 1. Numbers
    // beyond the table count as not excluded.
    const int bit = n - 1;
    if (IsCanadian()) {
        if (bit / 8 >= static_cast<int>(sizeof record.provincesNotOffered)) return false;
        return (record.provincesNotOffered[bit / 8] >> (bit % 8)) & 1;
    }
    if (bit / 8 >= static_cast<int>(sizeof record.statesNotOffered)) return false;
    return (record.statesNotOffered[bit / 8] >> (bit % 8)) & 1;
}
