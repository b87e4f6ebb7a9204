#pragma once
// The joint rules: from the two current clients, the equivalent single life of each
// joint product. Most products follow one of a few methods (a formula over the two
// ages, a lookup in the product's joint age table), so their rules are rows of data
// (JointGroup); the primitives below are the pieces those rows and the few
// products with rules of their own are made of.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/quote/joint/joint_array.h"

struct _clientinfo;
class _JT;

// Classes of a life as a set: male non-smoker, male smoker, female non-smoker, female smoker.
enum JointClassSet : uint8_t {
    kMN = 1,
    kMS = 2,
    kFN = 4,
    kFS = 8,
    kMales = kMN | kMS,
    kFemales = kFN | kFS,
    kSmokers = kMS | kFS,
    kNonSmokers = kMN | kFN,
    kAnyClass = 15,
};

// lo..hi (both included) and the value that goes with it.
struct AgeRange {
    int16_t lo;
    int16_t hi;
    int16_t value;
};
using AgeLadder = std::vector<AgeRange>;

// A ladder value meaning that the product takes no entry there.
constexpr int16_t NoJointEntryIndex = -999;

enum class AdjustHow : uint8_t {
    FirstMatch,  // the value of the first range holding the age is added
    EachInTurn,  // every range in turn tests the age as the earlier ones left it
    Set,         // the first range holding the age replaces it (a value 0 leaves it)
};

enum class AdjustWhen : uint8_t { Always, SmokingDiffers, SexesDiffer, EitherMale, NotBothSmoke };

struct AgeAdjustment {
    uint8_t classes;
    AgeLadder ranges;
    AdjustHow how = AdjustHow::FirstMatch;
    AdjustWhen when = AdjustWhen::Always;
};
using AgeAdjustments = std::vector<AgeAdjustment>;

// The two clients of the settings record the array is built for.
class JointLives {
public:
    explicit JointLives(const _clientinfo* firstClient);
    const _clientinfo& Client(int c) const { return *clients_[c]; }
    // 0 MN, 1 MS, 2 FN, 3 FS.
    int ClassIndex(int c) const;
    uint8_t ClassBit(int c) const { return static_cast<uint8_t>(1u << ClassIndex(c)); }
    bool Male(int c) const;
    bool Smoker(int c) const;
    bool Preferred(int c) const;
    int16_t NearestAge(int c) const;
    int16_t ActualAge(int c) const;

private:
    const _clientinfo* clients_[2];
};

void AdjustAge(const JointLives& lives, int16_t& age, int c, int lo, int hi, int mn, int ms, int fn, int fs);
void AdjustAges(const JointLives& lives, int16_t& age1, int16_t& age2, int lo, int hi, int mn, int ms,
                int fn, int fs);
void SetAge(const JointLives& lives, int16_t& age, int c, int lo, int hi, int mn, int ms, int fn, int fs);
void SetAges(const JointLives& lives, int16_t& age1, int16_t& age2, int lo, int hi, int mn, int ms,
             int fn, int fs);
// For each life of the class set, the value of the first range holding its age is added.
void AdjustClassAges(const JointLives& lives, int16_t& age1, int16_t& age2, uint8_t classes,
                     const AgeLadder& ranges);
void AdjustMaleNonSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges);
void AdjustMaleSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges);
void AdjustFemaleNonSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges);
void AdjustFemaleSmoker(const JointLives& lives, int16_t& age1, int16_t& age2, const AgeLadder& ranges);
int RangeValue(int x, const AgeLadder& ranges);
// The higher (older set) or lower age plus the value of the first range holding
// the difference; NoJointEntryIndex when that range says so.
int CombineAges(bool older, int a, int b, const AgeLadder& ranges);
void AddDotEntries(JointArray& array, const std::vector<const char*>& codes);
bool BothAgesIn(const JointLives& lives, int lo, int hi);
int TrLastToDieAge(const JointLives& lives, int age1, int age2);
void AdjustSuulAges(const JointLives& lives, int16_t& age1, int16_t& age2);
const AgeAdjustments& SuulAdjustments();
void ApplyAdjustments(const JointLives& lives, int16_t ages[2], const AgeAdjustments& adjustments);

