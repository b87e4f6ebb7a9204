#include "engine/data/decoded_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/base/case_insensitive_path.h"
#include "engine/base/info_data.h"
#include "engine/base/settled_times.h"
#include "engine/base/whole_file.h"

namespace {

constexpr char kMagic[8] = {'V', 'M', 'D', 'E', 'C', 'I', 'M', 'G'};
// Tables and numbers that a data file could never give are refused rather
// than trusted: the image is rewritten from the sources instead.
constexpr int32_t kMaxTableNumber = 1000000;
constexpr int32_t kMaxIssueAges = Rat::ValueCapacity;

// Reads forward through the image, every read checked against its end.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t size, size_t at) : bytes_(bytes), size_(size), at_(at) {}

    template <typename Fixed>
    bool Take(Fixed& out) {
        if (size_ - at_ < sizeof(Fixed)) return false;
        std::memcpy(&out, bytes_ + at_, sizeof(Fixed));
        at_ += sizeof(Fixed);
        return true;
    }
    bool Text(std::string_view& out) {
        LeU32 length;
        if (!Take(length) || size_ - at_ <= length.get() || bytes_[at_ + length.get()] != 0) return false;
        out = std::string_view(reinterpret_cast<const char*>(bytes_ + at_), length.get());
        at_ += length.get() + 1;
        return true;
    }
    // A fixed part where it stands, its fields read from the image rather
    // than copied out first (the fixed parts are byte arrays throughout).
    template <typename Fixed>
    const Fixed* At() {
        static_assert(alignof(Fixed) == 1);
        if (size_ - at_ < sizeof(Fixed)) return nullptr;
        const auto* fixed = reinterpret_cast<const Fixed*>(bytes_ + at_);
        at_ += sizeof(Fixed);
        return fixed;
    }
    // The next count bytes where they stand.
    bool Bytes(const uint8_t*& out, size_t count) {
        if (size_ - at_ < count) return false;
        out = bytes_ + at_;
        at_ += count;
        return true;
    }
    // A view of count values where they stand.
    bool Values(std::span<const LeF64>& out, int32_t count) {
        if ((size_ - at_) / sizeof(LeF64) < static_cast<size_t>(count)) return false;
        out = std::span<const LeF64>(reinterpret_cast<const LeF64*>(bytes_ + at_), static_cast<size_t>(count));
        at_ += sizeof(LeF64) * static_cast<size_t>(count);
        return true;
    }
    size_t Left() const { return size_ - at_; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_;
};

ImageSource SourceFrom(const ImageSourceStamp& stamp) {
    return {stamp.size.get(),           stamp.modifiedSeconds.get(), stamp.modifiedNanoseconds.get(),
            stamp.changedSeconds.get(), stamp.changedNanoseconds.get(), stamp.inode.get(),
            stamp.device.get()};
}

bool Bounded(int32_t value) { return value >= -kMaxTableNumber && value <= kMaxTableNumber; }

// A table's combination as stored; its fields are checked where it is read.
ClassCombination CombinationOf(const RopImageTableFixed& fixed) {
    ClassCombination c;
    c.sex = fixed.sex.get();
    c.column = fixed.column.get();
    c.classIndex = fixed.classIndex.get();
    c.classLetter = fixed.classLetter.get();
    c.preferred = fixed.preferred.get();
    c.smoker = fixed.smoker.get();
    c.numBands = fixed.numBands.get();
    c.band = fixed.band.get();
    c.bandLimit = static_cast<float>(fixed.bandLimit.get());
    c.variant = fixed.variant.get();
    c.numVariants = fixed.numVariants.get();
    c.firstAge = fixed.firstAge.get();
    c.numAges = fixed.numAges.get();
    return c;
}

// The fields of a table's fixed part as stored, in their order: all but the
// band limit are whole numbers.
constexpr size_t kTableFields = sizeof(RopImageTableFixed) / sizeof(LeI32);
constexpr size_t kBandLimitField = offsetof(RopImageTableFixed, bandLimit) / sizeof(LeI32);
static_assert(offsetof(RopImageTableFixed, count) / sizeof(LeI32) == kTableFields - 1);

bool CheckTable(Cursor& cursor) {
    const RopImageTableFixed* stored = cursor.At<RopImageTableFixed>();
    if (!stored) return false;
    // A table's name is built from its numbers and its ages reckoned from the
    // first. Every field is checked at once, without a branch per field: a
    // start checks thousands of tables.
    const auto* fields = reinterpret_cast<const LeI32*>(stored);
    uint32_t outside = 0;
    for (size_t i = 0; i + 1 < kTableFields; ++i) {
        const uint32_t shifted = static_cast<uint32_t>(fields[i].get()) + static_cast<uint32_t>(kMaxTableNumber);
        outside |= i == kBandLimitField ? 0 : static_cast<uint32_t>(shifted > 2u * kMaxTableNumber);
    }
    const int32_t count = stored->count.get();
    if (outside != 0 || count < 0 || count > Rat::ValueCapacity) return false;
    std::span<const LeF64> values;
    return cursor.Values(values, count);
}

// The record's tables are counted against tablesLeft, what the image declares
// for the records not yet read, and found in the tables' bytes from tablesAt
// on; they are checked only when the record is put in use.
bool DecodeRop(Cursor& cursor, StoredRop& record, uint32_t& tablesLeft, std::span<const uint8_t> tables,
               size_t& tablesAt) {
    const RopImageFixed* stored = cursor.At<RopImageFixed>();
    if (!stored || !cursor.Text(record.key)) return false;
    record.fixed = stored;
    const RopImageFixed& fixed = *stored;
    record.position = fixed.position.get();
    if (fixed.flags >> 7) return false;
    const int32_t numBands = fixed.numBands.get();
    const int32_t issueAgeMin = fixed.issueAgeMin.get();
    const int32_t issueAgeMax = fixed.issueAgeMax.get();
    // What reading the record checks.
    if (numBands < 0 || numBands > static_cast<int32_t>(std::size(fixed.bandLimits))) return false;
    if (!Bounded(issueAgeMin) || !Bounded(issueAgeMax)) return false;
    if (issueAgeMax - issueAgeMin + 1 > kMaxIssueAges) return false;
    const uint32_t count = fixed.tableCount.get();
    const uint32_t size = fixed.tablesSize.get();
    if (count > tablesLeft || size > tables.size() - tablesAt || size / sizeof(RopImageTableFixed) < count)
        return false;
    tablesLeft -= count;
    record.tableCount = count;
    record.tables = tables.data() + tablesAt;
    record.tablesSize = size;
    tablesAt += size;
    return true;
}

bool DecodeCompany(Cursor& cursor, StoredCompany& record) {
    const CompanyImageFixed* stored = cursor.At<CompanyImageFixed>();
    if (!stored) return false;
    const CompanyImageFixed& fixed = *stored;
    record.position = fixed.position.get();
    const uint32_t decoded = fixed.decoded.get();
    if (decoded > 1) return false;
    record.decoded = decoded == 1;
    record.fixed = stored;
    // Where each text stands follows from the lengths alone.
    const size_t count = record.decoded ? CompanyImageFixed::TextCount : 2;
    // The lengths summed two to a word: a start sums them for every company.
    static_assert(CompanyImageFixed::TextCount % 2 == 0);
    const auto* pairs = reinterpret_cast<const LeU64*>(fixed.textLengths);
    uint64_t total = 0;
    for (size_t i = 0; i < CompanyImageFixed::TextCount / 2; ++i) {
        const uint64_t pair = pairs[i].get();
        total += (pair & 0xFFFFFFFFu) + (pair >> 32);
    }
    const uint32_t lengths[2] = {fixed.textLengths[0].get(), fixed.textLengths[1].get()};
    // A record that did not decode holds only its code and name.
    if (!record.decoded && total != uint64_t{lengths[0]} + lengths[1]) return false;
    total += count;
    const uint8_t* texts = nullptr;
    if (total > cursor.Left() || !cursor.Bytes(texts, static_cast<size_t>(total))) return false;
    // The code and name serve the index and are checked now; each of the
    // other texts is checked for its zero when it is asked for.
    if (texts[lengths[0]] != 0 || texts[lengths[0] + 1 + lengths[1]] != 0) return false;
    const char* first = reinterpret_cast<const char*>(texts);
    record.code = std::string_view(first, lengths[0]);
    record.name = std::string_view(first + lengths[0] + 1, lengths[1]);
    record.texts = first + lengths[0] + lengths[1] + 2;
    return true;
}

}  // namespace

