// One demo product quoted year by year for a 45-year-old female smoker, read
// back as the single-product window reads it: its year lines, and its
// accumulations and present values worked out by hand from those lines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/xrdatetime.h"
#include "engine/quote/engine.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

constexpr int kIssueAge = 45;
constexpr float kFace = 250000;
// The demo settings: present values at 5.00 % without tax.
constexpr double kInterest = 0.05;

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

class DemoSingleProduct : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        WriteDemoData(DemoOptions{1, false});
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

    // The first company's standard family-1 product of the ten-year term
    // category, as its position in the company's product list.
    void FindProduct() {
        const DemoCategory& category = TenYearTerm();
        for (int c = 0; c < engine->NumCompanies() && slot < 0; ++c) {
            engine->GetCompanyCode(c, company);
            engine->SelectCompany(company);
            TDCompProdIndexes scratch{};
            const char none[4] = {};
            engine->LoadCompanyProducts(scratch, 0, 0, company, none, 0);
            const auto table = engine->ProductTable();
            for (size_t i = 0; i < table.size() && slot < 0; ++i) {
                engine->_ProdRate::OpenFiles(table[i].category);
                if (engine->GetCategoryUsed() == category.letter) {
                    engine->ReadRecord(table[i].productNumber - 1);
                    const ProductRecord& record = engine->_Prod::Record();
                    if (record.productCode[1] == '1' && record.productCode[3] == 'S') slot = static_cast<int>(i);
                }
                engine->ForceCloseFiles();
            }
        }
        ASSERT_GE(slot, 0);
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

    // The annual premium in force at an age: that of the last line at or before it.
    static double PremiumAt(const std::vector<TRowResult>& lines, int age) {
        double premium = 0;
        for (const TRowResult& line : lines)
            if (line.Age <= age) premium = line.BasicPremCurr;
        return premium;
    }

    PinnedTimeZone zone{"UTC"};
    PinnedClock clock;
    TempFolder folder;
    std::unique_ptr<_Engine> engine;
    char company[5] = {};
    int slot = -1;
    TExtraProductInfo info{};
};

}  // namespace

TEST_F(DemoSingleProduct, LinesAtTheIssueAgeAndEachPremiumChange) {
    const std::vector<TRowResult> lines = Quote(OptionBit(ODAnnual));
    // The demo's term products are level for their whole period and end with
    // it: one line, at the issue age, and nothing to renew into.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(+lines[0].Age, kIssueAge);
    EXPECT_GT(+lines[0].BasicPremCurr, 0);
    EXPECT_EQ(+info.RenAge, kIssueAge + 10);
    // No premium changes between the lines: every year of the period pays the
    // line's premium, and the year after the period none.
    for (int age = kIssueAge; age < info.RenAge; ++age)
        EXPECT_EQ(engine->GetValue(0, 0, age, 0), PremiumAt(lines, age)) << age;
    EXPECT_EQ(engine->GetValue(0, 0, info.RenAge, 0), 0);
}

TEST_F(DemoSingleProduct, AccumulationsAndPresentValuesFollowTheLines) {
    const std::vector<TRowResult> lines = Quote(OptionBit(ODAnnual));
    ASSERT_FALSE(lines.empty());
    const int renewalAge = info.RenAge;
    const std::vector<int> years{5, 10, 15};

    struct Case {
        TDOptionState option;
        double netRate;
    };
    for (const Case c : {Case{ODAccumOn, 0.0}, Case{ODPresentValue, kInterest}}) {
        Quote(OptionBit(ODAnnual) | OptionBit(c.option), years);
        for (size_t row = 0; row < years.size(); ++row) {
            // Premiums paid at the start of each year, discounted to the issue
            // date (plain sums without interest); the capital solver leaves 0.001
            // after the last payment. A duration past the product's end has none.
            const int n = years[row];
            double expected = 0;
            if (kIssueAge + n <= renewalAge) {
                expected = 0.001 / std::pow(1 + c.netRate, n - 1);
                for (int k = 0; k < n; ++k)
                    expected += PremiumAt(lines, kIssueAge + k) / std::pow(1 + c.netRate, k);
            }
            EXPECT_NEAR(info.AccumInfo[row].AccumInfo[0], expected, 0.005) << c.option << " year " << n;
        }
    }
}
