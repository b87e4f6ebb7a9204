// The checks of each client against the current product before quoting.

#include "engine/quote/lookup/check_it.h"

#include <cmath>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/rop_data.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/visible_engine.h"

namespace {

// Rating numbers that ask for no limit.
constexpr char kAnyBestRating = 16;
constexpr char kAnyBestCategory = 16;
constexpr char kAnyWeissRating = 17;

// Premiums within half a cent of the minimum count as reaching it.
constexpr double kCentTolerance = 0.005;

// Bits count from the lowest of each byte: bit 10 is bit 2 of byte 1. A number outside the array,
// including -1, reads as not set.
bool BitSet(const uint8_t* bits, size_t size, int bit) {
    if (bit < 0 || static_cast<size_t>(bit / 8) >= size) return false;
    return (bits[bit / 8] >> (bit % 8)) & 1;
}

}  // namespace

// Runs the client checks for the product and returns 1 as soon as one ends it. A caught error is
// reported and gives 0, the same result as a finished check. Joint products take their own path.
int _CheckIt::CheckAllClients(TFraggle& fraggle, uint8_t* classesOut, int16_t& secondPass, uint8_t* classesIn,
                              bool lookup) {
    try {
        if (IsUsingJoint()) return CheckAllJointClients(fraggle, classesOut, secondPass, classesIn, lookup);
        // Single-life quotes leave after one pass. A multi-life quote makes a second pass unless
        // this is a lookup that already has a rejection reason.
        for (bool first = true;; first = false) {
            const int n = fraggle.ClientNum;
            SetupClient(n, fraggle.Pref != 0, classesIn, fraggle);
            if (CheckAClient(n, fraggle, classesOut, classesIn) == 1) return 1;
            if (!IsMultiLifeOptions()) return 0;
            if (lookup && Count() > 0) return 0;
            if (!first) return 0;
            // A two-life quote checks the same fraggle once more, with fresh marks.
            ClearQueryMarks();
            // Tells the caller that the second pass was begun.
            secondPass = 1;
        }
    } catch (const ExceptionError& error) {
        ReportFailure("CheckAllClients", error);
        return 0;
    }
}

// Checks the one client of a product with a joint entry, or both lives when there is none. Each
// life's check overwrites clientsOk_, so the outcomes are gathered in lost and someKept and
// settled after the loop.
int _CheckIt::CheckAllJointClients(TFraggle& fraggle, uint8_t* classesOut, int16_t& lives, uint8_t* classesIn,
                                   bool lookup) {
    try {
        const bool bothLives = NoJointEntry();
        const int16_t caller = fraggle.ClientNum;
        int order[2] = {fraggle.ClientNum, fraggle.ClientNum};
        int count = 1;
        if (bothLives) {
            lives = 2;
            // The older life comes last, so the data left in the fraggle is that life's, as the
            // code after the loop expects.
            order[0] = OtherClient();
            order[1] = OlderClient();
            count = 2;
        }
        bool lost[2] = {};
        bool someKept = false;
        for (int i = 0; i < count; ++i) {
            const int n = order[i];
            if (bothLives) {
                GetClientFraggle(fraggle, n);
                fraggle.ClientNum = static_cast<int16_t>(n);
                // The preferred class is dropped before SetupClient, which takes it from the
                // fraggle.
                if (GetClassSubstituted()) fraggle.Pref = 0;
            }
            SetupClient(n, fraggle.Pref != 0, classesIn, fraggle);
            if (CheckAClient(n, fraggle, classesOut, classesIn) == 1) return 1;
            if (lookup && bothLives && Count() > 0) return 0;
            // A substituted class counts as losing the preferred one, whatever the check found.
            if (GetClassSubstituted()) clientsOk_ = false;
            lost[i] = !clientsOk_;
            if (clientsOk_) someKept = true;
        }
        if (bothLives) {
            bothNotPreferred_ = lost[0] && lost[1];
            // The fraggle goes on as the query's, refilled with the older life:
            // the joint premiums are client 0's, whichever client that life is.
            fraggle.ClientNum = caller;
        }
        // One life keeping its class is enough. If the other life keeps it and the older one loses
        // it, clientsOk_ is false after the loop and is set to true here, while bothNotPreferred_
        // stays false.
        if (someKept && !GetClassSubstituted()) clientsOk_ = true;
        return 0;
    } catch (const ExceptionError& error) {
        ReportFailure("CheckAllJointClients", error);
        return 0;
    }
}

