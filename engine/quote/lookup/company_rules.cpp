// Pricing rules of particular insurers' products that their product records
// cannot express, keyed by the 4-character product code. The codes are the
// data's own identifiers of those products.

#include <cmath>

#include "engine/base/zebutil.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/one_prod.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Adjusts premiums, fees and tax divisors for products picked out by code, and decides how two
// joint lives are combined. The amount adjustments hand back their input when the code is not
// listed, so they can be applied to any product. JointCombinationStep tells which life is being
// priced, and CombineJointPremium holds the formulas for the joint amount. Face ranges tested with
// FaceIn include the low end and exclude the high one, so adjoining ranges never overlap.
bool FaceIn(double face, double low, double high) { return face >= low && face < high; }

// The joint state and the product code are the engine's: a separate modal
// product prices for the engine's quote with no options of its own.
const _OneProd* FirstToDieBothLives() {
    _VisibleEngine* engine = CurrentEngine();
    if (!engine || !engine->IsUsingJoint()) return nullptr;
    const JointClass* joint = ActiveJointClass();
    const TInfoRec* info = engine->GetInfoRec();
    // Entry -1 means no equivalent-life class is in use, so both lives are priced. FirstToDie
    // holds a character, compared with '1' and not with the number 1.
    if (!joint || joint->GetCurrentEntry() != -1 || !info || info->FirstToDie != '1') return nullptr;
    return engine;
}

}  // namespace

double _OneProd::PremiumTaxDivisor(double taxPercentage) const {
    if (IsProdCodeIn({"MUNT", "MUNP", "MUNR", "MVNT", "MVNP", "MVNR", "MINT", "MINP", "MINR", "MGNT", "MGNP", "MGNR",
                      "EMPU", nullptr}))
        return 0.98;
    if (IsProdCodeIn({"EMUP", nullptr})) return 0.93;
    // A tax of 2.5 percent gives a divisor of 0.975.
    return 1 - taxPercentage * 0.01;
}

// The first letter is tested before the list to keep the common case cheap; a new code that does
// not start with E needs that test changed too.
bool _OneProd::IsPremiumPerPolicy() const {
    // Asked for every premium of every product.
    return _Prod::RecordProductCode()[0] == 'E' && IsProdCodeIn({"EQUT", "EQPT", nullptr});
}

double _OneProd::AdjustAnnualPremium(double premium, const TFraggle& fraggle, int mode) const {
    if (!IsProdCodeIn({"EQUJ", "EQUT", "EQPT", nullptr})) return premium;
    const double face = fraggle.FaceAmount;
    // True from issue age 35 on.
    const bool older = fraggle.OrigAge > 34;
    // Mode 0 is annual and mode 1 monthly, as the months table in AdjustModalPremium shows. Modes
    // 2 and 3 pass through unchanged.
    if (mode == 0) return FaceIn(face, 250000, 500000) && older ? premium - 10 : premium;
    if (mode == 1) {
        if (FaceIn(face, 100000, 250000)) return premium - 0.55;
        if (FaceIn(face, 250000, 500000) && older) return premium - 0.10;
        if (face >= 500000) return premium - 0.50;
    }
    return premium;
}

double _OneProd::AdjustModalPremium(double premium, double face, double annualAmount, int mode) const {
    const auto reduce = [&](double value) {
        switch (mode) {
            case 1:
                // Monthly premiums for faces from 250000 up to 500000 get no reduction.
                if (FaceIn(face, 100000, 250000)) return value - 0.55;
                if (face >= 500000) return value - 0.75;
                break;
            case 2:
                if (FaceIn(face, 100000, 250000)) return value - 0.43;
                if (FaceIn(face, 250000, 500000)) return value - 0.18;
                if (face >= 500000) return value - 2.43;
                break;
            case 3:
                if (FaceIn(face, 100000, 250000)) return value - 0.09;
                if (face >= 250000) return value - 0.06;
                break;
            default:
                break;
        }
        return value;
    };
    // EQTU is absent from the next list, so a premium is reduced at most once.
    if (IsProdCodeIn({"EQTU", nullptr})) premium = reduce(premium);
    if (IsProdCodeIn({"EQUJ", "EQUT", "EQPT", nullptr})) premium = reduce(premium);
    if (IsProdCodeIn({"MFNT", "MFNP", "MSNT", "MFNR", nullptr})) {
        // The company prices every mode from a monthly premium cut to the cent.
        const double monthly = RoundValue(RoundToCents(annualAmount) * 0.083333 * 100, 'D') * 0.01;
        const int months[] = {12, 1, 3, 6};
        // The premium passed in is replaced, not adjusted. An annual amount of 600.00 gives
        // 49.9998 a month, cut to 49.99, so a quarter costs 149.97 and a year 599.88. An unknown
        // mode is priced as a year.
        premium = monthly * (mode >= 0 && mode <= 3 ? months[mode] : 12);
    }
    return premium;
}

