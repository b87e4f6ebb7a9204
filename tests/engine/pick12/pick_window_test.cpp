// The comparison store over files it wrote itself: column operations, the
// yearly results per payment mode, and what happens to files it cannot trust.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/vfile.h"
#include "engine/data/modal_factor.h"
#include "engine/data/modal_conversion.h"
#include "engine/pick12/pick_window.h"
#include "tests/engine/pick12/pick_fixture.h"

namespace {

using namespace pick_fixture;
using Names = std::vector<std::string>;

// Checks the comparison store by round trip: a test files columns with File, opens a pickWindow on
// the same pick.dat and compares what comes back with figures worked out by hand. Calc is the
// shared path for premium results, while the heading, title, refile and damage tests call the
// store directly. The fixture's settings, info, g_reports and the file on disk are shared, so
// tests that loop over cases must put back whatever an earlier case changed. File names its client
// first and its column second, both counted from 0; client -1 asks for both clients together.
class Pick12Store : public StoreTest {
protected:
    // The standalone store as the Pick 12 window opens it, results for client,
    // mode and flags.
    D_ResultT Calc(int client, int mode, bool waiver = false, bool presentValue = false, double rate = 0.5,
                   double tax = 0.5) {
        // A new store per call makes the figures come from the file, not from an earlier
        // calculation. The results are returned by value, so they outlive this local store.
        pickWindow store(settings, false, false, false, false, true, '3');
        store.ResetColumns(rate, tax);
        // This has to be EXPECT_EQ: gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(store.CalcProdDetail(client, 0, mode, waiver, presentValue, -1, 60), 1);
        return store.Results();
    }
    // Each column has its own name and its own premium, so a test can tell whether heading and
    // premiums moved together.
    void ThreeColumns() {
        File(0, 0, LevelDetail(100), "A");
        File(0, 1, LevelDetail(200), "B");
        File(0, 2, LevelDetail(300), "C");
    }
};

// The count is the highest filed column plus one, not the number of filed columns: with 0 and 2
// filed it is 2 + 1 = 3. The gap at 1 keeps its place with an empty name.
TEST_F(Pick12Store, NumberOfColumnsIsTheLastFiled) {
    File(0, 0, LevelDetail(100), "A");
    File(0, 2, LevelDetail(300), "C");
    pickWindow store(settings, false, false, false, false, true, '3');
    EXPECT_EQ(store.GetNumColumns(), 3);
    EXPECT_EQ(ProductNames(0), (Names{"A", "", "C"}));
    // A gap between columns is a normal state of the file and must not be reported as damage.
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(Pick12Store, DeleteAndSwapMoveTheWholeColumn) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the store as their argument.
        void (*operate)(pickWindow& store);
        Names names;
        std::vector<double> firstYear;
    };
    const Case cases[] = {
        {"delete 0", [](pickWindow& s) { s.Del(0, 0); }, {"B", "C"}, {200, 300}},
        {"delete 1", [](pickWindow& s) { s.Del(0, 1); }, {"A", "C"}, {100, 300}},
        {"delete 2", [](pickWindow& s) { s.Del(0, 2); }, {"A", "B"}, {100, 200}},
        {"swap 0 and 2", [](pickWindow& s) { s.SwapFromTo(0, 0, 2); }, {"C", "B", "A"}, {300, 200, 100}},
        {"swap with itself", [](pickWindow& s) { s.SwapFromTo(0, 1, 1); }, {"A", "B", "C"}, {100, 200, 300}},
        {"empty all", [](pickWindow& s) { s.DelAllCol(); }, {}, {}},
    };
    for (const Case& c : cases) {
        // Without this, columns left by the previous case would still be in the file when the next
        // one files its own.
        std::remove("pick.dat");
        ThreeColumns();
        {
            // The inner block ends this store's life before ProductNames and Calc read the file,
            // so they see what the operation left on disk.
            pickWindow store(settings, false, false, false, false, true, '3');
            c.operate(store);
        }
        EXPECT_EQ(ProductNames(0), c.names) << c.name;
        // The premiums went with their headings.
        const D_ResultT results = Calc(0, 1);
        // For "empty all" this loop runs zero times, but Calc above still expects CalcProdDetail
        // to return 1 on a store without columns.
        for (size_t k = 0; k < c.firstYear.size(); ++k)
            EXPECT_DOUBLE_EQ(results.Results[k][0], c.firstYear[k]) << c.name << " column " << k;
        // Looks one past the last expected column: after a delete that is index 2, where a stale
        // third column would show up; after "empty all" it is index 0.
        EXPECT_FALSE(results.Display[c.firstYear.size()]) << c.name;
    }
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(Pick12Store, WaiverFlagHidesColumnsWithoutWaiver) {
    File(0, 0, LevelDetail(100), "no waiver");
    PickDetail withWaiver = LevelDetail(100);
    withWaiver.WaiverEndAge = 65;
    // Row 2 of Premium holds the waiver premium by year. The client is 35 and the waiver ends at
    // 65, so it fills 30 years, indices 0 to 29.
    for (int k = 0; k < 30; ++k) withWaiver.Premium[2][k] = 10;
    File(0, 1, withWaiver, "waiver");

    const D_ResultT without = Calc(0, 1, false);
    EXPECT_TRUE(without.Display[0]);
    // The waiver column is shown here too, but its 10 is left out as long as the flag is off.
    EXPECT_DOUBLE_EQ(without.Results[1][0], 100);

    const D_ResultT with = Calc(0, 1, true);
    // The column without a waiver is hidden, not removed: the other one keeps index 1, so results
    // still line up with the filed columns.
    EXPECT_FALSE(with.Display[0]);
    EXPECT_TRUE(with.Display[1]);
    // Premium and waiver while the client (35) is below the waiver's end age 65.
    EXPECT_DOUBLE_EQ(with.Results[1][0], 110);
    EXPECT_DOUBLE_EQ(with.Results[1][29], 110);
    // The waiver ends at 65 (year 30): its first year without a waiver premium.
    EXPECT_EQ(with.WaiverEnds[1], 30);
    EXPECT_EQ(with.AstResult[1][30], 'W');
    EXPECT_DOUBLE_EQ(with.Results[1][30], 100);
}

TEST_F(Pick12Store, GuaranteedYearsOfLevelPremiums) {
    struct Case {
        const char* name;
        PickDetail detail;
        int guarFor;
        bool isGuar;
    };
    PickDetail changes = LevelDetail(100);
    // Rows 0 and 1 rise together and no year is flagged, so the premium stays guaranteed although
    // it is no longer level. Years 0 to 9 cost 100, which gives the expected 10.
    for (int k = 10; k < 60; ++k) changes.Premium[0][k] = changes.Premium[1][k] = 250;
    PickDetail notGuaranteed = LevelDetail(100);
    // Here the rows part, 400 against 900, and the years are flagged as beyond the guarantee.
    // Years 0 to 19 are level, so the guarantee counts 20 and IsGuar must be false.
    for (int k = 20; k < 60; ++k) {
        notGuaranteed.Premium[0][k] = 400;
        notGuaranteed.Premium[1][k] = 900;
        notGuaranteed.BeyondGuarantee[0][k] = 1;
    }
    const Case cases[] = {
        // Level for all 60 years: to the renewal age, 100 - 35 = 65 years.
        {"level to 100", LevelDetail(100, 60, 100), 65, true},
        {"level to 121", LevelDetail(100, 60, 121), 86, true},
        {"changes after 10 years", changes, 10, true},
        {"current below guaranteed from year 20", notGuaranteed, 20, false},
    };
    for (const Case& c : cases) {
        std::remove("pick.dat");
        File(0, 0, c.detail, c.name);
        const D_ResultT results = Calc(0, 1);
        EXPECT_EQ(results.GuarFor[0], c.guarFor) << c.name;
        EXPECT_EQ(results.IsGuar[0] != 0, c.isGuar) << c.name;
        // Year 25 lies after both changes, at 10 and at 20. It is starred only where the premium
        // is not guaranteed; a guaranteed increase alone leaves a blank.
        EXPECT_EQ(results.AstResult[0][25], c.isGuar ? ' ' : '*') << c.name;
    }
}

TEST_F(Pick12Store, BothClientsAreSummed) {
    PickDetail first = LevelDetail(100);
    // The first client's guaranteed premium is higher from year 3 and not guaranteed.
    for (int k = 3; k < 60; ++k) {
        first.Premium[1][k] = 150;
        first.BeyondGuarantee[0][k] = 1;
    }
    first.WaiverEndAge = 40;
    // Ages 35 to 40 make five waiver years, indices 0 to 4.
    for (int k = 0; k < 5; ++k) first.Premium[2][k] = 5;
    PickDetail second = LevelDetail(60);
    second.WaiverEndAge = 65;
    // The second client is 40, so a waiver to 65 runs 25 years, indices 0 to 24.
    for (int k = 0; k < 25; ++k) second.Premium[2][k] = 7;
    File(0, 0, first, "first");
    File(1, 0, second, "second");

    const D_ResultT both = Calc(-1, 1, true);
    // Year 0: 100 + 5 waiver and 60 + 7 waiver.
    EXPECT_DOUBLE_EQ(both.Results[0][0], 172);
    EXPECT_EQ(both.AstResult[0][0], ' ');
    // Marked for the first client only: marked in the sum.
    EXPECT_EQ(both.AstResult[0][3], '*');
    // The first client's waiver ends at 40 (year 5); the second's year is plain:
    // the sum shows the waiver's end, not a character of neither.
    EXPECT_EQ(both.AstResult[0][5], 'W');
    // The waivers end in years 5 and 25; the sum reports the later one, when no waiver premium is
    // left.
    EXPECT_EQ(both.WaiverEnds[0], 25);
    // Both waivers are still being paid in all of the first five years, so each year adds the same
    // 172, 860 in total.
    EXPECT_DOUBLE_EQ(both.Accums[0][0], 5 * 172.0);
}

TEST_F(Pick12Store, ModalPremiums) {
    PickDetail noMonthly = LevelDetail(1000);
    noMonthly.Monthly.factor.set(1.0f);
    noMonthly.Monthly.divisor.set(1.0f);
    PickDetail monthly = LevelDetail(1000);
    monthly.Monthly.factor.set(0.0875f);
    monthly.Monthly.divisor.set(1.0f);
    monthly.Monthly.rounding = 'N';
    File(0, 0, noMonthly, "no monthly");
    File(0, 1, monthly, "monthly");

    const D_ResultT results = Calc(0, 12);
    // Factor equal to the divisor: the mode is not offered, the annual figures stay.
    EXPECT_FALSE(results.Display[0]);
    EXPECT_DOUBLE_EQ(results.Results[0][0], 1000);
    EXPECT_TRUE(results.Display[1]);
    ModalFactorRecord record{};
    // The stored factor is expanded into the record that ModalPremiumWithFee takes, so the
    // expected value goes through the conversion function and can be compared exactly.
    ExpandFactorRecord(record, monthly.Monthly);
    EXPECT_DOUBLE_EQ(results.Results[1][0], ModalPremiumWithFee(1000, record, false));
    // Checks the same figure by hand, independently of that function: 1000 × 0.0875 / 1 = 87.50.
    EXPECT_NEAR(results.Results[1][0], 87.50, 1e-9);
    // Twelve payments a year.
    EXPECT_NEAR(results.Accums[1][0], 5 * 12 * 87.50, 1e-6);
}

TEST_F(Pick12Store, InterestAdjustedIndexAndPresentValue) {
    File(0, 0, LevelDetail(1000), "level");

    // Accumulation at 5 % of 1,000 a year: 5,801.9128 after 5 years,
    // 13,206.787 after 10; over the annuity-due factors rounded to 5.802 and
    // 13.207, per 1,000 of a 100,000 face.
    const D_ResultT index = Calc(0, 1);
    // 5,801.9128 / 5.802 / 100 = 9.99985. With an unrounded factor the index would be exactly 10,
    // which this tolerance rejects. The 5 % is the index's own rate; the 0.5 that Calc passes by
    // default plays no part in it.
    EXPECT_NEAR(index.Indices[0][0], 9.99985, 5e-6);
    EXPECT_NEAR(index.Indices[0][1], 9.99984, 5e-6);
    // The accumulated premium is a plain sum without interest: ten years of 1,000.
    EXPECT_DOUBLE_EQ(index.Accums[0][1], 10000);

    // 5 % before a 30 % tax: 3.5 % a year.
    const D_ResultT present = Calc(0, 1, false, true, 5, 30);
    double sum = 0;
    for (int k = 0; k < 10; ++k) {
        sum += 1000 / std::pow(1.035, k);
        // Only the fifth and tenth years (k = 4 and 9) have an entry, at indices 0 and 1. Premiums
        // fall due at the start of the year, so the first is not discounted; five years come to
        // about 4,673.08.
        if (k % 5 == 4) {
            EXPECT_NEAR(present.Indices[0][k / 5], sum, 1e-6) << k;
        }
    }
}

TEST_F(Pick12Store, ZeroFaceGivesNoIndexAndConvertsTheWholePremium) {
    // The last argument is the face amount. Zero takes away the divisor of both the index and a
    // rate per thousand.
    SetClient(0, "Pat Doe", 35, 0);
    PickDetail detail = LevelDetail(1000);
    detail.Monthly.factor.set(0.09f);
    detail.Monthly.divisor.set(1.0f);
    detail.Monthly.rounding = 'N';
    // Rate and fee converted apart: needs a rate per thousand of face.
    detail.Monthly.separateModalProduct = 1;
    detail.Fee[0][0] = 60;
    File(0, 0, detail, "no face");

    const D_ResultT annual = Calc(0, 1);
    // The index must come out as a plain 0, not as the infinity that dividing by a zero face would
    // give.
    EXPECT_EQ(annual.Indices[0][0], 0);
    const D_ResultT monthly = Calc(0, 12);
    EXPECT_TRUE(std::isfinite(monthly.Results[0][0]));
    // 1000 × 0.09 = 90: the premium is converted as a whole, and the fee of 60 is neither added
    // nor taken off, despite the flag for separate conversion.
    EXPECT_NEAR(monthly.Results[0][0], 90, 1e-9);
}

TEST_F(Pick12Store, UntrustedFilesAreSetAside) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
        // What finds the fault: opening, a filing's client check, the refile check.
        int finder;
    };
    const Case cases[] = {
        {"another version",
         [](const std::string& path) {
             _VFile file;
             std::remove(path.c_str());
             file.Open("pick.dat", "Pick V3.00", true, true);
             file.Close();
         },
         0},
        {"short file", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << "Pick"; },
         0},
        {"one byte of a detail changed",
         [](const std::string&) {
             _VFile file;
             file.Open("pick.dat", "Pick V4.00", false, false);
             // A failed ASSERT inside a lambda only leaves the lambda. The test would go on with
             // an unspoiled file and fail at the checks below.
             ASSERT_TRUE(file.Find("1.1.1"));
             VFileNode node;
             file.ReadNode(node, true);
             file.Close();
             // Opened for reading and writing without truncation, so one byte is replaced in
             // place. Writing around _VFile means nothing it keeps about this node is brought up
             // to date.
             std::fstream bytes("pick.dat", std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(node.data + 400);
             // The case only works while the byte at this offset is something other than 0x55;
             // otherwise the file would stay intact.
             bytes.put('\x55');
         },
         1},
        {"header of another version",
         [](const std::string&) {
             _VFile file;
             file.Open("pick.dat", "Pick V4.00", false, false);
             ASSERT_TRUE(file.Find("1"));
             // Ten characters plus two zero bytes. All twelve are written over the start of the
             // header node's data.
             const char text[12] = "Pick V9.99";
             VFileNode node;
             file.ReadNode(node, true);
             file.Seek(node.data);
             file.Close();
             std::fstream bytes("pick.dat", std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(node.data);
             bytes.write(text, sizeof text);
         },
         2},
    };
    for (const Case& c : cases) {
        std::remove("pick.dat");
        // A pick.bad left by the previous case would satisfy the existence check below even if
        // this file had not been set aside.
        std::remove("pick.bad");
        File(0, 0, LevelDetail(100), "A");
        c.spoil(folder.PathOf("pick.dat"));
        // Taken after the damage, because pick.bad must match the spoiled file byte for byte.
        const std::string before = folder.ReadFile("pick.dat");
        // Only reports from opening and checking the spoiled file may count; leftovers of the
        // previous case would break the count of one.
        g_reports.clear();
        pickWindow store;
        store.SetSettings(settings);
        if (c.finder == 0) {
            store.Open();
            EXPECT_FALSE(store.IsOpen()) << c.name;
        } else if (c.finder == 1) {
            store.Open();
            EXPECT_FALSE(store.StoredClientsMatch(0)) << c.name;
        } else {
            // Open is not called first, so the check has to reach the file by itself. An
            // unreadable header gives 0: there is nothing left to refile.
            EXPECT_EQ(store.CheckForRefile(), 0) << c.name;
        }
        // Kept for the agent, reported once, and the store starts empty.
        EXPECT_FALSE(folder.Exists("pick.dat")) << c.name;
        EXPECT_TRUE(folder.Exists("pick.bad")) << c.name;
        EXPECT_EQ(folder.ReadFile("pick.bad"), before) << c.name;
        EXPECT_EQ(g_reports.size(), 1u) << c.name;
        EXPECT_EQ(ProductNames(0), Names{}) << c.name;
    }
}

