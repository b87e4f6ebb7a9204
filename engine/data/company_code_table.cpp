#include "engine/data/company_code_table.h"

void CompanyCodeTable::Reset(size_t count) {
    int bits = 1;
    while ((size_t{1} << bits) < 2 * count) ++bits;
    slots_.assign(size_t{1} << bits, Slot{});
    shift_ = 64 - bits;
}

void CompanyCodeTable::Add(uint64_t key, int position) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    for (size_t at = SlotOf(key);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.position < 0) {
            slot = {key, position};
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
        if (slot.position < 0) return -1;
        if (slot.key == key) return slot.position;
    }
}
