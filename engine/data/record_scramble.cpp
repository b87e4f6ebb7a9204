#include "engine/data/record_scramble.h"

#include <cstddef>
#include <cstring>

#include "engine/data/product_record.h"

namespace {

// The code part swaps bytes 0 and 3, and 1 and 2, and then flips bits by
// position. Swapped positions carry equal masks, which is what makes the whole
// step undo itself.
constexpr uint8_t kCodeMask[ScrambledCodeSize] = {0x5C, 0x2B, 0x2B, 0x5C, 0x71};

constexpr uint8_t TextMask(int position) {
    return static_cast<uint8_t>((position * 37 + 0x4D) ^ (position << 2));
}

// The names of every record of a category file are unscrambled when the file
// is first read, so the masks are applied a word at a time; the table runs past the field to a
// whole number of words.
constexpr int kTextWords = ScrambledTextSize / 8;
struct TextMasks {
    uint8_t mask[(kTextWords + 1) * 8];
    constexpr TextMasks() : mask() {
        for (int i = 0; i < ScrambledTextSize; ++i) mask[i] = TextMask(i);
    }
};
constexpr TextMasks kTextMasks;

// The masks of the first four code bytes read the same either way round.
static_assert(kCodeMask[0] == kCodeMask[3] && kCodeMask[1] == kCodeMask[2]);

static_assert(sizeof(ProductRecordTexts::companyCode) == ScrambledCodeSize &&
              sizeof(ProductRecordTexts::productCode) == ScrambledCodeSize &&
              sizeof(ProductRecordTexts::name) == ScrambledTextSize);

}  // namespace

void ScrambleCode5(uint8_t* code) {
    // Reversing the four bytes is both swaps at once.
    uint32_t bytes;
    uint32_t mask;
    std::memcpy(&bytes, code, 4);
    std::memcpy(&mask, kCodeMask, 4);
    bytes = __builtin_bswap32(bytes) ^ mask;
    std::memcpy(code, &bytes, 4);
    code[4] ^= kCodeMask[4];
}

void ScrambleText41(uint8_t* text) {
    for (int word = 0; word < kTextWords; ++word) {
        uint64_t bytes;
        uint64_t mask;
        std::memcpy(&bytes, text + word * 8, 8);
        std::memcpy(&mask, kTextMasks.mask + word * 8, 8);
        bytes ^= mask;
        std::memcpy(text + word * 8, &bytes, 8);
    }
    for (int i = kTextWords * 8; i < ScrambledTextSize; ++i) text[i] ^= kTextMasks.mask[i];
}

void ScrambleProductRecord(uint8_t* record) {
    ScrambleCode5(record + offsetof(ProductRecord, storedCompanyCode));
    ScrambleCode5(record + offsetof(ProductRecord, storedProductCode));
    ScrambleText41(record + offsetof(ProductRecord, storedName));
}

void UnscrambleProductTexts(const uint8_t* record, ProductRecordTexts& texts) {
    std::memcpy(texts.companyCode, record + offsetof(ProductRecord, storedCompanyCode), ScrambledCodeSize);
    std::memcpy(texts.productCode, record + offsetof(ProductRecord, storedProductCode), ScrambledCodeSize);
    std::memcpy(texts.name, record + offsetof(ProductRecord, storedName), ScrambledTextSize);
    ScrambleCode5(reinterpret_cast<uint8_t*>(texts.companyCode));
    ScrambleCode5(reinterpret_cast<uint8_t*>(texts.productCode));
    ScrambleText41(reinterpret_cast<uint8_t*>(texts.name));
}
