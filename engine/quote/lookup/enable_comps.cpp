#include "engine/quote/lookup/enable_comps.h"

#include <cstring>
#include <new>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"

namespace fmt = enable_comps_format;

namespace {

constexpr int kCodeSize = static_cast<int>(sizeof(fmt::CompanyCodeRecord::Code));
constexpr int kProdDisRecordSize = static_cast<int>(sizeof(fmt::ProdDisRecord));

constexpr const char kCorruptIncludeFile[] = "COMP.INC file is corrupt";
constexpr const char kTooManyCompanies[] = "Maximum number of companies indexed exceeded";
constexpr const char kBadProdDisFile[] = "Bad Prod.Dis file";
constexpr const char kOutOfMemory[] = "Out of memory";

// The first 4 characters of a code as stored in the files. A shorter code is
// padded with blanks: reading on would run past its end, and a zero inside a
// stored list would hide the entries after it from a text search.
void CopyCode(char* target, const char* code) {
    size_t length = code ? strnlen(code, kCodeSize) : 0;
    std::memset(target, ' ', kCodeSize);
    if (length) std::memcpy(target, code, length);
}

bool SameCode(const char* entry, const char* code) {
    char wanted[kCodeSize];
    CopyCode(wanted, code);
    return std::memcmp(entry, wanted, kCodeSize) == 0;
}

// The whole of an open file, read once its size has been checked by the caller.
std::string ReadWhole(xrfile& file, int32_t size) {
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw ExceptionError(kOutOfMemory);
    }
    if (size > 0) file.Read(bytes.data(), size, true);
    return bytes;
}

}  // namespace

EnableComps::EnableComps(const char* folder, char dataSet) : folder_(folder ? folder : ""), dataSet_(dataSet) {}

EnableComps::~EnableComps() = default;

xrstring EnableComps::IncludeFilePath() const {
    char name[] = "COMP.INC";
    // Each joint-life set keeps its own list; every other set shares the main one.
    if (dataSet_ >= '1' && dataSet_ <= '3') name[6] = dataSet_;
    return xrstring(folder_, name);
}

xrstring EnableComps::DisabledCompaniesFilePath() const { return xrstring(folder_, fmt::DisabledCompaniesName); }

xrstring EnableComps::ProdDisFilePath(char categoryLetter) const {
    char name[8];
    char* out = name;
    if (dataSet_ != '0') *out++ = dataSet_;
    *out++ = categoryLetter;
    std::memcpy(out, ".DIS", 5);
    return xrstring(folder_, name);
}

void EnableComps::DropIncludeList() {
    hasIncludeList_ = false;
    includeList_.clear();
    includedCount_ = 0;
}

void EnableComps::InitializeComps(FolderNames* names) {
    try {
        xrstring path = IncludeFilePath();
        if (!missing_.Exists(path, names)) {
            DropIncludeList();
            return;
        }
        xrfile file;
        file.Open(path, true);
        int32_t size = file.Size();
        // Whatever goes wrong below, the list of another category or an earlier
        // file must not stay in force: no list means every company counts.
        DropIncludeList();
        if (size < 0 || size % kCodeSize != 0) throw ExceptionError(kCorruptIncludeFile);
        int32_t count = size / kCodeSize;
        if (count > fmt::MaxCompanies) throw ExceptionError(kTooManyCompanies);
        std::string codes = ReadWhole(file, size);
        file.Close();
        if (count == 0) return;

        std::string list(static_cast<size_t>(count) * fmt::IncludeEntrySize, '\n');
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(&list[static_cast<size_t>(i) * fmt::IncludeEntrySize], &codes[static_cast<size_t>(i) * kCodeSize],
                        kCodeSize);
        includeList_ = std::move(list);
        hasIncludeList_ = true;
        includedCount_ = count;
    } catch (const ExceptionError& error) {
        DropIncludeList();
        ReportEngineError(ExceptionError("InitializeComps COMP.INC", error));
    }
}

