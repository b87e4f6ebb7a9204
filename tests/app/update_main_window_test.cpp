// The main window's update items and the update dialogs, offscreen.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/windows/main_menu_form.h"
#include "forms/windows/forms_windows.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "updates/core/update_hooks.h"
#include "app/windows/update_wiring.h"
#include "frame/subsystems/subsystems.h"
#include "engine/api/exports.h"
#include "updates/core/update_menu_model.h"
#include "updates/windows/update_mid_month_query.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "frame/core/frame_services.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

class UpdateWindow : public FrameTest {
protected:
    UpdateWindow() { TestProgram::Updates() = UpdateHooks(); }
    ~UpdateWindow() override {
        // The window goes first because it is still registered as host in the hooks; destroying it
        // clears that pointer, and only then are the hooks replaced.
        window_.reset();
        TestProgram::Updates() = UpdateHooks();
    }
    void Open() {
        // An existing data set is kept, so a test can add files before Open, or open a second time
        // with the settings of the first run.
        if (!folder_.Exists("PELL.PRM")) WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        std::remove(folder_.PathOf("email.tmp").c_str());
        window_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates(),
                                                  forms_);
        window_->show();
        window_->activateWindow();
        // A failed ASSERT here ends only Open, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    bool Called(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    RecordingSubsystems standIns_{&prompter_};
    FrameServices formsServices_{&prompter_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    // Declared last and so destroyed before forms_, which it was given, even where no test resets
    // it.
    std::unique_ptr<TMainMenuForm> window_;
};

}  // namespace

TEST_F(UpdateWindow, UpdateMenuInProgressDisablesTheWindowAndComesBack) {
    Open();
    EXPECT_EQ(TestProgram::Updates().host, static_cast<UpdateWindowHost*>(window_.get()));
    window_->EnableGetUpdateMenu(false, 'M');
    // Each button is checked, hidden ones included, and after them the top-level menus.
    for (int i = 0; i < MenuButtonCount; ++i)
        EXPECT_FALSE(window_->Button(static_cast<MenuButton>(i))->isEnabled()) << i;
    for (QAction* action : window_->menuBar()->actions()) EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(window_->Action("Find downloaded file from Internet")->isEnabled());
    EXPECT_EQ(TestProgram::Updates().menu.Item(UpdateItem::GetMonthly).caption, InProgressCaption);
    EXPECT_TRUE(Called("QuoteWindows::HideClientForm"));

    window_->EnableGetUpdateMenu(true, 'M');
    for (int i = 0; i < MenuButtonCount; ++i) {
        const MenuButton id = static_cast<MenuButton>(i);
        if (window_->Button(id)->isVisible()) {
            // Coming back restores the state that the model holds for each button and does not
            // simply enable all of them. Hidden buttons are left out of the comparison.
            EXPECT_EQ(window_->Button(id)->isEnabled(), window_->Model().Button(id).enabled) << i;
        }
    }
    for (QAction* action : window_->menuBar()->actions()) EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(window_->Action("Find downloaded file from Internet")->isEnabled());
    EXPECT_EQ(TestProgram::Updates().menu.Item(UpdateItem::GetMonthly).caption, GetMonthlyCaption);
    window_.reset();
    EXPECT_EQ(TestProgram::Updates().host, nullptr);
}

// The switch is kept in the program ini and decides the download items.
TEST_F(UpdateWindow, UpdateMenuAutomaticDownloadSwitch) {
    WriteDemoSet();
    // An empty file is enough to count as an installed downloader. It must exist before Open, or
    // the monthly item would stay hidden even with the switch on.
    folder_.WriteFile("zebdown.exe", "");
    Open();
    QAction* automatic = window_->Action("Enable automatic downloading from Internet");
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_TRUE(TestProgram::Updates().menu.Item(UpdateItem::GetMonthly).visible);
    automatic->trigger();
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_FALSE(TestProgram::Updates().menu.AutoDownload());
    EXPECT_FALSE(TestProgram::Updates().menu.Item(UpdateItem::GetMonthly).visible);
    window_->close();
    window_.reset();
    // Read after the window is closed and destroyed. The default is true, so false can only come
    // from a stored value.
    EXPECT_FALSE(::IniFile(TestProgram::Context().IniFile).ReadBool("Main Menu", "Enable Downloading", true));

    // The hooks outlive the window. With a fresh model the switch can be off after the second Open
    // only because it was read from the ini.
    TestProgram::Updates().menu = UpdateMenuModel();
    Open();
    EXPECT_FALSE(window_->Action("Enable automatic downloading from Internet")->isChecked());
    EXPECT_FALSE(TestProgram::Updates().menu.Item(UpdateItem::GetMonthly).visible);
}

