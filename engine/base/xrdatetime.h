#pragma once
// The engine's date and time: days since 30 December 1899 (day 0), the fraction
// being the time of day, on the proleptic Gregorian calendar. Formats by picture
// ("YYYY/0M/0D HH:ii", "Dddd Mmmm dd yyyy") with English and French month names.

#include <cstdint>
#include <ctime>

#include "engine/base/xrstring.h"

class xrfile;

class XRDateTime {
public:
    XRDateTime() = default;

    static int EncodeDate(int year, int month, int day);
    bool SetDate(int year, int month, int day);
    bool EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond);
    // Values outside years 1 to 9999 (and NaN) decode to 0, 0, 0.
    void DecodeDate(int& year, int& month, int& day) const;
    void DecodeTime(int& hour, int& minute, int& second) const;
    int Year() const;
    int Month() const;
    int Day() const;

    void SetNow();
    void SetToday();
    // Throws ExceptionError "Bad Date" when the runtime cannot make local time of it.
    void SetFromTimeT(int64_t seconds);
    void SetDateFromTimeT(int64_t seconds);
    // -1 for the value 0 and for values outside the calendar.
    int64_t ToTimeT() const;
    std::tm ToStructTm() const;
    void FromStructTm(const std::tm& tm);
    int DaysAgo() const;

    double GetValue() const { return value_; }
    void Set(double value) { value_ = value; }

    bool ReadBinary(xrfile& file);
    // Reads the stamp form "YYYY/0M/0D HH:ii"; false only when a digit is missing.
    bool Parse(const char* text, int yearOffset = 0, int monthOffset = 0, int dayOffset = 0);
    xrstring& Format(const char* picture, xrstring& result) const;

    static const char* MonthName(int month, bool french);
    const char* DayName() const;

private:
    double value_ = 0;
};

// The clock the engine reads for "now" (seconds since 1970); tests replace it.
using EngineClock = int64_t (*)();
// A null clock brings back the real time().
void SetEngineClock(EngineClock clock);
int64_t EngineNow();
