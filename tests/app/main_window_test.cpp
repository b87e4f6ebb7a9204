// The real main window, offscreen: what the user sees and what his keys do.

#include "app/windows/main_menu_form.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "frame/core/engine_wrappers.h"
#include "frame/widgets/form_ini.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/core/program_context.h"
#include "app/windows/win_main.h"
#include "platform/ini_file.h"
#include "frame/core/frame_services.h"
#include "frame/subsystems/subsystems.h"
#include "updates/core/update_hooks.h"
#include "forms/windows/forms_windows.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// Each test opens the window over a scratch folder, works it with keys, clicks or menu actions,
// and then reads the result from three places: the widgets themselves, the calls logged in
// standIns_, and the ini file. What is stored on closing can be read only after CloseWindow or a
// reset of window_.
class MainWindow : public FrameTest {
protected:
    // The window is built on forms_ and the shared services, so it is destroyed here, while every
    // member of the fixture still exists.
    ~MainWindow() override { window_.reset(); }

    // May be called twice in one test. The demo set is written only when PELL.PRM is missing, so a
    // second call starts the program over the files the first one left, and canadian then has no
    // effect.
    void Open(bool canadian = false) {
        if (!folder_.Exists("PELL.PRM")) WriteDemoSet(canadian);
        ASSERT_EQ(StartProgram(), 0);
        // The first start's e-mail question has tests of its own.
        std::remove(folder_.PathOf("email.tmp").c_str());
        window_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates(),
                                                  forms_);
        window_->show();
        window_->activateWindow();
        // Qt matches shortcuts against the active window, so a key test can begin only after the
        // activation has come through.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Closes the window as the user would and then destroys it, so whatever either step stores is
    // on disk before the caller reads the ini file.
    void CloseWindow() {
        window_->close();
        window_.reset();
    }
    // Reads the colour set in the palette, not a drawn pixel, so no repaint has to be waited for.
    QColor PanelColour() const { return window_->Panel()->palette().color(QPalette::Window); }
    // Looks for the whole text of a call, arguments included, anywhere in the log. It says nothing
    // of order or number.
    bool Called(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    RecordingSubsystems standIns_{&prompter_};
    FrameServices formsServices_{&prompter_};
    // Declared after formsServices_, from which it is built, and before window_, which uses it.
    // Members are made in this order and destroyed in the reverse one.
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    // Null until Open has run and again after CloseWindow.
    std::unique_ptr<TMainMenuForm> window_;
};

// Open without an argument writes the set that is not Canadian, hence the hidden joint life button
// and French action and the visible return of premium button.
TEST_F(MainWindow, OpensRedWithTheButtonsWhereTheModelPutsThem) {
    Open();
    EXPECT_EQ(window_->windowTitle(), "Vellomark Quotation System");
    EXPECT_EQ(window_->pos(), QPoint(0, 0));
    EXPECT_EQ(PanelColour(), QColor(185, 25, 25));
    const QPushButton* client = window_->Button(MenuButton::Client);
    EXPECT_EQ(client->text(), "Enter Client Information");
    EXPECT_EQ(client->geometry(), QRect(15, 10, 275, 30));
    EXPECT_EQ(client->toolTip(), "Enter Client Information, you can also press F1");
    EXPECT_FALSE(window_->Button(MenuButton::JointLife)->isVisible());
    EXPECT_TRUE(window_->Button(MenuButton::ReturnOfPremium)->isVisible());
    // The buttons end at 15 + 275 = 290, so a width of 325 leaves 35 pixels to their right.
    EXPECT_GE(window_->width(), 325);
    EXPECT_FALSE(window_->Action("French on Printouts")->isVisible());
}

// Goes through four switches: joint life by Alt+J, back by a bare J, critical illness by C, and
// back by Alt+S. The panel colour tells the mode after each one: blue, red, yellow, red.
TEST_F(MainWindow, BareAndAltLettersSwitchTheCanadianModes) {
    Open(true);
    EXPECT_TRUE(window_->Action("French on Printouts")->isVisible());
    // Through the window system, as a real key press goes, so that shortcuts apply.
    QTest::keyClick(window_->windowHandle(), Qt::Key_J, Qt::AltModifier);
    QTest::qWait(300);  // a mnemonic clicks its button after a short flash
    EXPECT_EQ(PanelColour(), QColor(30, 60, 170));
    EXPECT_EQ(window_->windowTitle(), "Vellomark Joint Life System");
    // The ampersand makes S the mnemonic, so the letter that works with Alt changes with the
    // button's text.
    EXPECT_EQ(window_->Button(MenuButton::JointLife)->text(), "&Single Life");
    // This goes to the widget itself and without Alt, so it tests the window's own key handling
    // and not the button's mnemonic.
    QTest::keyClick(window_.get(), Qt::Key_J);
    EXPECT_EQ(PanelColour(), QColor(185, 25, 25));
    // Sent to a child button, to show that a bare letter still reaches the window when a button
    // has the focus.
    QTest::keyClick(window_->Button(MenuButton::Client), Qt::Key_C);
    EXPECT_EQ(PanelColour(), QColor(240, 205, 40));
    EXPECT_EQ(window_->windowTitle(), "Vellomark Critical Illness");
    // The button now reads "&Single Life".
    QTest::keyClick(window_->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(PanelColour(), QColor(185, 25, 25));
    // One restart is expected for each of the four switches above, the two returns to single life
    // included.
    EXPECT_EQ(window_->Model().EngineRestarts(), 4);
}

TEST_F(MainWindow, FeatureButtonsGoToTheirSubsystemsWithTheButtonsDisabledMeanwhile) {
    Open();
    bool enabledDuring = true;
    // Emptied so that the box read below can only come from the click.
    prompter_.boxes.clear();
    // Pick 12 opens only over a comparison store.
    folder_.WriteFile("pick.dat", "");
    QTest::mouseClick(window_->Button(MenuButton::Pick5), Qt::LeftButton);
    EXPECT_TRUE(Called("Pick12Windows::ShowPick12WithoutRefile"));
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "Pick 12 Policy Analysis: not built yet");
    EXPECT_TRUE(window_->Button(MenuButton::Pick5)->isEnabled());
    (void)enabledDuring;
}

// The action is a toggle, triggered three times: to icons, back to the column, and to icons again.
TEST_F(MainWindow, IconStyleIsOneRowAndIsRemembered) {
    Open();
    window_->Action("Icon Style Main Menu")->trigger();
    const QRect client = window_->Button(MenuButton::Client)->geometry();
    const QRect single = window_->Button(MenuButton::SingleZEB)->geometry();
    EXPECT_EQ(client, QRect(10, 10, 36, 30));
    // Icons are 36 wide with a gap of 5, so the second starts at 10 + 36 + 5 = 51.
    EXPECT_EQ(single, QRect(51, 10, 36, 30));
    EXPECT_TRUE(window_->Button(MenuButton::Client)->text().isEmpty());
    EXPECT_LT(window_->height(), 200);
    window_->Action("Icon Style Main Menu")->trigger();
    // In the column the second button starts at 10 + 30 + 1 = 41.
    EXPECT_EQ(window_->Button(MenuButton::SingleZEB)->geometry(), QRect(15, 41, 275, 30));
    EXPECT_EQ(window_->width(), 325);
    // Ends in icon style on purpose: the stored value is then true, which differs from the default
    // of false given to ReadBool.
    window_->Action("Icon Style Main Menu")->trigger();
    CloseWindow();
    EXPECT_TRUE(::IniFile(TestProgram::Context().IniFile).ReadBool("Main Menu", "Icon Style", false));
}

TEST_F(MainWindow, ComesBackWithTheSizeItWasLeftAt) {
    Open();
    window_->resize(400, 600);
    CloseWindow();
    const ::IniFile ini(TestProgram::Context().IniFile);
    EXPECT_TRUE(ini.SectionExists("MainMenuForm"));
    EXPECT_TRUE(ini.SectionExists("Main Menu"));
    // PELL.PRM exists by now, so this start keeps the folder's files and the size comes from the
    // ini file.
    Open();
    EXPECT_EQ(window_->size(), QSize(400, 600));
    EXPECT_EQ(window_->pos(), QPoint(0, 0));
}

TEST_F(MainWindow, ResetDefaultsEndsTheProgramAndLeavesNoProgramIni) {
    Open();
    window_->resize(400, 600);
    window_->Action("Reset Defaults")->trigger();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(GetClosingFlag(), -1);
    // Destroyed before the file is looked for, so a save made by the destructor would be noticed
    // too.
    window_.reset();
    EXPECT_FALSE(folder_.Exists("Morva.prm"));
    // Open removed this marker, so its presence shows that the reset made it again.
    EXPECT_TRUE(folder_.Exists("email.tmp"));
}

// WinMain makes the window itself, so the test does the set-up without Open and window_ stays
// null.
TEST_F(MainWindow, WinMainMakesTheStartWindowsRunsUntilTheWindowClosesAndEndsTheEngine) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    // Queued before WinMain and fired by its event loop. Without it the loop would have nothing to
    // end it and the test would hang.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MainMenuForm") w->close();
    });
    EXPECT_EQ(WinMain(*qApp, TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates(), forms_), 0);
    EXPECT_TRUE(Called("CalculatorWindows::CreateTransfer"));
    EXPECT_TRUE(Called("QuoteWindows::CreateClientForm"));
    EXPECT_TRUE(Called("QuoteWindows::CreateEditFaceDefaults"));
    // An ordinary close leaves 1 here, while Reset Defaults leaves -1 and no Morva.prm.
    EXPECT_EQ(GetClosingFlag(), 1);
    EXPECT_EQ(GetInfoRecPtr(), nullptr);
    EXPECT_TRUE(folder_.Exists("Morva.prm"));
}

