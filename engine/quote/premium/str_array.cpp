/*
 * Hands out integer indexes for texts and keeps the text copies alive from one Clear to the next.
 * An Entry counts as present only while its generation equals generation_, so Clear forgets
 * indexes by raising one number. FindOrAdd first tries the entry asked for at the same turn before
 * the last Clear, then goes to the hash map through EntryOf; AddEntry gives out the index.
 */
#include "engine/quote/premium/str_array.h"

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

_StrArray::_StrArray() : strings_(InitialCapacity), capacity_(InitialCapacity) {}

_StrArray::~_StrArray() = default;

int _StrArray::AddEntry(Entry& entry) {
    if (count_ == capacity_) {
        capacity_ += Growth;
        strings_.resize(static_cast<size_t>(capacity_));
    }
    // Slots at or past count_ may still hold pointers from before a Clear; Get's bounds check
    // keeps them from being read.
    strings_[static_cast<size_t>(count_)] = entry.text;
    // An equal text added again keeps its first index.
    if (entry.generation != generation_) {
        entry.index = count_;
        entry.generation = generation_;
    }
    return count_++;
}

_StrArray::Entry& _StrArray::EntryOf(const char* text) {
    const std::string_view wanted(text ? text : "");
    auto found = index_.find(wanted);
    if (found == index_.end()) {
        kept_.push_back(std::make_unique<xrstring>(text ? text : ""));
        const xrstring* stored = kept_.back().get();
        // The key must view the stored copy, because the caller's text may not outlive this call.
        // The unique_ptr keeps that copy in place when kept_ grows.
        const std::string_view key(stored->GetData() ? stored->GetData() : "", static_cast<size_t>(stored->Length()));
        // Generation 0 never equals generation_, which starts at 1 and skips 0 on wrapping, so a
        // new entry stays absent until AddEntry numbers it.
        found = index_.emplace(key, Entry{stored, -1, 0}).first;
    }
    return found->second;
}

int _StrArray::Add(const char* text) { return AddEntry(EntryOf(text)); }

int _StrArray::Find(const char* text) const {
    const auto found = index_.find(std::string_view(text ? text : ""));
    return found == index_.end() || found->second.generation != generation_ ? -1 : found->second.index;
}

int _StrArray::FindOrAdd(const char* text) {
    const std::string_view wanted(text ? text : "");
    Entry* entry = nullptr;
    if (asked_.size() < askedBefore_.size()) {
        Entry* guess = askedBefore_[asked_.size()];
        const std::string_view kept(guess->text->GetData() ? guess->text->GetData() : "",
                                    static_cast<size_t>(guess->text->Length()));
        if (kept == wanted) entry = guess;
    }
    if (!entry) entry = &EntryOf(text);
    // A guess is only ever a guess: as many turns as a lookup's rows are kept.
    if (asked_.size() < kMaxAsked) asked_.push_back(entry);
    if (entry->generation == generation_) return entry->index;
    return AddEntry(*entry);
}

const char* _StrArray::Get(int index) const {
    if (index == -1) return "";
    if (index < 0 || index >= count_) throw ExceptionError("Index out of range for string");
    return strings_[static_cast<size_t>(index)]->GetData();
}

void _StrArray::Clear() {
    count_ = 0;
    askedBefore_.swap(asked_);
    asked_.clear();
    // Entries of earlier generations name no index; on wrapping, none is kept.
    if (++generation_ == 0 || kept_.size() > kMaxKept) {
        // The asked lists point into index_, whose keys view texts in kept_, so all of them have
        // to be emptied together.
        asked_.clear();
        askedBefore_.clear();
        index_.clear();
        kept_.clear();
        generation_ = 1;
    }
}
