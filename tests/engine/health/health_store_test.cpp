// The health store: records written and read back through health.dat, and
// damaged blocks read as missing parts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/health/health_test_support.h"

namespace {

using namespace health_test;
using health::_Health;

// The seed shifts the cutoffs and both disease columns, so tables with different seeds differ and
// a reader that mixes them up is noticed. Seed 0 gives a first cutoff of 1 and 55, seed 1 gives 2
// and 56.
void FillFamily(TFamilyInfo& info, int seed) {
    info.Cutoff[0] = {static_cast<uint8_t>(1 + seed % 3), static_cast<uint8_t>(55 + seed), 0};
    info.Cutoff[1] = {2, 60, static_cast<uint8_t>(seed % 2)};
    for (int d = 0; d < DiseaseCount; ++d) {
        info.Diseases[d][0] = (d + seed) % 2;
        info.Diseases[d][1] = (d + seed) % 3 == 0;
    }
    info.SizeFixedExtraVars = 4;
}

// Fills the rows of all the tables, whatever count the caller sets. Row [2][1] with seed 0 becomes
// 4 violations in 36 months. A caller whose block holds fewer tables has to clear the rest itself.
void FillDriving(TDrivingInfo& di, int seed) {
    di.Reckless = static_cast<uint8_t>(3 + seed);
    di.Dwi = 5;
    di.Suspended = 2;
    di.MoreThanOneAccident = 1;
    for (int t = 0; t < MaxCriteriaTables; ++t)
        for (int s = 0; s < 2; ++s)
            di.DrivingRow[t][s] = {static_cast<uint8_t>(t + s + 1), static_cast<int16_t>((t + 1) * 12 + seed)};
}

// Every part present, with more than one table wherever the layout allows,
// and no byte the file does not hold (rows past NumRanges, tables past the
// count) left non-zero, so that a read gives back the same bytes.
THealthProdRecord FullRecord() {
    // All ten parts, so that each level of a record's chain of nodes has a block.
    std::initializer_list<int> parts = {PartTobacco,     PartWeight,         PartBloodPressure, PartCholesterol,
                                        PartDriving,     PartFamily,         PartSubstanceAbuse, PartWeightByAge,
                                        PartFamilyByAge, PartDrivingByAge};
    THealthProdRecord r = NewRecord("T1AS", 1, parts);
    AddSecondary(r, "T2AS");
    AddSecondary(r, "T3AS");
    AddSecondary(r, "T4AP");
    // Five flags followed by five limits. The limits all differ, so two swapped fields would show.
    r.TobaccoInfo = {1, 0, 1, 0, 1, 10, 11, 12, 13, 14};
    for (int s = 0; s < 2; ++s)
        for (int h = 0; h < HeightSteps; ++h) r.WeightInfo.MaxWeight[s][h] = static_cast<int16_t>(150 + s * 10 + h);

    r.BPDetails.BPBase = {0, 2, _Health::BloodPressureBaseSize};
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 2; ++s) {
            TBPressureInfo& info = r.BPDetails.bpi[t][s];
            // The four tables get 3, 4, 4 and 5 rows. With unequal counts, a reader that took one
            // table's count for another would lose its place in the block.
            info.NumRanges = static_cast<uint8_t>(3 + t + s);
            info.AllowMedication = static_cast<uint8_t>(t);
            info.NumMonthsSinceLastMedicated = 12;
            info.MedControlDuration = 6;
            for (int row = 0; row < info.NumRanges; ++row)
                info.BPressureRow[row] = {static_cast<uint8_t>(row * 10), static_cast<uint8_t>(row * 10 + 9),
                                          static_cast<int16_t>(140 + row), static_cast<int16_t>(90 - row)};
        }
    // The first byte is 1 here and 0 for blood pressure. Accordingly just column 0 of each table
    // is filled, where the pressure tables fill both columns.
    r.CDetails.CBase = {1, 3, _Health::CholesterolBaseSize};
    for (int t = 0; t < 3; ++t) {
        TCholesterolInfo& info = r.CDetails.ci[t][0];
        info.NumRanges = 2;
        info.AllowMedication = 1;
        info.MedControlDuration = static_cast<int16_t>(6 * t);
        for (int row = 0; row < 2; ++row)
            info.CholesterolRow[row] = {0, static_cast<uint8_t>(49 + row * 50), static_cast<int16_t>(240 + t),
                                        4.25f + static_cast<float>(row)};
    }
    r.DDetails.DBase = {0, 2, _Health::DrivingBaseSize};
    FillDriving(r.DDetails.di, 0);
    // FillDriving has filled every table, but the count above is 2. The third table is not stored,
    // so it has to be zero for the byte comparison to hold.
    for (int t = 2; t < MaxCriteriaTables; ++t) r.DDetails.di.DrivingRow[t][0] = r.DDetails.di.DrivingRow[t][1] = {};

