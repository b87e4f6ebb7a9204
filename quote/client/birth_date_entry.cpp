/*
 * Keeps a birth date in range while it is typed or chosen, and exchanges it with the client
 * record. Typed text goes through Changed to UserValidation, which reads the parts by fixed
 * position; UpdateAll follows once the caret has passed a finished part. The choosing methods and
 * ForClient set the fields and call UpdateAll themselves. bd_ is the shared helper that settles
 * day and century. ApplyTo takes the fields as they stand, so UpdateAll should have run before it.
 */
#include "quote/client/birth_date_entry.h"

#include <algorithm>
#include <cstdio>

#include "frame/core/engine_wrappers.h"
#include "frame/core/text_routines.h"

namespace {

// A part of the entry: the characters [from, from + length) that lie within
// the text; no value when none does or one is no digit.
bool ReadPart(const std::string& text, size_t from, size_t length, int& value) {
    if (from >= text.size()) return false;
    const std::string part = text.substr(from, length);
    if (part.empty()) return false;
    value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Lets bd pick the century for a two-digit year from the month and day it already holds. If it
// throws, the current century is used: in 2024, 10 gives 2024 - 24 + 10 = 2010.
int CenturyYear(Util::TSimpleBirthDate& bd, int shortYear) {
    bd.SetYear(shortYear);
    try {
        return bd.GetYear();
    } catch (const ConversionError&) {
        const int now = Util::MorvaNow().year;
        return now - now % 100 + shortYear;
    }
}

}  // namespace

std::string BirthDateEntry::EntryText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d/%.2d/%.2d", month % 100, day % 100, year % 100);
    return text;
}

std::string BirthDateEntry::UpdateAll() {
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, 31);
    if (year < 0) year = 0;
    // January has 31 days, so any clamped day fits while year and day are set. The real month goes
    // in last, and reading the day back takes over the cut to that month.
    bd_.SetMonth(1);
    bd_.SetYear(year);
    bd_.SetDay(day);
    bd_.SetMonth(month);
    day = bd_.Day();
    month = bd_.Month();
    // The century held so far is dropped and settled anew: 1959 and 2059 both go in as 59.
    year = CenturyYear(bd_, year % 100);
    return EntryText();
}

void BirthDateEntry::UserValidation(const std::string& typed) {
    ErrorFix.clear();
    std::string text = typed;
    // An entry cut short (Delete) is read from the characters it has and
    // shown again in full.
    const bool shortText = text.size() < 8;
    bool repaired = shortText;

    int m = 0;
    if (ReadPart(text, 0, 2, m)) {
        m = std::clamp(m, 1, 12);
    } else {
        m = 1;
        repaired = true;
        // The mended text keeps the other parts at their offsets for the reads below: "xx/15/60"
        // becomes "01/15/60".
        text = "01/" + (text.size() > 3 ? text.substr(3) : std::string());
    }
    int d = 0;
    if (ReadPart(text, 3, 2, d)) {
        // A number out of range is corrected without marking a repair, so 45 counts as 31 while
        // the typed text stays until UpdateAll rewrites it.
        d = d == 0 ? 1 : std::min(d, 31);
    } else {
        d = 1;
        repaired = true;
        text = text.substr(0, 2) + "/01" + (text.size() > 5 ? text.substr(5) : std::string());
    }
    int y = 0;
    if (!ReadPart(text, 6, std::string::npos, y)) {
        y = 59;
        repaired = true;
        text = text.substr(0, 5) + "/59";
    }
    // A longer year keeps its last two digits, so 1959 counts as 59.
    y %= 100;
    year = CenturyYear(bd_, y);
    month = m;
    day = d;
    if (repaired) {
        char full[16];
        std::snprintf(full, sizeof full, "%.2d/%.2d/%.2d", m, d, y);
        // A short entry is shown from the values read: "12/5" gives "12/05/59". One of full length
        // keeps its text with just the bad parts replaced.
        ErrorFix = shortText ? std::string(full) : text;
    }
}

