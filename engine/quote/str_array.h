#pragma once
// _StrArray: the product names that result rows refer to by index, each kept
// once as the engine's own string.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/base/xrstring.h"

class _StrArray {
public:
    static constexpr int32_t InitialCapacity = 100;
    static constexpr int32_t Growth = 20;

    _StrArray();
    ~_StrArray();
    _StrArray(const _StrArray&) = delete;
    _StrArray& operator=(const _StrArray&) = delete;

    // Index of a new copy of the text.
    int Add(const char* text);
    // Index of an equal string (byte for byte), or -1.
    int Find(const char* text) const;
    int FindOrAdd(const char* text);
    // The text at index; empty for -1. Throws for any other index outside the array.
    const char* Get(int index) const;
    void Clear();

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }

private:
    std::unique_ptr<std::unique_ptr<xrstring>[]> strings_;
    int32_t capacity_ = 0;
    int32_t count_ = 0;
    // Hashes a text eight bytes at a time.
    struct TextHash {
        size_t operator()(std::string_view text) const noexcept;
    };
    // The first index of each text, viewing the copy the array holds: a lookup
    // finds or adds the name of every product it quotes.
    std::unordered_map<std::string_view, int32_t, TextHash> index_;
};
