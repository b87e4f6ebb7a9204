#pragma once
// Company information: one record per insurance company (address, contacts,
// notes, A.M. Best and letter-grade ratings) in COMPANY.DAT, and in French in
// COMPANYF.DAT, with the rating texts and the company page filled from a template.
//
// Files, in the data folder: sectioned data files (file_data_node.h), binary form.
//   section "CI"            one company: a typed record (typed_record.h) of the
//                           28 items of CompanyField, in that order
//   section "LastBestDate"  a typed record of one T item "Date": the date of the
//                           last update of the ratings
// Items are found by name and, when no item bears the name (the binary form
// keeps none), by position. Texts are S items, numbers N items, dates T items.
//
// Dates in "CI" records: the fields keep Unix time (seconds since 1 January
// 1970, UTC). The T item holds that moment as an ordinary day count (days since
// 30 December 1899, the fraction the time of day), read as a UTC calendar date:
// seconds = (days - 25569) x 86400, rounded to the second. So a date reads the
// same in every time zone, and 0 (no date) and anything before 1970 are not set.
// Reader and writer both convert through CompanyDateToUnix and UnixToCompanyDate.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/info_data.h"
#include "engine/data/company_code_table.h"
#include "engine/base/typed_record.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrstring.h"
#include "engine/data/decoded_image.h"
#include "engine/data/image_records.h"

class FileDataNode;

// Item positions of a "CI" record; the texts come first, in the order of the
// text fields.
enum class CompanyField : int {
    Code,
    Name,
    Address,
    City,
    ZipCode,
    Website,
    Email,
    Phone,
    Fax,
    Tollfree,
    Contact,
    OtherRatingInfo,
    Logo,
    Notes,
    BestCode,
    NAICCode,
    StateProv,
    BestDate,
    BestRating,
    BestCat,
    BestOutlook,
    BestAction,
    BestMod,
    BestAffiliationCodes,
    SPRating,
    SPDate,
    SPOutlook,
    SPModifiers,
};

constexpr int CompanyFieldCount = 28;
constexpr int CompanyTextFields = 16;
static_assert(static_cast<int>(CompanyField::NAICCode) == CompanyTextFields - 1);
static_assert(static_cast<int>(CompanyField::StateProv) == 16);
static_assert(static_cast<int>(CompanyField::BestDate) == 17);
static_assert(static_cast<int>(CompanyField::SPDate) == 25);
static_assert(static_cast<int>(CompanyField::SPModifiers) == CompanyFieldCount - 1);
static_assert(CompanyImageRecord::TextCount == CompanyTextFields);

// The item names of a "CI" record, by position.
extern const char* const kCompanyFieldNames[CompanyFieldCount];

// Section names of the company files.
constexpr const char* CompanyRecordTag = "CI";
constexpr const char* LastBestDateTag = "LastBestDate";

// Unix time of a date item; -1 when the item holds no usable moment (day 0, a
// date before 1970 or past 2038, or a value that is not a number).
int64_t CompanyDateToUnix(const XRDateTime& date);
// The date item of a Unix time; not positive gives day 0 (no date).
XRDateTime UnixToCompanyDate(int64_t seconds);

// The name of a state (codes up to 70) or Canadian province or territory (71 to
// 83, French names with the flag): 0 is "Not Set", a negative code empty.
xrstring GetStateProvName(bool french, int code);

// A text of a company record: a view of bytes its holder keeps, ended by a
// zero byte, valid while that record stays loaded and the file indexed.
class CompanyText {
public:
    explicit CompanyText(std::string_view text) : text_(text) {}
    const char* GetData() const { return text_.data(); }
    int Length() const { return static_cast<int>(text_.size()); }

private:
    std::string_view text_;
};

class CompInfoData_ : public InfoData_ {
public:
    CompInfoData_();

