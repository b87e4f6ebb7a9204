#include "engine/pick12/pick_records.h"

#include <array>
#include <cstring>

#include <zlib.h>

uint16_t DetailChecksum(const PickDetail& detail) {
    // The eight doublings of the register fold back only what its top byte
    // held: the fold of each top byte is worked out once.
    static const std::array<uint32_t, 256> folds = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t top = 0; top < 256; ++top) {
            uint32_t reg = top << 16;
            for (int bit = 0; bit < 8; ++bit) {
                reg <<= 1;
                if (reg & 0x1000000u) reg ^= 0x1102100u;
            }
            table[top] = reg & 0xFFFF00u;
        }
        return table;
    }();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&detail);
    // Unsigned arithmetic: a signed register doubled after a negative byte
    // would overflow; the bits kept are the same either way, and no bit
    // above bit 23 ever comes back.
    uint32_t reg = 0;
    for (size_t i = 0; i < offsetof(PickDetail, Checksum); ++i) {
        reg = (reg + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[i])))) & 0xFFFFFFu;
        reg = ((reg << 8) & 0xFFFF00u) ^ folds[reg >> 16];
    }
    return static_cast<uint16_t>(reg >> 8);
}

void SealDetail(PickDetail& detail) {
    std::memset(detail.spare1359, 0, sizeof detail.spare1359);
    detail.Checksum = DetailChecksum(detail);
}

namespace {

constexpr char kSealMark[4] = {'P', 'k', 'C', '1'};

uint32_t ColumnCrc(const _ColHeader& heading, const TPick5ExtraInfo& extra) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(&heading), StoredHeadingLength);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(&extra), sizeof extra);
    return static_cast<uint32_t>(crc);
}

}  // namespace

void SealColumn(PickDetail& detail, const _ColHeader& heading, const TPick5ExtraInfo& extra) {
    std::memcpy(detail.SealMark, kSealMark, sizeof kSealMark);
    detail.SealCrc = ColumnCrc(heading, extra);
    SealDetail(detail);
}

bool HasColumnSeal(const PickDetail& detail) {
    return std::memcmp(detail.SealMark, kSealMark, sizeof kSealMark) == 0;
}

bool ColumnSealHolds(const PickDetail& detail, const _ColHeader& heading, const TPick5ExtraInfo& extra) {
    return HasColumnSeal(detail) && detail.SealCrc == ColumnCrc(heading, extra);
}
