/*
 * Exercises how DateStamp and DownloadCheck turn small text files into dates and back, including
 * files that are missing, damaged or thirteen bytes long. The fixture gives each test its own
 * temporary folder and pins the clock and the time zone, so the current time is a known value and
 * file contents can be compared as whole strings. Tests write raw text, read it through Read, Load
 * or LoadFile, and then check both the object and the files on disk, since loading can itself
 * create or rewrite download.dat.
 */
#include "engine/base/date_stamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// 2015-12-14 14:05:09 UTC, a Monday: calendar.timegm((2015, 12, 14, 14, 5, 9)).
constexpr int64_t PinnedMoment = 1450101909;
// 2016-02-29 09:30:00 UTC: calendar.timegm((2016, 2, 29, 9, 30, 0)).
constexpr int64_t LeapDayMoment = 1456738200;

// What the pinned clock reports. A test may move it; SetUp puts it back, so the change does not
// reach the next test.
int64_t g_now = PinnedMoment;
int64_t PinnedClock() { return g_now; }

// download.dat as the system writes it at the pinned moment.
const std::string FreshCheck = "2015/12/14 14:05\n1 Days between checks";
const std::string SevenDayCheck = "2015/12/01 08:30\n7 Days between checks";

// Expected values come from XRDateTime's own encoding, so tests can compare doubles exactly
// without knowing how a date is represented.
double At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    XRDateTime date;
    EXPECT_TRUE(date.EncodeDateTime(year, month, day, hour, minute, second, 0));
    return date.GetValue();
}

// The same instant as PinnedMoment, seconds included: a stamp that takes the current time keeps
// the 9 seconds in memory, though the file text stops at minutes.
double PinnedNow() { return At(2015, 12, 14, 14, 5, 9); }

class DateStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        g_now = PinnedMoment;
        SetEngineClock(PinnedClock);
    }
    // The clock setting outlives the fixture, so it is cleared here; otherwise later tests in the
    // process would go on reading g_now.
    void TearDown() override { SetEngineClock(nullptr); }

    // Reads a stamp file through the class's own Read and reports its answer.
    static bool ReadFrom(DateStamp& stamp, const char* name) {
        xrfile file;
        file.Open(name, true);
        return stamp.Read(file);
    }

    // Looks for what an unfinished save would leave behind. Only the top level of the folder is
    // scanned, not its subfolders.
    bool LeftoverTemporaryFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().extension() == ".tmp") return true;
        return false;
    }

    // Held for the whole test, so that the moments above correspond to the calendar dates in the
    // strings on any machine.
    PinnedTimeZone zone{"UTC"};
    TempFolder folder;
};

}  // namespace

