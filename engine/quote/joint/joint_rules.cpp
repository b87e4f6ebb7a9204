/*
 * Turns the ages, sexes and smoking habits of two clients into one equivalent age per joint
 * product. JointRuleRunner takes a JointGroup row, checks the clients' ages against its limits,
 * adjusts them by class, then combines them by a formula or looks them up in a table. The result
 * goes into the JointArray's current slot, and siblings are copied from it. The steps depend on
 * that shared cursor: flags in the slot are settled before Keep moves on, and siblings can only
 * follow a kept entry. The free functions are the arithmetic steps, usable without a row.
 */
#include "engine/quote/joint/joint_rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/base/info_rec.h"
#include "engine/quote/joint/joint_table.h"

// Both clients must lie next to each other in memory and outlive this object, which keeps pointers
// to them.
JointLives::JointLives(const _clientinfo* firstClient) : clients_{firstClient, firstClient + 1} {}

bool JointLives::Male(int c) const { return clients_[c]->Male != 0; }
bool JointLives::Smoker(int c) const { return clients_[c]->Smoker != 0; }
bool JointLives::Preferred(int c) const { return clients_[c]->Preferred != 0; }
int16_t JointLives::NearestAge(int c) const { return clients_[c]->NearestAge; }
int16_t JointLives::ActualAge(int c) const { return clients_[c]->ActualAge; }
// The index doubles as the bit position in ClassBit, so it must stay in step with JointClassSet: a
// female non-smoker is 2, and 1 << 2 is kFN.
int JointLives::ClassIndex(int c) const { return (Male(c) ? 0 : 2) + (Smoker(c) ? 1 : 0); }

namespace {

int ClassValue(const JointLives& lives, int c, int mn, int ms, int fn, int fs) {
    const int values[4] = {mn, ms, fn, fs};
    return values[lives.ClassIndex(c)];
}

// Where ranges overlap, the earlier one wins, so the order of a ladder is part of its meaning. A
// value in a gap between ranges gives nullptr, which callers treat as no change.
const AgeRange* FirstHolding(int x, const AgeLadder& ranges) {
    for (const AgeRange& range : ranges)
        if (x >= range.lo && x <= range.hi) return &range;
    return nullptr;
}

bool Holds(const JointLives& lives, AdjustWhen when) {
    // These conditions look at the pair as a whole; which of the two lives is then changed is
    // decided separately by the adjustment's class set.
    switch (when) {
    case AdjustWhen::Always: return true;
    case AdjustWhen::SmokingDiffers: return lives.Smoker(0) != lives.Smoker(1);
    case AdjustWhen::SexesDiffer: return lives.Male(0) != lives.Male(1);
    case AdjustWhen::EitherMale: return lives.Male(0) || lives.Male(1);
    case AdjustWhen::NotBothSmoke: return !(lives.Smoker(0) && lives.Smoker(1));
    }
    return false;
}

}  // namespace

void AdjustAge(const JointLives& lives, int16_t& age, int c, int lo, int hi, int mn, int ms, int fn, int fs) {
    if (age >= lo && age <= hi) age = static_cast<int16_t>(age + ClassValue(lives, c, mn, ms, fn, fs));
}

void AdjustAges(const JointLives& lives, int16_t& age1, int16_t& age2, int lo, int hi, int mn, int ms,
                int fn, int fs) {
    AdjustAge(lives, age1, 0, lo, hi, mn, ms, fn, fs);
    AdjustAge(lives, age2, 1, lo, hi, mn, ms, fn, fs);
}

void SetAge(const JointLives& lives, int16_t& age, int c, int lo, int hi, int mn, int ms, int fn, int fs) {
    // A value of 0 stands for no replacement, so this function cannot set an age to 0.
    int value = ClassValue(lives, c, mn, ms, fn, fs);
    if (age >= lo && age <= hi && value != 0) age = static_cast<int16_t>(value);
}

void SetAges(const JointLives& lives, int16_t& age1, int16_t& age2, int lo, int hi, int mn, int ms,
             int fn, int fs) {
    SetAge(lives, age1, 0, lo, hi, mn, ms, fn, fs);
    SetAge(lives, age2, 1, lo, hi, mn, ms, fn, fs);
}

