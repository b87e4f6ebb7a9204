#pragma once
// The pair of files of one rate category, the product file and the rate file,
// opened and closed together under a use count, with the texts derived from the
// current product: risk-class names, policy fee tables, term comments, French
// print texts and the product family of class variants.

#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/data/product_file.h"
#include "engine/data/rate_block.h"
#include "engine/data/rate_file.h"

class EngineContext;

// Class bits of the risk classes, as TExpRisk::RGPFType carries them.
enum ClassBit : int16_t {
    ClassPreferredNonSmokerPlus = 1,
    ClassPreferredNonSmoker = 2,
    ClassNonSmokerPlus = 4,
    ClassNonSmoker = 8,
    ClassPreferredSmokerPlus = 16,
    ClassPreferredSmoker = 32,
    ClassSmokerPlus = 64,
    ClassSmoker = 128,
};

class _ProdRate : public _Rate, public _Prod {
public:
    static constexpr int FamilySize = 18;
    // Results of FindRateEntry.
    static constexpr int EntryFound = 0;
    static constexpr int EntryUnreadable = 3;
    static constexpr int EntryMissing = 4;

    explicit _ProdRate(EngineContext& context);
    ~_ProdRate() override;

    bool IsModal() const override { return modal_; }
    int GetModalType() const override { return modalType_; }
    // Makes this object read the separately published modal files of a type
    // (1 monthly, 2 quarterly, 3 semi-annual) instead of COMP/RATE.
    void SetModalType(int type);

    // 1 when the pair was opened, 0 when the pair of that category was already
    // open (its use count is then raised).
    int OpenFiles(char letter);
    void CloseFiles();
    void ForceCloseFiles();
    int UseCount() const { return useCount_; }

    // Loads product n (from 1); "Loading Bad prodnum" outside the file.
    void LoadProduct(int n, bool withRateHeader);
    bool TryLoadProduct(int n);
    int ReadProduct(int index);
    void LoadRateHeader();
    // Reads the comment record of a 6-character key into a 165-byte buffer.
    int FindRateEntry(const char* key, void* buffer);

    void BuildTermComments(const TFraggle& fraggle);
    const char* GetTermComment(int line) const;
    const TComment& ProductComments() const { return productComments_; }
    const TComment& AgentComments() const { return agentComments_; }
    const char* CommentKey() const { return commentKey_; }

    void LoadFrenchNames();
    void SetFrenchNames();
    const char* GetFrenchColumnLabel(int n) const { return frenchLabels_[n == 1 ? 1 : 0]; }
    const char* GetFrenchCompanyName() const { return frenchCompany_; }
    const char* GetFrenchProductName() const { return frenchProduct_; }

    // The open product file's extension ("D0A"), upper case; empty when none.
    void GetCurrentExtension(char* buffer);

    // Loads the family of class variants around product n and, with
    // switchToClass, the member that carries classBit; the product finally
    // loaded is returned.
    int LoadProductFamily(int n, bool switchToClass, int classBit);
    // Fills the family table around product n, whose record is loaded; false
    // when no record of the family was met.
    bool ScanFamily(int n);
    void MarkFamilyForClients(const TDFraggleArray& fraggles);
    TExpRisk* Family() { return family_; }
    const TExpRisk* Family() const { return family_; }
    const char* FamilyName() const { return familyName_; }

    // language 0 English, 1 French; slot 0 to 13.
    const char* ClassName(int language, int slot) const;
    int GetNumPremiumScales() const { return numPremiumScales_; }
    const uint8_t* PolicyFeeTable(int t) const { return feeTables_[t]; }
    const ExtraDigitTable& ExtraDigits() const { return extraDigits_; }
    char CurrentCategory() const { return static_cast<char>(currentCategory_); }
    int CurrentProduct() const { return currentProduct_; }

    _Rate& RateFile() { return *this; }
    _Prod& ProductFile() { return *this; }

private:
    void BuildCommentKey(char kind, const TFraggle& fraggle, TComment& product);
    void ClearFamily();
    bool IsFamilyRecord(const char* companyCode, const char* productCode) const;
    void AddToFamily(int recordNumber, const char* selectedCode);

    char commentKey_[CommentKeySize + 1] = {};
    TComment productComments_{};
    TComment agentComments_{};
    char termComments_[4][CommentLineSize] = {};
    // Filled when first asked for after LoadRateHeader (built-in names).
    mutable char classNames_[2][ClassSlotCount][ClassNameSize] = {};
    mutable bool classNamesFilled_ = false;
    // Bits 0-3: the built-in names of kBuiltInNames to write; then the flags.
    static constexpr uint8_t BuiltInPlus = 0x40;
    static constexpr uint8_t BuiltInPending = 0x80;
    mutable uint8_t builtInNames_ = 0;
    bool feeTablesFilled_ = false;
    char familyName_[41] = {};
    char frenchCompany_[41] = {};
    char frenchProduct_[41] = {};
    char frenchLabels_[2][13] = {};
    TExpRisk family_[FamilySize] = {};
    int16_t numPremiumScales_ = -1;
    ExtraDigitTable extraDigits_{};
    int useCount_ = -1;
    bool modal_ = false;
    int modalType_ = 0;
    uint8_t currentCategory_ = 255;
    int currentProduct_ = 0;
    uint8_t feeTables_[2][PolicyFeeTableSize] = {};
};
