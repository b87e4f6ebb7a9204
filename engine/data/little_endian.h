#pragma once
// Number fields of the stored data records, kept as their little-endian bytes so
// that a record struct is the file's image on any host. Every read decodes the
// bytes explicitly; floats are IEEE single precision, widened to double.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)

// On a little-endian host a field is read with one load: the compiler does
// not always merge the byte-wise form, and the start reads thousands of them.
template <typename Word, size_t Size>
inline Word LoadLittleEndian(const uint8_t (&b)[Size]) {
    static_assert(sizeof(Word) == Size);
    Word v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, b, sizeof v);
    } else {
        for (size_t i = Size; i-- > 0;) v = static_cast<Word>(v << 8 | b[i]);
    }
    return v;
}

struct LeU16 {
    uint8_t b[2];
    uint16_t get() const { return LoadLittleEndian<uint16_t>(b); }
    void set(uint16_t v) {
        b[0] = static_cast<uint8_t>(v);
        b[1] = static_cast<uint8_t>(v >> 8);
    }
};

struct LeI16 {
    uint8_t b[2];
    int16_t get() const { return static_cast<int16_t>(LoadLittleEndian<uint16_t>(b)); }
    void set(int16_t v) {
        auto u = static_cast<uint16_t>(v);
        b[0] = static_cast<uint8_t>(u);
        b[1] = static_cast<uint8_t>(u >> 8);
    }
};

struct LeU32 {
    uint8_t b[4];
    uint32_t get() const { return LoadLittleEndian<uint32_t>(b); }
    void set(uint32_t v) {
        for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

struct LeF32 {
    LeU32 bits;
    double get() const { return static_cast<double>(std::bit_cast<float>(bits.get())); }
    void set(double v) { bits.set(std::bit_cast<uint32_t>(static_cast<float>(v))); }
};

#pragma pack(pop)

static_assert(sizeof(LeU16) == 2 && sizeof(LeI16) == 2 && sizeof(LeU32) == 4 && sizeof(LeF32) == 4);
static_assert(alignof(LeU32) == 1 && alignof(LeF32) == 1);
static_assert(sizeof(float) == 4);

#pragma pack(push, 1)

struct LeI32 {
    LeU32 bits;
    int32_t get() const { return static_cast<int32_t>(bits.get()); }
    void set(int32_t v) { bits.set(static_cast<uint32_t>(v)); }
};

struct LeU64 {
    uint8_t b[8];
    uint64_t get() const { return LoadLittleEndian<uint64_t>(b); }
    void set(uint64_t v) {
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

struct LeI64 {
    LeU64 bits;
    int64_t get() const { return static_cast<int64_t>(bits.get()); }
    void set(int64_t v) { bits.set(static_cast<uint64_t>(v)); }
};

// IEEE double precision, kept exactly.
struct LeF64 {
    LeU64 bits;
    double get() const { return std::bit_cast<double>(bits.get()); }
    void set(double v) { bits.set(std::bit_cast<uint64_t>(v)); }
};

#pragma pack(pop)

static_assert(sizeof(LeI32) == 4 && sizeof(LeU64) == 8 && sizeof(LeI64) == 8 && sizeof(LeF64) == 8);
static_assert(alignof(LeI64) == 1 && alignof(LeF64) == 1);
