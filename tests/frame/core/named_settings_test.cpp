// Named settings of the program ini, the takeover of older ini files and the
// stored window layouts.

#include "frame/core/named_settings.h"

#include <gtest/gtest.h>

#include "frame/core/form_layout.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Follows settings from a name and index to a key, and from there to the text of the ini file.
// GetPrmStr builds the key, the Save and Load functions use it in the Prm section, and window
// layouts go to the same file under a section named after the form. The constructor sets the ini
// paths after the base class has entered the temporary folder, so the files land there. Neither
// the engine nor the demo data is needed.
class NamedSettings : public FrameTest {
protected:
    NamedSettings() { Util::SetIniPaths(""); }
};

TEST_F(NamedSettings, KeysFollowTheTableTheIndexAndTheQuotingMode) {
    // An index of -1 leaves the key bare, while 0 and up are appended, so 3 gives Show Waivers_3
    // and 0 gives Hint_0. In the last two rows the name lies outside the table; such names share
    // the key Unknown Variable instead of failing.
    struct Case {
        int index;
        int name;
        int16_t joint, illness;
        const char* key;
    } cases[] = {
        {-1, Util::SHOW_WAIVERS, 0, 0, "Show Waivers"},
        {3, Util::SHOW_WAIVERS, 0, 0, "Show Waivers_3"},
        {0, Util::XRHINT, 0, 0, "Hint_0"},
        {-1, Util::STATE_LICENSE, 0, 0, "Include License In Printouts"},
        {-1, Util::IGNOREMSTART, 0, 0, "Ignore M Start"},
        {-1, Util::pnSMALLFONTS, 0, 0, "pnSmall Fonts"},
        {-1, Util::ATB_MAX_NUM_RESULTS, 0, 0, "Multiple Categories Max Number of Results"},
        {-1, Util::ATB_MAX_NUM_RESULTS, -1, 0, "Multiple Joint Categories Max Number of Results"},
        {-1, Util::ATB_MAX_NUM_RESULTS, 0, -1, "Multiple CI Categories Max Number of Results"},
        {2, Util::MULTI_CAT_SELECTIONS, 0, 0, "Multiple Categories Selection_2"},
        {-1, Util::MULTI_CAT_SELECTIONS, -1, 0, "Multiple Joint Categories Selection"},
        {-1, Util::MULTI_CAT_SELECTIONS, 0, -1, "Multiple CI Categories Selection"},
        {-1, Util::IGNOREMSTART + 1, 0, 0, "Unknown Variable"},
        {1, -1, 0, 0, "Unknown Variable_1"},
    };
    for (const Case& c : cases) {
        // Both flags are set on each pass so that no row inherits the mode of the row before. The
        // mode changes the wording of the category keys, as in Multiple Joint Categories.
        Util::Context().IsJoint = c.joint;
        Util::Context().IsCI = c.illness;
        EXPECT_EQ(Util::GetPrmStr(c.index, c.name), c.key) << c.index << " " << c.name;
    }
}

TEST_F(NamedSettings, SavedValuesAreReadBackUnderTheirKeys) {
    Util::SavePrmBool(-1, Util::FRENCH_PRINTOUTS, true);
    Util::SavePrmInt(2, Util::P5HEADER, 209);
    Util::SavePrmDouble(-1, Util::DAYS_CHECK, 2.5);
    Util::SavePrmStr(-1, Util::CROSS_CAT_SELECTIONS, "ABC");
    // Each default differs from the value saved, so a load that fell back to its default would
    // fail.
    EXPECT_TRUE(Util::LoadPrmBool(-1, Util::FRENCH_PRINTOUTS, false));
    EXPECT_EQ(Util::LoadPrmInt(2, Util::P5HEADER, 0), 209);
    EXPECT_DOUBLE_EQ(Util::LoadPrmDouble(-1, Util::DAYS_CHECK, 0), 2.5);
    EXPECT_EQ(Util::LoadPrmStr(-1, Util::CROSS_CAT_SELECTIONS, ""), "ABC");
    // The exact text pins the format: keys in the order they were saved, true as 1, 2.5 without
    // padding and CRLF line ends.
    EXPECT_EQ(folder_.ReadFile("Morva.prm"),
              "[Prm]\r\nFrench on Printouts=1\r\nPick5 Header_2=209\r\nNumber of days between checks=2.5\r\n"
              "Cross Category Selection=ABC\r\n");
}

TEST_F(NamedSettings, WhileTheIniIsSwitchedOffLoadsGiveFalseOrZeroAndSavesWriteNothing) {
    // Saved while the ini is still on, so the false read below is due to the switch and not to an
    // absent key.
    Util::SavePrmBool(-1, Util::PDFALLOWFILE, true);
    Util::Context().DelIni = true;
    EXPECT_FALSE(Util::LoadPrmBool(-1, Util::PDFALLOWFILE, true));
    // The caller's default of 32 is ignored too; code that runs with the ini switched off must
    // cope with zero.
    EXPECT_EQ(Util::LoadPrmInt(-1, Util::SING_MAX_PER_PAGE, 32), 0);
    EXPECT_EQ(Util::LoadPrmDouble(-1, Util::DAYS_CHECK, 1.5), 0.0);
    EXPECT_EQ(Util::LoadPrmStr(-1, Util::PDFEMAILSUBJECT, "Your Insurance Quotations from {Agency}"), "");
    const std::string before = folder_.ReadFile("Morva.prm");
    Util::SavePrmBool(-1, Util::PDFAUTOOPEN, true);
    Util::SavePrmInt(-1, Util::COMP_PRINT, 3);
    Util::SavePrmDouble(-1, Util::DAYS_CHECK, 1);
    Util::SavePrmStr(-1, Util::PDFEMAILSUBJECT, "x");
    EXPECT_EQ(folder_.ReadFile("Morva.prm"), before);
}

