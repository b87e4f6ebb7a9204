// health.dat: each demo company's underwriting criteria, one record per product
// code and health status, written through the health store. Most products have
// their own records, some share another product's through its secondary codes,
// and a few have none (the analysis then does not know).

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/vfile.h"
#include "engine/health/health_records.h"
#include "engine/health/health_store.h"
#include "tools/demo_data/demo_files.h"
#include "tools/demo_data/demo_random.h"

namespace {

// Far above every other stream of the set (the joint pricing ends below 800,000).
constexpr uint64_t kHealthStream = 1000000;
// The header list holds 3,000 records; the largest set stops short of it.
constexpr int kMaxRecords = 2996;
constexpr int kHeightStepOf5ft8 = 14;

// How strictly one company underwrites, drawn once.
struct Underwriting {
    int regularWeightAt5ft8 = 260;  // pounds, male, regular classes
    int preferredMargin = 35;       // preferred classes allow this much less
    int systolic = 145;
    int cholesterol = 260;
    float hdlRatio = 6.0f;
    // Picks one of two record layouts for weight, driving and family alike. CriteriaRecord sets
    // the matching ValidBits from the same flag, so the setters and the bits must keep testing it
    // the same way.
    bool byAge = false;        // weight, family and driving tables by age
    bool twoPressureTables = false;
    bool unisex = false;
};

// The stream depends only on the seed and the company, so all primaries of a company get the same
// limits although this runs again for each of them. The draws are taken in a fixed order; a new
// one belongs at the end, or the values after it change.
Underwriting DrawUnderwriting(uint64_t seed, int company) {
    DemoRandom random = DemoRandom::Stream(seed, kHealthStream + static_cast<uint64_t>(company));
    Underwriting u;
    u.regularWeightAt5ft8 = random.Between(228, 292);
    u.preferredMargin = random.Between(25, 45);
    u.systolic = random.Between(138, 152);
    u.cholesterol = random.Between(240, 300);
    u.hdlRatio = static_cast<float>(random.Between(45, 70)) / 10.0f;
    u.byAge = random.Chance(0.4);
    u.twoPressureTables = random.Chance(0.5);
    u.unisex = random.Chance(0.2);
    return u;
}

// A number of a product code that is the same on every machine.
uint64_t CodeNumber(const std::string& code) {
    // A base-131 hash: "AB" gives 65 * 131 + 66 = 8581. Unsigned char keeps bytes above 127
    // independent of the sign of char, and uint64_t overflow wraps by definition. The remainder
    // keeps the callers' streams within kHealthStream + 500000 to + 599999; two codes with the
    // same remainder share their draws.
    uint64_t number = 0;
    for (unsigned char c : code) number = number * 131 + c;
    return number % 100000;
}

// Statuses 0 and 1 are the non-smoker classes, 2 and 3 the smoker ones, with the preferred class
// first in each pair.
bool Preferred(int status) { return status == 0 || status == 2; }
bool Smoker(int status) { return status >= 2; }

// Maximum weights by height: about five and a half pounds an inch around the
// limit at 5 ft 8 in; women a little lighter.
int16_t WeightLimit(int at5ft8, int sex, int step) {
    // Multiplying before dividing keeps the half pounds: from 260, step 20 for a woman gives 260 +
    // 33 - 22 = 271. The floor of 120 lifts the lowest results: 183 at step 0 for a woman would
    // come to 84.
    const int limit = at5ft8 + (step - kHeightStepOf5ft8) * 11 / 2 - sex * 22;
    return static_cast<int16_t>(std::max(limit, 120));
}

// Expects a zeroed record, since the Allow flags not set here must read 0 for non-smokers. The
// MaxMin fields work in two directions: for a smoker 40 cigarettes is laxer than 20, for a
// non-smoker 1 year is laxer than 5.
void SetTobacco(THealthProdRecord& record, int status) {
    TTobaccoInfo& t = record.TobaccoInfo;
    if (Smoker(status)) {
        t.AllowCigarettes = t.AllowCigars = t.AllowPipes = t.AllowChewingTobacco = t.AllowOtherNicotine = 1;
        t.MaxMinAllowCigarettes = Preferred(status) ? 20 : 40;
        t.MaxMinAllowCigars = Preferred(status) ? 4 : 12;
    } else {
        // Non-smoker classes: years since the last use.
        t.MaxMinAllowCigarettes = Preferred(status) ? 5 : 1;
        t.MaxMinAllowCigars = Preferred(status) ? 3 : 1;
        t.MinAllowPipe = Preferred(status) ? 3 : 1;
        t.MinAllowChewingTobacco = Preferred(status) ? 3 : 1;
        t.MinAllowOtherNicotine = Preferred(status) ? 2 : 1;
        // Regular classes take an occasional cigar.
        if (!Preferred(status)) {
            t.AllowCigars = 1;
            t.MaxMinAllowCigars = 2;
        }
    }
}

void SetWeight(THealthProdRecord& record, const Underwriting& u, int status, int family) {
    // From 260 with a margin of 35, a preferred class in family 5 starts at 260 - 35 + 8 = 233. By
    // age, the three bands then start at 233, 241 and 249.
    const int at5ft8 = u.regularWeightAt5ft8 - (Preferred(status) ? u.preferredMargin : 0) + (family % 3) * 4;
    if (!u.byAge) {
        record.WeightInfo.IsUniSex = u.unisex ? 1 : 0;
        for (int sex = 0; sex < 2; ++sex)
            for (int step = 0; step < HeightSteps; ++step)
                record.WeightInfo.MaxWeight[sex][step] = WeightLimit(at5ft8, sex, step);
        return;
    }
    // Older applicants may weigh a little more.
    static const uint8_t kBands[3][2] = {{18, 39}, {40, 59}, {60, 90}};
    TWeightDetailsNew& details = record.WeightDetailsNew;
    details.IsUniSex = u.unisex ? 1 : 0;
    details.NumTables = 3;
    for (int t = 0; t < 3; ++t) {
        details.WeightInfoNew[t].AgeFrom = kBands[t][0];
        details.WeightInfoNew[t].AgeTo = kBands[t][1];
        for (int sex = 0; sex < 2; ++sex)
            for (int step = 0; step < HeightSteps; ++step)
                details.WeightInfoNew[t].MaxWeight[sex][step] = WeightLimit(at5ft8 + t * 8, sex, step);
    }
}

void SetBloodPressure(THealthProdRecord& record, const Underwriting& u, int status) {
    TBPressureDetails& bp = record.BPDetails;
    bp.BPBase.IsUniSex = 1;
    bp.BPBase.NumberOfTables = u.twoPressureTables ? 2 : 1;
    const int strict = Preferred(status) ? 10 : 0;
    for (int t = 0; t < bp.BPBase.NumberOfTables; ++t) {
        TBPressureInfo& info = bp.bpi[t][0];
        // The second table takes treated clients at tighter pressures.
        const bool medicated = t == 1 || !Preferred(status);
        info.AllowMedication = medicated ? 1 : 0;
        // Where medication is not allowed, 24 months must have passed since the last of it. Where
        // it is allowed that wait is 0, and MedControlDuration asks for 12 (preferred) or 6
        // instead.
        info.NumMonthsSinceLastMedicated = static_cast<int16_t>(medicated ? 0 : 24);
        info.MedControlDuration = static_cast<int16_t>(medicated ? (Preferred(status) ? 12 : 6) : 0);
        static const uint8_t kToAges[3] = {39, 59, 99};
        info.NumRanges = 3;
        for (int r = 0; r < 3; ++r) {
            TBPressureRow& row = info.BPressureRow[r];
            row.FromAge = static_cast<uint8_t>(r == 0 ? 0 : kToAges[r - 1] + 1);
            row.ToAge = kToAges[r];
            // With 145 drawn, a preferred class in the second table from age 60 gets 145 - 10 + 10
            // - 5 = 140 systolic, and 90 - 5 + 4 - 2 = 87 for the other pressure.
            row.MaxSystolicBloodPressure = static_cast<int16_t>(u.systolic - strict + r * 5 - t * 5);
            row.MaxDystolicBloodPressure = static_cast<int16_t>(90 - strict / 2 + r * 2 - t * 2);
        }
    }
}

void SetCholesterol(THealthProdRecord& record, const Underwriting& u, int status) {
    TCholesterolDetails& c = record.CDetails;
    c.CBase.IsUniSex = 1;
    c.CBase.NumberOfTables = 1;
    TCholesterolInfo& info = c.ci[0][0];
    info.AllowMedication = Preferred(status) ? 0 : 1;
    info.NumMonthsSinceLastMedicated = 12;
    info.MedControlDuration = Preferred(status) ? 0 : 6;
    info.NumRanges = 2;
    static const uint8_t kToAges[2] = {49, 99};
    for (int r = 0; r < 2; ++r) {
        TCholesterolRow& row = info.CholesterolRow[r];
        row.FromAge = static_cast<uint8_t>(r == 0 ? 0 : 50);
        row.ToAge = kToAges[r];
        // From a drawn 260 and a ratio of 6.0, a preferred class gets 230 and 5.0 up to age 49,
        // then 240 and 5.5.
        row.MaxCh = static_cast<int16_t>(u.cholesterol - (Preferred(status) ? 30 : 0) + r * 10);
        row.MaxHDLRatio = u.hdlRatio - (Preferred(status) ? 1.0f : 0.0f) + static_cast<float>(r) * 0.5f;
    }
}

void SetDrivingInfo(TBaseTableInfo& base, TDrivingInfo& di, int status) {
    base.IsUniSex = 1;
    base.NumberOfTables = 2;
    di.Reckless = Preferred(status) ? 5 : 3;
    di.Dwi = Preferred(status) ? 10 : 5;
    di.Suspended = Preferred(status) ? 5 : 3;
    di.MoreThanOneAccident = Preferred(status) ? 3 : 2;
    di.DrivingRow[0][0] = {static_cast<uint8_t>(Preferred(status) ? 1 : 2), 36};
    di.DrivingRow[1][0] = {static_cast<uint8_t>(Preferred(status) ? 2 : 4), 60};
}

void SetDriving(THealthProdRecord& record, const Underwriting& u, int status) {
    if (!u.byAge) {
        SetDrivingInfo(record.DDetails.DBase, record.DDetails.di, status);
        return;
    }
    TDrivingDetailsNew& details = record.DrivingDetailsNew;
    details.NumberOfAgeTables = 2;
    details.ddAge[0].AgeFrom = 16;
    details.ddAge[0].AgeTo = 24;
    details.ddAge[1].AgeFrom = 25;
    details.ddAge[1].AgeTo = 99;
    // Drivers of 16 to 24 get the limits of status 0 whatever the record's class, so a regular
    // smoker's record holds Dwi 10 for them and 5 from age 25.
    for (int a = 0; a < 2; ++a) SetDrivingInfo(details.ddAge[a].DBase, details.ddAge[a].di, a == 0 ? 0 : status);
}

void SetFamilyInfo(TFamilyInfo& info, int status) {
    // Deaths of parents or siblings before 60 of heart disease or cancer;
    // preferred classes also count those who only contracted it.
    info.Cutoff[0] = {static_cast<uint8_t>(Preferred(status) ? 1 : 2), 60, 0};
    if (Preferred(status)) info.Cutoff[1] = {2, 60, 1};
    for (int d : {CVD, CAD, CVA, Diabetes, ColonCancer, BreastCancer, ProstateCancer, OvarianCancer})
        info.Diseases[d][0] = 1;
    // Diabetes that was only contracted does not count.
    if (Preferred(status)) info.Diseases[Diabetes][1] = 1;
    info.SizeFixedExtraVars = 4;
}

void SetFamily(THealthProdRecord& record, const Underwriting& u, int status) {
    if (!u.byAge) {
        record.FHDetails.SizeOfFamilyBase = 2;
        record.FHDetails.FHBase = {1, 0};
        SetFamilyInfo(record.FHDetails.fi[0], status);
        return;
    }
    TFamilyDetailsNew& details = record.FHDetailsNew;
    details.NumberOfAgeTables = 1;
    TFamilyDetailsAge& age = details.fiAge[0];
    age.AgeFrom = 0;
    age.AgeTo = 65;
    age.SizeOfFamilyBase = 2;
    age.FHBase = {1, 0};
    SetFamilyInfo(age.fi[0], status);
}

THealthProdRecord CriteriaRecord(const std::string& code, int status, const Underwriting& u, int family,
                                 DemoRandom& random) {
    THealthProdRecord record;
    // The setters write only the entries they need and rely on this for the rest: unused tables,
    // the layout not chosen and flags left off all have to read as 0.
    std::memset(&record, 0, sizeof record);
    TBaseHealthProdHeader& header = record.ProductHeader.HdrBase;
    header.HealthStatus = static_cast<uint8_t>(status);
    // Copies exactly four bytes and adds no terminator, so the code needs at least three
    // characters for the read to stay inside the string.
    std::memcpy(header.ProdCode, code.c_str(), 4);
    uint32_t bits = 1u << PartTobacco | 1u << PartBloodPressure | 1u << PartSubstanceAbuse;
    bits |= 1u << (u.byAge ? PartWeightByAge : PartWeight);
    bits |= 1u << (u.byAge ? PartDrivingByAge : PartDriving);
    // Not every product asks about cholesterol or the family.
    if (random.Chance(0.8)) bits |= 1u << PartCholesterol;
    // These chances are drawn for each record, so the four statuses of one product may differ in
    // the parts they ask about. The sections are filled either way; ValidBits alone records
    // whether they apply.
    if (random.Chance(0.75)) bits |= 1u << (u.byAge ? PartFamilyByAge : PartFamily);
    header.ValidBits = static_cast<int32_t>(bits);
    SetTobacco(record, status);
    SetWeight(record, u, status, family);
    SetBloodPressure(record, u, status);
    SetCholesterol(record, u, status);
    SetDriving(record, u, status);
    SetFamily(record, u, status);
    TSubstanceAbuseInfo& sa = record.SADetails.sa;
    sa.Alcohal = sa.Drugs = 1;
    sa.AlcYearsSinceTreatment = static_cast<uint8_t>(Preferred(status) ? 10 : 5);
    sa.DrugYearsSinceTreatment = static_cast<uint8_t>(Preferred(status) ? 99 : 10);
    return record;
}

}  // namespace

