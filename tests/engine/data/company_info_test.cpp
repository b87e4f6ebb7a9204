/*
 * Writes company files into a temporary folder, indexes them with CompInfoData_ and checks what
 * lookups, loads and filled HTML templates give back. Records go to disk through Write, Open opens
 * and indexes the file, and codes or record numbers are then asked for. The object under test
 * keeps its index, the records read with it and the record loaded last, so many tests hang on the
 * order of their loads and on the file being removed or rewritten in between. CompanyInfoPage adds
 * page templates to the same fixture; the CompanyInfoTexts tests use no file and check
 * number-to-text lookups.
 */
#include "engine/data/company_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/data/company_info_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// 15 March 2024 00:00 UTC and 2 November 2023 00:00 UTC, as Unix time.
constexpr int64_t kMarch15 = 1710460800;
constexpr int64_t kNovember2 = 1698883200;

// Sets all 28 fields, 16 texts and 12 numbers or dates, so that a field lost or swapped on the way
// through the file shows up. The expected pages further down are worked out from these values, so
// a change here changes them too.
CompanyInfoRecord Alpha() {
    CompanyInfoRecord r;
    r.code = "ALPH";
    r.name = "Alpha Life";
    r.address = "1 King St W<br>Suite 200";
    r.city = "Toronto";
    r.zipCode = "M5H 1A1";
    r.website = "https://alpha.example";
    r.email = "info@alpha.example";
    r.phone = "416-555-1234";
    r.fax = "416.555.9876";
    r.tollfree = "1 800 555 0000";
    r.contact = "Pat Lee";
    r.otherRatingInfo = "none";
    r.logo = "alpha.gif";
    r.notes = "Founded 1901<br>Mutual";
    r.bestCode = "06012";
    r.naicCode = "61271";
    r.stateProv = 79;  // Ontario: province 9
    r.bestDate = kMarch15;
    r.bestRating = 2;
    r.bestCat = 3;
    r.bestOutlook = 2;
    // 0 is a real value here and reads as "Affirmed"; it does not stand for an action that is not
    // set.
    r.bestAction = 0;
    r.bestMod = 0x18;  // bits 4 and 3
    r.bestAffiliationCodes = 1;
    r.spRating = 3;
    r.spDate = kNovember2;
    r.spOutlook = 0;
    r.spModifiers = 1;
    return r;
}

// Sets no bestCode, so a page shows no A.M. Best rating for it although bestRating is 7. State 5
// reads as California.
CompanyInfoRecord Beta() {
    CompanyInfoRecord r;
    r.code = "BETA";
    r.name = "Beta Mutual";
    r.stateProv = 5;
    r.bestRating = 7;
    r.bestCat = 9;
    r.spRating = 8;
    return r;
}

// The company folder "data" below the working folder, as the engine names it.
class CompanyInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
    }

    // Replaces the file whole, which lets a test call it again to change the data under an object
    // that is already indexed. The LastBestDate section goes in after the companies, so an index
    // of companies has to pass over it.
    void Write(const std::vector<CompanyInfoRecord>& companies, const char* file = "data\\COMPANY.DAT") {
        CompanyInfoWriter writer;
        for (const CompanyInfoRecord& c : companies) writer.AddCompany(c);
        XRDateTime updated;
        updated.SetDate(2024, 4, 1);
        writer.AddLastBestDate(updated);
        writer.Save(file);
    }

    // The node lives only for this call, so later loads rest on what info itself kept. OpenFile
    // has to come first, because BuildIndex reads through the node it opened.
    void Open(CompInfoData_& info, bool french = false) {
        FileDataNodeIn node;
        info.OpenFile(node, "data", french);
        info.BuildIndex(node, french);
    }

    // A zone behind UTC, so that a conversion going through local time would show: midnight UTC on
    // 15 March 2024 is still 17:00 on 14 March in Vancouver.
    PinnedTimeZone zone{"America/Vancouver"};
    TempFolder folder;
};

}  // namespace