int EnableComps::SetIncludedFromText(const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    size_t count = (length + 1) / fmt::IncludeEntrySize;
    std::string list(text ? text : "", count * fmt::IncludeEntrySize);
    for (size_t i = 0; i < count; ++i) list[i * fmt::IncludeEntrySize + kCodeSize] = '\n';
    includeList_ = std::move(list);
    hasIncludeList_ = true;
    includedCount_ = static_cast<int32_t>(count);
    return includedCount_;
}

void EnableComps::SetIncludedCount(int32_t count) {
    DropIncludeList();
    if (count <= 0) return;
    std::string list;
    try {
        list.assign(static_cast<size_t>(count) * fmt::IncludeEntrySize, '\0');
    } catch (const std::bad_alloc&) {
        throw ExceptionError(kOutOfMemory);
    }
    for (int32_t i = 0; i < count; ++i) list[static_cast<size_t>(i) * fmt::IncludeEntrySize + kCodeSize] = '\n';
    includeList_ = std::move(list);
    hasIncludeList_ = true;
    includedCount_ = count;
}

void EnableComps::SetIncludedCode(const char* companyCode, int index) {
    if (!hasIncludeList_ || index < 0 || index >= includedCount_)
        throw ExceptionError("Included company index out of range", index);
    CopyCode(&includeList_[static_cast<size_t>(index) * fmt::IncludeEntrySize], companyCode);
}

void EnableComps::WriteIncludeFile() {
    // The reader refuses a longer list, which would leave every company enabled.
    if (includedCount_ > fmt::MaxCompanies) throw ExceptionError(kTooManyCompanies);
    std::string bytes;
    if (hasIncludeList_) {
        for (int32_t i = 0; i < includedCount_; ++i)
            bytes.append(&includeList_[static_cast<size_t>(i) * fmt::IncludeEntrySize], kCodeSize);
    }
    ReplaceFileContents(IncludeFilePath(), bytes.data(), bytes.size());
}

void EnableComps::DeleteIncludeFile() { RemoveFile(IncludeFilePath()); }

bool EnableComps::IsCompanyIncluded(const char* companyCode) {
    if (!companyCode || !IsIndexedCompany(companyCode)) return false;
    if (quoteAllCompanies_ || !hasIncludeList_) return true;
    for (int32_t i = 0; i < includedCount_; ++i)
        if (SameCode(&includeList_[static_cast<size_t>(i) * fmt::IncludeEntrySize], companyCode)) return true;
    return false;
}

bool EnableComps::IsCompanyDisabled(const char* companyCode) {
    if (quoteAllCompanies_) return false;
    xrstring path = DisabledCompaniesFilePath();
    if (!FileExists(path)) return false;
    xrfile file;
    file.Open(path, true);
    int32_t size = file.Size();
    if (size < 0 || size % kCodeSize != 0) {
        xrstring message(path, " file is corrupt");
        throw ExceptionError(message);
    }
    if (size < 1) return false;
    if (size / kCodeSize > fmt::MaxCompanies) throw ExceptionError(kTooManyCompanies);
    std::string codes = ReadWhole(file, size);
    bool found = false;
    for (int32_t offset = 0; offset < size && !found; offset += kCodeSize)
        found = SameCode(&codes[static_cast<size_t>(offset)], companyCode);
    file.Close();
    return found;
}

void EnableComps::WriteDisabledCompaniesFile(const std::vector<std::string>& companyCodes) {
    // A longer file would make every later company test fail.
    if (companyCodes.size() > static_cast<size_t>(fmt::MaxCompanies)) throw ExceptionError(kTooManyCompanies);
    std::string bytes(companyCodes.size() * kCodeSize, ' ');
    for (size_t i = 0; i < companyCodes.size(); ++i) CopyCode(&bytes[i * kCodeSize], companyCodes[i].c_str());
    ReplaceFileContents(DisabledCompaniesFilePath(), bytes.data(), bytes.size());
}

void EnableComps::DeleteDisabledCompaniesFile() { RemoveFile(DisabledCompaniesFilePath()); }

