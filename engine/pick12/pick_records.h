#pragma once
// The records only the comparison store reads and writes: the column detail
// record of pick.dat and the batch entry of pick5c.000. The comparison header,
// column heading and extra information (TPick5Header, _ColHeader,
// TPick5ExtraInfo) are the engine's shared records (quote_records.h).

#include <cstddef>
#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/data/product_record.h"

#pragma pack(push, 1)

// Column detail record, 1,367 bytes, key c.k.1 of pick.dat (floats 32-bit,
// doubles 64-bit, little-endian):
//   0 RenAge  1 ConvAge  2 RatingFlag  3 RatingLine (30)  33 RatingCode (12,
//   byte 44 its terminator)  45 spare (18)  63 IsNearest  64 spare (22)
//   86 NoRateAndFee (per scale)  88 FeeBandYear (two per scale, 'c' = never)
//   92 Fee (three floats per scale)  116 FlatAmount  120 Monthly  143 Quarterly
//   166 SemiAnnual (23-byte modal blocks)  189 spare  190 JointChar
//   191 JointAmount  195 Comments (4 x 41)  359 Reference (2 x 13)
//   385 WaiverEndAge  386 Extended  387 Premium (current, guaranteed, waiver:
//   60 floats each)  1107 BeyondGuarantee (current, guaranteed: 60 bytes each)
//   1227 SealMark (4)  1231 SealCrc  1235 reserved (100)
//   1335 ExactFactor (monthly, quarterly, semi-annual)
//   1359 spare (6)  1365 Checksum of bytes 0..1364
// Bytes 1227..1334 are reserved in the file's layout and read by no one else;
// the column's seal lives in their first eight (see SealColumn).
struct PickDetail {
    static constexpr int Years = 60;
    static constexpr uint8_t NoBandChange = 'c';

    uint8_t RenAge;
    uint8_t ConvAge;
    uint8_t RatingFlag;
    char RatingLine[30];
    char RatingCode[12];
    uint8_t spare45[18];
    uint8_t IsNearest;
    uint8_t spare64[22];
    uint8_t NoRateAndFee[2];
    uint8_t FeeBandYear[2][2];
    float Fee[2][3];
    float FlatAmount;
    StoredModalBlock Monthly;
    StoredModalBlock Quarterly;
    StoredModalBlock SemiAnnual;
    uint8_t spare189;
    char JointChar;
    float JointAmount;
    char Comments[4][41];
    char Reference[2][13];
    uint8_t WaiverEndAge;
    uint8_t Extended;
    float Premium[3][Years];
    uint8_t BeyondGuarantee[2][Years];
    char SealMark[4];
    uint32_t SealCrc;
    uint8_t reserved1235[100];
    double ExactFactor[3];
    uint8_t spare1359[6];
    uint16_t Checksum;
};
static_assert(sizeof(PickDetail) == 1367);
static_assert(offsetof(PickDetail, RatingLine) == 3 && offsetof(PickDetail, RatingCode) == 33);
static_assert(offsetof(PickDetail, IsNearest) == 63 && offsetof(PickDetail, NoRateAndFee) == 86);
static_assert(offsetof(PickDetail, FeeBandYear) == 88 && offsetof(PickDetail, Fee) == 92);
static_assert(offsetof(PickDetail, FlatAmount) == 116 && offsetof(PickDetail, Monthly) == 120);
static_assert(offsetof(PickDetail, Quarterly) == 143 && offsetof(PickDetail, SemiAnnual) == 166);
static_assert(offsetof(PickDetail, JointChar) == 190 && offsetof(PickDetail, JointAmount) == 191);
static_assert(offsetof(PickDetail, Comments) == 195 && offsetof(PickDetail, Reference) == 359);
static_assert(offsetof(PickDetail, WaiverEndAge) == 385 && offsetof(PickDetail, Extended) == 386);
static_assert(offsetof(PickDetail, Premium) == 387 && offsetof(PickDetail, BeyondGuarantee) == 1107);
static_assert(offsetof(PickDetail, SealMark) == 1227 && offsetof(PickDetail, SealCrc) == 1231);
static_assert(offsetof(PickDetail, reserved1235) == 1235 && offsetof(PickDetail, ExactFactor) == 1335);
static_assert(offsetof(PickDetail, spare1359) == 1359 && offsetof(PickDetail, Checksum) == 1365);

// Batch entry, 168 bytes, key e of pick5c.000:
//   0 Description (67, at most 66 characters; empty when deleted)  67 InUse
//   68 Options (the quote options word when saved)  72 FiledClients (32-bit)
//   76 rest (92, never written by a save)
struct BatchEntry {
    static constexpr int DescriptionLength = 66;

    char Description[67];
    uint8_t InUse;
    uint32_t Options;
    int32_t FiledClients;
    uint8_t rest[92];
};
static_assert(sizeof(BatchEntry) == 168);
static_assert(offsetof(BatchEntry, InUse) == 67 && offsetof(BatchEntry, Options) == 68);
static_assert(offsetof(BatchEntry, FiledClients) == 72 && offsetof(BatchEntry, rest) == 76);

#pragma pack(pop)

// What pick.dat keeps of the shared records.
constexpr int StoredHeaderLength = 211;
constexpr int StoredHeadingLength = 815;
static_assert(StoredHeaderLength < static_cast<int>(sizeof(TPick5Header)));
static_assert(StoredHeadingLength == offsetof(_ColHeader, RenAge) + 14);

// The checksum of bytes 0..1364 of a detail record: a 32-bit register takes each
// byte sign-extended, then is doubled eight times, folded with 0x1102100 when
// bit 24 comes up, and kept to bits 8..23.
uint16_t DetailChecksum(const PickDetail& detail);

// Zeroes bytes 1359..1364 and stores the checksum.
void SealDetail(PickDetail& detail);

// A column's three records are checked as one: its detail record carries the
// mark "PkC1" and the CRC-32 of the heading's 815 stored bytes followed by the
// extra information's 82 bytes, and its own checksum covers both. A column
// whose records come from different filings, or one of whose records has
// changed on disk, no longer matches its seal. Columns filed before seals
// existed carry none and are taken as they are.
// SealColumn stores the seal, then the detail checksum.
void SealColumn(PickDetail& detail, const _ColHeader& heading, const TPick5ExtraInfo& extra);
bool HasColumnSeal(const PickDetail& detail);
// Whether the heading and extra information are those the seal was made for.
bool ColumnSealHolds(const PickDetail& detail, const _ColHeader& heading, const TPick5ExtraInfo& extra);