TEST_F(CompanyInfoTest, IndexesCodesAndNames) {
    Write({Alpha(), Beta()});
    CompInfoData_ info;
    Open(info);
    ASSERT_EQ(info.GetNumCompanies(), 2);  // the LastBestDate section is not a company
    EXPECT_STREQ(info.GetCode(1), "BETA");
    EXPECT_STREQ(info.GetName(0), "Alpha Life");
    EXPECT_STREQ(info.GetNameByCode("BETA").GetData(), "Beta Mutual");
    EXPECT_STREQ(info.GetNameByCode("BET").GetData(), "");
    EXPECT_STREQ(info.GetNameByCode("ZZZZ").GetData(), "");

    struct Case {
        const char* code;
        int record;
    };
    // FindCode cuts the code asked for to 4 characters, so "BETAX" finds record 1. GetNameByCode
    // and LoadByCode compare the whole code and do not find it; the tests below rely on that
    // difference.
    const Case cases[] = {
        {"BETA", 1},
        {"BETAX", 1},  // only the first 4 characters count
        {"BET", -1},   // a shorter code must match whole
        {"", -1},
        {"beta", -1},
        {"ZZZZ", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(info.FindCode(c.code), c.record) << c.code;
    // Indexing reads no fields.
    EXPECT_EQ(info.LoadedRecord(), -1);
    EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "");
}

TEST_F(CompanyInfoTest, FindsExactlyTheCodeAskedForAndTheFirstRecordBearingIt) {
    auto named = [](const char* code, const char* name) {
        CompanyInfoRecord r;
        r.code = code;
        r.name = name;
        return r;
    };
    // Record numbers follow this order: LONGCODE2 is 0, DUPE is 1 and again 4, LONGCODE is 2,
    // LONGCODE1 is 3 and A is 5. The three long codes agree in their first eight bytes, so only
    // the length or the ninth byte tells them apart.
    Write({named("LONGCODE2", "Long 2"), named("DUPE", "First dupe"), named("LONGCODE", "Long"),
           named("LONGCODE1", "Long 1"), named("DUPE", "Second dupe"), named("A", "Single")});
    CompInfoData_ info;
    Open(info);
    const std::pair<const char*, const char*> cases[] = {
        {"LONGCODE1", "Long 1"}, {"LONGCODE2", "Long 2"}, {"LONGCODE", "Long"}, {"LONGCOD", ""},
        {"LONGCODE3", ""},       {"DUPE", "First dupe"},  {"A", "Single"},      {"", ""},
        {"DUP", ""},             {"DUPEX", ""},
    };
    // Asked twice over, in both orders, so that an answer kept from the question before cannot stand in.
    for (int round = 0; round < 2; ++round)
        for (const auto& [code, name] : cases) EXPECT_STREQ(info.GetNameByCode(code).GetData(), name) << code;
    // Backwards, a code is asked for after a different neighbour than before, for example "DUP"
    // right after "DUPEX", which is also unknown, and "DUPE" after "A"'s empty successor no longer
    // follows a long code.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
        EXPECT_STREQ(info.GetNameByCode(c->first).GetData(), c->second) << c->first;
    ASSERT_TRUE(info.LoadByCode("DUPE"));
    EXPECT_EQ(info.LoadedRecord(), 1);

    // Indexed again from another file, the codes are those of the new one.
    Write({named("DUPE", "Only dupe"), named("NEWCO", "New")});
    // The same object is indexed a second time. Codes found only in the first file, such as
    // LONGCODE1 and A, have to be gone, and DUPE moves from record 1 to record 0.
    Open(info);
    EXPECT_STREQ(info.GetNameByCode("DUPE").GetData(), "Only dupe");
    EXPECT_STREQ(info.GetNameByCode("NEWCO").GetData(), "New");
    EXPECT_STREQ(info.GetNameByCode("LONGCODE1").GetData(), "");
    EXPECT_STREQ(info.GetNameByCode("A").GetData(), "");
    ASSERT_TRUE(info.LoadByCode("DUPE"));
    EXPECT_EQ(info.LoadedRecord(), 0);
}

// Alpha is written second so that its record number, 1, differs from the first record's 0, which a
// lookup that ignored the code might also give.
TEST_F(CompanyInfoTest, LoadsEveryFieldOfARecord) {
    Write({Beta(), Alpha()});
    CompInfoData_ info;
    Open(info);
    ASSERT_TRUE(info.LoadByCode("ALPH"));
    EXPECT_EQ(info.LoadedRecord(), 1);

    const CompanyInfoRecord a = Alpha();
    // The order must be that of CompanyField, since the loop below turns the index straight into a
    // field. The two texts that held "<br>" are expected with a carriage return and line feed in
    // its place.
    const std::string texts[CompanyTextFields] = {
        a.code,    a.name,     "1 King St W\r\nSuite 200", a.city, a.zipCode, a.website,
        a.email,   a.phone,    a.fax,   a.tollfree, a.contact, a.otherRatingInfo,
        a.logo,    "Founded 1901\r\nMutual", a.bestCode, a.naicCode};
    for (int i = 0; i < CompanyTextFields; ++i)
        EXPECT_EQ(info.Text(static_cast<CompanyField>(i)).GetData(), texts[i]) << kCompanyFieldNames[i];
    EXPECT_EQ(info.StateProv(), 79);
    EXPECT_EQ(info.BestDate(), kMarch15);
    EXPECT_EQ(info.GetBestRating(), 2);
    EXPECT_EQ(info.BestCat(), 3);
    EXPECT_EQ(info.BestOutlook(), 2);
    EXPECT_EQ(info.BestAction(), 0);
    EXPECT_EQ(info.BestMod(), 0x18);
    EXPECT_EQ(info.BestAffiliation(), 1);
    EXPECT_EQ(info.SPRating(), 3);
    EXPECT_EQ(info.SPDate(), kNovember2);
    EXPECT_EQ(info.SPOutlook(), 0);
    EXPECT_EQ(info.SPModifiers(), 1);
    EXPECT_EQ(info.Items().Count(), CompanyFieldCount);
}

// Removing the file between loads shows which answers come from memory: a load that went back to
// the disk would fail here.
TEST_F(CompanyInfoTest, TheRecordLoadedLastIsNotReadAgain) {
    Write({Alpha(), Beta()});
    CompInfoData_ info;
    Open(info);
    ASSERT_TRUE(info.LoadCompany(1));

    // With the file gone, the record loaded last loads.
    RemoveFile("data\\COMPANY.DAT");
    EXPECT_TRUE(info.LoadCompany(1));
    EXPECT_TRUE(info.LoadByCode("BETA"));
    EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "Beta Mutual");

    // Every record was read whole when the file was indexed, so the other one
    // loads too (a record that fails to load: ABadRecordFailsTheLoad...).
    EXPECT_TRUE(info.LoadCompany(0));
    EXPECT_STREQ(info.Text(CompanyField::Code).GetData(), "ALPH");
    EXPECT_TRUE(info.LoadCompany(1));
    EXPECT_EQ(info.GetBestRating(), 7);
}

