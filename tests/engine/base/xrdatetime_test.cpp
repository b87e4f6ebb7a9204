/*
 * Checks a date value stored as one double: whole days since 30 December 1899 plus the time as a
 * fraction of a day. The tests go from building and splitting such values, through formatting,
 * names and parsing, to conversion from and to system time, the engine clock and binary files.
 * Time zone and clock are pinned so that expected figures hold on any machine. Refused input is
 * tested from a known earlier value, which must survive.
 */
#include "engine/base/xrdatetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"
#include "tests/support/temp_folder.h"

namespace {

// 2015-12-14 14:05:09 UTC, a Monday: calendar.timegm((2015, 12, 14, 14, 5, 9)).
constexpr int64_t PinnedMoment = 1450101909;
// Day number of 2015-12-14: (date(2015, 12, 14) - date(1899, 12, 30)).days.
constexpr int PinnedDay = 42352;

// Has the form SetEngineClock takes, so tests can make the current moment a constant.
int64_t PinnedClock() {
    return PinnedMoment;
}

// Builds expected values through EncodeDateTime with zero milliseconds. The check inside is an
// EXPECT because an ASSERT cannot be used in a function that returns a value.
XRDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    XRDateTime date;
    EXPECT_TRUE(date.EncodeDateTime(year, month, day, hour, minute, second, 0));
    return date;
}

std::string Formatted(const XRDateTime& date, const char* picture) {
    xrstring result;
    date.Format(picture, result);
    return result.GetData();
}

class XRDateTimeTest : public ::testing::Test {
protected:
    // The engine clock is shared by the whole process. Resetting it here, which also happens after
    // a failed ASSERT, keeps a pinned clock from leaking into the next test.
    void TearDown() override { SetEngineClock(nullptr); }

    // Conversions go through local time, so the zone is fixed for each test. Tests that need
    // another one declare their own on top of it.
    PinnedTimeZone zone_{"UTC"};
};

