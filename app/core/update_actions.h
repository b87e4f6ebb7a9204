#pragma once
// What the main window's update items do: fetching an update hands over to
// the downloader, the manual update pages of the maker's site, the portable
// copy to a memory card, a companion program run under the lock file, the
// manual mid-month question, the interval of update checks, and the swap of
// a newer installer left in the program folder.

#include <functional>
#include <string>
#include <vector>

#include "updates/checks/update_mid_month.h"

class Clock;
class CompanionRun;
class DesktopOpener;
class Launcher;
class Prompter;
struct ProgramContext;
class UpdateMenuModel;

// The main window's side.
class UpdateWindowHost {
public:
    virtual ~UpdateWindowHost() = default;
    // Every visible button (around a modal dialog).
    virtual void EnableDisableAllVisible(bool enabled) = 0;
    // The update-in-progress state of the window and its menus.
    virtual void EnableGetUpdateMenu(bool enabled, char kind) = 0;
    // The whole main window (while a companion program runs).
    virtual void SetWindowEnabled(bool enabled) = 0;
    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
    // Ends the message loop at once.
    virtual void Terminate() = 0;
    // Lets pending window events run for up to milliseconds.
    virtual void ProcessEvents(int milliseconds) = 0;
};

// The integer dialog: caption, value in and out, bounds; true for OK.
class IntervalQuestion {
public:
    virtual ~IntervalQuestion() = default;
    virtual bool Ask(const std::string& caption, int& value, int minimum, int maximum) = 0;
};

// The working folder (context.cwd) as a native path without a trailing separator.
std::string WorkingFolder(const ProgramContext& context);

struct UpdateServices {
    std::string folder;  // the working folder, without a trailing separator
    UpdateWindowHost* host = nullptr;
    Prompter* prompter = nullptr;
    Launcher* launcher = nullptr;
    DesktopOpener* opener = nullptr;
    Clock* clock = nullptr;
    CompanionRun* companions = nullptr;
    // The program's app.prm, which may name the maker's update pages.
    std::string appIniFile;
    // Where the last mid-month check is stored.
    const ProgramContext& context;
    // Whether downloading is automatic (none: it is not).
    const UpdateMenuModel* updateMenu = nullptr;
};

// Starts zebdown.exe of the folder with " " and the kind ('M' or 'U').
bool StartDownloader(const std::string& folder, char kind, Launcher& launcher);
// Hands over to zebdown.exe with " " and kind ('M' or 'U') and ends the
// program; the update menus are restored on every way out. Returns 1.
int DownloadAndInstall(const UpdateServices& s, char kind);
// The month-end check after the administrator's log-in (see
// MonthEndCheckLaunches): after day 27 the window is put into the in-progress
// state for the monthly update; when the check is due the downloader starts
// with "cm" and the program ends, otherwise the update menus come back.
void CheckMonthEndAutoDownload(const UpdateServices& s, bool& netUpdateChecked, bool autoDown,
                               const std::vector<std::string>& arguments, const std::function<bool()>& checkDue);
// Opens the maker's manual update page and closes the main window; the
// mid-month one first stores today as the last mid-month check.
void ManualMonthlyUpdate(const UpdateServices& s);
void ManualMidMonthUpdate(const UpdateServices& s);
// Starts zebtrans.exe under the lock file ("sd": the memory-card copy) with
// the main window disabled, and closes the main window once the copy program
// goes ahead; a cancelled transfer leaves the window as it was. False when it
// could not start.
bool StartPortableCopy(const UpdateServices& s, bool memoryCard);
// Starts the program name of the shared data folder under the lock file and
// keeps the main window disabled until the lock is gone.
bool RunProgram(const UpdateServices& s, const std::string& name);

// Whether the manual mid-month question is due: automatic downloading off
// and days days since the last check.
bool ManualMidMonthCheckDue(const ProgramContext& context, bool autoDownload, const CalendarDay& today, int days);
// The question with the main window's buttons disabled; Yes stores today as
// the last check and, while automatic downloading is still off, performs
// "Manual Mid-Month Update" and ends the program.
void CheckForManualMidMonthCheck(const UpdateServices& s, MidMonthQuestion& question, double processedDate);

// "Number of days between midmonth checks": the integer dialog on the
// interval kept in download.dat (0 to 999), with the buttons disabled. OK
// stores it in DAYS_CHECK (of context's settings) and download.dat; returns
// the value, or -1.
int ChooseUpdateInterval(const ProgramContext& context, const UpdateServices& s, IntervalQuestion& question);

// A newer installer "newdecmp.exe" in folder replaces "decompw.exe", which
// is kept as "decompw.bak". Names match without regard to case. True when swapped.
bool SwapInNewInstaller(const std::string& folder);