// Loading lays a record over the numbers of the one before, so the outcome depends on the order of
// loads. A stored mark for "not set" leaves the earlier number standing, and which values count as
// that mark differs by field: any negative rating, only -1 for the size category, and any date
// that is not positive.
TEST_F(CompanyInfoTest, StoredMinusOneKeepsTheEarlierValue) {
    CompanyInfoRecord gaps;
    gaps.code = "GAPS";
    gaps.name = "Gaps";
    gaps.stateProv = gaps.bestCat = gaps.bestAction = gaps.bestMod = -1;
    gaps.spRating = gaps.spOutlook = gaps.spModifiers = -1;
    gaps.bestRating = -3;             // any negative rating keeps
    gaps.bestDate = 0;                // dates that are not set keep
    gaps.spDate = -100;
    gaps.bestOutlook = -1;            // always taken
    gaps.bestAffiliationCodes = -1;   // always taken
    CompanyInfoRecord other = gaps;
    other.code = "OTHR";
    other.bestCat = -2;  // only -1 keeps the size category
    Write({Alpha(), gaps, other});

    CompInfoData_ info;
    Open(info);
    // Before any record every number is 0, so a first record of -1 gives 0.
    ASSERT_TRUE(info.LoadByCode("GAPS"));
    EXPECT_EQ(info.StateProv(), 0);
    EXPECT_EQ(info.GetBestRating(), 0);
    EXPECT_EQ(info.BestOutlook(), -1);

    // Alpha supplies the numbers that GAPS then leaves alone. State 79 and rating 2 survive the
    // second load, while the outlook turns from 2 to -1 because it is taken whatever it holds.
    ASSERT_TRUE(info.LoadByCode("ALPH"));
    ASSERT_TRUE(info.LoadByCode("GAPS"));
    EXPECT_EQ(info.StateProv(), 79);
    EXPECT_EQ(info.BestDate(), kMarch15);
    EXPECT_EQ(info.GetBestRating(), 2);
    EXPECT_EQ(info.BestCat(), 3);
    EXPECT_EQ(info.BestAction(), 0);
    EXPECT_EQ(info.BestMod(), 0x18);
    EXPECT_EQ(info.SPRating(), 3);
    EXPECT_EQ(info.SPDate(), kNovember2);
    EXPECT_EQ(info.SPOutlook(), 0);
    EXPECT_EQ(info.SPModifiers(), 1);
    EXPECT_EQ(info.BestOutlook(), -1);
    EXPECT_EQ(info.BestAffiliation(), -1);
    EXPECT_STREQ(info.Text(CompanyField::Website).GetData(), "");  // texts are always taken

    // -2 replaces the 3 kept since Alpha, where the -1 of GAPS did not.
    ASSERT_TRUE(info.LoadByCode("OTHR"));
    EXPECT_EQ(info.BestCat(), -2);
}

// A lookup by code that fails clears the loaded company: the record number becomes -1, the texts
// empty and the numbers 0. A load by record number that fails behaves otherwise and keeps the
// record before, as ABadRecordFailsTheLoadAndKeepsTheRecordBefore shows.
TEST_F(CompanyInfoTest, UnknownCodeLeavesNoCompanyLoaded) {
    Write({Alpha(), Beta()});
    CompInfoData_ info;
    Open(info);
    ASSERT_TRUE(info.LoadByCode("BETA"));

    for (const char* code : {"ZZZZ", "BET", "BETAX", ""}) {
        // Loaded afresh in each round, so that there is a company to clear; otherwise the rounds
        // after the first would find the object already empty.
        ASSERT_TRUE(info.LoadByCode("BETA"));
        EXPECT_FALSE(info.LoadByCode(code)) << code;
        EXPECT_EQ(info.LoadedRecord(), -1) << code;
        EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "") << code;
        EXPECT_EQ(info.GetBestRating(), 0) << code;
        EXPECT_EQ(info.StateProv(), 0) << code;
    }
    // A known code's record is never replaced by another's: read whole when
    // the file was indexed, it loads even after the file went.
    ASSERT_TRUE(info.LoadByCode("BETA"));
    RemoveFile("data\\COMPANY.DAT");
    EXPECT_TRUE(info.LoadByCode("ALPH"));
    EXPECT_STREQ(info.Text(CompanyField::Code).GetData(), "ALPH");
}

