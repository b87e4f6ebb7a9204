// The flat functions over a small data set: defaults without an engine,
// failures reported under the export's operation, and the settings, category,
// utility and update-reminder exports.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <utility>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/calc/pvac.h"
#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/date_stamp.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

using namespace export_fixture;

// Tests that call Start() run on a live engine, the others on none, since the base SetUp()
// destroys any engine left over. The base TearDown() destroys the engine before the members go, so
// the folder outlives the engine that was started on it.
class Exports : public ExportTest {
protected:
    // Writes the data set before the init that reads it. The assertion returns from this helper
    // only, not from the calling test, so after a failed start the test body carries on. The first
    // collected report is printed as the reason.
    void Start() {
        data.Write();
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
    }
    // A reference straight into the live settings record: a write through it changes memory only,
    // and the file follows at the next save. It needs a successful Start(), because ApiEngine() is
    // null otherwise.
    _clientinfo& Client(int n) { return ApiEngine()->GetInfoRec()->ClientInfo[n]; }

    // Declared before data, which is constructed with a reference to it; members are built in
    // declaration order.
    TempFolder folder;
    DataSet data{folder};
};

// A value an export answers, as text so that one table holds every kind.
using Answer = std::function<std::string()>;

std::string Ptr(const void* p) { return p ? "pointer" : "null"; }

}  // namespace

