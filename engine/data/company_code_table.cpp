#include "engine/data/company_code_table.h"


void CompanyCodeTable::Reset(size_t count) {
    int bits = 1;
    while ((size_t{1} << bits) < 2 * count) ++bits;
    const size_t size = size_t{1} << bits;
    // Value-initialised slots are all zero: one fill, no constructor per slot.
    slots_.clear();
    slots_.resize(size);
    shift_ = 64 - bits;
}

void CompanyCodeTable::Add(uint64_t key, int position) {
    if (slots_.empty() || position < 0) return;
    const size_t mask = slots_.size() - 1;
    for (size_t at = SlotOf(key);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) {
            slot = {key, static_cast<uint32_t>(position) + 1};
            return;
        }
        if (slot.key == key) return;
    }
}

int CompanyCodeTable::Find(uint64_t key) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = SlotOf(key);; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) return -1;
        if (slot.key == key) return static_cast<int>(slot.positionPlusOne - 1);
    }
}
