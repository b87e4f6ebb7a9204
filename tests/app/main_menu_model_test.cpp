// The main window's behaviour without widgets: button layout in both styles,
// the looks of the quoting modes and the engine restarts behind them, the
// stored layout and switches, and the reset of all defaults.

#include "app/core/main_menu_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "frame/core/frame_services.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// Drives the main window's model directly, giving it sizes and presses as a window would, and
// reads back button rectangles, captions and files. The subsystems are recorders, so calls to them
// can be looked up with Has.
class MainWindowModel : public FrameTest {
protected:
    // Starts the engine before Create, which needs the program's settings, and keeps the geometry
    // that Create returns for the window. The flag selects the Canadian edition's demo set.
    void Start(bool canadian = false) {
        WriteDemoSet(canadian);
        ASSERT_EQ(StartProgram(), 0);
        geometry_ = model_.Create({0, 0, 304, 455, false});
    }
    bool Has(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    RecordingSubsystems standIns_{&prompter_};
    // Built with the fixture, so before the program has started; tests must call Start, or
    // StartProgram and Create, before using it. Tests may replace the quote subsystem after this
    // point, and the model then calls the replacement.
    MainMenuModel model_{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    FormGeometry geometry_;
};

// Checks the placing of one button at a time. The position is the top in list style and the left
// edge in icon style, and the returned value is the position for the next button. At list position
// 10 the window becomes 15 + 275 + 35 = 325 wide and 10 + 30 + 80 = 120 high, and the next button
// goes to 41.
TEST(MainWindowButtons, ListStyleStacksFullWidthButtonsAndIconStyleMakesARow) {
    struct Case {
        bool icon;
        int position;
        ButtonRect rect;
        int next;
        WindowSize grown;
    } cases[] = {
        // List: 275 wide at left 15, rows 31 apart; the window keeps 35 right
        // and 80 below.
        {false, 10, {15, 10, 275, 30}, 41, {325, 120}},
        {false, 382, {15, 382, 275, 30}, 413, {325, 492}},
        // Icon: one picture (48 / 2) + 12 wide, the next one picture + 17 on.
        {true, 10, {10, 10, 36, 30}, 51, {81, 120}},
        {true, 543, {543, 10, 36, 30}, 584, {614, 120}},
    };
    for (const Case& c : cases) {
        MenuButtonState button;
        button.hint = "a hint";
        // Starts smaller than any expected size, so the result shows how far the button made the
        // window grow.
        WindowSize window{10, 10};
        EXPECT_EQ(AddMenuButton(button, c.position, c.icon, window), c.next);
        EXPECT_EQ(button.rect.left, c.rect.left);
        EXPECT_EQ(button.rect.top, c.rect.top);
        EXPECT_EQ(button.rect.width, c.rect.width);
        EXPECT_EQ(button.rect.height, c.rect.height);
        EXPECT_EQ(window.width, c.grown.width);
        EXPECT_EQ(window.height, c.grown.height);
        EXPECT_TRUE(button.showHint);
    }
    // A hidden button takes no room: the position comes back unchanged and the window keeps its
    // size, so the next visible button closes the gap.
    MenuButtonState hidden;
    hidden.visible = false;
    WindowSize window{300, 400};
    EXPECT_EQ(AddMenuButton(hidden, 72, true, window), 72);
    EXPECT_EQ(window.width, 300);
    EXPECT_FALSE(hidden.showHint);
}

// Checks the first look after the start, in list style, with the row positions worked out from the
// top margin of 10 and the row height of 31.
TEST_F(MainWindowModel, TheUsEditionShowsRedSingleLifeWithTheReturnOfPremiumButton) {
    Start();
    EXPECT_EQ(model_.Colour(), PanelColour::Red);
    EXPECT_EQ(model_.Caption(), "Vellomark Quotation System");
    EXPECT_FALSE(model_.Button(MenuButton::JointLife).visible);
    EXPECT_FALSE(model_.Button(MenuButton::CIButton).visible);
    EXPECT_TRUE(model_.Button(MenuButton::ReturnOfPremium).visible);
    EXPECT_FALSE(model_.Canadian());
    // Client, then each button one row (31) lower; Help and Close share the
    // last row, Close right-aligned with the others.
    const ButtonRect client = model_.Button(MenuButton::Client).rect;
    EXPECT_EQ(client.left, 15);
    EXPECT_EQ(client.top, 10);
    // Eight buttons stand above this one, so its top is 10 + 248 = 258. Showing or hiding a button
    // further up moves the ones below it.
    EXPECT_EQ(model_.Button(MenuButton::ReturnOfPremium).rect.top, 10 + 8 * 31);
    const ButtonRect help = model_.Button(MenuButton::Help).rect;
    const ButtonRect close = model_.Button(MenuButton::bbClose).rect;
    EXPECT_EQ(help.top, 10 + 13 * 31);
    // Help is narrower than the other buttons to leave room for Close in the same row, whose right
    // edge must be at 15 + 275 = 290.
    EXPECT_EQ(help.width, 113);
    EXPECT_EQ(close.top, help.top);
    EXPECT_EQ(close.left + close.width, client.left + client.width);
    EXPECT_EQ(model_.Window().width, 325);
    EXPECT_GE(model_.Window().height, close.top + 91);
    EXPECT_EQ(geometry_.left, 0);
    EXPECT_EQ(geometry_.top, 0);
    EXPECT_TRUE(Has("HealthServices::LoadSaveHealthIni load"));
}

// The loop lists the buttons in their order from left to right. Each starts 41 after the one
// before it, a picture of 24 plus 17, so a button added or moved in the row must be added or moved
// here as well.
TEST_F(MainWindowModel, IconStylePutsEveryVisibleButtonOnOneRow) {
    Start();
    model_.ToggleIconStyle();
    int expectedLeft = 10;
    for (MenuButton id : {MenuButton::Client, MenuButton::SingleZEB, MenuButton::MultiZEB, MenuButton::List,
                          MenuButton::Pick5, MenuButton::IACA, MenuButton::IFCA, MenuButton::RIA,
                          MenuButton::ReturnOfPremium, MenuButton::LifeCompanyForms,
                          MenuButton::BulletionsAndFileFinder, MenuButton::InstallMobile, MenuButton::Install}) {
        const ButtonRect r = model_.Button(id).rect;
        EXPECT_EQ(r.top, 10);
        EXPECT_EQ(r.left, expectedLeft);
        EXPECT_EQ(r.width, 36);
        expectedLeft += 41;
    }
    // After 13 buttons Help starts at 10 + 13 * 41 = 543, the position also used by the last icon
    // case of the layout test. Close then starts at 628.
    const ButtonRect help = model_.Button(MenuButton::Help).rect;
    const ButtonRect close = model_.Button(MenuButton::bbClose).rect;
    EXPECT_EQ(help.left, expectedLeft);
    EXPECT_EQ(help.width, 80);
    // Placed at Help's left + 5 + 135, then 55 to the left: beside Help.
    EXPECT_EQ(close.left, help.left + 85);
    EXPECT_EQ(close.width, 80);
    EXPECT_EQ(close.top, 10);
    EXPECT_GE(model_.Window().width, close.left + close.width);
}

// Walks from single life to joint life, on to critical illness and back. Each of the first two
// presses restarts the engine once, and the model, the program context and the engine's own flag
// must agree after the change.
TEST_F(MainWindowModel, JointThenCriticalIllnessRestartsTheEngineTwice) {
    Start(true);
    EXPECT_TRUE(model_.Canadian());
    EXPECT_TRUE(model_.Button(MenuButton::JointLife).visible);
    EXPECT_FALSE(model_.Button(MenuButton::ReturnOfPremium).visible);

    model_.JointLifePressed();
    EXPECT_EQ(model_.EngineRestarts(), 1);
    EXPECT_EQ(model_.Mode(), SystemQuotes::SQJointLife);
    EXPECT_EQ(model_.Colour(), PanelColour::Blue);
    EXPECT_EQ(model_.Caption(), "Vellomark Joint Life System");
    EXPECT_EQ(model_.Button(MenuButton::Client).picture, ButtonPicture::Joint);
    // The button of the active mode now offers the way back to single life.
    EXPECT_EQ(model_.Button(MenuButton::JointLife).caption, "&Single Life");
    EXPECT_EQ(model_.Button(MenuButton::JointLife).picture, ButtonPicture::SingleLife);
    EXPECT_FALSE(model_.Button(MenuButton::LifeCompanyForms).visible);
    EXPECT_FALSE(model_.Button(MenuButton::Install).visible);
    EXPECT_TRUE(model_.Button(MenuButton::IACA).visible);
    EXPECT_TRUE(Has("QuoteWindows::ModeSwitched"));
    EXPECT_EQ(TestProgram::Context().Modes.Mode(), QuotingMode::LastToDie);
    // The restart gives the engine's record up and loads it again, so it must be there when the
    // switch is complete.
    EXPECT_NE(Util::InfoRec(), nullptr);

    model_.CriticalIllnessPressed();
    EXPECT_EQ(model_.EngineRestarts(), 2);
    EXPECT_EQ(model_.Mode(), SystemQuotes::SQCILife);
    EXPECT_EQ(model_.Colour(), PanelColour::Yellow);
    EXPECT_EQ(model_.Caption(), "Vellomark Critical Illness");
    EXPECT_EQ(model_.Button(MenuButton::CIButton).caption, "&Single Life");
    // Going straight from joint life to critical illness must also give the joint life button its
    // own caption back.
    EXPECT_EQ(model_.Button(MenuButton::JointLife).caption, "&Joint Life");
    EXPECT_EQ(GetCI(), '4');
    EXPECT_EQ(TestProgram::Context().Modes.Mode(), QuotingMode::CriticalIllness);

    // Pressing the button of the mode that is already active returns to single life.
    model_.CriticalIllnessPressed();
    EXPECT_EQ(model_.Mode(), SystemQuotes::SQSingleLife);
    EXPECT_EQ(model_.Colour(), PanelColour::Red);
    EXPECT_EQ(GetCI(), '0');
}

// The client window depends on how many lives are insured. It is shown again when that changes,
// from single to joint and from joint to critical illness, but not between critical illness and
// single life, which both have one.
TEST_F(MainWindowModel, AShowingClientWindowIsShownAgainWhenTheJointStateChanges) {
    Start(true);
    struct ShowingClientWindow : RecordingQuoteWindows {
        using RecordingQuoteWindows::RecordingQuoteWindows;
        bool ClientFormVisible() const override { return true; }
        void ReshowClientForm() override { ++reshown; }
        int reshown = 0;
    } quote(standIns_.log);
    TestProgram::Subsystems().quote = &quote;
    model_.JointLifePressed();
    EXPECT_EQ(quote.reshown, 1);
    model_.CriticalIllnessPressed();  // joint to critical illness: one life again
    EXPECT_EQ(quote.reshown, 2);
    model_.CriticalIllnessPressed();  // critical illness to single life: still one
    EXPECT_EQ(quote.reshown, 2);
}

TEST_F(MainWindowModel, FrenchOnPrintoutsIsRememberedInTheCanadianEdition) {
    Start(true);
    EXPECT_FALSE(model_.French());
    model_.ToggleFrench();
    // The context holds "true" as -1, while the ini file stores the same switch as 1.
    EXPECT_EQ(TestProgram::Context().IsFrench, -1);
    EXPECT_NE(folder_.ReadFile("Morva.prm").find("French on Printouts=1"), std::string::npos);
    // A second model stands for the next program start: it must find the switch in the file and
    // not in the first model.
    MainMenuModel again{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    again.Create({0, 0, 304, 455, false});
    EXPECT_TRUE(again.French());
}

TEST_F(MainWindowModel, WebsiteTextKeepsItsFirst254Bytes) {
    WriteDemoSet();
    // The text is longer than the limit, so 46 of the 300 bytes must be dropped. The file is
    // written before Create, which reads it.
    folder_.WriteFile("website.txt", std::string(300, 'w'));
    ASSERT_EQ(StartProgram(), 0);
    model_.Create({0, 0, 304, 455, false});
    EXPECT_EQ(model_.WebSiteText(), std::string(254, 'w'));
    EXPECT_TRUE(model_.MidMonthItemVisible());
}

TEST_F(MainWindowModel, AnEmptyAgencyIsTakenFromTheOldMainMenuKeys) {
    WriteDemoSet();
    folder_.WriteFile("Morva.prm", "[Main Menu]\r\nagency=Old Agency\r\nagent=Old Agent\r\n");
    ASSERT_EQ(StartProgram(), 0);
    // An agency of ten blanks counts as empty here, not just a text of length zero. The old keys
    // are used because of this.
    std::memset(Util::InfoRec()->xagency[0], ' ', 10);
    Util::InfoRec()->xagency[0][10] = '\0';
    model_.Create({0, 0, 304, 455, false});
    // Reloads the record, so the values checked next come from what Create stored and not from
    // memory alone.
    ASSERT_TRUE(Util::LocLoadInfoRec());
    EXPECT_STREQ(Util::InfoRec()->xagency[0], "Old Agency");
    EXPECT_STREQ(Util::InfoRec()->xagent_name, "Old Agent");
    // The context keeps both names padded with blanks to a fixed width: 10 + 42 = 52 characters
    // for the agency and 9 + 31 = 40 for the agent.
    EXPECT_EQ(std::string(TestProgram::Context().Agency), "Old Agency" + std::string(42, ' '));
    EXPECT_EQ(std::string(TestProgram::Context().Agent), "Old Agent" + std::string(31, ' '));
}

TEST_F(MainWindowModel, ALayoutIsStoredInTheProgramIni) {
    Start();
    model_.ToggleIconStyle();
    model_.SaveLayout({0, 0, 640, 131, false}, true);
    ::IniFile ini(TestProgram::Context().IniFile);
    EXPECT_EQ(ini.ReadInteger("MainMenuForm", "Width", 0), 640);
    EXPECT_TRUE(ini.ReadBool("Main Menu", "Icon Style", false));
    EXPECT_TRUE(ini.ReadBool("Main Menu", "First Time Shown", false));

    // The second model is offered a width of 304 but returns 640, so a stored layout takes
    // precedence over the size passed to Create.
    MainMenuModel again{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    const FormGeometry restored = again.Create({0, 0, 304, 455, false});
    EXPECT_EQ(restored.width, 640);
    EXPECT_TRUE(again.Switches().iconStyle);
}

TEST_F(MainWindowModel, ResetDefaultsAsksThenDeletesTheProgramIniAndMarksTheFirstRun) {
    Start();
    // Saving first makes sure that the ini file exists, so its absence later is the work of the
    // reset.
    model_.SaveLayout({0, 0, 325, 500, false}, true);
    // The marker is removed so that finding it afterwards proves the reset wrote it. With the
    // marker there, the next start asks the email question again.
    FrameFiles::Delete("email.tmp");

    prompter_.answerYes = false;
    // Answering no must return false and leave the file untouched.
    EXPECT_FALSE(model_.ResetDefaults(false));
    EXPECT_TRUE(folder_.Exists("Morva.prm"));

    prompter_.answerYes = true;
    EXPECT_TRUE(model_.ResetDefaults(false));
    EXPECT_EQ(prompter_.boxes.back().title, "Reset Defaults");
    EXPECT_EQ(prompter_.boxes.back().text,
              "Warning! This will reset all settings to factory defaults. Do you wish to continue?");
    EXPECT_FALSE(folder_.Exists("Morva.prm"));
    EXPECT_TRUE(folder_.Exists("email.tmp"));
    // This flag keeps the later saves from writing. Without it, closing the window would create
    // the deleted ini file again with the old layout.
    EXPECT_TRUE(TestProgram::Context().DelIni);
    // Nothing reaches the ini for the rest of the run.
    model_.Close({0, 0, 325, 500, false}, true);
    model_.Destroy();
    EXPECT_FALSE(folder_.Exists("Morva.prm"));
}

TEST_F(MainWindowModel, ResettingPick12StylesDeletesOnlyThePick12Ini) {
    Start();
    folder_.WriteFile("Pick12.prm", "[P]\r\na=1\r\n");
    model_.SaveLayout({0, 0, 325, 500, false}, true);
    // With true the reset is limited to Pick12.prm. The program's ini stays and the flag stays
    // off, so the layout is still saved on closing.
    EXPECT_TRUE(model_.ResetDefaults(true));
    EXPECT_FALSE(folder_.Exists("Pick12.prm"));
    EXPECT_TRUE(folder_.Exists("Morva.prm"));
    EXPECT_FALSE(TestProgram::Context().DelIni);
}

// Closing sets the engine's closing flag, closes the Pick 12 window, saves the health settings and
// the layout, and gives the engine up. The next test checks the order of the flag and the engine's
// end.
TEST_F(MainWindowModel, ClosingSavesTheLayoutAndEndsTheEngine) {
    Start();
    model_.Close({0, 0, 330, 480, false}, true);
    EXPECT_EQ(GetClosingFlag(), -1);
    EXPECT_EQ(GetInfoRecPtr(), nullptr);
    EXPECT_TRUE(Has("Pick12Windows::ClosePick12"));
    EXPECT_TRUE(Has("HealthServices::LoadSaveHealthIni save"));
    EXPECT_EQ(::IniFile(TestProgram::Context().IniFile).ReadInteger("MainMenuForm", "Height", 0), 480);
}

TEST_F(MainWindowModel, ClosingWaitsForARunningComparisonBeforeTheEngineGoes) {
    Start();
    struct BusyComparison : RecordingQuoteWindows {
        using RecordingQuoteWindows::RecordingQuoteWindows;
        // Says "busy" three times, as the counter goes from 3 to 0, and "done" from then on. The
        // counter is mutable because the overridden method is const.
        bool ComparisonBusy() const override { return busyFor-- > 0; }
        mutable int busyFor = 3;
    } quote(standIns_.log);
    TestProgram::Subsystems().quote = &quote;
    int pumped = 0;
    // The callback runs once for each "busy" answer and lets the comparison go on. The closing
    // flag must already be set by then, while the engine's record must still exist because the
    // comparison uses it.
    model_.Close({0, 0, 325, 500, false}, true, [&] {
        ++pumped;
        EXPECT_NE(GetInfoRecPtr(), nullptr);  // the engine is still there
        EXPECT_EQ(GetClosingFlag(), -1);
    });
    EXPECT_EQ(pumped, 3);
    EXPECT_EQ(GetInfoRecPtr(), nullptr);
}

TEST_F(MainWindowModel, AfterAnUpdateTheTickRemindsOnceOfTheHandheldCopies) {
    WriteDemoSet();
    // The three switches are as an update leaves them, and they must be in the file before the
    // program starts.
    folder_.WriteFile("Morva.prm", "[Prm]\r\nSHOW BULLETIN=1\r\nSDCard Reminder=1\r\nFlashReminder=1\r\n");
    ASSERT_EQ(StartProgram(), 0);
    model_.Create({0, 0, 304, 455, false});
    model_.Show();
    TestProgram::Subsystems().quote->CreateClientForm();
    prompter_.boxes.clear();
    EXPECT_EQ(model_.Tick(), 300);
    // A second tick must not repeat the messages, so the total stays at two.
    model_.Tick();
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[0].text, "Reminder: Update your PDA's SDcard");
    EXPECT_EQ(prompter_.boxes[1].text, "Reminder: Update your Flash Drive so your Mobile Vellomark is up to date");
    // The bulletin switch is used up.
    EXPECT_FALSE(::IniFile(TestProgram::Context().IniFile).ReadBool("Prm", "SHOW BULLETIN", true));
}

// The network byte is set to a value other than 0 and 1. Show must both correct it and store it,
// which the reload before the check proves.
TEST_F(MainWindowModel, AnOddNetworkByteIsTakenAsSingleUser) {
    Start();
    Util::InfoRec()->Network = 7;
    model_.Show();
    ASSERT_TRUE(Util::LocLoadInfoRec());
    EXPECT_EQ(Util::InfoRec()->Network, 0);
}

}  // namespace
