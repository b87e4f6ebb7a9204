/*
 * Prices a product on two lives, either as one life of an equivalent age or by combining the
 * figures of both. Recalculate builds and sorts the entry array; FindEntry searches it for the
 * engine's product and leaves EquivalentAge and CurrentEntry for later calls. The combining
 * methods need two calls in order: the one for the life that is not the older saves its figures in
 * the object, then the one for the older life reads them and writes the joint result into the
 * engine's rate table. OneProdJointEngine carries these requests to a single-product engine.
 */
#include "engine/quote/lookup/joint_class.h"

#include <algorithm>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/base/zebutil.h"
#include "engine/quote/joint/joint_array.h"
#include "engine/quote/lookup/one_prod.h"

namespace {

// Compares at most four characters, so text after the fourth in a longer code makes no difference.
bool CodeIn(const char* code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (std::strncmp(code, c, 4) == 0) return true;
    return false;
}

bool IsMaProduct(const char* code) { return CodeIn(code, {"MASN", "MANT", "MAPN", "MAQN", "MARN", "MAWN"}); }

// Not owned: the setter replaces the pointer without deleting the old object, so whoever sets it
// must clear it before that object goes away.
JointClass* g_activeJoint = nullptr;

}  // namespace

JointClass* ActiveJointClass() { return g_activeJoint; }

void SetActiveJointClass(JointClass* joint) { g_activeJoint = joint; }

// Returns -1.0 when the product has no factor for this joint type, as for STAT with any type but
// '1'. The age difference matters just for the last group: INDU with type '1' gives 0.90 at 10
// years apart and 0.95 at 11.
double JointPremiumFactor(const char* code, int ageDifference, char jointType) {
    if (CodeIn(code, {"CATN", "CAUN", "GREA", "CANR", "CASN", "CAVN", "GRAE", "CAWN"})) return 0.94;
    if (CodeIn(code, {"SUTL", "SUPT"})) return 1.0;
    if (IsMaProduct(code)) return 0.97;
    if (CodeIn(code, {"WEPC", "WESC", "WECT"})) return 0.95;
    if (CodeIn(code, {"STAT", "STAP", "STAX", "LASU", "LAUU", "TOBR", "TOCR", "TOFR"}) && jointType == '1')
        return 0.95;
    if (CodeIn(code, {"NORW", "INDU", "INPU", "INUP", "NOTW", "NOWT", "NOSR", "INSD"})) {
        if (jointType == '1') return ageDifference <= 10 ? 0.90 : 0.95;
        if (jointType == '2') return ageDifference <= 10 ? 0.35 : 0.40;
    }
    return -1.0;
}

bool OneProdJointEngine::IsProdCodeIn(std::initializer_list<const char*> codes) const {
    return CodeIn(engine_.RecordProductCode(), codes);
}

void OneProdJointEngine::LoadFraggle(TFraggle& fraggle, int client) { engine_.GetClientFraggle(fraggle, client); }

bool OneProdJointEngine::GetClassSubstituted() const { return engine_.GetClassSubstituted(); }

void OneProdJointEngine::SetClassSubstituted(bool on) { engine_.SetClassSubstituted(on); }

bool OneProdJointEngine::HasClassRates(int preferred, int smoker) const {
    const ProductRecord& record = engine_.CurrentProduct();
    // The order must match the index below, where preferred adds 2 and smoker adds 1: a preferred
    // non-smoker reads flags[2], a regular smoker flags[1].
    const uint8_t flags[4] = {record.hasNonSmoker, record.hasSmoker, record.hasPreferredNonSmoker,
                              record.hasPreferredSmoker};
    return flags[(preferred ? 2 : 0) + (smoker ? 1 : 0)] != 0;
}

// Takes exactly four characters, which IsCurrentProduct relies on when it compares four bytes.
std::string OneProdJointEngine::ProductCode() const { return std::string(engine_.RecordProductCode(), 4); }

double OneProdJointEngine::GetTableRate(int age, int scale, int band) const {
    return engine_.GetStoredRate(age, scale, band);
}

void OneProdJointEngine::StoreTableRate(int age, int scale, int band, double rate) {
    engine_.StoreRate(age, scale, band, rate);
}

