/*
 * Plans which company sells which product and drives the writing of the whole set. WriteDemoData
 * fills one DemoContext in order: the company list, one set of terms per company at the same
 * index, then the planned products; each writer is handed that same context. The plan draws from
 * streams keyed by the seed, the part of the set and the company, so one company's draws don't
 * shift another's. Products hold an index into the company list and a pointer to their category,
 * from which ProductCode and ProductName build the texts of drawn products.
 */
#include "tools/demo_data/demo_data.h"

#include <algorithm>
#include <cstring>

#include "tools/demo_data/demo_files.h"
#include "tools/demo_data/demo_random.h"

namespace {

// How likely an ordinary company sells a category.
double OfferChance(const DemoCategory& category, const DemoCompany& company) {
    switch (category.kind) {
    case PlanKind::LevelTerm: return category.years == 10 || category.years == 20 ? 0.9 : 0.65;
    // A company selling in both countries counts as Canadian here, but the universal life and
    // return of premium cases look at the canadian flag alone.
    case PlanKind::TermTo100: return company.canadian || company.bothCountries ? 0.9 : 0.45;
    case PlanKind::WholeLife: return 0.5;
    case PlanKind::UniversalLife: return company.canadian ? 0.2 : 0.5;
    case PlanKind::ReturnOfPremium: return company.canadian ? 0.1 : 0.4;
    case PlanKind::CriticalIllness: return 0.7;
    }
    return 0.5;
}

// The preferred plus record goes in before the standard one, and that order is kept in the plan.
// The record stores the address of the category, so the category must outlive the products.
void AddFamily(std::vector<DemoProduct>& out, int company, const DemoCategory& category, int family,
               bool preferredPlus) {
    if (preferredPlus) out.push_back({company, &category, family, true, {}, {}});
    out.push_back({company, &category, family, false, {}, {}});
}

// The largest set: every company gets 17 or 18 records, so that the 299
// companies hold exactly the largest number of products, taken family by family
// across the single-life categories.
void PlanLargest(std::vector<DemoProduct>& out, int companies, const std::vector<const DemoCategory*>& categories) {
    // With 299 companies, 5283 / 299 is 17 and 299 * 17 is 5083, which leaves 200 over. The first
    // 200 companies therefore get 18 records and the other 99 get 17: 3600 + 1683 = 5283. The
    // company count must not be zero.
    const int extra = LargestProductCount - companies * (LargestProductCount / companies);
    for (int company = 0; company < companies; ++company) {
        const int wanted = LargestProductCount / companies + (company < extra ? 1 : 0);
        int made = 0;
        // Family stops at 9 because it becomes a single digit of the product code. One category is
        // already enough for 18 records, as nine families of two classes give exactly that.
        for (int family = 1; family <= 9 && made < wanted; ++family)
            for (const DemoCategory* category : categories)
                for (bool plus : {true, false}) {
                    // The break leaves only the class loop; later categories stop here at once. A
                    // company with 17 records ends on a preferred plus record whose standard
                    // partner is not made.
                    if (made == wanted) break;
                    out.push_back({company, category, family, plus, {}, {}});
                    ++made;
                }
    }
}

// About half the companies let their 10 and 20 year term renew yearly after the
// level period, most of them to 95, the others to 90. The draw has a stream of
// its own, so every other product of the set stays as it was.
void PlanRenewals(uint64_t seed, std::vector<DemoProduct>& products) {
    for (DemoProduct& product : products) {
        const DemoCategory& category = *product.category;
        // Only drawn level term of set '0' may renew; a product with its own code is left alone.
        if (category.set != '0' || category.kind != PlanKind::LevelTerm || !product.code.empty()) continue;
        if (category.years != 10 && category.years != 20) continue;
        // The key holds the company and the period but neither family nor class, so all such
        // records of one company share one decision. Company 12 with 20 years uses TermRenewal +
        // 120 + 2 = 4122.
        DemoRandom random = DemoRandom::Stream(seed, demo_stream::TermRenewal +
                                                         static_cast<uint64_t>(product.company) * 10 +
                                                         static_cast<uint64_t>(category.years / 10));
        // About 35 in 100 renew to 95 and 15 in 100 to 90; the rest keep 0, meaning no renewal.
        if (random.Chance(0.5)) product.renewalEndAge = random.Chance(0.7) ? 95 : 90;
    }
}

}  // namespace