void AdjustClassAges(const JointLives& lives, int16_t& age1, int16_t& age2, uint8_t classes,
                     const AgeLadder& ranges) {
    int16_t* ages[2] = {&age1, &age2};
    for (int c = 0; c < 2; ++c) {
        if (!(lives.ClassBit(c) & classes)) continue;
        // Each life is adjusted at most once, by the range that held its age on entry, even if the
        // new age falls into another range.
        if (const AgeRange* range = FirstHolding(*ages[c], ranges))
            *ages[c] = static_cast<int16_t>(*ages[c] + range->value);
    }
}

void AdjustMaleNonSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges) {
    AdjustClassAges(lives, age1, age2, kMN, ranges);
}
void AdjustMaleSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges) {
    AdjustClassAges(lives, age1, age2, kMS, ranges);
}
void AdjustFemaleNonSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges) {
    AdjustClassAges(lives, age1, age2, kFN, ranges);
}
void AdjustFemaleSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges) {
    AdjustClassAges(lives, age1, age2, kFS, ranges);
}

int RangeValue(int x, const AgeLadder& ranges) {
    const AgeRange* range = FirstHolding(x, ranges);
    return range ? range->value : 0;
}

int CombineAges(bool older, int a, int b, const AgeLadder& ranges) {
    int base = older ? std::max(a, b) : std::min(a, b);
    // The range is chosen by the gap between the ages, not by either age. With a {8, 10, 4} range,
    // ages 60 and 50 differ by 10 and give 64 from the older or 54 from the younger.
    const AgeRange* range = FirstHolding(std::abs(a - b), ranges);
    if (!range) return base;
    // The marker is passed on unchanged; added to the base it would look like an ordinary, very
    // low age.
    return range->value == NoJointEntryIndex ? NoJointEntryIndex : base + range->value;
}

void AddDotEntries(JointArray& array, const std::vector<const char*>& codes) {
    for (const char* code : codes) {
        JointAgeEntry& slot = array.Start(code);
        slot.Category = '.';
        slot.Age = 0;
        // Keeps the slot's preferred and plus bits, and clears the smoker bit while setting male.
        slot.Flags = static_cast<uint8_t>((slot.Flags & (kJointPreferred | kJointPlus)) | kJointMale);
        array.Keep();
    }
}

bool BothAgesIn(const JointLives& lives, int lo, int hi) {
    for (int c = 0; c < 2; ++c)
        if (lives.NearestAge(c) < lo || lives.NearestAge(c) > hi) return false;
    return true;
}

void ApplyAdjustments(const JointLives& lives, int16_t ages[2], const AgeAdjustments& adjustments) {
    // The rows run in order on the same two ages, so a later row tests what the earlier ones
    // produced. Reordering rows can change the result even when their ranges stay the same.
    for (const AgeAdjustment& adjustment : adjustments) {
        if (!Holds(lives, adjustment.when)) continue;
        for (int c = 0; c < 2; ++c) {
            if (!(lives.ClassBit(c) & adjustment.classes)) continue;
            int16_t& age = ages[c];
            if (adjustment.how == AdjustHow::EachInTurn) {
                // There is no break after a match: an age moved into a range further down the list
                // is changed again, while ranges already passed are not revisited.
                for (const AgeRange& range : adjustment.ranges)
                    if (age >= range.lo && age <= range.hi) age = static_cast<int16_t>(age + range.value);
                continue;
            }
            const AgeRange* range = FirstHolding(age, adjustment.ranges);
            if (!range) continue;
            if (adjustment.how == AdjustHow::FirstMatch)
                age = static_cast<int16_t>(age + range->value);
            else if (range->value != 0)
                age = range->value;
        }
    }
}

