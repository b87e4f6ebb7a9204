#include "engine/base/xrdatetime.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"

namespace {

constexpr int kMsPerDay = 86'400'000;
// Day numbers of 1 January of year 1 and 31 December 9999.
constexpr int kFirstDay = -693593;
constexpr int kLastDay = 2958465;
// Day number of 1 January 1970, where the runtime's time values start.
constexpr int kUnixEpochDay = 25569;

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

const char* const EnglishMonths[12] = {"january", "february", "march",     "april",
                                       "may",     "june",     "july",      "august",
                                       "september", "october", "november", "december"};
// Windows-1252 letters; the split literals stop a hex escape from eating the next letter.
const char* const FrenchMonths[12] = {"janvier", "f\xE9vrier", "mars",      "avril",
                                      "mai",     "juin",       "julliet",   "ao\xFBt",
                                      "septembre", "octobre",  "novembre",  ("d\xE9" "cembre")};
const char* const WeekDays[7] = {"sunday",   "monday", "tuesday", "wednesday",
                                 "thursday", "friday", "saturday"};

EngineClock engineClock = nullptr;

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void ToUpperAscii(std::string& text) {
    for (char& c : text)
        c = ToUpperAscii(c);
}

constexpr size_t kWholeName = SIZE_MAX;

// The first length letters of a name, capitalised as the picture asks.
std::string CasedName(const char* name, size_t length, bool capitalFirst, bool allCapitals) {
    std::string text(name, std::min(length, std::strlen(name)));
    if (allCapitals)
        ToUpperAscii(text);
    else if (capitalFirst && !text.empty())
        text[0] = ToUpperAscii(text[0]);
    return text;
}

}  // namespace

void SetEngineClock(EngineClock clock) {
    engineClock = clock;
}

int64_t EngineNow() {
    return engineClock ? engineClock() : static_cast<int64_t>(std::time(nullptr));
}

int XRDateTime::EncodeDate(int year, int month, int day) {
    int64_t y = year;
    int64_t m = month;
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    int64_t days = day + (153 * m - 457) / 5 + 1461 * (y % 100) / 4 + 146097 * (y / 100) / 4 -
                   693900;
    return static_cast<int>(days);
}

bool XRDateTime::SetDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        return false;
    value_ = EncodeDate(year, month, day);
    return true;
}

bool XRDateTime::EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                int millisecond) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour >= 24 || minute < 0 || minute >= 60 ||
        second < 0 || second >= 60 || millisecond < 0 || millisecond >= 1000)
        return false;
    int ms = hour * 3'600'000 + minute * 60'000 + second * 1'000 + millisecond;
    value_ = EncodeDate(year, month, day) + static_cast<double>(ms) / kMsPerDay;
    return true;
}

void XRDateTime::DecodeDate(int& year, int& month, int& day) const {
    year = month = day = 0;
    // Values come from files too, so NaN and out-of-calendar values must not
    // reach the integer conversion; they decode as "no date" like those before year 1.
    double whole = std::trunc(value_);
    if (!(whole >= kFirstDay && whole <= kLastDay))
        return;
    // Civil date from a day count on the proleptic Gregorian calendar, with
    // years starting in March so that the leap day falls at the end.
    int64_t z = static_cast<int64_t>(whole) - kUnixEpochDay + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void XRDateTime::DecodeTime(int& hour, int& minute, int& second) const {
    double fraction = std::isfinite(value_) ? value_ - std::trunc(value_) : 0.0;
    int ms = static_cast<int>(std::fabs(RoundValue(fraction * kMsPerDay, 'N')));
    hour = ms / 3'600'000;
    minute = ms % 3'600'000 / 60'000;
    second = ms % 60'000 / 1'000;
}

int XRDateTime::Year() const {
    int year, month, day;
    DecodeDate(year, month, day);
    return year;
}

int XRDateTime::Month() const {
    int year, month, day;
    DecodeDate(year, month, day);
    return month;
}

int XRDateTime::Day() const {
    int year, month, day;
    DecodeDate(year, month, day);
    return day;
}

void XRDateTime::SetNow() {
    SetFromTimeT(EngineNow());
}

void XRDateTime::SetToday() {
    SetDateFromTimeT(EngineNow());
}

void XRDateTime::SetFromTimeT(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        throw ExceptionError("Bad Date");
    // Zones that count leap seconds can report second 60, which no date accepts.
    if (local.tm_sec > 59)
        local.tm_sec = 59;
    FromStructTm(local);
}

void XRDateTime::SetDateFromTimeT(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        throw ExceptionError("Bad Date");
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    FromStructTm(local);
}

int64_t XRDateTime::ToTimeT() const {
    // Day 0 is the engine's "no date"; values outside the calendar have no moment either.
    if (value_ == 0 || Year() == 0)
        return -1;
    std::tm local = ToStructTm();
    return static_cast<int64_t>(std::mktime(&local));
}

std::tm XRDateTime::ToStructTm() const {
    std::tm tm{};
    int year, month, day, hour, minute, second;
    DecodeDate(year, month, day);
    DecodeTime(hour, minute, second);
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return tm;
}

void XRDateTime::FromStructTm(const std::tm& tm) {
    // Checked before adding 1900 so that a wild year cannot overflow.
    if (tm.tm_year < 1 - 1900 || tm.tm_year > 9999 - 1900)
        return;
    EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   0);
}