TEST_F(UpdateWindow, UpdateMenuIntervalItemTakesTheNewCaption) {
    Open();
    // Looked up by object name, since the caption holds the number of days and changes during the
    // test.
    QAction* interval = window_->findChild<QAction*>("Numberofdaysbetweenmidmonthchecks1");
    ASSERT_NE(interval, nullptr);
    EXPECT_TRUE(interval->isVisible());
    EXPECT_TRUE(interval->text().startsWith("Number of days between update checks ("));
    // Replaces the real question, so no dialog opens; the item must build its caption from the
    // returned number.
    TestProgram::Updates().chooseInterval = [] { return 0; };
    interval->trigger();
    EXPECT_EQ(interval->text(), "Number of days between update checks (0)");
    // The switch and the interval item close the options menu, above "Exit".
    QStringList last;
    for (QAction* action : window_->menuBar()->actions().front()->menu()->actions())
        if (!action->isSeparator() && action->isVisible()) last << action->text();
    // Only the end of the menu matters here: separators and hidden items are already filtered out,
    // and the last three that remain are compared.
    last = last.mid(last.size() - 3);
    EXPECT_EQ(last, (QStringList{"Enable automatic downloading from Internet",
                                 "Number of days between update checks (0)", "E&xit"}));
}

TEST_F(UpdateWindow, UpdateInstallNewInstallerSwappedInAtCreation) {
    WriteDemoSet();
    folder_.WriteFile("decompw.exe", "old");
    folder_.WriteFile("newdecmp.exe", "new");
    // The swap happens while the window is being opened, so both installers must be in place
    // before this call.
    Open();
    EXPECT_EQ(folder_.ReadFile("decompw.exe"), "new");
    EXPECT_EQ(folder_.ReadFile("decompw.bak"), "old");
    EXPECT_FALSE(folder_.Exists("newdecmp.exe"));
}

TEST(MidMonth, QueryDialogShowsTheProcessedUpdateOnlyWhenThereIsOne) {
    TMidMonthQuery query;
    query.Fill({"(unknown)", false, ""});
    // A widget counts as visible only once its window is shown; without this, the two hidden-row
    // checks would pass for any content.
    query.show();
    EXPECT_EQ(query.LastCheckValue()->text(), "(unknown)");
    // Plain text keeps the label from reading markup in the value it is given.
    EXPECT_EQ(query.LastCheckValue()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(query.ProcessedLabel()->isVisible());
    EXPECT_FALSE(query.ProcessedValue()->isVisible());
    EXPECT_EQ(query.LastCheckValue()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Filled again while open: the processed row must appear without another call to show.
    query.Fill({"February 05, 2027", true, "December 01, 2026"});
    EXPECT_TRUE(query.ProcessedLabel()->isVisible());
    EXPECT_EQ(query.ProcessedValue()->text(), "December 01, 2026");
    QStringList texts;
    for (QLabel* label : query.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("The date you last checked for a midmonth update was"));
    EXPECT_TRUE(texts.contains("The last update that you have received and processed was:"));
    EXPECT_TRUE(texts.contains("Do you want to check for a newer midmonth update?"));
    QPushButton* no = query.findChild<QPushButton*>("No");
    ASSERT_NE(no, nullptr);
    no->click();
    // "No" ends the dialog as rejected, so a caller can treat it like a cancelled one.
    EXPECT_EQ(query.result(), QDialog::Rejected);
}

// The interval is asked through the quote windows' integer dialog, with its
// bounds, and kept in the settings.
TEST_F(UpdateWindow, UpdateMenuIntervalAskedThroughTheIntegerDialog) {
    // Overrides the integer dialog alone; the rest still records into the shared log through the
    // inherited constructor.
    struct Asking : RecordingQuoteWindows {
        using RecordingQuoteWindows::RecordingQuoteWindows;
        bool AskInteger(const std::string& caption, int minimum, int maximum, int& value) override {
            asked = caption + " " + std::to_string(minimum) + ".." + std::to_string(maximum);
            value = 12;
            return true;
        }
        std::string asked;
    } asking{standIns_.log};
    Open();
    FrameSubsystems subsystems = TestProgram::Subsystems();
    // subsystems is a local copy, so the open window keeps its own quote windows and only the
    // wiring below sees this one.
    subsystems.quote = &asking;
    // Separate hooks leave the global ones, which the window uses, untouched. The wiring fills in
    // chooseInterval, and the window serves as the host whose buttons are switched during the
    // question.
    UpdateHooks hooks;
    hooks.host = window_.get();
    UpdateWiring wiring(TestProgram::Context(), TestProgram::Services(), subsystems, hooks);
    EXPECT_EQ(hooks.chooseInterval(), 12);
    EXPECT_EQ(asking.asked, "Number of days between update checks 0..999");
    // The accepted 12 must also arrive in the engine's setting, not only in the return value.
    EXPECT_EQ(GetNDaysCheck(), 12);
}
