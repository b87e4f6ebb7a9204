// One renewable demo product quoted year by year for a 45-year-old female
// smoker, read back as the single-product window reads it: its year lines, its
// yearly premiums, and its accumulations and present values, all worked out by
// hand from the demo generator's own rates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/xrdatetime.h"
#include "engine/quote/engine.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"
#include "tools/demo_data/demo_rates.h"

namespace {

constexpr int kIssueAge = 45;
constexpr float kFace = 250000;
constexpr int kSexFemale = 1;
// The demo settings: present values at 5.00 % without tax.
constexpr double kInterest = 0.05;
const DemoOptions kOptions{1, false};

int64_t QuoteDay() { return 1797336000; }  // two weeks after the data date

struct PinnedClock {
    PinnedClock() { SetEngineClock(QuoteDay); }
    ~PinnedClock() { SetEngineClock(nullptr); }
};

int16_t QuoteAnyway(int16_t, const char*) { return 1; }

const DemoCategory& TenYearTerm() {
    for (const DemoCategory& category : DemoCategories())
        if (category.set == '0' && category.kind == PlanKind::LevelTerm && category.years == 10) return category;
    throw std::logic_error("no ten-year term category");
}

// The first standard family-1 ten-year term product of the plan that renews.
DemoProduct RenewableProduct() {
    const std::vector<DemoCompany> companies = DemoCompanyList(static_cast<int>(DemoCompanies().size()));
    for (const DemoProduct& product : PlanProducts(kOptions, companies))
        if (product.category == &TenYearTerm() && product.family == 1 && !product.preferredPlus &&
            product.renewalEndAge > 0)
            return product;
    throw std::logic_error("no renewable ten-year term product");
}

// The face band (from 1): the last one whose lower limit the face reaches.
int BandOf(const DemoProduct& product, double face) {
    const std::vector<double> limits = DemoProductBandLimits(kOptions, product);
    int band = 1;
    for (size_t b = 0; b < limits.size(); ++b)
        if (limits[b] <= face) band = static_cast<int>(b) + 1;
    return band;
}

class DemoSingleProduct : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        WriteDemoData(kOptions);
        product = RenewableProduct();
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        client.ActualAge = client.NearestAge = kIssueAge;
        client.FaceAmount = kFace;
        client.Male = 0;
        client.Smoker = 1;
        client.Preferred = 0;
        client.Plus = 0;
        FindProduct();
    }

    // The product's position in its company's product list.
    void FindProduct() {
        const std::string code = DemoCompanyList(static_cast<int>(DemoCompanies().size()))
                                     [static_cast<size_t>(product.company)].code;
        std::memcpy(company, code.c_str(), 4);
        engine->SelectCompany(company);
        TDCompProdIndexes scratch{};
        const char none[4] = {};
        engine->LoadCompanyProducts(scratch, 0, 0, company, none, 0);
        const auto table = engine->ProductTable();
        for (size_t i = 0; i < table.size() && slot < 0; ++i) {
            engine->_ProdRate::OpenFiles(table[i].category);
            if (engine->GetCategoryUsed() == TenYearTerm().letter) {
                engine->ReadRecord(table[i].productNumber - 1);
                const ProductRecord& record = engine->_Prod::Record();
                if (record.productCode[1] == '1' && record.productCode[3] == 'S') slot = static_cast<int>(i);
            }
            engine->ForceCloseFiles();
        }
        ASSERT_GE(slot, 0) << company;
    }

    // Quotes client 0 through the single-product query and reads the lines
    // back; rows of the accumulation years are set as the window sets them.
    std::vector<TRowResult> Quote(TOptionSet options, const std::vector<int>& years = {}) {
        TDFraggleArray fraggles{};
        for (int i = 0; i < 2; ++i) {
            TFraggle& fraggle = fraggles.Fraggle[i];
            const _clientinfo& client = engine->GetInfoRec()->ClientInfo[i];
            fraggle.ClientNum = 0;
            fraggle.ClientInfoNum = static_cast<int16_t>(i);
            fraggle.ActualAge = client.ActualAge;
            fraggle.NearestAge = client.NearestAge;
            fraggle.FaceAmount = client.FaceAmount;
            fraggle.Smoker = static_cast<char>(client.Smoker);
            fraggle.SexNum = client.Male ? 0 : 1;
        }
        TDCompProdIndexes indexes{};
        std::memcpy(indexes.CompanyCode, company, 4);
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = static_cast<int16_t>(slot);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = TenYearTerm().letter;
        TDFamilyRates work{};
        const int count =
            engine->QuoteSingleProduct(work, fraggles, indexes, options, false, QuoteAnyway, 0, false, true);
        EXPECT_GT(count, 0);

        info = TExtraProductInfo{};
        for (auto& row : info.AccumInfo) row.AccumYear = -1;
        for (size_t i = 0; i < years.size(); ++i) info.AccumInfo[i].AccumYear = static_cast<int16_t>(years[i]);
        int16_t singleColumn = 0;
        const int lines = engine->UniqueAgeAndColumnSetup(fraggles, singleColumn, info, 0, false);
        std::vector<TRowResult> result(static_cast<size_t>(std::max(lines, 0)));
        for (int n = 0; n < lines; ++n) engine->GetOneWorkLine(result[static_cast<size_t>(n)], n, 0);
        return result;
    }

    // The annual premium of a year, from the generator's rates: the level rate
    // of the issue age (her band) for the ten years, then the renewal rate of
    // each attained age; rates are stored to the cent, the fee of her band is
    // added, and the first year takes the company's discount off both.
    double HandPremium(int age) const {
        if (age >= product.renewalEndAge) return 0;
        const int band = BandOf(product, kFace);
        const bool level = age < kIssueAge + TenYearTerm().years;
        const double rate = level ? DemoProductRate(kOptions, product, DemoClass::Smoker, kSexFemale, band, 0, kIssueAge)
                                  : DemoProductRate(kOptions, product, DemoClass::Smoker, kSexFemale, 1, 1, age);
        const double premium = std::round(rate * 100) / 100 * kFace / 1000 + DemoProductPolicyFee(kOptions, product, band);
        const double discount = age == kIssueAge ? DemoProductFirstYearDiscount(kOptions, product) : 0;
        return std::round(premium * (1 - discount / 100) * 100) / 100;
    }

    PinnedTimeZone zone{"UTC"};
    PinnedClock clock;
    TempFolder folder;
    DemoProduct product;
    std::unique_ptr<_Engine> engine;
    char company[5] = {};
    int slot = -1;
    TExtraProductInfo info{};
};

}  // namespace