const AgeAdjustments& SuulAdjustments() {
    // The order of rows and ranges matters. For females the Set row comes first: a female
    // non-smoker of 13 becomes 4, which a later Set over 0 to 12 would flatten to 1. For male
    // smokers it comes last: an age of 1 becomes 3, which the {2, 7, 2} range would otherwise
    // raise to 5. The male smoker ranges run from high to low, so an age raised by one is not
    // caught again by the next.
    static const AgeAdjustments kSuul = {
        {kFS, {{0, 10, 1}}, AdjustHow::Set},
        {kFS,
         {{11, 13, -9}, {14, 15, -8}, {16, 17, -4}, {18, 18, -1}, {52, 55, -1}, {56, 58, -2},
          {59, 62, -3}, {63, 68, -4}, {69, 70, -5}, {71, 72, -4}, {73, 89, -3}, {90, 96, -4},
          {97, 98, -3}, {21, 38, 2}, {20, 20, 1}, {39, 46, 1}},
         AdjustHow::EachInTurn},
        {kFN, {{0, 12, 1}}, AdjustHow::Set},
        {kFN,
         {{13, 13, -9}, {14, 15, -10}, {16, 16, -11}, {17, 18, -12}, {19, 24, -11}, {25, 25, -10},
          {26, 26, -11}, {27, 27, -6}, {28, 30, -5}, {31, 44, -4}, {45, 56, -5}, {57, 66, -6},
          {67, 70, -7}, {71, 72, -6}, {73, 77, -5}, {78, 87, -4}, {88, 91, -5}, {92, 97, -6},
          {98, 98, -5}},
         AdjustHow::EachInTurn},
        {kMS,
         {{98, 98, 1}, {70, 97, 3}, {68, 69, 3}, {64, 67, 4}, {54, 63, 5}, {47, 53, 6}, {25, 46, 7},
          {22, 24, 8}, {20, 21, 9}, {18, 19, 10}, {16, 17, 11}, {15, 15, 7}, {13, 14, 6}, {12, 12, 4},
          {8, 11, 1}, {2, 7, 2}},
         AdjustHow::EachInTurn},
        {kMS, {{0, 1, 3}}, AdjustHow::Set},
    };
    return kSuul;
}

void AdjustSuulAges(const JointLives& lives, int16_t& age1, int16_t& age2) {
    int16_t ages[2] = {age1, age2};
    ApplyAdjustments(lives, ages, SuulAdjustments());
    age1 = ages[0];
    age2 = ages[1];
}

int TrLastToDieAge(const JointLives& lives, int age1, int age2) {
    // Females are lowered before the smoker ranges are tested. A female smoker of 50 becomes 45,
    // then 51. The smoker ranges go downwards so that a raised age is not raised twice: 44 becomes
    // 51 and stops, where ascending order would add another 5.
    static const AgeAdjustments kTr = {
        {kFemales, {{-128, 127, -5}}},
        {kSmokers, {{50, 127, 5}, {45, 49, 6}, {25, 44, 7}, {-128, 24, 8}}, AdjustHow::EachInTurn},
    };
    static const AgeLadder kByDifference = {{0, 0, 0},   {1, 2, 1},   {3, 5, 2},   {6, 7, 3},
                                            {8, 10, 4},  {11, 15, 5}, {16, 20, 6}, {21, 25, 7},
                                            {26, 30, 8}, {31, 35, 9}, {36, 40, 10}, {41, 50, 11},
                                            {51, 999, 12}};
    int16_t ages[2] = {static_cast<int16_t>(age1), static_cast<int16_t>(age2)};
    ApplyAdjustments(lives, ages, kTr);
    int r = CombineAges(false, ages[0], ages[1], kByDifference);
    // The final reduction depends on the combined age. Two male non-smokers of 60 and 50 combine
    // to 54, which falls in the middle band and gives 47.
    if (r <= 45) return r - 8;
    if (r <= 55) return r - 7;
    return r - 6;
}

JointRuleRunner::JointRuleRunner(_JT& table, const JointLives& lives, JointArray& array, const char* suffix)
    : table(table), lives(lives), array(array), suffix(suffix) {}

int16_t JointRuleRunner::Age(AgeBasis basis, int c) const {
    return basis == AgeBasis::Actual ? lives.ActualAge(c) : lives.NearestAge(c);
}