    r.FHDetails.SizeOfFamilyBase = 2;
    r.FHDetails.FHBase = {2, 1};
    FillFamily(r.FHDetails.fi[0], 0);
    FillFamily(r.FHDetails.fi[1], 1);
    // The 99 is the last field of the record's substance abuse part. Later tests look for it to
    // see whether that part was read, kept or cleared.
    r.SADetails.sa = {1, 5, 1, 99};

    r.WeightDetailsNew.NumTables = 2;
    for (int t = 0; t < 2; ++t) {
        TWeightInfoNew& table = r.WeightDetailsNew.WeightInfoNew[t];
        table.AgeFrom = static_cast<uint8_t>(t * 40);
        table.AgeTo = static_cast<uint8_t>(t * 40 + 39);
        for (int s = 0; s < 2; ++s)
            for (int h = 0; h < HeightSteps; ++h) table.MaxWeight[s][h] = static_cast<int16_t>(160 + t + s + h);
    }
    r.FHDetailsNew.NumberOfAgeTables = 2;
    // The ages run from 0 to 49 and from 50 to 99, with one family table at the first and two at
    // the second, so the two entries differ in length as well as content.
    for (int a = 0; a < 2; ++a) {
        TFamilyDetailsAge& age = r.FHDetailsNew.fiAge[a];
        age.AgeFrom = static_cast<uint8_t>(a * 50);
        age.AgeTo = static_cast<uint8_t>(a * 50 + 49);
        age.SizeOfFamilyBase = 2;
        age.FHBase = {static_cast<uint8_t>(a + 1), 0};
        for (int t = 0; t <= a; ++t) FillFamily(age.fi[t], a + t);
    }
    r.DrivingDetailsNew.NumberOfAgeTables = 2;
    for (int a = 0; a < 2; ++a) {
        TDrivingDetailsAge& age = r.DrivingDetailsNew.ddAge[a];
        age.AgeFrom = static_cast<uint8_t>(a * 25);
        age.AgeTo = static_cast<uint8_t>(a * 25 + 24);
        // One table is claimed, yet the rows of all three stay filled. Unlike the single driving
        // part, an age entry stores all six rows: 2 bytes of ages, 3 of base, 4 of years and 6
        // times 3 of rows make its 27 bytes.
        age.DBase = {1, 1, _Health::DrivingBaseSize};
        FillDriving(age.di, a);
    }
    // 300 needs both bytes, 0x01 and 0x2C, which makes the stored byte order visible.
    r.DrivingDetailsNew.ddAge[0].di.DrivingRow[0][0].TimePeriod = 300;
    return r;
}

// The bytes of the data block at key.
std::vector<uint8_t> BlockAt(const char* key) {
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, false, true);
    std::vector<uint8_t> bytes;
    if (file.Find(key)) {
        VFileNode node;
        file.ReadNode(node, true);
        // A node can exist without data, marked by -1. The result is then empty, just as for a
        // missing node, so a test that has to tell the two apart also asks HasNode.
        if (node.data != -1) {
            bytes.resize(static_cast<size_t>(node.length));
            file.ReadData(bytes.data(), node.length);
        }
    }
    file.Close();
    return bytes;
}

bool HasNode(const char* key) {
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, false, true);
    const bool found = file.Find(key);
    file.Close();
    return found;
}

