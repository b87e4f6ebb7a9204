/*
 * Builds, restores and searches an in-memory index over the sections of a data file that bear one
 * tag. A build walks the file once and notes each record's header offset and its keys, which are
 * kept as offsets into one block of text. A lookup by key gives a record number, and that number's
 * stored offset takes a load straight to the record. The count is set last by a build and by a
 * restore, so one that throws part-way leaves an index that reads as empty.
 */
#include "engine/base/info_data.h"

#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/record_format.h"

InfoData_::InfoData_(const char* tag) : tag_(tag), keys_(1, '\0') {}

InfoData_::~InfoData_() = default;

bool InfoData_::SecondaryKey(xrstring&, xrstring&) { return false; }

void InfoData_::SetTag(const char* tag) { tag_ = tag; }

void InfoData_::ClearKeys() {
    // Dropped together with its holder: KeyBase prefers this pointer to keys_, and without the
    // holder its bytes may be gone.
    viewed_ = nullptr;
    viewedHolder_.reset();
    keys_.assign(1, '\0');
    primaryAt_.clear();
    secondaryAt_.clear();
}

uint32_t InfoData_::AddKey(std::string_view key) {
    // With no zero in the key, find gives npos and the key stays whole. From an empty index, "AB"
    // lands at offset 1 and "C" at 4.
    key = key.substr(0, key.find('\0'));
    if (key.empty()) return 0;
    const auto at = static_cast<uint32_t>(keys_.size());
    keys_.append(key);
    keys_.push_back('\0');
    return at;
}

void InfoData_::BuildIndex(FileDataNode& file) {
    count_ = 0;
    positions_.clear();
    ClearKeys();

    std::vector<int32_t> positions;
    int32_t position = 0;
    int n = 0;
    for (bool found = FirstRecord(position, file); found; found = NextRecord(position, file)) {
        // Checked before the record is stored, so the index never holds more
        // than it is meant to.
        if (n == MaxRecords) throw ExceptionError("Maximum index reached! (", MaxRecords, ")");
        positions.push_back(position);
        primaryAt_.push_back(AddKey(currentKey_.GetData() ? currentKey_.GetData() : ""));
        xrstring value, field;
        // Asked while this record is still the one read last. A record without a secondary key
        // stores offset 0, which keeps the arrays in step.
        secondaryAt_.push_back(SecondaryKey(value, field) && value.GetData() ? AddKey(value.GetData()) : 0);
        ++n;
    }
    count_ = n;
    positions_ = positions;
    positions_.shrink_to_fit();
}

void InfoData_::BeginRestore(size_t count, size_t bytes) {
    count_ = 0;
    positions_.clear();
    ClearKeys();
    if (count > static_cast<size_t>(MaxRecords)) throw ExceptionError("Maximum index reached! (", MaxRecords, ")");
    // Written in place into room made once: a start restores a thousand keys.
    keys_.resize(keys_.size() + bytes);
    // Writing starts after the zero at offset 0. PutKey does not check the room, so bytes must
    // cover every key and its ending zero.
    restoreEnd_ = 1;
    positions_.resize(count);
    primaryAt_.resize(count);
    secondaryAt_.resize(count);
}

uint32_t InfoData_::PutKey(std::string_view key) {
    // A key is read up to its first zero, so one holding a zero is copied
    // whole and still reads as AddKey would have cut it.
    if (key.empty()) return 0;
    const auto at = static_cast<uint32_t>(restoreEnd_);
    char* const to = keys_.data() + restoreEnd_;
    std::memcpy(to, key.data(), key.size());
    to[key.size()] = '\0';
    restoreEnd_ += key.size() + 1;
    return at;
}

void InfoData_::EndRestore(size_t count) {
    // Cuts off room that empty keys never used, as they are stored as offset 0.
    keys_.resize(restoreEnd_);
    count_ = static_cast<int>(count);
}

int InfoData_::FindKey(const char* key) const {
    // Duplicates give the lowest record number; a null key is looked up as empty text.
    for (int i = 0; i < count_; ++i)
        if (std::strcmp(KeyBase() + primaryAt_[static_cast<size_t>(i)], key ? key : "") == 0) return i;
    return -1;
}

void InfoData_::CheckIndex(int n) const {
    if (n < 0 || n >= count_) throw ExceptionError("Accessing past end of struct");
}

void InfoData_::IndexKey(int n, xrstring& text) const { text = IndexKeyText(n); }

const char* InfoData_::IndexKeyText(int n) const {
    CheckIndex(n);
    // Points into the index's own key bytes, so it is good only until the next build or restore.
    return KeyBase() + primaryAt_[static_cast<size_t>(n)];
}

void InfoData_::SecondaryIndexKey(int n, xrstring& text) const {
    text = SecondaryIndexKeyText(n);
}

const char* InfoData_::SecondaryIndexKeyText(int n) const {
    CheckIndex(n);
    return KeyBase() + secondaryAt_[static_cast<size_t>(n)];
}

int32_t InfoData_::Position(int n) const {
    if (n < 0 || n >= count_) throw ExceptionError("Index req > then Index avail");
    return positions_[static_cast<size_t>(n)];
}

const xrstring& InfoData_::LoadByIndex(int n, FileDataNode& file) {
    file.Seek(Position(n));
    int32_t end = 0;
    char name[record_format::SectionNameMax + 1];
    // Read to get past the header, since ReadRecord expects to start at the fields; the name is
    // not compared with the tag.
    file.ReadSectionHeader(end, name);
    currentKey_ = ReadRecord(file);
    return currentKey_;
}

bool InfoData_::FirstRecord(int32_t& position, FileDataNode& file) {
    file.Seek(0);
    return NextRecord(position, file);
}

bool InfoData_::NextRecord(int32_t& position, FileDataNode& file) {
    // When no section is left, the current key stays that of the last record read.
    if (!file.FindSection(position, tag_)) return false;
    currentKey_ = ReadRecord(file);
    file.SkipLine();
    return true;
}
