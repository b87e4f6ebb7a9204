#pragma once
// The company/product file of a category (COMP.D<set><letter>, or COMPM, COMPQ,
// COMPH for the separately published modal products) and its current product
// record. Layout: product_record.h.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"
#include "engine/data/category_file_cache.h"
#include "engine/data/modal_factor.h"
#include "engine/data/product_record.h"

class EngineContext;

// Name-code buffers hold this many bytes.
constexpr int NameCodeSize = 32;

class _Prod : public xrfile {
public:
    // context may be null for a reader of a named file (ProdLoader_), which never
    // opens files by category nor asks for company names.
    explicit _Prod(EngineContext* context);
    ~_Prod() override;

    virtual bool IsModal() const { return false; }
    virtual int GetModalType() const { return 0; }

    // Opens the category's product file read-only in the data folder, reads the
    // header and checks its version; always true when it returns.
    bool OpenCompFile(char letter);
    int GetProductCount() const { return header_.productCount.get(); }
    // Reads record index + 1 (index from 0; -1 reads at the current position)
    // with its texts in the clear. Returns index.
    int ReadRecord(int index);
    // Writes the current record back as record index + 1.
    void WriteProductRecord(int index);
    // The next ReadRecord(-1) reads the first record.
    void Rewind();

    // The letter OpenCompFile was given ('-' before), and the category letter
    // actually used in the file's name.
    char GetCategory() const { return category_; }
    char GetCategoryUsed() const { return categoryUsed_; }

    bool IsExtendedFormat() const { return termFile_; }
    bool IsKindAbove50() const { return above50_; }
    bool GetKindBit() const { return kindBit_; }
    int GetYearLimit() const { return yearLimit_; }
    bool CheckHeaderType() const { return termFile_ && header_.kind != '3'; }
    void SetupFromHeader();

    // Whether the current product code is one of codes; a null entry ends the list.
    bool IsProdCodeIn(std::initializer_list<const char*> codes) const;
    // The current product's company name, French when printing French; empty
    // when the company information does not know the code.
    xrstring GetCompanyName();
    // The current record's three scrambled fields, in the clear: codes of 4
    // characters and a zero, the name of 41 bytes, each as stored (no zero
    // past its end is promised).
    const char* GetProductName() const { return texts_->name; }
    const char* RecordCompanyCode() const { return texts_->companyCode; }
    const char* RecordProductCode() const { return texts_->productCode; }
    const ProductRecordTexts& RecordTexts() const { return *texts_; }
    // The product's name code ("RCT 123-T10", "AWL-  12-P20"...) into buffer
    // (NameCodeSize bytes). Failures are reported, not thrown.
    void CalcAndSetNameCode(char* buffer);

    // The header's 6-byte rate reference for an age: below the split age the
    // first (flag set) or second of the pair at 75, from it on those at 88.
    std::string GetRateBlockRef(bool flag, int age) const;

    const ProductFileHeader& Header() const { return header_; }
    // The current record as stored (its texts scrambled: RecordTexts): in the
    // kept image of the file when there is one, so that a record read is no
    // copy.
    const ProductRecord& Record() const { return *record_; }
    // The current record to change (then written with WriteProductRecord): a
    // copy of its own from here on.
    ProductRecord& EditRecord();
    // Makes record, with texts its fields in the clear, the current record, a
    // copy of its own.
    void TakeRecord(const ProductRecord& record, const ProductRecordTexts& texts);
    // Changes with every record read, so that what was worked out for one
    // product is never taken for the next (or for the same one read again).
    uint32_t RecordSerial() const { return recordSerial_; }
    // Mode index 0 monthly, 1 quarterly, 2 semi-annual.
    // Expanded from the record's block when first asked for after a read.
    const ModalFactorRecord& ModalFactor(int modeIndex) const;
    ModalFactorRecord& ModalFactor(int modeIndex) {
        return const_cast<ModalFactorRecord&>(static_cast<const _Prod&>(*this).ModalFactor(modeIndex));
    }
    int32_t ProductFileSize() const { return sizeAtOpen_; }

protected:
    // Opens a product file read-only and reads its header; with checkVersion, a
    // header of another version throws. A file too short for a header throws
    // when requireHeader is set, else leaves the header zero.
    void OpenProductFile(const char* path, bool checkVersion, bool requireHeader);
    // The data-set digit of the files of the current quote.
    char SetDigit();

    EngineContext* context_;

private:
    char ResolveCategory(char letter);

    ProductFileHeader header_{};
    bool termFile_ = false;
    bool kindBit_ = false;
    bool above50_ = false;
    int16_t yearLimit_ = 77;
    char category_ = '-';
    char categoryUsed_ = '-';
    ProductRecord ownRecord_{};
    const ProductRecord* record_ = &ownRecord_;
    ProductRecordTexts ownTexts_{};
    // Beside record_: in the kept image's table, or ownTexts_.
    const ProductRecordTexts* texts_ = &ownTexts_;
    // Keeps the image record_ points into for as long as it does.
    std::shared_ptr<const CategoryFileCache::Image> recordImage_;
    // Most products of a lookup never ask for their modal factors.
    mutable ModalFactorRecord modal_[3]{};
    // Bit n: modal_[n] holds the expansion of the current record's block.
    mutable uint8_t modalExpanded_ = 7;
    uint32_t recordSerial_ = 0;
    // Where ReadRecord(-1) reads.
    int64_t position_ = 0;
    // The open file's bytes and its records' texts, when the engine keeps them.
    std::shared_ptr<const CategoryFileCache::Image> image_;
};

// A product file read by name, without an engine: the modal product lists.
class ProdLoader_ : public _Prod {
public:
    explicit ProdLoader_(const char* name);
    ~ProdLoader_() override;

    // Opens the file read-only and reads its header when it is long enough for
    // one; false when the file does not exist.
    bool OpenFile();
    const xrstring& Name() const { return name_; }

private:
    xrstring name_;
};

// "COMP" or "RATE", with "M", "Q" or "H" for modal types 1 to 3.
const char* ProductFileBase(bool rate, int modalType);