TEST_F(CompanyInfoTest, ABadRecordFailsTheLoadAndKeepsTheRecordBefore) {
    CompInfoData_ info;
    {
        CompanyInfoWriter writer;
        writer.AddCompany(Alpha());
        // 20 items are the 16 texts followed by StateProv, BestDate, BestRating and BestCat, which
        // leaves 8 of the 28 fields out.
        writer.AddCompany(Beta(), 20);  // cut short after "BestCat"
        writer.Save("data\\COMPANY.DAT");
    }
    Open(info);
    // The cut record still counts, since its code and name come before the cut. Only loading it
    // fails.
    ASSERT_EQ(info.GetNumCompanies(), 2);
    ASSERT_TRUE(info.LoadCompany(0));

    // Three ways to fail: a record that is too short, a number one past the last and a negative
    // one. None of them may touch Alpha, loaded just before, not even in part.
    EXPECT_FALSE(info.LoadCompany(1));
    EXPECT_FALSE(info.LoadCompany(2));
    EXPECT_FALSE(info.LoadCompany(-1));
    EXPECT_EQ(info.LoadedRecord(), 0);
    EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "Alpha Life");
    EXPECT_EQ(info.GetBestRating(), 2);
    EXPECT_EQ(info.Items().Count(), CompanyFieldCount);
}

// Covers both halves of the rule: records stay at hand without the file, and a new index drops
// them. If the old ones outlived BuildIndex, the renamed company would still show its former name.
TEST_F(CompanyInfoTest, RecordsReadOnceAreKeptUntilTheFileIsIndexedAgain) {
    Write({Alpha(), Beta()});
    CompInfoData_ info;
    Open(info);
    ASSERT_TRUE(info.LoadByCode("ALPH"));
    ASSERT_TRUE(info.LoadByCode("BETA"));

    // Both were read: switching between them needs the file no more.
    RemoveFile("data\\COMPANY.DAT");
    ASSERT_TRUE(info.LoadByCode("ALPH"));
    EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "Alpha Life");
    ASSERT_TRUE(info.LoadByCode("BETA"));
    EXPECT_EQ(info.GetBestRating(), 7);

    // Indexing a new file forgets them.
    CompanyInfoRecord renamed = Alpha();
    renamed.name = "Alpha Life Renamed";
    Write({renamed, Beta()});
    Open(info);
    ASSERT_TRUE(info.LoadByCode("ALPH"));
    EXPECT_STREQ(info.Text(CompanyField::Name).GetData(), "Alpha Life Renamed");
}

TEST_F(CompanyInfoTest, AFileChangedSinceIndexingGivesNoOtherCompany) {
    Write({Alpha(), Beta()});
    CompInfoData_ info;
    Open(info);
    ASSERT_TRUE(info.LoadCompany(1));

    // Indexing again forgets the record numbers of the old index.
    Write({Beta(), Alpha()});
    // Record 1 was Beta under the old index and is Alpha under the new one, so a record kept by
    // number across the two would give the wrong company.
    Open(info);
    ASSERT_TRUE(info.LoadCompany(1));
    EXPECT_STREQ(info.Text(CompanyField::Code).GetData(), "ALPH");

    // A data update rewrites the file without indexing again: record 0's
    // position now holds Alpha, not Beta. The records were read whole when the
    // file was indexed, so record 0 is still the Beta the index names.
    Write({Alpha(), Beta()});
    EXPECT_TRUE(info.LoadCompany(0));
    EXPECT_EQ(info.LoadedRecord(), 0);
    EXPECT_STREQ(info.Text(CompanyField::Code).GetData(), "BETA");
    EXPECT_STREQ(info.GetCode(0), "BETA");
}

TEST_F(CompanyInfoTest, LastBestDateIsReadFromTheCompanyFile) {
    Write({Alpha()});
    LastBestDate_ last;
    EXPECT_EQ(last.Date().GetValue(), 0);
    FileDataNodeIn node;
    // The file was saved as COMPANY.DAT, so this open also depends on names being matched without
    // regard to case.
    node.Open("data\\company.dat", true);
    last.BuildIndex(node);
    // Only the one date section is counted, not the company beside it, and its key is empty. The
    // date is the 1 April 2024 that Write puts into each file.
    EXPECT_EQ(last.Count(), 1);
    EXPECT_STREQ(last.IndexKeyText(0), "");
    EXPECT_EQ(last.Date().Year(), 2024);
    EXPECT_EQ(last.Date().Month(), 4);
    EXPECT_EQ(last.Date().Day(), 1);
}

