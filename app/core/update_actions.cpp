/*
 * Carries out the update commands by starting other programs or opening web pages, then ending,
 * closing or blocking the main window through the host. Where a downloader takes over, the closing
 * flag is raised before the start and lowered again if the start fails, so the user keeps a
 * running program. The mid-month functions share one stored date, which decides when the question
 * is due and is renewed when the user accepts. Host, opener and clock pointers may be null, and
 * the steps that need them are then skipped or use an empty date.
 */
#include "app/core/update_actions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "updates/core/companion_run.h"
#include "frame/core/engine_wrappers.h"
#include "app/core/menu_dispatch.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "updates/core/update_menu_model.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/clock.h"
#include "platform/desktop_opener.h"
#include "platform/launcher.h"
#include "platform/prompter.h"

namespace fs = std::filesystem;

namespace {

// Without a clock the result is a value-initialised day, so callers need no null test of their
// own.
CalendarDay TodayOf(const Clock* clock) {
    if (!clock) return {};
    const LocalTime now = clock->Now();
    return {now.year, now.month, now.day};
}

// The entry of folder named name in any case; folder / name when none.
fs::path Entry(const fs::path& folder, const std::string& name) {
    // With the error code an unreadable or absent folder gives an empty loop instead of an
    // exception, and the plain joined path is returned.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (EqualNoCase(entry.path().filename().c_str(), name.c_str())) return entry.path();
    }
    return folder / name;
}

void Open(const UpdateServices& s, const std::string& address) {
    if (s.opener) s.opener->open(address);
}

}  // namespace