double _OneProd::AdjustPolicyFeeByFace(double face, double fee) const {
    // Asked for every fee of every product: the codes below all begin with M or S.
    const char first = _Prod::RecordProductCode()[0];
    if (first != 'M' && first != 'S') return fee;
    const bool whole = IsProdCodeIn({"MDNN", "MDNP", "SDCU", "SDCP", nullptr});
    const bool fractional = IsProdCodeIn({"MENN", "MENP", "SFCU", "SFCP", nullptr});
    if (!whole && !fractional) return fee;
    // Each step of 30000 in face shrinks the reduction: 25 for 250000 to 279998, 24 for 279999 to
    // 309998, down to 1 for 969999 to 999998. The fractional products take 1.03 times as much,
    // from 25.75 to 1.03. Outside these faces the fee is unchanged.
    for (int k = 0; k <= 24; ++k) {
        const double low = k == 0 ? 250000 : 250000.0 + 30000.0 * k - 1;
        const double high = 279998.0 + 30000.0 * k;
        if (face >= low && face <= high) return fee - (whole ? 25.0 - k : 25.75 - 1.03 * k);
    }
    return fee;
}

bool _OneProd::JointFeeOnce() const {
    if (!IsJointQuote()) return false;
    TInfoRec* info = const_cast<_OneProd*>(this)->GetInfoRec();
    if (!info || info->FirstToDie != '1') return false;
    return IsProdCodeIn({"EQUT", "EQPT", "SSQA", "SSPQ", "SSTA", "SSPT", "AXPL", "AXCB", "AXLA", "AXBP", nullptr});
}

bool _OneProd::IsJointCombinationProduct(char jointType) const {
    // These codes combine for any joint type, the longer list only for type '1'.
    if (IsProdCodeIn({"COTL", "COLE", "ROPY", nullptr})) return true;
    return jointType == '1' &&
           IsProdCodeIn({"SSQA", "SSPQ", "SSTA", "SSPT", "EQNX", "EQYN", "EQZN", "AXPL", "AXCB", "AXLA", "AXBP", "FORE",
                         "FOPR", "TORD", "TOAR", "TOIR", "TOZZ", "SUNL", "SUPN", "EMPI", "EQTU", "EQUJ", "EQUT", "EQPT",
                         "ROYA", "ROYD", "ROEY", "AMEM", "AMES", "AMSE", "SUTL", "SUPT", nullptr});
}

int _OneProd::JointCombinationStep(const TFraggle& fraggle) {
    if (!IsJointQuote() || fraggle.PrColNum > 1 || fraggle.ClientNum < 0) return 0;
    const JointClass* joint = ActiveJointClass();
    TInfoRec* info = GetInfoRec();
    if (!joint || joint->GetCurrentEntry() != -1 || !info || !IsJointCombinationProduct(info->FirstToDie)) return 0;
    // With older client 0 and other client 1, client 1 yields 1 and client 0 yields 2. If the
    // other client is also the older one, it yields 2 and step 1 does not occur.
    if (fraggle.ClientNum == OtherClient() && OtherClient() != OlderClient()) return 1;
    return fraggle.ClientNum == OlderClient() ? 2 : 0;
}

// The branches differ in what joint already contains. Some add the fee afterwards, while the FORE
// group takes it out before the 5 percent cut and puts it back: 105 with a fee of 5 becomes 100 *
// 0.95 + 5 = 100.
double _OneProd::CombineJointPremium(double joint, double face, double fee) const {
    // Here joint is a rate per 1000 of face: 2.50 at 100000 with a fee of 60 gives 310.
    if (IsProdCodeIn({"EQUT", "EQPT", nullptr})) return RoundToCents(RoundToCents(joint) * face / 1000 + fee);
    if (IsProdCodeIn({"SSQA", "SSPQ", "SSTA", "SSPT", nullptr})) return joint * 0.95 + fee;
    if (IsProdCodeIn({"FORE", "FOPR", "TORD", "TOAR", "TOIR", "TOZZ", "SUNL", "SUPN", nullptr}))
        return RoundToCents((joint - fee) * 0.95) + fee;
    if (IsProdCodeIn({"EQNX", "EQYN", "EQZN", nullptr})) return joint * 0.97;
    if (IsProdCodeIn({"AXPL", "AXCB", "AXLA", "AXBP", nullptr})) return joint * 0.975 + fee;
    return joint;
}

bool _OneProd::TakesJointModalRate() {
    const _OneProd* engine = FirstToDieBothLives();
    return engine && engine->IsProdCodeIn({"EQNX", "EQYN", "EQZN", "EQUJ", "EQTU", "EQUT", "EQPT", "FORE", "FOPR",
                                           "TOAR", "TOIR", "TOZZ", "SUNL", "SUPN", "AMES", "AMSE", nullptr});
}

// This list is not the same as the one in TakesJointModalRate: TORD and AMEM appear only here,
// FORE and FOPR only there, so a new code must be considered for each.
bool _OneProd::SumsJointModalRates() {
    const _OneProd* engine = FirstToDieBothLives();
    return engine && engine->IsProdCodeIn({"EQNX", "EQYN", "EQZN", "EQUJ", "EQUT", "EQPT", "TORD", "TOAR", "TOIR",
                                           "TOZZ", "SUNL", "SUPN", "AMEM", "AMES", "AMSE", "EQTU", nullptr});
}
