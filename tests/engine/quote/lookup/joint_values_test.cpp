#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/joint_class.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

using engine_callbacks::AcceptAll;

class JointValues : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
        data.Write();
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previous_);
    }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

// Without a joint object the engine answers the stated defaults; switching
// joint quoting off keeps the object and its array.
TEST_F(JointValues, JointSwitchesWithoutAndWithAJointObject) {
    TDJointEqu entry{};
    EXPECT_EQ(engine->GetJointClassFirstToDie(), '4');
    EXPECT_EQ(engine->GetJointEqu(0, entry), 0);
    engine->RecalculateJointAge();
    EXPECT_EQ(engine->Joint(), nullptr);

    // No joint.tab here: the formula groups of first-to-die still make entries.
    engine->GetInfoRec()->FirstToDie = '1';
    engine->SetEngineJoint(true);
    EXPECT_TRUE(engine->IsUsingJoint());
    JointClass* joint = engine->Joint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(ActiveJointClass(), joint);
    EXPECT_EQ(engine->GetJointClassFirstToDie(), '1');
    ASSERT_GT(joint->Count, 0);
    EXPECT_EQ(engine->GetJointEqu(0, entry), 1);
    EXPECT_EQ(engine->GetJointEqu(joint->Count, entry), 0);

    engine->SetEngineJoint(false);
    EXPECT_FALSE(engine->IsUsingJoint());
    EXPECT_EQ(engine->Joint(), joint);

    // A new joint type is taken up by the rebuild, in the same object.
    engine->GetInfoRec()->FirstToDie = '3';
    engine->RecalculateJointAge();
    EXPECT_EQ(engine->Joint(), joint);
    EXPECT_EQ(engine->GetJointClassFirstToDie(), '3');

    // The object goes with the engine, and with it the process-wide pointer.
    engine.reset();
    EXPECT_EQ(ActiveJointClass(), nullptr);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// The premium-change ages of both clients add each client's premium at the
// age it has in the same policy year.
TEST_F(JointValues, PremiumChangeAgesOfBothClientsFollowEachClientsOwnAges) {
    // Client 0 issued at 45, level 100 until 54, then 300; client 1 issued at
    // 40, level 50 until 44, then 80. Policy years from 45: client 1 is 40 +
    // (age - 45), so its change at 45 shows at 50, client 0's at 55.
    for (int age = 45; age < 100; ++age) engine->SetValue(0, 0, age, 0, age < 55 ? 100 : 300);
    for (int age = 40; age < 100; ++age) engine->SetValue(1, 0, age, 0, age < 45 ? 50 : 80);
    engine->SetNumAges(0, 1);
    engine->SetAge(0, 0, 45);
    engine->SetNumAges(1, 1);
    engine->SetAge(1, 0, 40);

    int out = 0;
    int lastYear = 80;
    engine->BuildPremiumAges(45, -1, out, lastYear, false, 1);
    ASSERT_EQ(engine->GetNumAges(-1), 3);
    EXPECT_EQ(engine->GetAge(-1, 0), 45);
    EXPECT_EQ(engine->GetAge(-1, 1), 50);
    EXPECT_EQ(engine->GetAge(-1, 2), 55);
    EXPECT_EQ(out, 0);
}

namespace {

// Rates rise 0.05 a year from 1.00 per thousand at 18, for both sexes.
RateBlockWriter RisingRates() {
    RateBlockWriter block;
    for (int sex = 0; sex < 2; ++sex)
        block.SetRates(0, sex, 0, 0, [](int, int, int age) { return 1.00 + 0.05 * (age - 18); });
    return block;
}

double RateAt(int age) { return 1.00 + 0.05 * (age - 18); }

constexpr double kJointFace = 200000;
constexpr double kJointFee = 60;

// A first-to-die data set of two products that joint quoting prices from both
// lives: FORE (lives' premiums added, 5% off before the fee, a monthly factor
// of 0.0875) and INDU (lives' rates joined with the age-difference factor).
class BothLives : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
        data.Write();
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = 10;
        ProductRecord fore = LevelTermRecord("ACME", "FORE", "Acme Joint Term", {50000}, kJointFee, false);
        fore.monthly.factor.set(0.0875);
        fore.monthly.divisor.set(1);
        fore.monthly.rounding = 'N';
        products.AddProduct(fore, RisingRates());
        products.AddProduct(LevelTermRecord("ACME", "INDU", "Acme Joint Level", {50000}, kJointFee, false),
                            RisingRates());
        products.Save("COMP.D0A", "RATE.D0A");
        // The first engine rebuilds the single-life index; the same files then
        // make the first-to-die set.
        _Engine("", "PELL.PRM", '0', "");
        for (auto [from, to] : {std::pair{"COMP.D0A", "COMP.D1A"}, {"RATE.D0A", "RATE.D1A"}, {"ZEB.PRM", "ZEB.PR1"},
                                {"PELL.PRM", "PELL.PR1"}})
            folder.WriteFile(to, folder.ReadFile(from));
        folder.WriteFile("index.tmp", "");
        engine = std::make_unique<_Engine>("", "PELL.PRM", '1', "");
        ASSERT_TRUE(engine->SettingsLoaded());
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previous_);
    }

    void Couple(int older, int younger) {
        TInfoRec& info = *engine->GetInfoRec();
        info.FirstToDie = '1';
        info.NumberInsured = 2;
        const int ages[2] = {older, younger};
        for (int n = 0; n < 2; ++n) {
            _clientinfo& client = info.ClientInfo[n];
            client.ActualAge = client.NearestAge = static_cast<int16_t>(ages[n]);
            client.FaceAmount = static_cast<float>(kJointFace);
            client.Male = 255;
            client.Smoker = client.Preferred = client.Plus = 0;
        }
        engine->SetEngineJoint(true);
    }

    // The single-product window's quote of product `number` of ACME; the number
    // of year lines.
    int Quote(int number, TOptionSet options) {
        TDFraggleArray fraggles{};
        for (int i = 0; i < 2; ++i) engine->GetClientFraggle(fraggles.Fraggle[i], i);
        fraggles.Fraggle[0].ClientNum = 0;
        fraggles.Fraggle[1].ClientNum = 1;
        TDCompProdIndexes indexes{};
        std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "ACME");
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = static_cast<int16_t>(number);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = 'A';
        TDFamilyRates work{};
        return engine->QuoteSingleProduct(work, fraggles, indexes, options, false, AcceptAll, 0, false, true);
    }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

