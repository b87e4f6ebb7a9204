#pragma once
// The start-up image: the company records of COMPANY.DAT and the
// return-of-premium records of ROPFT.<code>00 as they decode, kept in the data
// folder beside the product indexes as DECODED.<code>00, so that a start reads
// them back instead of decoding every typed record again. The engine writes it
// when it decoded the source files itself (after an index rebuild, or when no
// image fitted) and uses it only while it fits the sources: their sizes,
// modification and inode change times, inodes and devices and the layout
// version are those it was written from. Anything else falls back to the
// source files. The identity of COMPANY.DAT is strong enough that a start
// which finds it unchanged takes the file's checksum from the image instead of
// reading the file: no program can set an inode change time back, so a file
// rewritten with its old modification time restored is still noticed.
//
// Layout, all numbers little-endian:
//   0    DecodedImageHeader (160 bytes)
//   160  the date of the "LastBestDate" sections (8 bytes, a day count), then
//        the position of each (4 bytes each)
//   ...  the company records, in index order: each a CompanyImageFixed, then its
//        texts: code, name and, when decoded, the 16 text fields, each its
//        bytes and a zero byte (the lengths stand in the fixed part, so that
//        the texts of a record are found without reading them one by one)
//   ...  the number of return-of-premium tables of all records (4 bytes)
//   ...  the return-of-premium records, in index order: each a RopImageFixed
//        and its key (a text)
//   ...  the return-of-premium tables, ropTablesSize bytes: each record's in
//        turn, each table a RopImageTableFixed followed by its values (8 bytes
//        each). A start uses none of them, so the image's checksum leaves them
//        out: each record's tables have a checksum of their own, in its fixed
//        part, checked with them when a quote first puts the record in use.
//   ...  room for the data folder's names (folder_record.h), the last
//        folderRecordSize bytes: written in place by a later start, so no
//        checksum covers it.
// A text of a return-of-premium record is a 4-byte length, that many bytes and
// a zero byte. Every text ends in a zero, so that a view of it serves where a
// text ending in a zero is wanted. The image's checksum covers every byte from
// offset 16 up to the return-of-premium tables.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/image_records.h"
#include "engine/data/little_endian.h"

constexpr uint32_t DecodedImageVersion = 7;

#pragma pack(push, 1)

// What identifies the version of a source file: 56 bytes, size -1 when the
// file is absent. 0 size, 8 modification and 24 inode change time (seconds,
// nanoseconds), 40 inode, 48 device.
struct ImageSourceStamp {
    LeI64 size;
    LeI64 modifiedSeconds;
    LeI64 modifiedNanoseconds;
    LeI64 changedSeconds;
    LeI64 changedNanoseconds;
    LeI64 inode;
    LeI64 device;
};
static_assert(sizeof(ImageSourceStamp) == 56);
static_assert(offsetof(ImageSourceStamp, changedSeconds) == 24 && offsetof(ImageSourceStamp, device) == 48);

// 0 "VMDECIMG", 8 checksum, 16 layout version, 20 size of the whole file,
// 24 COMPANY.DAT's stamp, 80 ROPFT's stamp, 136 COMPANY.DAT's checksum,
// 140 company records, 144 return-of-premium records, 148 "LastBestDate"
// sections, 152 the size of the room for the folder's names at the end, 156
// the size of the return-of-premium tables before it.
struct DecodedImageHeader {
    char magic[8];
    LeU64 checksum;
    LeU32 version;
    LeU32 fileSize;
    ImageSourceStamp company;
    ImageSourceStamp rop;
    LeU32 companyChecksum;
    LeU32 companyCount;
    LeU32 ropCount;
    LeU32 lastBestDateCount;
    LeU32 folderRecordSize;
    LeU32 ropTablesSize;
};
static_assert(sizeof(DecodedImageHeader) == 160);
static_assert(offsetof(DecodedImageHeader, checksum) == 8 && offsetof(DecodedImageHeader, version) == 16);
static_assert(offsetof(DecodedImageHeader, fileSize) == 20 && offsetof(DecodedImageHeader, company) == 24);
static_assert(offsetof(DecodedImageHeader, rop) == 80 && offsetof(DecodedImageHeader, companyChecksum) == 136);
static_assert(offsetof(DecodedImageHeader, companyCount) == 140 && offsetof(DecodedImageHeader, ropCount) == 144);
static_assert(offsetof(DecodedImageHeader, lastBestDateCount) == 148);
static_assert(offsetof(DecodedImageHeader, folderRecordSize) == 152);
static_assert(offsetof(DecodedImageHeader, ropTablesSize) == 156);
constexpr size_t DecodedImageChecksumFrom = offsetof(DecodedImageHeader, version);

