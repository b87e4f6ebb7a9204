#include "engine/pick12/pick_records.h"

#include <cstring>

uint16_t DetailChecksum(const PickDetail& detail) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&detail);
    // Unsigned arithmetic: a signed register doubled after a negative byte
    // would overflow; the bits kept are the same either way.
    uint32_t reg = 0;
    for (size_t i = 0; i < offsetof(PickDetail, Checksum); ++i) {
        reg += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[i])));
        for (int bit = 0; bit < 8; ++bit) {
            reg <<= 1;
            if (reg & 0x1000000u) reg ^= 0x1102100u;
        }
        reg &= 0xFFFF00u;
    }
    return static_cast<uint16_t>(reg >> 8);
}

void SealDetail(PickDetail& detail) {
    std::memset(detail.spare1359, 0, sizeof detail.spare1359);
    detail.Checksum = DetailChecksum(detail);
}
