#pragma once
// Random access by number and by key to the records of a sectioned data file
// whose records all bear one section name (the tag). One pass builds an index of
// section positions and keys; afterwards a record loads with a single seek.
// A base only: subclasses read the record and name its keys.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/typed_record.h"
#include "engine/base/xrstring.h"

class FileDataNode;

class InfoData_ {
public:
    static constexpr int MaxRecords = 1000;

    explicit InfoData_(const char* tag);
    virtual ~InfoData_();
    InfoData_(const InfoData_&) = delete;
    InfoData_& operator=(const InfoData_&) = delete;

    // Indexes every section bearing the tag, in file order, from the start of
    // the file; more than 1,000 throws "Maximum index reached! ( 1000 )".
    virtual void BuildIndex(FileDataNode& file);
    // Reads the fields of one record from the current position (the start of
    // its fields) and returns its primary key.
    virtual xrstring ReadRecord(FileDataNode& file) = 0;
    // The secondary key of the record read last and the name of its field; none
    // in the base.
    virtual bool SecondaryKey(xrstring& value, xrstring& fieldName);
    virtual void SetTag(const char* tag);

    int Count() const { return count_; }
    const xrstring& Tag() const { return tag_; }
    const xrstring& CurrentKey() const { return currentKey_; }

    // The first record whose primary key equals key exactly, or -1.
    int FindKey(const char* key) const;
    // n at or past the count throws "Accessing past end of struct".
    void IndexKey(int n, xrstring& text) const;
    const char* IndexKeyText(int n) const;
    // Empty for a record that gave no secondary key.
    void SecondaryIndexKey(int n, xrstring& text) const;
    const char* SecondaryIndexKeyText(int n) const;
    // n at or past the count throws "Index req > then Index avail".
    int32_t Position(int n) const;

    // Seeks to record n's header, reads it and the record; returns the key,
    // which becomes the current key.
    const xrstring& LoadByIndex(int n, FileDataNode& file);
    // The next section bearing the tag from position 0, or from the current
    // position; position is its header's offset. False when none is left.
    bool FirstRecord(int32_t& position, FileDataNode& file);
    bool NextRecord(int32_t& position, FileDataNode& file);

protected:
    // IndexKeyText(n) for an n known to be below Count(), unchecked: a start
    // reads every key of a thousand records.
    const char* KeyOf(int n) const { return KeyBase() + primaryAt_[static_cast<size_t>(n)]; }
    // For a reader that restores a record it read before without reading it.
    void SetCurrentKey(const xrstring& key) { currentKey_ = key; }
    // One record of an index kept from an earlier BuildIndex.
    struct KeptEntry {
        int32_t position = 0;
        std::string_view key;
        // Empty also when the record gave no secondary key.
        std::string_view secondaryKey;
    };
    // Makes the index what BuildIndex gave when it read these records, without
    // reading the file; more than MaxRecords throws as BuildIndex does.
    void RestoreIndex(const std::vector<KeptEntry>& entries) {
        RestoreIndex(entries.size(), [&entries](size_t i) { return entries[i]; });
    }
    // The same for count records, entryAt(i) giving record i's KeptEntry: a
    // start restores its indexes from views of the start-up image, and makes
    // no list of them first.
    template <typename EntryAt>
    void RestoreIndex(size_t count, EntryAt&& entryAt) {
        size_t bytes = 0;
        for (size_t i = 0; i < count; ++i) {
            const KeptEntry entry = entryAt(i);
            bytes += entry.key.size() + entry.secondaryKey.size() + 2;
        }
        BeginRestore(count, bytes);
        for (size_t i = 0; i < count; ++i) {
            const KeptEntry entry = entryAt(i);
            positions_[i] = entry.position;
            primaryAt_[i] = PutKey(entry.key);
            secondaryAt_[i] = PutKey(entry.secondaryKey);
        }
        EndRestore(count);
    }
    // The same, the keys left where they stand in bytes that holder keeps
    // alive: a start restores its indexes from the start-up image and copies
    // none of its keys. Each key must lie within bytes, followed by a zero;
    // otherwise, or without a holder, every key is copied, as RestoreIndex
    // does.
    template <typename EntryAt>
    void RestoreIndexInPlace(size_t count, EntryAt&& entryAt, std::span<const char> bytes,
                             std::shared_ptr<const void> holder) {
        BeginRestore(count, 0);
        bool within = holder && bytes.size() <= UINT32_MAX;
        for (size_t i = 0; i < count && within; ++i) {
            const KeptEntry entry = entryAt(i);
            positions_[i] = entry.position;
            within = Within(entry.key, bytes);
            if (!within) break;
            primaryAt_[i] = static_cast<uint32_t>(entry.key.data() - bytes.data());
            // An empty secondary key reads as the primary key's ending zero.
            if (entry.secondaryKey.empty())
                secondaryAt_[i] = primaryAt_[i] + static_cast<uint32_t>(entry.key.size());
            else if ((within = Within(entry.secondaryKey, bytes)))
                secondaryAt_[i] = static_cast<uint32_t>(entry.secondaryKey.data() - bytes.data());
        }
        if (!within) return RestoreIndex(count, std::forward<EntryAt>(entryAt));
        viewed_ = bytes.data();
        viewedHolder_ = std::move(holder);
        EndRestore(count);
    }

private:
    // Where the keys stand: in keys_, or in the bytes a restore left them in.
    const char* KeyBase() const { return viewed_ ? viewed_ : keys_.data(); }
    static bool Within(std::string_view key, std::span<const char> bytes) {
        return key.data() && key.data() >= bytes.data() &&
               static_cast<size_t>(key.data() - bytes.data()) < bytes.size() &&
               key.size() < bytes.size() - static_cast<size_t>(key.data() - bytes.data()) &&
               key.data()[key.size()] == '\0';
    }
    void CheckIndex(int n) const;
    void ClearKeys();
    // Where key (up to its first zero) now stands in keys_.
    uint32_t AddKey(std::string_view key);
    // A restore: the index emptied and room made once for count records and
    // bytes of keys; each key written in place; the index closed at count.
    void BeginRestore(size_t count, size_t bytes);
    uint32_t PutKey(std::string_view key);
    void EndRestore(size_t count);

    std::vector<int32_t> positions_;
    int count_ = 0;
    xrstring tag_;
    xrstring currentKey_;
    // Every record's keys, each up to its first zero and ended by one, one
    // after another: the index of a file of a thousand records is then a few
    // allocations, not thousands. Offset 0 is an empty key.
    std::string keys_;
    std::vector<uint32_t> primaryAt_;
    std::vector<uint32_t> secondaryAt_;
    // Where a restore writes its next key.
    size_t restoreEnd_ = 0;
    // The bytes the keys stand in when a restore left them there (else
    // null), and what keeps those bytes alive.
    const char* viewed_ = nullptr;
    std::shared_ptr<const void> viewedHolder_;
};
