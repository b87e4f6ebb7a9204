#pragma once
// A product's block in the rate file RATE.D<set><letter> (and RATEM, RATEQ,
// RATEH), at the product record's rate base. Read by _ProdRate, written by
// RateBlockWriter. In order:
//   1. when record byte 365 is set: the French texts (RateBlockFrenchTexts)
//   2. record byte 395 directory entries (RateDirectoryEntry)
//   3. at directory offsets: comment records, a digit '0'-'4' and that many
//      41-byte lines; the last entry's record is followed directly by the policy
//      fee tables (289 bytes each; record bytes 909 and 910 say which exist)
//   4. directly after the fee tables: the stored class names, 31 bytes each,
//      English, then French when byte 365 is set (StoredClassSlots)
//   5. elsewhere: rate tables, value tables, duration digits and the 72-byte
//      extra-digit table, at offsets the record gives.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/data/little_endian.h"
#include "engine/data/product_record.h"

constexpr int CommentLineSize = 41;
constexpr int CommentRecordSize = 1 + 4 * CommentLineSize;
constexpr int PolicyFeeTableSize = 289;
constexpr int ClassNameSize = 31;
constexpr int ClassSlotCount = 14;
constexpr int ExtraDigitTableSize = 72;
constexpr int CommentKeySize = 6;

#pragma pack(push, 1)

// French texts, 108 bytes, code page 437: 0 company name (41), 41 product name
// (41), 82 column label 1 (13), 95 column label 2 (13).
struct RateBlockFrenchTexts {
    char companyName[41];
    char productName[41];
    char label1[13];
    char label2[13];
};
static_assert(sizeof(RateBlockFrenchTexts) == 108);

// Directory entry, 8 bytes: 0 key (6 characters: 'C' product or 'A' agent
// comments, 'E'/'F' language, 'M'/'F'/'U' sex, 'Y'/'N' smoker, 'Y'/'N'
// preferred, band digit '0'-'6'), 6 offset from the rate base.
struct RateDirectoryEntry {
    char key[CommentKeySize];
    LeU16 offset;
};
static_assert(sizeof(RateDirectoryEntry) == 8);

// Extra-digit table, 72 bytes: offsets of the tables of extra rate digits, shaped
// as the record's rate-table offsets; each counts from where the rate tables of
// the same entry start (rate base + that entry's rate-table offset).
struct ExtraDigitTable {
    LeU16 offsets[3][3][2][2];
};
static_assert(sizeof(ExtraDigitTable) == ExtraDigitTableSize);

#pragma pack(pop)

// The class-name slots a block stores for one language, in file order. Slots 0-3
// are preferred non-smoker (3 the standard one), 4-7 non-smoker, 8-10 preferred
// smoker, 11-13 smoker. None unless record byte 924 is set; all the groups'
// counted slots when byte 923 is set too; else the standard slot of each class
// the product has.
std::vector<int> StoredClassSlots(const ProductRecord& record);
