#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/joint/joint_table_writer.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/engine/quote/joint/fake_joint_engine.h"
#include "tests/support/temp_folder.h"

namespace {

JointAgeEntry Entry(const char* code, char category, int age, uint8_t flags = 0) {
    JointAgeEntry entry{};
    std::memcpy(entry.ProductCode, code, 4);
    entry.Category = entry.SavedCategory = category;
    entry.Age = static_cast<int8_t>(age);
    entry.Flags = flags;
    return entry;
}

class JointClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        info_ = std::make_unique<TInfoRec>();
        joint_ = std::make_unique<JointClass>(info_->ClientInfo);
    }
    void SetEntries(std::initializer_list<JointAgeEntry> entries) {
        joint_->Entries = std::make_unique<JointAgeEntry[]>(entries.size());
        int i = 0;
        for (const JointAgeEntry& entry : entries) joint_->Entries[i++] = entry;
        joint_->Count = static_cast<int16_t>(entries.size());
    }

    std::unique_ptr<TInfoRec> info_;
    std::unique_ptr<JointClass> joint_;
};

TEST_F(JointClassTest, RecalculateBuildsSortsAndKeepsTheJointType) {
    TempFolder folder;
    folder.Enter();
    JointMemberShape shape{0, 99, 0, 99, false, false};
    auto constant = [](int, int) {
        JointCell cell;
        cell.Age = 44;
        return cell;
    };
    JointTableWriter writer;
    writer.AddMember("AETN.JL1", shape, {{'1', constant}});
    writer.Write("joint.tab");
    for (int c = 0; c < 2; ++c) {
        info_->ClientInfo[c].Male = 1;
        info_->ClientInfo[c].NearestAge = info_->ClientInfo[c].ActualAge = 40;
    }
    info_->FirstToDie = '1';
    joint_->Recalculate(*info_, JointClass::ArraySize);
    ASSERT_GT(joint_->Count, 1);
    EXPECT_EQ('1', joint_->JointType);
    bool foundAetn = false;
    for (int i = 0; i < joint_->Count; ++i) {
        const JointAgeEntry& entry = joint_->Entries[i];
        EXPECT_EQ(entry.Category, entry.SavedCategory);
        if (i > 0) {
            EXPECT_LE(JointClass::CompareEntries(joint_->Entries[i - 1], entry), 0);
        }
        if (std::memcmp(entry.ProductCode, "AETN", 4) == 0 && entry.Age == 44) foundAetn = true;
    }
    EXPECT_TRUE(foundAetn);

    // Another joint type rebuilds into the same array.
    info_->FirstToDie = '4';
    joint_->Recalculate(*info_, JointClass::ArraySize);
    EXPECT_EQ(0, joint_->Count);
    EXPECT_EQ('4', joint_->JointType);
}

TEST_F(JointClassTest, ADamagedTableLeavesNoEntries) {
    TempFolder folder;
    folder.Enter();
    JointMemberShape shape{0, 99, 0, 99, false, false};
    auto constant = [](int, int) {
        JointCell cell;
        cell.Age = 44;
        return cell;
    };
    JointTableWriter good;
    good.AddMember("AETN.JL1", shape, {{'1', constant}});
    good.Write("joint.tab");
    for (int c = 0; c < 2; ++c) info_->ClientInfo[c].NearestAge = info_->ClientInfo[c].ActualAge = 40;
    info_->FirstToDie = '1';
    joint_->Recalculate(*info_, JointClass::ArraySize);
    ASSERT_GT(joint_->Count, 0);

    const std::string data = JointTableWriter::MemberData(shape, {{'1', constant}});
    JointTableWriter damaged;
    damaged.AddRawMember("BAD.JL1", static_cast<int32_t>(data.size()) + 1, data);
    damaged.Write("joint.tab");
    EXPECT_THROW(joint_->Recalculate(*info_, JointClass::ArraySize), ExceptionError);
    EXPECT_EQ(0, joint_->Count);
    TDJointEqu out{};
    EXPECT_EQ(0, joint_->GetEntry(0, out));
}

