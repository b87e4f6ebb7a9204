// The detail record's checksum, worked in unsigned 32-bit arithmetic.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/pick12/pick_records.h"

namespace {

// Pins the detail checksum to known values for hand-filled records, then checks that sealing makes
// records differing only in their spare bytes identical and stores the same sum that
// DetailChecksum gives.
TEST(Pick12Records, DetailChecksumOfKnownRecords) {
    struct Case {
        const char* name;
        void (*fill)(uint8_t* bytes);
        uint16_t expected;
    };
    // Bytes 0..1364 are summed; a negative byte (0x80) is added sign-extended.
    const Case cases[] = {
        {"all zero", [](uint8_t*) {}, 0x0000},
        {"byte 0 = 1", [](uint8_t* b) { b[0] = 1; }, 0xD671},
        {"byte 1364 = 0x80", [](uint8_t* b) { b[1364] = 0x80; }, 0xE170},
        {"byte i = i mod 256", [](uint8_t* b) { for (int i = 0; i < 1367; ++i) b[i] = static_cast<uint8_t>(i); }, 0x9668},
    };
    for (const Case& c : cases) {
        PickDetail detail;
        // Clears the whole record as raw bytes, so each case's sum depends only on what its fill
        // writes.
        std::memset(&detail, 0, sizeof detail);
        c.fill(reinterpret_cast<uint8_t*>(&detail));
        EXPECT_EQ(DetailChecksum(detail), c.expected) << c.name;
    }
}

TEST(Pick12Records, SealingClearsTheSpareBytesBeforeSumming) {
    PickDetail detail{};
    detail.RenAge = 100;
    PickDetail dirty = detail;
    std::memset(dirty.spare1359, 0x7f, sizeof dirty.spare1359);
    SealDetail(detail);
    SealDetail(dirty);
    EXPECT_EQ(std::memcmp(&detail, &dirty, sizeof detail), 0);
    const uint16_t stored = detail.Checksum;
    // Summing again after the checksum was stored must give the same value, so storing it may not
    // disturb the sum.
    EXPECT_EQ(stored, DetailChecksum(detail));
}

}  // namespace
