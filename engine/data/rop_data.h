#pragma once
// Return-of-premium rate data: the factors by issue age that turn an ordinary
// product's premium into its return-of-premium premium, with the products they
// apply to and the face-amount bands they cover.
//
// File "ROPFT." + the critical-illness code + "00" (ROPFT.000 for ordinary
// quotes) in the data folder, a sectioned data file (file_data_node.h) in the
// binary form. Each record is a section "ROP" holding a typed record
// (typed_record.h) of the items of RopField, followed directly by its
// "NumberOfRats" factor tables, one section "ROPRATE" each holding a typed
// record of the items of RopRateField. Items are found by name and, when no
// item bears the name (the binary form keeps none), by position.
//
// A record's key is its code list with the category letter after every code:
// "ABCD,EFGH" of category 'R' is "ABCDR,EFGHR"; a product is found by the key
// holding its code followed by its category letter.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/file_data_node.h"
#include "engine/base/info_data.h"
#include "engine/base/quote_records.h"
#include "engine/base/typed_record.h"
#include "engine/base/xrstring.h"
#include "engine/data/decoded_image.h"
#include "engine/data/image_records.h"
#include "engine/data/missing_files.h"
#include "engine/data/rat.h"

// Item positions of a "ROP" record.
//   0 Code                   S  product codes of 4 characters separated by ','
//   1 Category               C  category letter of those products
//   2 AppliesToPremium       C  'Y': the factor applies to the premium
//   3 Rounding               C  rounding of factored fees: 'N' nearest, 'U' up, other down
//   4 ApplyFactorToPolicyFee C  'Y': the policy fee is factored too
//   5 ApplyFactorToWaiver    C  'Y': the waiver premium is factored too
//   6 UsesMaleAndFemale      C  'Y': separate male and female tables
//   7 UsesUniSex             C  'Y': unisex tables
//   8 SmokingTable           C  'Y': separate smoker tables
//   9 PrefTable              C  'Y': separate preferred tables
//  10 IssueAgeMin            N  first issue age
//  11 IssueAgeMax            N  last issue age
//  12 NumBands               N  number of face-amount bands, at most 6
//  13 (no name)              A  lower face limits of the bands, six numbers
//  14 NumberOfRats           N  number of "ROPRATE" sections that follow
enum class RopField : int {
    Code,
    Category,
    AppliesToPremium,
    Rounding,
    ApplyFactorToPolicyFee,
    ApplyFactorToWaiver,
    UsesMaleAndFemale,
    UsesUniSex,
    SmokingTable,
    PrefTable,
    IssueAgeMin,
    IssueAgeMax,
    NumBands,
    BandLimits,
    NumberOfRats,
    Count
};

// Item positions of a "ROPRATE" record.
//   0 RatName  S  the table's name (rat.h)
//   1 (no name) A  up to 200 factors, one per issue age from IssueAgeMin
enum class RopRateField : int { RatName, Factors, Count };

// Record tags and the names of the items that have one.
namespace rop_format {
constexpr const char* RecordTag = "ROP";
constexpr const char* RateTag = "ROPRATE";
// Indexed by RopField; the band limits have no name.
constexpr const char* FieldNames[] = {
    "Code",
    "Category",
    "AppliesToPremium",
    "Rounding",
    "ApplyFactorToPolicyFee",
    "ApplyFactorToWaiver",
    "UsesMaleAndFemale",
    "UsesUniSex",
    "SmokingTable",
    "PrefTable",
    "IssueAgeMin",
    "IssueAgeMax",
    "NumBands",
    "",
    "NumberOfRats",
};
static_assert(sizeof FieldNames / sizeof FieldNames[0] == static_cast<size_t>(RopField::Count));
constexpr const char* RatNameField = "RatName";
constexpr int MaxBands = 6;
constexpr int MaxFactors = Rat::ValueCapacity;
}  // namespace rop_format

