#pragma once
// The top layers of the engine object: the clients of a quote (_Client, over the
// settings record holder) and _VisibleEngine, which answers the lower layers'
// questions and holds company information, the category file, provincial taxes,
// return-of-premium data and the sort keys.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/info_base.h"
#include "engine/base/xrdatetime.h"
#include "engine/data/category_file.h"
#include "engine/data/company_info.h"
#include "engine/data/rop_data.h"
#include "engine/base/option_set.h"
#include "engine/base/quote_records.h"
#include "engine/quote/comp_result.h"
#include "engine/quote/engine_layers.h"
#include "engine/quote/reject.h"

class _Client : public InfoClass {
public:
    _Client();
    ~_Client() override;

protected:
    TFraggle lookupClients_[2]{};
    uint8_t useLookupClients_ = 0;
    int16_t workingAge_[2] = {};
    int16_t olderClient_ = 0;
    int16_t otherClient_ = 0;
};

class _VisibleEngine : public zebWindow, public _Client {
public:
    static constexpr int DataFolderSize = 100;
    static constexpr int ProvinceCount = 14;
    static constexpr int CategoryCountsSize = 40;

    _VisibleEngine(const char* programFolder, const char* settingsName, char modeChar,
                   const char* dataPrefix);
    ~_VisibleEngine() override;

    // Answers to the lower layers.
    bool IsCanadian() override { return InfoClass::IsCanadian(); }
    bool IsNetworkUser() override = 0;
    TInfoRec* GetInfoRec() override { return InfoBase::GetInfoRec(); }
    TInfoRec& InfoRec() override { return *InfoBase::GetInfoRec(); }
    bool ClientMale(int client) override;
    void SetNumberInsured(int n) override { InfoClass::SetNumberInsured(n); }
    void ChooseOlderClient() override;
    int OtherClient() override { return otherClient_; }
    int OlderClient() override { return olderClient_; }
    void SetClientAges(const TDFraggleArray& fraggles) override;
    void RewriteInfoRec() override { InfoBase::Rewrite(); }
    void RefreshFraggleAge(TFraggle& fraggle) override;
    void GetClientFraggle(TFraggle& fraggle, int n) override;
    int16_t GetPVYears() override { return InfoClass::GetPVYears(); }
    int16_t OlderClientAge() override { return workingAge_[olderClient_]; }
    int16_t OtherClientAge() override { return workingAge_[otherClient_]; }
    int16_t ClientAge(int n) override { return workingAge_[n == 1 ? 1 : 0]; }
    double GetPVTaxRate() override { return InfoClass::GetPVTaxRate(); }
    double GetPVInterestRate() override { return InfoClass::GetPVInterestRate(); }
    int CompanyBestRating() override;
    int CompanyBestCategory() override;
    virtual const char* LastUpdateText() { return lastBestDateText_.GetData(); }
    const char* DataFolder() override { return dataFolder_; }
    virtual Dzebtm GetClientBirthDate(int n);
    virtual void PutClientInfo(int n, const _clientinfo& client);

    _WinCatBinIn* CategoryFile() override;
    std::unique_ptr<_WinCatBinIn> OpenCategoryFile(char set, char filter) override;
    void SetCurrentCategory(const TWinCat* category) override { currentCategory_ = category; }
    const TWinCat* CurrentCategory() const { return currentCategory_; }
    const CompInfoData_* CompanyInfo(bool french) override;

    // Category access: the category file when it holds records, else the
    // product index's own category table.
    int WinCatCount();
    const TWinCat* WinCatByIndex(int index);
    const TWinCat* WinCatByNumber(char internalLetter);
    const TWinCat* WinCatByLetter(char letter);
    const TWinCat* SecondWinCatByLetter(char letter);
    char GetCatILetter(int index);
    char CategoryLetter(int index);
    int CategoryPosition(char internalLetter);
    int CategoryOffered(char internalLetter);
    // buffer holds 101 bytes.
    void CategoryName(int index, char* buffer);
    void CategoryNameByIndex(int index, char* buffer);
    uint8_t GetTermFromCat(char letter);

    void SetDataFolder(const char* folder);
    bool SettingsLoaded() const { return settingsLoaded_ != 0; }
    uint32_t CompanyFileChecksum() const { return companyChecksum_; }
    double ProvincialTax(int province) const;
    void SetProvTax(int province, double rate);
    bool ROPAvailable() const { return rop_.IsLoaded(); }
    ROPInfoFile_& ROPData() { return rop_; }
    int32_t PrimarySortKey() const { return sortKey_[0]; }
    int32_t SecondarySortKey() const { return sortKey_[1]; }

