#include "engine/data/company_code_table.h"

#include <cstring>

void CompanyCodeTable::Reset(size_t count) {
    int bits = 1;
    while ((size_t{1} << bits) < 2 * count) ++bits;
    const size_t size = size_t{1} << bits;
    // Taken as they come and zeroed in one fill: value-initialised slots
    // would be set one by one.
    if (size != size_) {
        slots_.reset(new Slot[size]);
        size_ = size;
    }
    std::memset(slots_.get(), 0, size * sizeof(Slot));
    shift_ = 64 - bits;
}

int CompanyCodeTable::Find(uint64_t key) const {
    if (size_ == 0) return -1;
    const size_t mask = size_ - 1;
    for (size_t at = SlotOf(key);; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) return -1;
        if (slot.key == key) return static_cast<int>(slot.positionPlusOne - 1);
    }
}
