// The last-to-die rules: joint type '2' (premiums to the second death, members
// "<code>.JL2") and type '3' (premiums to the first death, "<code>.JL3"). The
// formulas start from the lower adjusted age.

#include <algorithm>
#include <cstdlib>

#include "engine/base/info_rec.h"
#include "engine/quote/joint/joint_rules.h"
#include "engine/quote/joint/joint_table.h"

namespace {

using F = JointFlagRule;
using W = SiblingWhen;

// The limit itself is excluded: 81 admits nearest ages up to 80.
bool BothBelow(const JointLives& lives, int limit) {
    return lives.NearestAge(0) < limit && lives.NearestAge(1) < limit;
}

// CANA and CANM share one lookup; each has its own age limit, whatever it gives.
void Cana(JointRuleRunner& run) {
    static const AgeLadder kMaleSmokers = {{18, 19, 10}, {20, 32, 9}, {33, 57, 8}, {58, 60, 7}, {61, 63, 6},
                                           {64, 69, 5},  {70, 72, 4}, {73, 77, 3}, {78, 80, 2}, {81, 99, 3}};
    // Female smokers have two entries, their own reduction and then the ladder shared with the
    // male smokers, so a change to that ladder reaches both sexes.
    static const AgeAdjustments kAdjust = {
        {kMS, kMaleSmokers},
        {kFS, {{19, 19, -1}, {20, 20, -2}, {21, 21, -3}, {22, 22, -4}, {23, 23, -5}, {24, 25, -6}, {26, 37, -5},
               {38, 65, -4}, {66, 66, -5}, {67, 69, -6}, {70, 73, -5}, {74, 80, -4}, {81, 81, -3}, {82, 99, -2}}},
        {kFS, kMaleSmokers},
        {kFN, {{19, 19, -1}, {20, 42, -2}, {43, 51, -3}, {52, 80, -4}, {81, 81, -3}, {82, 82, -2}, {83, 99, -1}}}};
    run.array.Start("CANA");
    // Without the member neither CANA nor CANM is kept, and CANM is not even started.
    if (!run.table.FindMember("CANA.JL2")) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    int age = run.AdjustedLookUp("CANA.JL2", ages[0], ages[1]);
    // The limits test the nearest ages before adjustment. Lives of 83 and 70 get CANA but no CANM,
    // which needs both at 80 or less.
    bool kept = BothBelow(run.lives, 86);
    if (kept) run.Keep(age, kJointMale);
    if (!BothBelow(run.lives, 81)) return;
    if (kept) {
        run.array.AddCopy("CANM");
    } else {
        run.array.Start("CANM");
        run.Keep(age, kJointMale);
    }
}

AgeAdjustments DesjAdjustments() {
    return {{kMS, {{73, 99, 1}, {69, 72, 2}, {64, 68, 3}, {60, 63, 4}, {55, 59, 5}, {44, 54, 6}, {0, 43, 7}}},
            {kFN, {{0, 72, -2}, {73, 99, -1}}},
            {kFS, {{58, 65, 1}, {48, 57, 2}, {0, 47, 3}}}};
}

// Steps are lowest gap, highest gap and the years added to the lower age, both ends included. With
// adjusted ages 40 and 45 the gap of 5 gives -6, hence 34.
const AgeLadder kDesjLadder = {{0, 0, -8},  {1, 2, -7},   {3, 5, -6},   {6, 7, -5},   {8, 10, -4},
                               {11, 13, -3}, {14, 15, -2}, {16, 19, -1}, {20, 999, 0}};

// DESJ of both last-to-die types; the first-death form adds years for the older
// life and for the gap between the two.
void Desj(JointRuleRunner& run, bool firstDeath) {
    static const AgeAdjustments kAdjust = DesjAdjustments();
    static const AgeLadder kByHigher = {{50, 59, 1}, {60, 69, 2}, {70, 71, 3}, {72, 73, 4}, {74, 75, 5}, {76, 999, 6}};
    static const AgeLadder kByDifference = {{0, 14, 5},  {15, 24, 6},  {25, 34, 9},
                                            {35, 39, 11}, {40, 49, 14}, {50, 999, 16}};
    run.array.Start("DESJ");
    // 999 stands for no upper limit; only the lower bound of 18 matters here.
    if (!BothAgesIn(run.lives, 18, 999)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    for (int16_t& age : ages) age = std::max<int16_t>(age, 0);
    int age = CombineAges(false, ages[0], ages[1], kDesjLadder);
    // Both additions are read from the adjusted ages, not from the combined one. For 50 and 62 the
    // gap of 12 gives 50 - 3 = 47; the higher age adds 2 and the gap another 5, which makes 54.
    if (firstDeath) {
        age += RangeValue(std::max(ages[0], ages[1]), kByHigher);
        age += RangeValue(std::abs(ages[0] - ages[1]), kByDifference);
    } else {
        // Only the second-death form has this floor: two adjusted ages of 18 combine to 18 - 8 =
        // 10 and are raised to 18.
        age = std::max(age, 18);
    }
    run.Keep(age, kJointMale);
}

// Both entries depend on a difference between the lives, in sex for the first and in smoking for
// the second. The range -128 to 127 is all an int8_t can hold, so the female reduction has no age
// limit.
const AgeAdjustments kEnpiAdjust = {
    {kFemales, {{-128, 127, -4}}, AdjustHow::FirstMatch, AdjustWhen::SexesDiffer},
    {kSmokers, {{71, 99, 3}, {66, 70, 4}, {61, 65, 5}, {46, 60, 6}, {26, 45, 7}, {0, 25, 8}}, AdjustHow::FirstMatch,
     AdjustWhen::SmokingDiffers}};
// Unlike most ladders here this one adds years as the gap grows, because Enpi takes a fixed number
// off afterwards.
const AgeLadder kEnpiLadder = {{0, 0, 0},   {1, 2, 1},   {3, 4, 2},   {5, 6, 3},   {7, 9, 4},    {10, 12, 5},
                               {13, 15, 6}, {16, 18, 7}, {19, 21, 8}, {22, 24, 9}, {25, 40, 10}, {41, 999, 14}};

// ENPI and EMPI differ only in the last step and their siblings.
void Enpi(JointRuleRunner& run, const char* code, int threshold, int below, int from,
          const std::vector<JointSibling>& siblings) {
    run.array.Start(code);
    if (!BothAgesIn(run.lives, 18, 85)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kEnpiAdjust);
    int age = CombineAges(false, ages[0], ages[1], kEnpiLadder);
    // The threshold is compared with the combined age before anything is taken off. For ENPI (60,
    // 8, 7) an age of 59 becomes 51 and 60 becomes 53, so the result jumps at the threshold.
    age -= age < threshold ? below : from;
    run.Keep(age, run.Flags(F::FemaleWhenBothFemaleSmokerWhenBoth));
    // The group exists only to carry the code and the siblings to the runner; the age was worked
    // out above.
    JointGroup group{.code = code, .siblings = siblings};
    // Read again from the lives because ages now holds adjusted values, and the siblings are to be
    // given the unadjusted ones.
    int16_t nearest[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    run.Siblings(group, nearest);
}

// Shared by EQUP and EQUT. The first entry lifts ages up to 24 to 25 for any class, which is why
// both rules can do without a lower age limit.
const AgeAdjustments kEqupAdjust = {{kAnyClass, {{-128, 24, 25}}, AdjustHow::Set},
                                    {kSmokers, {{50, 99, 5}, {40, 49, 6}, {30, 39, 7}, {0, 29, 8}}},
                                    {kFemales, {{-128, 127, -4}}}};

void LastEqup(JointRuleRunner& run) {
    // The last step holds a marker and not a number of years: a gap of 40 or more has no EQUP age.
    static const AgeLadder kLadder = {{0, 0, -10},  {1, 2, -9},   {3, 5, -8},   {6, 9, -7},   {10, 14, -5},
                                      {15, 19, -4}, {20, 24, -3}, {25, 29, -2}, {30, 39, -1}, {40, 999, NoJointEntryIndex}};
    run.array.Start("EQUP");
    if (!BothAgesIn(run.lives, -128, 80)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kEqupAdjust);
    int age = CombineAges(false, ages[0], ages[1], kLadder);
    // The marker has to be caught before the arithmetic below, which would turn it into an
    // ordinary looking age.
    if (age == NoJointEntryIndex) return;
    // Tests the unadjusted ages, and 40 itself does not count. A combined age up to 30 loses 2
    // years, 31 to 40 loses 1, and a higher one stays. The floor comes last, so 26 drops to 24 and
    // ends as 25.
    if (run.lives.NearestAge(0) > 40 && run.lives.NearestAge(1) > 40) age -= age <= 30 ? 2 : age <= 40 ? 1 : 0;
    run.Keep(std::max(age, 25), kJointMale);
}

void Equt(JointRuleRunner& run) {
    // No marker here: any gap from 30 up takes off one year, so a wide gap does not rule out EQUT.
    static const AgeLadder kLadder = {{0, 0, -10},  {1, 2, -9},   {3, 5, -8},   {6, 7, -7},  {8, 14, -5},
                                      {15, 19, -4}, {20, 24, -3}, {25, 29, -2}, {30, 999, -1}};
    run.array.Start("EQUT");
    if (!BothAgesIn(run.lives, -128, 80)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kEqupAdjust);
    // The floor is applied before the addition, the other way round from EQUP. Two lives of 40 or
    // more therefore end at 26 at least, or at 27 when both smoke.
    int age = std::max(CombineAges(false, ages[0], ages[1], kLadder), 25);
    if (run.lives.NearestAge(0) >= 40 && run.lives.NearestAge(1) >= 40)
        age += run.lives.Smoker(0) && run.lives.Smoker(1) ? 2 : 1;
    run.Keep(age, kJointMale);
}

// MARI of both last-to-die types (the adjustments are those of first-to-die).
void Mari(JointRuleRunner& run, bool firstDeath) {
    static const AgeAdjustments kAdjust = {
        {kFemales, {{0, 70, -5}, {71, 74, -4}, {75, 76, -3}, {77, 78, -2}, {79, 80, -1}}},
        {kSmokers, {{60, 99, 4}, {50, 59, 5}, {40, 49, 6}, {30, 39, 7}, {20, 29, 8}}}};
    // Ends at a gap of 20 because wider gaps are turned away before the ladder is used.
    static const AgeLadder kLadder = {{0, 0, -11}, {1, 2, -10}, {3, 4, -9},   {5, 6, -8},   {7, 9, -7},
                                      {10, 12, -6}, {13, 15, -5}, {16, 19, -4}, {20, 20, -3}};
    run.array.Start("MARI");
    // Works from the actual ages, where the neighbouring rules take the nearest ones.
    int16_t ages[2] = {run.lives.ActualAge(0), run.lives.ActualAge(1)};
    if (ages[0] < 20 || ages[1] < 20) return;
    ApplyAdjustments(run.lives, ages, kAdjust);
    // A second check, now on the adjusted ages: a life that passed at 20 can fall out through the
    // female reduction, and a smoker's addition can carry one past 70.
    for (int16_t age : ages)
        if (age < 20 || age > 70) return;
    if (std::abs(ages[0] - ages[1]) > 20) return;
    int age = CombineAges(false, ages[0], ages[1], kLadder);
    if (age == 0) return;
    // The addition depends on the combined age: 4 years for 40 to 44, 5 for 45 to 54, 6 for 55 to
    // 59, none outside. So 59 becomes 65 while 60 stays 60.
    if (firstDeath) age += age >= 55 && age <= 59 ? 6 : age >= 45 && age <= 54 ? 5 : age >= 40 && age <= 44 ? 4 : 0;
    run.Keep(age, kJointMale);
}

void Roya(JointRuleRunner& run) {
    // Needs nothing from the two lives: the entry has a fixed age and category, written straight
    // into the slot that Start returns.
    JointAgeEntry& slot = run.array.Start("ROYA");
    slot.Category = '.';
    slot.Age = 49;
    // Clears every flag except preferred and plus, which keep the state they had in the slot.
    slot.Flags = static_cast<uint8_t>(slot.Flags & (kJointPreferred | kJointPlus));
    run.array.Keep();
}

// TRAT, TRNA, TRAA, TRBA: a preferred life is taken younger, then TrLastToDieAge.
void Tr(JointRuleRunner& run, const char* code, int below, int preferredLess, bool needsPreferred,
        const std::vector<JointSibling>& siblings) {
    run.array.Start(code);
    const JointLives& lives = run.lives;
    if (!BothBelow(lives, below)) return;
    // One preferred life is enough; the entry is left out only when neither is.
    if (needsPreferred && !lives.Preferred(0) && !lives.Preferred(1)) return;
    int ages[2] = {lives.NearestAge(0), lives.NearestAge(1)};
    for (int c = 0; c < 2; ++c)
        if (lives.Preferred(c)) ages[c] -= preferredLess;
    int age = TrLastToDieAge(lives, ages[0], ages[1]);
    // Leaving here drops the siblings too, since they are added only after the main entry is kept.
    if (age <= 15) return;
    run.Keep(age, kJointMale);
    JointGroup group{.code = code, .siblings = siblings};
    // The siblings' limits are meant for the true nearest ages, so the lowered ones are not passed
    // on.
    int16_t nearest[2] = {lives.NearestAge(0), lives.NearestAge(1)};
    run.Siblings(group, nearest);
}


using M = JointMethod;

// A first-to-die row taken from the lower age with another ladder and member.
JointGroup FromFirstToDie(const char* code, const char* member, const AgeLadder& ladder, int16_t minimum = -128) {
    // A copy, so the changes below do not reach the first-to-die rules.
    JointGroup group = FirstToDieRow(code);
    group.older = false;
    // An empty ladder, a null member and a minimum of -128 each mean that the first-to-die row
    // keeps its own value.
    if (!ladder.empty()) group.ladder = ladder;
    if (member) group.member = member;
    if (minimum != -128) group.minimum = minimum;
    return group;
}

// Entries marked Set give a fixed age, the others add years. The female ranges run upwards, so an
// age already lowered, such as 29 to 24, meets no later female range. The pieces join up: a woman
// of 24 comes to 20 by either entry that covers her, and a smoker's 22 + 9 equals the fixed 31 for
// 21. A change to one range should be checked against its neighbours.
const JointGroup kLastAetn{
    .code = "AETN", .older = false, .basis = AgeBasis::Actual, .lo = 18, .hi = 65,
    .adjust = {{kFemales, {{21, 24, 20}}, AdjustHow::Set},
               {kFemales, {{24, 28, -4}}},
               {kFemales, {{29, 32, 24}, {33, 33, 25}, {34, 34, 28}}, AdjustHow::Set},
               {kFemales, {{35, 59, -5}, {60, 65, -4}}},
               {kSmokers, {{63, 65, 3}, {56, 62, 4}, {48, 55, 5}, {41, 47, 6}, {33, 40, 7}, {29, 32, 8}, {22, 28, 9}}},
               {kSmokers, {{20, 21, 31}, {18, 19, 30}}, AdjustHow::Set}},
    .ladder = {{0, 1, -10}, {2, 3, -9},   {4, 5, -8},   {6, 8, -7},   {9, 11, -6},
               {12, 15, -5}, {16, 19, -4}, {20, 20, -3}, {21, 21, -2}, {22, 999, -1}},
    .keepAbove = 19};
// Has no ladder because the adjusted ages are looked up in the member's table. The female entries
// meet without a step: 20 to 23 become 20, and 24 - 4 is 20 as well.
const JointGroup kLastBmol{
    .code = "BMOL", .method = M::AdjustedLookup,
    .adjust = {{kFemales, {{20, 23, 20}}, AdjustHow::Set},
               {kFemales, {{24, 99, -4}}},
               {kSmokers, {{20, 42, 9}, {43, 58, 8}, {59, 65, 7}, {66, 71, 6}, {72, 76, 5}, {77, 77, 4}, {78, 79, 3},
                           {80, 88, 2}, {89, 89, 1}}, AdjustHow::FirstMatch, AdjustWhen::SmokingDiffers}},
    .flags = F::MaleSmokerWhenBoth,
    .siblings = {{.code = "BMUL"}}};
// The lower limit of -128 leaves only the upper one, 80, in force.
const JointGroup kWeca{
    .code = "WECA", .older = false, .lo = -128, .hi = 80, .adjust = WecaAdjustments(),
    .ladder = {{0, 1, -9}, {2, 3, -8}, {4, 5, -7}, {6, 8, -6}, {9, 11, -5}, {12, 15, -4}, {16, 20, -3}, {21, 999, -2}},
    .flags = F::MaleUnlessBothFemaleSmokerWhenBoth,
    .siblings = {{.code = "WEGC"}, {.code = "WETA"}}};

// The rows of this family share method and adjustments and differ only in age basis, age limits
// and member, so those are the parameters.
JointGroup LastSuul(const char* code, AgeBasis basis, int16_t lo, int16_t hi, const char* member) {
    return JointGroup{.code = code, .method = M::AdjustedLookup, .basis = basis, .lo = lo, .hi = hi,
                      .adjust = SuulAdjustments(), .member = member};
}

// FORT: the table depends on whether both smoke; FORE is one year older.
void Fort(JointRuleRunner& run) {
    // Smokers are aged only when the partner does not smoke; for two smokers the difference lies
    // in the table chosen below.
    static const AgeAdjustments kAdjust = {
        {kFemales, {{-128, 127, -3}}},
        {kSmokers, {{67, 76, 1}, {59, 66, 2}, {46, 58, 3}, {27, 45, 4}, {0, 26, 5}}, AdjustHow::FirstMatch,
         AdjustWhen::SmokingDiffers}};
    run.array.Start("FORT");
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    bool bothSmoke = run.lives.Smoker(0) && run.lives.Smoker(1);
    // FORT has no member of its own and reads FORE's. Table '5' serves two smokers and '1' all
    // other pairs; both are triangular.
    int age = run.AdjustedLookUp("FORE.JL2", ages[0], ages[1], bothSmoke ? '5' : '1');
    // Without this test the -1 of a failed lookup would be kept as an age, and FORE would come out
    // as 0.
    if (age < 0) return;
    run.Keep(age, run.Flags(F::MaleSmokerWhenBoth));
    // Copied after Keep so that FORE takes over the finished entry and only its age is changed.
    run.array.AddCopy("FORE").Age = static_cast<int8_t>(age + 1);
}

// The first-death CAPH adds a value for the older life as well as for the gap.
void CaphFirstDeath(JointRuleRunner& run) {
    static const AgeLadder kByDifference = {{0, 0, -5},  {1, 2, -4},   {3, 4, -3},   {5, 6, -2},  {7, 7, -1},
                                            {8, 10, 0},  {11, 14, 1},  {15, 15, 2},  {16, 19, 3}, {20, 20, 4},
                                            {21, 25, 5}, {26, 35, 6},  {36, 60, 7}};
    static const AgeLadder kByHigher = {{10, 36, 0}, {37, 42, 1}, {43, 52, 2}, {53, 57, 3}, {58, 61, 4},
                                        {62, 65, 5}, {66, 68, 6}, {69, 72, 7}, {73, 80, 8}};
    // Age limits, adjustments, smallest kept age, flags and siblings all come from the
    // first-to-die row, so changing that row changes this rule too.
    const JointGroup& row = FirstToDieRow("CAPH");
    run.array.Start("CAPH");
    int16_t nearest[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    if (!BothAgesIn(run.lives, row.lo, row.hi)) return;
    int16_t ages[2] = {nearest[0], nearest[1]};
    ApplyAdjustments(run.lives, ages, row.adjust);
    // Starts from the lower adjusted age and adds both ladders. For 40 and 45 the gap of 5 gives
    // -2 and the higher age 2, so the result is 40; for 40 and 60 both give 4, so it is 48.
    int age = std::min(ages[0], ages[1]) + RangeValue(std::abs(ages[0] - ages[1]), kByDifference) +
              RangeValue(std::max(ages[0], ages[1]), kByHigher);
    // An age equal to the limit is not kept either, and the siblings are skipped with it.
    if (age <= row.keepAbove) return;
    run.Keep(age, run.Flags(row.flags));
    run.Siblings(row, nearest);
}

// ENPI and EMPI to the first death: their own adjustments and ladder.
void EnpiFirstDeath(JointRuleRunner& run, const char* code, bool emp, const std::vector<JointSibling>& siblings) {
    // Both adjustment lists below use the two female ladders, so a change here moves ENPI and EMPI
    // together.
    static const AgeLadder kFemaleNonSmokers = {{18, 23, -7}, {24, 26, -6}, {27, 30, -5}, {31, 49, -4},
                                                {50, 72, -3}, {73, 80, -2}, {81, 85, -1}};
    static const AgeLadder kFemaleSmokers = {{19, 22, 1}, {23, 32, 2}, {33, 37, 3}, {38, 53, 2}, {54, 64, 1}};
    static const AgeAdjustments kEnpi = {
        {kFN, kFemaleNonSmokers},
        {kMS, {{18, 35, 9}, {36, 58, 8}, {59, 65, 7}, {66, 70, 6}, {73, 75, 5}, {76, 77, 4}, {78, 79, 3}, {80, 85, 2}}},
        {kFS, kFemaleSmokers}};
    static const AgeAdjustments kEmpi = {
        {kFN, kFemaleNonSmokers},
        {kMS, {{18, 35, 9}, {36, 58, 8}, {59, 65, 7}, {66, 70, 6}, {71, 75, 5}, {76, 77, 4}, {78, 79, 3}, {80, 85, 2}}},
        {kFS, kFemaleSmokers}};
    // Steeper than the second-death ladder: a gap of 30 adds 12 years here and 10 there.
    static const AgeLadder kLadder = {{0, 0, 0},   {1, 2, 1},   {3, 4, 2},   {5, 6, 3},    {7, 9, 4},    {10, 12, 5},
                                      {13, 15, 6}, {16, 21, 8}, {22, 24, 9}, {25, 40, 12}, {41, 999, 15}};
    run.array.Start(code);
    if (!BothAgesIn(run.lives, 18, 85)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, emp ? kEmpi : kEnpi);
    int age = CombineAges(false, ages[0], ages[1], kLadder);
    // Up to 59 two years come off, from 60 to 69 one, and from 70 on two are added: 59 becomes 57,
    // 69 becomes 68 and 70 becomes 72.
    age += age < 60 ? -2 : age <= 69 ? -1 : 2;
    age = std::max(age, 19);
    // Only ENPI has this upper limit; the test sees the age after the correction above, so 84
    // already becomes 86 and is dropped.
    if (!emp && age >= 86) return;
    run.Keep(age, kJointMale);
    JointGroup group{.code = code, .siblings = siblings};
    int16_t nearest[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    run.Siblings(group, nearest);
}

// Written out in full, not derived from the first-to-die row, because it looks its age up with its
// own adjustments. All four siblings come without an age condition, while the second-death form
// asks for 30 or more for MINT and MGNT.
const JointGroup kMuntFirstDeath{
    .code = "MUNT", .method = M::AdjustedLookup, .lo = 25, .hi = 90,
    .adjust = {{kFN, {{25, 72, -3}, {73, 82, -2}, {83, 90, -1}}},
               {kMS, {{25, 43, 9}, {44, 54, 8}, {55, 59, 7}, {60, 63, 6}, {64, 68, 5}, {69, 72, 4}, {73, 77, 3},
                      {78, 79, 2}, {80, 89, 1}}},
               {kFS, {{25, 49, 3}, {50, 58, 2}, {59, 65, 1}, {78, 80, -1}}}},
    .alwaysKept = true,
    .siblings = {{.code = "MSNT"}, {.code = "MVNT"}, {.code = "MINT"}, {.code = "MGNT"}}};

}  // namespace

// Expects info_ to be set, since the lives are read from it. The runner works on this reader and
// on the local array, so the file must stay open until the last rule has run. When joint.tab is
// missing, Open leaves the reader closed and lookups find nothing, but rules that use only
// ladders, such as DESJ, still give their entries.
int _JT::BuildLastToDie(JointAgeEntry* entries, int size) {
    // Passed where a row is to keep the ladder it has in the first-to-die rules.
    static const AgeLadder kNoLadder;
    JointArray array(entries, size);
    array.FillTemplate();
    Open();
    JointLives lives(info_->ClientInfo);
    JointRuleRunner run(*this, lives, array, ".JL2");
    run.Run(kLastAetn);
    run.Run(FromFirstToDie("BMTR", nullptr, kNoLadder));
    run.Run(FromFirstToDie("AXAW", nullptr,
                           {{0, 1, -7}, {2, 3, -6}, {4, 6, -5}, {7, 9, -4}, {10, 13, -3}, {14, 18, -2}, {19, 23, -1},
                            {24, 999, 0}},
                           18));
    JointGroup caph = FromFirstToDie("CAPH", nullptr,
                                     {{0, 0, -8}, {1, 2, -7}, {3, 4, -6}, {5, 7, -5}, {8, 10, -4}, {11, 14, -3},
                                      {15, 15, -2}, {16, 20, -1}});
    run.Run(caph);
    run.Run(FromFirstToDie("ASSU", nullptr,
                           {{0, 0, -10}, {1, 2, -9}, {3, 4, -8}, {5, 7, -7}, {8, 10, -6}, {11, 15, -5}, {16, 20, -4},
                            {21, 25, -3}, {26, 35, -2}, {36, 999, -1}}));
    run.Run(kLastBmol);
    Cana(run);
    Desj(run, false);
    Enpi(run, "ENPI", 60, 8, 7,
         {{.code = "EMPU"}, {.code = "ENUP"}, {.code = "EMUP"}, {.code = "ENCP", .when = W::BothAtMost, .limit = 75},
          {.code = "ENCT", .when = W::BothAtMost, .limit = 65}, {.code = "ENPS", .when = W::BothAtMost, .limit = 60}});
    Enpi(run, "EMPI", 40, 10, 9,
         {{.code = "EMCP", .when = W::BothAtMost, .limit = 75}, {.code = "EMCT", .when = W::BothAtMost, .limit = 65},
          {.code = "EMPS", .when = W::BothAtMost, .limit = 60}});
    LastEqup(run);
    Equt(run);
    // INPW and INEW have no members of their own here and are given INDW's.
    IndwPreferred(run, "INPW", "INDW.JL2", 1, 2, 3, false, {"INPI", "NOPW", "NOPI"});
    IndwPreferred(run, "INEW", "INDW.JL2", 2, 3, 4, true, {"INEI", "NOEW", "NOEI"});
    run.Run(FromFirstToDie("INDW", nullptr, kNoLadder));
    // The lower-case ending does no harm, as FindMember compares names without regard to case.
    run.Run(FromFirstToDie("LAUR", "LAUR.jl2", kNoLadder));
    JointGroup munt = FromFirstToDie("MUNT", nullptr,
                                     {{0, 0, -10}, {1, 2, -9}, {3, 5, -8}, {6, 7, -7}, {8, 10, -6}, {11, 13, -5},
                                      {14, 15, -4}, {16, 19, -3}, {20, 24, -2}, {25, 999, -1}});
    // Replaces the siblings copied from the first-to-die row: the last two now need both lives to
    // be at least 30.
    munt.siblings = {{.code = "MSNT"}, {.code = "MVNT"}, {.code = "MINT", .when = W::BothAtLeast, .limit = 30},
                     {.code = "MGNT", .when = W::BothAtLeast, .limit = 30}};
    run.Run(munt);
    // Held in a variable because MFNT and the MfptMfot rule must use the same steps.
    static const AgeLadder kMfntLadder = {{0, 2, -6}, {3, 5, -5}, {6, 7, -4}, {8, 10, -3}, {11, 12, -2}, {13, 999, -1}};
    run.Run(FromFirstToDie("MFNT", nullptr, kMfntLadder));
    MfptMfot(run, false, kMfntLadder);
    Mari(run, false);
    run.Run(FromFirstToDie("RBCL", nullptr, kNoLadder));
    AddDotEntries(array, {"NORW", "INDU", "INSD", "NOSR"});
    Roya(run);
    JointGroup stan = FromFirstToDie("STAN", nullptr, kNoLadder);
    // Added behind the row's own adjustments and for any class, to raise ages up to 17 to 18. It
    // goes into the local copy only.
    stan.adjust.push_back({kAnyClass, {{-128, 17, 18}}, AdjustHow::Set});
    run.Run(stan);
    run.Run(FromFirstToDie("STAS", nullptr, kNoLadder));
    run.Run(FromFirstToDie("STUT", nullptr, kNoLadder));
    run.Run(FromFirstToDie("SUNL", "SUNL.JL2", kNoLadder));
    run.Run(FromFirstToDie("SUNT", "SUNL.JL2", kNoLadder));
    run.Run(LastSuul("SUUL", AgeBasis::Nearest, 16, 80, "SUUL.JL2"));
    run.Run(LastSuul("SULP", AgeBasis::Actual, 16, 80, "SULP.JL2"));
    // This row and the three after it read SULP's member but take the nearest age, where SULP
    // takes the actual one. They differ in the upper limit: at 72 SUUO still applies and SUUN no
    // longer does.
    run.Run(LastSuul("SUUN", AgeBasis::Nearest, 18, 70, "SULP.JL2"));
    run.Run(LastSuul("SUUM", AgeBasis::Nearest, 18, 65, "SULP.JL2"));
    run.Run(LastSuul("SUUO", AgeBasis::Nearest, 18, 75, "SULP.JL2"));
    run.Run(LastSuul("SUUU", AgeBasis::Nearest, 18, 44, "SULP.JL2"));
    // The numbers are the first age shut out and the years taken off a preferred life; the flag,
    // set for TRNA alone, demands a preferred life.
    Tr(run, "TRAT", 81, 1, false, {{.code = "TRGA"}});
    Tr(run, "TRNA", 81, 2, true, {{.code = "TRAE"}});
    Tr(run, "TRAA", 71, 3, false,
       {{.code = "VOSK", .when = W::BothAtMost, .limit = 60}, {.code = "TRTA", .when = W::BothAtMost, .limit = 50}});
    Tr(run, "TRBA", 71, 6, false,
       {{.code = "TRDA", .when = W::BothAtMost, .limit = 60}, {.code = "TRPT", .when = W::BothAtMost, .limit = 50}});
    run.Run(kWeca);
    Fort(run);
    run.Run(FromFirstToDie("ZURH", "ZURI.JL2", kNoLadder));
    Close();
    return array.Count();
}

// Runs in the same frame as BuildLastToDie, with the same need for info_ and an open file, but
// with the members ending in .JL3 and a shorter set of rules.
int _JT::BuildLastToDieFirstDeath(JointAgeEntry* entries, int size) {
    static const AgeLadder kNoLadder;
    JointArray array(entries, size);
    array.FillTemplate();
    Open();
    JointLives lives(info_->ClientInfo);
    JointRuleRunner run(*this, lives, array, ".JL3");
    IndwPreferred(run, "INPW", "INDW.JL3", 1, 2, 3, false, {"INPI", "NOPW", "NOPI"});
    IndwPreferred(run, "INEW", "INDW.JL3", 2, 3, 4, false, {"INEI", "NOEW", "NOEI"});
    // CAPH needs a rule of its own here because a row derived by FromFirstToDie changes only the
    // ladder for the gap and has no place for the one for the older life.
    CaphFirstDeath(run);
    EnpiFirstDeath(run, "ENPI", false,
                   {{.code = "ENUP"}, {.code = "ENCP", .when = W::BothAtMost, .limit = 75},
                    {.code = "ENCT", .when = W::BothAtMost, .limit = 65},
                    {.code = "ENPS", .when = W::BothAtMost, .limit = 60}});
    // True selects EMPI's adjustments and also lifts the upper limit that ENPI has.
    EnpiFirstDeath(run, "EMPI", true,
                   {{.code = "EMUP"}, {.code = "EMCP", .when = W::BothAtMost, .limit = 75},
                    {.code = "EMCT", .when = W::BothAtMost, .limit = 65},
                    {.code = "EMPS", .when = W::BothAtMost, .limit = 60}});
    // Desj and Mari serve both last-to-die types; true switches on their first-death additions.
    Desj(run, true);
    run.Run(FromFirstToDie("INDW", nullptr, kNoLadder));
    run.Run(FromFirstToDie("LAUR", "LAUR.jl3", kNoLadder));
    run.Run(kMuntFirstDeath);
    Mari(run, true);
    run.Run(FromFirstToDie("STUT", nullptr, kNoLadder));
    Close();
    return array.Count();
}