TEST_F(Pick12Store, RefileIsAskedWhenTheClientsChanged) {
    struct Case {
        const char* name;
        void (*change)(TInfoRec& info);
        int refile;
    };
    const Case cases[] = {
        {"same clients", [](TInfoRec&) {}, 0},
        {"older", [](TInfoRec& i) { i.ClientInfo[0].ActualAge = i.ClientInfo[0].NearestAge = 45; }, 1},
        {"other face", [](TInfoRec& i) { i.ClientInfo[0].FaceAmount = 250000; }, 1},
        {"smoker", [](TInfoRec& i) { i.ClientInfo[0].Smoker = 1; }, 1},
        {"other agent", [](TInfoRec& i) { std::strcpy(i.xagent_name, "Agent Jones"); }, 1},
        {"other state", [](TInfoRec& i) { i.xstate_num = 9; }, 1},
        // The second client was not filed.
        {"second client older", [](TInfoRec& i) { i.ClientInfo[1].ActualAge = 70; }, 0},
    };
    for (const Case& c : cases) {
        // gtest runs SetUp once per test, not per case. Calling it again resets the fixture, so a
        // changed age or agent does not carry over into the next case.
        SetUp();
        std::remove("pick.dat");
        File(0, 0, LevelDetail(100), "A");
        // The change comes after filing, so the file holds the old clients while the fixture holds
        // the new ones.
        c.change(info);
        pickWindow store;
        store.SetSettings(settings);
        EXPECT_EQ(store.CheckForRefile(), c.refile) << c.name;
    }
}