// 0 index position, 4 1 when decoded (else 0), 8 the ten numbers (stateProv,
// bestRating, bestCat, bestOutlook, bestAction, bestMod, bestAffiliation,
// spRating, spOutlook, spModifiers), 48 best date and 56 S&P date in seconds,
// 64 the lengths of the texts that follow: code, name, then the 16 text
// fields (0 for a record that did not decode, which holds none of them).
struct CompanyImageFixed {
    static constexpr size_t TextCount = 18;
    LeI32 position;
    LeU32 decoded;
    LeI32 numbers[10];
    LeI64 bestDate;
    LeI64 spDate;
    LeU32 textLengths[TextCount];
};
static_assert(sizeof(CompanyImageFixed) == 136);
static_assert(offsetof(CompanyImageFixed, numbers) == 8 && offsetof(CompanyImageFixed, bestDate) == 48);
static_assert(offsetof(CompanyImageFixed, textLengths) == 64);
static_assert(CompanyImageFixed::TextCount == 2 + CompanyImageRecord::TextCount);

// 0 index position, 4 category letter, 5 rounding letter, 6 flags (bit 0
// applies to premium, 1 to the fee, 2 to the waiver, 3 male and female, 4
// unisex, 5 smoker tables, 6 preferred tables), 7 zero, 8 first and 12 last
// issue age, 16 bands, 20 tables the record names, 24 six band limits, 72
// the record's tables, 76 the bytes they take and 80 their checksum.
struct RopImageFixed {
    LeI32 position;
    uint8_t category;
    uint8_t rounding;
    uint8_t flags;
    uint8_t reserved7;
    LeI32 issueAgeMin;
    LeI32 issueAgeMax;
    LeI32 numBands;
    LeI32 numTables;
    LeF64 bandLimits[6];
    LeU32 tableCount;
    LeU32 tablesSize;
    LeU64 tablesChecksum;
};
static_assert(sizeof(RopImageFixed) == 88);
static_assert(offsetof(RopImageFixed, flags) == 6 && offsetof(RopImageFixed, issueAgeMin) == 8);
static_assert(offsetof(RopImageFixed, bandLimits) == 24 && offsetof(RopImageFixed, tableCount) == 72);
static_assert(offsetof(RopImageFixed, tablesSize) == 76 && offsetof(RopImageFixed, tablesChecksum) == 80);

// A table's combination: 0 sex, 4 column, 8 class index, 12 class letter, 16
// preferred, 20 smoker, 24 bands, 28 band, 32 band limit (single precision),
// 36 variant, 40 variants, 44 first age, 48 ages; 52 the number of values
// that follow.
struct RopImageTableFixed {
    LeI32 sex;
    LeI32 column;
    LeI32 classIndex;
    LeI32 classLetter;
    LeI32 preferred;
    LeI32 smoker;
    LeI32 numBands;
    LeI32 band;
    LeF32 bandLimit;
    LeI32 variant;
    LeI32 numVariants;
    LeI32 firstAge;
    LeI32 numAges;
    LeI32 count;
};
static_assert(sizeof(RopImageTableFixed) == 56);
static_assert(offsetof(RopImageTableFixed, bandLimit) == 32 && offsetof(RopImageTableFixed, count) == 52);

#pragma pack(pop)

// A company record of the image where it stands: its place and code are
// taken out when the image is read, its texts and figures only when the
// record is loaded, so that a start writes no copy of them.
struct StoredCompany {
    int32_t position = 0;
    // False: the record did not decode; loading it reads the file again.
    bool decoded = false;
    std::string_view code;
    std::string_view name;
    // The record's fixed part and the first of its 16 text fields (each its
    // bytes and a zero byte), as checked when the image was read.
    const CompanyImageFixed* fixed = nullptr;
    const char* texts = nullptr;

    // Text field i (below CompanyImageRecord::TextCount) of a decoded record;
    // empty when the image holds it without its ending zero.
    std::string_view Text(size_t i) const;
    CompanyFigures Figures() const;
    // The whole record, its texts views of the image.
    CompanyImageRecord Record() const;
};

// A return-of-premium record of the image where it stands: its numbers and
// tables are read from the image when the record is put in use, so that a
// start writes no copy of them. Its fixed part and key are checked when the
// image is read, its tables only by Intact().
struct StoredRop {
    int32_t position = 0;
    uint32_t tableCount = 0;
    std::string_view key;
    const RopImageFixed* fixed = nullptr;
    // The record's tables: the first table's fixed part, its values after it,
    // then the next table.
    const uint8_t* tables = nullptr;
    uint32_t tablesSize = 0;