// A false answer does not mean that the date was lost: a good first line sets it even when the
// second line is absent or has no number.
TEST_F(DateStampTest, DownloadCheckReadsTheDateAndTheDaysBetweenChecks) {
    struct Case {
        const char* what;
        std::string content;
        bool result;
        int32_t days;  // 0: the days were not read, the new object's value stays
    } cases[] = {
        {"date and days", SevenDayCheck, true, 7},
        {"date only", "2015/12/01 08:30", false, 0},
        {"carriage returns", "2015/12/01 08:30\r\n30 Days between checks\r\n", true, 30},
        {"no number on the second line", "2015/12/01 08:30\nDays between checks", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.WriteFile("download.dat", c.content);
        DownloadCheck check(".\\");
        EXPECT_EQ(ReadFrom(check, "download.dat"), c.result);
        EXPECT_EQ(check.Date().GetValue(), At(2015, 12, 1, 8, 30));
        EXPECT_EQ(check.GetNDays(), c.days);
        EXPECT_EQ(check.FileSize(), static_cast<int32_t>(c.content.size()));
        // A readable stamp leaves its file as it was.
        EXPECT_EQ(folder.ReadFile("download.dat"), c.content);
    }
}

TEST_F(DateStampTest, DownloadCheckRestartsFromNowWhenTheStampIsUnreadable) {
    const std::string cases[] = {
        "garbage",
        "",
        "2015-12-01",
        // Sixteen characters, and more of the old file than the new stamp will cover.
        "abcdefghijklmnop\n30 Days between checks and some more text",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        folder.WriteFile("download.dat", content);
        DownloadCheck check(".\\");
        // Anything but 1 would do: the check below then shows that the failed read itself set the
        // interval back, instead of leaving it alone.
        check.SetNDays(30);
        EXPECT_FALSE(ReadFrom(check, "download.dat"));
        EXPECT_EQ(check.Date().GetValue(), PinnedNow());
        EXPECT_EQ(check.GetNDays(), 1);
        // Comparing the whole content catches leftovers: the last case is 58 bytes long and the
        // fresh stamp 38, so overwriting without truncation would leave 20 old bytes at the end.
        EXPECT_EQ(folder.ReadFile("download.dat"), FreshCheck);

        DownloadCheck loaded(".\\");
        // Read has already repaired the file, so the bad content is put back before Load gets its
        // turn.
        folder.WriteFile("download.dat", content);
        loaded.Load();
        EXPECT_EQ(loaded.Date().GetValue(), PinnedNow());
        EXPECT_EQ(loaded.GetNDays(), 1);
        EXPECT_EQ(folder.ReadFile("download.dat"), FreshCheck);
        EXPECT_FALSE(LeftoverTemporaryFile());
    }
}

TEST_F(DateStampTest, UnreadableDataDateStaysUnknownAndItsFileUntouched) {
    // Taking today for the date of the installed data would show stale rates as current.
    folder.WriteFile("MONTHLY.DAT", "not a date");
    // Seven days differ from a fresh file's one, so a restart of the check file by the wrong stamp
    // would be noticed.
    folder.WriteFile("download.dat", SevenDayCheck);
    DateStamp monthly(".\\");
    EXPECT_FALSE(ReadFrom(monthly, "MONTHLY.DAT"));
    monthly.LoadFile("MONTHLY.DAT");
    EXPECT_EQ(monthly.Date().GetValue(), 0);
    EXPECT_EQ(folder.ReadFile("MONTHLY.DAT"), "not a date");
    EXPECT_EQ(folder.ReadFile("download.dat"), SevenDayCheck);

    // A date read earlier is kept.
    DateStamp again(".\\");
    again.Date().Set(At(2015, 11, 2));
    again.LoadFile("MONTHLY.DAT");
    EXPECT_EQ(again.Date().GetValue(), At(2015, 11, 2));
}

// Thirteen bytes are handled unlike other damaged stamps: the date becomes midnight one year
// before today, neither the current time nor zero.
TEST_F(DateStampTest, AThirteenByteFileGivesTodayAYearAgoAndAFreshDownloadFile) {
    const std::string thirteen = "2015/12/01 08";
    ASSERT_EQ(thirteen.size(), 13u);

    // download.dat itself: restarted with one day between checks.
    folder.WriteFile("download.dat", thirteen);
    DownloadCheck check(".\\");
    check.Load();
    EXPECT_EQ(check.Date().GetValue(), At(2014, 12, 14));
    EXPECT_EQ(check.GetNDays(), 1);
    EXPECT_EQ(folder.ReadFile("download.dat"), FreshCheck);

    // Another stamp file makes a missing download.dat, with the date line only.
    std::filesystem::remove(folder.PathOf("download.dat"));
    folder.WriteFile("UPDATE.DAT", thirteen);
    DateStamp update(".\\");
    update.LoadFile("UPDATE.DAT");
    EXPECT_EQ(update.Date().GetValue(), At(2014, 12, 14));
    EXPECT_EQ(folder.ReadFile("download.dat"), "2015/12/14 14:05");
    EXPECT_EQ(folder.ReadFile("UPDATE.DAT"), thirteen);

    // ... but leaves one that exists, with its days between checks.
    folder.WriteFile("download.dat", SevenDayCheck);
    DateStamp again(".\\");
    again.LoadFile("UPDATE.DAT");
    EXPECT_EQ(again.Date().GetValue(), At(2014, 12, 14));
    EXPECT_EQ(folder.ReadFile("download.dat"), SevenDayCheck);
}

// 2015 has no February 29, so the date is clamped to the 28th and does not roll over to March 1.
// The clock must be moved before Load, which reads it; the new file carries the leap day itself.
TEST_F(DateStampTest, AYearBeforeALeapDayIsTheLastDayOfThatFebruary) {
    g_now = LeapDayMoment;
    folder.WriteFile("download.dat", "2015/12/01 08");
    DownloadCheck check(".\\");
    check.Load();
    EXPECT_EQ(check.Date().GetValue(), At(2015, 2, 28));
    EXPECT_EQ(folder.ReadFile("download.dat"), "2016/02/29 09:30\n1 Days between checks");
}

TEST_F(DateStampTest, AMissingFileGivesTheCurrentTime) {
    DownloadCheck check(".\\");
    // The folder starts empty, so Load finds no file, takes the current time and writes a fresh
    // check file as a side effect.
    check.Load();
    EXPECT_EQ(check.Date().GetValue(), PinnedNow());
    EXPECT_EQ(check.GetNDays(), 1);
    EXPECT_EQ(folder.ReadFile("download.dat"), FreshCheck);

    // Loading another missing stamp keeps the existing check file as it is.
    folder.WriteFile("download.dat", SevenDayCheck);
    DateStamp update(".\\");
    update.LoadFile("UPDATE.DAT");
    EXPECT_EQ(update.Date().GetValue(), PinnedNow());
    EXPECT_EQ(folder.ReadFile("download.dat"), SevenDayCheck);
    // Loading a missing plain stamp does not create that stamp.
    EXPECT_FALSE(folder.Exists("UPDATE.DAT"));
}

TEST_F(DateStampTest, SaveReplacesTheFileWithTheStampForm) {
    folder.WriteFile("download.dat", "an older and much longer download.dat\n999 Days between checks");
    DownloadCheck check(".\\");
    check.Date().Set(At(2015, 12, 1, 8, 30, 45));
    check.SetNDays(30);
    check.Save();
    // Seconds are not kept; no carriage return is written.
    EXPECT_EQ(folder.ReadFile("download.dat"), "2015/12/01 08:30\n30 Days between checks");

    DownloadCheck back(".\\");
    back.Load();
    EXPECT_EQ(back.Date().GetValue(), At(2015, 12, 1, 8, 30));
    EXPECT_EQ(back.GetNDays(), 30);

    // A plain stamp is the date alone, in the folder it was given.
    folder.MakeFolder("data");
    DateStamp monthly("data\\");
    // The folder is shared state, not a member of one object: the static call returns what the
    // constructor above was given.
    EXPECT_STREQ(DateStamp::Folder(), "data\\");
    monthly.Date().Set(At(2015, 12, 1, 8, 30));
    monthly.SaveFile("MONTHLY.DAT");
    EXPECT_EQ(folder.ReadFile("data/MONTHLY.DAT"), "2015/12/01 08:30");
    DateStamp read("data\\");
    // The lower-case name has to find MONTHLY.DAT even on a case-sensitive file system.
    read.LoadFile("monthly.dat");
    EXPECT_EQ(read.Date().GetValue(), At(2015, 12, 1, 8, 30));
    EXPECT_FALSE(LeftoverTemporaryFile());
}

// Every start writes the interval back: a file that already reads so is not
// replaced (its inode stays), one that differs is.
TEST_F(DateStampTest, SaveLeavesAFileThatAlreadyHoldsTheStamp) {
    folder.WriteFile("download.dat", SevenDayCheck);
    auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(folder.PathOf("download.dat").c_str(), &info), 0);
        return info.st_ino;
    };
    const auto before = inode();
    DownloadCheck check(".\\");
    check.Load();
    check.Save();
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(folder.ReadFile("download.dat"), SevenDayCheck);

    check.SetNDays(8);
    check.Save();
    // Save puts a new file in place of the old one; writing into the existing file would have kept
    // its inode.
    EXPECT_NE(inode(), before);
    EXPECT_EQ(folder.ReadFile("download.dat"), "2015/12/01 08:30\n8 Days between checks");
}

