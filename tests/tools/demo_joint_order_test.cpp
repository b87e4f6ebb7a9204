// Joint quotes of the Canadian demo set whichever life is entered first: the
// comparison row, the single-product window's year lines and the rates of the
// life the joint rules price agree, in both orders of the two lives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/xrdatetime.h"
#include "engine/pick12_filing/file_rates.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

using engine_callbacks::AcceptAll;
using engine_callbacks::Collect;
using engine_callbacks::g_reports;

const DemoOptions kCanadianJoint{1, true};

// Two weeks after the demo set's data date, 12:00 UTC.
int64_t JointOrderQuoteDay() { return 1797336000; }

// A rate as the rate file stores it: to the cent.
double StoredRate(double rate) { return std::round(rate * 100) / 100; }

struct JointLife {
    int age;
    bool male;
};

// What one product shows for one quote: the comparison row; the first year
// line, the product detail and the Pick 12 filing of the single-product window
// opened on that row.
struct ProductShown {
    std::string product;  // the joint product's code
    int32_t status = -1;
    double rowAnnual = 0;
    double rowMonthly = 0;
    int lineAge = 0;
    double lineAnnual = 0;
    double lineMonthly = 0;
    double detailAnnual = 0;
    double detailMonthly = 0;
    double detailQuarterly = 0;
    double filedFirstYear = 0;
};

// The equivalent life a joint entry gives a product.
struct EquivalentLife {
    int age = -1;
    bool male = false;
    bool smoker = false;
};

// The demo set, written once for every test of the file.
class CanadianJointMarket {
public:
    CanadianJointMarket() {
        SetEngineClock(JointOrderQuoteDay);
        folder_.Enter();
        WriteDemoData(kCanadianJoint);
        // The first engine rebuilds every data set's product index.
        _Engine first("", "PELL.PRM", '0', "");
    }
    ~CanadianJointMarket() { SetEngineClock(nullptr); }

private:
    PinnedTimeZone zone_{"UTC"};
    TempFolder folder_;
};

void JointOrderMarket() { static CanadianJointMarket market; }

// The joint product of a set whose row shows this product code (three letters).
std::string JointProductOf(char set, const char* rowCode) {
    for (const DemoJointProduct& product : DemoJointProducts())
        if (product.set == set && std::strncmp(product.code, rowCode, 3) == 0) return product.code;
    return rowCode;
}

bool PricedFromBothLives(const std::string& code) { return code == "SUTL" || code == "TORD"; }

class DemoJointOrder : public ::testing::Test {
protected:
    void SetUp() override {
        JointOrderMarket();
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override {
        engine_.reset();
        SetEngineErrorCallback(previous_);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    }

    // Non-smokers of the regular class, as the agent enters them.
    void SetClient(int n, const JointLife& life, float face) {
        _clientinfo& client = engine_->GetInfoRec()->ClientInfo[n];
        client.ActualAge = client.NearestAge = static_cast<int16_t>(life.age);
        client.FaceAmount = face;
        client.Male = life.male ? 255 : 0;
        client.Smoker = 0;
        client.Preferred = 0;
        client.Plus = 0;
    }

    // Every product of a category of the joint type, quoted for the two lives in
    // the order given, annual with monthly: the lookup's rows, then each quoted
    // row opened in the single-product window.
    std::map<std::string, ProductShown> Quote(char type, char letter, const JointLife& first,
                                              const JointLife& second, float face) {
        engine_.reset();
        engine_ = std::make_unique<_Engine>("", "PELL.PRM", type, "");
        TInfoRec& info = *engine_->GetInfoRec();
        info.FirstToDie = type;
        info.NumberInsured = 2;
        info.xstate_num = 9;  // Ontario
        SetClient(0, first, face);
        SetClient(1, second, face);
        engine_->SetEngineJoint(true);
        const TOptionSet options = OptionBit(ODAnnualModal) | OptionBit(ODMonthly) | OptionBit(ODUsingJoint);

        TDFraggleArray clients{};
        clients.Fraggle[1].ClientNum = 1;
        THealthLookupRecord health{};
        int16_t count = 0;
        const char categories[2] = {letter, '\0'};
        const int rows =
            LookUpAllCompanies(*engine_, 0, categories, options, clients, count, nullptr, false, 0, "", 0, health);
        std::map<std::string, ProductShown> shown;
        for (int i = 0; i < rows; ++i) {
            const CompResult row = *engine_->RowAtOrder(i);
            ProductShown product;
            product.product = JointProductOf(type, row.ProductCode);
            product.status = row.Status;
            product.rowAnnual = row.Premium;
            product.rowMonthly = row.SecondPremium;
            if (row.Status == 0) {
                TDCompProdIndexes indexes{};
                TDFraggleArray single{};
                single.Fraggle[0].ClientNum = 0;
                single.Fraggle[1].ClientNum = 1;
                GetSingleProductInfo(*engine_, indexes, single, i);
                TDFamilyRates work{};
                if (engine_->QuoteSingleProduct(work, single, indexes, options, false, AcceptAll, 0, false, true) > 0) {
                    TRowResult line{};
                    engine_->GetOneWorkLine(line, 0, 0);
                    product.lineAge = line.Age;
                    product.lineAnnual = line.BasicPremCurr;
                    product.lineMonthly = line.Column5;
                    TProdDetail detail{};
                    engine_->GetProductDetail(detail);
                    product.detailAnnual = detail.TotalPremium;
                    product.detailMonthly = detail.MonthlyPremium;
                    product.detailQuarterly = detail.QuartPremium;
                    _FileRates filing(*engine_);
                    filing.Open();
                    filing.FileToPick5(0, false, false, single, letter);
                    product.filedFirstYear = filing.Detail().Premium[0][0];
                }
            }
            shown[product.product] = product;
        }
        return shown;
    }

    // The equivalent life the joint array gives a product for the current lives.
    EquivalentLife Equivalent(const std::string& code) {
        TDJointEqu entry{};
        for (int i = 0; engine_->GetJointEqu(i, entry); ++i)
            if (code == entry.CompanyCode && entry.Categ == 'Z')
                return {entry.Age == 255 ? -1 : int{entry.Age}, entry.IsMale != 0, entry.IsSmoker != 0};
        return {};
    }

    std::unique_ptr<_Engine> engine_;
    EngineErrorCallback previous_ = nullptr;
};

struct JointCategoryCase {
    char type;
    char letter;
    // Face band of 500,000 among the category's bands (from 1).
    int band;
};

}  // namespace

