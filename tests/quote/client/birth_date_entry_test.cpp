// The birth date dialog's date: typed entries, century, month tabs and the
// starting date for a client. The clock is pinned to 16 December 2026.

#include "quote/client/birth_date_entry.h"

#include <gtest/gtest.h>

#include "tests/frame/core/frame_fixture.h"

namespace {

class BirthDateEntryTest : public FrameTest {};

struct TypedCase {
    const char* typed;
    const char* shown;  // the entry afterwards
    int year;
    int month;
    int day;
};

TEST_F(BirthDateEntryTest, CompletedEntryIsReadClampedAndGivenItsCentury) {
    const TypedCase cases[] = {
        {"02/30/85", "02/28/85", 1985, 2, 28},
        {"02/30/84", "02/29/84", 1984, 2, 29},
        {"13/05/70", "12/05/70", 1970, 12, 5},
        {"00/05/70", "01/05/70", 1970, 1, 5},
        {"04/00/70", "04/01/70", 1970, 4, 1},
        {"04/45/70", "04/30/70", 1970, 4, 30},
        {"01/01/30", "01/01/30", 1930, 1, 1},
        {"01/01/10", "01/01/10", 2010, 1, 1},
        // Later in the year than today: a century earlier.
        {"12/20/26", "12/20/26", 1926, 12, 20},
        {"12/16/26", "12/16/26", 2026, 12, 16},
        {"02/29/00", "02/29/00", 2000, 2, 29},
    };
    for (const TypedCase& c : cases) {
        BirthDateEntry entry;
        const BirthDateEntry::EntryChange change = entry.Changed(c.typed, 8);
        EXPECT_TRUE(change.rewrite) << c.typed;
        EXPECT_EQ(change.text, c.shown) << c.typed;
        EXPECT_EQ(entry.year, c.year) << c.typed;
        EXPECT_EQ(entry.month, c.month) << c.typed;
        EXPECT_EQ(entry.day, c.day) << c.typed;
    }
}

TEST_F(BirthDateEntryTest, PartsThatAreNoNumberAreRepaired) {
    const struct {
        const char* typed;
        int caret;
        const char* repaired;
    } cases[] = {
        {"ab/05/70", 1, "01/05/70"},
        {"02/xx/70", 4, "02/01/70"},
        {"02/05/zz", 7, "02/05/59"},
        // Cut short with Delete: read part by part, never past the end.
        {"02/05/7", 7, "02/05/07"},
        {"02/0", 4, "02/01/59"},
        {"02", 2, "02/01/59"},
        {"", 0, "01/01/59"},
    };
    for (const auto& c : cases) {
        BirthDateEntry entry;
        const BirthDateEntry::EntryChange change = entry.Changed(c.typed, c.caret);
        EXPECT_TRUE(change.rewrite) << c.typed;
        EXPECT_EQ(entry.ErrorFix, c.repaired) << c.typed;
        EXPECT_EQ(change.text, c.repaired) << c.typed;
        EXPECT_EQ(change.caret, std::max(c.caret - 1, 0)) << c.typed;
    }
}

TEST_F(BirthDateEntryTest, CaretStepsOverTheSlashAndCompletesTheMonth) {
    BirthDateEntry entry;
    entry.year = 1970;
    entry.UpdateAll();
    // The month's second digit typed: the caret moves past "/" and the entry is rewritten.
    BirthDateEntry::EntryChange change = entry.Changed("13/01/70", 2);
    EXPECT_TRUE(change.rewrite);
    EXPECT_EQ(change.text, "12/01/70");
    EXPECT_EQ(change.caret, 3);
    // The day's first digit: nothing is rewritten yet.
    change = entry.Changed("12/31/70", 4);
    EXPECT_FALSE(change.rewrite);
}

TEST_F(BirthDateEntryTest, MonthTabKeepsTheDayUnlessTheMonthIsShorter) {
    BirthDateEntry entry;
    entry.year = 1980;
    entry.month = 3;
    entry.day = 31;
    entry.UpdateAll();
    entry.ChooseMonthTab(3);  // "Apr"
    EXPECT_EQ(entry.month, 4);
    EXPECT_EQ(entry.day, 30);
    entry.ChooseMonthTab(4);  // "May": stays 30
    EXPECT_EQ(entry.day, 30);
}

// A full year chosen after today keeps the century rule and says so; a
// typed two-digit year takes its century silently.
TEST_F(BirthDateEntryTest, FullYearAfterTodayIsReadACenturyBackAndSaid) {
    const struct {
        int year, month, day;
        int read;
        const char* note;
    } cases[] = {
        {2030, 1, 1, 1930, "Birth date after today: read as 1930"},
        {2026, 12, 20, 1926, "Birth date after today: read as 1926"},
        {2026, 12, 16, 2026, ""},
        {1990, 6, 1, 1990, ""},
    };
    for (const auto& c : cases) {
        BirthDateEntry byYear;
        byYear.month = c.month;
        byYear.day = c.day;
        byYear.ChooseYear(c.year);
        EXPECT_EQ(byYear.year, c.read) << c.year;
        EXPECT_EQ(byYear.CenturyNote, c.note) << c.year;
        BirthDateEntry byCalendar;
        byCalendar.ChooseCalendarDate(c.year, c.month, c.day);
        EXPECT_EQ(byCalendar.year, c.read) << c.year;
        EXPECT_EQ(byCalendar.CenturyNote, c.note) << c.year;
    }
    BirthDateEntry typed;
    typed.ChooseYear(2030);
    typed.Changed("01/01/30", 8);
    EXPECT_EQ(typed.year, 1930);
    typed.ChooseYear(1990);
    EXPECT_TRUE(typed.CenturyNote.empty());
}

TEST_F(BirthDateEntryTest, YearListHoldsThisYearAndTheHundredBefore) {
    const std::vector<std::string> years = BirthDateEntry::YearList();
    ASSERT_EQ(years.size(), 101u);
    EXPECT_EQ(years.front(), "2026");
    EXPECT_EQ(years.back(), "1926");
}

TEST_F(BirthDateEntryTest, StartingDateForAClient) {
    _clientinfo client{};
    client.NearestAge = 30;
    client.BirthDateInSync = 0;
    client.zebBirthDate = {15, 5, 70};
    BirthDateEntry entry = BirthDateEntry::ForClient(client);
    EXPECT_EQ(entry.year, 1996);
    EXPECT_EQ(entry.month, 1);
    EXPECT_EQ(entry.day, 1);

    client.BirthDateInSync = 1;
    entry = BirthDateEntry::ForClient(client);
    EXPECT_EQ(entry.EntryText(), "06/15/70");
    EXPECT_EQ(entry.year, 1970);
    // A two-digit year whose date is still ahead belongs to the century before.
    client.zebBirthDate = {20, 11, 26};
    EXPECT_EQ(BirthDateEntry::ForClient(client).year, 1926);
    // Out-of-range parts are kept within bounds.
    client.zebBirthDate = {40, 14, 1985};
    entry = BirthDateEntry::ForClient(client);
    EXPECT_EQ(entry.year, 1985);
    EXPECT_EQ(entry.month, 12);
    EXPECT_EQ(entry.day, 31);
}

TEST_F(BirthDateEntryTest, OkSetsBothAgesFromTheDate) {
    // Born 1 March 1986, today 16 December 2026: 40 last birthday, 41 nearest
    // (nine and a half months past the birthday).
    BirthDateEntry entry;
    entry.ChooseCalendarDate(1986, 3, 1);
    _clientinfo client{};
    entry.ApplyTo(client);
    EXPECT_EQ(int{client.ActualAge}, 40);
    EXPECT_EQ(int{client.NearestAge}, 41);
    EXPECT_EQ(int{client.BirthDateInSync}, 1);
    EXPECT_EQ(int{client.zebBirthDate.tm_mday}, 1);
    EXPECT_EQ(int{client.zebBirthDate.tm_mon}, 2);
    EXPECT_EQ(int{client.zebBirthDate.tm_year}, 86);
}

}  // namespace