// The file is written under the fixture's zone and read under others on both sides of UTC, Tokyo
// being ahead and Honolulu behind. The Unix time read has to stay the same in all of them.
TEST_F(CompanyInfoTest, DatesMeanTheSameMomentInEveryTimeZone) {
    Write({Alpha()});
    for (const char* tz : {"UTC", "Asia/Tokyo", "Pacific/Honolulu"}) {
        PinnedTimeZone pinned(tz);
        CompInfoData_ info;
        Open(info);
        ASSERT_TRUE(info.LoadCompany(0));
        EXPECT_EQ(info.BestDate(), kMarch15) << tz;
    }

    struct Case {
        double days;
        int64_t seconds;
    };
    // Days become seconds as (days - 25569) * 86400, day 25569 being 1 January 1970: (45366 -
    // 25569) * 86400 = 19797 * 86400 = 1710460800. At 24856 days past 1970 the result would be
    // 2147558400, more than the 2147483647 a signed 32-bit number holds. Whatever gives no usable
    // time is answered with -1.
    const Case cases[] = {
        {45366.0, kMarch15},   // 15 March 2024 is day 45366
        {45366.5, kMarch15 + 43200},
        {25569.0, -1},         // 1 January 1970: not positive
        {0.0, -1},             // no date
        {100.0, -1},           // before 1970
        {25569.0 + 24856, -1}, // past what 32 bits hold (19 January 2038 and on)
        {NAN, -1},
    };
    for (const Case& c : cases) {
        XRDateTime date;
        date.Set(c.days);
        EXPECT_EQ(CompanyDateToUnix(date), c.seconds) << c.days;
    }
    // The way back marks a missing date differently: 0 and negative seconds become day 0.0, not
    // -1. Day 0.0 in turn gives -1 above, so a missing date stays missing in both directions.
    EXPECT_EQ(UnixToCompanyDate(kMarch15).GetValue(), 45366.0);
    EXPECT_EQ(UnixToCompanyDate(0).GetValue(), 0.0);
    EXPECT_EQ(UnixToCompanyDate(-5).GetValue(), 0.0);
}

TEST_F(CompanyInfoTest, RecordItemsLieWhereTheLayoutSays) {
    const vStruct items = CompanyInfoWriter::MakeRecord(Alpha());
    ASSERT_EQ(items.Count(), CompanyFieldCount);
    for (int i = 0; i < CompanyFieldCount; ++i) {
        const auto field = static_cast<CompanyField>(i);
        // Items come as texts first, then numbers, with the two dates among the numbers: 'S' is
        // expected for a text, 'T' for a date and 'N' for a number.
        const char kind = i < CompanyTextFields ? 'S'
                          : field == CompanyField::BestDate || field == CompanyField::SPDate ? 'T'
                                                                                             : 'N';
        EXPECT_EQ(items.ItemAt(i)->Kind(), kind) << kCompanyFieldNames[i];
    }
    EXPECT_EQ(items.ItemAt(static_cast<int>(CompanyField::BestAffiliationCodes))->IntValue(), 1);
    EXPECT_EQ(items.ItemAt(static_cast<int>(CompanyField::SPDate))->DateValue().GetValue(),
              UnixToCompanyDate(kNovember2).GetValue());
    // A record has 28 fields, so 29 asks for one item more than there is.
    EXPECT_THROW(CompanyInfoWriter::MakeRecord(Alpha(), 29), ExceptionError);
}

