#pragma once
// The top layers of the engine object: the clients of a quote (_Client, over the
// settings record holder) and _VisibleEngine, which answers the lower layers'
// questions and holds company information, the category file, provincial taxes,
// return-of-premium data and the sort keys.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/info_base.h"
#include "engine/base/xrdatetime.h"
#include "engine/data/category_file.h"
#include "engine/data/category_file_cache.h"
#include "engine/data/company_info.h"
#include "engine/data/rop_data.h"
#include "engine/base/option_set.h"
#include "engine/base/quote_records.h"
#include "engine/quote/premium/comp_result.h"
#include "engine/quote/lookup/engine_layers.h"
#include "engine/quote/premium/reject.h"

class JointClass;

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
    CategoryFileCache* CategoryFiles() override { return &categoryFiles_; }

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
    // Whether return-of-premium products are quoted only with their factors:
    // the file was loaded, or is there but damaged (then none has factors). A
    // missing file leaves every product an ordinary one.
    bool ROPInForce() const { return rop_.IsLoaded() || rop_.IsDamaged(); }
    // Loads the return-of-premium file again when it changed since it was
    // loaded; a damaged one is reported, naming it. Each quote asks first.
    void KeepReturnOfPremiumCurrent();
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
    // The same row's premiums as numbers; none where its texts show none.
    void GetSingleProductFigures(int orderPosition, TProductLineFigures& figures) const;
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
    // Whether the client's second premium-change age holds another current or
    // guaranteed premium than the first, or with waiver another waiver
    // (joint quotes keep theirs as client 0).
    bool SecondLinePremiumDiffers(int client, bool waiver);
    // Where the next result row is written.
    int16_t NextRowPosition() const;
    void SetNextRowPosition(int16_t position);
    // The query's waiver-allowed flag.
    bool QueryWaiverAvailable() const;
    // The steps of a query. Each that fails reports its operation text with the
    // message and gives its failure value; SetupAndReadTheProductEntry then
    // answers false (the product is not ready).
    void SetupProductQuery(TOptionSet options, bool keepLastUsed, RejectCallback reject, bool lookup);
    void ClearPreviousLookup();
    bool SetupAndReadTheProductEntry(TDCompProdIndexes& indexes, const TFraggle& quoted, bool firstAttempt,
                                     bool useClassBit, int classBit);
    // Whether a lookup's quote of the product just read ends at the class
    // check whatever the rest of its setup would find.
    bool RejectedForClassUpFront(const TFraggle& quoted);
    void SetupForFraggleArray(const TDFraggleArray& fraggles);
    int16_t Do1Prod(TDFraggleArray& fraggles, bool lookupResult);
    int16_t Do1ProdJoint(TDFraggleArray& fraggles);
    int16_t CalcAllProductValues(TFraggle& fraggle, bool lookupResult);
    int16_t PriceOneLifeRow(TFraggle& work, uint8_t* classes, bool lookupResult);
    void SetupClientQuery(TFraggle& fraggle);
    void SetupWaiverSwitches(TFraggle& fraggle);
    // Lookup mode: writes the row at the next row position; a row past the
    // result store is refused.
    void SaveItToCompResult(TFraggle& fraggle, bool rejected);
    void FillCompResult(const TFraggle& fraggle, int client, double premium, double secondPremium, int32_t status);
    void DoWeShowProductInYellow(const TFraggle& fraggle, int rowPosition);
    void ExtraWorkFor1Prod(TFraggle& fraggle);
    // The provincial premium-tax percentage of the current product in a province.
    double PremiumTaxRate(int province);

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
    // Both at once, as the result rows take them.
    void GetRatingTexts(int sizeClassWanted, char* line, char* grade, char* modifiers, char* sizeClass);
    bool IsCanadianSpecialCode();
    bool IsROPCategory();
    bool IsTaxCategory();
    bool IsGuarOnlyCategory();
    bool LoadROPRecordFor(const char* code, char letter);
    double GetROPFactor(const TFraggle& fraggle, int valueIndex);

    // Company and product listings. A list position indexes the company
    // selection table that GetNumberOfCompanies fills.
    int GetNumberOfCompanies(bool enabledOnly);
    // buffer: 5 bytes (4-character code and a zero), empty for an unknown company.
    void GetCollectedCode(int companyNumber, char* buffer);
    void SetCompanyCodeFromSelectedComp(int listPosition, char* buffer);
    // 0 when the code is not in the table.
    int SelectedCompanyIndex(const char* code);
    // buffer: 101 bytes. Errors are reported as "GetCompanyNameLine" (false).
    bool GetCompanyNameLine(char* buffer, int listPosition, int16_t& productCount);
    // Errors are reported as "GetCompanyNameLine" (true).
    bool GetCompanyNameLine2(const char* code, int16_t& productCount, bool disabledTest);
    xrstring GetCompanyName(const char* code);
    using _OneProd::GetCompanyName;
    bool IsCompDisabled(const char* code);
    // name: 41 bytes, code: 5 bytes.
    void GetFirstProductNameLine(int listPosition, char* name, char* code, char& category, int entry);
    void GetProductNameLine(char* name, char* code, char& category, int entry);
    void FinishedProductNameLine();
    void GetProductNameLine2(char* name, char* code, char& category, const char* companyCode, int entry);
    // The loaded product's position in the company's product table, -1 when absent.
    int LoadProductIndex(int productNumber, bool classFlag, int classBit);
    int GetProductIndexByOffset(int productNumber, char category) { return FindProductSlot(productNumber, category); }

    // Company information; the French record goes along when printing French.
    int GetNumOfCompanyDatCompanies() const { return companyInfo_.GetNumCompanies(); }
    bool CompanyDataLoadIndex(int record);
    // record -1: by code.
    void LoadCompInfo(int record, const char* code);
    static constexpr int CompanyFieldLines = 11;
    static constexpr int CompanyFieldSize = 81;
    // CompanyFieldLines buffers of CompanyFieldSize bytes: name, address, city,
    // state or province, zip, website, e-mail, phone, fax, toll-free, contact.
    void MoveCompInfo(char* const* fields);
    // The record's name; at most size - 1 characters, empty when there is no record.
    void GetCompID(int record, char* buffer, size_t size);
    // Two buffers of CompanyFieldSize bytes; reported as "GetCompanyNameLine".
    bool GetFrenchInfo(char* companyName, char* productName);
    void CompIndex2Html(int record);
    // Writes "_company.html" in the working folder and opens it (document_hook.h);
    // an empty code takes the current product's company.
    void CompInfo2Html(const char* code);
    void SetIsPrintFrench(bool on);

    // Category access under the names of the exported functions.
    int GetWinCatCount() { return WinCatCount(); }
    const TWinCat* GetWinCat(int index) { return WinCatByIndex(index); }
    const TWinCat* GetWinCatFromILetter(char internalLetter) { return WinCatByNumber(internalLetter); }
    char CatLetter(int index) { return CategoryLetter(index); }
    void CatName(int index, char* buffer) { CategoryName(index, buffer); }
    void CatNameFromIndex(int index, char* buffer) { CategoryNameByIndex(index, buffer); }
    int CatBit(char internalLetter) { return CategoryPosition(internalLetter); }
    int CategoryPresent(char internalLetter) { return CategoryOffered(internalLetter); }

    // Options and state.
    // Replaces provincial taxes 1 to 13; returns 13.
    int SetProvTaxes(const double* taxes);
    // Reported as "OpenCloseZEB".
    void OpenCloseZEB(bool open);
    // kind 0 a flat extra of value, otherwise a table rating of value percent;
    // letter 'X' means none.
    void ApplyTableRatings(int kind, double value, bool applyToPremium, char letter, int years,
                           bool appliesToWaiver);
    void GetInitialIACAInfo(int16_t& twoScales, int16_t& olderLayout, int client);
    // What the windows are told: never in Canadian mode, else whether the data was
    // loaded. (ROPInForce is what the premium layers go by.)
    bool ROPOfferedToWindows() { return !IsCanadian() && ROPAvailable(); }
    InfoClass& GetInfoClass() { return Settings(); }
    char GetProdTypeByte() const { return GetCategoryUsed(); }
    void SetLookupClients(const TDFraggleArray& fraggles);
    // Loads the settings record from name unless that name was the last loaded.
    void ReloadSettings(const char* name, const char* folder);
    void SetFraggleAgeAndSex(TFraggle& fraggle);
    static double AsciiToDouble(const char* text);
    // "N/A", the premium (or second premium) with two decimals, or the short
    // rejection text of the row's status.
    void GetCompanyProductLineText(xrstring& text, const CompResult& row, bool secondPremium);

    // Category product lists and result-row filling (category_lists.cpp).
    void FillRow(CompResult& row, const TFraggle& fraggle, int client, const char* companyCode,
                 const char* variantCode, int16_t tieBreak, char category, char categoryUsed, int32_t status,
                 double premium, int16_t feeFlag, int16_t nameIndex);
    // The number of rows; 0 after an error (reported as "CalcForListProductCategory").
    int CalcForListProductCategory(char categoryLetter, int16_t kind);
    // Null when row is not below the row count.
    TListProdInfo* GetProductCategoryLine(int16_t row);
    void DelListProdInfoFromMem() { FreeListProdInfo(); }
    void StoreDisabledCompProdChanges(const char* choices, int16_t kind, int16_t products);
    void StoreDisabledStates(const uint8_t* states, int16_t row);
    void ReinitializeFromCompIncCompDis() { Reinitialize(); }

