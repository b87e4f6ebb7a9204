// The quoting mode table without windows: its switches, made whole or not at
// all, and the category positions and premium modes each mode keeps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/core/program_context.h"
#include "frame/core/quoting_modes.h"
#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"

namespace {

// An engine start that records the letters it was asked for and refuses some.
struct Starts {
    std::string refused;
    std::string letters;
    bool operator()(const QuotingModeState& state) {
        letters += state.engineCategory;
        return refused.find(state.engineCategory) == std::string::npos;
    }
};

TEST(QuotingModes, EachModeStartsTheEngineOnItsOwnDataSet) {
    struct Case {
        QuotingMode mode;
        char letter;
        ModeFamily family;
        bool joint;
        bool plus;
    };
    const Case cases[] = {
        {QuotingMode::SingleLife, '0', ModeFamily::SingleLife, false, false},
        {QuotingModes::JointMode('1'), '1', ModeFamily::Joint, true, true},
        {QuotingModes::JointMode('2'), '2', ModeFamily::Joint, true, true},
        {QuotingModes::JointMode('3'), '3', ModeFamily::Joint, true, true},
        {QuotingModes::JointMode('9'), '1', ModeFamily::Joint, true, true},
        {QuotingModes::CriticalIllnessMode(0), '4', ModeFamily::CriticalIllness, false, false},
        {QuotingModes::CriticalIllnessMode(3), '7', ModeFamily::CriticalIllness, false, false},
        {QuotingModes::CriticalIllnessMode(-1), '4', ModeFamily::CriticalIllness, false, false},
    };
    for (const Case& c : cases) {
        const QuotingModeState& state = QuotingModes::Of(c.mode);
        EXPECT_EQ(state.engineCategory, c.letter);
        EXPECT_EQ(state.family, c.family) << c.letter;
        // Joint quotes offer no waiver, multi-life or rate class, and the joint age list instead.
        EXPECT_EQ(state.options.waiver, !c.joint) << c.letter;
        EXPECT_EQ(state.options.multiLife, !c.joint) << c.letter;
        EXPECT_EQ(state.options.rateClass, !c.joint) << c.letter;
        EXPECT_EQ(state.options.jointAgeList, c.joint) << c.letter;
        EXPECT_EQ(state.engineAddsPlus, c.plus) << c.letter;
    }
}

// Each row: the mode the table is in (reached with its premium mode set to
// monthly, annual and monthly in the combined category), the mode asked
// for, the letters the engine refuses; then the mode the table ends in, the
// letters started, and the premium mode there (the combined category's is
// kept where the premium mode is, else annual and quarterly).
TEST(QuotingModes, SwitchIsWholeOrNotAtAll) {
    struct Case {
        QuotingMode from;
        QuotingMode to;
        std::string refused;
        bool switched;
        QuotingMode ends;
        std::string started;
        PremiumMode premium;
    };
    const Case cases[] = {
        // Another family starts at annual premiums, in either direction.
        {QuotingMode::SingleLife, QuotingMode::LastToDie, "", true, QuotingMode::LastToDie, "2", PremiumMode::Annual},
        {QuotingMode::LastToDie, QuotingMode::SingleLife, "", true, QuotingMode::SingleLife, "0", PremiumMode::Annual},
        {QuotingMode::FirstToDie, QuotingMode::CriticalIllnessRop, "", true, QuotingMode::CriticalIllnessRop, "6",
         PremiumMode::Annual},
        // A joint type or critical-illness choice keeps the premium mode.
        {QuotingMode::FirstToDie, QuotingMode::LastToDieFirstDeath, "", true, QuotingMode::LastToDieFirstDeath, "3",
         PremiumMode::Monthly},
        {QuotingMode::CriticalIllness, QuotingMode::CriticalIllnessRopBoth, "", true,
         QuotingMode::CriticalIllnessRopBoth, "7", PremiumMode::Monthly},
        // The mode now, started again, keeps it too.
        {QuotingMode::LastToDie, QuotingMode::LastToDie, "", true, QuotingMode::LastToDie, "2", PremiumMode::Monthly},
        // Refused: the engine starts again on the mode before, which keeps everything.
        {QuotingMode::CriticalIllness, QuotingMode::CriticalIllnessRop, "6", false, QuotingMode::CriticalIllness, "64",
         PremiumMode::Monthly},
        {QuotingMode::SingleLife, QuotingMode::FirstToDie, "1", false, QuotingMode::SingleLife, "10",
         PremiumMode::Monthly},
        // Neither readable: single life.
        {QuotingMode::FirstToDie, QuotingMode::CriticalIllness, "41", false, QuotingMode::SingleLife, "410",
         PremiumMode::Annual},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(1, QuotingModes::Of(c.from).engineCategory) + " to " +
                                  QuotingModes::Of(c.to).engineCategory;
        QuotingModes modes;
        Starts none;
        ASSERT_TRUE(modes.Switch(c.from, std::ref(none)));
        EXPECT_EQ(modes.CombinedPremium(), PremiumMode::AnnualQuarterly) << where;
        modes.SetPremium(PremiumMode::Monthly);
        modes.SetCombinedPremium(PremiumMode::AnnualMonthly);
        Starts starts{c.refused, ""};
        EXPECT_EQ(modes.Switch(c.to, std::ref(starts)), c.switched) << where;
        EXPECT_EQ(modes.Mode(), c.ends) << where;
        EXPECT_EQ(starts.letters, c.started) << where;
        EXPECT_EQ(modes.Premium(), c.premium) << where;
        EXPECT_EQ(modes.CombinedPremium(),
                  c.premium == PremiumMode::Monthly ? PremiumMode::AnnualMonthly : PremiumMode::AnnualQuarterly)
            << where;
    }
}

TEST(QuotingModes, TheContextReadsTheFamilyOfTheModeItIsIn) {
    ProgramContext context;
    Starts starts{"5", ""};
    EXPECT_TRUE(SwitchQuotingMode(context, QuotingMode::LastToDie, std::ref(starts)));
    EXPECT_EQ(context.IsJoint, -1);
    EXPECT_EQ(context.IsCI, 0);
    EXPECT_TRUE(SwitchQuotingMode(context, QuotingMode::CriticalIllnessRop, std::ref(starts)));
    EXPECT_EQ(context.IsJoint, 0);
    EXPECT_EQ(context.IsCI, -1);
    EXPECT_EQ(context.Modes.LastCriticalIllness(), QuotingMode::CriticalIllnessRop);
    EXPECT_FALSE(SwitchQuotingMode(context, QuotingMode::CriticalIllnessRopOnDeath, std::ref(starts)));
    EXPECT_EQ(context.IsCI, -1);
    EXPECT_EQ(context.Modes.Mode(), QuotingMode::CriticalIllnessRop);
    EXPECT_TRUE(SwitchQuotingMode(context, QuotingMode::SingleLife, std::ref(starts)));
    EXPECT_EQ(context.IsJoint, 0);
    EXPECT_EQ(context.IsCI, 0);
    // The critical-illness button enters the choice used last.
    EXPECT_EQ(context.Modes.LastCriticalIllness(), QuotingMode::CriticalIllnessRop);
}

// Each joint type keeps its own position; the critical-illness choices share
// one; the program ini keeps them under the comparison window's keys.
TEST(QuotingModes, EachModeKeepsItsCategoryPositionFromOneRunToTheNext) {
    TempFolder folder;
    const std::string path = folder.PathOf("Morva.prm");
    Starts starts;
    QuotingModes modes;
    {
        IniFile ini(path);
        ini.WriteInteger("MultiZebForm", "cbxCategory_v", 5);
        modes.LoadCategoryPositions(ini, "MultiZebForm");
    }
    // Before the table wrote it, single life's is the window layout's.
    EXPECT_EQ(modes.CategoryPosition(), 5);
    EXPECT_EQ(modes.CategoryPosition(QuotingMode::LastToDie), 0);
    const std::vector<std::pair<QuotingMode, int>> kept = {
        {QuotingMode::SingleLife, 4},       {QuotingMode::FirstToDie, 1}, {QuotingMode::LastToDie, 3},
        {QuotingMode::LastToDieFirstDeath, 2}, {QuotingMode::CriticalIllnessRop, 6},
    };
    for (const auto& [mode, position] : kept) {
        modes.Switch(mode, std::ref(starts));
        modes.KeepCategoryPosition(position);
    }
    modes.KeepCategoryPosition(-1);  // an empty combo tells nothing
    EXPECT_EQ(modes.CategoryPosition(QuotingMode::CriticalIllness), 6);
    // The single category last quoted is the mode's own too, shared as the
    // position is; the run keeps it.
    EXPECT_EQ(modes.LastSingleCategory(), std::nullopt);
    modes.KeepLastSingleCategory(5);
    modes.KeepLastSingleCategory(-1);
    modes.Switch(QuotingMode::CriticalIllnessRopBoth, std::ref(starts));
    EXPECT_EQ(modes.LastSingleCategory(), 5);
    modes.Switch(QuotingMode::LastToDie, std::ref(starts));
    EXPECT_EQ(modes.LastSingleCategory(), std::nullopt);
    {
        IniFile ini(path);
        modes.SaveCategoryPositions(ini, "MultiZebForm");
        EXPECT_EQ(ini.ReadInteger("MultiZebForm", "cbxCategory", -1), 4);
        EXPECT_EQ(ini.ReadInteger("MultiZebForm", "cbxJointCategory1", -1), 1);
        EXPECT_EQ(ini.ReadInteger("MultiZebForm", "cbxJointCategory2", -1), 3);
        EXPECT_EQ(ini.ReadInteger("MultiZebForm", "cbxJointCategory3", -1), 2);
        EXPECT_EQ(ini.ReadInteger("MultiZebForm", "cbxCI", -1), 6);
        // The layout's index, written in another mode, no longer decides.
        ini.WriteInteger("MultiZebForm", "cbxCategory_v", 1);
    }
    QuotingModes next;
    next.LoadCategoryPositions(IniFile(path), "MultiZebForm");
    for (const auto& [mode, position] : kept) EXPECT_EQ(next.CategoryPosition(mode), position);
    EXPECT_EQ(next.CategoryPosition(QuotingMode::CriticalIllnessRopOnDeath), 6);
}

}  // namespace
