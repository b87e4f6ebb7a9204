// The flat health-class functions: the object's life, refusals without it, and
// failures reported through the callback instead of crossing the boundary.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/api/exports.h"
#include "engine/api/health_exports.h"
#include "engine/health/health_store.h"
#include "engine/quote/lookup/health_info.h"
#include "tests/engine/health/health_test_support.h"

namespace {

using namespace health_test;

class HealthExports : public HealthFolderTest {
protected:
    void SetUp() override {
        HealthFolderTest::SetUp();
        // The object is shared by the whole process, so one left over from an earlier test is
        // removed before this test starts.
        CSideHealthClassDestruct();
    }
    void TearDown() override {
        CSideHealthClassDestruct();
        HealthFolderTest::TearDown();
    }

    // Matches part of a report, so a test can name the telling words and ignore what surrounds
    // them.
    bool Reported(const std::string& text) const {
        for (const std::string& report : g_reports)
            if (report.find(text) != std::string::npos) return true;
        return false;
    }
};

// Builds a status 1 record whose only part is weight. The same limit is put at every height step
// of row 0, so the verdict there depends on the client's weight and not on his height: with a
// limit of 200, 210 lb is refused.
THealthProdRecord WeightRecord(const char* code, int limit) {
    THealthProdRecord record = NewRecord(code, 1, {PartWeight});
    for (int h = 0; h < HeightSteps; ++h) record.WeightInfo.MaxWeight[0][h] = static_cast<int16_t>(limit);
    return record;
}

// The height stays whatever DefaultClient gives, which is enough because WeightRecord has the same
// limit at every height.
THealthClient WeighedClient(int weight) {
    THealthClient client = DefaultClient();
    client.QA.AllowHeightWeight = 1;
    client.QA.Weight = static_cast<int16_t>(weight);
    return client;
}

TEST_F(HealthExports, WithoutTheObjectEveryCallIsRefused) {
    THealthProdRecord record = WeightRecord("A1AS", 200);
    THealthClient client = WeighedClient(150);
    int16_t index = 9;
    // Filled with x's so that an export which merely handed back the untouched buffer could not
    // pass as an empty code.
    char code[5] = "xxxx";
    EXPECT_EQ(CSideGetHealthResult("A1AS", 1, 0), hrDoNotKnow);
    EXPECT_EQ(CSideDoProductValidation(0, "A1AS", 1, &client, 35, 1), hrDoNotKnow);
    EXPECT_STREQ(CSideGetHealthRejectString(), "");
    EXPECT_EQ(CSideReadProdRecord("A1AS", 1, &record), 0);
    EXPECT_EQ(CSideWriteProdRecord(&record, 1, &index), 0);
    EXPECT_EQ(CSideDoesProdExist("A1AS", 1), 0);
    EXPECT_EQ(CSideDoesSecondaryProdExist("A1AS", 1, code), 0);
    // Refusal is -1 here and not 0, because 0 is what a successful rename can return, as the
    // maintenance test shows.
    EXPECT_EQ(CSideRename("A1AS", 1, "B1AS", 1), -1);
    EXPECT_EQ(CSideCopyAll("A1AS", "B1AS"), -1);
    EXPECT_EQ(CSideAddRemoveSecondaryCode(1, 1, "A1AS", "S1AS", 1), 0);
    EXPECT_EQ(CSideDeleteProdRecord("A1AS", 1, 1), 0);
    EXPECT_EQ(CSideGetNumHeaders(), 0);
    EXPECT_STREQ(CSideGetProdCode(0, code), "");
    // Returns nothing, so the refusal is judged by its effects: neither file may appear and no
    // report may be made.
    CSideReOptimize();
    EXPECT_FALSE(std::filesystem::exists("health.dat"));
    EXPECT_FALSE(std::filesystem::exists("health.new"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(HealthExports, TheObjectIsTheEnginesHealthSourceWhileItLives) {
    WriteHealthFile({WeightRecord("A1AS", 200)});
    // The global _HealthInfo is the lookup's view of health results, a different class from
    // health::_HealthInfo. Its static functions answer from the object that the exports create.
    EXPECT_FALSE(::_HealthInfo::Exists());
    ASSERT_EQ(CSideHealthClassInit(0), 1);
    EXPECT_TRUE(::_HealthInfo::Exists());
    EXPECT_EQ(CSideHealthClassInit(1), 1);  // the first object stays
    EXPECT_EQ(CSideGetNumHeaders(), 1);

    THealthClient client = WeighedClient(210);
    // 210 lb against the limit of 200 gives hrNoGo, and the reject string names the limit that was
    // broken.
    EXPECT_EQ(CSideDoProductValidation(0, "A1AS", 1, &client, 35, 1), hrNoGo);
    EXPECT_STREQ(CSideGetHealthRejectString(), "Above maximum weight limit of 200 lbs\n");
    EXPECT_EQ(::_HealthInfo::GetHealthResult("A1AS", 1, 0), hrNoGo);
    EXPECT_EQ(CSideGetHealthResult("A1AS", 1, 0), hrNoGo);
    EXPECT_EQ(CSideGetHealthResult("A1AS", 1, 5), hrDoNotKnow);  // no such slot
    // A client with ID 7 is answered hrDoNotKnow, and the verdict stored earlier for slot 0 must
    // survive that call unchanged.
    client.ID = 7;
    EXPECT_EQ(CSideDoProductValidation(0, "A1AS", 1, &client, 35, 1), hrDoNotKnow);
    EXPECT_EQ(CSideGetHealthResult("A1AS", 1, 0), hrNoGo);

    CSideHealthClassDestruct();
    EXPECT_FALSE(::_HealthInfo::Exists());
    // The stored hrNoGo goes away with the object, so the lookup falls back to "do not know" and
    // not to a stale verdict.
    EXPECT_EQ(::_HealthInfo::GetHealthResult("A1AS", 1, 0), hrDoNotKnow);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(HealthExports, MaintenanceThroughTheExports) {
    WriteHealthFile({WeightRecord("M1AS", 200)});
    ASSERT_EQ(CSideHealthClassInit(0), 1);
    THealthProdRecord added = WeightRecord("C1AS", 250);
    int16_t index = -1;
    EXPECT_EQ(CSideWriteProdRecord(&added, 1, &index), 1);
    // Headers are kept in code order, so C1AS lands at 0, ahead of M1AS, although it was written
    // later.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(CSideAddRemoveSecondaryCode(1, 0, "C1AS", "S1AS", 1), 1);
    char primary[5] = "xxxx";
    // S1AS has no record of its own. It is found only as a secondary code, and the call fills in
    // the primary code that holds its criteria.
    EXPECT_EQ(CSideDoesSecondaryProdExist("S1AS", 1, primary), 1);
    EXPECT_STREQ(primary, "C1AS");
    EXPECT_EQ(CSideDoesProdExist("S1AS", 1), 0);
    THealthProdRecord read{};
    EXPECT_EQ(CSideReadProdRecord("C1AS", 1, &read), 1);
    // The unary plus makes a temporary int, so the macro does not bind a reference to the struct's
    // field.
    EXPECT_EQ(+read.WeightInfo.MaxWeight[0][14], 250);
    EXPECT_EQ(CSideReadProdRecord("S1AS", 1, &read), 0);  // primary codes only
    // The result matches the sorted position of the copy: C1AS, M1AS, Z1AS puts it at 2. Renamed
    // to A1AS below, it moves to the front, hence 0.
    EXPECT_EQ(CSideCopyAll("C1AS", "Z1AS"), 2);
    EXPECT_EQ(CSideRename("Z1AS", 1, "A1AS", 2), 0);
    // Leaves A1AS and C1AS, which is why two headers remain and index 1 is C1AS.
    EXPECT_EQ(CSideDeleteProdRecord("M1AS", 1, 0), 1);
    EXPECT_EQ(CSideGetNumHeaders(), 2);
    char code[5];
    EXPECT_STREQ(CSideGetProdCode(1, code), "C1AS");
    CSideReOptimize();
    EXPECT_TRUE(std::filesystem::exists("health.new"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(HealthExports, AUserOfASharedFolderReadsTheFileTwoFoldersUp) {
    WriteHealthFile({WeightRecord("A1AS", 200), WeightRecord("B1AS", 200)});
    folder.MakeFolder("users/bob");
    std::filesystem::current_path(folder.PathOf("users/bob"));
    // users/bob has no health.dat of its own, so the two headers can only come from the file in
    // the top folder, reached because the argument is 1.
    ASSERT_EQ(CSideHealthClassInit(1), 1);
    EXPECT_EQ(CSideGetNumHeaders(), 2);
}

TEST_F(HealthExports, AFileOfAnotherVersionIsReportedAndAnsweredDoNotKnow) {
    {
        _VFile file;
        file.Open("health.dat", "2.0", true, true);
        file.Close();
    }
    // Init still returns 1 for a file it cannot use. The failure shows only in the callback's
    // report and in the answers given afterwards.
    ASSERT_EQ(CSideHealthClassInit(0), 1);
    EXPECT_TRUE(Reported("Health Initialization Failed, Health.dat version is 2.0, expecting version 1.1"));
    g_reports.clear();
    THealthClient client = WeighedClient(150);
    EXPECT_EQ(CSideDoProductValidation(1, "A1AS", 1, &client, 35, 1), hrDoNotKnow);
    THealthProdRecord record = WeightRecord("A1AS", 200);
    int16_t index = 0;
    // The write is refused with 0, and its report starts with the name of the export that failed,
    // unlike the one made at init.
    EXPECT_EQ(CSideWriteProdRecord(&record, 1, &index), 0);
    EXPECT_TRUE(Reported("CSideWriteProdRecord Health.dat version is 2.0, expecting version 1.1"));
    CSideReOptimize();
    EXPECT_TRUE(Reported("CSideReOptimize Re-Optimize Failed Health.dat version is 2.0"));
}

// Cut inside the root node (nothing can be listed), inside the last record's
// last block (listed, but its weight cannot be read), or a block whose length
// is negative (once read as empty: every product "don't know" without a
// word). The damaged file is named once however often the products are
// judged, and its products are "don't know", never judged on nothing.
TEST_F(HealthExports, ADamagedFileIsNamedOnceAndAnsweredDoNotKnow) {
    struct Case {
        const char* what;
        void (*spoil)();
        const char* report;
    } cases[] = {
        {"cut inside the root", [] { std::filesystem::resize_file("health.dat", 107); },
         "Health Initialization Failed, Read past end of file: health.dat"},
        {"cut inside the last block",
         [] { std::filesystem::resize_file("health.dat", std::filesystem::file_size("health.dat") - 10); },
         "In ReadHealthProdRecord, Damaged node file: health.dat"},
        {"negative length of the last block",
         [] {
             _VFile file;
             file.Open("health.dat", health::HealthFileVersion, false, false);
             // ASSERT_TRUE works here because the lambda returns nothing. If it fails it leaves
             // only the lambda, and the test body goes on.
             ASSERT_TRUE(file.Find("1.2.1.1"));
             VFileNode node;
             file.ReadNode(node, true);
             node.length = -5;
             file.WriteNode(node, true);
             file.Close();
         },
         "In ReadHealthProdRecord, Damaged node file: health.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_reports.clear();
        // Written afresh for each case, so the damage does not add up. B1AS comes last, so it is
        // the record that the two last-block cases spoil.
        WriteHealthFile({WeightRecord("A1AS", 300), WeightRecord("B1AS", 300)});
        c.spoil();
        ASSERT_EQ(CSideHealthClassInit(0), 1);
        // 150 lb is well under the limit of 300, so an intact record would accept him and
        // hrDoNotKnow can only come from the damage.
        THealthClient client = WeighedClient(150);
        // Each round judges B1AS once by its code and once in the run over all products, so the
        // fault can be met six times.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(CSideDoProductValidation(0, "B1AS", 1, &client, 35, 1), hrDoNotKnow);
            EXPECT_EQ(CSideGetHealthResult("B1AS", 1, 0), hrDoNotKnow);
            CSideDoProductValidation(1, "", 1, &client, 35, 1);
            EXPECT_EQ(CSideGetHealthResult("B1AS", 1, 0), hrDoNotKnow);
        }
        // Comparing the whole list catches both a repeated report and an extra one with other
        // wording.
        EXPECT_EQ(g_reports, std::vector<std::string>{c.report});
        CSideHealthClassDestruct();
    }
}

// One damaged file is named once, however often the health object is made
// over it; the same fault met again after the file changed is named again.
TEST_F(HealthExports, ADamagedFileIsNamedOnceHoweverOftenTheObjectIsMade) {
    WriteHealthFile({WeightRecord("A1AS", 300)});
    std::filesystem::resize_file("health.dat", 107);
    const std::vector<std::string> named{"Health Initialization Failed, Read past end of file: health.dat"};
    // Each round makes a new object and destroys it, so the memory of what was already reported
    // has to outlive the object.
    for (int made = 0; made < 3; ++made) {
        ASSERT_EQ(CSideHealthClassInit(0), 1);
        CSideHealthClassDestruct();
    }
    EXPECT_EQ(g_reports, named);
    // Two bytes fewer still cuts inside the root and gives the same message, but the file is no
    // longer the one already named, so a second report is due.
    std::filesystem::resize_file("health.dat", 105);
    ASSERT_EQ(CSideHealthClassInit(0), 1);
    CSideHealthClassDestruct();
    // The list was not cleared in between, so it holds the first report and the new one: two equal
    // strings.
    EXPECT_EQ(g_reports, std::vector<std::string>(2, named[0]));
}

}  // namespace
