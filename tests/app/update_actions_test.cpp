// The main window's update items without widgets: the automatic-download
// switch, the in-progress state, the hand-over to the downloader, the manual
// pages, the portable copy and other companion programs under the lock file,
// the manual mid-month question, the interval and the installer swap.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "updates/core/companion_run.h"
#include "app/core/menu_dispatch.h"
#include "frame/core/named_settings.h"
#include "app/core/update_actions.h"
#include "updates/core/update_menu_model.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_opener.h"
#include "tests/support/test_program.h"

namespace {

class RecordingUpdateHost : public UpdateWindowHost {
public:
    void EnableDisableAllVisible(bool enabled) override { calls.push_back(enabled ? "buttons on" : "buttons off"); }
    void EnableGetUpdateMenu(bool enabled, char kind) override {
        calls.push_back(std::string(enabled ? "menus on " : "menus off ") + kind);
    }
    void SetWindowEnabled(bool enabled) override { calls.push_back(enabled ? "window on" : "window off"); }
    void CloseMainWindow() override { calls.push_back("close"); }
    void Terminate() override { calls.push_back("terminate"); }
    void ProcessEvents(int milliseconds) override {
        ++pumps;
        // The sleep is real, so a wait loop under test gives the scripts time to run and the pump
        // count reflects elapsed time. usleep takes microseconds: 100 ms becomes 100000.
        if (milliseconds > 0) usleep(static_cast<useconds_t>(milliseconds) * 1000);
    }
    std::vector<std::string> calls;
    int pumps = 0;
};

// Gives the same answer each time and keeps the texts it was asked with, so a test can also tell
// how often the question came up.
class YesNo : public MidMonthQuestion {
public:
    explicit YesNo(bool yes) : yes_(yes) {}
    bool Ask(const MidMonthQueryText& text) override {
        asked.push_back(text);
        return yes_;
    }
    std::vector<MidMonthQueryText> asked;

private:
    bool yes_;
};

class IntervalAnswer : public IntervalQuestion {
public:
    bool Ask(const std::string& caption, int& value, int minimum, int maximum) override {
        askedCaption = caption;
        shown = value;
        bounds = {minimum, maximum};
        // A refused question leaves value untouched, as a cancelled dialog would. The start value
        // has been noted in shown by then, and its initial -1 lies outside the 0 to 999 that is
        // asked for, so it means "not asked".
        if (ok) value = answer;
        return ok;
    }
    bool ok = true;
    int answer = 0;
    std::string askedCaption;
    int shown = -1;
    std::pair<int, int> bounds;
};

void MakeProgram(const TempFolder& folder, const std::string& name, const std::string& script) {
    folder.WriteFile(name, "#!/bin/sh\n" + script + "\n");
    // The script needs the execute bit to be started by its name. A failed ASSERT returns from
    // this helper only; the calling test goes on.
    ASSERT_EQ(chmod(folder.PathOf(name).c_str(), 0755), 0);
}

// Children of this process that ended and were never reaped.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are not processes have no readable stat line, and a process may
        // end during the walk; both are skipped here.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        // For "412 (my prog) Z 400 ..." the rest is " Z 400 ...", which gives state Z and parent
        // 400. It counts only if 400 is this test process.
        rest >> state >> parent;
        if (parent == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

class UpdateActionsTest : public FrameTest {
protected:

    // Needed by tests that read or store settings. Tests that only look at the launcher and the
    // window calls do without it.
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }
    UpdateServices Services() {
        // The struct points at members of the fixture, so it must not outlive the test. It is
        // built anew for each call, while the recorders behind it keep collecting.
        return {folder_.Path(), &host_, &prompter_, &launcher_, &opener_, &clock_, &companions_, "", context_, &menu_};
    }

    RecordingUpdateHost host_;
    RecordingLauncher launcher_;
    RecordingOpener opener_;
    // The same file that the scripts call plain pell.lck. folder_ belongs to the base class and is
    // therefore ready when this member is initialised.
    CompanionRun companions_{folder_.PathOf("pell.lck")};
    UpdateMenuModel menu_;
};

}  // namespace