// The rows share their buffers and run from top to bottom, so order matters. GetPutFaceAmount has
// to find text still holding "untouched", which proves that it wrote nothing, before
// GetCurrentExtension empties the same buffer. Likewise a16 and b16 start at 7, so the answer 7 *
// 10 + 7 = 77 shows that GetLastCompProdChoice left both alone.
TEST_F(Exports, WithoutEngineEveryExportAnswersItsDefault) {
    ASSERT_EQ(ApiEngine(), nullptr);
    char text[InsertBufferSize] = "untouched";
    int16_t a16 = 7, b16 = 7, c16 = 7;
    TDFraggleArray fraggles{};
    TDCompProdIndexes indexes{};
    TExtraProductInfo extra{};
    TRowResult line{};
    RatingInfo rating{};
    _clientinfo client{};
    uint8_t state = 0;
    double d = 7;
    char t[10][101];

    struct Case {
        const char* name;
        Answer call;
        std::string expected;
    };
    // The default differs from export to export: counts answer 0, while LoadProductIndex,
    // SelectedCompanyIndex, GetCompRejectReason and Do1WorkF2 answer -1. Saving and loading the
    // settings answer 1, and a company counts as disabled. A caller that runs before the init
    // depends on these exact values.
    const Case cases[] = {
        {"GetInfoRecPtr", [] { return Ptr(GetInfoRecPtr()); }, "null"},
        {"SaveInfoRec", [] { return Num(SaveInfoRec()); }, "1"},
        {"LoadInfoRec", [] { return Num(LoadInfoRec()); }, "1"},
        {"GetMenuChoice", [] { return std::string(1, GetMenuChoice()); }, " "},
        {"GetPutRatingInfo", [&] { return Ptr(GetPutRatingInfo(0, &rating)); }, "null"},
        {"GetPutClientInfo", [&] { GetPutClientInfo(0, 0, 0, &client, &state); return Num(client.ActualAge); }, "0"},
        {"GetPutFaceAmount", [&] { GetPutFaceAmount(0, text, 0); return std::string(text); }, "untouched"},
        {"GetLastCompProdChoice", [&] { GetLastCompProdChoice(&a16, &b16); return Num(a16 * 10 + b16); }, "77"},
        {"LoadFraggle", [&] { return Ptr(LoadFraggle(&fraggles.Fraggle[0], 0)); }, "null"},
        {"GetCI", [] { return std::string(1, GetCI()); }, "0"},
        {"GetJointClassFirstToDie", [] { return std::string(1, GetJointClassFirstToDie()); }, "4"},
        {"GetJointEqu", [] { TDJointEqu entry{}; return Num(GetJointEqu(0, &entry)); }, "0"},
        {"IsEnabledSet", [] { return Num(IsEnabledSet()); }, "0"},
        {"SetProvTaxes", [] { const double taxes[13] = {}; return Num(SetProvTaxes(taxes)); }, "0"},
        {"GetWinCatCount", [] { return Num(GetWinCatCount()); }, "0"},
        {"GetWinCat", [] { return Ptr(GetWinCat(0)); }, "null"},
        {"GetWinCatFromILetter", [] { return Ptr(GetWinCatFromILetter('A')); }, "null"},
        {"CatName", [&] { return std::string(CatName(text, 0)); }, ""},
        {"CatNameText", [] { return std::string(CatNameText(0)); }, ""},
        {"GetTermFromCat", [] { return Num(GetTermFromCat('A')); }, "255"},
        {"GetNumProdsPerCat", [] { return Num(GetNumProdsPerCat(0)); }, "0"},
        {"GetCurrentExtension", [&] { GetCurrentExtension(text); return std::string(text); }, ""},
        {"GetNumberOfCompanies", [] { return Num(GetNumberOfCompanies(1)); }, "0"},
        {"GetCompID", [&] { GetCompID(0, text); return std::string(text); }, ""},
        {"SelectedCompanyIndex", [] { return Num(SelectedCompanyIndex("ACME")); }, "-1"},
        {"IsCompDisabled", [] { return Num(IsCompDisabled("ACME")); }, "1"},
        {"GetCompanyName", [] { return std::string(GetCompanyName("ACME")); }, ""},
        {"GetCompanyNameLine", [&] { return Num(GetCompanyNameLine(text, 0, &a16)); }, "0"},
        {"ROPAvailable", [] { return Num(ROPAvailable()); }, "0"},
        {"GetFrenchInfo", [&] { return Num(GetFrenchInfo(t[0], t[1])); }, "0"},
        {"LoadProductIndex", [] { return Num(LoadProductIndex(1, 0, 0)); }, "-1"},
        {"GetProductCategoryLine", [] { return Ptr(GetProductCategoryLine(0)); }, "null"},
        {"F3LookUp",
         [&] {
             THealthLookupRecord health{};
             return Num(F3LookUp(0, "A", 0, &fraggles, &a16, nullptr, 0, 0, "", 0, &health));
         },
         "0"},
        {"GetAbsComp", [] { return Num(GetAbsComp(0)); }, "0"},
        {"GetCompRejectReason", [] { return Num(GetCompRejectReason(0)); }, "-1"},
        {"ShowInYellow", [] { return Num(ShowInYellow(0)); }, "0"},
        {"GetF3CompCode",
         [&] {
             const std::string answer = Num(GetF3CompCode(text, 0));
             return answer + text;
         },
         "0"},
        {"GetSingleProductLine",
         [&] {
             // The array t is never filled beforehand, so reading t[2] and t[6] relies on the
             // export ending both strings even without an engine. Joined, they must give an empty
             // text.
             GetSingleProductLine(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], 0);
             return std::string(t[2]) + t[6];
         },
         ""},
        {"Do1WorkF2", [&] { return Num(Do1WorkF2(&indexes, 0, &fraggles, nullptr, 0, 0)); }, "-1"},
        {"UniqueAgeAndColumnSetup",
         [&] { return Num(UniqueAgeAndColumnSetup(&fraggles, &c16, &extra, 0, 0)); }, "0"},
        {"Get1WorkLine", [&] { line.Age = 9; Get1WorkLine(&line, 0, 0, 0); return Num(line.Age); }, "9"},
        {"GetThisProdOptions", [] { TCommonProd options{}; return Num(GetThisProdOptions(&options)); }, "0"},
        {"GetNumColumns", [] { return Num(GetNumColumns()); }, "0"},
        {"CheckIsGuar", [] { return Num(CheckIsGuar()); }, "0"},
        {"NumPickClients", [] { return Num(NumPickClients()); }, "0"},
        {"ReadExtraPickInfo",
         [&] {
             const std::string answer = Num(ReadExtraPickInfo(text, 0, 0));
             return answer + text;
         },
         "0"},
        {"GetROPResults",
         [&] {
             // The call gets a statement of its own because the operands of + have no fixed order,
             // and d could otherwise be read before the export sets it. d held 7 until here, so
             // "null0" means a null result and a rate reset to zero.
             const std::string answer = Ptr(GetROPResults(&d));
             return answer + Num(static_cast<long long>(d));
         },
         "null0"},
        {"GetIRCResults", [&] { return Num(GetIRCResults(&d, &d, &d, &a16)); }, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
    // A call without an engine is not an error and reaches the callback with nothing. The streamed
    // front() is evaluated only when the check fails, that is, when the list has an entry.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(Exports, FailuresAreReportedUnderTheExportsOperation) {
    Start();
    struct Case {
        const char* operation;
        std::function<void()> call;
    };
    // One failure each from an index out of range, a client number out of range and a file that
    // does not exist. The last row shows that the reported operation need not be the export's
    // name: XRCopyFile reports as "CopyFile,", comma included.
    const Case cases[] = {
        {"GetWinCat", [] { EXPECT_EQ(GetWinCat(99), nullptr); }},
        {"SwapClient", [] { SwapClient(0, 9); }},
        {"CopyFile,", [] { XRCopyFile("missing.txt", "copy.txt"); }},
    };
    for (const Case& c : cases) {
        g_reports.clear();
        c.call();
        ASSERT_EQ(g_reports.size(), 1u) << c.operation;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test. The added blank makes the operation a whole word: a report of "GetWinCatCount ..."
        // would not pass for "GetWinCat".
        EXPECT_EQ(g_reports[0].rfind(std::string(c.operation) + " ", 0), 0u) << g_reports[0];
    }
}

// WithEngine is called directly with bodies that throw, since it turns exceptions into a report
// and the fallback value, here -1. A standard exception reports its own text, while running out of
// memory and a thrown non-exception such as 42 get fixed wording.
TEST_F(Exports, NoExceptionOfAnyKindCrossesTheBoundary) {
    Start();
    struct Case {
        // Each body spells out its int return type: a lambda that only throws would be deduced as
        // returning void and would not convert to this function type.
        std::function<int(_Engine&)> body;
        const char* report;
    } cases[] = {
        {[](_Engine&) -> int { throw std::bad_alloc(); }, "F3LookUp Out of memory"},
        {[](_Engine&) -> int { throw std::runtime_error("bad index"); }, "F3LookUp bad index"},
        {[](_Engine&) -> int { throw 42; }, "F3LookUp Unexpected error"},
    };
    for (const Case& c : cases) {
        g_reports.clear();
        EXPECT_EQ(WithEngine("F3LookUp", -1, c.body), -1);
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_EQ(g_reports[0], c.report);
    }
}

TEST_F(Exports, FaceAmountTextBothWays) {
    Start();
    // Eight digits with leading zeros, commas after the second and fifth; a face
    // past the largest the form holds shows as that largest face, while the
    // stored face (in memory and in the file) stays as it was.
    const struct {
        // Every face in the table is exactly representable as a float, so the comparisons below
        // can ask for equality. At 150,000,000 floats lie 16 apart, and that number is a multiple
        // of 16.
        float face;
        const char* text;
        float written;  // what writing the text back stores
    } cases[] = {{250000, "00,250,000", 250000},
                 {1234567, "01,234,567", 1234567},
                 {0, "00,000,000", 0},
                 {99999000, "99,999,000", 99999000},
                 {150000000, "99,999,000", 99999000}};
    for (const auto& c : cases) {
        char text[21] = {};
        Client(2).FaceAmount = c.face;
        // Saved before the text is read, so that the later LoadInfoRec() brings back what the file
        // holds. If the read had stored the capped face, 150,000,000 would come back as
        // 99,999,000, from memory at the first check or from the file at the second.
        ASSERT_EQ(SaveInfoRec(), 1);
        GetPutFaceAmount(0, text, 2);
        EXPECT_STREQ(text, c.text);
        // The unary plus makes a copy, because the assertion takes its arguments by reference and
        // a reference cannot bind to a packed field.
        EXPECT_EQ(+Client(2).FaceAmount, c.face) << c.text;
        ASSERT_EQ(LoadInfoRec(), 1);
        EXPECT_EQ(+Client(2).FaceAmount, c.face) << c.text;
        // A face found in no row, so the value checked next can only come from the write. The text
        // is filled in again as well, which keeps the write half independent of what the read half
        // produced.
        Client(2).FaceAmount = 1;
        std::strcpy(text, c.text);
        GetPutFaceAmount(1, text, 2);
        EXPECT_EQ(+Client(2).FaceAmount, c.written) << c.text;
    }
    // A client number outside 0 to 4 means client 0.
    char text[21] = "00,100,000";
    GetPutFaceAmount(1, text, 7);
    EXPECT_EQ(+Client(0).FaceAmount, 100000.0f);
}

// The company list is replaced between writing the data set and the init, which Start() leaves no
// room for. Indexes 3 and -1 lie just outside the three companies and give an empty name without a
// report.
TEST_F(Exports, CompanyIdIsTheRecordsNameCutToFortyOneCharacters) {
    data.Write();
    const std::string longName(60, 'L');
    WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"MIDL", "Midland Mutual"}, {"LONG", longName}});
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1);
    const struct {
        int index;
        std::string name;
    } cases[] = {{0, "Acme Life"}, {1, "Midland Mutual"}, {2, longName.substr(0, 41)}, {3, ""}, {-1, ""}};
    for (const auto& c : cases) {
        char buffer[CompanyIdSize + 8];
        // The fill makes both kinds of overrun visible: a name without its terminator would run on
        // into '#' characters, and a write past CompanyIdSize would replace the one checked below.
        std::memset(buffer, '#', sizeof buffer);
        GetCompID(c.index, buffer);
        EXPECT_EQ(std::string(buffer), c.name) << c.index;
        EXPECT_EQ(buffer[CompanyIdSize], '#');  // nothing written past the buffer
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Reading consumes the choice: the first read gives 'x' and leaves 'b' behind. The reload shows
// that the 'b' went to the file too, so a later start does not repeat the 'x'.
TEST_F(Exports, MenuChoiceIsReadOnce) {
    Start();
    SetMenuChoice('x');
    EXPECT_EQ(GetMenuChoice(), 'x');
    EXPECT_EQ(GetMenuChoice(), 'b');
    ASSERT_EQ(LoadInfoRec(), 1);  // the consumed choice was saved
    EXPECT_EQ(GetMenuChoice(), 'b');
}

// Valid categories are 0 to 39, so 40 is the first one past the end; a number outside that range
// counts zero products.
TEST_F(Exports, ProductCountsExistForFortyCategoriesOnly) {
    Start();
    for (int category : {-1, 40, 41, 1000}) EXPECT_EQ(GetNumProdsPerCat(category), 0) << category;
}

TEST_F(Exports, ClientRecordsRoundTrip) {
    Start();
    _clientinfo client{};
    std::strcpy(client.Name, "Jane Roe");
    client.ActualAge = 41;
    client.FaceAmount = 500000;
    uint8_t state = 5;
    GetPutClientInfo(1, 0, 3, &client, &state);
    _clientinfo read{};
    uint8_t readState = 0;
    GetPutClientInfo(0, 0, 3, &read, &readState);
    EXPECT_STREQ(read.Name, "Jane Roe");
    EXPECT_EQ(+read.ActualAge, 41);
    EXPECT_EQ(readState, 5);
    ASSERT_EQ(LoadInfoRec(), 1);  // a put is written at once
    EXPECT_STREQ(Client(3).Name, "Jane Roe");
}

// The frame puts every client back whenever a window closes; a record that did
// not change leaves the settings file alone (its time and its inode, since a
// rewrite renames a new file over it), a changed one is written at once.
TEST_F(Exports, UnchangedClientPutLeavesTheSettingsFileAlone) {
    Start();
    const std::string settings = folder.PathOf("PELL.PRM");
    // Inode and modification time together identify one writing of the file. The time is kept in
    // whole seconds, which is why the test dates the file far back before it compares.
    const auto stamp = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(settings.c_str(), &st), 0);
        return std::make_pair(st.st_ino, st.st_mtim.tv_sec);
    };
    // An old modification time, so that a rewrite within the same second shows.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, settings.c_str(), old, 0), 0);
    const auto before = stamp();

    _clientinfo client{};
    uint8_t state = 0;
    // Each round reads a record and puts the same bytes and state straight back, once for each
    // value of the joint argument, and neither put may touch the file.
    for (int joint : {0, 1}) {
        GetPutClientInfo(0, joint, 2, &client, &state);
        GetPutClientInfo(1, joint, 2, &client, &state);
        EXPECT_EQ(stamp(), before) << "joint " << joint;
    }

    client.ActualAge = static_cast<int16_t>(client.ActualAge + 1);
    GetPutClientInfo(1, 0, 2, &client, &state);
    EXPECT_NE(stamp(), before);
    ASSERT_EQ(LoadInfoRec(), 1);
    // Packed fields: compared as copies.
    EXPECT_EQ(+Client(2).ActualAge, +client.ActualAge);

    // A changed state alone is a change too.
    ASSERT_EQ(::utimensat(AT_FDCWD, settings.c_str(), old, 0), 0);
    // Taken afresh, because the put above replaced the file and the earlier stamp no longer
    // describes it. The client record is the one just stored, so the state is the only difference
    // in the next put.
    const auto unchanged = stamp();
    state = static_cast<uint8_t>(state + 1);
    GetPutClientInfo(1, 0, 2, &client, &state);
    EXPECT_NE(stamp(), unchanged);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// Text beyond 400 characters falls off the end, whether it was inserted or already there. With 399
