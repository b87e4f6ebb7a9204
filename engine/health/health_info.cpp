/*
 * Keeps a list of the record headers of a health file in memory, sorted by code and status, and
 * serves lookups and edits through it. The constructor fills the list; later operations find an
 * entry there by code and status, then reach the file by the entry's 1-based record number. File
 * access goes through a scoped FileUse, which needs the store the constructor allocated. Edits
 * write the file first and then update the list, so list, record numbers and recordCount_ must
 * change together. Validation results live only in the list entries.
 */
#include "engine/health/health_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"

namespace health {

namespace {

constexpr const char* kOptimizedFile = "health.new";

// Compares all five bytes, not just up to the first zero, so short codes must be zero-padded as
// CodeKey does.
bool SameCode(const char* a, const std::array<char, 5>& b) { return std::memcmp(a, b.data(), 5) == 0; }

// The sort and the searches that stop early must share this byte order.
int CompareCodes(const char* a, const char* b) { return std::memcmp(a, b, 5); }

bool ValidSlot(int slot) { return slot == 0 || slot == 1; }

}  // namespace

// "ABCDE" gives "ABCD", "AB" gives "AB" and three zeros, and null gives five zeros.
std::array<char, 5> CodeKey(const char* code) {
    std::array<char, 5> key{};
    if (code)
        for (int i = 0; i < 4 && code[i]; ++i) key[static_cast<size_t>(i)] = code[i];
    return key;
}

// Stable, so entries equal in code and status keep their order: a duplicate appended later sorts
// behind the older one, which FindRecord still returns.
void _HList::Sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const HeaderEntry& a, const HeaderEntry& b) {
        const int byCode = CompareCodes(a.header.ProdCode, b.header.ProdCode);
        if (byCode != 0) return byCode < 0;
        return a.header.HealthStatus < b.header.HealthStatus;
    });
}

_HealthInfo::FileUse::FileUse(_HealthInfo& info, bool readOnly) : info_(info) {
    // store_ is null when the constructor's allocation failed. Throwing here means the destructor
    // does not run, so no close is tried.
    if (!info_.store_) throw ExceptionError("Health space could not be allocated, out of memory");
    info_.store_->OpenFile(info_.file_, info_.fileName_, readOnly);
}

_HealthInfo::FileUse::~FileUse() {
    // An exception leaving a destructor would end the program, so a failed close is only reported.
    try {
        if (info_.store_) info_.store_->CloseFile(info_.file_);
    } catch (const ExceptionError& e) {
        ReportEngineError(e.GetData());
    }
}

_HealthInfo::_HealthInfo(const char* fileName) {
    std::snprintf(fileName_, sizeof fileName_, "%s", fileName ? fileName : "");
    try {
        store_.reset(new (std::nothrow) _Health);
        if (!store_) throw ExceptionError("Health space could not be allocated, out of memory");
        // A file that does not exist is no error: the list stays empty and recordCount_ 0.
        if (!FileExists(fileName_)) return;
        FileUse use(*this, true);
        store_->ReadFileHeader(file_);
        THealthProdRecord record;
        // Reads headers by position until one cannot be read or the list limit is reached; n
        // becomes the entry's record number.
        for (int n = 1; n <= _HList::MaxEntries; ++n) {
            std::memset(&record, 0, sizeof record);
            if (!store_->ReadProdHeaderAt(file_, n, record)) break;
            list_.Add(EntryFor(record.ProductHeader.HdrBase, record.ProductHeader, n));
            recordCount_ = static_cast<int16_t>(n);
        }
        list_.Sort();
    } catch (const ExceptionError& e) {
        // Named once: a health object made again over the same damaged
        // file says nothing new.
        ExceptionError report("Health Initialization Failed, ", e.GetData());
        ReportOncePerFile(NativePath(fileName_).c_str(), report.GetData());
    }
}

_HealthInfo::~_HealthInfo() = default;

HeaderEntry _HealthInfo::EntryFor(const TBaseHealthProdHeader& header, const THealthProdHeader& full,
                                  int number) const {
    HeaderEntry entry;
    entry.header = header;
    // Forces a terminator, since the code comes from a raw record image.
    entry.header.ProdCode[4] = '\0';
    // The count is a byte and could exceed the array: 200 is cut to 35, so the loop stays inside
    // SecondaryCodes.
    const int count = std::min<int>(header.NumSecondaryCodes, MaxSecondaryCodes);
    entry.header.NumSecondaryCodes = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) entry.secondaryCodes.push_back(CodeKey(full.SecondaryCodes[i]));
    entry.recordNumber = static_cast<int16_t>(number);
    return entry;
}

