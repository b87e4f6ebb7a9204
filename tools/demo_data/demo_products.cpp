// The company/product and rate files of every category, the separate monthly
// products, and the return-of-premium factors that go with their products.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/base/zebutil.h"
#include "engine/data/product_writer.h"
#include "engine/data/rop_writer.h"
#include "tools/demo_data/demo_files.h"
#include "tools/demo_data/demo_random.h"
#include "tools/demo_data/demo_rates.h"

namespace {

constexpr int kFirstIssueAge = 18;
constexpr int kWaiverLastIssueAge = 55;
constexpr int kWaiverLastRateAge = 64;
constexpr float kMaximumFace = 10000000.0f;
constexpr float kIllnessMaximumFace = 2000000.0f;
// Faces agents quote most; a drawn band limit is one of them or one of the
// category's own limits.
constexpr double kCommonFaces[] = {100000, 250000, 500000, 1000000, 2500000, 5000000};

// The drawn products take their company's layout: the category's first limit,
// then those of up to five faces the company drew that lie inside the
// category's faces. The joint products keep the category's limits, less the
// top one for companies that do not offer it.
std::vector<double> BandLimits(uint64_t seed, const DemoProduct& product, const CompanyTerms& terms) {
    const DemoCategory& category = *product.category;
    std::vector<double> limits = category.bandLimits;
    if (!product.code.empty()) {
        if (terms.fewerBands) limits.pop_back();
        return limits;
    }
    DemoRandom random =
        DemoRandom::Stream(seed, demo_stream::BandLayout + static_cast<uint64_t>(product.company));
    std::vector<double> candidates(std::begin(kCommonFaces), std::end(kCommonFaces));
    const int picks = random.Between(0, 5);
    const double first = limits.front();
    const double top = category.kind == PlanKind::CriticalIllness ? kIllnessMaximumFace : kMaximumFace;
    limits.assign(1, first);
    for (int i = 0; i < picks; ++i) {
        const size_t pick = static_cast<size_t>(random.Between(0, static_cast<int>(candidates.size()) - 1));
        if (candidates[pick] > first && candidates[pick] < top) limits.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    std::sort(limits.begin(), limits.end());
    return limits;
}

// A quarter of the companies take 5 or 10 % off the first year's premium of
// their products; never on joint products.
double FirstYearDiscount(uint64_t seed, const DemoProduct& product) {
    if (!product.code.empty()) return 0;
    DemoRandom random =
        DemoRandom::Stream(seed, demo_stream::FirstYearDiscount + static_cast<uint64_t>(product.company));
    return random.Chance(0.25) ? 5.0 * random.Between(1, 2) : 0;
}

// The joint products charge one fee whatever the face.
double BandFee(const DemoProduct& product, const CompanyTerms& terms, int band) {
    const double fee = product.category->kind == PlanKind::CriticalIllness ? terms.policyFee / 2 : terms.policyFee;
    return product.code.empty() ? fee - 5 * (band - 1) : fee;
}

// One fee a band, in all three fee tables, which the period thresholds (never
// reached) leave to the first; one fee for all is a single fee.
void SetBandFees(RateScaleSection& scale, const std::vector<double>& fees) {
    scale.singleFee = std::adjacent_find(fees.begin(), fees.end(), std::not_equal_to<>()) == fees.end() ? 1 : 0;
    scale.feeThreshold1 = scale.feeThreshold2 = 255;
    for (size_t b = 0; b < fees.size() && b < 6; ++b)
        for (LeF32* table : {scale.feeTable1, scale.feeTable2, scale.feeTable3}) table[b].set(static_cast<float>(fees[b]));
}

// A class a product record prices: its [preferred][smoker] entry and its rates.
struct ClassSlot {
    int preferred;
    int smoker;
    DemoClass riskClass;
};

std::vector<ClassSlot> ClassesOf(const DemoProduct& product) {
    if (product.preferredPlus) return {{1, 0, DemoClass::PreferredPlus}};
    return {{0, 0, DemoClass::Regular}, {0, 1, DemoClass::Smoker}, {1, 0, DemoClass::Preferred},
            {1, 1, DemoClass::PreferredSmoker}};
}

bool IsTermFile(const DemoCategory& category) {
    return category.kind == PlanKind::LevelTerm || category.kind == PlanKind::ReturnOfPremium ||
           category.kind == PlanKind::CriticalIllness;
}

// The header of a category's product file: term files carry the level period as
// their year limit; the others name their plan kind and pay for life.
void SetUpHeader(ProductFileWriter& writer, const DemoCategory& category) {
    ProductFileHeader& header = writer.Header();
    if (IsTermFile(category)) {
        header.termFile = 1;
        if (category.coverToAge > 0) {
            header.kind = '4';
            header.yearLimit = 77;
        } else {
            header.kind = '3';
            header.yearLimit = static_cast<uint8_t>(category.years);
            header.termYears = static_cast<uint8_t>(category.years);
        }
        return;
    }
    switch (category.kind) {
    case PlanKind::TermTo100: header.kind = '4'; break;  // "GT1"
    case PlanKind::WholeLife: header.kind = '2'; break;  // "GWL"
    default: header.kind = '3'; break;                   // "AT1"
    }
    header.payKind = '1';
}

// Bit n - 1 for state or province n, least significant bit of byte 0 first.
template <size_t Size>
void SetBit(uint8_t (&bits)[Size], int n) {
    if (n >= 1 && static_cast<size_t>(n - 1) < 8 * Size)
        bits[(n - 1) / 8] = static_cast<uint8_t>(bits[(n - 1) / 8] | 1 << ((n - 1) % 8));
}

void SetModalBlock(StoredModalBlock& block, float factor, float minimum) {
    block.factor.set(factor);
    block.divisor.set(1.0f);
    block.modalFee.set(0.0f);
    block.minimumModalPremium.set(minimum);
    block.laterLifeModalFee.set(0.0f);
    block.rounding = 'N';
}

struct Pricing {
    double factor;  // company and product
    const LevelRateCurve* curve;
};

double Rate(const DemoCategory& category, const Pricing& pricing, DemoClass riskClass, int sex, int band, int age) {
    double rate = pricing.curve->At(age) * ClassFactor(riskClass) * BandFactor(band) * pricing.factor;
    if (sex == 1) rate *= FemaleFactor(category.kind);
    return std::clamp(rate, 0.05, MaximumStoredRate);
}

// Table 0 the level rates by issue age; table 1 the yearly renewal rates by
// attained age, which every band shares.
double TableRate(const DemoCategory& category, const Pricing& pricing, DemoClass riskClass, int sex, int band,
                 int table, int age) {
    if (table == 0) return Rate(category, pricing, riskClass, sex, band, age);
    double rate = RenewalRate(category.kind, age) * ClassFactor(riskClass) * pricing.factor;
    if (sex == 1) rate *= FemaleFactor(category.kind);
    return std::clamp(rate, 0.05, MaximumStoredRate);
}

void SetClasses(ProductRecord& record, const DemoProduct& product) {
    const DemoCategory& category = *product.category;
    for (const ClassSlot& slot : ClassesOf(product)) {
        record.firstIssueAge[slot.preferred][slot.smoker] = kFirstIssueAge;
        record.maximumIssueAge[slot.preferred][slot.smoker] =
            static_cast<uint8_t>(slot.smoker ? category.maxSmokerIssueAge : category.maxIssueAge);
        uint8_t* flag = slot.preferred ? (slot.smoker ? &record.hasPreferredSmoker : &record.hasPreferredNonSmoker)
                                       : (slot.smoker ? &record.hasSmoker : &record.hasNonSmoker);
        *flag = 1;
    }
    record.preferredPlus = product.preferredPlus ? 1 : 0;
}

// Renewal, conversion and the years premiums are paid.
void SetDuration(ProductRecord& record, const DemoProduct& product) {
    const DemoCategory& category = *product.category;
    if (product.renewalEndAge > 0) {
        // Level for the period, then a fresh rate every year from the renewal
        // table (the second duration table, which the index steps to after the
        // first row) until the end age.
        record.fixedRenewal = 1;
        record.renewalAge = static_cast<uint8_t>(product.renewalEndAge);
        RateScaleCore& core = record.scale[0].core;
        core.durationTables = 2;
        core.scheduleFlag = 1;
        core.scheduleEntries[0] = static_cast<uint8_t>(category.years);
        core.scheduleValues[0] = 1;
    } else if (category.coverToAge > 0) {
        record.fixedRenewal = 1;
        record.renewalAge = static_cast<uint8_t>(category.coverToAge);
    } else {
        // Term products end with their level period; the others run to 100.
        record.renewalYearsAdded = static_cast<uint8_t>(category.years > 0 ? category.years : 100);
        record.renewalAge = 100;
    }
    if (IsTermFile(category)) {
        record.conversionYearsFromSplit = static_cast<uint8_t>(category.years > 0 ? category.years : 10);
        record.conversionCapFromSplit = 70;
        return;
    }
    // Premiums are payable for life: no premium-duration digits to describe.
    record.noDurationGeometry = 1;
    record.durationEndAge = 100;
    record.durationYears = 99;
    // Level for life: a schedule whose first entry is 0 sets the level period,
    // where the year limit of the last term file opened would otherwise
    // re-price the product.
    record.scale[0].core.scheduleFlag = 1;
    record.scale[0].core.scheduleValues[0] = 99;
}

// The current scale: one duration table a band, a policy fee a band, rates
// for both sexes, hundreds digits for the dearest ages.
void SetScale(ProductRecord& record, const DemoCategory& category, const std::vector<double>& limits,
              const std::vector<double>& fees, const CompanyTerms& terms) {
    for (int s = 0; s < 2; ++s)
        std::snprintf(record.scale[s].label, sizeof record.scale[s].label, "%s", s == 0 ? "Current" : "Guaranteed");
    RateScaleSection& scale = record.scale[0];
    const int bands = static_cast<int>(limits.size());
    scale.core.durationTables = 1;
    scale.core.bandCount = static_cast<uint8_t>(bands);
    for (int b = 0; b < bands; ++b) scale.core.bandLimits[b].set(static_cast<float>(limits[static_cast<size_t>(b)]));
    scale.ownDurationTables = 1;
    SetBandFees(scale, fees);
    const bool illness = category.kind == PlanKind::CriticalIllness;
    scale.ageStep = 1;
    scale.femaleRates = 1;
    scale.hundredsTable = 1;
    scale.hundredsFirstAge = kFirstIssueAge;
    for (auto& minimum : record.minimumFaces) minimum.set(static_cast<float>(limits.front()));
    record.maximumFace.set(illness ? kIllnessMaximumFace : kMaximumFace);
    record.minimumPremium.set(illness ? 150.0f : 100.0f);
    SetModalBlock(record.monthly, terms.monthlyFactor, 10);
    SetModalBlock(record.quarterly, terms.quarterlyFactor, 25);
    SetModalBlock(record.semiAnnual, terms.semiAnnualFactor, 50);
}

// Waiver of premium as a percentage of the base rate, one table for
// non-smokers and one for smokers.
void SetWaiver(ProductRecord& record) {
    record.waiverOffered = 1;
    record.waiver.durationTables = 1;
    record.waiver.bandCount = 1;
    record.waiverFirstAge = kFirstIssueAge;
    record.waiverLastIssueAge = kWaiverLastIssueAge;
    // The engine offers the "Waivers" option up to this age.
    record.waiverMaxAge = kWaiverLastIssueAge;
    record.waiverLastRateAgePlus1 = kWaiverLastRateAge + 1;
    record.waiverSmoker = 1;
    record.waiverType = 1;
    record.waiverRounding = 'N';
    record.waiverMaximumFace.set(3000000.0f);
}

// A company sells in its own country only, and some products not in New York.
void SetAvailability(ProductRecord& record, const DemoCompany& company, const DemoProduct& product) {
    if (company.canadian) {
        for (int state = 1; state <= GetStateCount(false); ++state) SetBit(record.statesNotOffered, state);
        return;
    }
    if (!company.bothCountries)
        for (int province = 1; province <= GetStateCount(true); ++province)
            SetBit(record.provincesNotOffered, province);
    if ((product.company + product.family + product.category->codePrefix) % 4 == 0) {
        SetBit(record.statesNotOffered, GetStateNum(false, "NY(B)"));
        SetBit(record.statesNotOffered, GetStateNum(false, "NY(NB)"));
    }
}

ProductRecord MakeRecord(const DemoContext& context, const DemoProduct& product, int number) {
    const DemoCategory& category = *product.category;
    const CompanyTerms& terms = context.terms[static_cast<size_t>(product.company)];
    const DemoCompany& company = context.companies[static_cast<size_t>(product.company)];
    ProductRecord record = NewProductRecord(company.code.c_str(), ProductCode(context, product).c_str(),
                                            ProductName(context, product).c_str());
    record.nearestAge = terms.nearestAge ? 1 : 0;
    record.lastRateAge = static_cast<uint8_t>(category.maxIssueAge);
    SetClasses(record, product);
    const std::vector<double> limits = BandLimits(context.options.seed, product, terms);
    std::vector<double> fees;
    for (int band = 1; band <= static_cast<int>(limits.size()); ++band) fees.push_back(BandFee(product, terms, band));
    SetScale(record, category, limits, fees, terms);
    if (const double discount = FirstYearDiscount(context.options.seed, product); discount > 0) {
        record.firstYearDiscount = 1;
        record.discountPercent.set(static_cast<float>(discount));
    }
    SetDuration(record, product);
    // A renewable product's tables run to the last age a premium is due.
    if (product.renewalEndAge > 0) record.lastRateAge = static_cast<uint8_t>(product.renewalEndAge - 1);
    const bool waiverKind = category.kind == PlanKind::LevelTerm || category.kind == PlanKind::TermTo100 ||
                            category.kind == PlanKind::WholeLife || category.kind == PlanKind::ReturnOfPremium;
    if (terms.waiver && waiverKind) SetWaiver(record);
    SetAvailability(record, company, product);
    if (category.kind == PlanKind::ReturnOfPremium) record.specialCase = 1;
    record.nameCodeNumber.set(static_cast<uint16_t>(number));
    const int64_t date = UnixDate(DemoDataYear, DemoDataMonth, DemoDataDay);
    record.rateCardDate.set(static_cast<uint32_t>(date));
    record.enteredDate.set(static_cast<uint32_t>(UnixDate(DemoDataYear - 1, 6, 1)));
    record.changedDate.set(static_cast<uint32_t>(date));
    std::snprintf(record.rateCardReference, sizeof record.rateCardReference, "RC%04d-%02d", DemoDataYear,
                  DemoDataMonth);
    return record;
}

// Rates by band and age, one duration table each; the writer lays them out as
// the record describes them.
void SetRates(RateBlockWriter& block, const DemoCategory& category, const DemoProduct& product, const Pricing& pricing,
              const ProductRecord& record) {
    for (const ClassSlot& slot : ClassesOf(product))
        for (int sex = 0; sex < 2; ++sex) {
            auto rate = [&category, pricing, slot, sex](int band, int table, int age) {
                return TableRate(category, pricing, slot.riskClass, sex, band, table, age);
            };
            block.SetRates(0, sex, slot.preferred, slot.smoker, rate);
        }
    if (record.waiverOffered)
        for (int smoker = 0; smoker < 2; ++smoker)
            block.SetRates(2, 0, 0, smoker, [smoker](int, int, int age) { return WaiverPercent(age, smoker != 0); });
}

// The guaranteed cash values (value table 2, read into the cash grid) and
// paid-up values (value table 0, the paid-up grid) of a whole life product, per
// thousand of face in hundredths, one single amount an entry, the same for
// every class, sex and face: the years and ages the engine asks for
// (ValueEntryAges), by issue age.
void SetCashValues(ProductRecord& record, RateBlockWriter& block) {
    constexpr int kPaidUpTable = 0;
    constexpr int kCashTable = 2;
    constexpr int kHundredthsWidth = 3;
    WholeLifeValues values;
    for (int table : {kPaidUpTable, kCashTable}) {
        record.valueTables[table] = 1;
        ValueTableGeometry& geometry = values.tables[table];
        geometry.bandCount = 1;
        std::memcpy(geometry.layout[0], "SSSSSS", ValueEntryCount + 1);
        std::memcpy(geometry.layout[1], "NNNNNN", ValueEntryCount + 1);
        geometry.entryWidth = kHundredthsWidth;
    }
    values.value = [](int table, int, int position, int, int, int issueAge) -> int64_t {
        const int kind = ValueEntryAges[position];
        const int attained = kind < 40 ? issueAge + kind : kind;
        const GuaranteedValues at = WholeLifeValuesAt(issueAge, attained);
        return std::llround(100 * (table == kCashTable ? at.cash : at.paidUp));
    };
    block.SetWholeLifeValues(values);
}

// A whole life product that publishes monthly rates of its own instead of a
// monthly factor: the monthly block of both records says so, and the monthly
// record's rates and fee are monthly amounts, a little dearer than the usual
// factor would make them.
void AddSeparateMonthly(ProductFileWriter& monthly, ProductRecord& record, const DemoProduct& product,
                        const Pricing& pricing, const CompanyTerms& terms) {
    record.monthly.factor.set(1.0f);
    record.monthly.divisor.set(1.0f);
    record.monthly.modalFee.set(0.0f);
    record.monthly.separateModalProduct = 1;
    ProductRecord modal = record;
    std::vector<double> fees;
    for (int band = 1; band <= modal.scale[0].core.bandCount; ++band)
        fees.push_back(BandFee(product, terms, band) * terms.monthlyFactor);
    SetBandFees(modal.scale[0], fees);
    RateBlockWriter block;
    const Pricing monthlyPricing{pricing.factor * terms.monthlyFactor * 1.01, pricing.curve};
    SetRates(block, *product.category, product, monthlyPricing, modal);
    SetCashValues(modal, block);
    monthly.AddProduct(modal, block);
}

std::string FileName(const char* base, const DemoCategory& category) {
    return std::string(base) + ".D" + category.set + category.letter;
}

const DemoCategory* JointCategory(char set, char letter) {
    for (const DemoCategory& category : DemoJointCategories())
        if (category.set == set && category.letter == letter) return &category;
    return nullptr;
}

// A product's price: its company's level, moved a little by a draw of its own.
// The joint products draw from streams of their own, so that adding one leaves
// every other product's rates as they were.
Pricing PricingOf(uint64_t seed, const CompanyTerms& terms, const DemoProduct& product, const LevelRateCurve& curve,
                  bool joint) {
    const DemoCategory& category = *product.category;
    const uint64_t part =
        joint ? demo_stream::JointPricing + static_cast<uint64_t>(product.company) * 1000 +
                    static_cast<uint64_t>(category.set - '0') * 100 + static_cast<uint64_t>(category.letter)
              : demo_stream::ProductPricing + static_cast<uint64_t>(product.company) * 1000 +
                    static_cast<uint64_t>(category.codePrefix) * 10 + static_cast<uint64_t>(product.family);
    DemoRandom random = DemoRandom::Stream(seed, part);
    return Pricing{terms.priceFactor * random.Between(0.97, 1.03) * category.loading, &curve};
}

// COMP.D<set><letter> and RATE.D<set><letter> of one category, and its
// separate monthly pair when a product has one. Joint products have no waiver
// of premium: it is not sold on two lives.
void WriteCategoryFiles(DemoContext& context, const DemoCategory& category, const std::vector<DemoProduct>& plan,
                        const LevelRateCurve& curve, bool joint) {
    ProductFileWriter products;
    ProductFileWriter monthly;
    SetUpHeader(products, category);
    SetUpHeader(monthly, category);
    int number = 0;
    for (const DemoProduct& product : plan) {
        if (product.category != &category) continue;
        ++number;
        const CompanyTerms& terms = context.terms[static_cast<size_t>(product.company)];
        const Pricing pricing = PricingOf(context.options.seed, terms, product, curve, joint);
        ProductRecord record = MakeRecord(context, product, number);
        if (joint) {
            record.waiverOffered = 0;
            // Joint quotes are a Canadian setting's: sold in every province.
            std::fill(std::begin(record.provincesNotOffered), std::end(record.provincesNotOffered), uint8_t{0});
        }
        RateBlockWriter block;
        SetRates(block, category, product, pricing, record);
        if (category.kind == PlanKind::WholeLife) SetCashValues(record, block);

        if (!joint && terms.separateMonthly && category.kind == PlanKind::WholeLife)
            AddSeparateMonthly(monthly, record, product, pricing, terms);
        products.AddProduct(record, block);
    }
    if (products.Count() == 0) return;
    const std::string productName = FileName("COMP", category);
    const std::string rateName = FileName("RATE", category);
    products.Save(productName.c_str(), rateName.c_str());
    context.Wrote(productName);
    context.Wrote(rateName);
    if (monthly.Count() == 0) return;
    const std::string monthlyName = FileName("COMPM", category);
    const std::string monthlyRates = FileName("RATEM", category);
    monthly.Save(monthlyName.c_str(), monthlyRates.c_str());
    context.Wrote(monthlyName);
    context.Wrote(monthlyRates);
}

}  // namespace

void WriteProductFiles(DemoContext& context) {
    std::map<const DemoCategory*, LevelRateCurve> curves;
    for (const DemoCategory& category : DemoCategories()) curves.emplace(&category, LevelRateCurve(category));
    for (const DemoCategory& category : DemoCategories())
        WriteCategoryFiles(context, category, context.products, curves.at(&category), false);
}

void WriteIllnessVariantFiles(DemoContext& context) {
    static const std::map<char, std::string> kSuffix{{'5', " ROP Death"}, {'6', " ROP"}, {'7', " ROP+Death"}};
    for (const DemoCategory& variant : DemoIllnessVariantCategories()) {
        // The plain cover's products of the same letter, the refund in their
        // names: a variant's product keeps its plain product's code and draw.
        std::vector<DemoProduct> products;
        for (const DemoProduct& plain : context.products) {
            if (plain.category->set != '4' || plain.category->letter != variant.letter) continue;
            DemoProduct product = plain;
            product.category = &variant;
            product.code = ProductCode(context, plain);
            std::string name = ProductName(context, plain);
            if (const size_t at = name.find("Critical Illness"); at != std::string::npos)
                name.replace(at, std::strlen("Critical Illness"), "CI");
            product.name = (name + kSuffix.at(variant.set)).substr(0, 40);
            products.push_back(product);
        }
        WriteCategoryFiles(context, variant, products, LevelRateCurve(variant), false);
    }
}

void WriteJointProductFiles(DemoContext& context) {
    const std::vector<DemoProduct> products = PlanJointProducts();
    for (const DemoCategory& category : DemoJointCategories())
        WriteCategoryFiles(context, category, products, LevelRateCurve(category), true);
}

std::vector<DemoProduct> PlanJointProducts() {
    std::vector<DemoProduct> out;
    for (const DemoJointProduct& joint : DemoJointProducts()) {
        const DemoCategory* category = JointCategory(joint.set, joint.letter);
        if (!category) continue;
        DemoProduct product;
        product.company = joint.company;
        product.category = category;
        product.code = joint.code;
        product.name = joint.name;
        out.push_back(product);
    }
    return out;
}

double DemoJointRate(const DemoOptions& options, const std::string& code, char set, int sex, DemoClass riskClass,
                     int band, int age) {
    for (const DemoProduct& product : PlanJointProducts()) {
        if (product.code != code || product.category->set != set) continue;
        const LevelRateCurve curve(*product.category);
        const CompanyTerms terms = DrawCompanyTerms(options.seed, product.company);
        return Rate(*product.category, PricingOf(options.seed, terms, product, curve, true), riskClass, sex, band,
                    age);
    }
    return 0;
}

double DemoProductRate(const DemoOptions& options, const DemoProduct& product, DemoClass riskClass, int sex,
                       int band, int table, int age) {
    const LevelRateCurve curve(*product.category);
    const CompanyTerms terms = DrawCompanyTerms(options.seed, product.company);
    return TableRate(*product.category, PricingOf(options.seed, terms, product, curve, false), riskClass, sex, band,
                     table, age);
}

std::vector<double> DemoProductBandLimits(const DemoOptions& options, const DemoProduct& product) {
    return BandLimits(options.seed, product, DrawCompanyTerms(options.seed, product.company));
}

double DemoProductPolicyFee(const DemoOptions& options, const DemoProduct& product, int band) {
    return BandFee(product, DrawCompanyTerms(options.seed, product.company), band);
}

float DemoMonthlyFactor(const DemoOptions& options, const DemoProduct& product) {
    return DrawCompanyTerms(options.seed, product.company).monthlyFactor;
}

double DemoProductFirstYearDiscount(const DemoOptions& options, const DemoProduct& product) {
    return FirstYearDiscount(options.seed, product);
}

double DemoJointPolicyFee(const DemoOptions& options, const std::string& code, char set) {
    for (const DemoProduct& product : PlanJointProducts())
        if (product.code == code && product.category->set == set)
            return DrawCompanyTerms(options.seed, product.company).policyFee;
    return 0;
}

void WriteReturnOfPremiumFile(DemoContext& context) {
    std::vector<RopRecordValues> records;
    for (const DemoCategory& category : DemoCategories()) {
        if (category.kind != PlanKind::ReturnOfPremium) continue;
        // One record a company, naming every product of the category it sells.
        for (int company = 0; company < static_cast<int>(context.companies.size()); ++company) {
            std::string codes;
            for (const DemoProduct& product : context.products)
                if (product.category == &category && product.company == company)
                    codes += (codes.empty() ? "" : ",") + ProductCode(context, product);
            if (codes.empty()) continue;
            RopRecordValues record;
            record.codes = codes;
            record.category = category.letter;
            record.applyFactorToPolicyFee = 'Y';
            record.issueAgeMin = kFirstIssueAge;
            record.issueAgeMax = category.maxIssueAge;
            RopTableValues table;
            table.name = "MN1101.RAT";
            const double companyShift = context.terms[static_cast<size_t>(company)].priceFactor - 1.0;
            for (int age = kFirstIssueAge; age <= category.maxIssueAge; ++age)
                table.factors.push_back(
                    std::round((ReturnOfPremiumFactor(category.years, age) + companyShift) * 10000) / 10000);
            record.tables.push_back(table);
            records.push_back(record);
        }
    }
    RopWriter::Save("ROPFT.000", records);
    context.Wrote("ROPFT.000");
}