void WriteHealthCriteria(DemoContext& context) {
    // A product with records of its own. The secondaries are codes that share them, so the weight
    // limits follow the primary's family and not theirs.
    struct Primary {
        std::string code;
        std::vector<std::string> secondaries;
        int company = 0;
        int family = 1;
    };
    std::vector<Primary> primaries;
    std::set<std::string> used;
    std::map<int, size_t> lastPrimaryOfCompany;
    int records = 0;
    for (const DemoProduct& product : context.products) {
        const std::string code = ProductCode(context, product);
        // The first product with a code decides for it; a repeat is passed over even if the first
        // one got no records.
        if (!used.insert(code).second) continue;
        DemoRandom draw = DemoRandom::Stream(context.options.seed,
                                             kHealthStream + 500000 + CodeNumber(code));
        // A few companies send no criteria, and some products of the others
        // are not covered at all.
        if (product.company % 6 == 5 || draw.Chance(0.08)) continue;
        auto last = lastPrimaryOfCompany.find(product.company);
        // Only the company's latest primary is considered. When its list is full, the product
        // falls through and may become a primary itself.
        if (last != lastPrimaryOfCompany.end() && draw.Chance(0.25) &&
            primaries[last->second].secondaries.size() < MaxSecondaryCodes) {
            primaries[last->second].secondaries.push_back(code);
            continue;
        }
        // Each primary takes four records, one per status, so 2,996 leaves room for 749. After
        // that a product can still join an earlier primary as a secondary, which costs no record.
        if (records + 4 > kMaxRecords) continue;
        primaries.push_back({code, {}, product.company, product.family});
        // Kept as an index because push_back may move the elements, which would leave a pointer
        // dangling.
        lastPrimaryOfCompany[product.company] = primaries.size() - 1;
        records += 4;
    }

    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, true, true);
    health::_Health store;
    store.WriteFileHeader(file);
    int n = 0;
    for (const Primary& primary : primaries) {
        const Underwriting u = DrawUnderwriting(context.options.seed, primary.company);
        // Here n is the count of records written before this primary (0, 4, 8 and so on), which
        // gives each primary its own stream, below the per-code ones at + 500000. One generator
        // serves all four statuses.
        DemoRandom random = DemoRandom::Stream(context.options.seed, kHealthStream + 300000 + static_cast<uint64_t>(n));
        for (int status = 0; status < 4; ++status) {
            THealthProdRecord record = CriteriaRecord(primary.code, status, u, primary.family, random);
            TBaseHealthProdHeader& header = record.ProductHeader.HdrBase;
            header.NumSecondaryCodes = static_cast<uint8_t>(primary.secondaries.size());
            for (size_t i = 0; i < primary.secondaries.size(); ++i)
                std::memcpy(record.ProductHeader.SecondaryCodes[i], primary.secondaries[i].c_str(), 4);
            // Records are numbered from 1. A failed write throws, so the closing call and the
            // report to the context are not reached.
            if (!store.WriteHealthProdRecord(file, ++n, record))
                throw ExceptionError("health.dat: record could not be written for", primary.code.c_str());
        }
    }
    store.CloseFile(file);
    context.Wrote("health.dat");
}