// Counts years from March, so that a leap day is the last day of its year and needs no special
// case. The month must be 1 to 12; nothing is checked.
int64_t UnixDate(int year, int month, int day) {
    // Days from 1970-01-01 in the proleptic Gregorian calendar.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so 399 is taken off a negative year first to round the
    // 400-year era down. That keeps yoe within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    // Month numbers run from March as 0, and the formula gives the days before each: 0 for March,
    // 31 for April, 61 for May.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01. For
    // 2026-12-01, era is 5, yoe 26, doy 275 and doe 9771, giving 20788 days or 1796083200 seconds.
    return (era * 146097 + doe - 719468) * 86400;
}

// Depends on the seed and company index alone, so PlanProducts and WriteDemoData can each call it
// and get the same terms. The draws share one stream, so adding, removing or reordering one
// changes the terms drawn after it.
CompanyTerms DrawCompanyTerms(uint64_t seed, int company) {
    DemoRandom random = DemoRandom::Stream(seed, demo_stream::CompanyTerms + static_cast<uint64_t>(company));
    CompanyTerms terms;
    terms.priceFactor = random.Between(0.88, 1.14);
    terms.policyFee = 40 + 5 * random.Between(0, 12);
    terms.nearestAge = random.Chance(0.4);
    terms.preferredPlus = random.Chance(0.6);
    terms.waiver = random.Chance(0.6);
    terms.fewerBands = random.Chance(0.3);
    // Taken from the index (1, 7, 13 and so on) without a draw, so it is the same for every seed.
    terms.separateMonthly = company % 6 == 1;
    static constexpr float kMonthly[] = {0.085f, 0.0875f, 0.09f};
    static constexpr float kQuarterly[] = {0.26f, 0.2625f, 0.265f};
    static constexpr float kSemiAnnual[] = {0.51f, 0.515f, 0.52f};
    terms.monthlyFactor = kMonthly[random.Between(0, 2)];
    terms.quarterlyFactor = kQuarterly[random.Between(0, 2)];
    terms.semiAnnualFactor = kSemiAnnual[random.Between(0, 2)];
    // The cheaper companies tend to be the better rated ones, as in a real market.
    const int strength = std::clamp(static_cast<int>((1.14 - terms.priceFactor) * 20) + random.Between(0, 2), 0, 6);
    // Strength is subtracted here and in letterGrade but added in bestCategory, so a strong
    // company gets low numbers in the first two and a high one in the third. A price factor of
    // 0.98 gives 3 before the draw; a draw of 1 makes strength 4 and bestRating 3.
    terms.bestRating = std::clamp(7 - strength, 1, 7);
    terms.bestCategory = std::clamp(8 + strength + random.Between(0, 2), 8, 15);
    terms.bestOutlook = random.Between(0, 2);
    terms.letterGrade = std::clamp(9 - strength + random.Between(-1, 1), 1, 12);
    return terms;
}

std::vector<DemoProduct> PlanProducts(const DemoOptions& options, const std::vector<DemoCompany>& companies) {
    std::vector<const DemoCategory*> single, illness;
    // Any set other than '0' counts as illness. The plan keeps these pointers, so the category
    // list must stay in place as long as the products are used.
    for (const DemoCategory& category : DemoCategories())
        (category.set == '0' ? single : illness).push_back(&category);

    std::vector<DemoProduct> out;
    const int count = static_cast<int>(companies.size());
    // This takes the place of the ordinary single-life draw, which the loop below skips when
    // largest is set.
    if (options.largest) PlanLargest(out, count, single);
    // The ordinary companies draw what they sell: one family a category (two,
    // now and then, for the popular term periods), with a preferred plus record
    // where the company has that class.
    const int ordinary = std::min(count, static_cast<int>(DemoCompanies().size()));
    for (int company = 0; company < ordinary && !options.largest; ++company) {
        DemoRandom random =
            DemoRandom::Stream(options.seed, demo_stream::SingleLifePlan + static_cast<uint64_t>(company));
        const DemoCompany& details = companies[static_cast<size_t>(company)];
        const bool plus = DrawCompanyTerms(options.seed, company).preferredPlus;
        for (const DemoCategory* category : single) {
            if (!random.Chance(OfferChance(*category, details))) continue;
            AddFamily(out, company, *category, 1, plus);
            // The second family is drawn only after the first was sold, and has no preferred plus
            // record even if the company has that class.
            if (category->kind == PlanKind::LevelTerm && random.Chance(0.25))
                AddFamily(out, company, *category, 2, false);
        }
    }
    // The critical-illness set is the same in both sizes.
    for (int company = 0; company < ordinary; ++company) {
        DemoRandom random = DemoRandom::Stream(options.seed, demo_stream::IllnessPlan + static_cast<uint64_t>(company));
        const DemoCompany& details = companies[static_cast<size_t>(company)];
        // This decides whether the company sells illness cover at all. A CriticalIllness category
        // is then kept with chance 0.7, so it appears for about 0.6 * 0.7 = 42 in 100 companies.
        if (!random.Chance(0.6)) continue;
        for (const DemoCategory* category : illness)
            if (random.Chance(OfferChance(*category, details))) AddFamily(out, company, *category, 1, false);
    }
    // Comes last because it only marks records already in the plan; it neither adds nor moves any.
    PlanRenewals(options.seed, out);
    return out;
}

