// The first-to-die rules (joint type '1'), members "<code>.JL1". One row per
// product group, in build order; the groups whose rule is not one of the shared
// methods have their own function below.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/quote/joint/joint_rules.h"
#include "engine/quote/joint/joint_table.h"

namespace {

using F = JointFlagRule;
using M = JointMethod;
using W = SiblingWhen;

// Each row is {from, to, years}: the difference between the two ages picks the row, and its years
// are added to the higher age. Ages 60 and 56 differ by 4, so 7 is added and the joint age is 67.
// Objects at this level are built in the order they stand here, so the ladder must stay above the
// groups initialized from it.
const AgeLadder kMuntLadder = {{0, 0, 9},  {1, 2, 8},   {3, 5, 7},   {6, 7, 6},
                               {8, 10, 5}, {11, 13, 4}, {14, 15, 3}, {16, 99, 2}};

// Shared by CAPI and CAPH, which take element 0 into their own lists, so it must be defined before
// them. A non-smoker of 40 whose partner smokes counts as 34.
const AgeAdjustments kOneSmokesNonSmokerLess = {
    {kNonSmokers, {{10, 35, -7}, {36, 55, -6}, {56, 65, -5}, {66, 70, -4}, {71, 80, -3}}, AdjustHow::FirstMatch,
     AdjustWhen::SmokingDiffers}};

const JointGroup kAetn{.code = "AETN", .method = M::PairLookup, .basis = AgeBasis::Actual,
                       .flags = F::MaleSmokerWhenBoth};
const JointGroup kAmer{.code = "AMER", .method = M::PairLookup, .lo = 18, .hi = 85, .alwaysKept = true,
                       .flags = F::FromBitmaps};
const JointGroup kBmtr{.code = "BMTR", .method = M::PairLookup, .lo = 18, .hi = 85, .alwaysKept = true,
                       .flags = F::MaleUnlessBothFemaleSmokerWhenBoth};
// The sex bands take years off a woman's age, and the smoker bands add years only when the other
// life does not smoke. Two non-smoking men of 40 and 35 are not adjusted: the difference of 5 adds
// 6 and gives 46. From a difference of 36 the ladder adds nothing.
const JointGroup kAxaw{
    .code = "AXAW", .lo = 18, .hi = 70,
    .adjust = {{kFN, {{0, 99, -3}}},
               {kFS, {{0, 99, -4}}},
               {kSmokers, {{71, 99, 3}, {66, 70, 4}, {56, 65, 5}, {36, 55, 6}, {0, 35, 7}}, AdjustHow::FirstMatch,
                AdjustWhen::SmokingDiffers}},
    .ladder = {{0, 1, 8}, {2, 3, 7}, {4, 6, 6}, {7, 9, 5}, {10, 13, 4}, {14, 18, 3}, {19, 23, 2}, {24, 35, 1},
               {36, 999, 0}},
    .flags = F::MaleSmokerWhenBoth};
// No age is worked out for these codes here. DotClass::ApplyProductRule settles them when the
// product is quoted, and it returns 0, no joint age, for a code that none of its groups lists.
const JointGroup kDots{
    .code = "SSQA", .method = M::Dots,
    .dots = {"SSQA", "SSPQ", "SSTA", "SSPT", "AXPL", "AXCB", "AXBP", "AXAA", "AXDS", "AXLA", "CATN", "CAUN",
             "CANR", "GREA", "CASN", "CAVN", "GRAE", "CAWN", "WAAW", "WAWS", "WAPW", "EQTU", "EQUJ", "EQUT",
             "EQPT", "AMEM", "AMES", "AMSE", "EMPI", "LASU", "LAUU", "STAT", "STAP", "STAX", "SUTL", "SUPT",
             "SUNL", "SUPN", "FORE", "FOPR", "TORD", "TOZZ", "TOAR", "TOBR", "TOCR", "TOFR", "TOIR", "TOZZ",
             "MASN", "MANT", "MAPN", "MARN", "MAQN", "MAWN", "NORW", "NOSR", "INDU", "INSD", "INPU", "INUP",
             "NOTW", "NOWT", "WECT", "WEPC", "WESC"}};
const JointGroup kBmol{.code = "BMOL", .method = M::PairLookup, .alwaysKept = true,
                       .flags = F::MaleUnlessBothFemaleSmokerWhenBoth, .siblings = {{"BMUL"}}};
const JointGroup kRbcl{.code = "RBCL", .method = M::PairLookup, .alwaysKept = true,
                       .flags = F::MaleUnlessBothFemaleSmokerWhenBoth};
// The number after a sibling's condition is its age limit: MINT and MGNT are tied to 55, while
// MSNT and MVNT carry no condition.
const JointGroup kMunt{
    .code = "MUNT", .lo = 25, .hi = 90,
    .adjust = {{kFN, {{25, 72, -2}, {73, 82, -1}}},
               {kMS, {{25, 43, 7}, {44, 54, 6}, {55, 59, 5}, {60, 63, 4}, {64, 68, 3}, {69, 72, 2}, {73, 77, 1}}},
               {kFS, {{25, 47, 3}, {45, 57, 2}, {58, 65, 1}, {78, 80, -1}}}},
    .ladder = kMuntLadder,
    .siblings = {{"MSNT"}, {"MVNT"}, {"MINT", W::BothAtLeast, 55}, {"MGNT", W::BothAtLeast, 55}}};
const JointGroup kMfnt{
    .code = "MFNT", .lo = 60, .hi = 85,
    .adjust = {{kFN, {{40, 54, -5}, {55, 59, -4}, {60, 64, -3}, {65, 69, -2}, {70, 74, -1}}},
               {kMS, {{40, 49, 8}, {50, 54, 7}, {55, 74, 6}, {75, 79, 5}, {80, 84, 3}}},
               {kFS, {{40, 44, 3}, {45, 64, 2}, {65, 79, 1}}}},
    .ladder = kMuntLadder};
// The first adjustment sets an age instead of adding to it, so any age from 0 to 18 counts as 18.
const JointGroup kStut{
    .code = "STUT", .method = M::AdjustedLookup,
    .adjust = {{kAnyClass, {{0, 18, 18}}, AdjustHow::Set},
               {kMS, {{18, 59, 4}, {60, 73, 3}, {74, 78, 2}, {79, 80, 1}}},
               {kFN, {{18, 29, -6}, {30, 36, -5}, {37, 80, -4}}},
               {kFS, {{19, 38, -1}, {57, 69, -1}, {70, 80, -2}}}},
    .siblings = {{"STPU", W::BothPreferredNonSmokers}, {"STEU", W::BothPreferredNonSmokers}}};

// Builds one row of the SUUL family. The adjustments are common to the family; the age basis, the
// age limits and the table member are what the callers vary.
JointGroup Suul(const char* code, AgeBasis basis, int16_t lo, int16_t hi, const char* member) {
    return JointGroup{.code = code, .method = M::AdjustedLookup, .basis = basis, .lo = lo, .hi = hi,
                      .adjust = SuulAdjustments(), .member = member};
}

// The band from -128 to 127 spans a signed byte, so the sex adjustment reaches every age that can
// occur.
const JointGroup kAssu{
    .code = "ASSU",
    .adjust = {{kFN, {{-128, 127, -3}}},
               {kFS, {{-128, 127, -5}}},
               {kNonSmokers, {{18, 35, -7}, {36, 55, -6}, {56, 65, -5}, {66, 70, -4}, {71, 99, -3}},
                AdjustHow::FirstMatch, AdjustWhen::SmokingDiffers}},
    .ladder = {{0, 0, 9}, {1, 2, 8}, {3, 4, 7}, {5, 7, 6}, {8, 10, 5}, {11, 15, 4}, {16, 20, 3}, {21, 25, 2},
               {26, 999, 1}},
    .flags = F::MaleSmokerWhenEither,
    .siblings = {{"ASUS"}}};
const JointGroup kCana{
    .code = "CANA", .lo = -128, .hi = 75,
    .adjust = {{kFN, {{18, 35, -2}, {36, 43, -3}, {44, 46, -4}, {47, 99, -5}}},
               {kFS, {{18, 35, -4}, {36, 49, -5}, {50, 99, -6}}},
               {kSmokers, {{18, 33, 8}, {34, 46, 7}, {47, 54, 6}, {55, 66, 5}, {67, 99, 3}}}},
    .ladder = {{0, 1, 7}, {2, 3, 6}, {4, 9, 5}, {10, 11, 4}, {12, 15, 3}, {16, 999, 2}},
    .maxDifference = 25,
    .siblings = {{"CANM"}}};
// The smoker bands run from old to young with FirstMatch, so one band at most applies: a smoker of
// 45 becomes 52 and does not then gain the 6 years of the 46 to 60 band.
const JointGroup kEmcp{
    .code = "EMCP", .lo = 18, .hi = 85,
    .adjust = {{kFemales, {{-128, 127, -4}}, AdjustHow::FirstMatch, AdjustWhen::SexesDiffer},
               {kSmokers, {{71, 99, 3}, {66, 70, 4}, {61, 65, 5}, {46, 60, 6}, {26, 45, 7}, {0, 25, 8}},
                AdjustHow::FirstMatch, AdjustWhen::SmokingDiffers}},
    .ladder = {{0, 0, 8}, {1, 2, 7}, {3, 5, 6}, {6, 8, 5}, {9, 12, 4}, {13, 16, 3}, {17, 999, 2}},
    .preferredOnlyWhenBoth = true,
    .flags = F::FemaleWhenBothFemaleSmokerWhenBoth,
    .siblings = {{"EMDP"}}};
const JointGroup kGret{.code = "GRET", .method = M::PairLookup, .member = "gret.jl1",
                       .siblings = {{"GRTE", W::BothAtMost, 55}}};
const JointGroup kIndw{.code = "INDW", .method = M::PairLookup,
                       .siblings = {{"NOWW"}, {"INDI"}, {"NOWI"}}};
const JointGroup kLaur{.code = "LAUR", .method = M::PairLookup, .basis = AgeBasis::Actual,
                       .member = "LAUR.jl1", .flags = F::FromBitmaps, .siblings = {{"LAAU"}, {"LABU"}}};
// The siblings' limits narrow the row's own upper age of 60: lives of 57 and 50 are within the
// limit of PROM, 60, but outside that of PROE, 55.
const JointGroup kCapi{
    .code = "CAPI", .lo = 18, .hi = 60,
    .adjust = {{kFN, {{-128, 127, -3}}}, {kFS, {{-128, 127, -5}}}, kOneSmokesNonSmokerLess[0]},
    .ladder = {{0, 0, 7}, {1, 2, 6}, {3, 4, 5}, {5, 7, 4}, {8, 10, 3}, {11, 15, 2}, {16, 999, 1}},
    .flags = F::Capi,
    .siblings = {{"CAPM", W::BothAtMost, 60}, {"CAIP", W::BothAtMost, 60}, {"PROM", W::BothAtMost, 60},
                 {"PROT", W::BothAtMost, 60}, {"PROF", W::BothAtMost, 50}, {"PRMO", W::BothAtMost, 60},
                 {"PROE", W::BothAtMost, 55}, {"CAPE", W::BothAtMost, 55}, {"PROF", W::BothAtMost, 50},
                 {"CAPF", W::BothAtMost, 50}}};
const JointGroup kCaph{
    .code = "CAPH", .lo = 18, .hi = 75,
    .adjust = {{kFemales, {{24, 26, -1}, {27, 29, -2}, {30, 80, -3}}}, kOneSmokesNonSmokerLess[0]},
    .ladder = {{0, 0, 9}, {1, 2, 8}, {3, 4, 7}, {5, 7, 6}, {8, 10, 5}, {11, 15, 4}, {16, 20, 3}, {21, 35, 2},
               {36, 60, 1}},
    .keepAbove = 17,
    .flags = F::MaleSmokerWhenEither,
    .siblings = {{"CAPS", W::BothAtMost, 70}, {"PROS", W::BothAtMost, 70}, {"CAPK", W::BothAtMost, 65},
                 {"PROK", W::BothAtMost, 65}, {"CAPJ", W::BothAtMost, 60}, {"PROJ", W::BothAtMost, 60},
                 {"PROH", W::BothAtMost, 75}, {"CAPP", W::BothAtMost, 70}, {"PROP", W::BothAtMost, 70},
                 {"CAPQ", W::BothAtMost, 55}, {"PROQ", W::BothAtMost, 55}, {"CAPT", W::BothAtMost, 55},
                 {"PROT", W::BothAtMost, 55}}};

// One AdjustAge per band, so an age raised out of one band is tested in the next.
AgeAdjustments StanAdjustments(bool withOldest) {
    // The order of this list matters, because the older bands below are added by position: 0 is
    // the male smokers, 1 the female non-smokers.
    AgeAdjustments bands = {{kMS, {{18, 50, 7}, {51, 65, 6}}, AdjustHow::EachInTurn},
                            {kFN, {{18, 50, -4}, {51, 65, -4}}, AdjustHow::EachInTurn},
                            {kFS, {{18, 50, 2}}, AdjustHow::EachInTurn}};
    // The extra bands can change younger lives too. A male smoker of 60 is raised to 66 by the 51
    // to 65 band; with the 66 to 80 band present he goes on to 70, without it he stays at 66.
    if (withOldest) {
        bands[0].ranges.push_back({66, 80, 4});
        bands[1].ranges.push_back({66, 80, -3});
    }
    return bands;
}

const JointGroup kStan{.code = "STAN", .method = M::AdjustedLookup, .lo = 18, .hi = 80,
                       .adjust = StanAdjustments(true)};
const JointGroup kStas{.code = "STAS", .method = M::AdjustedLookup, .lo = 18, .hi = 65,
                       .adjust = StanAdjustments(false), .minimum = 18};

const AgeAdjustments kSunlAdjustments = {
    {kFemales, {{20, 24, -11}, {25, 25, -10}, {26, 26, -11}, {27, 27, -6}, {28, 30, -5}, {31, 44, -4},
                {45, 99, -5}}, AdjustHow::EachInTurn},
    {kMS, {{60, 99, 4}, {55, 59, 5}, {46, 54, 6}, {25, 45, 7}, {28, 45, 7}, {27, 27, 7}, {26, 26, 7},
           {25, 25, 7}, {22, 24, 8}, {21, 21, 9}}, AdjustHow::EachInTurn},
    {kFS, {{60, 99, 4}, {55, 59, 5}, {46, 54, 6}, {25, 45, 7}, {28, 45, 7}, {27, 27, 8}, {26, 26, 13},
           {25, 25, 12}, {22, 24, 13}, {21, 21, 13}}, AdjustHow::EachInTurn}};
const JointGroup kSunl{.code = "SUNL", .method = M::AdjustedLookup, .basis = AgeBasis::Actual, .lo = 20,
                       .hi = 75, .adjust = kSunlAdjustments, .member = "SUNL.JL1"};
// Differs from SUNL only in its code and its lower age of 40; adjustments and table member are the
// same, so a change to either affects both.
const JointGroup kSunt{.code = "SUNT", .method = M::AdjustedLookup, .basis = AgeBasis::Actual, .lo = 40,
                       .hi = 75, .adjust = kSunlAdjustments, .member = "SUNL.JL1"};
// The table member carries the code of the sibling ZURI and not the row's own, so it has to be
// named here.
const JointGroup kZurh{
    .code = "ZURH", .method = M::AdjustedLookup, .lo = 18, .hi = 80,
    .adjust = {{kFN, {{1, 1, -1}, {2, 72, -2}, {73, 82, -1}}},
               {kMS, {{73, 77, 1}, {69, 72, 2}, {64, 68, 3}, {60, 63, 4}, {55, 59, 5}, {44, 54, 6}, {0, 43, 7}}},
               {kFS, {{78, 80, -1}, {58, 65, 1}, {48, 57, 2}, {0, 47, 3}}}},
    .member = "ZURI.JL1",
    .siblings = {{"ZURI", W::BothAtMost, 45}, {"ZURJ"}}};

// DESJ: a ladder on the higher age, then a few years more for a young lower life.
void Desj(JointRuleRunner& run) {
    static const AgeAdjustments kAdjust = {
        {kMS, {{73, 99, 1}, {69, 72, 2}, {64, 68, 3}, {60, 63, 4}, {55, 59, 5}, {44, 54, 6}, {0, 43, 7}}},
        {kFN, {{0, 72, -3}, {73, 99, -1}}},
        {kFS, {{58, 65, 1}, {48, 57, 2}, {0, 47, 3}}}};
    static const AgeLadder kLadder = {{0, 0, 9},  {1, 2, 8},   {3, 5, 7},   {6, 7, 6},
                                      {8, 10, 5}, {11, 13, 4}, {14, 15, 3}, {16, 999, 2}};
    run.array.Start("DESJ");
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    // A young woman's deduction can take her age below zero, as 2 - 3 = -1; such an age counts as
    // 0.
    for (int16_t& age : ages) age = std::max<int16_t>(age, 0);
    // Two non-smoking men of 25 and 20 differ by 5, so the ladder gives 25 + 7 = 32. The lower age
    // of 20 adds 2 more, which makes 34 for DESJ and 33 for DEJS.
    int r = CombineAges(true, ages[0], ages[1], kLadder);
    int l = std::min(ages[0], ages[1]);
    // The comparisons see r before the addition: with a lower age of 20, both 27 and 28 end at 30.
    // A lower age of 24 still adds a year below 31; from 25 on nothing is added.
    if (l < 21) r += r < 28 ? 3 : r < 34 ? 2 : 1;
    else if (l == 21) r += r < 28 ? 3 : r < 31 ? 2 : 1;
    else if (l == 22) r += r < 28 ? 3 : r < 31 ? 2 : r < 34 ? 1 : 0;
    else if (l == 23) r += r < 31 ? 2 : r < 34 ? 1 : 0;
    else if (l == 24) r += r < 31 ? 1 : 0;
    r = std::max(r, 18);
    run.Keep(r, kJointMale);
    // DEJS is one year younger than DESJ and exists only for results from 20 to 54. The copy is
    // made after Keep, when the DESJ entry is settled.
    if (r > 19 && r < 55) run.array.AddCopy("DEJS").Age = static_cast<int8_t>(r - 1);
}

// EQUP: two men gain half their young-age points.
void Equp(JointRuleRunner& run) {
    static const AgeAdjustments kAdjust = {
        {kAnyClass, {{-128, 24, 25}}, AdjustHow::Set},
        {kSmokers, {{50, 99, 5}, {40, 49, 6}, {30, 39, 7}, {0, 29, 8}}},
        {kFemales, {{-128, 127, -4}}}};
    // The last band holds a marker and not a number of years: lives 30 or more years apart after
    // adjustment get no entry.
    static const AgeLadder kLadder = {{0, 0, 8},    {1, 2, 7},    {3, 5, 6},    {6, 9, 5},   {10, 14, 4},
                                      {15, 19, 3},  {20, 24, 2},  {25, 29, 1},  {30, 999, NoJointEntryIndex}};
    run.array.Start("EQUP");
    if (!BothAgesIn(run.lives, 16, 80)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    int age = CombineAges(true, ages[0], ages[1], kLadder);
    // Must be tested before the points are added, or the marker would no longer be recognised.
    if (age == NoJointEntryIndex) return;
    if (run.lives.Male(0) && run.lives.Male(1)) {
        int points = 0;
        for (int c = 0; c < 2; ++c) {
            // The points go by the nearest age as entered, not by the adjusted one.
            int nearest = run.lives.NearestAge(c);
            points += nearest < 31 ? 2 : nearest <= 39 ? 1 : 0;
        }
        // Whole division drops an odd point. Non-smoking men of 28 and 35 have 2 + 1 = 3 points,
        // so one year is added: 35 + 5 + 1 = 41. A single point adds nothing.
        age += points / 2;
    }
    run.Keep(age, kJointMale);
}

}  // namespace

// Looks up a preferred variant of INDW in the given table member after making each preferred life
// younger. The other life keeps its nearest age, and one preferred life is enough for the product
// to be offered.
void IndwPreferred(JointRuleRunner& run, const char* code, const char* member, int first, int band,
                   int smokerBand, bool refuseAgeZero, std::initializer_list<const char*> siblings) {
    run.array.Start(code);
    if (!run.lives.Preferred(0) && !run.lives.Preferred(1)) return;
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    for (int c = 0; c < 2; ++c) {
        if (!run.lives.Preferred(c)) continue;
        ages[c] = static_cast<int16_t>(ages[c] - first);
        // The bands are tested after first has been taken off. With the INPW values 1, 2 and 3, a
        // preferred life of 60 becomes 59 and then 57; a preferred smoker of 61 becomes 60 and
        // then 57, while a non-smoker of 61 stays at 60.
        if (ages[c] >= 15 && ages[c] <= 59) ages[c] = static_cast<int16_t>(ages[c] - band);
        else if (run.lives.Smoker(c) && ages[c] >= 60 && ages[c] <= 99) ages[c] = static_cast<int16_t>(ages[c] - smokerBand);
    }
    if (refuseAgeZero && (ages[0] <= 0 || ages[1] <= 0)) return;
    int age = run.PairLookUp(member, ages[0], ages[1]);
    // A negative result means that the table has no joint age for the pair. Returning here leaves
    // out the siblings as well.
    if (age < 0) return;
    run.Keep(age, kJointMale);
    // The siblings follow Keep because they are copies of the entry it has just settled.
    for (const char* sibling : siblings) run.array.AddCopy(sibling);
}

namespace {

// MARI: the adjusted ages must still lie close together within 20-70.
bool MariAges(const JointLives& lives, int16_t ages[2]) {
    static const AgeAdjustments kAdjust = {
        {kFemales, {{0, 70, -5}, {71, 74, -4}, {75, 76, -3}, {77, 78, -2}, {79, 80, -1}}},
        {kSmokers, {{60, 99, 4}, {50, 59, 5}, {40, 49, 6}, {30, 39, 7}, {20, 29, 8}}}};
    ages[0] = lives.ActualAge(0);
    ages[1] = lives.ActualAge(1);
    if (ages[0] <= 19 || ages[1] <= 19) return false;
    ApplyAdjustments(lives, ages, kAdjust);
    for (int c = 0; c < 2; ++c)
        if (ages[c] < 20 || ages[c] > 70) return false;
    // The limit of 20 matches the end of the ladder in Mari, so each accepted couple finds a band
    // there.
    return std::abs(ages[0] - ages[1]) <= 20;
}

void Mari(JointRuleRunner& run) {
    static const AgeLadder kLadder = {{0, 0, 8},  {1, 2, 8},   {3, 4, 7},   {5, 6, 6},
                                      {7, 9, 5},  {10, 13, 4}, {14, 18, 3}, {19, 20, 2}};
    run.array.Start("MARI");
    int16_t ages[2];
    if (!MariAges(run.lives, ages)) return;
    int age = CombineAges(true, ages[0], ages[1], kLadder);
    // Equal adjusted ages above 50 gain a year before the next step tests the result. Two lives at
    // 51 give 51 + 8 = 59, then 60, and so 62; without this year the result would be 60.
    if (ages[0] == ages[1] && ages[0] > 50) ++age;
    age += age > 59 ? 2 : 1;
    run.Keep(age, kJointMale);
}

// TRNA and TRAT: the ladder depends on the higher age as well as the difference.
void TrFirstToDie(JointRuleRunner& run, const char* code, int preferredLess, bool needsPreferred) {
    run.array.Start(code);
    const JointLives& lives = run.lives;
    if (lives.NearestAge(0) >= 76 || lives.NearestAge(1) >= 76) return;
    if (needsPreferred && !lives.Preferred(0) && !lives.Preferred(1)) return;
    int16_t ages[2] = {lives.NearestAge(0), lives.NearestAge(1)};
    // Comes before the adjustments, so their age bands see the reduced age. For TRNA a preferred
    // man of 40 counts as 38; with a non-preferred man of 35, neither smoking, the difference of 3
    // adds 6 and gives 44.
    for (int c = 0; c < 2; ++c)
        if (lives.Preferred(c)) ages[c] = static_cast<int16_t>(ages[c] - preferredLess);
    static const AgeAdjustments kAdjust = {
        {kFemales, {{-128, 127, -5}}},
        {kAnyClass, {{-128, 30, 31}}, AdjustHow::Set},
        {kSmokers, {{50, 100, 5}, {45, 49, 6}, {-128, 44, 7}}}};
    ApplyAdjustments(lives, ages, kAdjust);
    static const AgeLadder kUnder50 = {{0, 1, 7}, {2, 3, 6}, {4, 9, 5}, {10, 13, 4}, {14, 18, 3}, {19, 999, 2}};
    static const AgeLadder k50To64 = {{0, 1, 8},   {2, 3, 7},   {4, 6, 6},   {7, 9, 5},
                                      {10, 13, 4}, {14, 18, 3}, {19, 999, 2}};
    static const AgeLadder k65Up = {{0, 1, 7}, {2, 3, 6}, {4, 7, 5}, {8, 11, 4}, {12, 17, 3}, {18, 999, 2}};
    // The ladder is chosen by the higher adjusted age, not the entered one. At equal ages 49 gains
    // 7 years and 50 gains 8, so the results step from 56 to 58.
    int h = std::max(ages[0], ages[1]);
    const AgeLadder& ladder = h < 50 ? kUnder50 : h <= 64 ? k50To64 : k65Up;
    run.Keep(CombineAges(true, ages[0], ages[1], ladder), kJointMale);
}

// WECA: sex and smoking of the entry follow the couple; the result has a floor of 35.
void Weca(JointRuleRunner& run) {
    const AgeAdjustments& kAdjust = WecaAdjustments();
    static const AgeLadder kLadder = {{0, 1, 7}, {2, 3, 6}, {4, 6, 5}, {7, 9, 4}, {10, 14, 3}, {15, 19, 2}, {20, 999, 1}};
    run.array.Start("WECA");
    int16_t ages[2] = {run.lives.NearestAge(0), run.lives.NearestAge(1)};
    ApplyAdjustments(run.lives, ages, kAdjust);
    int age = CombineAges(true, ages[0], ages[1], kLadder);
    // Results below 35 become 35, and 35 to 39 move up one year, so 34 gives 35, 35 gives 36, and
    // 39 and 40 both give 40.
    if (age < 35) age = 35;
    else if (age <= 39) ++age;
    run.Keep(age, run.Flags(F::MaleUnlessBothFemaleSmokerWhenBoth));
    // Both copies come after Keep and so carry the floor and the extra year.
    run.array.AddCopy("WEGC");
    run.array.AddCopy("WETA");
}

}  // namespace

// Builds MFPT and MFOT for couples with at least one preferred non-smoker. Only such a life is
// made younger; the other enters at its nearest age. older and ladder are handed on to
// CombineAges, so the caller decides how the two ages are joined.
void MfptMfot(JointRuleRunner& run, bool older, const AgeLadder& ladder) {
    // Per client (the second client's MFPT differs slightly), male then female.
    static const AgeLadder kMfpt[2][2] = {
        {{{40, 64, -2}, {65, 84, -1}},
         {{40, 54, -6}, {55, 59, -5}, {60, 64, -4}, {65, 69, -3}, {70, 74, -2}, {75, 79, -1}}},
        {{{40, 64, -2}, {65, 79, -1}},
         {{40, 54, -5}, {55, 59, -5}, {60, 64, -4}, {65, 69, -3}, {70, 74, -2}, {75, 79, -1}}}};
    static const AgeLadder kMfotMale = {{40, 64, -3}, {65, 79, -2}, {80, 84, -1}};
    static const AgeLadder kMfotFemale = {{40, 54, -7}, {55, 59, -6}, {60, 64, -5}, {65, 69, -4},
                                          {70, 74, -3}, {75, 79, -2}, {80, 84, -1}};
    const JointLives& lives = run.lives;
    auto preferredNonSmoker = [&](int c) { return lives.Preferred(c) && !lives.Smoker(c); };
    if (!preferredNonSmoker(0) && !preferredNonSmoker(1)) return;
    for (const char* code : {"MFPT", "MFOT"}) {
        // The third letter tells the two codes apart, so another code in the list would be treated
        // as MFOT unless it has a 'P' there.
        bool mfpt = code[2] == 'P';
        // MFPT needs both lives under 72; a couple above that can still get MFOT, which is why the
        // loop goes on.
        if (mfpt && !(lives.NearestAge(0) < 72 && lives.NearestAge(1) < 72)) continue;
        // Read afresh for each code, so that the deductions for MFPT are not carried into MFOT.
        int16_t ages[2] = {lives.NearestAge(0), lives.NearestAge(1)};
        for (int c = 0; c < 2; ++c) {
            if (!preferredNonSmoker(c)) continue;
            const AgeLadder& ranges = mfpt ? kMfpt[c][lives.Male(c) ? 0 : 1] : lives.Male(c) ? kMfotMale : kMfotFemale;
            ages[c] = static_cast<int16_t>(ages[c] + RangeValue(ages[c], ranges));
        }
        run.array.Start(code);
        // With the MUNT ladder, a man of 62 as first client and a woman of 60, both preferred
        // non-smokers, count as 60 and 56 for MFPT, which gives 67. For MFOT they count as 59 and
        // 55, which gives 66.
        run.Keep(CombineAges(older, ages[0], ages[1], ladder), kJointMale);
    }
}

const AgeAdjustments& WecaAdjustments() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const AgeAdjustments kAdjust = {
        {kFemales, {{-128, 127, -5}}, AdjustHow::FirstMatch, AdjustWhen::EitherMale},
        {kSmokers, {{-128, 127, 10}}, AdjustHow::FirstMatch, AdjustWhen::NotBothSmoke}};
    return kAdjust;
}

