#include "engine/data/record_scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/data/product_index_record.h"
#include "engine/data/product_record.h"

namespace {

// Every byte value at every position comes back after two passes, and no
// position is left in the clear.
TEST(RecordScramble, EachPartIsItsOwnInverseForEveryByteAtEveryPosition) {
    for (int value = 0; value < 256; ++value) {
        uint8_t code[ScrambledCodeSize], text[ScrambledTextSize];
        std::memset(code, value, sizeof code);
        std::memset(text, value, sizeof text);
        ScrambleCode5(code);
        ScrambleText41(text);
        for (int i = 0; i < ScrambledTextSize; ++i) EXPECT_NE(text[i], value) << "position " << i;
        for (int i = 0; i < ScrambledCodeSize; ++i) EXPECT_NE(code[i], value) << "position " << i;
        ScrambleCode5(code);
        ScrambleText41(text);
        for (uint8_t byte : code) ASSERT_EQ(byte, value);
        for (uint8_t byte : text) ASSERT_EQ(byte, value);
    }
}

// A byte's scrambled value depends on its position only, not on its neighbours:
// the index entries are scrambled field by field and must agree with records.
TEST(RecordScramble, ByteDependsOnlyOnItsPosition) {
    uint8_t a[ScrambledTextSize] = {}, b[ScrambledTextSize];
    for (int i = 0; i < ScrambledTextSize; ++i) b[i] = static_cast<uint8_t>(i * 7);
    b[10] = a[10];
    ScrambleText41(a);
    ScrambleText41(b);
    EXPECT_EQ(a[10], b[10]);

    uint8_t c1[5] = {'A', 'B', 'C', 'D', 0}, c2[5] = {'A', 'X', 'Y', 'Z', 0};
    ScrambleCode5(c1);
    ScrambleCode5(c2);
    // Byte 0 lands at position 3 and nothing else moves it.
    EXPECT_EQ(c1[3], c2[3]);
}

// Writer and reader share the functions, so a changed transformation would
// still read back what it wrote: installed files pin it to these bytes.
TEST(RecordScramble, StoredBytesAreThoseOfTheFileFormat) {
    uint8_t code[ScrambledCodeSize] = {'A', 'B', 'C', 'D', 0};
    ScrambleCode5(code);
    const uint8_t scrambledCode[ScrambledCodeSize] = {'D' ^ 0x5C, 'C' ^ 0x2B, 'B' ^ 0x2B, 'A' ^ 0x5C, 0x71};
    EXPECT_EQ(0, std::memcmp(code, scrambledCode, sizeof code));

    uint8_t text[ScrambledTextSize];
    for (int i = 0; i < ScrambledTextSize; ++i) text[i] = static_cast<uint8_t>('a' + i % 26);
    ScrambleText41(text);
    for (int i = 0; i < ScrambledTextSize; ++i)
        EXPECT_EQ(text[i], static_cast<uint8_t>(('a' + i % 26) ^ ((i * 37 + 0x4D) ^ (i << 2)))) << "position " << i;
}

TEST(RecordScramble, RecordScrambleTouchesOnlyTheThreeFields) {
    std::vector<uint8_t> record(ProductRecordSize);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 13 + 5);
    std::vector<uint8_t> scrambled = record;
    ScrambleProductRecord(scrambled.data());
    for (size_t i = 0; i < record.size(); ++i) {
        const bool inField = (i >= 82 && i < 92) || (i >= 133 && i < 174);
        if (!inField) {
            EXPECT_EQ(scrambled[i], record[i]) << "offset " << i;
        }
    }
    ScrambleProductRecord(scrambled.data());
    EXPECT_EQ(scrambled, record);

    // The texts read from a stored record are its fields before the scramble.
    std::vector<uint8_t> stored = record;
    ScrambleProductRecord(stored.data());
    ProductRecordTexts texts;
    UnscrambleProductTexts(stored.data(), texts);
    EXPECT_EQ(0, std::memcmp(texts.companyCode, record.data() + 82, 5));
    EXPECT_EQ(0, std::memcmp(texts.productCode, record.data() + 87, 5));
    EXPECT_EQ(0, std::memcmp(texts.name, record.data() + 133, 41));

    // An index entry carries the same bytes as the record's fields.
    std::vector<uint8_t> once = record;
    ScrambleProductRecord(once.data());
    IndexProductEntry entry{};
    std::memcpy(entry.name, record.data() + 133, 41);
    std::memcpy(entry.code, record.data() + 87, 5);
    ScrambleIndexProductEntry(entry);
    EXPECT_EQ(0, std::memcmp(entry.name, once.data() + 133, 41));
    EXPECT_EQ(0, std::memcmp(entry.code, once.data() + 87, 5));
}

}  // namespace