bool StoredRop::Intact() const {
    if (DecodedImageChecksum(tables, tablesSize) != fixed->tablesChecksum.get()) return false;
    Cursor cursor(tables, tablesSize, 0);
    for (uint32_t i = 0; i < tableCount; ++i)
        if (!CheckTable(cursor)) return false;
    return cursor.Left() == 0;
}

std::string_view StoredCompany::Text(size_t i) const {
    if (!decoded || i >= static_cast<size_t>(CompanyImageRecord::TextCount)) return {};
    size_t at = 0;
    for (size_t j = 0; j < i; ++j) at += fixed->textLengths[2 + j].get() + 1;
    const size_t length = fixed->textLengths[2 + i].get();
    // Within the record's bytes, as the lengths were checked to be; one not
    // ended by its zero is no text.
    if (texts[at + length] != 0) return {};
    return std::string_view(texts + at, length);
}

CompanyFigures StoredCompany::Figures() const {
    CompanyFigures figures;
    if (!decoded) return figures;
    static_assert(sizeof(CompanyImageFixed::numbers) / sizeof(LeI32) == 10);
    figures.stateProv = fixed->numbers[0].get();
    figures.bestRating = fixed->numbers[1].get();
    figures.bestCat = fixed->numbers[2].get();
    figures.bestOutlook = fixed->numbers[3].get();
    figures.bestAction = fixed->numbers[4].get();
    figures.bestMod = fixed->numbers[5].get();
    figures.bestAffiliation = fixed->numbers[6].get();
    figures.spRating = fixed->numbers[7].get();
    figures.spOutlook = fixed->numbers[8].get();
    figures.spModifiers = fixed->numbers[9].get();
    figures.bestDate = fixed->bestDate.get();
    figures.spDate = fixed->spDate.get();
    return figures;
}

