#pragma once
// Booleans as stored in packed records: one byte with true as 255, or 16 bits with
// true as -1. Any non-zero value reads as true.

#include <cstdint>

// Alignment 1: these sit at odd offsets inside packed records.
#pragma pack(push, 1)

struct StoredBool8 {
    uint8_t raw = 0;
    StoredBool8() = default;
    StoredBool8(bool value) : raw(value ? 255 : 0) {}
    operator bool() const { return raw != 0; }
};
static_assert(sizeof(StoredBool8) == 1);

struct StoredBool16 {
    int16_t raw = 0;
    StoredBool16() = default;
    StoredBool16(bool value) : raw(value ? -1 : 0) {}
    operator bool() const { return raw != 0; }
};
static_assert(sizeof(StoredBool16) == 2);
#pragma pack(pop)
static_assert(alignof(StoredBool16) == 1);