// A woman of 45 and a man of 52, each order, in every joint type: each
// product shows the same row, monthly premium and first year line in both
// orders, its row is its year line, and an equivalent life is priced at the
// joint entry's age, sex and smoker status.
TEST_F(DemoJointOrder, EveryJointProductShowsOnePremiumWhicheverLifeIsFirst) {
    constexpr float kFace = 500000;
    const JointLife anne{45, false}, marc{52, true};
    const JointCategoryCase cases[] = {{'1', '5', 3}, {'1', 'G', 4}, {'2', 'G', 4}, {'3', 'G', 4}};
    for (const JointCategoryCase& c : cases) {
        SCOPED_TRACE(std::string("joint type ") + c.type + " category " + c.letter);
        const auto womanFirst = Quote(c.type, c.letter, anne, marc, kFace);
        std::map<std::string, EquivalentLife> equivalents;
        for (const auto& [code, shown] : womanFirst) equivalents[code] = Equivalent(code);
        const auto manFirst = Quote(c.type, c.letter, marc, anne, kFace);
        ASSERT_FALSE(womanFirst.empty());
        ASSERT_EQ(womanFirst.size(), manFirst.size());
        for (const auto& [code, a] : womanFirst) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(manFirst.count(code));
            const ProductShown& b = manFirst.at(code);
            ASSERT_EQ(a.status, 0);
            ASSERT_EQ(b.status, 0);
            EXPECT_DOUBLE_EQ(a.rowAnnual, b.rowAnnual);
            EXPECT_DOUBLE_EQ(a.rowMonthly, b.rowMonthly);
            EXPECT_EQ(a.lineAge, b.lineAge);
            EXPECT_DOUBLE_EQ(a.lineAnnual, b.lineAnnual);
            EXPECT_DOUBLE_EQ(a.lineMonthly, b.lineMonthly);
            EXPECT_DOUBLE_EQ(a.detailQuarterly, b.detailQuarterly);
            for (const ProductShown* shown : {&a, &b}) {
                EXPECT_NEAR(shown->rowAnnual, shown->lineAnnual, 0.005);
                EXPECT_NEAR(shown->rowMonthly, shown->lineMonthly, 0.005);
                EXPECT_GT(shown->rowMonthly, 0);
                EXPECT_NEAR(shown->detailAnnual, shown->lineAnnual, 0.005);
                EXPECT_NEAR(shown->detailMonthly, shown->lineMonthly, 0.005);
                EXPECT_GT(shown->detailQuarterly, 0);
                EXPECT_NEAR(shown->filedFirstYear, shown->lineAnnual, 0.005);
            }
            if (PricedFromBothLives(code)) continue;
            // Priced as one life: the entry's rate, the face in thousands, and the
            // company's policy fee.
            const EquivalentLife life = equivalents.at(code);
            ASSERT_GT(life.age, 0);
            EXPECT_EQ(a.lineAge, life.age);
            const double rate = StoredRate(DemoJointRate(kCanadianJoint, code, c.type, life.male ? 0 : 1,
                                                         life.smoker ? DemoClass::Smoker : DemoClass::Regular,
                                                         c.band, life.age));
            EXPECT_NEAR(a.rowAnnual, rate * kFace / 1000 + DemoJointPolicyFee(kCanadianJoint, code, c.type), 0.005);
        }
    }
}

