// The deferred start-up pass: the marker files' one-time tasks, the first
// e-mail question, the hand-over import and the log-in step.

#include "app/core/start_up_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "app/core/login_dialog_model.h"
#include "app/core/shortcuts.h"
#include "updates/core/start_up_switch.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "updates/core/update_hooks.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "platform/desktop_opener.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_opener.h"
#include "tests/support/test_program.h"

namespace {

// Plays the window for the pass: it answers at once from loginOk and emailChoice, which a test
// sets beforehand, and logs what it was asked in order.
class FakeHost : public StartUpHost {
public:
    // The arguments are kept even when the log-in is refused. Otherwise the real dialog model does
    // the work, so the caption and result follow the program's own rules without a widget.
    bool RunLoginDialog(const std::vector<std::string>& arguments, std::string& mainCaption) override {
        loginArguments = arguments;
        calls.push_back("login");
        if (!loginOk) return false;
        // The dialog's own behaviour, answered by the command line.
        LoginDialogModel dialog(TestProgram::Context(), TestProgram::Services().prompter);
        dialog.ApplyLoginCommandLine(arguments);
        dialog.Shown();
        mainCaption = dialog.mainCaption;
        return dialog.result == LoginDialogModel::Result::Ok;
    }
    // Kept out of calls, so a test can compare that list without counting captions. Only the last
    // text remains.
    void SetCaption(const std::string& text) override { caption = text; }
    void ReCreate() override { calls.push_back("recreate"); }
    bool EnabledAndVisible() const override { return true; }
    void TakeFocus() override {}
    void DisableUpdateControls() override { calls.push_back("no updates"); }
    // Answers before it returns, so the choice has been dealt with by the time the pass comes
    // back.
    void AskFirstTimeEmail(std::function<void(int)> answered) override {
        calls.push_back("email");
        answered(emailChoice);
    }
    // Sets the closing flag as well, so code that asks for it afterwards finds the program ending.
    void EndProgram() override {
        calls.push_back("end");
        SetClosingFlag(-1);
    }
    std::vector<std::string> calls;
    std::vector<std::string> loginArguments;
    std::string caption;
    bool loginOk = true;
    // 1 stores the Outlook Express key and 0 the Outlook key.
    int emailChoice = 1;
};

class StartUpPassTest : public FrameTest {
protected:
    StartUpPassTest() {
        // Pages are recorded and not opened in a browser.
        TestProgram::Services().opener = &opener_;
        WriteDemoSet();
        EXPECT_EQ(StartProgram(), 0);
        standIns_.log.calls.clear();
    }
    // The hooks are shared by all tests, and one test stores a lambda that refers to its own local
    // counter. They are emptied so that no later test calls it.
    ~StartUpPassTest() override { TestProgram::Updates() = {}; }
    int Count(const std::string& call) const {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of matches.
        for (const std::string& c : host_.calls) n += c == call;
        return n;
    }