int EnableComps::OpenProdDis(char categoryLetter) {
    // An earlier category's products must never stand for this one's, whatever
    // this file turns out to be.
    hasDisabledProducts_ = false;
    disabledProducts_.clear();
    try {
        if (!OpenProdDisFile(categoryLetter, false)) return 0;
        int32_t size = Size();
        if (size < 0 || size % kProdDisRecordSize != 0) {
            Close();
            throw ExceptionError(kBadProdDisFile);
        }
        std::string text = ReadWhole(*this, size);
        Close();
        if (size == 0) return 0;
        disabledProducts_ = std::move(text);
        hasDisabledProducts_ = true;
        return size / kProdDisRecordSize;
    } catch (const ExceptionError& error) {
        AbandonProdDisFile();
        ReportEngineError(ExceptionError("OpenProdDis", error));
        return 0;
    }
}

bool EnableComps::IsProductDisabled(const char* productCode, const char* companyCode, bool testCompany) {
    if (quoteAllCompanies_) return false;
    if (testCompany && !IsCompanyIncluded(companyCode)) return true;
    // The text stops at its first zero byte, as the stored lists always have.
    return hasDisabledProducts_ && productCode && std::strstr(disabledProducts_.c_str(), productCode) != nullptr;
}

void EnableComps::StoreProdCode(const TListProdInfo* rows, int count, char categoryLetter) {
    try {
        OpenProdDisFile(categoryLetter, true);
        int written = 0;
        for (int i = 0; rows && i < count; ++i)
            if (rows[i].IsDisabled) WriteProdDisRecord(rows[i].ProdCode, written++);
        if (written == 0) {
            // No disabled product: no file at all, rather than an empty one.
            AbandonProdDisFile();
            DeleteProdDisFile(categoryLetter);
            return;
        }
        CloseProdDisFile();
    } catch (const ExceptionError& error) {
        AbandonProdDisFile();
        ReportEngineError(ExceptionError("StoreProdCode", error));
    }
}

void EnableComps::AbandonProdDisFile() {
    writingProdDis_ = false;
    prodDisRecords_.clear();
    if (IsOpen()) {
        try {
            Close();
        } catch (const ExceptionError&) {
            // Only read from: nothing is lost.
        }
    }
}

bool EnableComps::OpenProdDisFile(char categoryLetter, bool create) {
    // One product-disable file at a time; what an interrupted operation left is dropped.
    AbandonProdDisFile();
    xrstring path = ProdDisFilePath(categoryLetter);
    if (create) {
        // The records are kept until the close and then replace the file whole, so
        // a failure half-way leaves the user's earlier choices intact.
        prodDisPath_ = path;
        writingProdDis_ = true;
        return true;
    }
    if (!missing_.Exists(path)) return false;
    Open(path, true);
    return true;
}

void EnableComps::WriteProdDisRecord(const char* productCode, int index) {
    if (!writingProdDis_) throw ExceptionError("Product-disable file not open for writing");
    if (index < 0) throw ExceptionError("Product-disable record out of range", index);
    size_t end = (static_cast<size_t>(index) + 1) * kProdDisRecordSize;
    try {
        if (prodDisRecords_.size() < end) prodDisRecords_.resize(end, '\0');
    } catch (const std::bad_alloc&) {
        throw ExceptionError(kOutOfMemory);
    }
    fmt::ProdDisRecord record;
    CopyCode(record.ProdCode, productCode);
    record.LineEnd[0] = '\r';
    record.LineEnd[1] = '\n';
    std::memcpy(&prodDisRecords_[end - kProdDisRecordSize], &record, sizeof record);
}

void EnableComps::CloseProdDisFile() {
    if (!writingProdDis_) {
        Close();
        return;
    }
    writingProdDis_ = false;
    std::string records;
    records.swap(prodDisRecords_);
    ReplaceFileContents(prodDisPath_, records.data(), records.size());
}

void EnableComps::DeleteProdDisFile(char categoryLetter) { RemoveFile(ProdDisFilePath(categoryLetter)); }

void BlankFill(char* text, int16_t n) {
    if (!text) return;
    // A negative count would write in front of the buffer.
    if (n < 0) n = 0;
    std::memset(text, ' ', static_cast<size_t>(n));
    text[n] = '\0';
}
