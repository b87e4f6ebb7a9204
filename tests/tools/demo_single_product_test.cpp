// One renewable demo product quoted year by year for a 45-year-old female
// smoker, read back as the single-product window reads it: its year lines, its
// yearly premiums, and its accumulations and present values, all worked out by
// hand from the demo generator's own rates; and the same client on a whole life
// product, with its guaranteed cash and paid-up values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/xrdatetime.h"
#include "engine/data/value_geometry.h"
#include "engine/quote/lookup/engine.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"
#include "tools/demo_data/demo_rates.h"

namespace {

constexpr int kIssueAge = 45;
constexpr float kSingleFace = 250000;
constexpr int kSexFemale = 1;
// The demo settings: present values at 5.00 % without tax.
constexpr double kInterest = 0.05;
const DemoOptions kSingleOptions{1, false};

int64_t SingleQuoteDay() { return 1797336000; }  // two weeks after the data date

struct SingleQuoteClock {
    SingleQuoteClock() { SetEngineClock(SingleQuoteDay); }
    ~SingleQuoteClock() { SetEngineClock(nullptr); }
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
    for (const DemoProduct& product : PlanProducts(kSingleOptions, companies))
        if (product.category == &TenYearTerm() && product.family == 1 && !product.preferredPlus &&
            product.renewalEndAge > 0)
            return product;
    throw std::logic_error("no renewable ten-year term product");
}

// The face band (from 1): the last one whose lower limit the face reaches.
int BandOf(const DemoProduct& product, double face) {
    const std::vector<double> limits = DemoProductBandLimits(kSingleOptions, product);
    int band = 1;
    for (size_t b = 0; b < limits.size(); ++b)
        if (limits[b] <= face) band = static_cast<int>(b) + 1;
    return band;
}

class DemoSingleProduct : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        WriteDemoData(kSingleOptions);
        product = PickProduct();
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        client.ActualAge = client.NearestAge = kIssueAge;
        client.FaceAmount = kSingleFace;
        client.Male = 0;
        client.Smoker = 1;
        client.Preferred = 0;
        client.Plus = 0;
        FindProduct();
    }

    virtual DemoProduct PickProduct() const { return RenewableProduct(); }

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
            if (engine->GetCategoryUsed() == product.category->letter) {
                engine->ReadRecord(table[i].productNumber - 1);
                const char* code = engine->_Prod::RecordProductCode();
                if (code[1] == '1' && code[3] == 'S') slot = static_cast<int>(i);
            }
            engine->ForceCloseFiles();
        }
        ASSERT_GE(slot, 0) << company;
    }

    // Quotes client 0 through the single-product query and reads the lines
    // back; rows of the accumulation years are set as the window sets them.
    // client: 0 or 1, or -1 for both lives' total.
    std::vector<TRowResult> Quote(TOptionSet options, const std::vector<int>& years = {}, int quoted = 0) {
        TDFraggleArray fraggles{};
        for (int i = 0; i < 2; ++i) {
            TFraggle& fraggle = fraggles.Fraggle[i];
            const _clientinfo& client = engine->GetInfoRec()->ClientInfo[i];
            fraggle.ClientNum = static_cast<int16_t>(i == 0 ? quoted : 0);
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
        indexes._ProductCategory = product.category->letter;
        TDFamilyRates work{};
        const int count =
            engine->QuoteSingleProduct(work, fraggles, indexes, options, false, QuoteAnyway, 0, false, true);
        EXPECT_GT(count, 0);
        quotedLines = count;

        info = TExtraProductInfo{};
        for (auto& row : info.AccumInfo) row.AccumYear = -1;
        for (size_t i = 0; i < years.size(); ++i) info.AccumInfo[i].AccumYear = static_cast<int16_t>(years[i]);
        int16_t singleColumn = 0;
        const int lines = engine->UniqueAgeAndColumnSetup(fraggles, singleColumn, info, quoted, false);
        std::vector<TRowResult> result(static_cast<size_t>(std::max(lines, 0)));
        for (int n = 0; n < lines; ++n) engine->GetOneWorkLine(result[static_cast<size_t>(n)], n, quoted);
        return result;
    }

    // The annual premium of a year, from the generator's rates: the level rate
    // of the issue age (her band) for the ten years, then the renewal rate of
    // each attained age; rates are stored to the cent, the fee of her band is
    // added, and the first year takes the company's discount off both.
    double HandPremium(int age) const {
        if (age >= product.renewalEndAge) return 0;
        const int band = BandOf(product, kSingleFace);
        const bool level = age < kIssueAge + TenYearTerm().years;
        const double rate = level ? DemoProductRate(kSingleOptions, product, DemoClass::Smoker, kSexFemale, band, 0, kIssueAge)
                                  : DemoProductRate(kSingleOptions, product, DemoClass::Smoker, kSexFemale, 1, 1, age);
        const double premium = std::round(rate * 100) / 100 * kSingleFace / 1000 + DemoProductPolicyFee(kSingleOptions, product, band);
        const double discount = age == kIssueAge ? DemoProductFirstYearDiscount(kSingleOptions, product) : 0;
        return std::round(premium * (1 - discount / 100) * 100) / 100;
    }

    PinnedTimeZone zone{"UTC"};
    SingleQuoteClock clock;
    TempFolder folder;
    DemoProduct product;
    std::unique_ptr<_Engine> engine;
    char company[5] = {};
    int slot = -1;
    TExtraProductInfo info{};
    // The year lines the query answered with, which the window shows.
    int quotedLines = 0;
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
    if (DemoProductFirstYearDiscount(kSingleOptions, product) > 0) expectedAges.push_back(kIssueAge + 1);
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

namespace {

// The US set's category of the kind (of those years, for level term).
const DemoCategory& UsCategory(PlanKind kind, int years = 0) {
    for (const DemoCategory& category : DemoCategories())
        if (category.set == '0' && category.kind == kind && (years == 0 || category.years == years)) return category;
    throw std::logic_error("no such category");
}

// The first standard family-1 product of the category (one that renews, when asked).
DemoProduct FirstStandardProduct(const DemoCategory& category, bool renewing) {
    const std::vector<DemoCompany> companies = DemoCompanyList(static_cast<int>(DemoCompanies().size()));
    for (const DemoProduct& product : PlanProducts(kSingleOptions, companies))
        if (product.category == &category && product.family == 1 && !product.preferredPlus &&
            (!renewing || product.renewalEndAge > 0))
            return product;
    throw std::logic_error("no such product");
}

// The same client on the first standard family-1 twenty-year term product
// that renews: its renewal rates stop a year before the end age.
class DemoTwentyYearTerm : public DemoSingleProduct {
protected:
    DemoProduct PickProduct() const override {
        return FirstStandardProduct(UsCategory(PlanKind::LevelTerm, 20), true);
    }
};

}  // namespace

// Both lives' total runs while both pay: to the older life's last premium
// year, where its own lines end too, each year adding the younger life's
// premium at the age it has then.
TEST_F(DemoTwentyYearTerm, MultiLifeTotalEndsWithTheFirstLifesLastPremium) {
    _clientinfo& older = engine->GetInfoRec()->ClientInfo[0];
    _clientinfo& younger = engine->GetInfoRec()->ClientInfo[1];
    younger = older;
    older.ActualAge = older.NearestAge = 56;
    older.FaceAmount = 2500000;
    younger.ActualAge = younger.NearestAge = 44;
    const TOptionSet multiLife = OptionBit(ODAnnual) | OptionBit(ODMultiLife);
    const std::vector<TRowResult> alone = Quote(multiLife, {}, 0);
    ASSERT_EQ(quotedLines, static_cast<int>(alone.size()));
    const std::vector<TRowResult> total = Quote(multiLife, {}, -1);
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(total.empty());
    // The query's own count of lines is the one the window shows.
    EXPECT_EQ(quotedLines, static_cast<int>(total.size()));
    EXPECT_EQ(+total.front().Age, 56);
    EXPECT_EQ(+total.back().Age, +alone.back().Age);
    EXPECT_EQ(+alone.back().Age, product.renewalEndAge - 1);
    const int lastAge = total.back().Age;
    EXPECT_NEAR(engine->GetValue(0, 0, lastAge, 0) + engine->GetValue(1, 0, lastAge - 12, 0),
                +total.back().BasicPremCurr, 0.005);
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

namespace {

// The same client quoted on the first standard family-1 whole life product.
class DemoWholeLifeValues : public DemoSingleProduct {
protected:
    DemoProduct PickProduct() const override { return FirstStandardProduct(UsCategory(PlanKind::WholeLife), false); }
};

}  // namespace

// Each entry is the generator's value per thousand, stored to the cent, times
// the face in thousands (250): 10, 15 and 20 years from issue (ages 55, 60,
// 65), then ages 65, 70 and 75.
TEST_F(DemoWholeLifeValues, CashAndPaidUpValuesOfEachEntryRiseBelowTheFace) {
    Quote(OptionBit(ODAnnual));
    ASSERT_TRUE(info.IsTypeCSVPUV);
    EXPECT_STREQ(info.CSVPUVHeading[0], "Guaranteed");
    EXPECT_STREQ(info.CSVPUVHeading[1], "Current");
    EXPECT_FALSE(info.AreValuesEmpty[0]);
    EXPECT_FALSE(info.AreValuesEmpty[1]);
    double lastCash = 0, lastPaidUp = 0;
    for (int i = 0; i < ValueEntryCount; ++i) {
        SCOPED_TRACE(i);
        const int kind = ValueEntryAges[i];
        const GuaranteedValues hand = WholeLifeValuesAt(kIssueAge, kind < 40 ? kIssueAge + kind : kind);
        const TValues& cash = info.CSOrPUValues[i];
        const TValues& paidUp = info.CSOrPUValues[ValueEntryCount + i];
        EXPECT_EQ(+cash.Age, kind);
        EXPECT_EQ(+paidUp.Age, kind);
        EXPECT_NEAR(+cash.Values[0], std::round(hand.cash * 100) / 100 * kSingleFace / 1000, 0.01);
        EXPECT_NEAR(+paidUp.Values[0], std::round(hand.paidUp * 100) / 100 * kSingleFace / 1000, 0.01);
        EXPECT_EQ(+cash.Values[1], 0);  // one amount an entry
        // Age 65 is also 20 years from issue: the same values.
        EXPECT_GE(+cash.Values[0], lastCash);
        EXPECT_GE(+paidUp.Values[0], lastPaidUp);
        EXPECT_GT(+paidUp.Values[0], +cash.Values[0]);
        EXPECT_LT(+paidUp.Values[0], kSingleFace);
        lastCash = cash.Values[0];
        lastPaidUp = paidUp.Values[0];
    }
    EXPECT_GT(lastCash, 0.3 * kSingleFace);
}

// For every issue age: nothing before the first year ends, then values that
// rise every year, the cash value below what it buys paid up, and both the
// face at 100 once the surrender charge has worn off.
TEST(DemoWholeLifeValueCurve, ValuesRiseEveryYearAndReachTheFaceAtOneHundred) {
    for (int issue = 0; issue <= 85; ++issue) {
        SCOPED_TRACE(issue);
        EXPECT_EQ(WholeLifeValuesAt(issue, issue).cash, 0);
        EXPECT_EQ(WholeLifeValuesAt(issue, 101).cash, 0);
        GuaranteedValues last;
        for (int age = issue + 1; age < 100; ++age) {
            const GuaranteedValues at = WholeLifeValuesAt(issue, age);
            ASSERT_GT(at.cash, last.cash) << age;
            ASSERT_GT(at.paidUp, last.paidUp) << age;
            ASSERT_GT(at.paidUp, at.cash) << age;
            ASSERT_LT(at.paidUp, 1000) << age;
            last = at;
        }
        const GuaranteedValues end = WholeLifeValuesAt(issue, 100);
        EXPECT_NEAR(end.cash, 1000 * std::min(1.0, 0.8 + 0.01 * (100 - issue)), 1e-9);
        EXPECT_NEAR(end.paidUp, end.cash, 1e-9);
    }
}
