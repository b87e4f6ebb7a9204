#pragma once
// The product index: the tail of a data set's settings-and-index file (PELL.PRM,
// PELL.PR<set>), after the 3,637-byte settings record. Read by _Index, written by
// _Index::RebuildProductIndex.
//
//   3637  IndexCounts
//   3646  C company entries (IndexCompanyEntry), ascending by company code
//   3646 + 50 * C  P product entries (IndexProductEntry), grouped by company in
//         the order of the company entries
//
// A product entry's name and code are stored scrambled (record_scramble.h);
// company codes are stored in the clear.

#include <cstddef>
#include <cstdint>

#include "engine/base/info_rec.h"
#include "engine/data/little_endian.h"

constexpr int IndexCountsOffset = InfoRecSize;
constexpr int IndexEntriesOffset = 3646;
constexpr int IndexEntrySize = 50;
constexpr int IndexMaxCompanies = 300;
constexpr int IndexMaxProducts = 5284;

#pragma pack(push, 1)

// 9 bytes at 3637: 0 company count C, 2 product entry count P (signed 16-bit),
// 4 a zero byte, 5 and 7 two zero 16-bit words.
struct IndexCounts {
    LeI16 companies;
    LeI16 products;
    uint8_t reserved4;
    LeU16 reserved5;
    LeU16 reserved7;
};
static_assert(sizeof(IndexCounts) == IndexEntriesOffset - IndexCountsOffset);

// Company entry, 50 bytes: 0 zero (5), 5 company code (4 characters and a zero),
// 10 position of its first product entry, 12 number of its product entries
// (unsigned 8-bit), 13 zero (37).
struct IndexCompanyEntry {
    uint8_t reserved0[5];
    char code[5];
    LeI16 firstProduct;
    uint8_t productCount;
    uint8_t reserved13[37];
};
static_assert(sizeof(IndexCompanyEntry) == IndexEntrySize);
static_assert(offsetof(IndexCompanyEntry, code) == 5 && offsetof(IndexCompanyEntry, firstProduct) == 10);
static_assert(offsetof(IndexCompanyEntry, productCount) == 12);

// Product entry, 50 bytes: 0 zero, 1 product name (41, scrambled), 42 product
// code (5, scrambled), 47 category letter of the COMP file holding it,
// 48 record number in that file (from 1).
struct IndexProductEntry {
    uint8_t reserved0;
    char name[41];
    char code[5];
    char category;
    LeI16 recordNumber;
};
static_assert(sizeof(IndexProductEntry) == IndexEntrySize);
static_assert(offsetof(IndexProductEntry, name) == 1 && offsetof(IndexProductEntry, code) == 42);
static_assert(offsetof(IndexProductEntry, category) == 47 && offsetof(IndexProductEntry, recordNumber) == 48);

#pragma pack(pop)

// Scrambles or unscrambles an entry's name and code.
void ScrambleIndexProductEntry(IndexProductEntry& entry);