// Replaces the data block at key with bytes no writer of ours makes.
void PutBlock(const std::string& key, const std::vector<uint8_t>& bytes) {
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, false, false);
    // On failure ASSERT_TRUE leaves this helper and not the calling test. It also needs the helper
    // to return void.
    ASSERT_TRUE(file.FindOrCreate(key.c_str()));
    file.WriteData(bytes.data(), static_cast<int>(bytes.size()));
    file.Close();
}

// Each part hangs one node below the part before it, so the key grows by one ".1" per level. Level
// 0 is "1.1.1" and level 2 is "1.1.1.1.1", all within record 1.
std::string LevelKey(int level) {
    std::string key = "1.1";
    for (int i = 0; i <= level; ++i) key += ".1";
    return key;
}

THealthProdRecord ReadBack(int n, bool* result = nullptr) {
    THealthProdRecord record;
    // Bytes that the store does not write stay zero, so whole records can be compared and a
    // missing part shows as zeros. The record is returned even when the read reports false, with
    // the outcome in result.
    std::memset(&record, 0, sizeof record);
    _VFile file;
    _Health store;
    store.OpenFile(file, "health.dat", true);
    const bool read = store.ReadHealthProdRecord(file, n, record);
    store.CloseFile(file);
    if (result) *result = read;
    return record;
}

class HealthStore : public HealthFolderTest {};

TEST_F(HealthStore, FullRecordReadsBackByKeyAndInSequence) {
    THealthProdRecord written = FullRecord();
    THealthProdRecord second = NewRecord("U1AS", 3, {PartTobacco});
    WriteHealthFile({written, second});
    written = FullRecord();  // the writer stores the counts it was given

    bool result = false;
    THealthProdRecord byKey = ReadBack(1, &result);
    EXPECT_TRUE(result);
    // Compares the whole struct, so FullRecord must leave zero whatever the file does not store.
    EXPECT_EQ(std::memcmp(&byKey, &written, sizeof written), 0);

    _VFile file;
    _Health store;
    store.OpenFile(file, "health.dat", true);
    THealthProdRecord inSequence;
    std::memset(&inSequence, 0, sizeof inSequence);
    EXPECT_TRUE(store.ReadNextProdRecord(file, 1, inSequence));
    EXPECT_EQ(std::memcmp(&inSequence, &written, sizeof written), 0);
    // False does not mean that nothing was read: the chain ended before the last level, yet the
    // header is filled in, as the code checked next shows. The call for record 3, which does not
    // exist, gives false too.
    EXPECT_FALSE(store.ReadNextProdRecord(file, 2, inSequence));  // only its tobacco level
    EXPECT_STREQ(inSequence.ProductHeader.HdrBase.ProdCode, "U1AS");
    EXPECT_FALSE(store.ReadNextProdRecord(file, 3, inSequence));
    store.CloseFile(file);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(HealthStore, RecordWithOnlyTobaccoHasTwoNodesAndSequentialReadStopsAfterIt) {
    THealthProdRecord record = NewRecord("A1AS", 0, {PartTobacco});
    record.TobaccoInfo = {0, 1, 0, 0, 0, 5, 3, 2, 2, 1};
    WriteHealthFile({record});
    EXPECT_TRUE(HasNode("1.1.1"));
    EXPECT_FALSE(HasNode("1.1.1.1"));

    _VFile file;
    _Health store;
    store.OpenFile(file, "health.dat", true);
    THealthProdRecord read;
    std::memset(&read, 0, sizeof read);
    EXPECT_FALSE(store.ReadNextProdRecord(file, 1, read));
    store.CloseFile(file);
    EXPECT_EQ(std::memcmp(&read.TobaccoInfo, &record.TobaccoInfo, sizeof read.TobaccoInfo), 0);
    // The unary plus makes a plain copy of the field, because EXPECT_EQ takes its arguments by
    // reference and the header is laid out without padding.
    EXPECT_EQ(+read.ProductHeader.HdrBase.ValidBits, Bits({PartTobacco}));
}

TEST_F(HealthStore, WeightByAgeAloneLeavesTheSingleTableNodeWithoutBlock) {
    THealthProdRecord record = NewRecord("A1AS", 0, {PartWeightByAge});
    record.WeightDetailsNew.NumTables = 1;
    WriteHealthFile({record});
    // The table by age sits at level 7, and a node is reached through its parents. The levels
    // above it therefore exist even when their parts are absent, and only the missing block tells
    // that the weight part is not there.
    EXPECT_TRUE(HasNode("1.1.1.1"));
    EXPECT_TRUE(BlockAt("1.1.1.1").empty());
    EXPECT_FALSE(BlockAt(LevelKey(7).c_str()).empty());

    // A header that claims the single table as well: the part is missing.
    record.ProductHeader.HdrBase.ValidBits = Bits({PartWeight, PartWeightByAge});
    // Replaces just the 11 bytes of the base header. The record has no secondary codes, so nothing
    // follows them.
    PutBlock("1.1", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&record.ProductHeader.HdrBase),
                                         reinterpret_cast<uint8_t*>(&record.ProductHeader.HdrBase) + 11));
    bool result = true;
    THealthProdRecord read = ReadBack(1, &result);
    EXPECT_FALSE(result);
    // The read takes back the bit of the part it could not find, but goes on down the chain and
    // still gets the table at level 7.
    EXPECT_EQ(+read.ProductHeader.HdrBase.ValidBits, Bits({PartWeightByAge}));
    EXPECT_EQ(read.WeightDetailsNew.NumTables, 1);
}