// The joint premium of the first policy year: the younger life's rate is the
// one of its own age, and the year list starts at the older life's age.
TEST_F(BothLives, FirstToDieCombinationAddsTheYoungerLifeAtItsOwnAge) {
    Couple(50, 40);
    const TOptionSet options = OptionBit(ODMonthly) | OptionBit(ODModalPremiums) | OptionBit(ODUsingJoint);
    ASSERT_GT(Quote(0, options), 0);
    ASSERT_EQ(engine->Joint()->GetCurrentEntry(), -1);
    EXPECT_EQ(engine->GetAge(0, 0), 50);
    // Older 2.60 and younger 2.10 per thousand on 200,000: 520 + 60 fee and
    // 420 without its fee; (1000 - 60) x 0.95 + 60 = 953.00.
    const double rates = (RateAt(50) + RateAt(40)) * kJointFace / 1000;
    EXPECT_NEAR(engine->GetValue(0, 0, 50, 0), RoundToCents(rates * 0.95) + kJointFee, 0.005);
    // The monthly premium is made from the two rates with the policy's one
    // fee: (940 + 60) x 0.0875 = 87.50.
    EXPECT_NEAR(engine->GetValue(0, 1, 50, 0), (rates + kJointFee) * 0.0875, 0.005);

    // The listing shows the product's entry as priced from both lives.
    TDJointEqu entry{};
    bool listed = false;
    for (int i = 0; engine->GetJointEqu(i, entry); ++i)
        if (std::strcmp(entry.CompanyCode, "FORE") == 0) listed = entry.Age == 255;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// INDU joins the two lives' rates with 0.90 up to ten years apart and 0.95
// beyond; the fee is charged once on the joined rate.
TEST_F(BothLives, JoinedRatesTakeTheFactorOfTheAgeDifference) {
    struct Case {
        int younger;
        double factor;
    } cases[] = {{40, 0.90}, {39, 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.younger);
        Couple(50, c.younger);
        ASSERT_GT(Quote(1, OptionBit(ODAnnual) | OptionBit(ODUsingJoint)), 0);
        ASSERT_EQ(engine->Joint()->GetCurrentEntry(), -1);
        EXPECT_EQ(engine->GetAge(0, 0), 50);
        // 10 apart: (2.60 + 2.10) x 0.90 = 4.23; 11 apart: (2.60 + 2.05) x 0.95
        // = 4.4175, kept to the cent as 4.42; per thousand of 200,000 plus 60.
        const double joined = RoundToCents((RateAt(50) + RateAt(c.younger)) * c.factor);
        EXPECT_NEAR(engine->GetValue(0, 0, 50, 0), joined * kJointFace / 1000 + kJointFee, 0.005);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// The waiver of a joint quote priced from both lives is the product's to give:
// an older life past the waiver's last issue age gets none.
TEST_F(BothLives, WaiverFollowsTheProductsIssueAges) {
    // ACME's FORE now with the waiver of the modal term record, at 0.50 per
    // thousand, up to issue age 50.
    ProductFileWriter products;
    products.Header().termFile = 1;
    products.Header().yearLimit = 10;
    ProductRecord fore = ModalWaiverTermRecord();
    ProductRecordTexts texts = ProductTexts(fore);
    std::memcpy(texts.productCode, "FORE", 4);
    SetProductTexts(fore, texts);
    fore.waiverLastIssueAge = 50;
    RateBlockWriter rates = RisingRates();
    rates.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.50; });
    products.AddProduct(fore, rates);
    products.Save("COMP.D1A", "RATE.D1A");
    folder.WriteFile("index.tmp", "");
    engine.reset();
    engine = std::make_unique<_Engine>("", "PELL.PRM", '1', "");
    ASSERT_TRUE(engine->SettingsLoaded());

    struct Case {
        int older;
        double waiver;
    } cases[] = {{48, 0.50 * kJointFace / 1000}, {54, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.older);
        Couple(c.older, 40);
        ASSERT_GT(Quote(0, OptionBit(ODAnnual) | OptionBit(ODUsingJoint)), 0);
        ASSERT_EQ(engine->Joint()->GetCurrentEntry(), -1);
        EXPECT_NEAR(engine->GetValue(0, 0, c.older, 2), c.waiver, 0.005);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