    // The record's numbers and flags, without tables.
    RopImageRecord Numbers() const;
    // The tables as written: their checksum holds, each is a table a file
    // could give, and together they fill their bytes.
    bool Intact() const;
    // Each table in turn, first of the list first: fn(const RopImageTable&).
    // Of a record not Intact(), only the tables that lie within its bytes.
    template <typename Fn>
    void ForEachTable(Fn&& fn) const {
        size_t at = 0;
        for (uint32_t i = 0; i < tableCount && tablesSize - at >= sizeof(RopImageTableFixed); ++i) {
            const int32_t count = reinterpret_cast<const RopImageTableFixed*>(tables + at)->count.get();
            if (count < 0 ||
                static_cast<size_t>(count) > (tablesSize - at - sizeof(RopImageTableFixed)) / sizeof(LeF64))
                return;
            const RopImageTable table = TableAt(tables + at);
            at += sizeof(RopImageTableFixed) + sizeof(LeF64) * table.values.size();
            fn(table);
        }
    }
    // The whole record, its tables its own.
    RopImageRecord Record() const;

    static RopImageTable TableAt(const uint8_t* at);
};

// The identity of a source file now (size -1 when it is absent).
struct ImageSource {
    int64_t size = -1;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    int64_t inode = 0;
    int64_t device = 0;
    bool operator==(const ImageSource&) const = default;

    static ImageSource Of(const char* path);
    // Modified at least seconds before now, and its inode changed before the
    // current tick of the clock the file system stamps with, so that a
    // rewrite within the granularity of either time cannot go unseen.
    bool SettledFor(int64_t seconds) const;
};

// What an image was written from.
struct ImageSources {
    ImageSource company;
    ImageSource rop;
    uint32_t companyChecksum = 0;
    bool operator==(const ImageSources&) const = default;
};

// The checksum of an image's bytes from DecodedImageChecksumFrom on, with
// the widest vector instructions the processor has.
uint64_t DecodedImageChecksum(const uint8_t* bytes, size_t size);
// The same sum with the given instructions, or the widest narrower ones the
// processor has: every way must give what the portable one gives.
enum class ChecksumInstructions { Portable, Pairs, Quads };
uint64_t DecodedImageChecksumBy(ChecksumInstructions instructions, const uint8_t* bytes, size_t size);

// A start-up image read back, its records checked and decoded.
class DecodedImage {
public:
    // "DECODED." + the critical-illness code + "00" after the data folder.
    static std::string FileNameFor(const char* dataFolder, char criticalIllnessCode);

    // The image in the file, or null when it is missing, damaged in any way,
    // or of another layout.
    static std::unique_ptr<DecodedImage> Read(const char* path);
    // The same for bytes in memory.
    static std::unique_ptr<DecodedImage> Parse(std::vector<uint8_t> bytes);

    const ImageSources& Sources() const { return sources_; }
    // Views of the image's own bytes: valid while the image lives.
    const LastBestDateImage& LastBestDate() const { return lastBestDate_; }
    const std::vector<StoredCompany>& Companies() const { return companies_; }
    // Every company record whole, as a writer takes them.
    std::vector<CompanyImageRecord> CompanyRecords() const;
    const std::vector<StoredRop>& Rops() const { return rops_; }
    // Every return-of-premium record whole, as a writer takes them.
    std::vector<RopImageRecord> RopRecords() const;
    // The room for the folder's names: where it starts in the file, and its
    // bytes as they were when the image was read (not checked).
    size_t FolderRecordOffset() const { return size_ - folderRecord_.size(); }
    std::span<const uint8_t> FolderRecord() const { return folderRecord_; }
    // All of the image's bytes, which its records' texts are views of.
    std::span<const char> Bytes() const {
        return std::span<const char>(reinterpret_cast<const char*>(bytes_.get()), size_);
    }
    // The file the image was read from (0 and 0 for bytes parsed from memory).
    uint64_t Device() const { return device_; }
    uint64_t Inode() const { return inode_; }

private:
    DecodedImage() = default;
    static std::unique_ptr<DecodedImage> Parse(std::shared_ptr<const uint8_t> bytes, size_t size);
    bool Decode();

    // The file's bytes, or a copy of bytes parsed from memory.
    std::shared_ptr<const uint8_t> bytes_;
    size_t size_ = 0;
    ImageSources sources_;
    LastBestDateImage lastBestDate_;
    std::vector<StoredCompany> companies_;
    std::vector<StoredRop> rops_;
    std::span<const uint8_t> folderRecord_;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};