int _HealthInfo::FindRecord(const char* code, int status) const {
    const std::array<char, 5> key = CodeKey(code);
    for (int i = 0; i < list_.Count(); ++i) {
        const int order = CompareCodes(list_[i].header.ProdCode, key.data());
        // The list is sorted by code, so nothing after a greater code can match.
        if (order > 0) break;
        if (order == 0 && list_[i].header.HealthStatus == status) return i;
    }
    return -1;
}

int _HealthInfo::FindRecordOrSecondary(const char* code, int status, char* primaryCode) const {
    const std::array<char, 5> key = CodeKey(code);
    if (primaryCode) primaryCode[0] = '\0';
    // Scans without an early stop, because a secondary code can sit in any entry. The first match
    // in list order wins: with entry "A" carrying secondary "B" ahead of entry "B", a search for
    // "B" returns "A" when both have the status.
    for (int i = 0; i < list_.Count(); ++i) {
        const HeaderEntry& entry = list_[i];
        if (entry.header.HealthStatus != status) continue;
        if (SameCode(entry.header.ProdCode, key)) return i;
        for (const auto& secondary : entry.secondaryCodes)
            if (secondary == key) {
                if (primaryCode) std::memcpy(primaryCode, entry.header.ProdCode, 5);
                return i;
            }
    }
    return -1;
}

int _HealthInfo::GetRecordNumber(int index) const {
    if (index < 0 || index >= list_.Count()) return -1;
    return list_[index].recordNumber;
}

// Counts code changes ahead of the match. With entries A/0, A/2 and C/1, "A" gives 0 and status
// set 5 (bits 0 and 2), "C" gives 1 and set 2, and "B" gives -1 and set 0.
int _HealthInfo::GetCodeIndex(const char* code, int* statusSet) const {
    const std::array<char, 5> key = CodeKey(code);
    if (statusSet) *statusSet = 0;
    int distinct = 0, found = -1;
    const char* previous = nullptr;
    for (int i = 0; i < list_.Count(); ++i) {
        const HeaderEntry& entry = list_[i];
        const int order = CompareCodes(entry.header.ProdCode, key.data());
        if (order > 0) break;
        if (order == 0) {
            found = distinct;
            if (statusSet && entry.header.HealthStatus < 4) *statusSet |= 1 << entry.header.HealthStatus;
            continue;
        }
        if (!previous || CompareCodes(previous, entry.header.ProdCode) != 0) ++distinct;
        previous = entry.header.ProdCode;
    }
    return found;
}

char* _HealthInfo::GetProdCode(int index, char* output) const {
    if (!output) return output;
    output[0] = '\0';
    // The index counts entries, not distinct codes, so a GetCodeIndex value does not fit here once
    // a code has several statuses.
    if (index >= 0 && index < list_.Count()) std::memcpy(output, list_[index].header.ProdCode, 5);
    return output;
}

int16_t _HealthInfo::GetHealthResult(const char* code, int status, int16_t slot) {
    if (!ValidSlot(slot)) return hrDoNotKnow;
    const int index = FindRecordOrSecondary(code, status, nullptr);
    if (index < 0) return hrDoNotKnow;
    return static_cast<int16_t>(list_[index].results[slot]);
}

// Changes memory only; a bad slot or an unlisted code is ignored. Since secondary codes match too,
// a product's codes can share one stored result.
void _HealthInfo::SetHealthResult(const char* code, int status, int32_t result, int slot) {
    if (!ValidSlot(slot)) return;
    const int index = FindRecordOrSecondary(code, status, nullptr);
    if (index >= 0) list_[index].results[slot] = result;
}

bool _HealthInfo::ReadProdRecord(const char* code, int status, THealthProdRecord& record, bool secondaryAllowed) {
    // Cleared before the lookup, so an unlisted code leaves an all-zero record and the file is not
    // opened.
    std::memset(&record, 0, sizeof record);
    const int index = secondaryAllowed ? FindRecordOrSecondary(code, status, nullptr) : FindRecord(code, status);
    if (index < 0) return false;
    FileUse use(*this, true);
    return store_->ReadHealthProdRecord(file_, list_[index].recordNumber, record);
}