int XRDateTime::DaysAgo() const {
    XRDateTime now;
    now.SetNow();
    double days = std::floor(now.value_) - std::floor(value_);
    // An unreadable stamp counts as long ago, so periodic work keyed on it still runs.
    if (!(days < INT_MAX))
        return INT_MAX;
    if (days < INT_MIN)
        return INT_MIN;
    return static_cast<int>(days);
}

bool XRDateTime::ReadBinary(xrfile& file) {
    unsigned char bytes[8];
    if (file.Read(bytes, 8, true) != 8)
        return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    value_ = std::bit_cast<double>(bits);
    return true;
}

bool XRDateTime::Parse(const char* text, int yearOffset, int monthOffset, int dayOffset) {
    static const int digitPositions[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15};
    // A short text ends before position 15; the length check keeps us inside it.
    if (!text || strnlen(text, 16) < 16)
        return false;
    for (int position : digitPositions)
        if (text[position] < '0' || text[position] > '9')
            return false;
    auto number = [text](int start, int count) {
        int value = 0;
        for (int i = start; i < start + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // Out-of-range parts leave the value as it was but still count as a stamp.
    EncodeDateTime(number(0, 4) + yearOffset, number(5, 2) + monthOffset,
                   number(8, 2) + dayOffset, number(11, 2), number(14, 2), 0, 0);
    return true;
}

xrstring& XRDateTime::Format(const char* picture, xrstring& result) const {
    static const char* const tokens[] = {"mmmm", "mmm", "0m", "mm", "dddd", "ddd", "0d", "-d",
                                         "dd",   "yyyy", "yy", "hh", "HH", "ii", "ampm", "ss"};
    std::string working = picture ? picture : "";
    // The search copy finds tokens in any case; replacements go into both copies
    // at the same place, so later searches also see the replaced text.
    std::string search = working;
    for (char& c : search)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');

    int year, month, day, hour, minute, second;
    DecodeDate(year, month, day);
    DecodeTime(hour, minute, second);
    const char* monthName = MonthName(month, false);
    const char* dayName = DayName();
    // Noon itself counts as "am".
    bool afternoon = hour >= 13 && hour <= 23;

    for (int pass = 0; pass < 2; ++pass) {
        for (const char* token : tokens) {
            std::string_view name(token);
            bool exactCase = name == "hh" || name == "HH";
            size_t at = (exactCase ? working : search).find(name);
            if (at == std::string::npos)
                continue;
            char firstLetter = working[at];
            char secondLetter = working[at + 1];
            std::string text;
            if (name == "mmmm")
                text = CasedName(monthName, kWholeName, firstLetter == 'M',
                                 firstLetter == 'M' && secondLetter == 'M');
            else if (name == "mmm")
                text = CasedName(monthName, 3, firstLetter == 'M', secondLetter == 'M');
            else if (name == "0m")
                text = TwoDigits(month);
            else if (name == "mm")
                text = std::to_string(month);
            else if (name == "dddd")
                text = CasedName(dayName, kWholeName, firstLetter == 'D', secondLetter == 'D');
            else if (name == "ddd")
                text = CasedName(dayName, 3, firstLetter == 'D',
                                 firstLetter == 'D' && secondLetter == 'D');
            else if (name == "0d")
                text = TwoDigits(day);
            else if (name == "-d")
                text = (day < 10 ? " " : "") + std::to_string(day);
            else if (name == "dd")
                text = std::to_string(day);
            else if (name == "yyyy")
                text = std::to_string(year);
            else if (name == "yy")
                text = std::to_string(year).erase(0, 2);
            else if (name == "hh")
                text = std::to_string(hour > 12 ? hour - 12 : hour);
            else if (name == "HH")
                text = TwoDigits(hour);
            else if (name == "ii")
                text = TwoDigits(minute);
            else if (name == "ampm")
                text = firstLetter == 'A' ? (afternoon ? "pm" : "am") : (afternoon ? "PM" : "AM");
            else
                text = TwoDigits(second);

            working.replace(at, name.size(), text);
            // Seconds stay out of the search copy; both texts are two characters, so
            // the copies stay aligned and a second "ss" keeps matching the first.
            if (name != "ss")
                search.replace(at, name.size(), text);
        }
    }
    result = working.c_str();
    return result;
}

const char* XRDateTime::MonthName(int month, bool french) {
    if (month < 1 || month > 12)
        return "bad month";
    return (french ? FrenchMonths : EnglishMonths)[month - 1];
}

const char* XRDateTime::DayName() const {
    int year, month, day;
    DecodeDate(year, month, day);
    if (year == 0)
        return "bad day";
    // Noon keeps a daylight-saving jump at midnight from moving to another day.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    tm.tm_wday = -1;
    std::mktime(&tm);
    // mktime leaves the weekday alone when it fails.
    if (tm.tm_wday < 0 || tm.tm_wday > 6)
        return "bad day";
    return WeekDays[tm.tm_wday];
}