// Prepares the fraggle's class and sex for client n. A client number other than 1 uses slot 0.
void _CheckIt::SetupClient(int n, bool preferred, const uint8_t* classesIn, TFraggle& fraggle) {
    const int client = n == 1 ? 1 : 0;
    ClearAges(client);
    fraggle.Pref = preferred ? 1 : 0;
    // Without class bytes everything reads as zero. A value of 5 means preferred and smoker,
    // without plus.
    const uint8_t bits = classesIn ? classesIn[2 * client] : 0;
    // A joint product keeps the smoker value already in the fraggle.
    if (!IsUsingJoint()) fraggle.Smoker = (bits >> 2) & 1;
    // In multi-life quotes the class bits override the preferred argument, which was stored a few
    // lines above.
    if (IsMultiLifeOptions()) {
        fraggle.Pref = bits & 1;
        fraggle.Plus = (bits >> 1) & 1;
        // The later lives' fee reductions come from the policy fee tables.
        if (_Prod::Record().secondLifeFee) LoadRateHeader();
    }
    // Runs before the joint rule, which replaces its result when it gives a sex number of 0 or
    // more.
    SetSexNum(fraggle);
    // An equivalent life is priced at the sex its joint rule gives, not the
    // first client's.
    if (const int sex = JointEntrySexNum(); sex >= 0) fraggle.SexNum = static_cast<int16_t>(sex);
}

// Selects the joint entry, runs the product checks and writes the granted class back. An error
// counts as not passed, so the product is not quoted on a half-done check.
int _CheckIt::CheckAClient(int n, TFraggle& fraggle, uint8_t* classesOut, uint8_t* classesIn) {
    try {
        if (IsUsingJoint()) {
            JointClass* joint = ActiveJointClass();
            const TWinCat* category = Category();
            TInfoRec* info = GetInfoRec();
            if (joint && category && info) {
                // FindEntry gets a copy, so changes it makes to the fraggle do not reach the
                // query. It has to run before GetInitial1Prod, whose checks ask which joint entry
                // is current.
                TFraggle copy = fraggle;
                OneProdJointEngine engine(*this, info->ClientInfo);
                joint->FindEntry(copy, _Prod::GetCategory(), 1, engine);
            }
        }
        double minimum = minimumPremium_;
        if (GetInitial1Prod(n, minimum, fraggle) != 1) return 1;
        const int client = n == 1 ? 1 : 0;
        // Either array may be null. The granted class also goes into classesIn, so a later pass
        // starts from it.
        for (uint8_t* classes : {classesIn, classesOut}) {
            if (!classes) continue;
            uint8_t& bits = classes[2 * client];
            // Clears preferred and plus but keeps the smoker bit: 5 becomes 4 when the preferred
            // class is lost.
            bits = static_cast<uint8_t>(bits & ~3u);
            if (fraggle.Pref && clientsOk_) bits |= 1;
            if (fraggle.Plus) bits |= 2;
        }
        return 0;
    } catch (const ExceptionError& error) {
        ReportFailure("CheckAClient", error);
        return 1;
    }
}