bool _HealthInfo::WriteProdRecord(THealthProdRecord& record, bool isNew, int16_t* index) {
    if (index) *index = 0;
    if (isNew) {
        if (list_.Full()) return false;
        // New records go to the end of the chain: with 12 records the new one is number 13.
        const int number = ++recordCount_;
        bool written;
        {
            FileUse use(*this, false);
            written = store_->WriteHealthProdRecord(file_, number, record);
        }
        // The header node is made first, so the record is in the chain even
        // when a later part failed; the list mirrors that.
        list_.Add(EntryFor(record.ProductHeader.HdrBase, record.ProductHeader, number));
        // GetCodeIndex stops at the first greater code, so the appended entry must be sorted into
        // place before the index is taken.
        list_.Sort();
        if (index) *index = static_cast<int16_t>(GetCodeIndex(record.ProductHeader.HdrBase.ProdCode, nullptr));
        return written;
    }
    // The record's own code and status are the key, so changing either before a rewrite makes it
    // look for a different entry.
    const int found = FindRecord(record.ProductHeader.HdrBase.ProdCode, record.ProductHeader.HdrBase.HealthStatus);
    if (found < 0) return false;
    return RewriteRecord(found, record);
}

bool _HealthInfo::RewriteRecord(int index, THealthProdRecord& record) {
    HeaderEntry& entry = list_[index];
    bool written;
    {
        FileUse use(*this, false);
        written = store_->WriteHealthProdRecord(file_, entry.recordNumber, record);
    }
    HeaderEntry refreshed = EntryFor(record.ProductHeader.HdrBase, record.ProductHeader, entry.recordNumber);
    // EntryFor starts results at do-not-know, so the earlier ones are carried over.
    refreshed.results[0] = entry.results[0];
    refreshed.results[1] = entry.results[1];
    // The code and status stay those the entry is sorted by.
    std::memcpy(refreshed.header.ProdCode, entry.header.ProdCode, 5);
    refreshed.header.HealthStatus = entry.header.HealthStatus;
    entry = std::move(refreshed);
    return written;
}

int _HealthInfo::Rename(const char* code, int status, const char* newCode, int newStatus) {
    const int index = FindRecord(code, status);
    if (index < 0) return -1;
    const std::array<char, 5> key = CodeKey(newCode);
    HeaderEntry& entry = list_[index];
    std::memcpy(entry.header.ProdCode, key.data(), 5);
    entry.header.HealthStatus = static_cast<uint8_t>(newStatus);
    // Sorting may move the entry, so index and the reference are stale from here; the position is
    // looked up again by the new code.
    list_.Sort();
    return GetCodeIndex(key.data(), nullptr);
}

int _HealthInfo::CopyAll(const char* code, const char* newCode) {
    const std::array<char, 5> source = CodeKey(code), target = CodeKey(newCode);
    int statusSet = 0;
    const int sourceIndex = GetCodeIndex(source.data(), &statusSet);
    bool copied = false;
    THealthProdRecord record;
    for (int status = 0; status < 4; ++status) {
        // Fullness is tested for each status: with 2,999 entries the first status is copied and
        // the rest are skipped.
        if (!(statusSet & (1 << status)) || list_.Full()) continue;
        // Exact codes only, so another product that merely lists the code as secondary is not
        // copied.
        if (!ReadProdRecord(source.data(), status, record, false)) continue;
        std::memcpy(record.ProductHeader.HdrBase.ProdCode, target.data(), 5);
        int16_t ignored = 0;
        WriteProdRecord(record, true, &ignored);
        copied = true;
    }
    // Without a copy the caller gets the source's position, or -1 when the source is not listed.
    return copied ? GetCodeIndex(target.data(), nullptr) : sourceIndex;
}

