// The birth date holder: month lengths, what it refuses, and the sliding
// century against a clock pinned to 1 June 2026.

#include "frame/core/simple_birth_date.h"

#include <gtest/gtest.h>

#include "frame/core/frame_services.h"
#include "frame/core/text_routines.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Checks a birth date built from month, day and a two-digit year, and how the current date decides
// its century. The fixture registers services holding a fixed clock, which a test sets through
// clock_.now before asking for the full year. Dates mostly come from Make, after which the tests
// change one part and read back what happened to the day. The services are deregistered in the
// destructor, before the members they point to are gone.
class BirthDate : public ::testing::Test {
protected:
    BirthDate() { Util::NoteRunServices(&services_); }
    ~BirthDate() override { Util::NoteRunServices(nullptr); }

    // The day goes last because SetDay refuses one beyond the month's end, and without a month
    // that end is 1.
    static Util::TSimpleBirthDate Make(int month, int day, int year) {
        Util::TSimpleBirthDate date;
        date.SetYear(year);
        date.SetMonth(month);
        date.SetDay(day);
        return date;
    }

    // Declared before services_, which takes its address.
    FixedClock clock_;
    FrameServices services_{nullptr, &clock_};
};

TEST_F(BirthDate, TwoDigitYearsSlideIntoTheCenturyBeforeWhenTheBirthdayIsAhead) {
    struct Case {
        int month, day, year;
        int hour;
        int expected;
    } cases[] = {
        {12, 31, 99, 0, 1999},
        {1, 1, 26, 0, 2026},
        {6, 1, 26, 0, 2026},
        {6, 1, 26, 23, 2026},
        {6, 2, 26, 12, 1926},
        {5, 31, 26, 0, 2026},
        {0, 0, 0, 0, 2000},  // no month or day counts as 1 January
    };
    for (const Case& c : cases) {
        // On 1 June 2026, 6/2/26 would still lie ahead and becomes 1926, while 6/1/26 stays 2026
        // even at hour 23.
        clock_.now = {2026, 6, 1, c.hour, 0, 0};
        const Util::TSimpleBirthDate date = Make(c.month, c.day, c.year);
        EXPECT_EQ(date.GetYear(), c.expected) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(date.Century(), c.expected / 100);
    }
}

TEST_F(BirthDate, MonthAndYearCutTheDayToTheMonthsEnd) {
    Util::TSimpleBirthDate date = Make(1, 31, 24);
    date.SetMonth(2);
    EXPECT_EQ(date.Day(), 29);
    date.SetYear(23);
    EXPECT_EQ(date.Day(), 28);

    date = Make(1, 31, 23);
    date.SetMonth(2);
    EXPECT_EQ(date.Day(), 28);

    date = Make(3, 31, 0);
    EXPECT_EQ(date.GetMaxDay(), 31);
    date.SetMonth(2);
    EXPECT_EQ(date.Day(), 29);  // 00 is divisible by 4
    // The century does not count here: 2123 is kept as 23, which has no leap day, so 29 is cut to
    // 28.
    date.SetYear(2123);
    EXPECT_EQ(date.ShortYear(), 23);
    EXPECT_EQ(date.Day(), 28);
}

TEST_F(BirthDate, OutOfRangeValuesAreIgnored) {
    Util::TSimpleBirthDate date;
    EXPECT_EQ(date.GetMaxDay(), 1);
    date.SetMonth(13);
    date.SetMonth(0);
    EXPECT_EQ(date.Month(), 0);

    date = Make(4, 15, 70);
    date.SetDay(0);
    EXPECT_EQ(date.Day(), 15);
    // SetDay ignores a day too large for April, whereas SetMonth and SetYear cut it.
    date.SetDay(31);
    EXPECT_EQ(date.Day(), 15);
    date.SetDay(30);
    EXPECT_EQ(date.Day(), 30);
    const int maxDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    date = Make(1, 1, 96);
    for (int month = 1; month <= 12; ++month) {
        date.SetMonth(month);
        EXPECT_EQ(date.GetMaxDay(), maxDays[month - 1]) << month;
    }
}

TEST_F(BirthDate, TheLeapDayOfAYearWithoutOneIsNoDate) {
    clock_.now = {2026, 6, 1, 0, 0, 0};
    // 29 February of "00" in the candidate 2000 is a date; of 2100 it would
    // not be, so pin a clock in the 2100s.
    EXPECT_EQ(Make(2, 29, 0).GetYear(), 2000);
    clock_.now = {2150, 6, 1, 0, 0, 0};
    // Year 00 lets the 29th be set; the failure comes when the year is placed in 2100, which is
    // not a leap year.
    EXPECT_THROW(Make(2, 29, 0).GetYear(), ConversionError);
}

}  // namespace