int OneProdJointEngine::GetBand(int scale) const { return engine_.GetBand(scale); }

int OneProdJointEngine::OlderClient() { return engine_.OlderClient(); }

// Returns 1 with the premium, or 0 with a premium of 0 when the product cannot be sold to this
// life. On either result the caller's fraggle keeps the new WorkingAge and ClientNum, and the
// engine's band for scale 0 may have been changed.
int16_t OneProdJointEngine::PriceSingleLife(TFraggle& fraggle, int clientNum, int age, double& premium) {
    premium = 0;
    // Copied before the age and client number are overwritten, so it still holds the caller's
    // WorkingAge.
    TFraggle copy = fraggle;
    fraggle.WorkingAge = static_cast<int16_t>(age);
    fraggle.ClientNum = static_cast<int16_t>(clientNum);
    bool belowMinimum = false;
    engine_.SetupClientRates(false, belowMinimum, fraggle);

    // The class moves below pick the rates for this price only; the caller's
    // fraggle keeps the class it is searching with.
    const ProductRecord& record = engine_.CurrentProduct();
    TFraggle classed = fraggle;
    // Looks for a class the product has rates for, in two passes at most: a pass that finds none
    // either gives up or clears Pref, and without Pref the next failure returns. The class found
    // sets the issue ages and minimum face checked below.
    for (;;) {
        if (classed.Pref && !classed.Smoker) {
            if (record.hasPreferredSmoker && record.nonSmokerMayTakePreferredSmoker)
                classed.Smoker = 1;
            else if (record.hasSmoker && record.nonSmokerMayTakeSmoker)
                classed.Smoker = 1, classed.Pref = 0;
        } else if (!classed.Pref && !classed.Smoker) {
            // A regular non-smoker moves to smoker rates only if the product has no non-smoker
            // rates of its own and permits the move.
            if (!record.hasNonSmoker && record.hasSmoker && record.nonSmokerMayTakeSmoker) classed.Smoker = 1;
        }
        if (HasClassRates(classed.Pref, classed.Smoker)) break;
        if (!classed.Pref) return 0;
        classed.Pref = 0;
    }

    const int pref = classed.Pref ? 1 : 0, smoker = classed.Smoker ? 1 : 0;
    if (age < record.firstIssueAge[pref][smoker] || age > engine_.GetMaxIssueAge(classed)) return 0;

    // Keeps the index inside the pair of clients whatever number the fraggle carries.
    const int infoNum = std::clamp<int>(fraggle.ClientInfoNum, 0, 1);
    const double face = clients_[infoNum].FaceAmount;
    if (face > record.maximumFace.get()) return 0;

    // With 'A' the bracket ages are upper limits and the first one not below the age wins, so they
    // must ascend: with 17, 50, 65 and 99, age 40 takes minimumFaces[1]. An age above the last
    // bracket leaves the minimum at 0. Otherwise the index is the class, 3 being a preferred
    // smoker.
    double minimum = 0;
    if (record.minimumFaceByAge == 'A') {
        for (int i = 0; i < 4; ++i) {
            if (record.minimumFaceBracketAges[i] >= age) {
                minimum = record.minimumFaces[i].get();
                break;
            }
        }
    } else {
        minimum = record.minimumFaces[pref * 2 + smoker].get();
    }
    bool markedBelow = false;
    // With a minimum of 100000 and an absolute minimum of 50000, a face of 40000 is refused
    // outright, while 60000 goes on if the product allows faces below the minimum.
    if (face < minimum) {
        const double absolute = engine_.AbsoluteMinimumFace();
        if (minimum != absolute && face < absolute) return 0;
        if (!record.belowMinimumFaceAllowed) return 0;
        markedBelow = true;
    }
    // Bands count from 1 and 0 means none, so a face accepted below the minimum is priced in band
    // 1. The check that follows also protects the band - 1 index used for the premium.
    if (markedBelow || (engine_.GetBand(0) == 0 && record.belowMinimumFaceAllowed)) engine_.SetBand(0, 1);
    if (engine_.GetBand(0) == 0) return 0;

    if (fraggle.StateNum > 0 && engine_.IsExcludedInState(fraggle)) {
        if (!engine_.IsCanadian()) return 0;
        // An excluded province does not stop the search; only the age is taken over.
        copy.WorkingAge = static_cast<int16_t>(age);
    }

    // The year's rate is loaded with client number 0; the real number is put back just for the
    // premium calculation.
    copy.PrColNum = 0;
    copy.ClientNum = 0;
    if (engine_.LoadYearRate(true, copy, age) == 0) return 0;
    copy.ClientNum = static_cast<int16_t>(clientNum);
    double fee = 0;
    engine_.CalcYearPremium(fee, copy, age);
    // The premium comes from the rate table cell for this age, not from fee, so it must be read
    // after CalcYearPremium.
    premium = engine_.GetStoredRate(age, 0, engine_.GetBand(0) - 1);
    return 1;
}