TEST(CompanyInfoTexts, RatingTablesGiveTheirTexts) {
    struct Row {
        int number;
        const char* bestShort;
        const char* bestLong;
        const char* sizeShort;
        const char* sizeLong;
        const char* grade;
    };
    const Row rows[] = {
        {-1, "", "", "", "", ""},
        {0, "No Rating", "No Rating", "", "", "No Rating"},
        {1, "A++", "A++ (Superior)", "XV", "XV   2,000 or greater", "AAA"},
        {2, "A+", "A+", "XIV", "XIV 1,500 to 2,000", "AA+"},
        {3, "A", "A (Excellent)", "XIII", "XIII 1,250 to 1,500", "AA"},
        {4, "A-", "A-", "XII", "XII  1,000 to 1,250", "AA-"},
        {5, "B++", "B++ (Good)", "XI", "XI        750 to 1,000", "A+"},
        {6, "B+", "B+", "X", "X         500 to 750", "A"},
        {7, "B", "B (Fair)", "IX", "IX        250 to 500", "A-"},
        {8, "B-", "B-", "VIII", "VIII     100 to 250", "BBB+"},
        {9, "C++", "C++ (Marginal)", "VII", "VII        50 to 100", "BBB"},
        {10, "C+", "C+", "VI", "VI         25 to 50", "BBB-"},
        {11, "C", "C (Weak)", "V", "V          10 to 25", "BB+"},
        {12, "C-", "C-", "IV", "IV          5 to 10", "BB"},
        {13, "D", "D (Poor)", "III", "III 2 to 5", "BB-"},
        {14, "E", "E(Under Regulatory Supervision)", "II", "II 1 to 2", "B+"},
        {15, "F", "F (In Liquidation)", "I", "I Less then 1", "B"},
        {16, "S", "S (Suspended)", "", "", "B-"},
        {17, "", "", "", "", "CCC+"},
        {18, "", "", "", "", "CCC"},
        {19, "", "", "", "", "CCC-"},
        {20, "", "", "", "", "CC"},
        {21, "", "", "", "", "R"},
        {22, "", "", "", "", "NR"},
        {23, "", "", "", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(CompInfoData_::BestRatingText(r.number, false), r.bestShort) << r.number;
        EXPECT_STREQ(CompInfoData_::BestRatingText(r.number, true), r.bestLong) << r.number;
        EXPECT_STREQ(CompInfoData_::BestSizeText(r.number, false), r.sizeShort) << r.number;
        EXPECT_STREQ(CompInfoData_::BestSizeText(r.number, true), r.sizeLong) << r.number;
        EXPECT_STREQ(CompInfoData_::SPRatingText(r.number), r.grade) << r.number;
    }
}

TEST(CompanyInfoTexts, OutlookActionAffiliationAndModifiers) {
    struct Row {
        int number;
        const char* outlook;
        const char* action;
        const char* affiliation;
    };
    // Numbers outside the tables do not all end in an empty text: the outlook falls back to "No
    // Outlook" and the affiliation to "None", while the action is empty.
    const Row rows[] = {
        {0, "Positive", "Affirmed", "Group"},     {1, "Negative", "Downgraded", "Pooled"},
        {2, "Stable", "Upgraded", "Reinsured"},   {3, "No Outlook", "", "None"},
        {-1, "No Outlook", "", "None"},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(CompInfoData_::OutlookText(r.number), r.outlook) << r.number;
        EXPECT_STREQ(CompInfoData_::BestActionText(r.number), r.action) << r.number;
        EXPECT_STREQ(CompInfoData_::AffiliationText(r.number), r.affiliation) << r.number;
    }

    struct Bits {
        int bits;
        const char* best;
        const char* grade;
    };
    // Bit 0x10 gives "u", 0x08 "pd" and 0x20 "s", put together in that order whatever the bit
    // values, so 0x30 is "us" and 0x38 "upds". The other text looks at bit 0x01 alone: 0x07 gives
    // "Pi" and 0x02 nothing. -1 has all bits set and so gives both in full.
    const Bits modifiers[] = {
        {0x38, "upds", ""}, {0x18, "upd", "" }, {0x30, "us", ""}, {0x10, "u", ""},
        {0x28, "pds", ""},  {0x08, "pd", ""},   {0x20, "s", ""},  {0x00, "", ""},
        {0x07, "", "Pi"},   {0x01, "", "Pi"},   {0x02, "", ""},   {-1, "upds", "Pi"},
    };
    for (const Bits& m : modifiers) {
        EXPECT_STREQ(CompInfoData_::BestModifierText(m.bits).GetData(), m.best) << m.bits;
        EXPECT_STREQ(CompInfoData_::SPModifierText(m.bits), m.grade) << m.bits;
    }
}

TEST(CompanyInfoTexts, StateAndProvinceNames) {
    struct Case {
        bool french;
        int code;
        const char* name;
    };
    // Code 0 has a text of its own, the same in both languages, while a negative code gives an
    // empty one. The codes of the provinces start at 71, well after the US names.
    const Case cases[] = {
        {false, 0, "Not Set"},
        {true, 0, "Not Set"},
        {false, -4, ""},
        {false, 1, "Alabama"},
        {true, 1, "Alabama"},  // US names have no French form
        {false, 56, "American Samoa"},
        {false, 71, "Alberta"},
        {false, 72, "British Columbia"},
        {true, 72, "Colombie britannique"},
        {true, 81, "Qu\xE9" "bec"},
        {false, 83, "Yukon"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetStateProvName(c.french, c.code).GetData(), c.name) << c.code << " " << c.french;
}

namespace {

// Gives the page tests two ways in: Page writes the template and indexes the file anew, while Fill
// reuses an object already indexed, for tests in which the state between two pages matters.
class CompanyInfoPage : public CompanyInfoTest {
protected:
    // Indexes the file and fills the template for the code.
    std::string Page(const char* code, const std::string& templateText, bool french = false) {
        folder.WriteFile(french ? "data/companyf.htm" : "data/company.htm", templateText);
        CompInfoData_ info;
        Open(info, french);
        return Fill(info, code);
    }

    std::string Fill(CompInfoData_& info, const char* code) {
        XRDateTime updated;
        updated.SetDate(2024, 4, 1);
        // Starts with other content, so that a page appended to the old text instead of replacing
        // it would be noticed.
        xrstring text("old page");
        info.WriteHtmlByCode(code, text, updated);
        return std::string(text.GetData(), static_cast<size_t>(text.Length()));
    }
};

}  // namespace

TEST_F(CompanyInfoPage, FillsTagsWithoutRegardToCase) {
    Write({Alpha()});
    const std::string page = Page("ALPH",
                                  "<h1>$NAME$ ($code$)</h1>\n"
                                  "$Address$, $City$, $State$ $ZipCode$\n"
                                  "$Phone$|$FAX$|$tollfree$\n"
                                  "$Contact$ $Email$ $OtherRatingInfo$ $BestCode$ $NAICCode$\n"
                                  "$Notes$\n"
                                  "$Unknown$ $ 100$");
    // The toll-free number has 11 digits, 1 800 555 0000, and the picture takes them from the
    // left: 180, 055, 5000, and the last 0 goes to the '*'. Tags that are not known stay as they
    // are, and the page ends with a line feed although the template does not.
    EXPECT_EQ(page,
              "<h1>Alpha Life (ALPH)</h1>\n"
              "1 King St W\r\nSuite 200, Toronto, Ontario M5H 1A1\n"
              // Ten digits leave nothing for '*': the picture's last blank stays.
              "(416) 555-1234 |(416) 555-9876 |(180) 055-5000 0\n"
              "Pat Lee info@alpha.example none 06012 61271\n"
              "Founded 1901\r\nMutual\n"
              "$Unknown$ $ 100$\n");
}

TEST_F(CompanyInfoPage, RatingsShowOnlyForACompanyWithABestCode) {
    CompanyInfoRecord unrated = Alpha();
    unrated.code = "UNRT";
    unrated.bestCode = "";
    Write({Alpha(), unrated});
    const std::string tags =
        "$BestRating$|$BestFinancialSize$|$BestOutlook$|$BestAction$|$BestModifiers$|"
        "$BestAffiliation$|$ambestdate$|$BestDate$\n"
        "$SPRating$|$SPDate$|$SPModifiers$|$SPOutlook$";

    // From Alpha's numbers: rating 2 is A+, size 3 is XIII, outlook 2 is Stable, action 0 is
    // Affirmed, modifier 0x18 is "upd" and affiliation 1 is Pooled. $ambestdate$ is the date Fill
    // passes in, not one of the record's.
    EXPECT_EQ(Page("ALPH", tags),
              "A+|XIII 1,250 to 1,500|Stable|Affirmed|upd|Pooled|04/01/2024|03/15/2024\n"
              "AA|11/02/2023|Pi|Positive\n");
    // The letter grade does not depend on the A.M. Best number.
    EXPECT_EQ(Page("UNRT", tags), "|||||||\nAA|11/02/2023|Pi|Positive\n");
}

TEST_F(CompanyInfoPage, DirectivesChangeThePicturesFromTheirLineOn) {
    CompanyInfoRecord noDates = Alpha();
    noDates.code = "NODT";
    noDates.bestDate = 0;
    noDates.spDate = 0;
    Write({noDates, Alpha()});
    const std::string page = Page("ALPH",
                                  "$Phone$ $BestDate$\n"
                                  "a$phoneformat=\"NNN.NNN.NNNN\"$b $Phone$ $Fax$\n"
                                  "$Tollfree$ $DATEFORMAT=\"YYYY-0M-0D\"$$SPDate$ $ambestdate$\n"
                                  "$PhoneFormat=\"broken\" $Phone$\n"
                                  "$BestDate$");
    // A directive leaves nothing behind, hence "ab", and the tags after it on the same line
    // already use the new picture. The two blanks in the first line are the picture's last one and
    // the template's own. The shorter phone picture has no place for an eleventh digit, so the
    // toll-free number loses its last 0.
    EXPECT_EQ(page,
              "(416) 555-1234  03/15/2024\n"
              "ab 416.555.1234 416.555.9876\n"
              "180.055.5000 2023-11-02 2024-04-01\n"
              // Without the closing quote and '$' it is no directive.
              "$PhoneFormat=\"broken\" 416.555.1234\n"
              "2024-03-15\n");

    // Dates that are not set stay empty in any picture.
    EXPECT_EQ(Page("NODT", "[$BestDate$][$SPDate$]"), "[][]\n");
}

// Values hold tags, a tag naming its own field and even a directive. Were the filled text scanned
// again, $Notes$ would call itself up without end and the city would change the phone picture for
// the rest of the page.
TEST_F(CompanyInfoPage, ValuesAreEscapedAndNeverScannedAgain) {
    CompanyInfoRecord tricky = Alpha();
    tricky.name = "A & B <Life> $Code$";
    tricky.notes = "<script>alert('x')</script> \"$Notes$\"";
    tricky.contact = "$NOTES$$Name$";
    tricky.city = "$PhoneFormat=\"N\"$";
    Write({tricky});
    const std::string page = Page("ALPH", "$Name$\n$Notes$\n$Contact$\n$City$ $Phone$");
    EXPECT_EQ(page,
              "A &amp; B &lt;Life&gt; $Code$\n"
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &quot;$Notes$&quot;\n"
              "$NOTES$$Name$\n"
              "$PhoneFormat=&quot;N&quot;$ (416) 555-1234 \n");
}

TEST_F(CompanyInfoPage, OnlyWebAddressesAndPlainFileNamesAreLinked) {
    struct Case {
        const char* value;
        const char* website;
        const char* logo;
    };
    // A website needs an http or https scheme in any case of letters, or it is left out. A logo
    // may also be a bare file name, but one with a slash, backslash or colon, or "..", is left
    // out. Quotes are escaped, so a value cannot end the attribute that a template puts it in.
    const Case cases[] = {
        {"https://alpha.example/", "https://alpha.example/", "https://alpha.example/"},
        {"HTTP://alpha.example/?a=1&b=2", "HTTP://alpha.example/?a=1&amp;b=2",
         "HTTP://alpha.example/?a=1&amp;b=2"},
        {"alpha.gif", "", "alpha.gif"},
        {"www.alpha.example", "", "www.alpha.example"},
        {"javascript:alert(1)", "", ""},
        {"file:///etc/passwd", "", ""},
        {"c:logo.gif", "", ""},
        {"img/alpha.gif", "", ""},
        {"..\\private.gif", "", ""},
        {"..", "", ""},
        {"\" onerror=\"x", "", "&quot; onerror=&quot;x"},
    };
    for (const Case& c : cases) {
        CompanyInfoRecord r = Alpha();
        r.website = c.value;
        r.logo = c.value;
        Write({r});
        EXPECT_EQ(Page("ALPH", "$Website$|$Logo$"), std::string(c.website) + "|" + c.logo + "\n") << c.value;
    }
}

TEST_F(CompanyInfoPage, AnUnknownCodeShowsNoOtherCompany) {
    Write({Alpha(), Beta()});
    folder.WriteFile("data/company.htm", "[$Name$][$State$][$BestRating$]");
    CompInfoData_ info;
    Open(info);
    // Two known companies come first, so that there are texts and numbers which the unknown code
    // could wrongly repeat.
    EXPECT_EQ(Fill(info, "BETA"), "[Beta Mutual][California][]\n");
    EXPECT_EQ(Fill(info, "ALPHX"), "[Alpha Life][Ontario][A+]\n");  // 4 characters decide
    // With nothing loaded the state number is 0, which reads as "Not Set"; that is why this tag is
    // not empty like the others.
    EXPECT_EQ(Fill(info, "ZZZZ"), "[][Not Set][]\n");
    EXPECT_EQ(info.LoadedRecord(), -1);
}

TEST_F(CompanyInfoPage, TemplateIsChosenByLanguageAndKind) {
    Write({Alpha()});
    Write({Alpha()}, "data\\COMPANYF.DAT");
    folder.WriteFile("data/company.tpl", "tpl $Code$");
    folder.WriteFile("data/companyf.tpl", "tplf $State$");
    CompInfoData_ english;
    Open(english);
    CompInfoData_ french;
    Open(french, true);
    EXPECT_EQ(Fill(english, "ALPH"), "tpl ALPH\n");
    EXPECT_EQ(Fill(french, "ALPH"), "tplf Ontario\n");

    // Once an .htm template exists it is taken before the .tpl, and without indexing again, so the
    // choice is made at each fill. Line ends are kept as they stand, and no line feed is added to
    // a template that ends with one.
    folder.WriteFile("data/company.htm", "htm\r\n$Code$\n\nend\n");
    EXPECT_EQ(Fill(english, "ALPH"), "htm\r\nALPH\n\nend\n");
    EXPECT_EQ(Fill(french, "ALPH"), "tplf Ontario\n");

    RemoveFile("data\\companyf.tpl");
    xrstring text("kept");
    // With neither kind of French template left, the call throws before it touches the text; the
    // English template is not taken in its place.
    EXPECT_THROW(french.WriteHtmlByCode("ALPH", text, XRDateTime()), ExceptionError);
    EXPECT_STREQ(text.GetData(), "kept");
}

TEST_F(CompanyInfoPage, FrenchFileShowsFrenchProvinceNames) {
    CompanyInfoRecord quebec = Alpha();
    quebec.stateProv = 81;
    Write({quebec}, "data\\COMPANYF.DAT");
    // The literal is split because a hex escape runs on over all hex digits that follow, and 'b',
    // 'e' and 'c' are hex digits too.
    EXPECT_EQ(Page("ALPH", "$State$", true), "Qu\xE9" "bec\n");
}