TEST_F(Pick12Store, BothClientsHeadingJoinsTheTwoProducts) {
    File(0, 0, LevelDetail(100, 60, 100), "Term 20");
    File(1, 0, LevelDetail(60, 60, 90), "Term 20 Plus");
    File(0, 1, LevelDetail(100), "Same");
    File(1, 1, LevelDetail(100), "Same");
    pickWindow store(settings, false, false, false, false, true, '3');
    _ColHeader heading{};
    int16_t ren = 0, conv = 0, nearest = 0;
    store.GetColInfo(-1, 0, heading, ren, conv, nearest);
    EXPECT_STREQ(heading.P5ProdName, "Term 20 and Term 20 Plus");
    EXPECT_TRUE(heading.Valid);
    // The clients' products renew to 100 and 90; the pair gets the lower age.
    EXPECT_EQ(ren, 90);
    // The same heading variable is used again, so the single "Same" also shows that the joined
    // name of column 0 was overwritten.
    store.GetColInfo(-1, 1, heading, ren, conv, nearest);
    EXPECT_STREQ(heading.P5ProdName, "Same");

    TPick5ExtraInfo extra{};
    EXPECT_TRUE(store.ReadExtraPickInfo(extra, -1, 0));
    EXPECT_STREQ(extra.ProductFamName, "Term 20 / Term 20 Plus");
    EXPECT_TRUE(store.ReadExtraPickInfo(extra, -1, 1));
    EXPECT_STREQ(extra.ProductFamName, "Same");
    // Column 2 was filed for neither client, so there is nothing to read.
    EXPECT_FALSE(store.ReadExtraPickInfo(extra, -1, 2));

    // The second client's header data come from its own header.
    TPick5Header header{};
    store.LoadPick5Header(header, 1);
    EXPECT_STREQ(header.ClientName, "Sam Doe");
    EXPECT_EQ(header.ActualAge, 40);
}