TEST(UpdateMenu, AutomaticDownloadSwitch) {
    struct Case {
        const char* name;
        bool on;
        bool downloader;
        bool monthly, midMonth, manualMonthly;
    } cases[] = {
        {"on with the downloader", true, true, true, true, true},
        {"on without it", true, false, false, false, false},
        // Off hides the monthly download only; the rest stays as it was.
        {"off", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        // A fresh model for each row: switching off leaves most items as they were, so a used
        // model would carry the previous row's state along.
        UpdateMenuModel model;
        model.ApplyAutoDownload(c.on, c.downloader);
        EXPECT_EQ(model.AutoDownload(), c.on) << c.name;
        EXPECT_EQ(model.Item(UpdateItem::GetMonthly).visible, c.monthly) << c.name;
        EXPECT_EQ(model.Item(UpdateItem::GetMidMonth).visible, c.midMonth) << c.name;
        EXPECT_EQ(model.Item(UpdateItem::ManualMonthly).visible, c.manualMonthly) << c.name;
        EXPECT_TRUE(model.Item(UpdateItem::ManualMidMonth).visible) << c.name;
        EXPECT_TRUE(model.Item(UpdateItem::Interval).visible) << c.name;
    }
    // Switching off does not bring back what a missing downloader has hidden: the first call hides
    // the mid-month item and the second leaves it hidden.
    UpdateMenuModel model;
    model.ApplyAutoDownload(true, false);
    model.ApplyAutoDownload(false, false);
    EXPECT_FALSE(model.Item(UpdateItem::GetMidMonth).visible);
}

TEST(UpdateMenu, InProgressStateNamesTheKindAndComesBack) {
    for (char kind : {'M', 'U'}) {
        UpdateMenuModel model;
        model.EnableGetUpdateMenu(false, kind);
        EXPECT_TRUE(model.InProgress());
        // Only the item of the running kind takes the in-progress caption, 'M' the monthly and 'U'
        // the mid-month one. The five items below are disabled for either kind.
        EXPECT_EQ(model.Item(UpdateItem::GetMonthly).caption, kind == 'M' ? InProgressCaption : GetMonthlyCaption);
        EXPECT_EQ(model.Item(UpdateItem::GetMidMonth).caption, kind == 'U' ? InProgressCaption : GetMidMonthCaption);
        for (UpdateItem item : {UpdateItem::GetMonthly, UpdateItem::GetMidMonth, UpdateItem::ManualMonthly,
                                UpdateItem::ManualMidMonth, UpdateItem::FindDownloaded})
            EXPECT_FALSE(model.Item(item).enabled) << kind << static_cast<int>(item);
        model.EnableGetUpdateMenu(true, kind);
        EXPECT_FALSE(model.InProgress());
        EXPECT_EQ(model.Item(UpdateItem::GetMonthly).caption, GetMonthlyCaption);
        EXPECT_EQ(model.Item(UpdateItem::GetMidMonth).caption, GetMidMonthCaption);
        EXPECT_TRUE(model.Item(UpdateItem::FindDownloaded).enabled);
    }
}

TEST_F(UpdateActionsTest, UpdateMenuDownloadHandsOverAndEndsTheProgram) {
    // The result is 1 for a failed start too, as the next test shows, so success has to be read
    // from the closing flag and the window calls.
    EXPECT_EQ(DownloadAndInstall(Services(), 'M'), 1);
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0].program, folder_.PathOf("zebdown.exe"));
    EXPECT_EQ(launcher_.calls[0].arguments, std::vector<std::string>{" M"});
    EXPECT_EQ(launcher_.calls[0].folder, folder_.Path());
    EXPECT_EQ(GetClosingFlag(), -1);
    // The menus are switched back on even though the program is ending; a failed start gives the
    // same call without "terminate" before it.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"terminate", "menus on M"}));
    EXPECT_TRUE(prompter_.boxes.empty());
}

