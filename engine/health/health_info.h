#pragma once
// The health analysis object: the list of every criteria record in health.dat
// with the last result of each for the two clients, the maintenance operations
// on the file, and the validation of a client against the criteria. Once
// installed as the engine's health result source, the all-companies lookup reads
// its results.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/vfile.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/health/health_records.h"
#include "engine/health/health_store.h"

namespace health {

// One criteria record as the list knows it.
struct HeaderEntry {
    TBaseHealthProdHeader header{};
    std::vector<std::array<char, 5>> secondaryCodes;
    int16_t recordNumber = 0;  // 1-based position in the file's chain
    int32_t results[2] = {hrDoNotKnow, hrDoNotKnow};
};

// The header list: ordered by code (byte order), then by status.
class _HList {
public:
    static constexpr int MaxEntries = 3000;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Full() const { return Count() >= MaxEntries; }
    HeaderEntry& operator[](int i) { return entries_[static_cast<size_t>(i)]; }
    const HeaderEntry& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }
    void Add(HeaderEntry entry) { entries_.push_back(std::move(entry)); }
    void Remove(int i) { entries_.erase(entries_.begin() + i); }
    void Sort();

private:
    std::vector<HeaderEntry> entries_;
};

class _HealthInfo : public HealthResultSource {
public:
    static constexpr int RejectTextLimit = 688;
    static constexpr int FileNameLimit = 99;

    // Loads the header list of fileName (when the file exists). Failures are
    // reported as "Health Initialization Failed, ..." and leave what was built.
    explicit _HealthInfo(const char* fileName);
    ~_HealthInfo() override;
    _HealthInfo(const _HealthInfo&) = delete;
    _HealthInfo& operator=(const _HealthInfo&) = delete;

    // Lookups; a code is the first 4 characters of the text.
    int FindRecord(const char* code, int status) const;
    // primaryCode (5 bytes, may be null) receives the entry's code when the
    // match was a secondary code, else is emptied.
    int FindRecordOrSecondary(const char* code, int status, char* primaryCode) const;
    int GetRecordNumber(int index) const;
    // The number of distinct codes sorting before code, -1 when it is not
    // listed; statusSet (may be null) receives bits 0 to 3 of its statuses.
    int GetCodeIndex(const char* code, int* statusSet) const;
    int GetNumHeaders() const { return list_.Count(); }
    // Copies entry index's code into output (5 bytes); empty for no entry.
    char* GetProdCode(int index, char* output) const;
    // The stored result of the record with the code (primary or secondary) and
    // status for a client slot; 2 when there is none.
    int16_t GetHealthResult(const char* code, int status, int16_t slot) override;
    void SetHealthResult(const char* code, int status, int32_t result, int slot);

    // Record operations; each opens and closes the file. An error opening the
    // file throws; errors inside a record's read or write give false.
    bool ReadProdRecord(const char* code, int status, THealthProdRecord& record, bool secondaryAllowed);
    // A new record is appended (refused when the list is full); an existing one
    // is found by its code and status and rewritten (refused when not listed).
    bool WriteProdRecord(THealthProdRecord& record, bool isNew, int16_t* index);
    // The list entry only; -1 without an entry for (code, status).
    int Rename(const char* code, int status, const char* newCode, int newStatus);
    int CopyAll(const char* code, const char* newCode);
    bool AddRemoveSecondaryCode(bool add, bool allStatuses, const char* code, const char* secondaryCode, int status);
    bool DeleteProdRecord(const char* code, int status, bool allStatuses);
    // Writes the live records into "health.new"; throws "Re-Optimize Failed ...".
    void ReOptimize();

    // Validates one record (found by code and status, reasons collected) or,
    // with validateAll, every record in file order, for the client's slot
    // (its ID); age and male are the client's from the settings record.
    int DoProductValidation(bool validateAll, const char* code, int status, const THealthClient& client, int age,
                            bool male);
    const char* RejectText() const { return rejectText_.c_str(); }

    int16_t RecordCount() const { return recordCount_; }
    const char* FileName() const { return fileName_; }

private:
    // Opens the health file for one operation and closes it on every way out.
    class FileUse {
    public:
        FileUse(_HealthInfo& info, bool readOnly);
        ~FileUse();
        FileUse(const FileUse&) = delete;
        FileUse& operator=(const FileUse&) = delete;

    private:
        _HealthInfo& info_;
    };

    HeaderEntry EntryFor(const TBaseHealthProdHeader& header, const THealthProdHeader& full, int number) const;
    bool DeleteOne(const char* code, int status);
    bool RewriteRecord(int index, THealthProdRecord& record);
    int ValidateRecord(THealthProdRecord& record, const THealthClient& client, int age, bool male);
    // One family criteria set; returns the new running result.
    int FamilyCheck(const TFamilyInfo (&fi)[MaxCriteriaTables], const TFamilyBase& base, int r,
                    const TQuestionnaireAnswers& qa);
    void AddReason(const char* text);

    char fileName_[FileNameLimit + 1] = {};
    std::unique_ptr<_Health> store_;
    _VFile file_;
    _HList list_;
    int16_t recordCount_ = 0;
    int16_t collectReasons_ = 0;
    std::string rejectText_;
};

// A code as the list keeps it: the first 4 characters, zero-padded.
std::array<char, 5> CodeKey(const char* code);

}  // namespace health