    // COMPANYF.DAT (french) or COMPANY.DAT in the folder.
    static xrstring FilePath(const char* dataFolder, bool french);
    // Keeps the folder and opens COMPANYF.DAT (french) or COMPANY.DAT in it,
    // read-only, on the caller's node; without open, only keeps the folder
    // (for an index restored from the start-up image).
    void OpenFile(FileDataNode& file, const char* dataFolder, bool french, bool open = true);
    // Indexes the open file by code and name and keeps the flag.
    void BuildIndex(FileDataNode& file, bool french);
    // Indexes the open file; what was read under an earlier index is forgotten.
    void BuildIndex(FileDataNode& file) override;
    // The index and decoded records as the start-up image keeps them: views
    // of this object's texts, valid until it indexes again.
    std::vector<CompanyImageRecord> ImageRecords() const;
    // Makes the index and the decoded records those of an image written from
    // the open file, as BuildIndex(file, french) would, without reading it.
    // Records restored so keep no items (Items() is empty for them). Their
    // texts stay views of the records' bytes, which holder keeps alive; with
    // them, bytes, all the bytes the records stand in, in which the index's
    // keys are then left.
    void RestoreIndex(const std::vector<StoredCompany>& records, bool french,
                      std::shared_ptr<const void> holder = nullptr, std::span<const char> bytes = {});

    // Reads one record's items (not yet its fields) and returns its code.
    xrstring ReadRecord(FileDataNode& file) override;
    bool SecondaryKey(xrstring& value, xrstring& fieldName) override;

    int GetNumCompanies() const { return Count(); }
    // Loads record n on a node of its own; the record loaded last is not read
    // again. False, with the loaded record left as it was, when n is outside the
    // index or the file cannot be read.
    bool LoadCompany(int n);
    // Loads the record of exactly that code. A code that is not there, or whose
    // record cannot be read, leaves no record loaded (false), so no caller goes
    // on with another company's data.
    bool LoadByCode(const char* code);
    // The first record whose code begins with the code's first 4 characters, or -1.
    int FindCode(const char* code) const;
    const char* GetCode(int n) const { return IndexKeyText(n); }
    const char* GetName(int n) const { return SecondaryIndexKeyText(n); }
    // Empty when the code is not there.
    xrstring GetNameByCode(const char* code) const;

    // The company page of the code from company.htm (companyf.htm), or the .tpl
    // of that name when there is none, into text. Values are HTML-escaped and put
    // in one pass, so a value never becomes markup or a tag of its own. A code
    // that cannot be loaded gives the page without company data. A missing
    // template throws the file layer's error.
    void WriteHtmlByCode(const char* code, xrstring& text, const XRDateTime& ratingsDate);

    // The loaded record (-1 none) and its fields.
    int LoadedRecord() const { return loaded_; }
    bool IsFrench() const { return french_; }
    const xrstring& DataFolder() const { return dataFolder_; }
    CompanyText Text(CompanyField field) const;
    int32_t GetBestRating() const { return numbers_.bestRating; }
    int32_t StateProv() const { return numbers_.stateProv; }
    int32_t BestDate() const { return numbers_.bestDate; }
    int32_t BestCat() const { return numbers_.bestCat; }
    int32_t BestOutlook() const { return numbers_.bestOutlook; }
    int32_t BestAction() const { return numbers_.bestAction; }
    int32_t BestMod() const { return numbers_.bestMod; }
    int32_t BestAffiliation() const { return numbers_.bestAffiliation; }
    int32_t SPRating() const { return numbers_.spRating; }
    int32_t SPDate() const { return numbers_.spDate; }
    int32_t SPOutlook() const { return numbers_.spOutlook; }
    int32_t SPModifiers() const { return numbers_.spModifiers; }
    const vStruct& Items() const { return *items_; }

    // Rating texts; any number outside a table gives an empty text unless said.
    static const char* BestRatingText(int number, bool longForm);
    static const char* BestSizeText(int number, bool longForm);
    // Both agencies; outside the table "No Outlook".
    static const char* OutlookText(int number);
    static const char* BestActionText(int number);
    // Outside the table "None".
    static const char* AffiliationText(int number);
    // "u" (bit 4), "pd" (bit 3), "s" (bit 5), joined in that order.
    static xrstring BestModifierText(int bits);
    static const char* SPRatingText(int number);
    // "Pi" for bit 0.
    static const char* SPModifierText(int bits);

private:
    struct Numbers {
        int32_t stateProv = 0;
        int32_t bestDate = 0;
        int32_t bestRating = 0;
        int32_t bestCat = 0;
        int32_t bestOutlook = 0;
        int32_t bestAction = 0;
        int32_t bestMod = 0;
        int32_t bestAffiliation = 0;
        int32_t spRating = 0;
        int32_t spDate = 0;
        int32_t spOutlook = 0;
        int32_t spModifiers = 0;
    };