// Finds a shared row by its own code. Sibling codes are not searched, and neither are the products
// built by a function, such as DESJ, nor the SSQA group, so asking for one of those throws.
const JointGroup& FirstToDieRow(const char* code) {
    static const JointGroup* const kRows[] = {&kAetn, &kAmer, &kBmtr, &kAxaw, &kBmol, &kRbcl, &kMunt, &kMfnt,
                                              &kStut, &kAssu, &kCana, &kEmcp, &kGret, &kIndw, &kLaur, &kCapi,
                                              &kCaph, &kStan, &kStas, &kSunl, &kSunt, &kZurh};
    for (const JointGroup* row : kRows)
        if (std::strcmp(row->code, code) == 0) return *row;
    throw ExceptionError("No first-to-die joint rule for", code);
}

// Fills the caller's array with the entries of all first-to-die products for the two clients in
// the settings record, and returns how many entries the array counts. Rules and siblings append as
// they go, so the order of the calls is the order of the entries.
int _JT::BuildFirstToDie(JointAgeEntry* entries, int size) {
    JointArray array(entries, size);
    array.FillTemplate();
    // The table lookups read members by name, so the rules that use them must run between Open and
    // Close.
    Open();
    JointLives lives(info_->ClientInfo);
    JointRuleRunner run(*this, lives, array, ".JL1");
    run.Run(kAetn);
    run.Run(kAmer);
    run.Run(kBmtr);
    run.Run(kAxaw);
    run.Run(kDots);
    run.Run(kBmol);
    run.Run(kRbcl);
    run.Run(kMunt);
    // MFPT and MFOT are tried only if the MFNT row reports success, and they use the same ladder.
    if (run.Run(kMfnt)) MfptMfot(run, true, kMuntLadder);
    run.Run(kStut);
    // The row is a temporary that ends with this statement, so Run must not keep a reference to
    // it.
    run.Run(Suul("SUUL", AgeBasis::Nearest, 16, 80, "SUUL.JL1"));
    run.Run(Suul("SULP", AgeBasis::Actual, 16, 80, "SULP.JL1"));
    run.Run(Suul("SUUM", AgeBasis::Nearest, 18, 65, "SUUL.JL1"));
    run.Run(Suul("SUUN", AgeBasis::Nearest, 18, 70, "SUUL.JL1"));
    run.Run(Suul("SUUO", AgeBasis::Nearest, 18, 75, "SUUL.JL1"));
    run.Run(Suul("SUUU", AgeBasis::Nearest, 18, 44, "SUUL.JL1"));
    run.Run(Suul("SULP", AgeBasis::Actual, 1, 0, "SULP.JL1"));
    run.Run(kAssu);
    run.Run(kCana);
    Desj(run);
    run.Run(kEmcp);
    Equp(run);
    run.Run(kGret);
    // INPW and INEW use INDW's own table with reduced ages: a preferred life loses 1 year here and
    // 2 in the next call before the bands apply.
    IndwPreferred(run, "INPW", "INDW.JL1", 1, 2, 3, false, {"INPI", "NOPW", "NOPI"});
    IndwPreferred(run, "INEW", "INDW.JL1", 2, 3, 4, false, {"INEI", "NOEW", "NOEI"});
    run.Run(kIndw);
    run.Run(kLaur);
    run.Run(kCapi);
    run.Run(kCaph);
    Mari(run);
    run.Run(kStan);
    run.Run(kStas);
    run.Run(kSunl);
    run.Run(kSunt);
    run.array.Start("TRPA");
    // Both lives must be 70 or younger for this pair, 75 or younger for the four codes that
    // follow. For these six codes DotClass::ApplyProductRule searches for an equivalent single
    // life by premium when they are quoted.
    if (lives.NearestAge(0) < 71 && lives.NearestAge(1) < 71) AddDotEntries(array, {"TRPA", "TRAE"});
    run.array.Start("TRRA");
    if (lives.NearestAge(0) < 76 && lives.NearestAge(1) < 76)
        AddDotEntries(array, {"TRRA", "TRNE", "TRPN", "TRSA"});
    // TRNA takes 2 years off a preferred life and requires one; TRAT takes 1 off and accepts
    // couples without any.
    TrFirstToDie(run, "TRNA", 2, true);
    TrFirstToDie(run, "TRAT", 1, false);
    Weca(run);
    run.Run(kZurh);
    Close();
    return array.Count();
}
