// The header list over health.dat and its maintenance operations.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/health/health_info.h"
#include "tests/engine/health/health_test_support.h"

namespace {

using namespace health_test;
using health::_HealthInfo;

// The list as code and record number, in list order.
std::vector<std::string> Listing(const _HealthInfo& info) {
    // Each line joins the code and the record's place in health.dat, so a test sees both orders at
    // once: the vector follows the sorted list, the numbers follow the file.
    std::vector<std::string> lines;
    for (int i = 0; i < info.GetNumHeaders(); ++i) {
        // Four characters and the terminator, the same five bytes that NewRecord fills in
        // ProdCode.
        char code[5];
        info.GetProdCode(i, code);
        lines.push_back(std::string(code) + " " + std::to_string(info.GetRecordNumber(i)));
    }
    return lines;
}

// Builds a record whose alcohol treatment years hold a number chosen by the test. The tag travels
// with the details through sorting, copying and renaming, so reading it back tells which record an
// entry leads to. It is cast to uint8_t and must stay within 0 to 255.
THealthProdRecord Tagged(const char* code, int status, int tag) {
    THealthProdRecord record = NewRecord(code, status, {PartSubstanceAbuse});
    record.SADetails.sa = {1, static_cast<uint8_t>(tag), 0, 0};
    return record;
}

// Gives -1 when the record cannot be read, which no tag can equal because a tag is a single
// unsigned byte. With secondary set, the code may also be a secondary code of the record.
int TagOf(_HealthInfo& info, const char* code, int status, bool secondary = false) {
    THealthProdRecord record;
    if (!info.ReadProdRecord(code, status, record, secondary)) return -1;
    return record.SADetails.sa.AlcYearsSinceTreatment;
}

class HealthMaintenance : public HealthFolderTest {};

TEST_F(HealthMaintenance, LoadSortsByCodeThenStatusAndResultsStartUnknown) {
    // The file order gives the record numbers: M1AS status 2 is record 1, B1AS is 2 and M1AS
    // status 0 is 3. Sorting by code and then status moves the entries but keeps those numbers,
    // hence 2, 3, 1 below.
    WriteHealthFile({Tagged("M1AS", 2, 1), Tagged("B1AS", 0, 2), Tagged("M1AS", 0, 3)});
    _HealthInfo info("health.dat");
    EXPECT_EQ(Listing(info), (std::vector<std::string>{"B1AS 2", "M1AS 3", "M1AS 1"}));
    EXPECT_EQ(info.RecordCount(), 3);
    int statuses = 0;
    // The index is that of the code's first entry, 1 here because B1AS takes 0. The statuses come
    // back as a mask with bit n set for status n: statuses 0 and 2 give 0b101.
    EXPECT_EQ(info.GetCodeIndex("M1AS", &statuses), 1);
    EXPECT_EQ(statuses, 0b101);
    EXPECT_EQ(info.GetCodeIndex("Z1AS", nullptr), -1);
    EXPECT_EQ(info.GetHealthResult("M1AS", 2, 0), hrDoNotKnow);
    EXPECT_EQ(TagOf(info, "M1AS", 0), 3);
}

TEST_F(HealthMaintenance, DeletedRecordsAreSkippedAndLaterOnesRenumbered) {
    WriteHealthFile({Tagged("A1AS", 0, 1), Tagged("B1AS", 0, 2), Tagged("C1AS", 0, 3), Tagged("C1AS", 1, 4)});
    {
        _HealthInfo info("health.dat");
        // The last argument false removes the one status named. B1AS was record 2, so the C1AS
        // records 3 and 4 become 2 and 3, and the list has to follow or it would lead to the wrong
        // records.
        EXPECT_TRUE(info.DeleteProdRecord("B1AS", 0, false));
        EXPECT_EQ(Listing(info), (std::vector<std::string>{"A1AS 1", "C1AS 2", "C1AS 3"}));
        EXPECT_TRUE(info.DeleteProdRecord("C1AS", 1, true));  // both statuses of C1AS
        EXPECT_EQ(Listing(info), (std::vector<std::string>{"A1AS 1"}));
    }
    // A second object builds its list from the file, which shows that the deletions reached
    // health.dat and not just the list in memory.
    _HealthInfo reloaded("health.dat");
    EXPECT_EQ(Listing(reloaded), (std::vector<std::string>{"A1AS 1"}));
    EXPECT_EQ(TagOf(reloaded, "A1AS", 0), 1);
}

TEST_F(HealthMaintenance, CopyAllAddsEveryStatusOfTheCodeAtTheEnd) {
    WriteHealthFile({Tagged("M1AS", 0, 1), Tagged("M1AS", 2, 3), Tagged("P1AS", 1, 9)});
    _HealthInfo info("health.dat");
    EXPECT_EQ(info.CopyAll("M1AS", "A1AS"), 0);  // sorts first
    EXPECT_EQ(info.CopyAll("M1AS", "Z1AS"), 3);
    // The copies are appended to the file as records 4 and 5, then 6 and 7, while their entries go
    // to their sorted places. No existing record changes its number.
    EXPECT_EQ(Listing(info), (std::vector<std::string>{"A1AS 4", "A1AS 5", "M1AS 1", "M1AS 2", "P1AS 3", "Z1AS 6",
                                                       "Z1AS 7"}));
    EXPECT_EQ(info.CopyAll("Q1AS", "R1AS"), -1);  // nothing to copy: the source's index
    _HealthInfo reloaded("health.dat");
    // M1AS status 2 carried tag 3, so this shows that each copy keeps both the status and the
    // details of its source.
    EXPECT_EQ(TagOf(reloaded, "Z1AS", 2), 3);
    EXPECT_EQ(TagOf(reloaded, "A1AS", 0), 1);
    EXPECT_EQ(reloaded.GetNumHeaders(), 7);
}

TEST_F(HealthMaintenance, RemovingTheSecondOfThreeSecondaryCodesMovesTheThirdIntoItsPlace) {
    THealthProdRecord record = Tagged("P1AS", 1, 5);
    AddSecondary(record, "S1AS");
    AddSecondary(record, "S2AS");
    AddSecondary(record, "S3AS");
    WriteHealthFile({record});
    _HealthInfo info("health.dat");
    // Both flags are false here: one code is taken from the one status named, and the other codes
    // have to close the gap because they are stored as a counted array.
    EXPECT_TRUE(info.AddRemoveSecondaryCode(false, false, "P1AS", "S2AS", 1));
    THealthProdRecord read;
    ASSERT_TRUE(info.ReadProdRecord("P1AS", 1, read, false));
    ASSERT_EQ(read.ProductHeader.HdrBase.NumSecondaryCodes, 2);
    EXPECT_STREQ(read.ProductHeader.SecondaryCodes[0], "S1AS");
    EXPECT_STREQ(read.ProductHeader.SecondaryCodes[1], "S3AS");
    // A pair that is not found gives a negative index. A secondary code gives the index of the
    // record that holds it, 0 here as the list has one entry.
    EXPECT_LT(info.FindRecordOrSecondary("S2AS", 1, nullptr), 0);
    EXPECT_EQ(info.FindRecordOrSecondary("S3AS", 1, nullptr), 0);
}

TEST_F(HealthMaintenance, AThirtySixthSecondaryCodeChangesNothing) {
    THealthProdRecord record = Tagged("P1AS", 0, 5);
    // Fills all 35 places with the codes S100 to S134, so the next one has nowhere to go.
    for (int i = 0; i < MaxSecondaryCodes; ++i) AddSecondary(record, ("S" + std::to_string(100 + i)).c_str());
    WriteHealthFile({record});
    const auto size = std::filesystem::file_size("health.dat");
    _HealthInfo info("health.dat");
    EXPECT_FALSE(info.AddRemoveSecondaryCode(true, true, "P1AS", "X999", 0));
    EXPECT_EQ(std::filesystem::file_size("health.dat"), size);
    EXPECT_LT(info.FindRecordOrSecondary("X999", 0, nullptr), 0);
}

TEST_F(HealthMaintenance, ASecondaryCodeReadsItsPrimarysRecord) {
    THealthProdRecord shared = Tagged("P1AS", 3, 7);
    AddSecondary(shared, "S1AS");
    WriteHealthFile({Tagged("A1AS", 3, 1), shared});
    _HealthInfo info("health.dat");
    EXPECT_EQ(TagOf(info, "S1AS", 3, true), 7);
    EXPECT_EQ(TagOf(info, "S1AS", 3, false), -1);
    // Filled beforehand so that the checks below see what the call writes: the primary's code when
    // a secondary code matched, and an empty string when the code is itself the primary.
    char primary[5] = "xxxx";
    EXPECT_EQ(info.FindRecordOrSecondary("S1AS", 3, primary), 1);
    EXPECT_STREQ(primary, "P1AS");
    EXPECT_EQ(info.FindRecordOrSecondary("P1AS", 3, primary), 1);
    EXPECT_STREQ(primary, "");
    // Adding the code to every status the primary has.
    EXPECT_TRUE(info.AddRemoveSecondaryCode(true, true, "A1AS", "S9AS", 0));
    // S9AS now leads to the record of A1AS, whose tag is 1.
    EXPECT_EQ(TagOf(info, "S9AS", 3, true), 1);
}

TEST_F(HealthMaintenance, ReOptimizeWritesOnlyTheLiveRecords) {
    THealthProdRecord full = Tagged("C1AS", 2, 8);
    // The two extra parts give the record blocks at several levels, so the comparison at the end
    // covers more than the header and one part.
    full.ProductHeader.HdrBase.ValidBits = Bits({PartTobacco, PartSubstanceAbuse, PartDrivingByAge});
    full.DrivingDetailsNew.NumberOfAgeTables = 1;
    full.DrivingDetailsNew.ddAge[0] = {18, 80, {1, 1, 4}, {3, 5, 2, 1, {{{2, 36}, {}}, {}, {}}}};
    WriteHealthFile({Tagged("A1AS", 0, 1), Tagged("B1AS", 0, 2), full});
    _HealthInfo info("health.dat");
    ASSERT_TRUE(info.DeleteProdRecord("B1AS", 0, false));
    info.ReOptimize();
    // ReOptimize writes health.new beside health.dat. The new file is smaller because the deleted
    // record still takes up room in the old one.
    EXPECT_LT(std::filesystem::file_size("health.new"), std::filesystem::file_size("health.dat"));
    EXPECT_EQ(Listing(_HealthInfo("health.new")), (std::vector<std::string>{"A1AS 1", "C1AS 2"}));

    // A second run replaces what the first one wrote.
    ASSERT_TRUE(info.DeleteProdRecord("A1AS", 0, false));
    info.ReOptimize();
    _HealthInfo optimized("health.new");
    EXPECT_EQ(Listing(optimized), (std::vector<std::string>{"C1AS 1"}));
    THealthProdRecord before, after;
    ASSERT_TRUE(info.ReadProdRecord("C1AS", 2, before, false));
    ASSERT_TRUE(optimized.ReadProdRecord("C1AS", 2, after, false));
    // Neither struct is cleared above, so an equal memcmp relies on ReadProdRecord setting every
    // byte, unused tables included.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_TRUE(g_reports.empty());
}

// Operations on a pair the list does not hold, and a record past the list's
// room, change no entry and no record.
TEST_F(HealthMaintenance, OperationsWithoutAnEntryAreRefused) {
    WriteHealthFile({Tagged("A1AS", 0, 1), Tagged("B1AS", 1, 2)});
    _HealthInfo info("health.dat");
    const std::vector<std::string> before = Listing(info);
    THealthProdRecord missing = Tagged("A1AS", 3, 9);
    int16_t index = 5;
    // With the second argument false the call may only replace an existing record, and A1AS has no
    // status 3.
    EXPECT_FALSE(info.WriteProdRecord(missing, false, &index));
    EXPECT_EQ(info.Rename("A1AS", 2, "Z1AS", 0), -1);
    // B1AS exists, but with status 1 only: a code and its status have to match together.
    EXPECT_FALSE(info.DeleteProdRecord("B1AS", 0, false));
    EXPECT_FALSE(info.DeleteProdRecord("Q1AS", 0, true));
    EXPECT_FALSE(info.AddRemoveSecondaryCode(false, true, "A1AS", "S1AS", 0));
    EXPECT_EQ(Listing(info), before);
    EXPECT_EQ(info.RecordCount(), 2);
    EXPECT_EQ(TagOf(info, "A1AS", 0), 1);
    EXPECT_EQ(TagOf(info, "B1AS", 1), 2);
}

TEST_F(HealthMaintenance, WriteAndRenameKeepTheListSorted) {
    WriteHealthFile({Tagged("M1AS", 0, 1)});
    _HealthInfo info("health.dat");
    THealthProdRecord added = Tagged("C1AS", 1, 4);
    int16_t index = -1;
    // With true the record may be added. It becomes record 2 at the end of the file, yet its index
    // is 0 because C1AS sorts before M1AS.
    EXPECT_TRUE(info.WriteProdRecord(added, true, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Listing(info), (std::vector<std::string>{"C1AS 2", "M1AS 1"}));
    added.SADetails.sa.AlcYearsSinceTreatment = 6;
    EXPECT_TRUE(info.WriteProdRecord(added, false, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(TagOf(info, "C1AS", 1), 6);
    // Renaming moves the entry from index 0 to 1, the returned value. The record stays where it is
    // in the file and keeps number 2.
    EXPECT_EQ(info.Rename("C1AS", 1, "Z1AS", 3), 1);
    EXPECT_EQ(Listing(info), (std::vector<std::string>{"M1AS 1", "Z1AS 2"}));
}

// The 3,001st record: the file is built node by node (header-only records
// appended to the chain), since writing 3,000 records by key takes long.
TEST_F(HealthMaintenance, ARecordPastThreeThousandIsRefused) {
    {
        _VFile file;
        file.Open("health.dat", health::HealthFileVersion, true, true);
        THealthProdRecord record = NewRecord("A000", 0, {});
        health::_Health store;
        ASSERT_TRUE(store.WriteHealthProdRecord(file, 1, record));
        // The loop appends after the current node, so it has to start on the first record's header
        // node.
        ASSERT_TRUE(file.Find("1.1"));
        for (int n = 2; n <= health::_HList::MaxEntries; ++n) {
            file.AppendSibling();
            ASSERT_TRUE(file.NextSibling());
            // The codes run from 0002 to 3000, so each is different and fits the four characters.
            std::snprintf(record.ProductHeader.HdrBase.ProdCode, 5, "%04d", n);
            file.WriteData(&record.ProductHeader.HdrBase, sizeof record.ProductHeader.HdrBase);
        }
        file.Close();
    }
    _HealthInfo info("health.dat");
    ASSERT_EQ(info.GetNumHeaders(), 3000);
    const auto size = std::filesystem::file_size("health.dat");
    THealthProdRecord extra = NewRecord("ZZZZ", 0, {});
    int16_t index = 7;
    EXPECT_FALSE(info.WriteProdRecord(extra, true, &index));
    // With no room for a copy, the result is the source's index, as when there is nothing to copy.
    EXPECT_EQ(info.CopyAll("A000", "B000"), info.GetCodeIndex("A000", nullptr));
    EXPECT_EQ(info.GetNumHeaders(), 3000);
    EXPECT_EQ(info.RecordCount(), 3000);
    EXPECT_EQ(std::filesystem::file_size("health.dat"), size);
}

}  // namespace