uint8_t JointRuleRunner::Flags(JointFlagRule rule) const {
    bool bothSmoke = lives.Smoker(0) && lives.Smoker(1);
    bool bothFemale = !lives.Male(0) && !lives.Male(1);
    switch (rule) {
    case JointFlagRule::MaleNotSmoker: return kJointMale;
    case JointFlagRule::MaleSmokerWhenBoth: return kJointMale | (bothSmoke ? kJointSmoker : 0);
    case JointFlagRule::MaleSmokerWhenEither:
        return kJointMale | (lives.Smoker(0) || lives.Smoker(1) ? kJointSmoker : 0);
    case JointFlagRule::MaleUnlessBothFemaleSmokerWhenBoth:
    case JointFlagRule::FemaleWhenBothFemaleSmokerWhenBoth:
        return static_cast<uint8_t>((bothFemale ? 0 : kJointMale) | (bothSmoke ? kJointSmoker : 0));
    // Left empty here because Run fills these bits from two further table lookups.
    case JointFlagRule::FromBitmaps: return 0;
    case JointFlagRule::Capi:
        if (!lives.Smoker(0) && !lives.Smoker(1)) return kJointMale;
        // Two smokers of either sex, or two men of whom one smokes, count as a male smoker.
        if (bothSmoke || (lives.Male(0) && lives.Male(1))) return kJointMale | kJointSmoker;
        // A man and a woman, one of them smoking: priced as the woman, a smoker when he smokes.
        return (lives.Male(0) && lives.Smoker(0)) || (lives.Male(1) && lives.Smoker(1)) ? kJointSmoker : 0;
    }
    return kJointMale;
}

void JointRuleRunner::Keep(int age, uint8_t flags) {
    JointAgeEntry& slot = array.Slot();
    slot.Category = 'Z';
    slot.Age = static_cast<int8_t>(age);
    // Preferred and plus come from the slot, so a change Run made to them survives; male and
    // smoker come only from the flags argument.
    slot.Flags = static_cast<uint8_t>((slot.Flags & (kJointPreferred | kJointPlus)) | flags);
    array.Keep();
}

int JointRuleRunner::PairLookUp(const char* member, int age1, int age2, char kind) {
    // Rows are the first client's class, columns the second's. F swaps the ages, N leaves them,
    // and H, for equal classes, puts the lower age first. The codes are symmetric, so the order of
    // the clients does not matter: a female non-smoker of 40 with a male smoker of 50 is looked up
    // as code 6 with ages 50 and 40, whichever comes first.
    static const char* const kOrder[4] = {"HNNN", "FHNN", "FFHN", "FFFH"};
    static const char* const kCode[4] = {"1234", "2567", "3689", "4790"};
    if (!table.FindMember(member)) return -1;
    int c0 = lives.ClassIndex(0), c1 = lives.ClassIndex(1);
    char order = kOrder[c0][c1];
    if (order == 'F' || (order == 'H' && age1 > age2)) std::swap(age1, age2);
    return table.LookUp(kCode[c0][c1], kind, age1, age2);
}

int JointRuleRunner::AdjustedLookUp(const char* member, int16_t age1, int16_t age2, char code) {
    if (!table.FindMember(member)) return -1;
    // Classes play no part in this lookup, so the ages are simply passed lower first.
    return table.LookUp(code, '1', std::min(age1, age2), std::max(age1, age2));
}

void JointRuleRunner::Siblings(const JointGroup& group, const int16_t ages[2]) {
    // Read once, before any copy is made, because AddCopy copies the latest entry, which may be a
    // sibling with its own change. From an age of 45, changes of 1 and 2 give 46 and 47, not 48.
    // At least one entry must have been kept already.
    int age = array.Entries()[array.Count() - 1].Age;
    for (const JointSibling& sibling : group.siblings) {
        bool add = true;
        switch (sibling.when) {
        case SiblingWhen::Always: break;
        case SiblingWhen::BothAtMost: add = ages[0] <= sibling.limit && ages[1] <= sibling.limit; break;
        case SiblingWhen::BothAtLeast: add = ages[0] >= sibling.limit && ages[1] >= sibling.limit; break;
        case SiblingWhen::BothPreferredNonSmokers:
            add = lives.Preferred(0) && lives.Preferred(1) && !lives.Smoker(0) && !lives.Smoker(1);
            break;
        }
        if (!add) continue;
        JointAgeEntry& copy = array.AddCopy(sibling.code);
        copy.Age = static_cast<int8_t>(age + sibling.ageChange);
    }
}

