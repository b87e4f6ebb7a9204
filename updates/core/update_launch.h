#pragma once
// The start-up's decision whether to hand over to the downloader before any
// window exists: after day 27 of the month, or when the interval kept in
// download.dat is due, unless a switch, a multi-user installation, a missing
// downloader or a waiting archive says otherwise.

#include <functional>
#include <string>
#include <vector>

struct UpdateLaunchInputs {
    std::vector<std::string> arguments;
    bool downloaderPresent = false;
    int network = 0;          // the settings record's Network byte
    bool archiveWaiting = false;  // monthly.cmp, updateU.cmp or updateC.cmp
    bool after27Days = false;
    bool intervalDue = false;  // DoNDaysCheck(1)
};

// The downloader's argument ("d" or "cu"), or empty: no launch.
std::string DecideUpdateLaunch(const UpdateLaunchInputs& inputs);

// The two warnings shown when the downloader is missing; programFolder is
// the program's folder without a trailing separator.
std::vector<std::string> MissingDownloaderMessages(const std::string& programFolder);

// Any of the three archives in the folder, names matched without regard to
// case; one refused and kept does not wait (the downloader may replace it).
bool UpdateArchiveWaiting(const std::string& folder);

// The month-end check after the administrator's log-in: once a process, not
// when started by the downloader with automatic downloading on, and only
// after day 27 with the check due. True when the downloader is to start with
// "cm"; netUpdateChecked is set by the call.
bool MonthEndCheckLaunches(bool& netUpdateChecked, bool autoDown, const std::vector<std::string>& arguments,
                           int dayOfMonth, const std::function<bool()>& checkDue);

// The manual mid-month question is due when today is at least days days
// after the last check (dates as year, month, day).
struct CalendarDay {
    int year = 0;
    int month = 1;
    int day = 1;
};
bool NeedForManualMidMonthCheck(const CalendarDay& lastCheck, const CalendarDay& today, int days);
// The stored date of the last check when none was stored: today two years ago.
CalendarDay DefaultLastMidMonthCheck(const CalendarDay& today);