// A source of rate classes: the derived class says which combinations it has
// tables for and what it does with each; the base walks the combinations.
class BaseRateClass_ {
public:
    BaseRateClass_() = default;
    BaseRateClass_(const BaseRateClass_&) = delete;
    BaseRateClass_& operator=(const BaseRateClass_&) = delete;
    virtual ~BaseRateClass_() = default;

    virtual bool Qualifies(const ClassCombination& combination) = 0;
    // Sets the combination's first age and number of ages.
    virtual bool GetAgeRange(ClassCombination& combination) = 0;
    virtual int GetNumBands(int column) = 0;
    virtual double GetBandLimit(int column, int band) = 0;
    virtual int GetNumVariants() = 0;
    // False: the walk takes only the classes N, P, S and X.
    virtual bool UsesAllClasses() = 0;
    virtual void GetName(xrstring& name) = 0;
    virtual std::unique_ptr<BaseRateClass_> Clone() = 0;
    virtual void CopyFrom(const BaseRateClass_& other) = 0;
    virtual int GetType() const { return 0; }
    virtual Rat* FindRatForClass(const ClassCombination& combination) = 0;
    virtual void AddOrUpdateRat(const Rat& table) = 0;
    virtual RatList_& GetRatList() = 0;
    virtual Rat* FindRat(const char* name) = 0;
    virtual Rat* FirstRat() = 0;
    virtual int MaxValues() const { return Rat::ValueCapacity; }
    // What the walk does with one combination; true ends the walk.
    virtual bool AddRatForClass(int step, ClassCombination& combination, void* argument) = 0;
    // Walks sex, column, class, band and variant, and hands every combination
    // that qualifies and has an age range to AddRatForClass until it answers
    // true (then true). A walk started inside a walk does nothing (false).
    virtual bool ForEachRateClass(int step, void* argument);

private:
    bool walking_ = false;
};

class RopBaseData_;

// One "ROPRATE" section: a table's name and its factors.
class RopRateData_ : public InfoData_ {
public:
    explicit RopRateData_(RopBaseData_* owner);

    // Reads "RatName" and the factors; returns the name.
    xrstring ReadRecord(FileDataNode& file) override;
    void CopyFrom(const RopRateData_& other);
    void CopyFrom(const Rat& table);

    const xrstring& Name() const { return name_; }
    const double* Factors() const { return factors_; }
    RopBaseData_* Owner() const { return owner_; }

private:
    RopBaseData_* owner_;
    xrstring name_;
    double factors_[rop_format::MaxFactors] = {};
    vStruct items_;
};

// One "ROP" record with its factor tables; indexes the "ROP" records of a file.
class RopBaseData_ : public InfoData_, public BaseRateClass_ {
public:
    static constexpr int TypeCode = 10;

    RopBaseData_();
    ~RopBaseData_() override;

    // Reads the record at the current position and the "ROPRATE" sections
    // after it; returns the record's key. A damaged record throws.
    xrstring ReadRecord(FileDataNode& file) override;
    // The record whose section header stands at position.
    virtual xrstring ReadRecordAt(FileDataNode& file, int32_t position);

    bool IsIssueAgeValid(int age) const { return issueAgeMin_ <= age && age <= issueAgeMax_; }
    // Leaves no record in use: no band, no table, no valid issue age, so that
    // a product without a record of its own never takes another one's factors.
    void ForgetRecord();
    // The band of a face amount; -1 below the first band's lower limit.
    int GetBandIndex(double face) const;
    // The factor table of the client at an age, null when the client's face has
    // no band or no table fits the client's class and age.
    Rat* FindFactorRat(const TFraggle& client, int age) const;
    // The client's factor at an age: the table's value for the age, or none when
    // FindFactorRat finds no table, so that the product can be refused rather
    // than quoted without its factor.
    std::optional<double> FindFactor(const TFraggle& client, int age) const;
    // The fee times the factor, rounded to cents with the record's rounding
    // letter, when the factor applies to the fee; otherwise the fee.
    double FactorPolicyFee(double fee, double factor) const;