    // Ordering and reading of the result rows (visible_results.cpp).
    int CompareByPremium(const CompResult& a, const CompResult& b) const;
    // Stores both sort keys; true when either changed.
    bool SetSortKeys(int32_t primary, int32_t secondary);
    void SortResults();
    // Reports "Sorting", re-sorts when the keys changed, reports "Idle"; true
    // when it re-sorted.
    bool SetSortKey(ProgressCallback progress, int32_t primary, int32_t secondary);
    // The category letters of the last lookup, the order of categories in results.
    void SetCategoryText(const char* letters);
    const char* CategoryText() const { return currentCategoryText_; }
    int16_t GetNumProdsPerCat(int category) const;
    // Errors are reported as "GetSingleProductLine"; the texts are then empty.
    void GetSingleProductLine(int orderPosition, ProductLineTexts& line);
    CompInfoData_& EnglishCompanyInfo() { return companyInfo_; }
    const XRDateTime& RatingsDate() const { return lastBestDate_.Date(); }

    // Single-product query (single_query.cpp).
    // The number of year lines of the quoted client; 0 when the product's
    // company is disabled.
    int QuoteSingleProduct(TDFamilyRates& work, TDFraggleArray& fraggles, TDCompProdIndexes& indexes,
                           TOptionSet options, bool jointFromCaller, RejectCallback reject, int sequence,
                           bool lookup, bool firstAttempt);
    int16_t ProcessSingleProductQuery(TDFraggleArray& fraggles, TDCompProdIndexes& indexes, TOptionSet options,
                                      bool keepLastUsed, RejectCallback reject, int sequence, bool lookup,
                                      bool firstAttempt, bool useClassBit);
    int SelectBestFitFamily(TDFraggleArray& fraggles, TDCompProdIndexes& indexes, TOptionSet options,
                            TDFamilyRates& rates);
    // Where the next result row is written.
    int16_t NextRowPosition() const;
    void SetNextRowPosition(int16_t position);
    // The query's waiver-allowed flag.
    bool QueryWaiverAvailable() const;

    // Single-product results (single_results.cpp).
    int16_t UniqueAgeAndColumnSetup(TDFraggleArray& fraggles, int16_t& singleColumn, TExtraProductInfo& info,
                                    int client, bool waiver);
    void GetOneWorkLine(TRowResult& line, int n, int client);
    void GetAccumInfo(int firstAge, TExtraProductInfo& info);
    void GetPVorAccums(int firstAge, TExtraProductInfo& info);
    using zebWindow::GetPVorAccums;
    void GetProductDetail(TProdDetail& detail);
    void GetThisProdOptions(TCommonProd& options);

    // Engine services (engine_services.cpp).
    // buffer: at least 101 bytes.
    void GetBestRatingLine(int sizeClassWanted, char* buffer);
    // Three texts of 6 bytes each (5 characters and a zero).
    void GetRatingCodes(int sizeClassWanted, char* grade, char* modifiers, char* sizeClass);
    bool IsCanadianSpecialCode();
    bool IsROPCategory();
    bool IsTaxCategory();
    bool IsGuarOnlyCategory();
    bool LoadROPRecordFor(const char* code, char letter);
    double GetROPFactor(const TFraggle& fraggle, int valueIndex);

    // Category product lists and result-row filling (category_lists.cpp).
    void FillRow(CompResult& row, const TFraggle& fraggle, int client, const char* companyCode,
                 const char* variantCode, int16_t tieBreak, char category, char categoryUsed, int32_t status,
                 double premium, int16_t feeFlag, int16_t nameIndex);

protected:
    // Resolves an ambiguity between the file sub-objects: the engine's own
    // record file is the settings file.
    InfoClass& Settings() { return *this; }
    void LoadProvincialTaxes();

    ROPInfoFile_ rop_;
    const TWinCat* currentCategory_ = nullptr;
    char dataFolder_[DataFolderSize] = {};
    uint32_t companyChecksum_ = 0;
    LastBestDate_ lastBestDate_;
    xrstring lastBestDateText_;
    CompInfoData_ companyInfo_;
    CompInfoData_ frenchCompanyInfo_;
    bool frenchLoaded_ = false;
    FileDataNodeIn companyFile_;
    double provTax_[ProvinceCount] = {};
    int16_t categoryCounts_[CategoryCountsSize] = {};
    int32_t sortKey_[2] = {4, 4};
    int32_t savedSortKey_ = 0;
    uint8_t settingsLoaded_ = 0;
    std::unique_ptr<_WinCatBinIn> categories_;
    char currentCategoryText_[101] = {};
};

// The engine being built or in use, for the layers that reach it from below;
// null when there is none.
_VisibleEngine* CurrentEngine();
