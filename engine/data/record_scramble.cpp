#include "engine/data/record_scramble.h"

#include <cstddef>
#include <utility>

#include "engine/data/product_record.h"

namespace {

// The code part swaps bytes 0 and 3, and 1 and 2, and then flips bits by
// position. Swapped positions carry equal masks, which is what makes the whole
// step undo itself.
constexpr uint8_t kCodeMask[ScrambledCodeSize] = {0x5C, 0x2B, 0x2B, 0x5C, 0x71};

constexpr uint8_t TextMask(int position) {
    return static_cast<uint8_t>((position * 37 + 0x4D) ^ (position << 2));
}

// Every record of a category file is unscrambled when the file is first read.
struct TextMasks {
    uint8_t mask[ScrambledTextSize];
    constexpr TextMasks() : mask() {
        for (int i = 0; i < ScrambledTextSize; ++i) mask[i] = TextMask(i);
    }
};
constexpr TextMasks kTextMasks;

}  // namespace

void ScrambleCode5(uint8_t* code) {
    std::swap(code[0], code[3]);
    std::swap(code[1], code[2]);
    for (int i = 0; i < ScrambledCodeSize; ++i) code[i] ^= kCodeMask[i];
}

void ScrambleText41(uint8_t* text) {
    for (int i = 0; i < ScrambledTextSize; ++i) text[i] ^= kTextMasks.mask[i];
}

void ScrambleProductRecord(uint8_t* record) {
    ScrambleCode5(record + offsetof(ProductRecord, companyCode));
    ScrambleCode5(record + offsetof(ProductRecord, productCode));
    ScrambleText41(record + offsetof(ProductRecord, name));
}