// Checks one client on a copy of the fraggle and sends failures to the rejection dispatch. The
// dispatch may itself return 1, and CheckAClient then goes on as if the client had passed. The 0
// returned on an error is read there as a refusal.
int _CheckIt::GetInitial1Prod(int n, double& minimumPremium, TFraggle& fraggle) {
    try {
        TFraggle copy = fraggle;
        copy.ClientNum = static_cast<int16_t>(n);
        if (IsUsingJoint()) {
            // The equivalent age must be in the copy before CheckProduct loads rates and tests
            // ages with it.
            if (const JointClass* joint = ActiveJointClass()) {
                if (TInfoRec* info = GetInfoRec()) {
                    OneProdJointEngine engine(*this, info->ClientInfo);
                    joint->ApplyEquivalentAge(copy, engine);
                }
            }
        }
        CheckProduct(minimumPremium, copy, minimumModalPremium_);
        minimumPremium_ = minimumPremium;
        // CheckProduct may change the copy's class, so the preferred flag is read back after it.
        clientsOk_ = copy.Pref != 0;
        if (GetCurrent() == 0 && Count() == 0) {
            // Only a completed premium check of a plain single-life, non-budget product is kept
            // for TakePremiumCheck; elsewhere later steps may change what it read.
            if (premiumCheckState_ == PremiumCheck::Run && !IsUsingJoint() && !IsMultiLifeOptions() &&
                !IsBudgetProduct(_Prod::Record().productKind))
                premiumCheckState_ = PremiumCheck::Kept;
            return 1;
        }
        const int client = n == 1 ? 1 : 0;
        const double premium = GetPremiumValue(client, 0, fraggle.OrigAge, 0);
        // The details of the refusal are stored before the dispatch that follows.
        SetInfo(minimumPremium, minimumModalPremium_, client, IsMultiLifeOptions() ? 1 : 0, copy, GetModeNumber(),
                premium);
        return HandleRejectionCase();
    } catch (const ExceptionError& error) {
        ReportFailure("GetInitial1Prod", error);
        return 0;
    }
}

// Runs the checks in order: ratings, client class, rates, then the limits that need rates.
// Forgetting the earlier premium check comes first, so an early return cannot leave an old one in
// force.
void _CheckIt::CheckProduct(double& minimumPremium, TFraggle& fraggle, double& minimumModalPremium) {
    premiumCheckState_ = PremiumCheck::None;
    // A joint product already refused for reason 23 keeps that reason; Clear is not reached.
    if (IsUsingJoint() && GetCurrent() == 23) return;
    Clear();
    if (GetCurrent() == 0) CheckRatings(fraggle);
    const int client = ClientOf(fraggle);
    ClearClientTable(client);
    // A client without a usable class stops here, before rates are loaded.
    if (CheckClientClass(fraggle)) return;
    bool belowMinimum = false;
    // Sets belowMinimum, which the minimum premium tests in the next call depend on.
    SetupClientRates(true, belowMinimum, fraggle);
    CheckProductForClient(minimumPremium, belowMinimum, minimumModalPremium, fraggle);
}

// Compares the company's ratings with those asked for and settles the face amount. Lower numbers
// are better and 0 means unrated: when 4 is wanted, 3 passes, while 5 and 0 are rejected.
void _CheckIt::CheckRatings(TFraggle& fraggle) {
    Raise(0);
    const char wanted = fraggle.CompanyRating;
    if (wanted > 0) {
        if (fraggle.RatingType == 'B') {
            // Asking for any rating lets unrated companies through too, so it must be tested
            // before the company's own value.
            if (wanted != kAnyBestRating) {
                const int best = CompanyBestRating();
                if (best == 0 || best > wanted) Push(21);
            }
            const char categ = fraggle.CompanyCateg;
            // The size class is tested on its own, so a company can collect both reasons 21 and
            // 22.
            if (categ > 0 && categ != kAnyBestCategory) {
                const int size = CompanyBestCategory();
                if (size == 0 || size > categ) Push(22);
            }
        } else if (fraggle.RatingType == 'W') {
            const int weiss = _Prod::Record().weissRating;
            if (wanted != kAnyWeissRating && (weiss == 0 || weiss > wanted)) Push(RejectWeissRating);
        }
    }
    // A budget product's face amount is worked out from the budget and replaces the one in the
    // caller's fraggle, so the later checks and rates use it.
    if (!IsExtendedFormat() && IsBudgetProduct(_Prod::Record().productKind)) {
        TFraggle budget = fraggle;
        fraggle.FaceAmount = static_cast<float>(CalcBudgetFace(budget));
    } else {
        budgetFace_ = fraggle.FaceAmount;
    }
}

