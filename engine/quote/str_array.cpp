/*
 * Stores texts in numbered slots, with a hash map from each text to its first index. The map's
 * keys view the stored copies, so slots and map have to change together: Add fills both and Clear
 * empties both. FindOrAdd adds only when Find gives -1.
 */
#include "engine/quote/str_array.h"

#include <bit>
#include <cstring>

#include "engine/base/exception_error.h"

size_t _StrArray::TextHash::operator()(std::string_view text) const noexcept {
    constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15;
    uint64_t hash = text.size() * kMultiplier;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, text.data() + i, sizeof chunk);
        hash = (std::rotl(hash, 23) ^ chunk) * kMultiplier;
    }
    if (i < text.size()) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, text.size() - i);
        hash = (std::rotl(hash, 23) ^ chunk) * kMultiplier;
    }
    return static_cast<size_t>(hash ^ hash >> 32);
}

_StrArray::_StrArray()
    : strings_(std::make_unique<std::unique_ptr<xrstring>[]>(InitialCapacity)), capacity_(InitialCapacity) {}

// index_ is declared after strings_ and so is destroyed first, before the texts its keys view.
_StrArray::~_StrArray() = default;

int _StrArray::Add(const char* text) {
    if (count_ == capacity_) {
        auto grown = std::make_unique<std::unique_ptr<xrstring>[]>(capacity_ + Growth);
        // Only the owning pointers move; the xrstring objects stay where they are, so the views in
        // index_ remain valid.
        for (int32_t i = 0; i < count_; ++i) grown[i] = std::move(strings_[i]);
        strings_ = std::move(grown);
        capacity_ += Growth;
    }
    strings_[count_] = std::make_unique<xrstring>(text ? text : "");
    const char* stored = strings_[count_]->GetData();
    // emplace leaves an existing key alone: adding one text twice gives indexes 0 and 1, and Find
    // keeps answering 0.
    index_.emplace(std::string_view(stored ? stored : ""), count_);
    return count_++;
}

int _StrArray::Find(const char* text) const {
    const auto found = index_.find(std::string_view(text ? text : ""));
    return found == index_.end() ? -1 : found->second;
}

int _StrArray::FindOrAdd(const char* text) {
    int found = Find(text);
    return found >= 0 ? found : Add(text);
}

const char* _StrArray::Get(int index) const {
    if (index == -1) return "";
    if (index < 0 || index >= count_) throw ExceptionError("Index out of range for string");
    return strings_[index]->GetData();
}

void _StrArray::Clear() {
    for (int32_t i = 0; i < count_; ++i) strings_[i].reset();
    count_ = 0;
    index_.clear();
}