BirthDateEntry::EntryChange BirthDateEntry::Changed(const std::string& text, int caret) {
    UserValidation(text);
    if (!ErrorFix.empty()) return {true, ErrorFix, std::max(caret - 1, 0)};
    const int size = static_cast<int>(text.size());
    // Steps over the slash: after the second digit of "12/15/60" the caret moves from 2 to 3.
    if (caret >= 0 && caret + 1 < size && text[static_cast<size_t>(caret)] == '/') ++caret;
    // Position 3 means the month is finished, 6 the day. 7 is the last character of the eight.
    if (caret == 3 || caret >= 6) return {true, UpdateAll(), std::min(caret, 7)};
    return {false, text, caret};
}

void BirthDateEntry::ChooseMonthTab(int index) {
    month = index + 1;
    UpdateAll();
}

void BirthDateEntry::ChooseYear(int fullYear) {
    year = fullYear;
    UpdateAll();
    NoteCentury(fullYear);
}

void BirthDateEntry::ChooseCalendarDate(int fullYear, int month1to12, int day1to31) {
    year = fullYear;
    month = month1to12;
    day = day1to31;
    UpdateAll();
    NoteCentury(fullYear);
}

// Has to run after UpdateAll, when year holds the settled century: 2030 chosen and read as 1930
// gives a note.
void BirthDateEntry::NoteCentury(int chosenYear) {
    CenturyNote.clear();
    if (chosenYear > year) CenturyNote = "Birth date after today: read as " + std::to_string(year);
}

BirthDateEntry BirthDateEntry::ForClient(const _clientinfo& client) {
    BirthDateEntry entry;
    const LocalTime now = Util::MorvaNow();
    if (!client.BirthDateInSync) {
        entry.year = now.year - client.NearestAge;
        entry.month = 1;
        entry.day = 1;
    } else {
        const int monthIndex = std::clamp<int>(client.zebBirthDate.tm_mon, 0, 11);
        int day = client.zebBirthDate.tm_mday;
        // A day of 0 passes here and is raised to 1 by UpdateAll.
        if (day < 0) day = 1;
        if (day >= 32) day = 31;
        int year = client.zebBirthDate.tm_year;
        if (year < 100) {
            year += now.year - now.year % 100;
            // On 10 May 2024 a stored June of 24 becomes 2024, lies ahead and is put back to 1924.
            const bool ahead = year > now.year || (year == now.year && (monthIndex + 1 > now.month ||
                                                                       (monthIndex + 1 == now.month && day > now.day)));
            if (ahead) year -= 100;
        }
        entry.year = year;
        entry.month = monthIndex + 1;
        entry.day = day;
    }
    entry.UpdateAll();
    return entry;
}

std::vector<std::string> BirthDateEntry::YearList() {
    const int now = Util::MorvaDate().year;
    std::vector<std::string> years;
    for (int y = now; y >= now - 100; --y) years.push_back(std::to_string(y));
    return years;
}

void BirthDateEntry::ApplyTo(_clientinfo& client) const {
    client.zebBirthDate.tm_mday = static_cast<int16_t>(day);
    client.zebBirthDate.tm_mon = static_cast<int16_t>(month - 1);
    // The record counts months from 0 and holds two year digits, while the ages below are worked
    // out from the full year and a month from 1.
    client.zebBirthDate.tm_year = static_cast<int16_t>(year % 100);
    const CalendarDate today = Util::MorvaDate();
    const Dzebtm birth{static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
    const Dzebtm reference{static_cast<int16_t>(today.day), static_cast<int16_t>(today.month),
                           static_cast<int16_t>(today.year)};
    client.ActualAge = std::clamp<int16_t>(Util::LocGetActualAge(birth, reference), 0, 99);
    client.NearestAge = std::clamp<int16_t>(Util::LocGetNearestAge(birth, reference), 0, 99);
    // From now on ForClient starts from the stored date instead of the nearest age.
    client.BirthDateInSync = 1;
}
