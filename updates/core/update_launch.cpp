#include "updates/core/update_launch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "updates/core/start_up_switch.h"
#include "updates/core/update_failure.h"

std::string DecideUpdateLaunch(const UpdateLaunchInputs& in) {
    const bool suppressed = Util::CommandLineSwitch(in.arguments) || in.network != 0 || !in.downloaderPresent;
    if (suppressed || in.archiveWaiting) return {};
    if (!in.arguments.empty() && in.arguments[0].rfind('M', 0) == 0) return {};
    if (in.after27Days) return "d";
    if (in.intervalDue) return "cu";
    return {};
}

std::vector<std::string> MissingDownloaderMessages(const std::string& programFolder) {
    return {"zebdown.exe is not present in your " + programFolder + " folder",
            "The most common reason for this problem is anti-virus software which has quarantined the file. "
            "Please go into your anti-virus software and remove zebdown.exe from quarantine. Otherwise you will "
            "need to delete vellomark and re-install Vellomark on your computer."};
}

bool UpdateArchiveWaiting(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if ((name == "monthly.cmp" || name == "updateu.cmp" || name == "updatec.cmp") &&
            !ArchiveRefused(entry.path().string()))
            return true;
    }
    return false;
}

bool MonthEndCheckLaunches(bool& netUpdateChecked, bool autoDown, const std::vector<std::string>& arguments,
                           int dayOfMonth, const std::function<bool()>& checkDue) {
    if (netUpdateChecked) return false;
    if (autoDown && !arguments.empty() && arguments[0] == "M") return false;
    netUpdateChecked = true;
    return dayOfMonth > 27 && checkDue && checkDue();
}

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysOf(const CalendarDay& d) {
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 719468;
}
}  // namespace

bool NeedForManualMidMonthCheck(const CalendarDay& lastCheck, const CalendarDay& today, int days) {
    return DaysOf(today) - DaysOf(lastCheck) >= days;
}

CalendarDay DefaultLastMidMonthCheck(const CalendarDay& today) {
    CalendarDay day = today;
    day.year -= 2;
    // 29 February two years back does not exist.
    if (day.month == 2 && day.day == 29) day.day = 28;
    return day;
}