// letters and "XYZ" at 398, the result is 398 letters and "XY": the Z and the last letter are
// lost. A position past the text appends, but only below 400, so position 400 changes nothing even
// though one character would still fit.
TEST_F(Exports, InsertKeepsToTheFourHundredCharacterBuffer) {
    const std::string long399(399, 'a');
    const std::string long400(400, 'a');
    const struct {
        std::string text;
        const char* inserted;
        int position;
        std::string expected;
    } cases[] = {
        {"abc", "X", 1, "aXbc"},
        {"abc", "XY", 10, "abcXY"},  // past the end appends
        {long399, "X", 399, long399 + "X"},
        {long399, "X", 400, long399},  // 400 and beyond change nothing
        {long400, "XYZ", 0, "XYZ" + std::string(397, 'a')},
        {long399, "XYZ", 398, std::string(398, 'a') + "XY"},
    };
    for (const auto& c : cases) {
        char buffer[InsertBufferSize + 8];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, c.text.c_str(), c.text.size() + 1);
        EXPECT_EQ(Insert(c.inserted, buffer, c.position), buffer);
        EXPECT_EQ(std::string(buffer), c.expected) << c.text.size() << " at " << c.position;
        EXPECT_EQ(buffer[InsertBufferSize], '#');  // nothing written past the buffer
    }
}