    bool Qualifies(const ClassCombination& combination) override;
    bool GetAgeRange(ClassCombination& combination) override;
    int GetNumBands(int column) override;
    double GetBandLimit(int column, int band) override;
    int GetNumVariants() override { return 1; }
    bool UsesAllClasses() override { return false; }
    // "ROP:" and the code list.
    void GetName(xrstring& name) override;
    // Clone and CopyFrom copy the tables in their order, so a client finds
    // the same table in the copy. CopyFrom of another kind of source throws
    // "unexpected type in copy ".
    std::unique_ptr<BaseRateClass_> Clone() override;
    void CopyFrom(const BaseRateClass_& other) override;
    // Takes other's record and tables as CopyFrom would copy them, leaving
    // other with no items and no tables.
    void TakeRecordFrom(RopBaseData_& other);
    int GetType() const override { return TypeCode; }
    Rat* FindRatForClass(const ClassCombination& combination) override;
    void AddOrUpdateRat(const Rat& table) override;
    RatList_& GetRatList() override { return rats_; }
    Rat* FindRat(const char* name) override { return rats_.FindByName(name); }
    Rat* FirstRat() override { return rats_.First(); }
    // Step 0 adds the combination's table (taken from the reusable tables when
    // one has its name) and goes on; steps 1 to 3 stop at the first combination.
    bool AddRatForClass(int step, ClassCombination& combination, void* argument) override;

    // Tables a class walk takes before it makes new ones.
    RatList_& ReusableRats() { return reusable_; }

    // The record and its tables as the start-up image keeps them; views of
    // this record's texts, with the given index position.
    RopImageRecord ImageRecord(int32_t position) const;
    // Makes this the record the image kept, as reading it made it, but with
    // no items.
    void RestoreRecord(const StoredRop& stored);

    const xrstring& Codes() const { return codes_; }
    char Category() const { return category_; }
    bool AppliesToPremium() const { return appliesToPremium_; }
    char Rounding() const { return rounding_; }
    bool ApplyToFee() const { return applyToFee_; }
    bool ApplyToWaiver() const { return applyToWaiver_; }
    bool UsesMaleAndFemale() const { return usesMaleAndFemale_; }
    bool UsesUniSex() const { return usesUniSex_; }
    bool SmokingTable() const { return smokingTable_; }
    bool PrefTable() const { return prefTable_; }
    int IssueAgeMin() const { return issueAgeMin_; }
    int IssueAgeMax() const { return issueAgeMax_; }
    int NumBands() const { return numBands_; }
    int NumTables() const { return numTables_; }
    const vStruct& Items() const { return *items_; }

private:
    void CopyFields(const RopBaseData_& other);
    void CopyNumbers(const RopBaseData_& other);
    void TakeFields(FileDataNode& file);
    void ReadTable(FileDataNode& file);

    xrstring codes_;
    char category_ = 0;
    bool appliesToPremium_ = true;
    char rounding_ = 0;
    bool applyToFee_ = false;
    bool applyToWaiver_ = false;
    bool usesMaleAndFemale_ = false;
    bool usesUniSex_ = false;
    bool smokingTable_ = false;
    bool prefTable_ = false;
    int issueAgeMin_ = 18;
    int issueAgeMax_ = 75;
    int numBands_ = 1;
    double bandLimits_[rop_format::MaxBands] = {};
    int numTables_ = 0;
    // Never changed once read: a record put in use shares them rather than
    // copying every item, as the lookup does at every product.
    std::shared_ptr<const vStruct> items_ = NoItems();
    static const std::shared_ptr<const vStruct>& NoItems();
    RatList_ rats_;
    RatList_ reusable_;
};

// The engine's return-of-premium data: the record in use and the reader of
// the file. The file is indexed only by Load; BuildIndex itself does nothing.
class ROPInfoFile_ : public RopBaseData_ {
public:
    // "ROPFT." + the critical-illness code + "00" after the data folder.
    static xrstring FileNameFor(const char* dataFolder, char criticalIllnessCode);

    void BuildIndex(FileDataNode& file) override;