// The sequential reader reuses one record: a part the second record claims
// but does not hold must not be judged on what the first one left there.
TEST_F(HealthStore, SequentialReadDropsClaimedPartsItDidNotReach) {
    THealthProdRecord claims = NewRecord("B1AS", 0, {PartTobacco});
    // The second record is written honestly with tobacco alone. Its header is replaced afterwards,
    // so that it claims two parts for which the file has no nodes.
    WriteHealthFile({FullRecord(), claims});
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, false, false);
    ASSERT_TRUE(file.Find("1.2"));
    claims.ProductHeader.HdrBase.ValidBits = Bits({PartTobacco, PartWeight, PartSubstanceAbuse});
    file.WriteData(&claims.ProductHeader.HdrBase, sizeof claims.ProductHeader.HdrBase);
    file.Close();

    _Health store;
    store.OpenFile(file, "health.dat", true);
    THealthProdRecord read;
    std::memset(&read, 0, sizeof read);
    // This read leaves real weight limits and the 99 of substance abuse in the record that the
    // next call reuses.
    EXPECT_TRUE(store.ReadNextProdRecord(file, 1, read));
    EXPECT_FALSE(store.ReadNextProdRecord(file, 2, read));
    store.CloseFile(file);
    EXPECT_EQ(+read.ProductHeader.HdrBase.ValidBits, Bits({PartTobacco}));
    EXPECT_EQ(read.SADetails.sa.DrugYearsSinceTreatment, 0);  // cleared before each record
}

TEST_F(HealthStore, FortySecondaryCodesAreStoredAsThirtyFive) {
    THealthProdRecord record = NewRecord("A1AS", 0, {});
    for (int i = 0; i < MaxSecondaryCodes; ++i) AddSecondary(record, ("S" + std::to_string(100 + i)).c_str());
    // The count is forced past the array, which holds 35 codes, S100 to S134.
    record.ProductHeader.HdrBase.NumSecondaryCodes = 40;
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, true, true);
    _Health store;
    EXPECT_TRUE(store.WriteHealthProdRecord(file, 1, record));
    store.CloseFile(file);
    // The writer lowers the count in the caller's own record, not just in the file.
    EXPECT_EQ(record.ProductHeader.HdrBase.NumSecondaryCodes, 35);
    // The header block is 11 bytes plus 5 for each code, 186 in all.
    EXPECT_EQ(BlockAt("1.1").size(), 11u + 35 * 5);
    THealthProdRecord read = ReadBack(1);
    EXPECT_EQ(read.ProductHeader.HdrBase.NumSecondaryCodes, 35);
    EXPECT_STREQ(read.ProductHeader.SecondaryCodes[34], "S134");
}

