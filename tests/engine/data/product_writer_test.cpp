#include "engine/data/product_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/data/modal_factor.h"
#include "engine/data/product_file.h"
#include "engine/data/record_scramble.h"
#include "tests/support/temp_folder.h"

namespace {

// The writer's own byte layout, checked once against hand-made bytes.
TEST(ProductWriter, ProductFileBytesAreHeaderThenScrambledRecords) {
    ProductFileWriter writer;
    writer.Header().termFile = 1;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Level Ten"));
    writer.AddProduct(NewProductRecord("ACME", "T10B", "Level Ten Plus"));
    std::vector<uint8_t> bytes = writer.ProductFileBytes();

    ASSERT_EQ(bytes.size(), 3u * 1024);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "V6.00", 5));
    EXPECT_EQ(bytes[67], 1);
    EXPECT_EQ(bytes[110], 2);
    EXPECT_EQ(bytes[111], 0);

    uint8_t code[5] = {'T', '1', '0', 'B', 0};
    ScrambleCode5(code);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 2048 + 87, code, 5));
    // Offsets "none" are stored as 0xFFFF, little-endian.
    EXPECT_EQ(bytes[1024 + 4], 0xFF);
    EXPECT_EQ(bytes[1024 + 75], 0xFF);
}

TEST(ProductWriter, RateBlockPutsDirectoryCommentsFeesAndNamesInOrder) {
    RateBlockWriter block;
    block.SetFrenchTexts("Cie", "Produit", "Courant", "Garanti");
    block.AddComment("CEMYY0", {"first"});
    block.AddComment("AEMYY0", {"one", "two"});
    block.SetPolicyFeeTable(1, std::vector<uint8_t>(289, 7));
    block.SetClassName(0, 7, "Standard");
    ProductRecord record = NewProductRecord("ACME", "W10A", "Whole");
    record.hasNonSmoker = 1;
    std::vector<uint8_t> bytes = block.Build(record);

    // 108 French, 2 x 8 directory, 1 + 41 and 1 + 82 comment bytes, one fee
    // table, then the English and the French standard non-smoker names.
    EXPECT_EQ(bytes.size(), 108u + 16 + 42 + 83 + 289 + 31 + 31);
    EXPECT_EQ(record.frenchTexts, 1);
    EXPECT_EQ(record.directoryCount, 2);
    EXPECT_EQ(record.feeTablePresent[0], 0);
    EXPECT_EQ(record.feeTablePresent[1], 1);
    EXPECT_EQ(record.classNamesStored, 1);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 108, "CEMYY0", 6));
    EXPECT_EQ(bytes[114] | bytes[115] << 8, 124);
    EXPECT_EQ(bytes[124], '1');
    EXPECT_EQ(bytes[122] | bytes[123] << 8, 166);
    EXPECT_EQ(bytes[166], '2');
    EXPECT_EQ(bytes[166 + 83], 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 166 + 83 + 289), "Standard");
}

// A key shorter than the directory's six characters was once copied six bytes
// long, reading past its end (found by AddressSanitizer).
TEST(ProductWriter, ShortCommentKeyIsPaddedWithZeros) {
    RateBlockWriter block;
    block.AddComment("CEM", {"first"});
    ProductRecord record = NewProductRecord("ACME", "W10A", "Whole");
    std::vector<uint8_t> bytes = block.Build(record);
    // Without French texts the directory comes first: one 8-byte entry, then
    // the comment's count byte and one 41-byte line.
    ASSERT_EQ(bytes.size(), 8u + 1 + 41);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "CEM\0\0\0", 6));
}

// 12.34 is stored as the digits 1234; 345.67 as 4567 with a hundreds digit 3 in
// the table that follows the rates: ages 60 and 61 share its first byte.
TEST(ProductWriter, PackRateTablePacksDigitsAndHundreds) {
    std::vector<uint8_t> plain = PackRateTable(30, 31, {12.34, 0.05});
    EXPECT_EQ(plain, (std::vector<uint8_t>{0x12, 0x34, 0x00, 0x05}));

    // Last age 61, hundreds from 60: (61 - 60 + 4) / 4 = 1, so 2 bytes of digits.
    std::vector<uint8_t> hundreds = PackRateTable(59, 61, {99.99, 345.67, 712.00}, 60);
    EXPECT_EQ(hundreds, (std::vector<uint8_t>{0x99, 0x99, 0x45, 0x67, 0x12, 0x00, 0x37, 0x00}));

    EXPECT_THROW(PackRateTable(59, 61, {150.0, 0, 0}, 60), ExceptionError);
}

// Extra digits follow their entry's rate tables; their offset counts from those.
TEST(ProductWriter, ExtraDigitOffsetsCountFromTheEntrysRateTables) {
    RateBlockWriter block;
    block.SetFrenchTexts("Cie", "Produit", "", "");
    block.SetRateTables(0, 0, 0, 0, PackRateTable(20, 21, {1.5, 1.6}));
    block.SetExtraDigitTables(0, 0, 0, 0, PackRateTable(20, 21, {0.12, 0.34}));
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    std::vector<uint8_t> bytes = block.Build(record);

    EXPECT_EQ(record.rateOffsets[0][0][0][0].get(), 108);
    EXPECT_EQ(record.extraDigits[0], 1);
    ExtraDigitTable extra;
    std::memcpy(&extra, bytes.data() + record.extraDigitTable.get(), sizeof extra);
    EXPECT_EQ(extra.offsets[0][0][0][0].get(), 4);
    EXPECT_EQ(bytes[108 + 4 + 1], 0x12);
}