TEST_F(DemoSingleProduct, LinesAtTheIssueAgeAndEachPremiumChange) {
    const std::vector<TRowResult> lines = Quote(OptionBit(ODAnnual));
    const int end = product.renewalEndAge;
    EXPECT_EQ(+info.RenAge, end);
    // Convertible for the level period (the demo's cap of 70 is later).
    EXPECT_EQ(+info.ConAge, kIssueAge + 10);

    // Level for ten years, then a new premium every year to the end age: a line
    // at 45 (and at 46 after a first-year discount), and one at each age from 55
    // to the last year.
    std::vector<int> expectedAges{kIssueAge};
    if (DemoProductFirstYearDiscount(kOptions, product) > 0) expectedAges.push_back(kIssueAge + 1);
    for (int age = kIssueAge + 10; age < end; ++age) expectedAges.push_back(age);
    ASSERT_EQ(lines.size(), expectedAges.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(+lines[i].Age, expectedAges[i]) << i;
        EXPECT_NEAR(+lines[i].BasicPremCurr, HandPremium(expectedAges[i]), 0.005) << expectedAges[i];
    }
    // The renewal premium starts well above the level one and keeps rising.
    const size_t renewal = expectedAges.size() - static_cast<size_t>(end - kIssueAge - 10);
    EXPECT_GT(+lines[renewal].BasicPremCurr, 2 * lines[renewal - 1].BasicPremCurr);
    for (size_t i = renewal + 1; i < lines.size(); ++i) EXPECT_GT(+lines[i].BasicPremCurr, +lines[i - 1].BasicPremCurr) << i;

    // Every year between the lines pays the hand premium too; none is due at
    // the end age.
    for (int age = kIssueAge; age <= end; ++age)
        EXPECT_NEAR(engine->GetValue(0, 0, age, 0), HandPremium(age), 0.005) << age;
}

TEST_F(DemoSingleProduct, AccumulationsAndPresentValuesFollowTheYearlyPremiums) {
    // Inside the level period, across its end, and well into the renewal years.
    const std::vector<int> years{5, 10, 15, 25};
    struct Case {
        TDOptionState option;
        double netRate;
    };
    for (const Case c : {Case{ODAccumOn, 0.0}, Case{ODPresentValue, kInterest}}) {
        Quote(OptionBit(ODAnnual) | OptionBit(c.option), years);
        ASSERT_GE(product.renewalEndAge, kIssueAge + years.back());
        for (size_t row = 0; row < years.size(); ++row) {
            // Premiums paid at the start of each year, discounted to the issue
            // date (plain sums without interest); the capital solver leaves 0.001
            // after the last payment.
            const int n = years[row];
            double expected = 0.001 / std::pow(1 + c.netRate, n - 1);
            for (int k = 0; k < n; ++k) expected += HandPremium(kIssueAge + k) / std::pow(1 + c.netRate, k);
            EXPECT_NEAR(+info.AccumInfo[row].AccumInfo[0], expected, 0.01) << c.option << " year " << n;
        }
    }
}