enum class JointMethod : uint8_t { Formula, PairLookup, AdjustedLookup, Dots };
enum class AgeBasis : uint8_t { Nearest, Actual };
enum class JointFlagRule : uint8_t {
    MaleNotSmoker,
    MaleSmokerWhenBoth,
    MaleSmokerWhenEither,
    MaleUnlessBothFemaleSmokerWhenBoth,
    FemaleWhenBothFemaleSmokerWhenBoth,
    FromBitmaps,
    Capi,
};

enum class SiblingWhen : uint8_t { Always, BothAtMost, BothAtLeast, BothPreferredNonSmokers };

// A copy of a group's entry under another product code.
struct JointSibling {
    const char* code;
    SiblingWhen when = SiblingWhen::Always;
    int16_t limit = 0;  // the limit of both clients' ages
    int16_t ageChange = 0;
};

// One product's rule as data. Ages within lo..hi on both lives (when lo <= hi)
// are accepted; adjust runs on them; then the method gives the Age.
struct JointGroup {
    const char* code;
    JointMethod method = JointMethod::Formula;
    bool older = true;           // formula: from the higher age (first-to-die) or the lower
    AgeBasis basis = AgeBasis::Nearest;
    int16_t lo = 1;
    int16_t hi = 0;
    AgeAdjustments adjust = {};
    AgeLadder ladder = {};       // formula: by the difference of the adjusted ages
    int16_t minimum = -128;      // the Age is raised to this (a lookup's only when found)
    int16_t keepAbove = -128;    // no entry unless the Age is above this
    int16_t maxDifference = -1;  // no entry when the adjusted ages differ by more
    const char* member = nullptr;
    bool alwaysKept = false;
    bool preferredOnlyWhenBoth = false;
    char tableCode = 0;          // adjusted lookup: a table other than '1'
    JointFlagRule flags = JointFlagRule::MaleNotSmoker;
    std::vector<JointSibling> siblings = {};
    std::vector<const char*> dots = {};
};

// Runs the rows the builders share: writes the code, tests, computes, keeps.
// Returns whether an entry was kept.
class JointRuleRunner {
public:
    JointRuleRunner(_JT& table, const JointLives& lives, JointArray& array, const char* suffix);
    bool Run(const JointGroup& group);
    bool Run(const std::vector<JointGroup>& groups);  // each in turn; true when all kept
    // Keeps the current slot with the given age and flags.
    void Keep(int age, uint8_t flags);
    void Siblings(const JointGroup& group, const int16_t ages[2]);
    int16_t Age(AgeBasis basis, int c) const;
    uint8_t Flags(JointFlagRule rule) const;
    // Pair lookup in member: ages ordered by the lives' classes; -1 none.
    int PairLookUp(const char* member, int age1, int age2, char kind = '1');
    int AdjustedLookUp(const char* member, int16_t age1, int16_t age2, char code = '1');

    _JT& table;
    const JointLives& lives;
    JointArray& array;
    const char* suffix;
};


// The first-to-die row of a product, for the last-to-die rules that start from
// its adjustments (AXAW, ASSU, CAPH, MUNT, MFNT, STUT, SUNL, STAN, STAS, ZURH,
// INDW, LAUR, BMTR).
const JointGroup& FirstToDieRow(const char* code);
const AgeAdjustments& WecaAdjustments();
// INPW and INEW: only a preferred life's age is lowered before the pair lookup in member.
void IndwPreferred(JointRuleRunner& run, const char* code, const char* member, int first, int band,
                   int smokerBand, bool refuseAgeZero, std::initializer_list<const char*> siblings);
// MFPT and MFOT: a preferred non-smoker is taken younger, then the MFNT ladder.
void MfptMfot(JointRuleRunner& run, bool older, const AgeLadder& ladder);