TEST(ProductWriter, PackDigitsFillsTheWidthHighDigitsFirst) {
    uint8_t bytes[3] = {};
    PackDigits(123456, 3, bytes);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x56);
    PackDigits(7, 2, bytes);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x07);
}

// Issue ages 20 and 21 (class non-smoker, last rate age 21): one band of digits
// for the male non-smoker, then value table 0 with one band, direction 0 "SNNNNN"
// (a single entry of 2 + 1 ages), direction 1 "NDNNNN" (position 1: two
// sub-tables of 2 ages), width 2.
TEST(ProductWriter, WholeLifeValuesAreGeometryThenDigitsThenValueTables) {
    ProductRecord record = NewProductRecord("ACME", "W10A", "Whole");
    record.hasNonSmoker = 1;
    record.firstIssueAge[0][0] = 20;
    record.maximumIssueAge[0][0] = 21;
    record.lastRateAge = 21;
    record.valueTables[0] = 1;
    WholeLifeValues values;
    values.header.bandCount = 1;
    values.header.faceLimits[0].set(1000);
    values.years = [](int, int, int, int, int age) { return age == 20 ? 7 : 42; };
    values.tables[0].bandCount = 1;
    std::memcpy(values.tables[0].layout[0], "SNNNNN", 7);
    std::memcpy(values.tables[0].layout[1], "NDNNNN", 7);
    values.tables[0].entryWidth = 2;
    values.tables[0].singleAgeOffset = 1;
    values.value = [](int, int, int position, int direction, int sub, int age) {
        return int64_t{position * 1000 + direction * 100 + sub * 10 + age - 20};
    };
    RateBlockWriter block;
    block.SetWholeLifeValues(values);
    std::vector<uint8_t> bytes = block.Build(record);

    const size_t geometry = record.wholeLifeHeader.get();
    ASSERT_EQ(bytes.size(), geometry + 29 + 42 + 2 + 2 * (3 + 4));
    EXPECT_EQ(bytes[geometry], 1);
    EXPECT_EQ(0, std::memcmp(bytes.data() + geometry + 29 + 25, "SNNNNN\0NDNNNN\0", 14));
    EXPECT_EQ(bytes[geometry + 29 + 39], 2);
    EXPECT_EQ(bytes[geometry + 29 + 41], 1);
    const size_t data = record.durationDigits.get();
    EXPECT_EQ(data, geometry + 29 + 42);
    const std::vector<uint8_t> expected = {
        0x07, 0x42,                          // years at issue ages 20 and 21
        0x00, 0x00, 0x00, 0x01, 0x00, 0x02,  // position 0, direction 0, ages 20 to 22
        0x11, 0x00, 0x11, 0x01,              // position 1, direction 1, sub-table 0
        0x11, 0x10, 0x11, 0x11,              // and sub-table 1
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(data), bytes.end()), expected);
}

// The stored float of 0.0875 is 0.087499998...; the factor comes out exact.
TEST(ModalFactor, ExpandRoundsFactorToFiveDecimalsAndWidensTheRest) {
    StoredModalBlock block{};
    block.factor.set(0.0875);
    block.divisor.set(0.5);
    block.modalFee.set(1.25);
    block.minimumModalPremium.set(20.1);
    block.laterLifeModalFee.set(0.75);
    block.rounding = 'U';
    block.separateModalProduct = 1;
    block.spare = 9;

    ModalFactorRecord out{};
    ExpandFactorRecord(out, block);
    EXPECT_NE(static_cast<double>(static_cast<float>(0.0875)), 0.0875);
    EXPECT_DOUBLE_EQ(out.factor, 0.0875);
    EXPECT_EQ(out.divisor, 0.5);
    EXPECT_EQ(out.modalFee, 1.25);
    EXPECT_EQ(out.minimumModalPremium, static_cast<double>(20.1f));
    EXPECT_EQ(out.laterLifeModalFee, 0.75);
    EXPECT_EQ(out.rounding, 'U');
    EXPECT_EQ(out.separateModalProduct, 1);
    EXPECT_EQ(out.spare, 9);
}

}  // namespace

namespace {

TEST(ProductFileHeader, RateReferencesAreChosenByFlagAndSplitAge) {
    TempFolder folder;
    folder.Enter();
    ProductFileWriter writer;
    ProductFileHeader& header = writer.Header();
    std::memcpy(header.rateRefBelowSplit[0], "YOUNGA", 6);
    std::memcpy(header.rateRefBelowSplit[1], "YOUNGB", 6);
    std::memcpy(header.rateRefFromSplit[0], "OLDERA", 6);
    std::memcpy(header.rateRefFromSplit[1], "OLDERB", 6);
    header.splitAge = 50;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Level Ten"));
    writer.Save("COMP.D0A", "RATE.D0A");

    ProdLoader_ file("COMP.D0A");
    ASSERT_TRUE(file.OpenFile());
    struct Case {
        bool flag;
        int age;
        const char* ref;
    } cases[] = {{true, 49, "YOUNGA"}, {false, 49, "YOUNGB"}, {true, 50, "OLDERA"}, {false, 80, "OLDERB"}};
    for (const Case& c : cases) EXPECT_EQ(file.GetRateBlockRef(c.flag, c.age), c.ref) << c.flag << " " << c.age;
}

}  // namespace
