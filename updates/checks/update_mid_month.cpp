/*
 * Prepares the texts of the mid-month question and keeps the date of the last check in three
 * separate settings. A year equal to the default one stands for "never checked", so loading,
 * storing and showing all depend on DefaultLastMidMonthCheck.
 */
#include "updates/checks/update_mid_month.h"

#include <cctype>
#include <cstdio>

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"
#include "engine/base/xrdatetime.h"

std::string MidMonthDateText(const CalendarDay& day) {
    // The engine keeps its month names in lower case.
    std::string month = XRDateTime::MonthName(day.month, false);
    // An empty name has no first letter to change. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    if (!month.empty()) month[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(month[0])));
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d, %04d", month.c_str(), day.day, day.year);
    return text;
}

MidMonthQueryText MidMonthQueryTexts(const CalendarDay& lastCheck, const CalendarDay& today, double processedDate) {
    MidMonthQueryText text;
    // A check really made two years ago reads the same as none: the stored
    // year is all that tells them apart.
    text.lastCheck =
        lastCheck.year == DefaultLastMidMonthCheck(today).year ? "(unknown)" : MidMonthDateText(lastCheck);
    if (processedDate != 0) {
        XRDateTime date;
        date.Set(processedDate);
        CalendarDay processed;
        date.DecodeDate(processed.year, processed.month, processed.day);
        // A date that decodes to year 0 is treated like none: showProcessed stays false and the
        // text stays empty.
        if (processed.year != 0) {
            text.showProcessed = true;
            text.processed = MidMonthDateText(processed);
        }
    }
    return text;
}

// Each part falls back by itself: if only the day is stored, the month and year come from the
// default, and the year then makes the date read as unknown.
CalendarDay LoadLastMidMonthCheck(const ProgramContext& context, const CalendarDay& today) {
    const CalendarDay fallback = DefaultLastMidMonthCheck(today);
    CalendarDay day;
    day.day = Util::LoadPrmInt(context, -1, Util::LASTMIDMONTHDAY, fallback.day);
    day.month = Util::LoadPrmInt(context, -1, Util::LASTMIDMONTHMONTH, fallback.month);
    day.year = Util::LoadPrmInt(context, -1, Util::LASTMIDMONTHYEAR, fallback.year);
    return day;
}

void StoreLastMidMonthCheck(const ProgramContext& context, const CalendarDay& day) {
    Util::SavePrmInt(context, -1, Util::LASTMIDMONTHDAY, day.day);
    Util::SavePrmInt(context, -1, Util::LASTMIDMONTHMONTH, day.month);
    Util::SavePrmInt(context, -1, Util::LASTMIDMONTHYEAR, day.year);
}