// The length test keeps the root: "/data//" becomes "/data", while "/" stays as it is.
std::string WorkingFolder(const ProgramContext& context) {
    std::string folder = NativePath(context.cwd);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool StartDownloader(const std::string& folder, char kind, Launcher& launcher) {
    const std::string program = (fs::path(folder) / "zebdown.exe").string();
    return launcher.Start(program, {std::string(" ") + kind}, folder);
}

int DownloadAndInstall(const UpdateServices& s, char kind) {
    // Its destructor gives the update menus back on both returns, after a failed start as well as
    // after Terminate.
    struct Restore {
        const UpdateServices& s;
        char kind;
        ~Restore() {
            if (s.host) s.host->EnableGetUpdateMenu(true, kind);
        }
    } restore{s, kind};
    SetClosingFlag(-1);
    // A missing launcher counts as a failed start and takes the same way back.
    if (!s.launcher || !StartDownloader(s.folder, kind, *s.launcher)) {
        // Ending now would leave the user with neither program.
        SetClosingFlag(0);
        if (s.prompter)
            s.prompter->Error(Util::ApplicationTitle, "could not execute " + (fs::path(s.folder) / "zebdown.exe").string());
        return 1;
    }
    if (s.host) s.host->Terminate();
    return 1;
}

void CheckMonthEndAutoDownload(const UpdateServices& s, bool& netUpdateChecked, bool autoDown,
                               const std::vector<std::string>& arguments, const std::function<bool()>& checkDue) {
    if (!s.clock || !s.launcher) return;
    bool inProgress = false;
    // MonthEndCheckLaunches decides whether to call the lambda. inProgress records that it did, so
    // the menus are given back at the end only if they were taken away here. An empty checkDue
    // counts as not due.
    const bool launch = MonthEndCheckLaunches(netUpdateChecked, autoDown, arguments, s.clock->Now().day, [&] {
        if (s.host) s.host->EnableGetUpdateMenu(false, 'M');
        inProgress = true;
        return checkDue && checkDue();
    });
    if (launch) {
        SetClosingFlag(-1);
        const std::string program = (fs::path(s.folder) / "zebdown.exe").string();
        // After a successful start the function returns with the menus still disabled, since the
        // program is ending.
        if (s.launcher->Start(program, {"cm"}, s.folder)) {
            if (s.host) s.host->Terminate();
            return;
        }
        // Ending now would leave the user with neither program.
        SetClosingFlag(0);
        if (s.prompter) s.prompter->Error(Util::ApplicationTitle, "could not execute " + program);
    }
    if (inProgress && s.host) s.host->EnableGetUpdateMenu(true, 'M');
}

void ManualMonthlyUpdate(const UpdateServices& s) {
    Open(s, MakerWebPage(s.appIniFile, MakerPage::ManualMonthly));
    if (s.host) s.host->CloseMainWindow();
}

void ManualMidMonthUpdate(const UpdateServices& s) {
    // Stored before the page is opened and the window closed, so the date is already kept when the
    // program ends.
    StoreLastMidMonthCheck(s.context, TodayOf(s.clock));
    Open(s, MakerWebPage(s.appIniFile, MakerPage::ManualMidMonth));
    if (s.host) s.host->CloseMainWindow();
}

bool StartPortableCopy(const UpdateServices& s, bool memoryCard) {
    if (!s.companions || !s.prompter) return false;
    const std::string program = (fs::path(s.folder) / "zebtrans.exe").string();
    std::vector<std::string> arguments;
    if (memoryCard) arguments.push_back("sd");
    if (!s.companions->QuickRunProgram(program, arguments, s.folder, *s.prompter, [] { Util::LocSaveInfoRec(); }))
        return false;
    // The program closes only once a destination is chosen: a cancelled
    // transfer leaves it as it was, and one copy runs at a time.
    if (s.host) s.host->SetWindowEnabled(false);
    // The callback lets window events run during the wait, so the disabled window can still
    // repaint.
    const bool goesAhead = s.companions->WaitForGoAhead([&s](int milliseconds) {
        if (s.host) s.host->ProcessEvents(milliseconds);
    });
    if (s.host) s.host->SetWindowEnabled(true);
    if (goesAhead && s.host) s.host->CloseMainWindow();
    return true;
}

bool RunProgram(const UpdateServices& s, const std::string& name) {
    if (!s.companions || !s.prompter) return false;
    // A relative path is taken from the working folder and its dots are resolved: folder "/app"
    // with "../shared/x.exe" gives "/shared/x.exe". An absolute one is used without the folder.
    const fs::path relative = NativePath((Util::PrePendPath() + name).c_str());
    const std::string program =
        (relative.is_absolute() ? relative : fs::path(s.folder) / relative).lexically_normal().string();
    if (!s.companions->QuickRunProgram(program, {}, s.folder, *s.prompter, [] { Util::LocSaveInfoRec(); }))
        return false;
    if (s.host) s.host->SetWindowEnabled(false);
    // Unlike the portable copy, this waits for the other program to release the lock, and the main
    // window stays open afterwards.
    s.companions->WaitForUnLock([&s](int milliseconds) {
        if (s.host) s.host->ProcessEvents(milliseconds);
    });
    if (s.host) s.host->SetWindowEnabled(true);
    return true;
}

bool ManualMidMonthCheckDue(const ProgramContext& context, bool autoDownload, const CalendarDay& today, int days) {
    // With automatic downloading on, the stored date is not even read.
    return !autoDownload && NeedForManualMidMonthCheck(LoadLastMidMonthCheck(context, today), today, days);
}

void CheckForManualMidMonthCheck(const UpdateServices& s, MidMonthQuestion& question, double processedDate) {
    const CalendarDay today = TodayOf(s.clock);
    const MidMonthQueryText text = MidMonthQueryTexts(LoadLastMidMonthCheck(s.context, today), today, processedDate);
    if (s.host) s.host->EnableDisableAllVisible(false);
    // Yes renews the date even when automatic downloading is on; only the manual update is then
    // left out. A missing update menu counts as automatic downloading off.
    if (question.Ask(text)) {
        StoreLastMidMonthCheck(s.context, today);
        if (!(s.updateMenu && s.updateMenu->AutoDownload())) {
            if (s.host) s.host->ProcessEvents(0);
            ManualMidMonthUpdate(s);
            SetClosingFlag(-1);
            if (s.host) s.host->CloseMainWindow();
        }
    }
    if (s.host) s.host->EnableDisableAllVisible(true);
}

int ChooseUpdateInterval(const ProgramContext& context, const UpdateServices& s, IntervalQuestion& question) {
    int days = GetNDaysCheck();
    if (s.host) s.host->EnableDisableAllVisible(false);
    const bool ok = question.Ask("Number of days between update checks", days, 0, 999);
    if (s.host) s.host->EnableDisableAllVisible(true);
    // -1 cannot be mistaken for an interval, because accepted values lie between 0 and 999.
    if (!ok) return -1;
    // Holds the range whatever the dialog hands back: 1200 would be stored as 999.
    days = std::clamp(days, 0, 999);
    Util::SavePrmInt(context, -1, Util::DAYS_CHECK, days);
    SetNDaysCheck(days);
    return days;
}

bool SwapInNewInstaller(const std::string& folder) {
    const fs::path root(folder);
    const fs::path newer = Entry(root, "newdecmp.exe");
    std::error_code error;
    if (!fs::exists(newer, error)) return false;
    // The old backup is looked up in any case, since on a case-sensitive file system "DECOMPW.BAK"
    // would otherwise remain beside the new one.
    fs::remove(Entry(root, "decompw.bak"), error);
    const fs::path current = Entry(root, "decompw.exe");
    // The current installer is moved aside before the newer one takes its name; when there is
    // none, the swap still goes ahead.
    if (fs::exists(current, error)) fs::rename(current, root / "decompw.bak", error);
    // Each of these calls resets error, so the result tells of this last rename alone.
    fs::rename(newer, root / "decompw.exe", error);
    return !error;
}