JointClass::JointClass(_clientinfo* firstClient) : DotClass(firstClient) {}

// The array is allocated on the first call alone; later calls reuse it and ignore size.
void JointClass::Recalculate(TInfoRec& info, int size) {
    JointType = info.FirstToDie;
    if (!Entries) {
        Entries = std::make_unique<JointAgeEntry[]>(static_cast<size_t>(size));
        size_ = size;
    }
    // A build that fails leaves no entries rather than a half-written array.
    Count = 0;
    int count = 0;
    try {
        count = table_.BuildJointArray(&info, Entries.get(), size_);
    } catch (...) {
        // Closes the table before the exception goes on to the caller.
        table_.Close();
        throw;
    }
    SaveJointCategories(Entries.get(), count);
    Count = static_cast<int16_t>(count);
    // A count equal to ArraySize is already too many.
    if (count >= ArraySize) throw ExceptionError("Joint Array Entries Table exceeded");
    SortJointEntries(Entries.get(), count);
}

// Takes the first entry that fits, so the sort order decides between several. On a match the
// fraggle is rewritten as the equivalent single life and 1 is returned; if nothing fits, the
// result is 0 and EquivalentAge is 0, not -1.
int16_t JointClass::FindEntry(TFraggle& fraggle, char category, int16_t allowDot, JointEngine& engine) {
    // Starts from the saved categories, so a Category changed since the last search has no effect
    // on this one.
    for (int i = 0; i < Count; ++i) Entries[i].Category = Entries[i].SavedCategory;
    EquivalentAge = 0;
    engine.SetClassSubstituted(!Clients[0]->Preferred && !Clients[1]->Preferred);
    for (int i = 0; i < Count; ++i) {
        JointAgeEntry& entry = Entries[i];
        if (!IsCurrentProduct(entry, engine)) continue;
        // Set before the category test, so it holds the last entry examined for the product even
        // when that entry did not fit.
        CurrentEntry = entry;
        // An entry marked 'Z' serves any category.
        if (entry.Category == 'Z' || entry.Category == category) {
            EquivalentAge = entry.Age;
            fraggle.OrigAge = entry.Age;
            fraggle.SexNum = (entry.Flags & kJointMale) ? 0 : 1;
            fraggle.Smoker = (entry.Flags & kJointSmoker) ? 1 : 0;
            fraggle.Pref = (entry.Flags & kJointPreferred) ? 1 : 0;
            fraggle.Plus = (entry.Flags & kJointPlus) ? 1 : 0;
            return 1;
        }
        // A dot entry ends the search: the product rule's answer is returned even if later entries
        // would fit.
        if (allowDot && entry.Category == '.') return ApplyProductRule(NotPreferred, fraggle, entry, engine);
    }
    return 0;
}

// An EquivalentAge of -1 means there is none and leaves the fraggle as it is. For ROYA and ROEY
// with type '2' the sex and class come from CurrentEntry too, so FindEntry must have run for the
// same product.
void JointClass::ApplyEquivalentAge(TFraggle& fraggle, const JointProductEngine& engine) const {
    if (EquivalentAge == -1) return;
    fraggle.OrigAge = EquivalentAge;
    if (JointType == '2' && engine.IsProdCodeIn({"ROYA", "ROEY"})) {
        fraggle.SexNum = (CurrentEntry.Flags & kJointMale) ? 0 : 1;
        fraggle.Smoker = (CurrentEntry.Flags & kJointSmoker) ? 1 : 0;
        fraggle.Pref = (CurrentEntry.Flags & kJointPreferred) ? 1 : 0;
    }
}