TEST_F(HealthStore, DrivingByAgeTimePeriodIsStoredHighByteFirst) {
    WriteHealthFile({FullRecord()});
    const std::vector<uint8_t> block = BlockAt(LevelKey(9).c_str());
    // count, then table 0: AgeFrom, AgeTo, base (3), four years, then row 0.
    ASSERT_EQ(block.size(), 1u + 2 * 27);
    // Offset 10 is 1 for the count, 2 for the ages, 3 for the base and 4 for the years. The row's
    // time period follows in the next two bytes: 0x01 and 0x2C, or 256 + 44 = 300.
    EXPECT_EQ(block[10], 1);  // MaxViolations
    EXPECT_EQ(block[11], 0x01);
    EXPECT_EQ(block[12], 0x2C);
    EXPECT_EQ(+ReadBack(1).DrivingDetailsNew.ddAge[0].di.DrivingRow[0][0].TimePeriod, 300);
}

TEST_F(HealthStore, OldFamilyTableTakesTheOvarianFlagFromProstate) {
    for (const bool prostate : {true, false}) {
        THealthProdRecord record = NewRecord("A1AS", 0, {PartFamily});
        WriteHealthFile({record});
        // One table without the second mask: two cutoffs, the first mask,
        // SizeFixedExtraVars 0, then SizeOfFamilyBase 2, one table, not all.
        const uint32_t mask = (1u << (CVD + 1)) | (prostate ? 1u << (ProstateCancer + 1) : 0);
        // Disease d has bit d + 1 in the mask. The two cutoffs of three bytes come first, of which
        // just the first is in use: 1 member before 60.
        std::vector<uint8_t> block = {1, 60, 0, 0, 0, 0};
        // The mask is stored low byte first, the opposite of the time period in the driving tables
        // by age.
        for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(mask >> (8 * i)));
        block.insert(block.end(), {0, 2, 1, 0});
        PutBlock(LevelKey(5), block);
        bool result = false;
        const TFamilyDetails family = ReadBack(1, &result).FHDetails;
        EXPECT_TRUE(result);
        // CVD is set in both runs and shows that the mask was read at the right offset. Without
        // it, the run with no prostate bit would also pass on a table left empty.
        EXPECT_EQ(family.fi[0].Diseases[CVD][0], 1);
        EXPECT_EQ(family.fi[0].Diseases[ProstateCancer][0], prostate ? 1 : 0);
        EXPECT_EQ(family.fi[0].Diseases[OvarianCancer][0], prostate ? 1 : 0) << "prostate " << prostate;
        EXPECT_EQ(family.FHBase.NumberOfTables, 1);
    }
}