TEST_F(JointClassTest, FindEntryTakesTheFirstMatchingEntry) {
    struct Case {
        const char* code;
        char category;
        int16_t allowDot;
        int result, equivalentAge;
    } cases[] = {
        {"ABCD", 'T', 1, 1, 50},   // 'T' comes before 'Z' in the array
        {"ABCD", 'W', 1, 1, 60},   // 'T' passed over, 'Z' taken
        {"NOSR", 'T', 1, 1, -1},   // decided when quoted: priced from both lives
        {"NOSR", 'T', 0, 0, 0},    // '.' passed over without allow-dot
        {"EFGH", 'T', 1, 0, 0},    // no entry
    };
    for (const Case& c : cases) {
        SetEntries({Entry("ABCD", 'T', 50, kJointSmoker), Entry("ABCD", 'Z', 60, kJointMale), Entry("NOSR", '.', 0)});
        // A category left at 'Z' by the previous quote is restored first.
        joint_->Entries[2].Category = 'Z';
        joint_->JointType = '1';
        FakeJointEngine engine(c.code, info_->ClientInfo);
        TFraggle fraggle{};
        EXPECT_EQ(c.result, joint_->FindEntry(fraggle, c.category, c.allowDot, engine)) << c.code << c.category;
        EXPECT_EQ(c.equivalentAge, joint_->GetCurrentEntry()) << c.code << c.category;
        if (c.result && c.equivalentAge > 0) {
            EXPECT_EQ(c.equivalentAge, fraggle.OrigAge);
            EXPECT_EQ(c.equivalentAge == 50 ? 1 : 0, fraggle.SexNum);
            EXPECT_EQ(c.equivalentAge == 50 ? 1 : 0, fraggle.Smoker);
        }
        // Neither client preferred: the class counts as substituted.
        EXPECT_TRUE(engine.substituted);
    }
}

TEST_F(JointClassTest, ApplyEquivalentAge) {
    SetEntries({Entry("ROYA", 'Z', 55, kJointSmoker | kJointPreferred)});
    FakeJointEngine engine("ROYA", info_->ClientInfo);
    TFraggle fraggle{};
    joint_->JointType = '2';
    ASSERT_EQ(1, joint_->FindEntry(fraggle, 'T', 1, engine));
    TFraggle other{};
    other.OrigAge = 30;
    joint_->ApplyEquivalentAge(other, engine);
    EXPECT_EQ(55, other.OrigAge);
    EXPECT_EQ(1, other.SexNum);
    EXPECT_EQ(1, other.Smoker);
    EXPECT_EQ(1, other.Pref);
    // Priced from both lives: the fraggle keeps its own life.
    joint_->EquivalentAge = -1;
    other.OrigAge = 30;
    joint_->ApplyEquivalentAge(other, engine);
    EXPECT_EQ(30, other.OrigAge);
}

TEST_F(JointClassTest, GetEntryListsTheArray) {
    SetEntries({Entry("NOSR", '.', -1, kJointMale | kJointPlus), Entry("TRPA", 'Z', 61, kJointSmoker)});
    TDJointEqu out{};
    ASSERT_EQ(1, joint_->GetEntry(0, out));
    EXPECT_STREQ("NOSR", out.CompanyCode);
    EXPECT_EQ('.', out.Categ);
    EXPECT_EQ(255, out.Age);
    EXPECT_TRUE(out.IsMale);
    EXPECT_TRUE(out.IsPlus);
    EXPECT_FALSE(out.IsSmoker);
    EXPECT_FALSE(out.IsPref);
    ASSERT_EQ(1, joint_->GetEntry(1, out));
    EXPECT_EQ(61, out.Age);
    EXPECT_TRUE(out.IsSmoker);
    EXPECT_EQ(0, joint_->GetEntry(2, out));
    EXPECT_EQ(0, joint_->GetEntry(-1, out));
}

TEST(JointClassFactor, ByProductTypeAndAgeDifference) {
    struct Case {
        const char* code;
        int difference;
        char type;
        double factor;
    } cases[] = {
        {"CATN", 3, '2', 0.94}, {"GRAE", 30, '1', 0.94}, {"SUTL", 0, '1', 1.0},  {"MAWN", 5, '1', 0.97},
        {"WECT", 5, '3', 0.95}, {"STAT", 5, '1', 0.95},  {"STAT", 5, '2', -1.0}, {"TOFR", 5, '1', 0.95},
        {"INDU", 10, '1', 0.90}, {"INDU", 11, '1', 0.95}, {"NOSR", 10, '2', 0.35}, {"NOSR", 11, '2', 0.40},
        {"INSD", 5, '3', -1.0}, {"ABCD", 5, '1', -1.0},  {"INDU", -1, '1', 0.90},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.factor, JointPremiumFactor(c.code, c.difference, c.type))
            << c.code << c.difference << c.type;
}