// A downloader that cannot start leaves the program running and says so.
TEST_F(UpdateActionsTest, UpdateMenuDownloadThatCannotStartKeepsTheProgram) {
    // The launcher still records the attempt; only its answer changes to "not started".
    launcher_.starts = false;
    EXPECT_EQ(DownloadAndInstall(Services(), 'U'), 1);
    EXPECT_EQ(GetClosingFlag(), 0);
    EXPECT_EQ(host_.calls, std::vector<std::string>{"menus on U"});
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "could not execute " + folder_.PathOf("zebdown.exe"));
}

// After the administrator's log-in: from day 28 the window shows the monthly
// update in progress while the check is asked; a due check hands over.
TEST_F(UpdateActionsTest, StartUpLaunchMonthEndCheckAfterLogIn) {
    struct Case {
        const char* name;
        int day;
        bool due;
        bool starts;
        // The command line of this program, not of the downloader: "M" marks a restart by the
        // downloader and suppresses the check.
        std::vector<std::string> arguments;
        std::vector<std::string> calls;
        int launches;
        int closingFlag;
        size_t boxes;
    } cases[] = {
        {"day 27", 27, true, true, {}, {}, 0, 0, 0},
        {"day 28, due", 28, true, true, {}, {"menus off M", "terminate"}, 1, -1, 0},
        {"day 28, not due", 28, false, true, {}, {"menus off M", "menus on M"}, 0, 0, 0},
        {"downloader missing", 31, true, false, {}, {"menus off M", "menus on M"}, 1, 0, 1},
        {"restarted by the downloader", 28, true, true, {"M"}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The closing flag is global and the recorders belong to the fixture, so without these
        // resets the -1 and the calls of the "day 28, due" row would show up in the rows after it.
        SetClosingFlag(0);
        host_.calls.clear();
        launcher_.calls.clear();
        prompter_.boxes.clear();
        launcher_.starts = c.starts;
        clock_.now.day = c.day;
        // Passed by reference and kept for the second call below, where it stands for the memory
        // of one process.
        bool checked = false;
        CheckMonthEndAutoDownload(Services(), checked, true, c.arguments, [&c] { return c.due; });
        EXPECT_EQ(host_.calls, c.calls) << c.name;
        ASSERT_EQ(launcher_.calls.size(), static_cast<size_t>(c.launches)) << c.name;
        if (c.launches) {
            EXPECT_EQ(launcher_.calls[0].program, folder_.PathOf("zebdown.exe")) << c.name;
            // The month-end start passes "cm", unlike the menu item, which passes the kind letter
            // after a space.
            EXPECT_EQ(launcher_.calls[0].arguments, std::vector<std::string>{"cm"}) << c.name;
        }
        EXPECT_EQ(GetClosingFlag(), c.closingFlag) << c.name;
        EXPECT_EQ(prompter_.boxes.size(), c.boxes) << c.name;
        // Once a process; never after a restart by the downloader.
        host_.calls.clear();
        // The row "day 28, not due" shows the point best: the check would now say due and the
        // closing flag is still 0, so only checked can hold the call back.
        CheckMonthEndAutoDownload(Services(), checked, true, c.arguments, [] { return true; });
        EXPECT_TRUE(host_.calls.empty()) << c.name;
    }
}

TEST_F(UpdateActionsTest, UpdateMenuManualPagesCloseTheWindow) {
    Start();
    // Fixes the day that the mid-month page must store, 9 March 2027; the three parts are read
    // back one by one below.
    clock_.now = {2027, 3, 9, 10, 0, 0};
    ManualMonthlyUpdate(Services());
    ManualMidMonthUpdate(Services());
    ASSERT_EQ(opener_.opened.size(), 2u);
    EXPECT_EQ(opener_.opened[0], MakerWebPage("", MakerPage::ManualMonthly));
    EXPECT_EQ(opener_.opened[1], MakerWebPage("", MakerPage::ManualMidMonth));
    EXPECT_NE(opener_.opened[0], opener_.opened[1]);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"close", "close"}));
    // Only the mid-month page counts as a check.
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::LASTMIDMONTHDAY, 0), 9);
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::LASTMIDMONTHMONTH, 0), 3);
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::LASTMIDMONTHYEAR, 0), 2027);
}