    // Indexes the file of the critical-illness code; a missing file leaves the
    // data absent (false). A file that is there but cannot be read or decoded
    // throws and leaves the data damaged: no record at all, so that no
    // return-of-premium product is quoted without its factors. The file is
    // closed again, also after an error.
    bool Load(const char* dataFolder, char criticalIllnessCode);
    bool IsLoaded() const { return loaded_; }
    bool IsDamaged() const { return damaged_; }
    // Loads the file again when it is not the one the data came from, or came
    // from too soon after a change to tell a later rewrite apart (a damaged
    // file only once it changes); true when it was loaded again. Throws as
    // Load does.
    bool LoadIfChanged();
    // The identity of the file the restored records came from.
    void NoteSource(const ImageSource& source);
    const xrstring& FileName() const { return fileName_; }
    // The records as the start-up image keeps them, in index order; false when
    // the file is not loaded with every record decoded.
    bool ImageRecords(std::vector<RopImageRecord>& records) const;
    // What Load gives from the file the records were kept from, without
    // reading it. More records than an index holds throws. With a holder,
    // which keeps the records alive, each is made a record of its own only
    // when a quote asks for it; without, all are made now. With bytes too,
    // all the bytes the records stand in, the index's keys are left there.
    void Restore(const char* dataFolder, char criticalIllnessCode, const std::vector<StoredRop>& records,
                 std::shared_ptr<const void> holder = nullptr, std::span<const char> bytes = {});
    // Loads the first record whose key holds the code followed by the category
    // letter; false when there is none. The file is open only while reading,
    // and each record is read once per index: quotes only read the record in
    // use, so it is taken from the copy kept when it was first read.
    bool LoadRecordFor(const char* code, char category);

    FileDataNodeIn& Reader() { return reader_; }

private:
    void ForgetIndex(const char* dataFolder, char criticalIllnessCode);
    void ForgetIndex();
    bool LoadFile();
    // Asked while indexing right after each record is read: keeps a copy of
    // it, so that no record is read twice. There is no secondary key.
    bool SecondaryKey(xrstring& value, xrstring& fieldName) override;

    FileDataNodeIn reader_;
    bool indexing_ = false;
    xrstring fileName_;
    bool loaded_ = false;
    bool damaged_ = false;
    // The file as it was when the data was taken from it (size -1: absent),
    // and whether its times were settled then.
    ImageSource source_;
    bool sourceSettled_ = false;
    // A missing file is looked for again only once its folder changed:
    // finding a name absent reads the whole folder.
    MissingFiles missing_;
    // Which record each code and letter asked for found (-1 none): the lookup
    // asks for every product it quotes, and the keys are fixed once indexed.
    std::unordered_map<std::string, int> found_;
    // The same for keys of at most MaxShortKey characters, packed with their
    // length into a number.
    static constexpr size_t MaxShortKey = 7;
    std::unordered_map<uint64_t, int> shortFound_;
    // The first record whose key holds text, or -1; an empty text is held by
    // every key.
    int FirstHolding(const char* text);
    // Each piece of holdersLength_ characters of the keys, with the first
    // record whose key holds it; built at the first question of that length.
    std::unordered_map<std::string_view, int> holders_;
    size_t holdersLength_ = 0;
    bool holdersKnown_ = false;
    // The key asked for last and its answer (empty before any).
    std::string lastWanted_;
    int lastFound_ = -1;
    // The records as indexing read them, by record number, and the one in use
    // now (-1 none).
    std::vector<std::unique_ptr<RopBaseData_>> decoded_;
    int inUse_ = -1;
    // The records restored from a start-up image, in index order, for those
    // not yet made records of their own.
    std::shared_ptr<const std::vector<StoredRop>> restored_;
    // Whether each restored record's tables were found intact, asked when it
    // is first put in use (0 not yet, 1 intact, 2 not: read from the file).
    std::vector<uint8_t> intact_;
    bool RestoredIntact(size_t record);
    // Reads the record from the file, puts it in use and keeps a copy.
    void ReadFromFile(int record);
    // inUse_ after a question that found no record: the fields were cleared.
    static constexpr int ForgottenRecord = -2;
};
