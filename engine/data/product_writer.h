#pragma once
// Writes company/product files and their rate files (product_record.h,
// rate_block.h) for test fixtures and the demo data, so that each format has one
// implementation. The modal product lists (COMPM, COMPQ, COMPH) are product
// files too. The product index is not written here: the engine rebuilds it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/product_record.h"
#include "engine/data/rate_block.h"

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
    // Extra-digit tables of an entry; the 72-byte table of their offsets is
    // written too, and record bytes 971/972 set for columns 0 and 1.
    void SetExtraDigitTables(int column, int sex, int preferred, int smoker, const std::vector<uint8_t>& bytes);
    // Whole-life value geometry and tables (offset at record byte 76), and the
    // premium-duration digits with the value tables after them (record byte 863).
    void SetWholeLifeValues(const std::vector<uint8_t>& bytes);
    void SetDurationDigits(const std::vector<uint8_t>& bytes);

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
    std::vector<uint8_t> wholeLife_;
    std::vector<uint8_t> durationDigits_;
};

class ProductFileWriter {
public:
    ProductFileWriter();

    // Version "V6.00"; the product count is filled in from the products added.
    ProductFileHeader& Header() { return header_; }
    // Stores this count instead, for damaged-file fixtures.
    void OverrideProductCount(int count) { countOverride_ = count; }

    // Adds a product record (unscrambled) with its rate block, which goes to the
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

// A record with its codes and name set and every rate-table offset "none".
ProductRecord NewProductRecord(const char* companyCode, const char* productCode, const char* name);

// One rate table as the rate locator reads it: the rates of ages firstAge to
// lastAge as 4-digit packed decimals in hundredths (two bytes an age), then, with
// a hundreds-digit table from hundredsFirstAge (-1 none), the hundreds digits,
// two ages a byte, high half first. Throws when a rate needs a hundreds digit
// the table has no room for.
std::vector<uint8_t> PackRateTable(int firstAge, int lastAge, const std::vector<double>& rates,
                                   int hundredsFirstAge = -1);
// A value of four decimal digits (0 to 9999) in two packed bytes.
void PackFourDigits(int value, uint8_t* out);
