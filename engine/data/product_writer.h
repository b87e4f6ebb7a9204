#pragma once
// Writes company/product files and their rate files (product_record.h,
// rate_block.h) for test fixtures and the demo data, so that each format has one
// implementation. The modal product lists (COMPM, COMPQ, COMPH) are product
// files too. The product index is not written here: the engine rebuilds it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/product_record.h"
#include "engine/data/rate_block.h"
#include "engine/data/value_geometry.h"

// Rates of a column's duration tables by band (from 1; 0 for the tables all bands
// share), table index (from 0) and age.
using RateFunction = std::function<double(int band, int table, int age)>;
// Extra rate digits (ten-thousandths, 0 to 9999) by band, table index and age.
using DigitFunction = std::function<int(int band, int table, int age)>;

// The whole-life data of a block (value_geometry.h). The header is not written
// when record byte 853 is set; a table's geometry only when its record byte
// 848 + table is set.
struct WholeLifeValues {
    ValueGeometryHeader header{};
    ValueTableGeometry tables[ValueTableCount]{};
    // Premium-paying years (0 to 99) by face band (from 1), preferred, smoker,
    // SexNum and issue age.
    std::function<int(int band, int preferred, int smoker, int sex, int issueAge)> years;
    // A value as its packed digits, by table (0 to 3), face band (from 1), entry
    // position (0 to 5), direction, sub-table (0, and 1 for 'D') and issue age.
    std::function<int64_t(int table, int band, int position, int direction, int sub, int issueAge)> value;
};

// The duration tables of one entry of the record's offset table, in the order the
// rate locator walks them: the tables band 1 has of its own, those of band 2 and
// so on, then the tables all bands share. Table i holds the ages from FirstAge(i)
// to lastAge.
struct DurationTableLayout {
    int firstIssueAge = 0;
    int ageStep = 0;
    // Taken off every table's first age (at most down to 0).
    int setback = 0;
    int lastAge = 0;
    // The first age of the hundreds digits after each table; -1 for none.
    int hundredsFirstAge = -1;
    int bands = 1;
    int ownTables = 1;
    // Index of the first shared table (the scale's own-table count, which the
    // preferred tables may not reach), and how many there are.
    int sharedFrom = 1;
    int sharedTables = 0;

    int FirstAge(int table) const;
};

// The layout the record gives an entry: columns 0 and 1 from their scale section,
// the first issue age of the class and the last rate age; column 2 (waiver) from
// the waiver section, one table a duration from record byte 839 to byte 841 - 1.
DurationTableLayout RateTableLayout(const ProductRecord& record, int column, int preferred, int smoker);

// One product's block in the rate file.
class RateBlockWriter {
public:
    RateBlockWriter();

    // Texts as stored (code page 437); setting them sets record byte 365.
    void SetFrenchTexts(const char* company, const char* product, const char* label1, const char* label2);
    // A directory entry and its comment record of up to 4 lines (40 characters
    // each); records follow each other in the order they are added.
    void AddComment(const char* key, const std::vector<std::string>& lines);
    // Policy fee table 0 or 1 (289 bytes); sets record byte 909 or 910.
    void SetPolicyFeeTable(int table, const std::vector<uint8_t>& bytes);
    // Class names by language (0 English, 1 French, as stored) and slot; any name
    // sets record byte 924. Only the slots the record's counts and flags select
    // are written (StoredClassSlots), the French ones only with French texts.
    void SetClassName(int language, int slot, const char* name);

    // The rate tables of one entry of the record's offset table, one after the
    // other as the rate locator walks them (bands, then durations); see
    // PackRateTable. Entries left without tables get 0xFFFF.
    void SetRateTables(int column, int sex, int preferred, int smoker, const std::vector<uint8_t>& bytes);
    // Extra-digit tables of an entry, placed right after its rate tables; the
    // 72-byte table of their offsets (from the entry's rate tables) is written
    // too, and record bytes 971/972 set for columns 0 and 1.
    void SetExtraDigitTables(int column, int sex, int preferred, int smoker, const std::vector<uint8_t>& bytes);
    // The same two, packed when the block is built, in the layout the record then
    // gives the entry (RateTableLayout); extra digits take the rate tables' sizes.
    void SetRates(int column, int sex, int preferred, int smoker, RateFunction rate);
    void SetExtraDigits(int column, int sex, int preferred, int smoker, DigitFunction digits);
    // Whole-life value geometry and tables (offset at record byte 76), and the
    // premium-duration digits with the value tables after them (record byte 863).
    void SetWholeLifeValues(const std::vector<uint8_t>& bytes);
    void SetDurationDigits(const std::vector<uint8_t>& bytes);
    // Both, packed when the block is built from the record's class flags, issue
    // ages, last rate age and value-table flags.
    void SetWholeLifeValues(const WholeLifeValues& values);

