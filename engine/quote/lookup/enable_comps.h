#pragma once
// The user's narrowing of what the engine quotes: the include list of companies
// (COMP.INC), the disabled companies (COMP.DIS) and the disabled products of each
// rate category (<letter>.DIS). A base of the engine object; reads, tests and
// writes these files, all of which lie in the folder given at construction.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "engine/base/xrfile.h"
#include "engine/data/missing_files.h"

namespace enable_comps_format {

#pragma pack(push, 1)

// One company code, 4 bytes, no separator: 0 code (4).
// Held back to back, without a header, by the include file (COMP.INC, or
// COMP.I1C to COMP.I3C for the joint-life data sets) and by COMP.DIS.
struct CompanyCodeRecord {
    char Code[4];
};
static_assert(sizeof(CompanyCodeRecord) == 4);
static_assert(offsetof(CompanyCodeRecord, Code) == 0);

// One disabled product, 6 bytes: 0 product (variant) code (4), 4 CR LF (2).
// Held back to back, without a header, by the product-disable files
// <letter>.DIS (main data set) and <digit><letter>.DIS (the other sets).
struct ProdDisRecord {
    char ProdCode[4];
    char LineEnd[2];
};
static_assert(sizeof(ProdDisRecord) == 6);
static_assert(offsetof(ProdDisRecord, ProdCode) == 0 && offsetof(ProdDisRecord, LineEnd) == 4);

#pragma pack(pop)

// More codes than this in either company file make it unreadable.
constexpr int MaxCompanies = 250;
// An include-list entry in memory: the code and a line feed.
constexpr int IncludeEntrySize = 5;

constexpr const char DisabledCompaniesName[] = "COMP.DIS";

}  // namespace enable_comps_format

class EnableComps : public xrfile {
public:
    // folder is put directly in front of each file name: it ends in a path
    // separator or is empty (the working folder). dataSet is the data-set digit.
    EnableComps(const char* folder, char dataSet);
    ~EnableComps() override;

    // Whether the product index holds the company; the engine answers it from its
    // product index, which is a sibling base.
    virtual bool IsIndexedCompany(const char* companyCode) = 0;

    // Reads the include file; errors are reported, never thrown.
    // names: the folder listings of the engine's start, when it asks.
    void InitializeComps(FolderNames* names = nullptr);
    void Reinitialize() { InitializeComps(); }

    // Replaces the include list by the 4-character codes of text, each followed by
    // one separator of any kind (the last optional). Returns the number of codes.
    int SetIncludedFromText(const char* text);
    void SetIncludedCount(int32_t count);
    void SetIncludedCode(const char* companyCode, int index);
    void WriteIncludeFile();
    void DeleteIncludeFile();

    bool IsCompanyIncluded(const char* companyCode);
    // Reads COMP.DIS at each call; its errors go to the caller.
    bool IsCompanyDisabled(const char* companyCode);
    // Writes COMP.DIS from the codes, in order; more than the readable maximum is refused.
    void WriteDisabledCompaniesFile(const std::vector<std::string>& companyCodes);
    void DeleteDisabledCompaniesFile();

    // Keeps the category's disabled products; returns how many there are.
    // Errors are reported and give 0.
    int OpenProdDis(char categoryLetter);
    bool IsProductDisabled(const char* productCode, const char* companyCode, bool testCompany);
    // Writes the category's product-disable file from the rows whose IsDisabled is set;
    // errors are reported, never thrown.
    void StoreProdCode(const TListProdInfo* rows, int count, char categoryLetter);

    // With create, the records written until CloseProdDisFile replace the file's
    // content at the close; without, opens the file for reading (false when missing).
    bool OpenProdDisFile(char categoryLetter, bool create);
    void WriteProdDisRecord(const char* productCode, int index);
    void CloseProdDisFile();
    void DeleteProdDisFile(char categoryLetter);

    void SetQuoteAllCompanies(uint8_t on) { quoteAllCompanies_ = on; }
    bool IsEnabledSet() const { return includedCount_ != 0 || hasDisabledProducts_; }

    int32_t IncludedCount() const { return includedCount_; }
    // The include list's entries, zero-terminated; null when no list is held.
    const char* IncludeList() const { return hasIncludeList_ ? includeList_.c_str() : nullptr; }

    xrstring IncludeFilePath() const;
    xrstring DisabledCompaniesFilePath() const;
    xrstring ProdDisFilePath(char categoryLetter) const;

private:
    void DropIncludeList();
    void AbandonProdDisFile();

    uint8_t quoteAllCompanies_ = 0;
    int32_t includedCount_ = 0;
    bool hasDisabledProducts_ = false;
    std::string disabledProducts_;
    bool hasIncludeList_ = false;
    std::string includeList_;
    xrstring folder_;
    char dataSet_;

    // A product-disable file being written: its path and the records so far.
    bool writingProdDis_ = false;
    xrstring prodDisPath_;
    std::string prodDisRecords_;
    // Every category a lookup opens asks for the include file and its
    // product-disable file, mostly absent.
    MissingFiles missing_;
};

// Writes n blanks into text and a zero byte after them.
void BlankFill(char* text, int16_t n);