protected:
    // The company selection table: product-index numbers, as many as the
    // product index can hold.
    int32_t selectedCompanies_[IndexMaxCompanies] = {};
    int selectedCount_ = 0;
    // The company whose product entries the product name lines read.
    std::string listedCompany_;
    // The French company information when printing French and it has records,
    // else the English.
    CompInfoData_* PrintCompanyInfo();

public:

    // All-companies lookup (lookup.cpp): a run reads and sets the lookup clients,
    // the per-category counts and the saved sort key.
    friend class _ZebMultiLookup;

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
    // The COMP and RATE files read so far, kept for the next quote.
    CategoryFileCache categoryFiles_;

private:
    // The rating texts FillRow made for each company record (by record number
    // + 1, 0 for none loaded) and what it made them from: the rows of one
    // company repeat them, so they are written once per company.
    struct RowRatingTexts {
        bool valid = false;
        bool loaded = false;
        bool sizeWanted = false;
        int32_t rating = 0, modifiers = 0, sizeClass = 0, date = 0;
        std::string code;
        // As the row's fields hold them, side by side; built once for each company.
        struct Fields {
            char number[6] = {};
            char line[41] = {};
            char codes[3][6] = {};
        } fields;
    };
    const RowRatingTexts& RatingTextsFor(int sizeClassWanted);
    std::vector<RowRatingTexts> rowRatings_;

