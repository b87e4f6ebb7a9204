#include "engine/data/product_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/data/modal_factor.h"
#include "engine/data/record_scramble.h"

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
