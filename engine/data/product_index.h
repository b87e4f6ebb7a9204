#pragma once
// The product index of a data set: every company and every product of every rate
// category, so that the engine walks a company's products without opening each
// category's product file. Layout: product_index_record.h. Also the category
// letters, presence bits and the names used when there is no category file.

#include <cstdint>
#include <vector>

#include "engine/base/quote_records.h"
#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"
#include "engine/data/company_code_table.h"
#include "engine/data/product_index_record.h"

class EngineContext;

// GetCategoryLetters writes at most 40 letters and a zero.
constexpr int CategoryLettersSize = 41;

class _Index : public xrfile {
public:
    // One company of the company table.
    struct Company {
        char code[4];
        int16_t firstProduct;
        uint8_t productCount;
    };
    // One product of the selected company's product table.
    struct ProductSlot {
        char category;
        int16_t productNumber;
    };
    // A product entry as read: name and code in the clear.
    struct ProductEntry {
        char name[41];
        char code[5];
        char category;
        int16_t productNumber;
    };

    // fileName: the settings file's name ("PELL.PRM").
    _Index(const char* fileName, EngineContext& context);
    ~_Index() override;

    // Opens the index file (when not open) and reads the counts and the category
    // bits. A file of 3,637 bytes or less, or whose counts do not fit its size,
    // throws "\nBad Load Error".
    void Load();
    void SetupCompNameCodes();

    int GetCompanyIndex(const char* code) const;
    int FindCompany(const char* code) const;
    // buffer holds 5 bytes.
    void GetCompanyCode(int position, char* buffer) const;
    int NumCompanies() const { return companyCount_; }
    int GetNumProducts(const char* code) const;
    void SelectCompany(const char* code);
    void SelectCompanyAt(int position);
    void AllocProdsPtr(int count);

    void SeekProduct(int n);
    int ReadProductEntry(ProductEntry& entry);
    // name holds 41 bytes, code 5.
    void GetProductEntry(int n, char& category, char* name, char* code);
    void LoadCompanyProducts(TDCompProdIndexes& record, char variant0, char variant1, const char* companyCode,
                             const char* productPrefix, char internalLetter);
    int FindProductSlot(int productNumber, char category) const;
    const std::vector<ProductSlot>& ProductTable() const { return products_; }

    bool IsCategoryPresent(int n);
    static char CategoryLetter(int n);
    static int CategoryBit(char letter);
    // buffer holds CategoryLettersSize bytes.
    void GetCategoryLetters(char* buffer);
    void GetCategoryName(int n, xrstring& name);

    // Rebuilds the index of data set digit from its category file and product
    // files; failures are reported through the engine's error hook and leave the
    // index file as it was.
    // False when the rebuild failed (already reported); the old index stays.
    bool RebuildProductIndex(char digit);

    int ProductCount() const { return productCount_; }
    const uint8_t* CategoryMask() const { return mask_; }

private:
    // Throws "\nBad Load Error" naming the index file, which it closes.
    [[noreturn]] void BadLoad();
    // Takes the categories, presence bits and counts from the file's first
    // headSize bytes (up to the entries); throws as Load.
    void TakeHead(const uint8_t* head, int headSize);
    // count bytes from position of the open file, whatever the stream holds;
    // a short read throws "Read past end of file:".
    void ReadAt(void* buffer, int count, int32_t position);
    // Working records of a rebuild.
    struct RebuildCompany {
        IndexCompanyEntry entry;
        std::vector<IndexProductEntry> products;
    };

    xrstring IndexPath();
    void BuildCategoryName(int n, xrstring& name);
    int IndexCategoryFile(char letter, char digit, std::vector<RebuildCompany>& companies);

    char indexName_[11] = {};
    EngineContext& context_;
    int16_t companyCount_ = 0;
    int16_t productCount_ = 0;
    uint8_t categ_[6] = {};
    uint8_t mask_[5] = {};
    int16_t rebuildCompanies_ = 0;
    int16_t rebuildProducts_ = 0;
    int16_t selectedFirst_ = 0;
    int32_t readPosition_ = 0;
    std::vector<Company> companies_;
    // The first position of each 4-byte company code: a quote finds its
    // company several times for every product.
    CompanyCodeTable companyPositions_;
    bool companiesLoaded_ = false;
    std::vector<ProductSlot> products_;
    int16_t productTableSize_ = -1;
};

// A number from text as the comparison columns store amounts: commas dropped, the
// first '-' anywhere makes it negative, then read as a decimal number (0 when
// there is none).
double ParseAmountText(const char* text);