CompanyImageRecord StoredCompany::Record() const {
    CompanyImageRecord record;
    record.position = position;
    record.code = code;
    record.name = name;
    record.decoded = decoded;
    if (decoded) {
        for (size_t i = 0; i < record.texts.size(); ++i) record.texts[i] = Text(i);
        record.figures = Figures();
    }
    return record;
}

RopImageTable StoredRop::TableAt(const uint8_t* at) {
    const auto* fixed = reinterpret_cast<const RopImageTableFixed*>(at);
    static_assert(alignof(RopImageTableFixed) == 1 && alignof(LeF64) == 1);
    return {CombinationOf(*fixed), std::span<const LeF64>(reinterpret_cast<const LeF64*>(at + sizeof *fixed),
                                                          static_cast<size_t>(fixed->count.get()))};
}

RopImageRecord StoredRop::Numbers() const {
    RopImageRecord record;
    record.position = position;
    record.key = key;
    record.category = static_cast<char>(fixed->category);
    record.rounding = static_cast<char>(fixed->rounding);
    const uint8_t flags = fixed->flags;
    record.appliesToPremium = flags & 1;
    record.applyToFee = flags >> 1 & 1;
    record.applyToWaiver = flags >> 2 & 1;
    record.usesMaleAndFemale = flags >> 3 & 1;
    record.usesUniSex = flags >> 4 & 1;
    record.smokingTable = flags >> 5 & 1;
    record.prefTable = flags >> 6 & 1;
    record.issueAgeMin = fixed->issueAgeMin.get();
    record.issueAgeMax = fixed->issueAgeMax.get();
    record.numBands = fixed->numBands.get();
    record.numTables = fixed->numTables.get();
    for (size_t i = 0; i < record.bandLimits.size(); ++i) record.bandLimits[i] = fixed->bandLimits[i].get();
    return record;
}

RopImageRecord StoredRop::Record() const {
    RopImageRecord record = Numbers();
    std::vector<std::pair<ClassCombination, std::vector<double>>> tables;
    ForEachTable([&](const RopImageTable& table) {
        std::vector<double> values;
        for (const LeF64& value : table.values) values.push_back(value.get());
        tables.emplace_back(table.combination, std::move(values));
    });
    KeepRopTables(record, tables);
    return record;
}