// Save goes through download.dat.tmp before it touches download.dat. Planting that name as a link
// to a device that refuses writes makes the temporary step fail while the real file is still
// whole.
TEST_F(DateStampTest, SaveOnAFullDiskLeavesTheOldFileAsItWas) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    folder.WriteFile("download.dat", SevenDayCheck);
    // Every write to /dev/full fails with "No space left on device".
    std::filesystem::create_symlink("/dev/full", folder.PathOf("download.dat.tmp"));
    DownloadCheck check(".\\");
    check.Date().Set(At(2016, 1, 2, 9, 0));
    check.SetNDays(30);
    // MessageOf gives this text when the call completes, so the test demands that Save throws but
    // not a particular message.
    EXPECT_NE(MessageOf([&] { check.Save(); }), "(nothing thrown)");
    EXPECT_EQ(folder.ReadFile("download.dat"), SevenDayCheck);
    // symlink_status asks about the link itself and not about the device behind it, so this shows
    // that the temporary name was removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.PathOf("download.dat.tmp"))));
}

TEST_F(DateStampTest, ADownloadFileThatCannotBeCreatedThrows) {
    DownloadCheck check(".\\nowhere\\");
    // An rfind from position 0 can match only at the start, which makes this a prefix test that
    // leaves the rest of the message open.
    EXPECT_EQ(MessageOf([&] { check.MakeDownloadFile(); }).rfind("Could not Create ", 0), 0u);
    EXPECT_EQ(MessageOf([&] { check.Load(); }).rfind("Could not Create ", 0), 0u);
    EXPECT_FALSE(folder.Exists("nowhere"));
}