// Tests waiver, return of premium, premium, state and minimum premium in that order. A missing
// factor or premium ends the checks, since the minimums would have nothing to compare.
void _CheckIt::CheckProductForClient(double& minimumPremium, bool belowMinimum, double& minimumModalPremium,
                                     TFraggle& fraggle) {
    const ProductRecord& record = _Prod::Record();
    TInfoRec* info = GetInfoRec();
    const int agentState = info ? info->xstate_num : 0;
    // Both age limits are inclusive. States are numbered from 1 and bits from 0, so state 1 tests
    // bit 0; with no state the bit is -1, which BitSet reports as not excluded.
    waiverAllowed_ = !IsMultiLifeOptions() && record.waiverFirstAge <= fraggle.OrigAge &&
                     fraggle.OrigAge <= record.waiverLastIssueAge &&
                     fraggle.FaceAmount <= record.waiverMaximumFace.get() &&
                     !BitSet(record.waiverStatesNotOffered, sizeof record.waiverStatesNotOffered, agentState - 1);
    waiverWanted_ = waiverAllowed_;

    if (IsROPProduct() && !CheckROPFactor(fraggle)) return;

    bool noWaiverPremium = false, nominal = false;
    double premium = 0, waiverPremium = 0;
    // Taken before the check so that it holds what the check was given. If nominalPremium_ changes
    // below, the key no longer matches and the check is run again later.
    premiumCheck_ = PremiumCheckKeyFor(fraggle);
    if (CheckProductPremium(noWaiverPremium, nominal, premium, waiverPremium, fraggle)) {
        Raise(7);
        return;
    }
    premiumCheckState_ = PremiumCheck::Run;
    if (waiverWanted_) {
        // waiverWanted_ keeps the answer on eligibility, while waiverAllowed_ falls to false if
        // the product has no waiver rate for this client.
        waiverAllowed_ = !noWaiverPremium;
        nominalPremium_ = nominal;
    }

    // Once a product was refused for the state, the rest of the lookup is not.
    if (GetStateWord() == 0 && IsExcludedInState(fraggle)) {
        Push(15);
        SetStateWord(1);
    }

    const TWinCat* category = Category();
    if (IsCanadian() && category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'U' &&
        agentState == 0)
        Push(RejectNoProvince);

    // When both lives are priced together there is one joint premium, so its minimum is tested
    // just once, with the older life.
    if (NoJointEntry() && ClientOf(fraggle) != OlderClient()) return;

    // Lives after the first may have a lower limit of their own, used only in multi-life quotes
    // and only if the record says so.
    minimumPremium = IsMultiLifeOptions() && fraggle.ClientNum > 0 && record.laterLivesMinimumPremium
                         ? record.laterMinimumPremium.get()
                         : record.minimumPremium.get();

    // For a modal quote the modal minimum takes the place of the annual one; this branch returns
    // without testing the latter.
    if (IsModalPremiums() && GetModeNumber() > 0) {
        SelectModalRecord(GetModeNumber());
        const ModalFactorRecord& modal = ModalRecordInUse();
        minimumModalPremium = modal.minimumModalPremium;
        if ((!belowMinimum && modal.spare) || minimumModalPremium == 0) return;
        // Joint premiums are stored under client 0, whichever life is being checked.
        const int client = IsUsingJoint() ? 0 : ClientOf(fraggle);
        TFraggle work = fraggle;
        work.PrColNum = 0;
        const double annual = GetPremiumValue(client, 0, fraggle.OrigAge, 0);
        // A separate modal product's factors are worked out from its own files.
        premiumCheckState_ = PremiumCheck::None;
        // With a minimum of 25.00, a modal premium of 24.996 passes and 24.99 is rejected.
        if (CalcModalYearPremium(annual, work, fraggle.OrigAge) + kCentTolerance < minimumModalPremium) Push(16);
        return;
    }

    const int client = IsUsingJoint() ? 0 : ClientOf(fraggle);
    // A minimum of 0 sets no limit. Where the product allows faces below its minimum, the test
    // applies just to clients quoted below it.
    if ((!belowMinimum && record.belowMinimumFaceAllowed) || minimumPremium == 0) return;
    const double first = GetPremiumValue(client, 0, fraggle.OrigAge, 0);
    // A reduced policy fee lowers the limit by the same amount: a minimum of 100 with a reduction
    // of 15 accepts 84.996 and rejects 84.99.
    if (first + kCentTolerance < minimumPremium - FeeReductionIfApplies(client, fraggle.OrigAge)) Push(17);
}

