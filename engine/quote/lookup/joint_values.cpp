// The value drivers of the single-product query that know about joint lives: a
// product priced as one equivalent life runs the premium calculation once, a
// product priced from both lives runs it for each life, the younger first, and
// the joint class joins the two.

#include <algorithm>
#include <cstring>

#include "engine/base/info_rec.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/one_prod.h"

namespace {

constexpr uint8_t kPreferredBit = 0x01;
constexpr uint8_t kPlusBit = 0x02;
constexpr uint8_t kSmokerBit = 0x04;

int Slot(int client) { return client == 1 ? 2 : 0; }

// Every year of the client from its issue age on, as the single-product window
// shows them: the waiver column counts for the premium-change ages.
int ComputeAllValues(_OneProd& engine, const uint8_t* classBytes, TFraggle& fraggle, int years, bool yearLimit) {
    const int stopRule = HasOption(engine.OptionSet(), ODUseHighSide) ? 2 : 1;
    int lastYear = _OneProd::NoYearLimit;
    return engine.CalcClientPremiums(true, stopRule, lastYear, yearLimit, classBytes, fraggle, yearLimit ? years : 0);
}

}  // namespace

int _OneProd::CalcSingleValues(const uint8_t* classBytes, TFraggle& fraggle) {
    TFraggle copy = fraggle;
    return ComputeAllValues(*this, classBytes, copy, 0, false);
}

int _OneProd::CalcJointValues(const uint8_t* classBytes, TFraggle& fraggle, bool yearFlag) {
    int years = -1;
    bool yearLimit = yearFlag;
    if (yearLimit) {
        const bool values = HasOption(OptionSet(), ODPVOrAccum);
        if (IsExtendedFormat()) {
            if (values)
                years = GetPVYears();
            else if (GetYearLimit() > 0)
                years = GetYearLimit();
            else
                yearLimit = false;
        } else {
            years = values ? GetPVYears() : 1;
        }
    }

    TFraggle copy = fraggle;
    const JointClass* joint = ActiveJointClass();
    if (!joint || joint->GetCurrentEntry() != -1) {
        // The equivalent life's class is the joint entry's: its smoker status
        // replaces the client's own in the class byte the calculation reads.
        uint8_t classes[4] = {};
        if (classBytes) std::memcpy(classes, classBytes, sizeof classes);
        uint8_t& bits = classes[Slot(copy.ClientNum)];
        bits = static_cast<uint8_t>((bits & ~kSmokerBit) | (copy.Smoker ? kSmokerBit : 0));
        return ComputeAllValues(*this, classes, copy, years, yearLimit);
    }

    const int result = CalcBothLives(copy, classBytes, years, yearLimit);
    // The joint premiums stand at the older life's age, whichever client is
    // entered first: the row is read there, and their change ages are worked
    // out again over the whole policy.
    copy.OrigAge = OlderClientAge();
    fraggle.OrigAge = copy.OrigAge;
    if (copy.OrigAge >= 0 && copy.OrigAge < RateAges) {
        int out = 0;
        int lastYear = std::min(copy.OrigAge + 98, RateAges - 1);
        const int stopRule = HasOption(OptionSet(), ODUseHighSide) ? 2 : 1;
        BuildPremiumAges(copy.OrigAge, 0, out, lastYear, waiverAllowed_ && waiverWanted_, stopRule);
    }
    return result;
}

int _OneProd::CalcBothLives(TFraggle& fraggle, const uint8_t* classBytes, int years, bool yearLimit) {
    // The first life of a joint combination keeps its premiums as client 1's;
    // none of an earlier quote may stay there.
    ClearClientTable(1);
    const int lives[2] = {OtherClient(), OlderClient()};
    int result = 0;
    for (int life : lives) {
        TFraggle work = fraggle;
        GetClientFraggle(work, life);
        uint8_t classes[4] = {};
        if (classBytes) std::memcpy(classes, classBytes, sizeof classes);
        uint8_t& bits = classes[Slot(life)];
        if (GetClassSubstituted()) bits = static_cast<uint8_t>(bits & ~(kPreferredBit | kPlusBit));
        work.Pref = (bits & kPreferredBit) ? 1 : 0;
        work.Plus = (bits & kPlusBit) ? 1 : 0;
        work.ClientNum = static_cast<int16_t>(life);
        work.WorkingAge = static_cast<int16_t>(CalcRenewalAge(work.OrigAge) - 1);
        // Each life asks for the waiver; whether the product gives it stays the
        // checks' decision, which the premium calculation narrows per life.
        work.WaiverWanted = 1;
        result = ComputeAllValues(*this, classes, work, years, yearLimit);
    }
    return result;
}

int _OneProd::JointEntrySexNum() const {
    if (!IsJointQuote()) return -1;
    const JointClass* joint = ActiveJointClass();
    // 0: no entry for the product; -1: priced from both lives, each its own sex.
    if (!joint || joint->GetCurrentEntry() <= 0) return -1;
    return (joint->CurrentEntry.Flags & kJointMale) ? 0 : 1;
}

void _OneProd::JoinJointRates(const TFraggle& fraggle) {
    if (!IsJointQuote()) return;
    JointClass* joint = ActiveJointClass();
    TInfoRec* info = GetInfoRec();
    if (!joint || !info || joint->GetCurrentEntry() != -1) return;
    TFraggle older{}, younger{};
    GetClientFraggle(older, OlderClient());
    GetClientFraggle(younger, OtherClient());
    OneProdJointEngine engine(*this, info->ClientInfo);
    joint->CombineRates(fraggle.OrigAge, fraggle.ClientNum, older.OrigAge - younger.OrigAge, engine);
}
