#pragma once
// The modal factor record the premium calculation works with, expanded from one
// of the three 23-byte modal blocks of a product record when the record is read.

#include <cstddef>
#include <cstdint>

#include "engine/data/product_record.h"

#pragma pack(push, 1)

// Modal factor record, 43 bytes, in memory only: 0 factor (rounded to five
// decimals), 8 divisor, 16 modal policy fee, 24 minimum modal premium, 32 modal
// policy fee of a later life (doubles), 40 rounding letter, 41 separate-modal-
// product flag, 42 one byte. Three per product: monthly, quarterly, semi-annual.
struct ModalFactorRecord {
    double factor;
    double divisor;
    double modalFee;
    double minimumModalPremium;
    double laterLifeModalFee;
    char rounding;
    char separateModalProduct;
    uint8_t spare;
};
static_assert(sizeof(ModalFactorRecord) == 43);
static_assert(offsetof(ModalFactorRecord, rounding) == 40);

#pragma pack(pop)

// Never fails: the stored floats are taken as they are.
void ExpandFactorRecord(ModalFactorRecord& out, const StoredModalBlock& block);