// Loads the rate and computes the first-year premium, then does the same for the waiver if wanted.
// Column 0 holds the base premium and column 2 the waiver. It works on copies, so the caller's
// fraggle keeps its column.
int _CheckIt::CheckProductPremium(bool& noWaiverPremium, bool& nominalWaiver, double& premium,
                                  double& waiverPremium, const TFraggle& fraggle) {
    TFraggle copy = fraggle;
    copy.PrColNum = 0;
    const int issue = copy.OrigAge;
    // A base rate of 0 means there is no premium for this client, and the caller raises reason 7.
    if (LoadYearRate(true, copy, issue) == 0) return 1;
    if (IsUsingJoint()) copy.WorkingAge = copy.OrigAge;
    double fee = 0;
    premium = CalcYearPremium(fee, copy, issue);
    if (NoJointEntry() && IsSpecialJointProduct()) {
        JointClass* joint = ActiveJointClass();
        TInfoRec* info = GetInfoRec();
        if (joint && info) {
            OneProdJointEngine engine(*this, info->ClientInfo);
            // A premium combined from both lives ends the check here, so the waiver results keep
            // the values the caller set.
            if (joint->CombinePremium(premium, copy, engine)) return 0;
        }
    }
    if (waiverWanted_) {
        TFraggle waiver = copy;
        waiver.PrColNum = 2;
        const double rate = LoadYearRate(true, waiver, issue);
        // A waiver rate of 0.000001 marks a nominal waiver premium.
        nominalWaiver = std::fabs(rate - 0.000001) < 1e-9 && _Prod::Record().waiverType == 3;
        // A missing waiver rate is passed back as a flag, not as a failure: the product can still
        // be quoted without waiver.
        noWaiverPremium = rate == 0;
        if (rate != 0) waiverPremium = CalcYearPremium(fee, waiver, issue);
    }
    return 0;
}

// Collects the inputs of the premium check for a later comparison. The column is set to 0 because
// the check picks its own columns, and a different one in the caller's fraggle must not prevent a
// match.
_CheckIt::PremiumCheckKey _CheckIt::PremiumCheckKeyFor(const TFraggle& fraggle) const {
    PremiumCheckKey key;
    key.fraggle = fraggle;
    key.fraggle.PrColNum = 0;
    key.recordSerial = RecordSerial();
    for (int column = 0; column < 3; ++column) key.bands[column] = static_cast<int16_t>(GetBand(column));
    key.waiverWanted = waiverWanted_;
    key.nominal = nominalPremium_;
    key.rating = GetRatingExtra();
    return key;
}

bool _CheckIt::SameKey(const PremiumCheckKey& a, const PremiumCheckKey& b) {
    const RatingExtra& x = a.rating;
    const RatingExtra& y = b.rating;
    // The fraggle is compared byte by byte, padding included. A stray difference there costs no
    // more than a repeated check, whereas a field left out could let an outdated premium through.
    return std::memcmp(&a.fraggle, &b.fraggle, sizeof a.fraggle) == 0 && a.recordSerial == b.recordSerial &&
           std::memcmp(a.bands, b.bands, sizeof a.bands) == 0 && a.waiverWanted == b.waiverWanted &&
           a.nominal == b.nominal && x.kind == y.kind && x.applyToPremium == y.applyToPremium &&
           x.letter == y.letter && x.appliesToWaiver == y.appliesToWaiver && x.percentage == y.percentage &&
           x.amount == y.amount && x.years == y.years;
}

