// Menu choices without widgets: the key table, the dispatcher's pass over the
// stored choice, the suspension of the other windows, the Pick 12 choice and
// the bulletin page's address.

#include "app/core/menu_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "frame/core/engine_wrappers.h"
#include "app/core/main_menu_model.h"
#include "updates/core/start_up_switch.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "frame/core/frame_services.h"
#include "updates/core/update_hooks.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// A key comes in either as a character or as a function key number, with 0 for the one that does
// not apply; a blank means no choice. The digit 4 is a choice but F4 is not, and a small v gives
// the same choice as a capital one.
TEST(MainMenuKeys, DigitsFunctionKeysAndVBecomeChoicesButF4DoesNot) {
    struct Case {
        char character;
        int functionKey;
        char choice;
    } cases[] = {
        {'1', 0, '1'}, {0, 1, '1'}, {'2', 0, '2'}, {0, 2, '2'}, {'3', 0, '3'}, {0, 3, '3'},
        {'4', 0, '4'}, {0, 4, ' '}, {'5', 0, '5'}, {0, 5, '5'}, {0, 6, '6'}, {0, 7, '7'},
        {0, 8, '8'},   {'9', 0, '9'}, {0, 9, '9'}, {'V', 0, 'V'}, {'v', 0, 'V'}, {0, 10, ' '},
        {0, 12, ' '},  {'0', 0, ' '}, {'A', 0, ' '}, {'J', 0, ' '}, {0, 0, ' '},
    };
    // The NUL of a pure function key is printed as a dash, to keep the failure message readable.
    for (const Case& c : cases)
        EXPECT_EQ(MenuChoiceForKey(c.character, c.functionKey), c.choice)
            << "key '" << (c.character ? c.character : '-') << "' F" << c.functionKey;
}

// The two answers differ in one row: Mx is no switch, yet its capital M holds the downloader back,
// while mx does neither. In the other rows both functions agree.
TEST(StartUpSwitch, OnlyTheSwitchesAndACapitalMKeepTheDownloaderBack) {
    struct Case {
        std::vector<std::string> arguments;
        bool isSwitch;
        bool suppresses;
    } cases[] = {
        {{"u:bob"}, true, true},  {{"M"}, true, true},     {{"Mx"}, false, true},
        {{"mx"}, false, false},   {{"m"}, true, true},      {{"-U", "bob"}, true, true},
        {{"-user", "x"}, true, true}, {{}, false, false},  {{"bob"}, false, false},
    };
    for (const Case& c : cases) {
        // The list may be empty, so its first element is read only after a check.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(Util::CommandLineSwitch(c.arguments), c.isSwitch) << shown;
        EXPECT_EQ(Util::SwitchSuppressesUpdateLaunch(c.arguments), c.suppresses) << shown;
    }
}

// A client window that is showing, and that may store a choice while it opens.
class ShownClientWindow : public RecordingQuoteWindows {
public:
    using RecordingQuoteWindows::RecordingQuoteWindows;
    // Stays true whatever the dispatcher hides, since only a test could change the field.
    bool ClientFormVisible() const override { return visible; }
    // The call is logged before onShow runs, so anything onShow sets off comes later in the log.
    // The test of the order of two windows depends on this.
    void ShowClientForm() override {
        RecordingQuoteWindows::ShowClientForm();
        // Calling an empty std::function throws, and most tests set none.
        if (onShow) onShow();
    }
    bool visible = true;
    std::function<void()> onShow;
};

