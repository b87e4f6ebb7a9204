#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/quote/engine.h"
#include "engine/quote/joint_class.h"
#include "tests/engine/quote/engine_fixture.h"

namespace {

using namespace engine_fixture;

std::vector<std::string> g_reports;
void Collect(const char* text) { g_reports.emplace_back(text); }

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