// An update later than the monthly date gives the full day; otherwise, ties included, the text is
// the monthly date's month and year. An unreadable file counts as date 0, so it loses to a
// readable one, and two of them give an empty text.
TEST_F(DateStampTest, LastUpdatedDateTextShowsTheLaterUpdate) {
    // December 14 2015 is a Monday (the pinned zone is UTC).
    struct Case {
        const char* monthly;
        const char* update;
        const char* text;
    } cases[] = {
        {"2015/12/01 08:30", "2015/12/14 10:00", "Monday December 14 2015"},
        {"2015/12/14 10:00", "2015/12/01 08:30", "December 2015"},
        {"2015/12/01 08:30", "2015/12/01 08:30", "December 2015"},
        {"not a date", "2015/12/14 10:00", "Monday December 14 2015"},
        {"2015/12/01 08:30", "not a date", "December 2015"},
        {"not a date", "not a date", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monthly << " / " << c.update);
        folder.WriteFile("MONTHLY.DAT", c.monthly);
        folder.WriteFile("UPDATE.DAT", c.update);
        char buffer[81];
        // The filler proves that a terminator is written: the last case must yield an empty
        // string, not an untouched buffer.
        std::memset(buffer, '#', sizeof buffer);
        GetLastUpdatedDateText(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(folder.ReadFile("MONTHLY.DAT"), c.monthly);
        EXPECT_EQ(folder.ReadFile("UPDATE.DAT"), c.update);
    }
}

TEST_F(DateStampTest, LastUpdatedDateTextIsCutToTheBuffer) {
    folder.WriteFile("MONTHLY.DAT", "2015/12/14 10:00");
    folder.WriteFile("UPDATE.DAT", "2015/12/01 08:30");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // The size includes the terminator: 5 leaves room for four letters and the zero byte, so index
    // 5 must still hold the filler.
    GetLastUpdatedDateText(buffer, 5);
    EXPECT_STREQ(buffer, "Dece");
    EXPECT_EQ(buffer[5], '#');
    // Size 0 has no room even for a terminator, so the earlier text must stay.
    GetLastUpdatedDateText(buffer, 0);
    EXPECT_STREQ(buffer, "Dece");
}