// "Update Palm SD card" starts the copy program under the lock file, which
// the program deletes when it ends.
TEST_F(UpdateActionsTest, UpdateMenuPortableCopyRunsUnderTheLock) {
    Start();
    // There is no copy program in the folder yet: the start must fail with a message, leave the
    // window alone and leave no lock file behind.
    EXPECT_FALSE(StartPortableCopy(Services(), true));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "could not execute " + folder_.PathOf("zebtrans.exe"));
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_FALSE(folder_.Exists("pell.lck"));

    // The window closes once the copy program goes ahead with a destination;
    // Cancel in its folder dialog leaves the program as it was, the copy
    // program reaped.
    struct Case {
        // The first script removes the lock and ends, the second ends without touching it, so the
        // wait must also notice the end of the process, and the third writes "go ahead" into the
        // lock and runs on. Where "test -f" comes first, the arguments are written only if the
        // lock was there before the program started.
        const char* script;
        std::vector<std::string> calls;
    } cases[] = {
        {"test -f pell.lck && echo \"$@\" > args.txt; sleep 0.2; rm -f pell.lck", {"window off", "window on"}},
        {"echo \"$@\" > args.txt; sleep 0.2", {"window off", "window on"}},
        {"test -f pell.lck && echo \"$@\" > args.txt; printf 'go ahead' > pell.lck; sleep 0.3; rm -f pell.lck",
         {"window off", "window on", "close"}},
    };
    for (const Case& c : cases) {
        host_.calls.clear();
        // Otherwise the arguments left by the previous row could pass for those of this one.
        std::remove(folder_.PathOf("args.txt").c_str());
        MakeProgram(folder_, "zebtrans.exe", c.script);
        ASSERT_TRUE(StartPortableCopy(Services(), true)) << c.script;
        EXPECT_EQ(host_.calls, c.calls) << c.script;
        // In the go-ahead row the script is still running here. Waiting for the lock to go keeps
        // it from deleting the lock file of a later row and makes the checks below independent of
        // timing.
        companions_.WaitForUnLock({});
        EXPECT_EQ(folder_.ReadFile("args.txt"), "sd\n") << c.script;
        EXPECT_FALSE(folder_.Exists("pell.lck")) << c.script;
        // After a go-ahead the program ends and leaves the copy program to run.
        if (c.calls.back() != "close") {
            EXPECT_EQ(ZombieChildren(), 0) << c.script;
        }
    }
}

TEST_F(UpdateActionsTest, LockFileRunProgramDisablesTheWindowUntilTheLockGoes) {
    Start();
    // The helper outlives its lock by a second, which tells waiting for the lock from waiting for
    // the program's end.
    MakeProgram(folder_, "helper", "sleep 0.3; rm -f pell.lck; sleep 1");
    ASSERT_TRUE(RunProgram(Services(), "helper"));
    EXPECT_FALSE(folder_.Exists("pell.lck"));
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"window off", "window on"}));
    // About every 100 ms, not a busy spin.
    EXPECT_GE(host_.pumps, 2);
    // With a pump about every 100 ms the 0.3 s of the lock give some 3 pumps. Waiting for the
    // helper's end after 1.3 s would give about 13 and break this bound.
    EXPECT_LE(host_.pumps, 10);
}

TEST(MidMonth, QueryTexts) {
    const CalendarDay today{2027, 3, 10};
    // The default stands for "never checked" and is shown as unknown, not as a date. A processed
    // date of 0 means that there is none, so its row is left out.
    MidMonthQueryText text = MidMonthQueryTexts(DefaultLastMidMonthCheck(today), today, 0);
    EXPECT_EQ(text.lastCheck, "(unknown)");
    EXPECT_FALSE(text.showProcessed);
    text = MidMonthQueryTexts({2027, 2, 5}, today, XRDateTime::EncodeDate(2026, 12, 1));
    EXPECT_EQ(text.lastCheck, "February 05, 2027");
    EXPECT_TRUE(text.showProcessed);
    EXPECT_EQ(text.processed, "December 01, 2026");
}