std::vector<RopImageRecord> DecodedImage::RopRecords() const {
    std::vector<RopImageRecord> records;
    records.reserve(rops_.size());
    for (const StoredRop& rop : rops_) records.push_back(rop.Record());
    return records;
}

std::vector<CompanyImageRecord> DecodedImage::CompanyRecords() const {
    std::vector<CompanyImageRecord> records;
    records.reserve(companies_.size());
    for (const StoredCompany& company : companies_) records.push_back(company.Record());
    return records;
}

ImageSource ImageSource::Of(const char* path) {
    struct stat st {};
    const bool found = ::stat(NativeSeparators(path).c_str(), &st) == 0 || ::stat(NativePath(path).c_str(), &st) == 0;
    if (!found || !S_ISREG(st.st_mode)) return {};
    return {static_cast<int64_t>(st.st_size),       static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec),  static_cast<int64_t>(st.st_ctim.tv_sec),
            static_cast<int64_t>(st.st_ctim.tv_nsec),  static_cast<int64_t>(st.st_ino),
            static_cast<int64_t>(st.st_dev)};
}

bool ImageSource::SettledFor(int64_t seconds) const {
    return TimesSettled(modifiedSeconds, changedSeconds, changedNanoseconds, seconds);
}

namespace {

// Eight independent lanes of eight-byte words, each word keyed and its halves
// multiplied into its lane while the word itself is added to the neighbouring
// lane: no lane waits on a multiplication, the loop runs as fast as the bytes
// come, and any one changed word changes a lane by its difference. A start
// reads the whole image through it.
constexpr size_t kLanes = 8;
constexpr size_t kBlock = 8 * kLanes;
constexpr uint64_t kKeys[kLanes] = {0xBE4BA423396CFEB8ull, 0x1CAD21F72C81017Cull, 0xDB979083E96DD4DEull,
                                    0x1F67B3B7A4A44072ull, 0x78E5C0CC4EE679CBull, 0x2172FFCC7DD05A82ull,
                                    0x8E2443F7744608B8ull, 0x4C263A81E69035E0ull};
constexpr uint64_t kPrime = 0x9E3779B185EBCA87ull;

// The lanes over every whole block; returns the bytes they took.
size_t PortableLanes(const uint8_t* bytes, size_t size, uint64_t (&lanes)[kLanes]) {
    const auto word = [bytes](size_t at) {
        LeU64 stored;
        std::memcpy(&stored, bytes + at, 8);
        return stored.get();
    };
    const auto product = [](uint64_t word, uint64_t key) {
        const uint64_t keyed = word ^ key;
        return (keyed & 0xFFFFFFFFull) * (keyed >> 32);
    };
    // Written out lane by lane, so that every lane stays in a register.
    uint64_t l0 = lanes[0], l1 = lanes[1], l2 = lanes[2], l3 = lanes[3];
    uint64_t l4 = lanes[4], l5 = lanes[5], l6 = lanes[6], l7 = lanes[7];
    size_t at = 0;
    for (; size - at >= kBlock; at += kBlock) {
        const uint64_t w0 = word(at), w1 = word(at + 8), w2 = word(at + 16), w3 = word(at + 24);
        const uint64_t w4 = word(at + 32), w5 = word(at + 40), w6 = word(at + 48), w7 = word(at + 56);
        l0 += product(w0, kKeys[0]) + w1;
        l1 += product(w1, kKeys[1]) + w0;
        l2 += product(w2, kKeys[2]) + w3;
        l3 += product(w3, kKeys[3]) + w2;
        l4 += product(w4, kKeys[4]) + w5;
        l5 += product(w5, kKeys[5]) + w4;
        l6 += product(w6, kKeys[6]) + w7;
        l7 += product(w7, kKeys[7]) + w6;
    }
    lanes[0] = l0, lanes[1] = l1, lanes[2] = l2, lanes[3] = l3;
    lanes[4] = l4, lanes[5] = l5, lanes[6] = l6, lanes[7] = l7;
    return at;
}

#if defined(__SSE2__)
// The same lanes two to a register: every x86-64 processor has these
// instructions, and each one does the work of two scalar ones. The words are
// little-endian, as the processor reads them.
size_t VectorLanes(const uint8_t* bytes, size_t size, uint64_t (&lanes)[kLanes]) {
    const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
    const __m128i k01 = load(kKeys), k23 = load(kKeys + 2), k45 = load(kKeys + 4), k67 = load(kKeys + 6);
    __m128i a01 = load(lanes), a23 = load(lanes + 2), a45 = load(lanes + 4), a67 = load(lanes + 6);
    const auto step = [](__m128i& lane, __m128i words, __m128i key) {
        const __m128i keyed = _mm_xor_si128(words, key);
        const __m128i product = _mm_mul_epu32(keyed, _mm_srli_epi64(keyed, 32));
        const __m128i swapped = _mm_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
        lane = _mm_add_epi64(lane, _mm_add_epi64(product, swapped));
    };
    size_t at = 0;
    for (; size - at >= kBlock; at += kBlock) {
        step(a01, load(bytes + at), k01);
        step(a23, load(bytes + at + 16), k23);
        step(a45, load(bytes + at + 32), k45);
        step(a67, load(bytes + at + 48), k67);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), a01);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 2), a23);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4), a45);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 6), a67);
    return at;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define VELLOMARK_WIDE_LANES 1
