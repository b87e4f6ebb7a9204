#pragma once
// The first position of each company code of up to eight bytes, by a key the
// code's bytes make, in an open-addressed table: a start fills it without an
// allocation per code, and a lookup asks it several times for every product it
// quotes (the product index by its 4-byte codes, the company file by its own).

#include <cstddef>
#include <cstdint>
#include <memory>

class CompanyCodeTable {
public:
    // Empties the table, sized for count codes.
    void Reset(size_t count);
    // Keeps the first position given for a key; a negative one is not kept.
    // Here, as a start adds every code of its files.
    void Add(uint64_t key, int position) {
        if (size_ == 0 || position < 0) return;
        const size_t mask = size_ - 1;
        for (size_t at = SlotOf(key);; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.positionPlusOne == 0) {
                slot = {key, static_cast<uint32_t>(position) + 1};
                return;
            }
            if (slot.key == key) return;
        }
    }
    // The position of the key, or -1.
    int Find(uint64_t key) const;

private:
    // All zero is an empty slot, so that emptying the table is a plain fill:
    // a position is kept one up.
    struct Slot {
        uint64_t key;
        uint32_t positionPlusOne;
    };
    size_t SlotOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

    // A power of two at least twice the count, so that a probe ends soon.
    std::unique_ptr<Slot[]> slots_;
    size_t size_ = 0;
    int shift_ = 64;
};