    // A record's fields as its items give them, decoded once per index: texts
    // with their line breaks, numbers as stored (-1 and the like unset), dates
    // in seconds (not positive: none). Loading one applies the rules that keep
    // an unset number of the record loaded before.
    struct Decoded {
        Decoded() = default;
        Decoded(const Decoded&) = delete;
        Decoded& operator=(const Decoded&) = delete;
        // Each text, ended by a zero byte, as the record's item keeps it, or
        // one of the two below, or as the start-up image holds it.
        std::array<std::string_view, CompanyTextFields> texts{};
        // Texts whose "<br>" became line breaks.
        std::string address;
        std::string notes;
        CompanyFigures figures;
        // Null for a record restored from the start-up image.
        std::shared_ptr<const vStruct> items;
    };
    static std::shared_ptr<const Decoded> Decode(std::shared_ptr<const vStruct> items);

    const char* FileName() const;
    xrstring PathOf(const char* name) const;
    static xrstring PathIn(const char* folder, const char* name);
    // Forgets what was read under an earlier index.
    void ForgetIndex();
    // Loads record n, or leaves no record loaded when that fails.
    bool LoadOrClear(int n);
    void ClearRecord();
    // Each tag of the page with its value, escaped for HTML.
    std::vector<std::pair<const char*, std::string>> PageValues(const std::string& datePicture,
                                                                const std::string& phonePicture,
                                                                const XRDateTime& ratingsDate) const;

    xrstring dataFolder_;
    bool french_ = false;
    // The loaded record's texts, held by records_ or restored_ (or by
    // retained_ once they let go of it); none_'s when no record is loaded.
    // Pointers, as the lookup loads a company at every product.
    const std::array<std::string_view, CompanyTextFields>* texts_ = &none_.texts;
    // The loaded record when it is one of restored_: its texts are read from
    // the image when asked for (texts_ is then unused).
    const StoredCompany* stored_ = nullptr;
    Decoded none_;
    bool loadedFromImage_ = false;
    std::shared_ptr<const void> retained_;
    // Keeps the loaded record alive before records_ or restored_ is emptied.
    void RetainLoaded();
    Numbers numbers_;
    int loaded_ = -1;
    // The loaded record's items, and the items of the record read last (while
    // indexing, or a load that may still fail).
    const vStruct* items_ = &noItems_;
    vStruct noItems_;
    std::unique_ptr<vStruct> reading_;
    // Records read since the file was indexed, by record number: the lookup
    // loads the company of every product it quotes, so each is read and
    // decoded once.
    std::vector<std::shared_ptr<const Decoded>> records_;
    // The records of the start-up image the index was restored from, used
    // where they stand; a record that did not decode is read into records_.
    std::shared_ptr<const std::vector<StoredCompany>> restored_;
    // The records as indexing reads them, in index order.
    std::vector<std::shared_ptr<const vStruct>> indexed_;
    // Each code longer than eight bytes (a view of the index's key) with its
    // record number, sorted by code and then number, so that the first record
    // bearing a code is found first; filled when the file is indexed. The
    // first eight bytes of a code, packed into a number in their order,
    // settle almost every comparison.
    struct CodeEntry {
        uint64_t prefix = 0;
        std::string_view code;
        int record = 0;
        // Inline, as the sort and search of the codes compare many entries.
        bool operator<(const CodeEntry& other) const {
            if (prefix != other.prefix) return prefix < other.prefix;
            if (code != other.code) return code < other.code;
            return record < other.record;
        }
    };
    static uint64_t CodePrefix(std::string_view code);
    std::vector<CodeEntry> codes_;
    void FillCodes();
    // The record number of exactly that code, -1 when none bears it.
    int RecordOfCode(const char* code) const;
    // The first record of each code of up to eight bytes, by the code's
    // prefix; a lookup asks for a company's name and record at every product.
    CompanyCodeTable shortCodes_;
    void ClearCodes();
};

// The date of the last update of the ratings, from the "LastBestDate" record of
// the company file. BuildIndex finds the record and reads it through ReadRecord.
class LastBestDate_ : public InfoData_ {
public:
    LastBestDate_();

    // Reads the record at the current position; its key is empty.
    xrstring ReadRecord(FileDataNode& file) override;
    // The index and date as the start-up image keeps them.
    LastBestDateImage ImageRecord() const;
    // What BuildIndex gave over the file the image was written from, without
    // reading it; Items() stays empty.
    void Restore(const LastBestDateImage& image);

    const XRDateTime& Date() const { return date_; }
    const vStruct& Items() const { return items_; }

private:
    vStruct items_;
    XRDateTime date_;
};