TEST_F(XRDateTimeTest, EncodeDateCountsDaysFrom30December1899) {
    // Expected figures: (date(y, m, d) - date(1899, 12, 30)).days.
    struct Case {
        int year, month, day, expected;
    } cases[] = {
        {2015, 12, 14, 42352}, {1899, 12, 30, 0},   {1900, 3, 1, 61},        {2000, 2, 29, 36585},
        {1970, 1, 1, 25569},   {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    // 1900-03-01 is day 61: January 1 is day 2, then come 31 and 28 days, since 1900 had no leap
    // day. Dates before the base give negative numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(XRDateTime::EncodeDate(c.year, c.month, c.day), c.expected);
    }
}

TEST_F(XRDateTimeTest, SetDateRefusesImpossibleDatesAndKeepsTheValue) {
    struct Case {
        int year, month, day;
        bool valid;
    } cases[] = {
        {2000, 2, 29, true},  {2016, 2, 29, true},   {1900, 2, 29, false}, {2015, 2, 29, false},
        {2015, 4, 31, false}, {2015, 12, 31, true},  {2015, 0, 1, false},  {2015, 13, 1, false},
        {2015, 1, 0, false},  {2015, 1, 32, false},  {1, 1, 1, true},      {0, 12, 31, false},
        {9999, 12, 31, true}, {10000, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        XRDateTime date;
        // The fraction matters: a refused date must leave 123.25 whole, while an accepted one must
        // replace it with a whole number, dropping the old time of day.
        date.Set(123.25);
        EXPECT_EQ(date.SetDate(c.year, c.month, c.day), c.valid);
        EXPECT_EQ(date.GetValue(),
                  c.valid ? XRDateTime::EncodeDate(c.year, c.month, c.day) : 123.25);
    }
}

TEST_F(XRDateTimeTest, EncodeDateTimeAddsTheTimeAsAFractionOfADay) {
    XRDateTime date;
    ASSERT_TRUE(date.EncodeDateTime(2015, 12, 14, 18, 0, 0, 0));
    // Eighteen hours are exactly three quarters of a day, which a double holds without rounding,
    // so plain equality is enough here.
    EXPECT_EQ(date.GetValue(), PinnedDay + 0.75);
    // (14 * 3600000 + 5 * 60000 + 9 * 1000 + 500) / 86400000
    ASSERT_TRUE(date.EncodeDateTime(2015, 12, 14, 14, 5, 9, 500));
    EXPECT_DOUBLE_EQ(date.GetValue(), PinnedDay + 50709500.0 / 86400000.0);

    struct Case {
        // Each case puts one field just outside its range, at its upper limit or at -1, while the
        // others stay valid.
        int hour, minute, second, millisecond;
    } invalid[] = {
        {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, -1, 0, 0},
        {0, 0, 60, 0}, {0, 0, -1, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second << "."
                                        << c.millisecond);
        // Set again in every pass, so each refusal is checked against a fresh value.
        date.Set(7.5);
        EXPECT_FALSE(date.EncodeDateTime(2015, 12, 14, c.hour, c.minute, c.second, c.millisecond));
        EXPECT_EQ(date.GetValue(), 7.5);
    }
    // A valid time does not rescue an impossible date: nothing is stored unless both parts are
    // good.
    EXPECT_FALSE(date.EncodeDateTime(2015, 2, 29, 0, 0, 0, 0));
    EXPECT_EQ(date.GetValue(), 7.5);
}

TEST_F(XRDateTimeTest, DecodeDateInvertsEncodeDateOverTheWholeCalendar) {
    int expectedYear = 1, expectedMonth = 1, expectedDay = 1;
    // Runs over 3,652,059 days, from 0001-01-01 to 9999-12-31, and compares each with a date that
    // is stepped forward separately.
    for (int number = -693593; number <= 2958465; ++number) {
        XRDateTime date;
        date.Set(number);
        int year, month, day;
        date.DecodeDate(year, month, day);
        // The condition also encodes the decoded date again, so both directions are proved for
        // each day. FAIL ends the test at the first wrong day instead of reporting each later one.
        if (year != expectedYear || month != expectedMonth || day != expectedDay ||
            XRDateTime::EncodeDate(year, month, day) != number) {
            FAIL() << "day " << number << " decoded as " << year << "-" << month << "-" << day;
        }
        // Step the expected date by one day through SetDate's own validation.
        XRDateTime next;
        // Tries the next day and lets a refusal mark the end of the month. After 2015-02-28 the
        // 29th is refused, so the expected date becomes March 1; past month 12 the year advances.
        if (!next.SetDate(expectedYear, expectedMonth, expectedDay + 1)) {
            expectedDay = 1;
            if (++expectedMonth > 12) {
                expectedMonth = 1;
                ++expectedYear;
            }
        } else {
            ++expectedDay;
        }
    }
}

TEST_F(XRDateTimeTest, DecodeDateGivesZerosOutsideTheCalendar) {
    struct Case {
        double value;
        int year, month, day;
    } cases[] = {
        {-693594, 0, 0, 0},
        {-693594.5, 0, 0, 0},
        {-693593, 1, 1, 1},
        // The whole part is truncated toward zero, so -0.5 is still day 0.
        {-0.5, 1899, 12, 30},
        {-1.5, 1899, 12, 29},
        {2958465.9, 9999, 12, 31},
        {2958466, 0, 0, 0},
        {1e300, 0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    // The limits apply to the whole part: 2958465.9 is still the last day, while -693594.5
    // truncates to -693594, one day before the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        XRDateTime date;
        date.Set(c.value);
        // Starting from -1 shows that the zeros were really written and not just left over.
        int year = -1, month = -1, day = -1;
        date.DecodeDate(year, month, day);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        // The single getters must agree with DecodeDate, including the zeros outside the calendar.
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
    }
}

TEST_F(XRDateTimeTest, DecodeTimeRoundsToTheNearestMillisecond) {
    struct Case {
        double value;
        int hour, minute, second;
    } cases[] = {
        {PinnedDay + 0.5, 12, 0, 0},
        {PinnedDay + 50709.0 / 86400.0, 14, 5, 9},
        // 0.4 ms short of 10:00 rounds up rather than showing 09:59:59.
        {PinnedDay + (36000000 - 0.4) / 86400000.0, 10, 0, 0},
        {PinnedDay + (36000000 - 0.6) / 86400000.0, 9, 59, 59},
        // Before day 0 the fraction is taken without its sign.
        {-1.25, 6, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    // Near day 42352 neighbouring doubles lie less than a microsecond apart, so offsets of 0.4 and
    // 0.6 ms survive storage. Ten o'clock is 36,000,000 ms; less 0.6 it rounds to 35,999,999,
    // which shows as 09:59:59.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        XRDateTime date;
        date.Set(c.value);
        int hour = -1, minute = -1, second = -1;
        date.DecodeTime(hour, minute, second);
        EXPECT_EQ(hour, c.hour);
        EXPECT_EQ(minute, c.minute);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(XRDateTimeTest, FormatReplacesEachTokenOfThePicture) {
    XRDateTime afternoon = At(2015, 12, 14, 14, 5, 9);
    // Month, day, hour, minute and second all have one digit here, so the padding of each token
    // shows: 0m gives 03, mm gives 3, -d gives a blank and 5, and ii gives 07.
    XRDateTime morning = At(2009, 3, 5, 0, 7, 3);
    XRDateTime noon = At(2015, 12, 14, 12, 0, 0);
    struct Case {
        // A reference is enough because the dates above live longer than the table.
        const XRDateTime& date;
        const char* picture;
        const char* expected;
    } cases[] = {
        {afternoon, "YYYY/0M/0D HH:ii", "2015/12/14 14:05"},
        {afternoon, "Dddd Mmmm dd yyyy", "Monday December 14 2015"},
        {afternoon, "Mmmm yyyy", "December 2015"},
        {afternoon, "Mmm dd yyyy", "Dec 14 2015"},
        // Capitals follow the letters of the token as written.
        {afternoon, "mmmm", "december"},
        {afternoon, "MMMM", "DECEMBER"},
        {afternoon, "mMmm", "december"},
        {afternoon, "mmm", "dec"},
        {afternoon, "mMm", "DEC"},
        {afternoon, "dddd", "monday"},
        {afternoon, "DDDD", "MONDAY"},
        {afternoon, "dDdd", "MONDAY"},
        {afternoon, "ddd", "mon"},
        {afternoon, "Ddd", "Mon"},
        {afternoon, "DDd", "MON"},
        {afternoon, "dDd", "mon"},
        {afternoon, "hh:ii ampm", "2:05 PM"},
        {afternoon, "hh:ii Ampm", "2:05 pm"},
        {afternoon, "HH:ii:ss", "14:05:09"},
        {afternoon, "yy", "15"},
        {noon, "hh ampm", "12 AM"},
        {morning, "0m/0d mm/dd [-d]", "03/05 3/5 [ 5]"},
        {morning, "HH hh ampm ii ss", "00 0 AM 07 03"},
        {morning, "Dddd", "Thursday"},
        // hh and HH match only as written.
        {afternoon, "Hh hH", "Hh hH"},
        {afternoon, "plain text", "plain text"},
        {afternoon, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(Formatted(c.date, c.picture), c.expected);
    }
}

TEST_F(XRDateTimeTest, FormatReplacesARepeatedTokenOncePerPass) {
    XRDateTime date = At(2015, 12, 14, 14, 5, 9);
    struct Case {
        const char* picture;
        const char* expected;
    } cases[] = {
        {"mm mm", "12 12"},
        {"mm mm mm", "12 12 mm"},
        {"HH HH HH", "14 14 HH"},
        // Seconds never leave the search copy, so the second pass finds the first "ss" again.
        {"ss ss", "09 ss"},
    };
    // Formatting makes two passes, and each replaces a token once. Two equal tokens are therefore
    // both filled in, and a third stays as written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(Formatted(date, c.picture), c.expected);
    }
}

TEST_F(XRDateTimeTest, FormatShowsBadNamesOutsideTheCalendar) {
    XRDateTime date;
    // The day before 0001-01-01 decodes to zeros, so there is no month or weekday to name. The
    // placeholder words take their capitals from the token like real names do.
    date.Set(-693594);
    EXPECT_EQ(Formatted(date, "Mmmm Dddd"), "Bad month Bad day");
}

TEST_F(XRDateTimeTest, MonthNameInEnglishAndFrench) {
    struct Case {
        int month;
        bool french;
        const char* expected;
    } cases[] = {
        {1, false, "january"},      {12, false, "december"},   {1, true, "janvier"},
        {2, true, "f\xE9vrier"},    {7, true, "julliet"},      {8, true, "ao\xFBt"},
        {12, true, "d\xE9" "cembre"}, {0, false, "bad month"}, {13, true, "bad month"},
    };
    // Accented letters are single bytes, E9 and FB. The literal for December is split after E9
    // because the following c is a hex digit and would be read as part of the escape. Months
    // outside 1 to 12 give the English placeholder in both languages.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << (c.french ? " fr" : " en"));
        EXPECT_STREQ(XRDateTime::MonthName(c.month, c.french), c.expected);
    }
}

TEST_F(XRDateTimeTest, DayNameNamesTheWeekday) {
    // Expected names: date(y, m, d).strftime("%A") on the proleptic Gregorian calendar.
    struct Case {
        int year, month, day;
        const char* expected;
    } cases[] = {
        {2015, 12, 14, "monday"}, {1900, 3, 1, "thursday"}, {2000, 2, 29, "tuesday"},
        {1, 1, 1, "monday"},      {9999, 12, 31, "friday"}, {2015, 12, 19, "saturday"},
        {2015, 12, 20, "sunday"},
    };
    // Day 0 was a Saturday, so the remainder by 7 gives the weekday: 42352 is 7 * 6050 + 2, two
    // days after Saturday, a Monday. Days before 0 need care, as 0001-01-01 shows with its
    // negative number.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        XRDateTime date;
        ASSERT_TRUE(date.SetDate(c.year, c.month, c.day));
        EXPECT_STREQ(date.DayName(), c.expected);
    }
    XRDateTime before;
    before.Set(-693594);
    EXPECT_STREQ(before.DayName(), "bad day");
}

TEST_F(XRDateTimeTest, DayNameIgnoresATimeThatRoundsToMidnight) {
    // The time rounds to 24:00:00, which must not push the weekday to Tuesday.
    XRDateTime date;
    // A tenth of a millisecond before midnight rounds up to a full day of 86,400,000 ms, yet the
    // whole part of the value is still 42352.
    date.Set(PinnedDay + (86400000 - 0.1) / 86400000.0);
    EXPECT_STREQ(date.DayName(), "monday");
}

TEST_F(XRDateTimeTest, ParseReadsTheStampForm) {
    // 10:00 is 10 / 24 of a day.
    const double stampValue = PinnedDay + 10.0 / 24.0;
    const double before = 1234.5;
    struct Case {
        const char* text;
        int yearOffset;
        bool parsed;
        double value;
    } cases[] = {
        {"2015/12/14 10:00", 0, true, stampValue},
        {"2015-12-14T10:00", 0, true, stampValue},
        {"2015/12/14 10:00:59 and more", 0, true, stampValue},
        {"2014/12/14 10:00", 1, true, stampValue},
        // Digits in place but no such date: a stamp, yet the value stays.
        {"2015/13/40 10:00", 0, true, before},
        {"2015/12/14 24:00", 0, true, before},
        {"15/12/14", 0, false, before},
        {"2015/12/14 10:0", 0, false, before},
        {"2015/12/14 10:0x", 0, false, before},
        {"2015/1a/14 10:00", 0, false, before},
        {"", 0, false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XRDateTime date;
        date.Set(before);
        // The result tells only whether the text has the form of a stamp, and the value changes
        // only if date and time are also valid. A caller that needs a usable date cannot rely on
        // true alone. The year offset is added before encoding, so 2014 with offset 1 gives 2015.
        EXPECT_EQ(date.Parse(c.text, c.yearOffset, 0, 0), c.parsed);
        // Separators may differ, and whatever follows the minutes is ignored: the stamp with 59
        // seconds gives the same value as the one without.
        EXPECT_DOUBLE_EQ(date.GetValue(), c.value);
    }
    XRDateTime date;
    EXPECT_FALSE(date.Parse(nullptr));
}

TEST_F(XRDateTimeTest, ParseDoesNotReadPastTheEndOfAShortText) {
    // Each prefix sits alone in a buffer of its exact size, so a read past the
    // terminator shows under a sanitizer or valgrind.
    std::string stamp = "2015/12/14 10:00";
    // Covers lengths 0 to 15. A stamp has 16 characters, so each prefix must be refused.
    for (size_t length = 0; length < stamp.size(); ++length) {
        std::unique_ptr<char[]> buffer(new char[length + 1]);
        std::copy_n(stamp.data(), length, buffer.get());
        buffer[length] = '\0';
        XRDateTime date;
        EXPECT_FALSE(date.Parse(buffer.get())) << length;
    }
}

TEST_F(XRDateTimeTest, FormatAndParseRoundTripTheStamp) {
    // Seconds are zero because the picture below does not write them, and any others would be lost
    // on the way back.
    XRDateTime written = At(2015, 12, 14, 14, 5, 0);
    std::string stamp = Formatted(written, "YYYY/0M/0D HH:ii");
    ASSERT_EQ(stamp.size(), 16u);
    XRDateTime read;
    ASSERT_TRUE(read.Parse(stamp.c_str()));
    EXPECT_DOUBLE_EQ(read.GetValue(), written.GetValue());
}

TEST_F(XRDateTimeTest, TimeTConvertsThroughLocalTime) {
    // Moments: calendar.timegm of the UTC time; Toronto is 5 hours behind in
    // winter and 4 in summer.
    struct Case {
        const char* zone;
        int64_t moment;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {"UTC", PinnedMoment, 2015, 12, 14, 14, 5, 9},
        {"UTC", 0, 1970, 1, 1, 0, 0, 0},
        {"America/Toronto", PinnedMoment, 2015, 12, 14, 9, 5, 9},
        {"America/Toronto", 1435766400, 2015, 7, 1, 12, 0, 0},
        {"America/Toronto", 3600, 1969, 12, 31, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.moment);
        // Declared inside the loop, so each case converts in its own zone instead of the fixture's
        // UTC.
        PinnedTimeZone zone(c.zone);
        XRDateTime moment;
        moment.SetFromTimeT(c.moment);
        // The stored value is local time: 3600 is 01:00 UTC on 1 January 1970, which is 20:00 on
        // the previous day in Toronto.
        EXPECT_DOUBLE_EQ(moment.GetValue(), At(c.year, c.month, c.day, c.hour, c.minute,
                                               c.second).GetValue());
        // Converting back must undo the zone shift in winter and in summer alike, for instance
        // 12:00 in Toronto on 1 July back to 16:00 UTC.
        EXPECT_EQ(moment.ToTimeT(), c.moment);

        XRDateTime day;
        day.SetDateFromTimeT(c.moment);
        // Only the local calendar day is kept, so the moment 3600 gives 31 December 1969 in
        // Toronto, without a fraction.
        EXPECT_EQ(day.GetValue(), XRDateTime::EncodeDate(c.year, c.month, c.day));
    }
}

TEST_F(XRDateTimeTest, ToTimeTHasNoMomentForDayZeroOrOutsideTheCalendar) {
    XRDateTime date;
    // A value never set is day 0, which counts as no moment although 30 December 1899 is a real
    // date. Callers must test for -1 before using the result.
    EXPECT_EQ(date.ToTimeT(), -1);
    date.Set(-693594);
    EXPECT_EQ(date.ToTimeT(), -1);
}

TEST_F(XRDateTimeTest, SetFromTimeTThrowsBadDateWhenLocalTimeFails) {
    // Far beyond the years a broken-down time can hold.
    const int64_t huge = std::numeric_limits<int64_t>::max();
    XRDateTime date;
    date.Set(5.5);
    // Both setters have the same signature, so one loop over member pointers holds them to the
    // same message and the same unchanged value.
    for (auto set : {&XRDateTime::SetFromTimeT, &XRDateTime::SetDateFromTimeT}) {
        try {
            (date.*set)(huge);
            ADD_FAILURE() << "no exception";
        } catch (const ExceptionError& error) {
            EXPECT_STREQ(error.GetData(), "Bad Date");
        }
        EXPECT_EQ(date.GetValue(), 5.5);
    }
}

TEST_F(XRDateTimeTest, StructTmCarriesTheLocalBrokenDownTime) {
    std::tm tm = At(2015, 12, 14, 14, 5, 9).ToStructTm();
    // In a std::tm years count from 1900 and months from 0, so 2015 is 115 and December is 11.
    EXPECT_EQ(tm.tm_year, 115);
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(tm.tm_mday, 14);
    EXPECT_EQ(tm.tm_hour, 14);
    EXPECT_EQ(tm.tm_min, 5);
    EXPECT_EQ(tm.tm_sec, 9);

    XRDateTime date;
    date.FromStructTm(tm);
    EXPECT_DOUBLE_EQ(date.GetValue(), At(2015, 12, 14, 14, 5, 9).GetValue());

    // An out-of-range broken-down time is refused like any invalid date.
    tm.tm_mon = 12;
    date.FromStructTm(tm);
    EXPECT_DOUBLE_EQ(date.GetValue(), At(2015, 12, 14, 14, 5, 9).GetValue());
    // The month is made valid again so that the year alone causes the next refusal. Adding 1900 to
    // the largest int does not fit an int, and that must not wrap round into an acceptable year.
    tm.tm_mon = 0;
    tm.tm_year = std::numeric_limits<int>::max();
    date.FromStructTm(tm);
    EXPECT_DOUBLE_EQ(date.GetValue(), At(2015, 12, 14, 14, 5, 9).GetValue());
}

TEST_F(XRDateTimeTest, NowAndTodayReadTheEngineClock) {
    // The pinned moment is 14:05:09 UTC and Toronto is 5 hours behind, so 09:05:09 shows that the
    // clock's reading is turned into local time.
    PinnedTimeZone toronto("America/Toronto");
    SetEngineClock(PinnedClock);
    XRDateTime now;
    now.SetNow();
    EXPECT_DOUBLE_EQ(now.GetValue(), At(2015, 12, 14, 9, 5, 9).GetValue());
    XRDateTime today;
    today.SetToday();
    // SetToday leaves out the time, so the result equals the bare day number exactly.
    EXPECT_EQ(today.GetValue(), PinnedDay);
}

TEST_F(XRDateTimeTest, DaysAgoCountsCalendarDaysToToday) {
    SetEngineClock(PinnedClock);
    struct Case {
        double value;
        int expected;
    } cases[] = {
        // Late on a day three days back is still three days ago.
        {PinnedDay - 3 + 0.99, 3},
        {PinnedDay - 3, 3},
        {PinnedDay + 0.99, 0},
        {PinnedDay + 1, -1},
        {0, PinnedDay},
        // An unreadable stamp counts as long ago.
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::max()},
    };
    // Whole days are subtracted, not moments: a value at 0.99 of a day three days back gives 3,
    // and tomorrow gives -1. Values that name no date give the largest int, so an age check treats
    // them as very old.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        XRDateTime date;
        date.Set(c.value);
        EXPECT_EQ(date.DaysAgo(), c.expected);
    }
}

TEST_F(XRDateTimeTest, ReadBinaryReadsALittleEndianDouble) {
    TempFolder folder;
    folder.Enter();
    // 42352.5 as an IEEE double is 0x40E4AE1000000000; stored low byte first.
    folder.WriteFile("stamp.bin", std::string("\x00\x00\x00\x00\x10\xAE\xE4\x40", 8));
    // Half of the 8 bytes a double needs. The explicit lengths here matter because the data
    // contains zero bytes, which would end a plain C string.
    folder.WriteFile("short.bin", std::string("\x00\x00\x10\xAE", 4));

    xrfile file;
    file.Open("stamp.bin", true);
    XRDateTime date;
    EXPECT_TRUE(date.ReadBinary(file));
    EXPECT_EQ(date.GetValue(), 42352.5);
    file.Close();

    xrfile shortFile;
    shortFile.Open("short.bin", true);
    // A known value set before the failing read shows that the date is assigned only once all 8
    // bytes have arrived.
    date.Set(1.0);
    EXPECT_THROW(date.ReadBinary(shortFile), ExceptionError);
    EXPECT_EQ(date.GetValue(), 1.0);
}

}  // namespace