    RecordingOpener opener_;
    RecordingSubsystems standIns_{&prompter_};
    FakeHost host_;
    // Last, since it is built from host_ and uses the services set up before it.
    StartUpPass pass_{host_, TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates()};
};

TEST_F(StartUpPassTest, TheFirstStartAsksTheEmailQuestionOnceAndStoresTheAnswer) {
    // The set-up made the marker: the program ini did not exist.
    ASSERT_TRUE(folder_.Exists("email.tmp"));
    pass_.FormPaint();
    // The second paint shows that neither the question nor the client window comes twice.
    pass_.FormPaint();
    EXPECT_EQ(Count("email"), 1);
    EXPECT_FALSE(folder_.Exists("email.tmp"));
    const ::IniFile ini(TestProgram::Context().IniFile);
    EXPECT_TRUE(ini.ReadBool("Prm", "FORCE Outlook Express", false));
    EXPECT_FALSE(ini.ValueExists("Prm", "FORCE Outlook"));
    EXPECT_EQ(standIns_.log.calls.front(), "QuoteWindows::ShowClientForm");
    EXPECT_EQ(std::count(standIns_.log.calls.begin(), standIns_.log.calls.end(), "QuoteWindows::ShowClientForm"), 1);
}

TEST_F(StartUpPassTest, TheOutlookAnswerIsKeptApartFromTheOther) {
    host_.emailChoice = 0;
    // Called directly, without a paint; the marker is there from the start-up in the constructor.
    pass_.FirstTimeEmailQuestion();
    const ::IniFile ini(TestProgram::Context().IniFile);
    EXPECT_TRUE(ini.ReadBool("Prm", "FORCE Outlook", false));
    EXPECT_FALSE(ini.ValueExists("Prm", "FORCE Outlook Express"));
    // Without the marker nothing is asked.
    pass_.FirstTimeEmailQuestion();
    EXPECT_EQ(Count("email"), 1);
}

// Three markers are served in the first pass: launchers for shortcut.tmp, the bulletin page for
// bull.tmp and list action 1 for index.tmp. Two of them are then put back, and the second pass
// must leave them alone.
TEST_F(StartUpPassTest, MarkerFilesAreServedOncePerRun) {
    folder_.MakeFolder("Desktop");
    setenv("XDG_DESKTOP_DIR", folder_.PathOf("Desktop").c_str(), 1);
    setenv("XDG_DATA_HOME", folder_.PathOf("data").c_str(), 1);
    folder_.WriteFile("shortcut.tmp", "");
    folder_.WriteFile("bull.tmp", "");
    folder_.WriteFile("index.tmp", "");
    pass_.FormPaint();
    EXPECT_TRUE(folder_.Exists(std::string("Desktop/") + Util::ShortcutFileName));
    EXPECT_TRUE(folder_.Exists(std::string("data/applications/Vellomark/") + Util::ShortcutFileName));
    EXPECT_FALSE(folder_.Exists("shortcut.tmp"));
    EXPECT_FALSE(folder_.Exists("index.tmp"));
    EXPECT_FALSE(folder_.Exists("bull.tmp"));
    EXPECT_TRUE(std::find(standIns_.log.calls.begin(), standIns_.log.calls.end(), "QuoteWindows::RunListAction 1") !=
                standIns_.log.calls.end());
    ASSERT_EQ(opener_.opened.size(), 1u);
    // Only the folder is compared, because the page name depends on the rate date.
    EXPECT_EQ(opener_.opened[0].rfind("https://www.vellomark.example/bulletins/", 0), 0u);

    // Markers that come back in the same run wait for the next one.
    folder_.WriteFile("bull.tmp", "");
    folder_.WriteFile("shortcut.tmp", "");
    pass_.FormPaint();
    EXPECT_TRUE(folder_.Exists("bull.tmp"));
    EXPECT_TRUE(folder_.Exists("shortcut.tmp"));
    EXPECT_EQ(opener_.opened.size(), 1u);
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_DATA_HOME");
}

TEST_F(StartUpPassTest, AHandOverFileIsTakenOnEveryPass) {
    // Uses up the one-time work, so that the import below can only come from a repeated pass.
    pass_.FormPaint();
    folder_.WriteFile("client.prm", "[CLIENT 1]\r\nName=Later\r\n");
    pass_.FormPaint();
    EXPECT_FALSE(folder_.Exists("client.prm"));
    // The sections count from 1 and the array from 0, so CLIENT 1 fills entry 0.
    EXPECT_STREQ(Util::InfoRec()->ClientInfo[0].Name, "Later");
}

// Network is left as the demo set has it, which is the single-user case; the tests below set it to
// 1 to get the log-in.
TEST_F(StartUpPassTest, ASingleUserOfferTheWaitingArchiveAndAskNoLogIn) {
    int offers = 0;
    TestProgram::Updates().offerDownloadedUpdateFile = [&] { ++offers; };
    pass_.FormPaint();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Count("login"), 0);
}

TEST_F(StartUpPassTest, ACancelledLogInEndsTheProgram) {
    Util::InfoRec()->Network = 1;
    host_.loginOk = false;
    pass_.FormPaint();
    // The whole list is compared: after the refusal nothing else is asked of the host, not even
    // the e-mail question, though its marker is still waiting.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"login", "end"}));
    // The caption for the time of the log-in stays, as no user name replaces it.
    EXPECT_EQ(host_.caption, "Vellomark Quotation System (Login)");
    EXPECT_FALSE(pass_.LoggedIn());
}

// The small x of the command line becomes the user X, both in the caption and in the name of the
// folder that gets its own PELL.PRM.
TEST_F(StartUpPassTest, AUserLoggedInGetsNoUpdatesAndARestartedEngine) {
    Util::InfoRec()->Network = 1;
    Util::InfoRec()->Master = false;
    Util::LocSaveInfoRec();
    TestProgram::Context().arguments = {"-u", "x"};
    pass_.FormPaint();
    // The context is shared, so the arguments are taken out again before anything else can read
    // them.
    TestProgram::Context().arguments.clear();
    EXPECT_EQ(host_.loginArguments, (std::vector<std::string>{"-u", "x"}));
    EXPECT_TRUE(pass_.LoggedIn());
    EXPECT_EQ(host_.caption, "Vellomark Quotation System (X)");
    EXPECT_TRUE(folder_.Exists("users/X/PELL.PRM"));
    // Other kinds of box are allowed here; only an error would mean that the change to the user's
    // folder went wrong.
    for (const auto& box : prompter_.boxes) EXPECT_NE(box.kind, "error") << box.text;
    EXPECT_EQ(Count("recreate"), 1);
    EXPECT_EQ(Count("no updates"), 1);
    // The engine has been restarted by now and must hold a record again.
    EXPECT_NE(GetInfoRecPtr(), nullptr);
    // Once logged in, a further paint does not ask again.
    pass_.FormPaint();
    EXPECT_EQ(Count("login"), 1);
}

}  // namespace
