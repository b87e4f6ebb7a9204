#pragma once
// The first position of each 4-byte company code of the product index, in an
// open-addressed table: a start fills it without an allocation per code, and a
// lookup asks it several times for every product it quotes.

#include <cstddef>
#include <cstdint>
#include <vector>

class CompanyCodeTable {
public:
    // Empties the table, sized for count codes.
    void Reset(size_t count);
    // Keeps the first position given for a key.
    void Add(uint32_t key, int position);
    // The position of the key, or -1.
    int Find(uint32_t key) const;

private:
    struct Slot {
        uint32_t key = 0;
        int position = -1;
    };
    size_t SlotOf(uint32_t key) const {
        return static_cast<size_t>((key * 0x9E3779B1u) >> shift_);
    }

    // A power of two at least twice the count, so that a probe ends soon.
    std::vector<Slot> slots_;
    int shift_ = 32;
};