// Counts and reasons are tested again here, as a rejection may have been added after the check was
// kept. A second call without a new check gives false.
bool _CheckIt::TakePremiumCheck(const TFraggle& fraggle) {
    const bool kept = premiumCheckState_ == PremiumCheck::Kept && GetCurrent() == 0 && Count() == 0 &&
                      !IsUsingJoint() && SameKey(premiumCheck_, PremiumCheckKeyFor(fraggle));
    premiumCheckState_ = PremiumCheck::None;
    return kept;
}

// In a category marked 'R' the product's own flag must be set as well; if not, the Canadian
// special code decides.
bool _CheckIt::IsROPProduct() {
    const TWinCat* category = Category();
    if (category && category->SpecialCase == 'Y' && category->SpecialCaseLetter == 'R' && _Prod::Record().specialCase)
        return true;
    return IsCanadianSpecialCode();
}

// Returns true when return of premium is not in force, as there is then nothing to test. Otherwise
// the record, the face amount's band and the factor for the issue age must all be found.
bool _CheckIt::CheckROPFactor(const TFraggle& fraggle) {
    _VisibleEngine* engine = CurrentEngine();
    const TWinCat* category = Category();
    if (!engine || !engine->ROPInForce() || !category) return true;
    ROPInfoFile_& rop = engine->ROPData();
    char code[5] = {};
    std::memcpy(code, _Prod::RecordProductCode(), 4);
    // Loads the record that the band and factor lookups below work on, so it must come first.
    if (!rop.LoadRecordFor(code, _Prod::GetCategory())) {
        Raise(RejectNoROPFactor);
        return false;
    }
    if (rop.GetBandIndex(fraggle.FaceAmount) == -1) {
        Raise(2);
        return false;
    }
    if (!rop.FindFactor(fraggle, fraggle.OrigAge)) {
        Raise(RejectNoROPFactor);
        return false;
    }
    return true;
}

// An age of -1 stands for no particular age and lies in any span; otherwise both ends are
// included.
bool _CheckIt::InAgeSpan(int age) const { return age == -1 || (ageSpanLow_ <= age && age <= ageSpanHigh_); }

bool _CheckIt::PolicyFeeApplies(int client, int age) const { return FeeReduced(client) && InAgeSpan(age); }

// Gives 0 when no reduction applies, so callers can subtract the result without a test.
double _CheckIt::FeeReductionIfApplies(int client, int age) const {
    return PolicyFeeApplies(client, age) ? FeeReduction(client) : 0;
}

void _CheckIt::ClearFraggle(TFraggle& fraggle) { fraggle = TFraggle{}; }

// Entry -1 means that no single joint entry was selected, so both lives are priced. Without a
// joint class the answer is false.
bool _CheckIt::NoJointEntry() const {
    if (!IsUsingJoint()) return false;
    const JointClass* joint = ActiveJointClass();
    return joint && joint->GetCurrentEntry() == -1;
}

// For these product codes CheckProductPremium lets the joint class combine the two lives'
// premiums.
bool _CheckIt::IsSpecialJointProduct() {
    return IsProdCodeIn({"INDU", "INPU", "INUP", "NOTW", "NOWT", "CATN", "CAVN", "GRAE", "CAWN", "CAUN", "CANR",
                         "CASN", "GREA", "LAUU", "LASU", "TOBR", "TOCR", "TOFR", "MASN", "MANT", "MAPN", "MAQN",
                         "MARN", "NOSR", "INSD", "MAWN", "NORW", "ROYA", "ROPY", "ROYD", "ROEY", "WEPC", "WESC",
                         "WECT", nullptr});
}