TEST_F(Pick12Store, TitlesComeFromTheColumnsCategories) {
    // File applies this to the heading it stores. GWinCat gets no French name, which is why the
    // guaranteed column has an empty title in the French case.
    auto dress = [](_ColHeader& heading) {
        heading.ILetter = '5';
        heading.WinCat.Letter = '5';
        std::strcpy(heading.WinCat.Name, "20 Year Level Term");
        std::strcpy(heading.WinCat.SFName, "20 Yr Term");
        std::strcpy(heading.WinCat.FName, "Temporaire 20 ans");
        std::strcpy(heading.GWinCat.Name, "20 Year Guaranteed Term");
        std::strcpy(heading.GWinCat.SFName, "20 Yr Guar");
    };
    PickDetail notGuaranteed = LevelDetail(100);
    // One flagged year is enough to make the whole column not guaranteed, so it takes its titles
    // from WinCat while column 0 takes them from GWinCat.
    notGuaranteed.Premium[1][5] = 200;
    notGuaranteed.BeyondGuarantee[0][5] = 1;
    File(0, 0, LevelDetail(100), "guaranteed", dress);
    File(0, 1, notGuaranteed, "not guaranteed", dress);
    struct Case {
        const char* name;
        bool generic;
        bool french;
        // Index 0 is the guaranteed column, index 1 the other. Title is filled only in the generic
        // case, while _Title is filled without that flag too.
        const char* title[2];
        const char* longTitle[2];
        const char* shortTitle[2];
    };
    const Case cases[] = {
        {"plain", false, false, {"", ""}, {"20 Year Guaranteed Term", "20 Year Level Term"}, {"20 Yr Guar", "20 Yr Term"}},
        {"generic", true, false, {"20 Year Guaranteed Term", "20 Year Level Term"},
         {"20 Year Guaranteed Term", "20 Year Level Term"}, {"20 Yr Guar", "20 Yr Term"}},
        {"French", false, true, {"", ""}, {"", "Temporaire 20 ans"}, {"", ""}},
    };
    for (const Case& c : cases) {
        settings.french = c.french;
        pickWindow store(settings, false, false, c.generic, false, true, '3');
        // No CalcProdDetail is called: the titles must already be there once the store is
        // constructed.
        const D_ResultT results = store.Results();
        for (int k = 0; k < 2; ++k) {
            EXPECT_STREQ(results.Title[k], c.title[k]) << c.name << k;
            EXPECT_STREQ(results._Title[k], c.longTitle[k]) << c.name << k;
            EXPECT_STREQ(results._TitleG[k], c.shortTitle[k]) << c.name << k;
            EXPECT_STREQ(results.TitleG[k], c.shortTitle[k]) << c.name << k;
        }
        // The answer is 1 although only column 0 is guaranteed.
        EXPECT_EQ(store.CheckIsGuar(), 1) << c.name;
        _ColHeader heading{};
        int16_t ren = 0, conv = 0, nearest = 0;
        store.GetColInfo(0, 0, heading, ren, conv, nearest);
        // Dress leaves DataCategory alone and sets both ILetter and WinCat.Letter to '5', so this
        // check does not tell which of them the store uses.
        EXPECT_EQ(heading.DataCategory, '5') << c.name;
    }
}

TEST_F(Pick12Store, HeaderAndHeadingsAsStored) {
    File(0, 1, LevelDetail(100), "Term 20");
    pickWindow store(settings, false, false, false, false, true, '3');
    TPick5Header header{};
    store.LoadPick5Header(header, 0);
    // The face amount is kept as text, padded with zeros to eight digits.
    EXPECT_STREQ(header.FaceAmount, "00100000");
    EXPECT_STREQ(header.ClientName, "Pat Doe");
    EXPECT_EQ(header.FiledClients, 1);
    EXPECT_EQ(header.StateNum, 5);

    pickWindow member;
    member.SetSettings(settings);
    TPick5Headings headings{};
    ASSERT_TRUE(member.GetPick5Heading(headings, 0));
    // An unfiled column comes back here as 40 spaces, not as an empty name. The comparison runs to
    // the terminator, so it fixes the length as well.
    EXPECT_EQ(std::string(headings.ProductName[0]), std::string(40, ' '));
    EXPECT_STREQ(headings.ProductName[1], "Term 20");
    EXPECT_STREQ(headings.CompanyName[1], "Acme Life");
}

}  // namespace