TEST(JointClassFactor, RoundToFiveDecimals) {
    EXPECT_NEAR(0.12346, JointClass::RoundTo5(0.123456), 1e-12);
    EXPECT_NEAR(1.5, JointClass::RoundTo5(1.499999), 1e-12);
}

// The rate table of a life: rate = base + age / 100, the same in both scales and every band.
void FillRates(FakeJointEngine& engine, double base) {
    for (int age = 0; age < 100; ++age)
        for (int scale = 0; scale < 2; ++scale)
            for (int band = 0; band < 6; ++band) engine.table[age][scale][band] = base + age / 100.0;
}

TEST_F(JointClassTest, CombineRatesJoinsTheYoungerAndOlderTables) {
    struct Case {
        const char* code;
        int difference;
        double (*join)(double younger, double older);
    } cases[] = {
        // MA: each life's rate x 0.97, rounded to 5 decimals.
        {"MASN", 5, [](double y, double o) { return JointClass::RoundTo5(y * 0.97) + JointClass::RoundTo5(o * 0.97); }},
        // LA: each life's rate x 0.95 in cents.
        {"LASU", 5, [](double y, double o) { return RoundToCents(y * 0.95) + RoundToCents(o * 0.95); }},
        // Sum x 0.90 (first-to-die, 10 years apart), in cents.
        {"INDU", 10, [](double y, double o) { return RoundToCents((y + o) * 0.90); }},
        // Sum x 0.95 to three decimals.
        {"WECT", 7, [](double y, double o) { return RoundValue((y + o) * 0.95 * 1000, 'N') * 0.001; }},
        // Sum x 0.94, unrounded.
        {"GREA", 7, [](double y, double o) { return (y + o) * 0.94; }},
    };
    for (const Case& c : cases) {
        joint_->JointType = '1';
        joint_->EquivalentAge = -1;
        FakeJointEngine engine(c.code, info_->ClientInfo);
        engine.older = 0;
        engine.bands[0] = 2;
        engine.bands[1] = 0;  // no band on the guaranteed scale: left alone
        FillRates(engine, 1.234567);
        EXPECT_EQ(0, joint_->CombineRates(40, 1, c.difference, engine));  // younger life: kept
        FillRates(engine, 2.345678);
        EXPECT_EQ(0, joint_->CombineRates(40, 0, c.difference, engine));
        for (int age : {40, 63, 99}) {
            const double younger = 1.234567 + (age - c.difference) / 100.0;
            const double older = 2.345678 + age / 100.0;
            EXPECT_NEAR(c.join(younger, older), engine.table[age][0][1], 1e-9) << c.code << age;
            EXPECT_DOUBLE_EQ(older, engine.table[age][1][1]) << c.code << age;
        }
        EXPECT_DOUBLE_EQ(2.345678 + 0.39, engine.table[39][0][1]) << c.code;  // below the start age
    }
}

TEST_F(JointClassTest, CombineRatesLeavesSingleLifeProductsAlone) {
    joint_->JointType = '1';
    joint_->EquivalentAge = 45;
    FakeJointEngine engine("INDU", info_->ClientInfo);
    FillRates(engine, 1.0);
    joint_->CombineRates(40, 0, 5, engine);
    EXPECT_DOUBLE_EQ(1.5, engine.table[50][0][0]);
}

TEST_F(JointClassTest, CombinePremiumJoinsTheTwoLives) {
    struct Case {
        const char* code;
        char type;
        int youngerAge, olderAge;
        double younger, older;
        int youngerResult;
        double expected;
        int row;  // where the joint premium is stored
    } cases[] = {
        {"INDU", '1', 40, 50, 100.0, 200.0, 0, 270.0, 52},                 // (100 + 200) x 0.90
        {"INDU", '1', 40, 51, 100.0, 200.0, 0, 285.0, 52},                 // 11 years apart: x 0.95
        {"MASN", '1', 40, 50, 10.123456, 20.654321, 0,
         JointClass::RoundTo5(10.123456 * 0.97) + JointClass::RoundTo5(20.654321 * 0.97), 52},  // no cents
        {"INDU", '2', 40, 50, 100.0, 200.0, 1, 105.0, 50},                 // x 0.35 at the older life's age
        {"INDU", '2', 40, 51, 100.0, 200.0, 1, 120.0, 51},                 // x 0.40
    };
    for (const Case& c : cases) {
        joint_->JointType = c.type;
        FakeJointEngine engine(c.code, info_->ClientInfo);
        engine.older = 0;
        engine.bands[0] = 3;
        TFraggle younger{};
        younger.ClientNum = 1;
        younger.OrigAge = static_cast<int16_t>(c.youngerAge);
        TFraggle older{};
        older.ClientNum = 0;
        older.OrigAge = static_cast<int16_t>(c.olderAge);
        older.WorkingAge = 52;
        EXPECT_EQ(c.youngerResult, joint_->CombinePremium(c.younger, younger, engine)) << c.code << c.type;
        EXPECT_EQ(0, joint_->CombinePremium(c.older, older, engine)) << c.code << c.type;
        EXPECT_NEAR(c.expected, engine.table[c.row][0][2], 1e-9) << c.code << c.type << c.olderAge;
    }
}

