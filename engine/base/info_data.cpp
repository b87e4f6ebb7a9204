#include "engine/base/info_data.h"

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/record_format.h"

InfoData_::InfoData_(const char* tag) : tag_(tag) {}

InfoData_::~InfoData_() = default;

bool InfoData_::SecondaryKey(xrstring&, xrstring&) { return false; }

void InfoData_::SetTag(const char* tag) { tag_ = tag; }

void InfoData_::BuildIndex(FileDataNode& file) {
    count_ = 0;
    positions_.clear();
    primary_.Clear();
    secondary_.Clear();

    std::vector<int32_t> positions;
    int32_t position = 0;
    int n = 0;
    for (bool found = FirstRecord(position, file); found; found = NextRecord(position, file)) {
        // Checked before the record is stored, so the index never holds more
        // than it is meant to.
        if (n == MaxRecords) throw ExceptionError("Maximum index reached! (", MaxRecords, ")");
        positions.push_back(position);
        primary_.SetText(n, currentKey_, "index");
        xrstring value, field;
        if (SecondaryKey(value, field)) {
            // Records without a secondary key leave empty entries before this one.
            while (secondary_.Count() < n) secondary_.AppendItem(secondary_.Count(), 'U', "");
            secondary_.SetText(n, value, field);
        }
        ++n;
    }
    count_ = n;
    positions_ = positions;
    positions_.shrink_to_fit();
}

void InfoData_::RestoreIndex(const std::vector<KeptEntry>& entries) {
    count_ = 0;
    positions_.clear();
    primary_.Clear();
    secondary_.Clear();
    if (entries.size() > static_cast<size_t>(MaxRecords)) throw ExceptionError("Maximum index reached! (", MaxRecords, ")");
    std::vector<int32_t> positions;
    positions.reserve(entries.size());
    int n = 0;
    for (const KeptEntry& entry : entries) {
        positions.push_back(entry.position);
        // Keys are texts up to their first zero, as the file's reader gives them.
        primary_.SetText(n, std::string(entry.key).c_str(), "index");
        if (entry.hasSecondary) {
            while (secondary_.Count() < n) secondary_.AppendItem(secondary_.Count(), 'U', "");
            secondary_.SetText(n, std::string(entry.secondaryKey).c_str(), entry.secondaryField);
        }
        ++n;
    }
    count_ = n;
    positions_ = std::move(positions);
}

int InfoData_::FindKey(const char* key) const {
    for (int i = 0; i < count_; ++i)
        if (primary_.ItemAt(i)->TextValue() == key) return i;
    return -1;
}

void InfoData_::CheckIndex(int n) const {
    if (n < 0 || n >= count_) throw ExceptionError("Accessing past end of struct");
}

void InfoData_::IndexKey(int n, xrstring& text) const {
    CheckIndex(n);
    primary_.GetText(n, text);
}

const char* InfoData_::IndexKeyText(int n) const {
    CheckIndex(n);
    return primary_.GetTextPtr(n);
}

void InfoData_::SecondaryIndexKey(int n, xrstring& text) const {
    text = SecondaryIndexKeyText(n);
}

const char* InfoData_::SecondaryIndexKeyText(int n) const {
    CheckIndex(n);
    if (n >= secondary_.Count() || !secondary_.ItemAt(n)) return "";
    return secondary_.GetTextPtr(n);
}

int32_t InfoData_::Position(int n) const {
    if (n < 0 || n >= count_) throw ExceptionError("Index req > then Index avail");
    return positions_[static_cast<size_t>(n)];
}

const xrstring& InfoData_::LoadByIndex(int n, FileDataNode& file) {
    file.Seek(Position(n));
    int32_t end = 0;
    char name[record_format::SectionNameMax + 1];
    file.ReadSectionHeader(end, name);
    currentKey_ = ReadRecord(file);
    return currentKey_;
}

bool InfoData_::FirstRecord(int32_t& position, FileDataNode& file) {
    file.Seek(0);
    return NextRecord(position, file);
}

bool InfoData_::NextRecord(int32_t& position, FileDataNode& file) {
    if (!file.FindSection(position, tag_)) return false;
    currentKey_ = ReadRecord(file);
    file.SkipLine();
    return true;
}