// Leaves out untouched and returns 0 for an index outside the entries. CompanyCode needs room for
// five characters, the code and its terminator.
int16_t JointClass::GetEntry(int index, TDJointEqu& out) const {
    if (index < 0 || index >= Count) return 0;
    const JointAgeEntry& entry = Entries[index];
    std::memcpy(out.CompanyCode, entry.ProductCode, 4);
    out.CompanyCode[4] = 0;
    out.Categ = entry.Category;
    out.IsSmoker = (entry.Flags & kJointSmoker) != 0;
    out.IsMale = (entry.Flags & kJointMale) != 0;
    out.IsPref = (entry.Flags & kJointPreferred) != 0;
    out.IsPlus = (entry.Flags & kJointPlus) != 0;
    out.Age = static_cast<uint8_t>(entry.Age);
    return 1;
}

bool JointClass::IsCurrentProduct(const JointAgeEntry& entry, const JointEngine& engine) const {
    return std::memcmp(entry.ProductCode, engine.ProductCode().c_str(), 4) == 0;
}

int JointClass::CompareEntries(const JointAgeEntry& a, const JointAgeEntry& b) { return CompareJointEntries(a, b); }

// The pointer leads into SavedRates, so the next CopyRates changes the values behind it.
double* JointClass::GetRateRow(int row, int scale) {
    if (row < 0 || row >= SavedRows || scale < 0 || scale > 1)
        throw ExceptionError("Joint rate row out of range");
    return SavedRates[row][scale];
}

void JointClass::CopyRates(const JointEngine& engine) {
    for (int age = 0; age < 100; ++age)
        for (int scale = 0; scale < 2; ++scale)
            for (int band = 0; band < 6; ++band) SavedRates[age][scale][band] = engine.GetTableRate(age, scale, band);
}

// Scaling by 100000 puts the fifth decimal in the units place before rounding: 1.234567 is rounded
// as 123456.7.
double JointClass::RoundTo5(double value) { return RoundValue(value * 100000, 'N') * 0.00001; }

double JointClass::GetFactor(int ageDifference, const JointEngine& engine) const {
    return JointPremiumFactor(engine.ProductCode().c_str(), ageDifference, JointType);
}

// Must run first for the life that is not the older, while the engine's table holds that life's
// rates, and again once it holds the older life's. ageDifference must not be negative, or the
// younger index would run past the 100 ages CopyRates fills. The return value is 0 on every path.
int16_t JointClass::CombineRates(int startAge, int clientNum, int ageDifference, JointEngine& engine) {
    if (clientNum != engine.OlderClient()) {
        CopyRates(engine);
        return 0;
    }
    if (EquivalentAge != -1 ||
        !engine.IsProdCodeIn({"INDU", "INPU", "INUP", "NOTW", "NOWT", "STAT", "STAP", "STAX", "CATN", "CAUN", "CANR",
                              "GREA", "CASN", "LASU", "LAUU", "CAVN", "GRAE", "CAWN", "TOBR", "TOCR", "TOFR", "MASN",
                              "MANT", "MAPN", "MAQN", "MARN", "INSD", "NOSR", "MAWN", "NORW", "WEPC", "WESC", "WECT"}))
        return 0;
    const double factor = GetFactor(ageDifference, engine);
    // Without a factor the older life's rates stay in the table unchanged.
    if (factor == -1.0) return 0;
    const std::string code = engine.ProductCode();
    const bool ma = IsMaProduct(code.c_str());
    const bool la = CodeIn(code.c_str(), {"LASU", "LAUU"});
    const bool thousandths = CodeIn(code.c_str(), {"WECT", "WEPC"});
    const bool unrounded = CodeIn(code.c_str(), {"STAT", "STAP", "STAX", "CANR", "GREA", "CAVN", "GRAE"});
    for (int scale = 0; scale < 2; ++scale) {
        // Just the band in use is combined for each scale; the other bands keep the older life's
        // rates.
        const int band = engine.GetBand(scale);
        if (band < 1 || band > 6) continue;
        const int b = band - 1;
        // Ages whose younger life would fall below row 0 have no younger rate.
        for (int j = std::max({startAge, ageDifference, 0}); j <= 99; ++j) {
            // Row j is the older life's age: at 5 years apart, row 40 joins the younger rate of
            // age 35 with the older rate of age 40.
            const double younger = SavedRates[j - ageDifference][scale][b];
            const double older = engine.GetTableRate(j, scale, b);
            double joint;
            // Rounding each life's share before adding can give a different last digit from
            // rounding the sum, so the product groups must keep their own order of steps.
            if (ma) {
                joint = RoundTo5(younger * factor) + RoundTo5(older * factor);
            } else if (la) {
                joint = RoundToCents(younger * factor) + RoundToCents(older * factor);
            } else {
                joint = (younger + older) * factor;
                if (thousandths)
                    joint = RoundValue(joint * 1000, 'N') * 0.001;
                else if (!unrounded)
                    joint = RoundToCents(joint);
            }
            engine.StoreTableRate(j, scale, b, joint);
        }
    }
    return 0;
}