// Family must be 1 to 9 to give a digit. Only the company's first letter enters the code, so two
// companies sharing it get equal codes for the same category, family and class.
std::string ProductCode(const DemoContext& context, const DemoProduct& product) {
    if (!product.code.empty()) return product.code;
    std::string code(4, ' ');
    code[0] = product.category->codePrefix;
    code[1] = static_cast<char>('0' + product.family);
    code[2] = context.companies[static_cast<size_t>(product.company)].code[0];
    code[3] = product.preferredPlus ? 'P' : 'S';
    return code;
}

std::string ProductName(const DemoContext& context, const DemoProduct& product) {
    if (!product.name.empty()) return product.name.substr(0, 40);
    const std::string& company = context.companies[static_cast<size_t>(product.company)].name;
    // Takes the first word of the company name; without a space, find returns npos and substr
    // keeps the whole name.
    std::string name = company.substr(0, company.find(' '));
    const DemoCategory& category = *product.category;
    switch (category.kind) {
    case PlanKind::LevelTerm: name += " Level Term " + std::to_string(category.years); break;
    case PlanKind::TermTo100: name += " Term 100"; break;
    case PlanKind::WholeLife: name += " Whole Life"; break;
    case PlanKind::UniversalLife: name += " Guaranteed UL"; break;
    case PlanKind::ReturnOfPremium: name += " ROP Term " + std::to_string(category.years); break;
    case PlanKind::CriticalIllness:
        // A category with a coverToAge is named by that age, and years is used only when it is 0.
        name += category.coverToAge ? " CI to " + std::to_string(category.coverToAge)
                                    : " Critical Illness " + std::to_string(category.years);
        break;
    }
    // Family 1 has no suffix, and the clamp keeps an odd family number inside the table. The class
    // is not part of the name, so both records of a family share it.
    static const char* const kFamilies[] = {"", "", " Select", " Advantage", " Choice", " Prime",
                                            " Value", " Plus", " Classic", " Essential"};
    name += kFamilies[std::clamp(product.family, 0, 9)];
    return name.substr(0, 40);
}

DemoSummary WriteDemoData(const DemoOptions& options) {
    DemoContext context;
    context.options = options;
    context.companies =
        DemoCompanyList(options.largest ? LargestCompanyCount : static_cast<int>(DemoCompanies().size()));
    // terms must stay parallel to companies, since a product's company index serves for both.
    for (size_t i = 0; i < context.companies.size(); ++i)
        context.terms.push_back(DrawCompanyTerms(options.seed, static_cast<int>(i)));
    context.products = PlanProducts(options, context.companies);

    // The plan is complete before the first writer runs. An exception from a writer ends the run
    // and leaves the files already written in place.
    WriteSettingsFiles(context);
    WriteCategoryFiles(context);
    WriteCompanyFiles(context);
    WriteProductFiles(context);
    WriteJointProductFiles(context);
    WriteIllnessVariantFiles(context);
    WriteJointTables(context);
    WriteReturnOfPremiumFile(context);
    WriteProvincialTaxes(context);
    WriteDownloadSources(context);
    WriteUpdateDates(context);
    WriteIndexMarker(context);
    WriteRatingGuideTemplate(context);
    WriteHealthCriteria(context);
    WriteMedicalRequirements(context);
    WriteGuideArchive(context);
    WriteFormsLibrary(context);

    context.summary.companies = static_cast<int>(context.companies.size());
    // The conditional picks which counter to increment. The file names in the summary were
    // gathered by the writers through Wrote.
    for (const DemoProduct& product : context.products)
        ++(product.category->set == '0' ? context.summary.products : context.summary.illnessProducts);
    return context.summary;
}