// The same lanes four to a register, for processors that have the wider
// instructions: a start sums the whole image, and this takes a sixth off.
__attribute__((target("avx2"))) size_t WideLanes(const uint8_t* bytes, size_t size, uint64_t (&lanes)[kLanes]) {
    const __m256i k0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKeys));
    const __m256i k1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKeys + 4));
    __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
    __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 4));
    size_t at = 0;
    for (; size - at >= kBlock; at += kBlock) {
        // Written out: a helper would not take this function's instructions.
        const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
        const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 32));
        const __m256i x0 = _mm256_xor_si256(w0, k0);
        const __m256i x1 = _mm256_xor_si256(w1, k1);
        const __m256i p0 = _mm256_mul_epu32(x0, _mm256_srli_epi64(x0, 32));
        const __m256i p1 = _mm256_mul_epu32(x1, _mm256_srli_epi64(x1, 32));
        a0 = _mm256_add_epi64(a0, _mm256_add_epi64(p0, _mm256_shuffle_epi32(w0, _MM_SHUFFLE(1, 0, 3, 2))));
        a1 = _mm256_add_epi64(a1, _mm256_add_epi64(p1, _mm256_shuffle_epi32(w1, _MM_SHUFFLE(1, 0, 3, 2))));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), a0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + 4), a1);
    return at;
}


bool HasWideLanes() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

uint64_t Checksum(const uint8_t* bytes, size_t size, ChecksumInstructions instructions) {
    uint64_t lanes[kLanes];
    for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = kKeys[lane] ^ size;
    size_t at = 0;
    switch (instructions) {
#if defined(VELLOMARK_WIDE_LANES)
        case ChecksumInstructions::Quads:
            if (HasWideLanes()) {
                at = WideLanes(bytes, size, lanes);
                break;
            }
            [[fallthrough]];
#endif
#if defined(__SSE2__)
        case ChecksumInstructions::Pairs:
            at = VectorLanes(bytes, size, lanes);
            break;
#endif
        default:
            at = PortableLanes(bytes, size, lanes);
    }
    uint64_t hash = size * kPrime;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        hash ^= lanes[lane];
        hash *= kPrime;
        hash ^= hash >> 31;
    }
    for (; at < size; ++at) hash = (hash ^ bytes[at]) * 0x100000001B3ull;
    hash ^= hash >> 29;
    hash *= kPrime;
    return hash ^ hash >> 32;
}

}  // namespace

uint64_t DecodedImageChecksum(const uint8_t* bytes, size_t size) {
    return Checksum(bytes, size, ChecksumInstructions::Quads);
}

uint64_t DecodedImageChecksumBy(ChecksumInstructions instructions, const uint8_t* bytes, size_t size) {
    return Checksum(bytes, size, instructions);
}

std::string DecodedImage::FileNameFor(const char* dataFolder, char criticalIllnessCode) {
    return std::string(dataFolder ? dataFolder : "") + "DECODED." + criticalIllnessCode + "00";
}