// Blocks whose counts run past the block or the record: the part is missing,
// the rest of the record is read, and nothing lands outside the record.
TEST_F(HealthStore, BlocksThatDoNotFitReadAsMissingParts) {
    // Each case names the part whose block is replaced, so the test can work out both the level to
    // damage and the one bit that has to disappear.
    struct Case {
        const char* what;
        int part;
        std::vector<uint8_t> block;
    };
    const Case cases[] = {
        {"tobacco cut short", PartTobacco, {0x1F, 1, 2}},
        {"female weights cut short", PartWeight, std::vector<uint8_t>(1 + 62 + 10, 0)},
        {"255 pressure ranges", PartBloodPressure, {1, 1, 6, 255, 0, 0, 0, 0, 0}},
        {"pressure rows cut short", PartBloodPressure, {1, 1, 6, 5, 0, 0, 0, 0, 0, 0, 99, 0, 140, 0, 90}},
        {"pressure base size 4", PartBloodPressure, {1, 1, 4, 1, 0, 0, 0, 0, 99, 0, 140, 0, 90}},
        {"101 cholesterol ranges", PartCholesterol, {1, 1, 6, 101, 0, 0, 0, 0, 0}},
        {"driving base size 9", PartDriving, {1, 1, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 12, 0}},
        {"family base past the block", PartFamily, {1, 60, 0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 0, 200, 1}},
        {"family extra part past the block", PartFamily, {1, 60, 0, 0, 0, 0, 2, 0, 0, 0, 250, 0, 0}},
        {"substance abuse cut short", PartSubstanceAbuse, {1, 5}},
        {"seven weight age tables", PartWeightByAge, std::vector<uint8_t>(2 + 7 * 126, 7)},
        {"seven family age tables", PartFamilyByAge, std::vector<uint8_t>(1 + 7 * 110, 7)},
        {"four family tables at one age", PartFamilyByAge, {1, 0, 99, 2, 4, 0}},
        {"255 driving age tables", PartDrivingByAge, std::vector<uint8_t>(1 + 6 * 27, 255)},
    };
    int level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an undamaged file, so the damage does not add up from one case to
        // the next.
        WriteHealthFile({FullRecord()});
        // Finds the level that stores the part. The loop has no bound and relies on each part in
        // the cases being listed in PartAtLevel.
        for (level = 0; health::PartAtLevel[level] != c.part;) ++level;
        PutBlock(LevelKey(level), c.block);
        bool result = true;
        const THealthProdRecord read = ReadBack(1, &result);
        EXPECT_FALSE(result);
        health::_BitClass expected(FullRecord().ProductHeader.HdrBase.ValidBits);
        // Exactly one bit may go. A reader that lost its place in the chain would drop the parts
        // after the damaged one as well.
        expected.ClearBit(c.part);
        EXPECT_EQ(+read.ProductHeader.HdrBase.ValidBits, expected.GetData());
        // The 99 survives damage to any other part. When substance abuse is itself cut short, its
        // fields read as zero and not as half a block.
        EXPECT_EQ(read.SADetails.sa.DrugYearsSinceTreatment, c.part == PartSubstanceAbuse ? 0 : 99);
    }
    // Damage met while reading lowers the valid bits and the result but sends no error report,
    // unlike a failed write.
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(HealthStore, HeaderWithMoreCodesThanItHoldsIsNoRecord) {
    WriteHealthFile({FullRecord()});
    std::vector<uint8_t> header = BlockAt("1.1");
    // Byte 5 follows the five bytes of the product code. A count of 200 runs past the 35 places,
    // and unlike a damaged part this refuses the whole record.
    header[5] = 200;  // NumSecondaryCodes
    PutBlock("1.1", header);
    bool result = true;
    ReadBack(1, &result);
    EXPECT_FALSE(result);
}

TEST_F(HealthStore, WriteOfZeroPressureRangesFailsAndIsReported) {
    THealthProdRecord record = FullRecord();
    // The last of the four tables that the base announces, so three valid tables come before the
    // failure.
    record.BPDetails.bpi[1][1].NumRanges = 0;
    _VFile file;
    file.Open("health.dat", health::HealthFileVersion, true, true);
    _Health store;
    EXPECT_FALSE(store.WriteHealthProdRecord(file, 1, record));
    store.CloseFile(file);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "In WriteHealthProdRecord, Write Blood Pressure Failed NumRanges is out of range");
    // The parts after it were not written.
    EXPECT_FALSE(HasNode(LevelKey(3).c_str()));
}

TEST_F(HealthStore, DeletedRecordsLeaveTheChainAndLaterOnesMoveUp) {
    WriteHealthFile({NewRecord("A1AS", 0, {}), NewRecord("B1AS", 0, {}), NewRecord("C1AS", 0, {}),
                     NewRecord("D1AS", 0, {})});
    _VFile file;
    _Health store;
    store.OpenFile(file, "health.dat", false);
    // After this B1AS, C1AS and D1AS are records 1, 2 and 3, so the next call for record 2 removes
    // C1AS and not B1AS.
    EXPECT_TRUE(store.DeleteProdRecord(file, 1));
    EXPECT_TRUE(store.DeleteProdRecord(file, 2));  // C1AS, now second
    THealthProdRecord record;
    std::vector<std::string> codes;
    // Stops at the first number without a header, so a gap left in the chain would cut the list
    // short and fail the comparison.
    for (int n = 1; store.ReadProdHeaderAt(file, n, record); ++n) codes.emplace_back(record.ProductHeader.HdrBase.ProdCode);
    store.CloseFile(file);
    EXPECT_EQ(codes, (std::vector<std::string>{"B1AS", "D1AS"}));
}

}  // namespace