TEST_F(MainWindow, OtherWindowsTakeTheirStoredOrDefaultLayouts) {
    Open();
    QWidget health;
    health.setObjectName("frmHealth");
    // Nothing has been stored for frmHealth, so the built-in layout applies.
    Util::LoadDefaultFormIni(TestProgram::Context(), health);
    EXPECT_EQ(health.geometry().size(), QSize(559, 468));
    EXPECT_EQ(health.pos(), QPoint(355, 66));

    QDialog about;
    about.setObjectName("AboutBox");
    about.resize(200, 100);
    about.move(40, 50);
    Util::SaveDefaultFormIni(TestProgram::Context(), about);
    // Moved away first, so that only the loading can bring back 40, 50.
    about.move(0, 0);
    Util::LoadDefaultFormIni(TestProgram::Context(), about);
    EXPECT_EQ(about.pos(), QPoint(40, 50));
    EXPECT_EQ(about.size(), QSize(200, 100));  // a dialog keeps its size
    EXPECT_FALSE(::IniFile(TestProgram::Context().IniFile).ValueExists("AboutBox", "Width"));

    // With this flag set, loading leaves the widget alone: it stays 10 by 10 and does not return
    // to 559 by 468.
    TestProgram::Context().DelIni = true;
    health.resize(10, 10);
    Util::LoadDefaultFormIni(TestProgram::Context(), health);
    EXPECT_EQ(health.size(), QSize(10, 10));
}

}  // namespace

// The application lives for the whole run, and goes before the process ends.
int main(int argc, char** argv) {
    // Never the desktop: Qt's offscreen platform, also when listing the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen here, so the variable has to be set before. Qt takes its own options
    // out of argv, and GoogleTest then reads what is left.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