std::unique_ptr<DecodedImage> DecodedImage::Read(const char* path) {
    // The name as written first: resolving it without regard to case asks more.
    int descriptor = ::open(NativeSeparators(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) descriptor = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat st {};
    const bool usable = ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                        st.st_size <= static_cast<off_t>(UINT32_MAX);
    const size_t size = usable ? static_cast<size_t>(st.st_size) : 0;
    // Copied, not mapped: the records are used where they stand for as long
    // as the engine runs, and a mapped file cut short in place meanwhile
    // would end the program at the next touch of a page past its end. One
    // cut short while it is read is refused here.
    std::shared_ptr<uint8_t[]> copy(usable ? new uint8_t[size] : nullptr);
    const bool whole = usable && ReadFileAt(descriptor, copy.get(), size, 0) == size;
    ::close(descriptor);
    if (!whole) return nullptr;
    std::shared_ptr<const uint8_t> bytes(copy, copy.get());
    std::unique_ptr<DecodedImage> image = Parse(std::move(bytes), size);
    if (image) {
        image->device_ = static_cast<uint64_t>(st.st_dev);
        image->inode_ = static_cast<uint64_t>(st.st_ino);
    }
    return image;
}

std::unique_ptr<DecodedImage> DecodedImage::Parse(std::vector<uint8_t> bytes) {
    std::shared_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    return Parse(std::shared_ptr<const uint8_t>(copy, copy.get()), bytes.size());
}

std::unique_ptr<DecodedImage> DecodedImage::Parse(std::shared_ptr<const uint8_t> bytes, size_t size) {
    std::unique_ptr<DecodedImage> image(new DecodedImage);
    image->bytes_ = std::move(bytes);
    image->size_ = size;
    if (!image->Decode()) return nullptr;
    return image;
}

bool DecodedImage::Decode() {
    DecodedImageHeader header;
    if (size_ < sizeof header) return false;
    std::memcpy(&header, bytes_.get(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return false;
    if (header.version.get() != DecodedImageVersion || header.fileSize.get() != size_) return false;
    const uint32_t folderRecord = header.folderRecordSize.get();
    const uint32_t ropTables = header.ropTablesSize.get();
    if (folderRecord > size_ - sizeof header || ropTables > size_ - sizeof header - folderRecord) return false;
    const size_t covered = size_ - folderRecord - ropTables;
    if (header.checksum.get() !=
        DecodedImageChecksum(bytes_.get() + DecodedImageChecksumFrom, covered - DecodedImageChecksumFrom))
        return false;
    folderRecord_ = std::span<const uint8_t>(bytes_.get() + covered + ropTables, folderRecord);
    const std::span<const uint8_t> tablesBytes(bytes_.get() + covered, ropTables);
    sources_.company = SourceFrom(header.company);
    sources_.rop = SourceFrom(header.rop);
    sources_.companyChecksum = header.companyChecksum.get();

    const uint32_t companies = header.companyCount.get();
    const uint32_t rops = header.ropCount.get();
    const uint32_t dates = header.lastBestDateCount.get();
    if (companies > InfoData_::MaxRecords || rops > InfoData_::MaxRecords || dates > InfoData_::MaxRecords)
        return false;
    Cursor cursor(bytes_.get(), covered, sizeof header);
    LeF64 date{};
    if (!cursor.Take(date)) return false;
    lastBestDate_.date = date.get();
    lastBestDate_.positions.resize(dates);
    for (int32_t& position : lastBestDate_.positions) {
        LeI32 stored{};
        if (!cursor.Take(stored)) return false;
        position = stored.get();
    }
    // Each record made whole before it is stored: clearing the elements
    // first cost more than reading them.
    companies_.reserve(companies);
    for (uint32_t i = 0; i < companies; ++i) {
        StoredCompany record;
        if (!DecodeCompany(cursor, record)) return false;
        companies_.push_back(record);
    }
    LeU32 tables{};
    if (!cursor.Take(tables) || tables.get() > ropTables / sizeof(RopImageTableFixed)) return false;
    uint32_t tablesLeft = tables.get();
    size_t tablesAt = 0;
    rops_.reserve(rops);
    for (uint32_t i = 0; i < rops; ++i) {
        StoredRop record;
        if (!DecodeRop(cursor, record, tablesLeft, tablesBytes, tablesAt)) return false;
        rops_.push_back(record);
    }
    return tablesLeft == 0 && tablesAt == ropTables && cursor.Left() == 0;
}