TEST_F(JointClassTest, CombinePremiumIgnoresOtherProducts) {
    joint_->JointType = '3';
    FakeJointEngine engine("INDU", info_->ClientInfo);
    TFraggle life{};
    EXPECT_EQ(0, joint_->CombinePremium(100.0, life, engine));
    joint_->JointType = '1';
    FakeJointEngine roya("ROYA", info_->ClientInfo);
    roya.older = 0;
    EXPECT_EQ(0, joint_->CombinePremium(100.0, life, roya));
    for (auto& row : roya.table) EXPECT_EQ(0.0, row[0][0]);
}

TEST_F(JointClassTest, RateRowsAreTheSavedTable) {
    FakeJointEngine engine("INDU", info_->ClientInfo);
    FillRates(engine, 1.0);
    joint_->CopyRates(engine);
    EXPECT_DOUBLE_EQ(1.25, joint_->GetRateRow(25, 1)[5]);
    EXPECT_DOUBLE_EQ(0.0, joint_->GetRateRow(399, 0)[0]);
    EXPECT_THROW(joint_->GetRateRow(400, 0), ExceptionError);
}

// A written joint term product TRPA (searched for an equivalent life): regular
// non-smoker and smoker rates, issue ages 18 to 75, one band from 50,000, a
// policy fee of 60.
// Non-smoker rate 1.00 at 18 rising 0.05 a year; smokers double.
class JointClassSearch : public ::testing::Test {
protected:
    void SetUp() override {
        data.Write();
        ProductRecord record = engine_fixture::LevelTermRecord("ACME", "TRPA", "Acme Joint Term", {50000}, 60, true);
        RateBlockWriter block;
        for (int smoker = 0; smoker < 2; ++smoker)
            block.SetRates(0, 0, 0, smoker, [smoker](int, int, int age) { return Rate(age, smoker); });
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = 10;
        products.AddProduct(record, block);
        products.Save("COMP.D0A", "RATE.D0A");
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        engine->_ProdRate::OpenFiles('A');
        engine->LoadProduct(1, true);
        engine->SetUsingJoint(1);
    }
    static double Rate(int age, int smoker) { return (1.00 + 0.05 * (age - 18)) * (smoker ? 2 : 1); }
    void Life(int n, int age, double face, bool smoker) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[n];
        client.FaceAmount = static_cast<float>(face);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = 255;
        client.Smoker = smoker ? 1 : 0;
        client.Preferred = 0;
    }

    TempFolder folder;
    engine_fixture::DataSet data{folder};
    std::unique_ptr<_Engine> engine;
};

TEST_F(JointClassSearch, PricesBothLivesOnTheWrittenProduct) {
    Life(0, 40, 100000, false);
    Life(1, 50, 60000, false);
    engine->GetInfoRec()->FirstToDie = '1';
    JointClass joint(engine->GetInfoRec()->ClientInfo);
    joint.JointType = '1';
    OneProdJointEngine view(*engine, engine->GetInfoRec()->ClientInfo);

    double premium = 0;
    TFraggle life{};
    view.LoadFraggle(life, 0);
    ASSERT_EQ(1, joint.SingleLifePremium(life, 0, 40, premium, view));
    EXPECT_NEAR(Rate(40, 0), premium, 1e-9);
    // Above the maximum issue age the life cannot be priced.
    EXPECT_EQ(0, joint.SingleLifePremium(life, 0, 76, premium, view));

    // Lives 40 and 50, non-smokers: target 0.95 x (2.10 + 2.60) = 4.465. No
    // preferred rates, so the regular pass decides; non-smoker rates stop at
    // 3.85 (age 75), below the target; the smoker rate 2 x (1 + 0.05 x 25) = 4.50
    // at 43 is nearest. Both sexes read the same rates, so the tie goes to the
    // female life by rank.
    TFraggle fraggle{};
    JointAgeEntry entry{};
    ASSERT_EQ(1, joint.FindEquivalentAge(0, fraggle, entry, view));
    EXPECT_EQ(43, joint.EquivalentAge);
    EXPECT_EQ(43, fraggle.OrigAge);
    EXPECT_EQ(1, fraggle.Smoker);
    EXPECT_EQ(1, fraggle.SexNum);
    // The agent's second client keeps the face amount entered for it.
    EXPECT_EQ(60000.0f, engine->GetInfoRec()->ClientInfo[1].FaceAmount);
}