public:
    // Joint lives (joint_engine.cpp).
    // Sets ODUsingJoint; switched on, makes the joint object over the settings
    // record's clients when there is none and rebuilds its joint array.
    void SetEngineJoint(bool on);
    // Entry index of the joint array; 0 past its end or without a joint object.
    int16_t GetJointEqu(int index, TDJointEqu& out);
    // Rebuilds the joint array for the stored clients, when there is a joint object.
    void RecalculateJointAge();
    // The joint type the array was built for; '4' without a joint object.
    char GetJointClassFirstToDie() const;
    JointClass* Joint() const;

private:
    // The joint object lives as long as the engine: it points into the
    // engine's settings record.
    struct JointHolder {
        JointHolder();
        JointHolder(const JointHolder&) = delete;
        JointHolder& operator=(const JointHolder&) = delete;
        ~JointHolder();
        std::unique_ptr<JointClass> object;
    };
    JointHolder joint_;

public:
    // The company file's record number of a company code (the number that
    // CompanyDataLoadIndex and GetCompID take), -1 when no record has the code.
    int GetIndexFromCode(const char* code) const { return companyInfo_.FindCode(code); }
};

// The engine being built or in use, for the layers that reach it from below;
// null when there is none.
_VisibleEngine* CurrentEngine();