bool JointRuleRunner::Run(const JointGroup& group) {
    array.Start(group.code);
    if (group.method == JointMethod::Dots) {
        AddDotEntries(array, group.dots);
        return true;
    }
    int16_t ages[2] = {Age(group.basis, 0), Age(group.basis, 1)};
    // The defaults, lo 1 and hi 0, switch this test off. It looks at the ages before adjustment,
    // whereas the difference limit below uses the adjusted ones.
    if (group.lo <= group.hi)
        for (int16_t age : ages)
            if (age < group.lo || age > group.hi) return false;
    int16_t adjusted[2] = {ages[0], ages[1]};
    ApplyAdjustments(lives, adjusted, group.adjust);
    if (group.maxDifference >= 0 && std::abs(adjusted[0] - adjusted[1]) > group.maxDifference) return false;

    // Without a member of its own, the row uses the product code followed by the runner's suffix.
    std::string member = group.member ? group.member : std::string(group.code) + suffix;
    uint8_t flags = Flags(group.flags);
    int age = 0;
    switch (group.method) {
    case JointMethod::Formula:
        age = CombineAges(group.older, adjusted[0], adjusted[1], group.ladder);
        // Tested before the minimum is applied, which would otherwise turn the refusal marker into
        // a valid age.
        if (age == NoJointEntryIndex) return false;
        if (age < group.minimum) age = group.minimum;
        break;
    case JointMethod::PairLookup:
        if (!table.FindMember(member.c_str())) return false;
        age = PairLookUp(member.c_str(), adjusted[0], adjusted[1]);
        // The same pair is looked up again under kinds 2 and 3, where a result of exactly 1 sets
        // the male or smoker bit.
        if (group.flags == JointFlagRule::FromBitmaps) {
            if (PairLookUp(member.c_str(), adjusted[0], adjusted[1], '2') == 1) flags |= kJointMale;
            if (PairLookUp(member.c_str(), adjusted[0], adjusted[1], '3') == 1) flags |= kJointSmoker;
        }
        break;
    case JointMethod::AdjustedLookup:
        if (!table.FindMember(member.c_str())) return false;
        age = AdjustedLookUp(member.c_str(), adjusted[0], adjusted[1], group.tableCode ? group.tableCode : '1');
        break;
    case JointMethod::Dots: break;
    }
    // A negative lookup result counts as not found. With alwaysKept it goes on and is not raised
    // to the minimum, but a missing table member has already ended the run above.
    if (group.method != JointMethod::Formula && age < 0 && !group.alwaysKept) return false;
    if (group.method != JointMethod::Formula && age >= 0 && age < group.minimum) age = group.minimum;
    if (age <= group.keepAbove) return false;
    if (group.preferredOnlyWhenBoth && !(lives.Preferred(0) && lives.Preferred(1))) {
        // Must happen before Keep, which preserves this bit from the slot and then moves the
        // cursor on. The siblings inherit the cleared bit through their copies.
        array.Slot().Flags = static_cast<uint8_t>(array.Slot().Flags & ~kJointPreferred);
    }
    Keep(age, flags);
    // Sibling limits are tested against the clients' unadjusted ages.
    Siblings(group, ages);
    return true;
}

bool JointRuleRunner::Run(const std::vector<JointGroup>& groups) {
    bool all = true;
    // Run is called before all is tested, so a refused group does not stop the ones after it. With
    // the operands swapped, the first refusal would skip the rest.
    for (const JointGroup& group : groups) all = Run(group) && all;
    return all;
}

int _JT::BuildJointArray(TInfoRec* info, JointAgeEntry* entries, int size) {
    // Stored before the dispatch, so it is already set when a builder starts. The selector is
    // compared as a character; any other value returns 0 and leaves entries untouched.
    info_ = info;
    switch (info->FirstToDie) {
    case '1': return BuildFirstToDie(entries, size);
    case '2': return BuildLastToDie(entries, size);
    case '3': return BuildLastToDieFirstDeath(entries, size);
    default: return 0;
    }
}