bool _HealthInfo::AddRemoveSecondaryCode(bool add, bool allStatuses, const char* code, const char* secondaryCode,
                                         int status) {
    const std::array<char, 5> key = CodeKey(code), secondary = CodeKey(secondaryCode);
    int statusSet = 0;
    GetCodeIndex(key.data(), &statusSet);
    bool result = false;
    THealthProdRecord record;
    for (int s = 0; s < 4; ++s) {
        // An unlisted code has an empty status set, so nothing is touched and the result stays
        // false.
        if (!(statusSet & (1 << s)) || (!allStatuses && s != status)) continue;
        if (!ReadProdRecord(key.data(), s, record, false)) continue;
        TBaseHealthProdHeader& base = record.ProductHeader.HdrBase;
        char (*codes)[5] = record.ProductHeader.SecondaryCodes;
        bool changed = false;
        if (add) {
            // With all 35 places used, the record is left unchanged and not rewritten.
            if (base.NumSecondaryCodes < MaxSecondaryCodes) {
                std::memcpy(codes[base.NumSecondaryCodes], secondary.data(), 5);
                ++base.NumSecondaryCodes;
                changed = true;
            }
        } else {
            for (int i = 0; i < base.NumSecondaryCodes; ++i)
                if (std::memcmp(codes[i], secondary.data(), 5) == 0) {
                    // The last code fills the gap, so order is not kept: removing B from A, B, C,
                    // D leaves A, D, C. Only the first match is removed.
                    std::memcpy(codes[i], codes[base.NumSecondaryCodes - 1], 5);
                    --base.NumSecondaryCodes;
                    changed = true;
                    break;
                }
        }
        if (!changed) continue;
        const int index = FindRecord(key.data(), s);
        if (index >= 0) result = RewriteRecord(index, record);
    }
    return result;
}

bool _HealthInfo::DeleteOne(const char* code, int status) {
    const int index = FindRecord(code, status);
    if (index < 0) return false;
    // Taken before the entry is removed, because the renumbering below still needs it.
    const int number = list_[index].recordNumber;
    bool deleted;
    {
        FileUse use(*this, false);
        deleted = store_->DeleteProdRecord(file_, number);
    }
    // On failure the list and its numbers stay as they were, matching the file.
    if (!deleted) return false;
    list_.Remove(index);
    --recordCount_;
    // Later records move up one place: deleting number 4 of 6 turns 5 into 4 and 6 into 5.
    for (int i = 0; i < list_.Count(); ++i)
        if (list_[i].recordNumber > number) --list_[i].recordNumber;
    return true;
}

bool _HealthInfo::DeleteProdRecord(const char* code, int status, bool allStatuses) {
    const std::array<char, 5> key = CodeKey(code);
    if (allStatuses)
        for (int other = 0; other < 4; ++other)
            if (other != status) DeleteOne(key.data(), other);
    // The return value speaks for the named status alone; the others were deleted before it.
    return DeleteOne(key.data(), status);
}

void _HealthInfo::ReOptimize() {
    try {
        FileUse use(*this, true);
        _VFile target;
        // Declared after target and before Open, so target is closed while it still exists, even
        // when opening or copying throws. Close errors are swallowed because a second exception
        // during unwinding would end the program.
        struct Closer {
            _Health& store;
            _VFile& file;
            ~Closer() {
                try {
                    store.CloseFile(file);
                } catch (const ExceptionError&) {
                }
            }
        } closer{*store_, target};
        // A new file every time: what an earlier run left must not remain.
        target.Open(kOptimizedFile, HealthFileVersion, true, true);
        store_->WriteFileHeader(target);
        THealthProdRecord record;
        std::memset(&record, 0, sizeof record);
        // Copies in record number order, not list order, so each record keeps its number in the
        // new file.
        for (int n = 1; n <= recordCount_; ++n) {
            store_->ReadNextProdRecord(file_, n, record);
            // A false return becomes an exception, so a failed write ends the run and reaches the
            // caller with the prefix added below.
            if (!store_->WriteHealthProdRecord(target, n, record)) throw ExceptionError("Write of record failed");
        }
    } catch (const ExceptionError& e) {
        throw ExceptionError("Re-Optimize Failed", e.GetData());
    }
}

void _HealthInfo::AddReason(const char* text) {
    if (!collectReasons_) return;
    const size_t added = std::strlen(text) + 1;
    // Only whole lines are kept. At 680 characters a 7-letter reason and its newline just reach
    // 688; an 8-letter one is dropped, though a shorter one may still fit later.
    if (rejectText_.size() + added > RejectTextLimit) return;
    rejectText_ += text;
    rejectText_ += '\n';
}

}  // namespace health
