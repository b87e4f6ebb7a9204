/*
 * Answers whether an update check is due and how recent the downloaded data is, using stamp files
 * in the working folder. The calls that touch those files run inside Guarded, which turns an
 * exception into a report and a fallback result, and each loads its stamp afresh, so nothing is
 * kept in memory between calls.
 */
#include <algorithm>
#include <cmath>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/date_stamp.h"
#include "engine/base/mirror_list.h"

// The reminders work on the stamp files of the working folder and need no engine.

namespace {

constexpr const char* kStampFolder = ".\\";
// Checks are due at least monthly, whatever interval is stored.
constexpr int kLongestInterval = 32;

double StampDate(const char* name) {
    DateStamp stamp(kStampFolder);
    stamp.LoadFile(name);
    return stamp.Date().GetValue();
}

// The catch-all keeps C++ exceptions from crossing the extern "C" border. Result is deduced from
// the fallback and the body alike, so both must have the same type.
template <typename Result, typename Body>
Result Guarded(const char* operation, Result fallback, Body body) {
    try {
        return body();
    } catch (...) {
        ReportCurrentException(operation);
        return fallback;
    }
}

}  // namespace

extern "C" int After27Days() {
    XRDateTime today;
    today.SetNow();
    return today.Day() > 27 ? 1 : 0;
}

extern "C" int GetNDaysCheck() {
    return Guarded("GetNDaysCheck", 0, [] {
        DownloadCheck check(kStampFolder);
        check.Load();
        return static_cast<int>(check.GetNDays());
    });
}

extern "C" void SetNDaysCheck(int days) {
    Guarded("SetNDaysCheck", 0, [days] {
        DownloadCheck check(kStampFolder);
        check.Load();
        check.SetNDays(days);
        check.Save();
        return 0;
    });
}

extern "C" int DoNDaysCheck(int flag) {
    if (!flag) return After27Days();
    // The fallback is 1, so a stamp that cannot be read counts as a check that is due.
    return Guarded("DoNDaysCheck", 1, [] {
        DownloadCheck check(kStampFolder);
        check.Load();
        XRDateTime now;
        now.SetNow();
        const double days = std::floor(now.GetValue() - check.Date().GetValue());
        const int interval = check.GetNDays();
        // With an interval of 7, a stamp 6.9 days old floors to 6 and is not due, while 7.0 days
        // is. An interval of 0 is due at once, and one of 60 is due at 32 days.
        const bool due = !(interval > 0 && days < interval && days < kLongestInterval);
        if (due) {
            check.SetNDays(0);
            check.Save();
        }
        return due ? 1 : 0;
    });
}

extern "C" void GetLastUpdatedDate(char* buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    Guarded("GetLastUpdatedDate", 0, [buffer, size] {
        GetLastUpdatedDateText(buffer, size);
        return 0;
    });
}

extern "C" double GetMidMonthDate() {
    return Guarded("GetMidMonthDate", 0.0, [] { return StampDate(DownloadFileName(1, true, 2)); });
}

extern "C" double GetMonthDate() {
    return Guarded("GetMonthDate", 0.0, [] {
        // The newer of the two stamps wins.
        return std::max(StampDate(DownloadFileName(0, true, 2)), StampDate(DownloadFileName(1, true, 2)));
    });
}