    // Lays the block out, fills the record's fields that describe it (except the
    // rate base) and returns its bytes. Throws when an offset would not fit in
    // 16 bits.
    std::vector<uint8_t> Build(ProductRecord& record) const;

private:
    struct Comment {
        RateDirectoryEntry entry;
        std::vector<uint8_t> bytes;
    };

    bool hasFrench_ = false;
    RateBlockFrenchTexts french_{};
    std::vector<Comment> comments_;
    std::vector<uint8_t> feeTables_[2];
    bool hasClassNames_ = false;
    std::array<std::array<std::string, ClassSlotCount>, 2> classNames_;
    std::vector<uint8_t> rateTables_[3][3][2][2];
    std::vector<uint8_t> extraTables_[3][3][2][2];
    RateFunction rateFunctions_[3][3][2][2];
    DigitFunction digitFunctions_[3][3][2][2];
    std::vector<uint8_t> wholeLife_;
    std::vector<uint8_t> durationDigits_;
    bool hasWholeLifeValues_ = false;
    WholeLifeValues wholeLifeValues_;
};

class ProductFileWriter {
public:
    ProductFileWriter();

    // Version "V6.00"; the product count is filled in from the products added.
    ProductFileHeader& Header() { return header_; }
    // Stores this count instead, for damaged-file fixtures.
    void OverrideProductCount(int count) { countOverride_ = count; }

    // Adds a product record (as stored) with its rate block, which goes to the
    // end of the rate file; returns the product's record number (from 1).
    int AddProduct(ProductRecord record, const RateBlockWriter& block = RateBlockWriter());
    int Count() const { return static_cast<int>(records_.size()); }
    const ProductRecord& Record(int n) const { return records_[static_cast<size_t>(n - 1)]; }

    std::vector<uint8_t> ProductFileBytes() const;
    const std::vector<uint8_t>& RateFileBytes() const { return rate_; }
    // Writes the product file and, unless rateName is null, the rate file
    // (Windows-form names), replacing them.
    void Save(const char* productName, const char* rateName) const;

private:
    ProductFileHeader header_{};
    int countOverride_ = -1;
    std::vector<ProductRecord> records_;
    std::vector<uint8_t> rate_;
};

// A record with its codes and name set (scrambled, as stored) and every
// rate-table offset "none".
ProductRecord NewProductRecord(const char* companyCode, const char* productCode, const char* name);
// A record's codes and name in the clear, and the record given others.
ProductRecordTexts ProductTexts(const ProductRecord& record);
void SetProductTexts(ProductRecord& record, const ProductRecordTexts& texts);

// One rate table as the rate locator reads it: the rates of ages firstAge to
// lastAge as 4-digit packed decimals in hundredths (two bytes an age), then, with
// a hundreds-digit table from hundredsFirstAge (-1 none), the hundreds digits,
// two ages a byte, high half first. Throws when a rate needs a hundreds digit
// the table has no room for.
std::vector<uint8_t> PackRateTable(int firstAge, int lastAge, const std::vector<double>& rates,
                                   int hundredsFirstAge = -1);
// A value of four decimal digits (0 to 9999) in two packed bytes.
void PackFourDigits(int value, uint8_t* out);
// A value of 2 * width decimal digits in width packed bytes, high digits first.
void PackDigits(int64_t value, int width, uint8_t* out);

// Every duration table of a layout, each as PackRateTable makes it.
std::vector<uint8_t> PackDurationTables(const DurationTableLayout& layout, const RateFunction& rate);
// Extra digits in the same places as the rates of the layout (the room of the
// hundreds digits stays zero).
std::vector<uint8_t> PackExtraDigitTables(const DurationTableLayout& layout, const DigitFunction& digits);

// The geometry (for record byte 76) and the data (for record byte 863) of the
// whole-life values, laid out for the record.
std::vector<uint8_t> PackValueGeometry(const ProductRecord& record, const WholeLifeValues& values);
std::vector<uint8_t> PackWholeLifeData(const ProductRecord& record, const WholeLifeValues& values);