// Keeps the host calls in one list, so a test can compare the whole sequence and also notice a
// call that should not be there.
class RecordingHost : public MenuHost {
public:
    void EnableDisableAllVisible(bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    void PopUpProductDatabaseMenu() override { calls.push_back("product menu"); }
    void PopUpBulletinsMenu() override { calls.push_back("bulletins menu"); }
    std::vector<std::string> calls;
};

class MenuDispatchTest : public FrameTest {
protected:
    // The client window can take its place only after the program has started, and the log is
    // emptied last, so each test begins with no calls from the start-up.
    MenuDispatchTest() {
        WriteDemoSet();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(StartProgram(), 0);
        // client_ writes to the log of standIns_, so its calls stand in one order with those of
        // the other subsystems.
        TestProgram::Subsystems().quote = &client_;
        standIns_.log.calls.clear();
    }
    bool Has(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Gives an empty text when no box was shown, so that back() is not called on an empty vector.
    std::string LastBox() const { return prompter_.boxes.empty() ? "" : prompter_.boxes.back().text; }

    RecordingSubsystems standIns_{&prompter_};
    ShownClientWindow client_{standIns_.log};
    RecordingHost host_;
    MainMenuModel model_{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    // Last, because it is built from host_ and model_ above.
    MenuDispatch dispatch_{host_, model_, TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates()};
};

// Each row starts with an empty log, so a save made for one choice cannot count for the next.
TEST_F(MenuDispatchTest, TheClientIsSavedBeforeTheFeatureChoicesButNotBeforeNine) {
    struct Case {
        char choice;
        bool saved;
    } cases[] = {{'1', true}, {'2', true}, {'6', true}, {'8', true}, {'V', true}, {'9', false}};
    for (const Case& c : cases) {
        standIns_.log.calls.clear();
        dispatch_.LocMainMenuRelay(c.choice);
        EXPECT_EQ(Has("QuoteWindows::SaveClientEntries"), c.saved) << c.choice;
    }
    // Choice 9 is the last row and nothing clears the log after it, so this call belongs to that
    // choice.
    EXPECT_TRUE(Has("CalculatorWindows::ShowReturnOfPremium"));
}

// Choice 1 shows the client window, whose onShow stores 3. The running dispatch picks that up
// before it returns, so one call from the test shows both windows.
TEST_F(MenuDispatchTest, AChoiceStoredByAWindowDuringTheDispatchIsServedInTheSamePass) {
    client_.onShow = [] { Util::LocSetMenuChoice('3'); };
    dispatch_.LocMainMenuRelay('1');
    const auto& calls = standIns_.log.calls;
    const auto shown = std::find(calls.begin(), calls.end(), "QuoteWindows::ShowClientForm");
    const auto compared = std::find(calls.begin(), calls.end(), "QuoteWindows::ShowComparison");
    // Both must be found before their positions are compared, or the end iterator would pass for a
    // late call.
    ASSERT_NE(shown, calls.end());
    ASSERT_NE(compared, calls.end());
    EXPECT_LT(shown, compared);
    EXPECT_TRUE(Has("QuoteWindows::HideAllBut 3"));
    EXPECT_FALSE(dispatch_.InRelay());
    // The choice was consumed: the record holds no choice.
    EXPECT_EQ(Util::LocGetMenuChoice(), 'b');
}

// The inner call comes while 1 is being served. It only leaves 2 behind, and the outer dispatch
// serves it: a count of 0 would mean a lost choice, 2 a choice served twice.
TEST_F(MenuDispatchTest, ANestedDispatchLeavesTheChoiceToTheRunningOne) {
    client_.onShow = [this] { dispatch_.LocMainMenuRelay('2'); };
    dispatch_.LocMainMenuRelay('1');
    EXPECT_EQ(std::count(standIns_.log.calls.begin(), standIns_.log.calls.end(), "QuoteWindows::ShowSingleProduct"), 1);
}

// Both entry points must stop at the flag, before they touch a subsystem or the host.
TEST_F(MenuDispatchTest, NothingHappensWhileClosing) {
    SetClosingFlag(-1);
    dispatch_.LocMainMenuRelay('1');
    dispatch_.MainMenuRelay();
    EXPECT_TRUE(standIns_.log.calls.empty());
    EXPECT_TRUE(host_.calls.empty());
}

// Only choice 5 spares the Pick 12 window. Its product list is asked to go in every row, 5
// included, and the quote windows are given the choice so that they can decide for themselves.
TEST_F(MenuDispatchTest, HideAllButSparesTheWindowOfTheChoice) {
    struct Case {
        char choice;
        bool pick12Exits;
    } cases[] = {{'5', false}, {'3', true}, {'2', true}, {'4', true}, {'0', true}};
    for (const Case& c : cases) {
        standIns_.log.calls.clear();
        dispatch_.HideAllBut(c.choice);
        EXPECT_EQ(Has("Pick12Windows::RequestQuickExit"), c.pick12Exits) << c.choice;
        EXPECT_TRUE(Has("Pick12Windows::RequestProductListQuickExit")) << c.choice;
        // The std::string is needed: adding a char to a literal would move the pointer and not
        // append.
        EXPECT_TRUE(Has(std::string("QuoteWindows::HideAllBut ") + c.choice)) << c.choice;
    }
}

TEST_F(MenuDispatchTest, FourPopsUpTheProductDatabaseMenuAndVTheBulletins) {
    dispatch_.LocMainMenuRelay('4');
    EXPECT_TRUE(Has("QuoteWindows::ForceComparisonResult"));
    EXPECT_TRUE(Has("QuoteWindows::HideAllBut 4"));
    dispatch_.LocMainMenuRelay('V');
    // The whole list is compared, so this also shows that the pop-up menus do not disable the
    // buttons, unlike the modal window of choice 7.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"product menu", "bulletins menu"}));
}

TEST_F(MenuDispatchTest, ModalWindowsDisableTheButtonsMeanwhile) {
    dispatch_.LocMainMenuRelay('7');
    EXPECT_TRUE(Has("CalculatorWindows::ShowIncomeCalculator 7"));
    // The order matters: the buttons go off before the calculator is shown and come back when it
    // is done.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(MenuDispatchTest, PickTwelveNeedsAComparisonStore) {
    dispatch_.LocMainMenuRelay('5');
    EXPECT_EQ(LastBox(), NoPick12Products);
    EXPECT_FALSE(Has("Pick12Windows::ShowPick12WithoutRefile"));

    // An empty file is enough to get past the check.
    folder_.WriteFile("pick.dat", "");
    prompter_.boxes.clear();
    dispatch_.LocMainMenuRelay('5');
    EXPECT_TRUE(Has("Pick12Windows::ShowPick12WithoutRefile"));
    // Another box may appear here; only the message about missing products must not.
    EXPECT_TRUE(prompter_.boxes.empty() || LastBox() != NoPick12Products);
    // The first Pick 12 of the installation starts with eleven columns.
    EXPECT_EQ(Util::InfoRec()->Pick5Use11.raw, 255);
    // The dispatch has already used up the first-time mark, so asking again gives false.
    EXPECT_FALSE(model_.TakeFirstTime());
}

// The page is named for the month before: 02 gives JAN and 12 gives NOV. Both 01 and 13 give DEC,
// and with 00 or 14 the address ends at the folder.
TEST_F(MenuDispatchTest, TheBulletinPageIsTheMonthBeforeTheRateDate) {
    struct Case {
        const char* month;
        const char* page;
    } cases[] = {
        {"01", "DEC2026.php"}, {"02", "JAN2026.php"}, {"12", "NOV2026.php"},
        {"13", "DEC2026.php"}, {"00", ""},            {"14", ""},
    };
    const std::string folder = "https://www.vellomark.example/bulletins/";
    ProgramContext context;
    context.LastRateUpdate = {2026, 6, 1};
    for (const Case& c : cases) {
        TInfoRec* record = Util::InfoRec();
        // Overwrites just the two month digits at offset 4. No terminator is copied, so the rest
        // of the date stays as it was.
        std::memcpy(record->xtop_date + 4, c.month, 2);
        EXPECT_EQ(BulletinName(context), folder + c.page) << c.month;
    }
}

TEST_F(MenuDispatchTest, TheMakersPagesAreSettingsWithACanadianAndAUsDefault) {
    EXPECT_EQ(MakerWebPage("", MakerPage::Home), "https://www.vellomark.example/");
    folder_.WriteFile("app.prm", "[Web]\r\nHome US=https://intranet.example/home\r\n");
    const std::string appIni = folder_.PathOf("app.prm");
    EXPECT_EQ(MakerWebPage(appIni, MakerPage::Home), "https://intranet.example/home");
    // The setting in the file is for the US page only, so the Canadian flag leads to the Canadian
    // default and not to the intranet page.
    Util::InfoRec()->xCanadian = true;
    EXPECT_EQ(MakerWebPage(appIni, MakerPage::Home), "https://www.vellomark.example.ca/");
}

// The first action is run as modal and the licence change is not, which the end of the logged call
// shows.
TEST_F(MenuDispatchTest, ProductDatabaseActionsAreModalButTheRebuildAndTheLicence) {
    dispatch_.WorkForList(TListAction::LIST_ALL_COMPS, "List all &Companies in System");
    dispatch_.WorkForList(TListAction::CHANGE_STATE_LICENSE, "Edit/Change State License Number");
    EXPECT_TRUE(Has("QuoteWindows::RunListAction 2 modal"));
    EXPECT_TRUE(Has("QuoteWindows::RunListAction 12"));
    ASSERT_GE(prompter_.boxes.size(), 2u);
    // Each action leaves one box, so the last but one belongs to the first action. The ampersand
    // of the menu text is gone from the message.
    EXPECT_EQ(prompter_.boxes[prompter_.boxes.size() - 2].text, "List all Companies in System: not built yet");
}

}  // namespace