// Expects the call for the life that is not the older first, since it stores the premium and age
// the second call needs. Returns 1 only for that first call with type '2' and one of the four
// listed products.
int16_t JointClass::CombinePremium(double premium, const TFraggle& fraggle, JointEngine& engine) {
    const std::string code = engine.ProductCode();
    const bool ma = IsMaProduct(code.c_str());
    const bool older = fraggle.ClientNum == engine.OlderClient();
    bool finalCents = true;
    if (JointType == '1') {
        if (CodeIn(code.c_str(), {"CANR", "GREA", "CAVN", "GRAE", "WECT", "WEPC"})) finalCents = false;
        if (!older) {
            // The factor for these products does not depend on the age difference, so -1 can stand
            // in while the older age is still unknown.
            savedPremium_ = ma ? RoundTo5(GetFactor(-1, engine) * premium) : premium;
            youngerAge_ = fraggle.OrigAge;
            return 0;
        }
        // For these products the older life's premium stays in the table as it is.
        if (CodeIn(code.c_str(), {"ROYA", "ROPY", "ROYD", "ROEY"})) return 0;
        if (ma) {
            premium = savedPremium_ + RoundTo5(GetFactor(-1, engine) * premium);
            finalCents = false;
        } else {
            // For INDU at ages 40 and 45 with premiums 300 and 500, the factor is 0.90 and the
            // joint premium 720; an older age of 52 gives 0.95 and 760.
            premium = (savedPremium_ + premium) * GetFactor(fraggle.OrigAge - youngerAge_, engine);
        }
    } else if (JointType == '2' && CodeIn(code.c_str(), {"NORW", "INDU", "NOSR", "INSD"})) {
        if (!older) {
            savedPremium_ = premium;
            youngerAge_ = fraggle.OrigAge;
            return 1;
        }
        // With type '2' the same 300 and 500 at ages 40 and 45 give 800 * 0.35 = 280.
        premium = RoundToCents((savedPremium_ + premium) * GetFactor(fraggle.OrigAge - youngerAge_, engine));
        // Written to the row of OrigAge, whereas type '1' below uses the row of WorkingAge.
        // Without a band, or with an age outside 0 to 99, nothing is stored.
        const int band = engine.GetBand(0);
        if (band >= 1 && fraggle.OrigAge >= 0 && fraggle.OrigAge < 100)
            engine.StoreTableRate(fraggle.OrigAge, 0, band - 1, premium);
        return 0;
    } else {
        return 0;
    }
    if (finalCents) premium = RoundToCents(premium);
    const int band = engine.GetBand(0);
    if (band >= 1 && fraggle.WorkingAge >= 0 && fraggle.WorkingAge < 100)
        engine.StoreTableRate(fraggle.WorkingAge, 0, band - 1, premium);
    return 0;
}