// Harborview Joint Term 20 (AETN) for Anne, 45, and Marc, 52, non-smokers at
// 500,000: table '3' (male non-smoker, female non-smoker) puts Marc first and
// holds max(52, 45 - 4) plus 3 years for lives 11 years apart: 55, a male (the
// product's rule) non-smoker. The regular male rate at 55 in the third term
// band is 3.88, the company's fee 85.00: 3.88 x 500 + 85.00 = 2,025.00, in both
// orders. Northgate's STUT, from its own table, shows 2,400.00.
TEST_F(DemoJointOrder, TheTermExampleIsPricedAsTheMaleEquivalentLife) {
    const JointLife anne{45, false}, marc{52, true};
    for (bool womanFirst : {true, false}) {
        SCOPED_TRACE(womanFirst ? "Anne first" : "Marc first");
        const auto shown = womanFirst ? Quote('1', '5', anne, marc, 500000) : Quote('1', '5', marc, anne, 500000);
        ASSERT_TRUE(shown.count("AETN") && shown.count("STUT"));
        EXPECT_EQ(DemoJointTableAge('1', 0, 52, 2, 45), 55);
        EXPECT_NEAR(StoredRate(DemoJointRate(kCanadianJoint, "AETN", '1', 0, DemoClass::Regular, 3, 55)) * 500 +
                        DemoJointPolicyFee(kCanadianJoint, "AETN", '1'),
                    2025.00, 0.005);
        EXPECT_NEAR(shown.at("AETN").rowAnnual, 2025.00, 0.005);
        EXPECT_NEAR(shown.at("STUT").rowAnnual, 2400.00, 0.005);
        EXPECT_EQ(shown.at("AETN").lineAge, 55);
    }
}

// Bramblewood Joint UL (SUTL) for two men of 30 and 40 at 100,000, first to
// die, band 2 of the UL bands: the older life's premium with the 50.00 fee,
// 7.35 x 100 + 50.00 = 785.00, plus the younger life's premium of the same
// policy year (age 30) without the fee, 4.85 x 100 = 485.00: 1,270.00 on the
// row whichever man is entered first, with its monthly premium beside it.
// Silverpine's TORD (fee 100.00): 778.00 + 100.00 + 513.00 = 1,391.00, less
// the fee, less 5%, plus the fee: 1,226.45 + 100.00 = 1,326.45.
TEST_F(DemoJointOrder, BothLivesRowIsTheJointPremiumWhenTheYoungerIsEnteredFirst) {
    const JointLife younger{30, true}, older{40, true};
    const double fee = DemoJointPolicyFee(kCanadianJoint, "SUTL", '1');
    const double olderRate = StoredRate(DemoJointRate(kCanadianJoint, "SUTL", '1', 0, DemoClass::Regular, 2, 40));
    const double youngerRate = StoredRate(DemoJointRate(kCanadianJoint, "SUTL", '1', 0, DemoClass::Regular, 2, 30));
    EXPECT_NEAR(olderRate * 100 + fee + youngerRate * 100, 1270.00, 0.005);
    for (bool youngerFirst : {true, false}) {
        SCOPED_TRACE(youngerFirst ? "younger first" : "older first");
        const auto shown =
            youngerFirst ? Quote('1', 'G', younger, older, 100000) : Quote('1', 'G', older, younger, 100000);
        ASSERT_TRUE(shown.count("SUTL") && shown.count("TORD"));
        const ProductShown& sutl = shown.at("SUTL");
        EXPECT_NEAR(sutl.rowAnnual, 1270.00, 0.005);
        EXPECT_NEAR(sutl.rowMonthly, sutl.lineMonthly, 0.005);
        EXPECT_GT(sutl.rowMonthly, 0);
        EXPECT_EQ(sutl.lineAge, 40);
        const ProductShown& tord = shown.at("TORD");
        EXPECT_NEAR(tord.rowAnnual, 1326.45, 0.005);
        EXPECT_NEAR(tord.rowAnnual, tord.lineAnnual, 0.005);
        EXPECT_NEAR(tord.rowMonthly, tord.lineMonthly, 0.005);
    }
}