// Two digits go into each byte and the point is dropped, so the reader must know the scale. Short
// text is filled with zeros on the right: "1.5" becomes 0x15 0x00, the same bytes as "15.00". The
// return value repeats the low byte.
TEST_F(Exports, PackedDecimalsBothWays) {
    const struct {
        const char* text;
        uint8_t high, low;
    } cases[] = {{"12.34", 0x12, 0x34}, {"9876", 0x98, 0x76}, {"1.5", 0x15, 0x00}, {"", 0x00, 0x00}};
    for (const auto& c : cases) {
        // Starts as 0xff so that the zero bytes expected for the empty text must really have been
        // written.
        uint8_t packed[2] = {0xff, 0xff};
        EXPECT_EQ(Put4DigitBCDValue(packed, c.text), c.low) << c.text;
        EXPECT_EQ(packed[0], c.high) << c.text;
        EXPECT_EQ(packed[1], c.low) << c.text;
    }
    const uint8_t packed[3] = {0x01, 0x23, 0x45};
    // The second argument is the number of bytes and the third the number of decimals: 01 23 45
    // reads as 12345, and two decimals make it 123.45. Two bytes without decimals give 0123, or
    // 123.
    EXPECT_DOUBLE_EQ(GetBCDValueExp(packed, 3, 2), 123.45);
    EXPECT_DOUBLE_EQ(GetBCDValueExp(packed, 2, 0), 123.0);
}