// Registers a joint object for the premium calculation while a test runs.
struct ActiveJoint {
    explicit ActiveJoint(JointClass& joint) { SetActiveJointClass(&joint); }
    ~ActiveJoint() { SetActiveJointClass(nullptr); }
};

TEST_F(JointClassSearch, JointCombinationAddsTheTwoLives) {
    Life(0, 40, 100000, false);
    Life(1, 50, 100000, false);
    engine->GetInfoRec()->FirstToDie = '1';
    engine_fixture::SetCurrentProductCode(*engine, "SSQA");
    JointClass joint(engine->GetInfoRec()->ClientInfo);
    joint.EquivalentAge = -1;
    ActiveJoint active(joint);
    engine->ChooseOlderClient();
    ASSERT_EQ(1, engine->OlderClient());
    for (int life : {engine->OtherClient(), engine->OlderClient()}) {
        TFraggle fraggle{};
        engine->GetClientFraggle(fraggle, life);
        fraggle.ClientNum = static_cast<int16_t>(life);
        const uint8_t classes[4] = {};
        int lastYear = _OneProd::NoYearLimit;
        engine->CalcClientPremiums(false, 0, lastYear, false, classes, fraggle, 0);
    }
    // SSQA charges the fee once: each life is priced without it.
    // First life (40): 2.10 x 100 = 210, kept as client 1's premium.
    EXPECT_NEAR(210.0, engine->GetValue(1, 0, 40, 0), 1e-9);
    // Second life (50): 2.60 x 100 = 260; joint (260 + 210) x 0.95 + 60 = 506.50.
    EXPECT_NEAR(506.5, engine->GetValue(0, 0, 50, 0), 1e-9);

    // A product outside the combination rule keeps the lives apart: the second
    // life's own premium with its fee, 260 + 60.
    engine_fixture::SetCurrentProductCode(*engine, "A10N");
    TFraggle older{};
    engine->GetClientFraggle(older, 1);
    older.ClientNum = 1;
    const uint8_t classes[4] = {};
    int lastYear = _OneProd::NoYearLimit;
    engine->CalcClientPremiums(false, 0, lastYear, false, classes, older, 0);
    EXPECT_NEAR(320.0, engine->GetValue(0, 0, 50, 0), 1e-9);
}

TEST_F(JointClassSearch, BandsOfAnEquivalentLifeIgnoreThePreferredClass) {
    // A face of 40,000 lies below the first band limit (50,000); the product
    // takes such faces from the class's minimum: 30,000 regular, 50,000 preferred.
    ProductRecord& record = engine->_Prod::EditRecord();
    record.minimumFaces[0].set(30000);
    record.minimumFaces[2].set(50000);
    record.belowMinimumFaceAllowed = 1;
    Life(0, 40, 40000, false);
    TFraggle fraggle{};
    engine->GetClientFraggle(fraggle, 0);
    fraggle.Pref = 1;
    engine->ClearMarks();
    engine->SetClientBands(fraggle);
    EXPECT_EQ(0, engine->GetBand(0));
    // Priced as an equivalent life, the band is the regular class's.
    JointClass joint(engine->GetInfoRec()->ClientInfo);
    joint.EquivalentAge = 45;
    ActiveJoint active(joint);
    engine->ClearMarks();
    engine->SetClientBands(fraggle);
    EXPECT_EQ(1, engine->GetBand(0));
    // Priced from both lives, each life keeps its class.
    joint.EquivalentAge = -1;
    engine->ClearMarks();
    engine->SetClientBands(fraggle);
    EXPECT_EQ(0, engine->GetBand(0));
}

}  // namespace