TEST_F(UpdateActionsTest, MidMonthQuestionDueOnlyWithAutomaticDownloadingOff) {
    Start();
    const CalendarDay today{2026, 12, 16};
    // Nothing has been checked yet, so the question would be due; the automatic download alone
    // suppresses it.
    EXPECT_FALSE(ManualMidMonthCheckDue(context_, true, today, 1));
    EXPECT_TRUE(ManualMidMonthCheckDue(context_, false, today, 1));  // never checked
    StoreLastMidMonthCheck(context_, today);
    EXPECT_FALSE(ManualMidMonthCheckDue(context_, false, today, 1));
    EXPECT_TRUE(ManualMidMonthCheckDue(context_, false, today, 0));  // 0: every start, even on the day
    // The interval counts as over once that many days have passed: with 1, a check on the 16th is
    // due again on the 17th.
    EXPECT_TRUE(ManualMidMonthCheckDue(context_, false, {2026, 12, 17}, 1));
}

TEST_F(UpdateActionsTest, MidMonthQuestionAnswers) {
    Start();
    struct Case {
        const char* name;
        bool yes;
        bool autoDownload;
        std::vector<std::string> calls;
        bool pageOpened;
        bool stored;
    } cases[] = {
        {"no", false, false, {"buttons off", "buttons on"}, false, false},
        {"yes", true, false, {"buttons off", "close", "close", "buttons on"}, true, true},
        // Switched on meanwhile: today is stored, nothing more.
        {"yes, downloading on", true, true, {"buttons off", "buttons on"}, false, true},
    };
    for (const Case& c : cases) {
        // An old year as a marker: it turns into 2026, the year of the test clock, only if the
        // answer stores today.
        Util::SavePrmInt(TestProgram::Context(), -1, Util::LASTMIDMONTHYEAR, 2020);
        SetClosingFlag(0);
        host_.calls.clear();
        opener_.opened.clear();
        menu_.ApplyAutoDownload(c.autoDownload, true);
        YesNo question(c.yes);
        // The question comes up in each row, even with automatic downloading on. The switch
        // matters only after a yes, when it keeps the page from being opened.
        CheckForManualMidMonthCheck(Services(), question, 0);
        ASSERT_EQ(question.asked.size(), 1u) << c.name;
        // The buttons come back after each answer. A yes closes the window twice for one opened
        // page; the page action by itself closes it once, as the manual pages test shows.
        EXPECT_EQ(host_.calls, c.calls) << c.name;
        EXPECT_EQ(opener_.opened.size(), c.pageOpened ? 1u : 0u) << c.name;
        EXPECT_EQ(GetClosingFlag(), c.pageOpened ? -1 : 0) << c.name;
        EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::LASTMIDMONTHYEAR, 0), c.stored ? 2026 : 2020) << c.name;
    }
}

TEST_F(UpdateActionsTest, UpdateMenuIntervalStoredInBothPlaces) {
    Start();
    IntervalAnswer answer;
    // 0 is a valid interval and the lower bound itself, so it must not be taken for "no answer".
    answer.answer = 0;
    EXPECT_EQ(ChooseUpdateInterval(TestProgram::Context(), Services(), answer), 0);
    EXPECT_EQ(answer.askedCaption, "Number of days between update checks");
    EXPECT_EQ(answer.bounds, std::make_pair(0, 999));
    EXPECT_EQ(GetNDaysCheck(), 0);
    // The default -1 tells a stored 0 from a missing value.
    EXPECT_EQ(Util::LoadPrmInt(TestProgram::Context(), -1, Util::DAYS_CHECK, -1), 0);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"buttons off", "buttons on"}));
    answer.ok = false;
    answer.answer = 12;
    // A cancelled question returns -1, which lies outside the bounds, so a caller can tell it from
    // a chosen 0. The 12 must reach neither place, and the dialog must have started from the
    // current 0.
    EXPECT_EQ(ChooseUpdateInterval(TestProgram::Context(), Services(), answer), -1);
    EXPECT_EQ(answer.shown, 0);
    EXPECT_EQ(GetNDaysCheck(), 0);
    EXPECT_EQ(DaysCheckCaption(12), "Number of days between update checks (12)");
}