namespace {

// 15 June 2026, 12:00 UTC.
int64_t MidJune() { return 1781524800; }

// Counts in steps of 86400 seconds from noon, which are whole calendar days because the test that
// uses it pins the zone to UTC.
XRDateTime DaysBefore(int days) {
    XRDateTime date;
    date.SetFromTimeT(MidJune() - int64_t{days} * 86400);
    return date;
}

}  // namespace

TEST_F(Exports, UpdateCheckIsDueUnlessAnIntervalHoldsItBack) {
    PinnedTimeZone zone("UTC");
    SetEngineClock(MidJune);
    folder.Enter();
    // -1: a plain stamp without an interval line.
    const struct {
        int interval;
        int daysAgo;
        int due;
    } cases[] = {{-1, 0, 1}, {0, 0, 1}, {7, 3, 0}, {7, 7, 1}, {60, 31, 0}, {60, 32, 1}};
    // A check falls due once the interval has passed, at 7 days for an interval of 7. The interval
    // of 60 shows the upper limit: 31 days still hold the check back, 32 do not. After a due check
    // the interval reads as 0; after one held back it stands.
    for (const auto& c : cases) {
        if (c.interval < 0) {
            DateStamp stamp(".\\");
            stamp.Date() = DaysBefore(c.daysAgo);
            stamp.SaveFile(DownloadStampFile);
        } else {
            DownloadCheck check(".\\");
            check.Date() = DaysBefore(c.daysAgo);
            check.SetNDays(c.interval);
            check.Save();
        }
        EXPECT_EQ(DoNDaysCheck(1), c.due) << c.interval << "/" << c.daysAgo;
        EXPECT_EQ(GetNDaysCheck(), c.due ? 0 : c.interval) << c.interval << "/" << c.daysAgo;
    }
    // Without the flag only the day of the month counts.
    EXPECT_EQ(DoNDaysCheck(0), 0);
    SetNDaysCheck(14);
    EXPECT_EQ(GetNDaysCheck(), 14);
    // The fixture's TearDown() does not touch the clock, so it is put back here; later tests that
    // set no clock would otherwise run in mid-June.
    SetEngineClock(nullptr);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(Exports, ReminderDatesComeFromTheStampFiles) {
    PinnedTimeZone zone("UTC");
    folder.Enter();
    // 14 December 10:00 against 1 December 8:30: 13 days and an hour and a half.
    const struct {
        const char* monthly;
        const char* update;
        double monthMinusMid;
        const char* text;
    } cases[] = {{"2015/12/14 10:00", "2015/12/01 08:30", 13.0625, "December 2015"},
                 {"2015/12/01 08:30", "2015/12/14 10:00", 0, "Monday December 14 2015"}};
    for (const auto& c : cases) {
        folder.WriteFile("MONTHLY.DAT", c.monthly);
        folder.WriteFile("UPDATE.DAT", c.update);
        EXPECT_NEAR(GetMonthDate() - GetMidMonthDate(), c.monthMinusMid, 1e-6) << c.monthly;
        char buffer[40];
        GetLastUpdatedDate(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
    }
    // Only a day of the month above 27 makes the month-end reminder due.
    const struct {
        int64_t when;
        int due;
    } days[] = {{MidJune() + 12 * 86400, 0}, {MidJune() + 13 * 86400, 1}, {MidJune() + 15 * 86400, 1}};
    // Static so that the clock lambda can read it without a capture; a lambda with captures would
    // not convert to a plain function pointer.
    static int64_t now;
    SetEngineClock([] { return now; });
    for (const auto& d : days) {
        now = d.when;
        EXPECT_EQ(After27Days(), d.due) << d.when;
        EXPECT_EQ(DoNDaysCheck(0), d.due) << d.when;
    }
    SetEngineClock(nullptr);
    EXPECT_TRUE(g_reports.empty());
}

// No engine is started, so the calculator works without one. The exported rate is compared with a
// _PVAC given the same four inputs, which would expose arguments passed on in the wrong order.
TEST_F(Exports, CalculatorAnswersUntilTheEngineIsDestroyed) {
    DoPvacROP(20, 500, 900, 10000);
    _PVAC direct;
    direct.SetReturnOfPremiumInputs(20, 500, 900, 10000);
    direct.SolveReturnOfPremium();
    double rate = 0;
    EXPECT_NE(GetROPResults(&rate), nullptr);
    EXPECT_GT(rate, 0);
    EXPECT_DOUBLE_EQ(rate, direct.GetReturnOfPremiumRate());

    DoPvacIRC(40000, 10, 2, 5, 0, 0, 0, 1);
    double capital = 0, remaining = 0, income = 0;
    int16_t years = 0;
    GetIRCResults(&capital, &remaining, &income, &years);
    EXPECT_GT(capital, 0);
    EXPECT_EQ(years, 10);

    // Destroying the engine discards the calculator as well, even though no engine was running.
    // The result pointer becomes null, and the rate, positive until now, is overwritten with 0
    // instead of keeping its old value.
    CallEngineDestructor(0);
    EXPECT_EQ(GetROPResults(&rate), nullptr);
    EXPECT_EQ(rate, 0);
}
