// The windows' wrappers over the engine: their closing guards, what they add
// to the exports, and the frame's own exports.

#include "frame/core/engine_wrappers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "frame/core/frame_exception.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/age_cases.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Runs the Util wrappers with the engine open, with the closing flag raised and with the engine
// already destroyed. Start writes the demo set before it starts the program, because start-up over
// an empty folder fails. The fixture's destructor lowers the flag and takes the engine down, so a
// test may end in either state. The last test needs no program and hands dates straight to the two
// age functions.
class EngineWrappers : public FrameTest {
protected:
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }
};

TEST_F(EngineWrappers, GuardedWrappersAnswerTheirFixedValuesWhileClosing) {
    Start();
    // The engine is up by now, so the fixed answers below come from the closing guards and not
    // from a missing engine.
    SetClosingFlag(-1);
    const Dzebtm birth{15, 6, 1970}, today{16, 12, 2026};
    // Filled beforehand so that a wrapper writing to its output buffer while closing would be
    // noticed.
    char text[64] = "unchanged";
    char code[8] = "NY";
    RatingInfo rating{};
    EXPECT_EQ(Util::InfoRec(), nullptr);
    EXPECT_EQ(Util::LocGetMenuChoice(), 'b');
    EXPECT_EQ(Util::LocGetActualAge(birth, today), -1);
    EXPECT_EQ(Util::LocGetNearestAge(birth, today), -1);
    EXPECT_EQ(Util::LocGetStateCode(3), "");
    EXPECT_EQ(Util::LocGetStateText(context_, 3, text), 0);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(Util::LocGetStateNum(code), 0);
    EXPECT_FALSE(Util::LocWinInit(context_, '0'));
    EXPECT_FALSE(Util::LocSaveInfoRec());
    EXPECT_FALSE(Util::LocLoadInfoRec());
    EXPECT_EQ(Util::LocGetPutRatingInfo(false, rating), -1);
    EXPECT_EQ(Util::LocSetSortKey(nullptr, 0, 2), -1);
    EXPECT_EQ(Util::LocGetNumProdsPerCat(0), 0);
    EXPECT_EQ(Util::LocGetPutAgencyData(false, 0, text, text), -1);
    EXPECT_STREQ(text, "unchanged");
}

TEST_F(EngineWrappers, ASettingsRecordMissingWhileRunningIsAnErrorWithTheSupportLine) {
    Start();
    // The test leaves the closing flag at 0, so the missing record raises an exception instead of
    // giving the null pointer seen while closing.
    CallEngineDestructor(0);
    try {
        Util::InfoRec();
        FAIL() << "no exception";
    } catch (const FrameException& e) {
        EXPECT_EQ(std::string(e.what()), "Engine closed before last access Please call Vellomark at 1-800-555-0142");
    }
}

TEST_F(EngineWrappers, OpenWrappersReachTheEngine) {
    Start();
    // The reference is one day before the 40th birthday: 39 by last birthday, 40 by nearest.
    const Dzebtm birth{15, 6, 1970}, today{14, 6, 2010};
    EXPECT_EQ(Util::LocGetActualAge(birth, today), 39);
    EXPECT_EQ(Util::LocGetNearestAge(birth, today), 40);
    EXPECT_EQ(Util::LocGetStateCode(33), "NY(B)");
    char all[8] = "ALL";
    EXPECT_EQ(Util::LocGetStateNum(all), 0);
    EXPECT_STREQ(all, "??");
    SetMenuChoice('3');
    EXPECT_EQ(Util::LocGetMenuChoice(), '3');
    // Reading the choice uses it up, so the second call falls back to the same b that the closing
    // guard gives.
    EXPECT_EQ(Util::LocGetMenuChoice(), 'b');
}

TEST_F(EngineWrappers, SavingTheSettingsRecordRepairsAnImpossibleFirstAge) {
    Start();
    struct Case {
        int16_t age;
        // The ages stand on both sides of each limit: 0 and 99 are kept, while -1 and 100 come
        // back as 40.
        int16_t saved;
    } cases[] = {{100, 40}, {99, 99}, {-1, 40}, {0, 0}};
    for (const Case& c : cases) {
        _clientinfo& client = Util::InfoRec()->ClientInfo[0];
        client.ActualAge = c.age;
        client.NearestAge = c.age;
        ASSERT_TRUE(Util::LocSaveInfoRec());
        ASSERT_TRUE(Util::LocLoadInfoRec());
        EXPECT_EQ(Util::InfoRec()->ClientInfo[0].ActualAge, c.saved) << c.age;
        EXPECT_EQ(Util::InfoRec()->ClientInfo[0].NearestAge, c.saved) << c.age;
    }
}

TEST_F(EngineWrappers, TheCaptionNamesTheModeAndTheUser) {
    Start();
    TInfoRec& record = *Util::InfoRec();
    EXPECT_EQ(Util::LocWhoami(context_), "Vellomark Quotation System");
    // The mode table's mode (the switch keeps the engine: only the title is read).
    const auto keep = [](const QuotingModeState&) { return true; };
    SwitchQuotingMode(context_, QuotingMode::LastToDieFirstDeath, keep);
    EXPECT_EQ(Util::LocWhoami(context_), "Vellomark Joint Life System");
    SwitchQuotingMode(context_, QuotingMode::CriticalIllnessRop, keep);
    record.Network = 1;
    record.Master = true;
    EXPECT_EQ(Util::LocWhoami(context_), "Vellomark Critical Illness   (MASTER)");
}

TEST_F(EngineWrappers, AUserWorkingInHisFolderIsNamedInTheCaption) {
    Start();
    TInfoRec& record = *Util::InfoRec();
    record.Network = 1;
    record.Master = false;
    folder_.MakeFolder("users/JSMITH");
    // JSMITH occurs nowhere but in this folder's name, so the caption has to take the user from
    // the working folder.
    ASSERT_EQ(chdir(folder_.PathOf("users/JSMITH").c_str()), 0);
    EXPECT_EQ(Util::LocWhoami(context_), "Vellomark Quotation System   (JSMITH)");
    EXPECT_TRUE(folder_.Exists("UserID.Log"));
}

TEST_F(EngineWrappers, BothLivesLoadAndTheFirstIsRatedB) {
    Start();
    // Zeroed first, so the B and the 35 can have come only from the load.
    TDFraggleArray fraggles{};
    Util::LoadFraggles(fraggles);
    EXPECT_EQ(fraggles.Fraggle[0].RatingType, 'B');
    EXPECT_EQ(fraggles.Fraggle[0].ActualAge, 35);
}

// Age last birthday and nearest birthday (day, month 1 to 12, full year).
TEST(EngineWrappersAges, AgesFromTwoDates) {
    // The suite has its own name because GoogleTest does not let TEST and TEST_F share one.
    for (const AgeCase& c : kAgeCases) {
        const Dzebtm birth{c.birth[0], c.birth[1], c.birth[2]};
        const Dzebtm reference{c.reference[0], c.reference[1], c.reference[2]};
        EXPECT_EQ(GetActualAge(&birth, &reference), c.actual) << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
        EXPECT_EQ(GetNearestAge(&birth, &reference), c.nearest) << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
    }
}

}  // namespace