TEST_F(NamedSettings, OlderIniFilesAreTakenOverWhereTheNewOnesAreMissing) {
    folder_.WriteFile("Pick12.ini", "[P]\r\na=1\r\n");
    folder_.WriteFile("Health.ini", "[H]\r\nb=2\r\n");
    folder_.WriteFile("Morva.ini", "[Prm]\r\nc=3\r\n");
    folder_.WriteFile("App.ini", "[Renewal]\r\nPhone=1\r\n");
    folder_.WriteFile("app.prm", "[Renewal]\r\nPhone=2\r\n");
    // The constructor's call ran before these files existed, so the takeover has to be started
    // again.
    Util::SetIniPaths("");
    EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[P]\r\na=1\r\n");
    // Pick12.ini is copied and stays, whereas Health.ini is gone once its contents are in
    // Health.prm.
    EXPECT_TRUE(folder_.Exists("Pick12.ini"));
    EXPECT_EQ(folder_.ReadFile("Health.prm"), "[H]\r\nb=2\r\n");
    EXPECT_FALSE(folder_.Exists("Health.ini"));
    EXPECT_EQ(folder_.ReadFile("Morva.prm"), "[Prm]\r\nc=3\r\n");
    // An existing file is never overwritten.
    EXPECT_EQ(folder_.ReadFile("app.prm"), "[Renewal]\r\nPhone=2\r\n");
    EXPECT_TRUE(folder_.Exists("Forms"));
}

// Inherits the constructor, so the paths are set before a test opens Util::Context().IniFile.
class NamedSettingsLayout : public NamedSettings {};

TEST_F(NamedSettingsLayout, TheMainWindowTakesItsSizeFromTheIniButAlwaysStartsAtTheTopLeft) {
    // The stored 300 and 200 lose to 0 and 0, as do the passed 50 and 60, while the stored 400 by
    // 500 wins over the passed 10 by 10.
    folder_.WriteFile("Morva.prm", "[MainMenuForm]\r\nLeft=300\r\nTop=200\r\nWidth=400\r\nHeight=500\r\n");
    const FormGeometry g = Util::LoadFormLayout("MainMenuForm", {50, 60, 10, 10, false}, false, 0, ::IniFile(Util::Context().IniFile));
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 0);
    EXPECT_EQ(g.width, 400);
    EXPECT_EQ(g.height, 500);
    EXPECT_FALSE(g.maximized);
}

TEST_F(NamedSettingsLayout, DefaultsComeFromTheTableOrTheWindowsOwnDesign) {
    const ::IniFile ini(Util::Context().IniFile);
    // Nothing is stored and an empty geometry is passed, so the width of 528 comes from the table,
    // and the left edge is the 325 given as fourth argument.
    const FormGeometry client = Util::LoadFormLayout("Clientform", {}, false, 325, ini);
    EXPECT_EQ(client.left, 325);  // right of the main window
    EXPECT_EQ(client.width, 528);
    const FormGeometry health = Util::LoadFormLayout("frmHealth", {}, false, 0, ini);
    EXPECT_EQ(health.left, 355);
    EXPECT_EQ(health.height, 468);
    // A form the table does not know falls back to the geometry passed in.
    const FormGeometry other = Util::LoadFormLayout("SomeDialog", {7, 8, 90, 80, false}, true, 0, ini);
    EXPECT_EQ(other.left, 7);
    EXPECT_EQ(other.width, 90);
}

TEST_F(NamedSettingsLayout, AMaximisedWindowKeepsItsStoredPositionAndSize) {
    ::IniFile ini(Util::Context().IniFile);
    Util::SaveFormLayout("MultiZebForm", {10, 20, 600, 700, false}, false, ini);
    // Saving a maximised window leaves the four earlier numbers alone and records just the state,
    // so 1600 by 1000 is not stored. The normal save has to come first for there to be something
    // to keep.
    Util::SaveFormLayout("MultiZebForm", {0, 0, 1600, 1000, true}, false, ini);
    EXPECT_EQ(folder_.ReadFile("Morva.prm"),
              "[MultiZebForm]\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=700\r\nMaximized=1\r\n");
    const FormGeometry g = Util::LoadFormLayout("MultiZebForm", {}, false, 0, ini);
    EXPECT_EQ(g.left, 10);
    EXPECT_EQ(g.width, 600);
    EXPECT_TRUE(g.maximized);
}

TEST_F(NamedSettingsLayout, ADialogStoresOnlyItsPosition) {
    ::IniFile ini(Util::Context().IniFile);
    // With the third argument true, neither the size nor a Maximized key is written.
    Util::SaveFormLayout("AboutBox", {5, 6, 100, 100, false}, true, ini);
    EXPECT_EQ(folder_.ReadFile("Morva.prm"), "[AboutBox]\r\nLeft=5\r\nTop=6\r\n");
}

}  // namespace
