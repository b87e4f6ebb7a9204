#pragma once
// _StrArray: the product names that result rows refer to by index, each kept
// once as the engine's own string.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/xrstring.h"

class _StrArray {
public:
    static constexpr int32_t InitialCapacity = 100;
    static constexpr int32_t Growth = 20;

    _StrArray();
    ~_StrArray();
    _StrArray(const _StrArray&) = delete;
    _StrArray& operator=(const _StrArray&) = delete;

    // Index of a new entry holding the text.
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
    // Hashes a text eight bytes at a time.
    struct TextHash {
        size_t operator()(std::string_view text) const noexcept;
    };
    // A text the array has held, and its first index since the last Clear
    // when its generation is the current one.
    struct Entry {
        const xrstring* text = nullptr;
        int32_t index = -1;
        uint32_t generation = 0;
    };
    using Index = std::unordered_map<std::string_view, Entry, TextHash>;

    int AddEntry(Entry& entry);
    // The entry of the text, made (with a copy of the text) when it has none.
    Entry& EntryOf(const char* text);

    // Each text once, kept across Clear: a lookup clears the array and then
    // finds or adds the names of much the same products as the one before,
    // which then costs no copy. More distinct texts than kMaxKept are let go
    // of at a Clear.
    static constexpr size_t kMaxKept = 20000;
    std::vector<std::unique_ptr<xrstring>> kept_;
    // The entries of each text, viewing the copy kept_ holds.
    Index index_;
    // The entries FindOrAdd gave since the last Clear, in the order asked, and
    // those of the time before: a lookup asks for much the same names in the
    // same order as the one before, and a text equal (compared in full) to
    // the one asked at the same turn then needs no search.
    static constexpr size_t kMaxAsked = 8192;
    std::vector<Entry*> asked_;
    std::vector<Entry*> askedBefore_;
    std::vector<const xrstring*> strings_;
    int32_t capacity_ = 0;
    int32_t count_ = 0;
    uint32_t generation_ = 1;
};