TEST(UpdateInstall, NewInstallerSwappedIn) {
    struct Case {
        const char* name;
        // Name and content of the files before the swap. In the first row the old installer
        // replaces the older backup, and the new one takes over its name.
        std::vector<std::pair<std::string, std::string>> files;
        bool swapped;
        std::string installer;
        std::string kept;
    } cases[] = {
        {"newer one", {{"decompw.exe", "old"}, {"newdecmp.exe", "new"}, {"decompw.bak", "older"}}, true, "new", "old"},
        {"names in capitals", {{"DECOMPW.EXE", "old"}, {"NEWDECMP.EXE", "new"}}, true, "new", "old"},
        {"no installer yet", {{"newdecmp.exe", "new"}}, true, "new", ""},
        {"nothing new", {{"decompw.exe", "old"}}, false, "old", ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const auto& [name, content] : c.files) folder.WriteFile(name, content);
        EXPECT_EQ(SwapInNewInstaller(folder.Path()), c.swapped) << c.name;
        EXPECT_EQ(folder.ReadFile("decompw.exe"), c.installer) << c.name;
        EXPECT_FALSE(folder.Exists("newdecmp.exe") || folder.Exists("NEWDECMP.EXE")) << c.name;
        // An empty kept skips the check of the backup; it does not demand that there is none.
        if (!c.kept.empty()) {
            EXPECT_EQ(folder.ReadFile("decompw.bak"), c.kept) << c.name;
        }
        // On a file system that tells case apart, the old installer in capitals must not stay
        // beside the new one.
        EXPECT_FALSE(folder.Exists("DECOMPW.EXE") && folder.Exists("decompw.exe") &&
                     folder.ReadFile("DECOMPW.EXE") == "old") << c.name;
    }
}

// The companion's listener answers ShowActive; a socket left by a crashed
// companion is taken over, a live one is left alone.
TEST(LockFileProtocol, ListenerTakesTheRaiseRequest) {
    TempFolder runtime;
    // Must come before the first use of CompanionSocketPath, so that the socket lands in this
    // folder and not in the user's real runtime directory.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    runtime.WriteFile("stale", "");
    // A plain file at the socket's place plays the leftover of a crash: nothing answers there, so
    // the listener may replace it. The rename puts it at whatever path the function returns.
    ASSERT_EQ(std::rename(runtime.PathOf("stale").c_str(), CompanionRun::CompanionSocketPath().c_str()), 0);
    {
        ShowActiveListener listener;
        ASSERT_TRUE(listener.Listening());
        ShowActiveListener second;
        EXPECT_FALSE(second.Listening());
        EXPECT_FALSE(listener.TakeRaiseRequests());  // the second one's probe only

        TempFolder folder;
        CompanionRun run(folder.PathOf("pell.lck"));
        RecordingPrompter prompter;
        // The shell only sleeps for a second, which keeps a companion running while ShowActive is
        // called. The test's own listener takes the request.
        ASSERT_TRUE(run.QuickRunProgram("/bin/sh", {"-c", "sleep 1"}, folder.Path(), prompter, {}));
        ASSERT_TRUE(run.ShowActive());
        EXPECT_TRUE(listener.TakeRaiseRequests());
        // Taking the requests uses them up, so one ShowActive raises the window once.
        EXPECT_FALSE(listener.TakeRaiseRequests());
        run.WaitForUnLock({});
    }
    // The listener removes its socket when the block ends. Exists takes a name relative to the
    // folder, so the folder's path and the slash after it are cut off.
    EXPECT_FALSE(runtime.Exists(CompanionRun::CompanionSocketPath().substr(runtime.Path().size() + 1)));
    unsetenv("XDG_RUNTIME_DIR");
}
