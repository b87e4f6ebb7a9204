#pragma once
// The separately published modal variant of the main product (COMPM/RATEM,
// COMPQ/RATEQ, COMPH/RATEH): a premium object of its own that borrows the main
// product's bands, level periods, product detail and rating extra, reads the
// variant's rates of one year and prices that year in its mode, so that the
// main product gets a modal factor from it. It is not the engine: the engine's
// questions get neutral answers, and the data-file questions go to the engine.

#include "engine/data/category_file.h"
#include "engine/data/company_info.h"
#include "engine/quote/lookup/one_prod.h"

class SpecialOneProd : public _OneProd {
public:
    // modalType: 1 monthly, 2 quarterly, 3 semi-annual.
    SpecialOneProd(_OneProd& main, int modalType);
    ~SpecialOneProd() override;

    bool IsCanadian() override { return false; }
    bool IsPrintingFrench() override { return false; }
    bool IsNetworkUser() override { return false; }
    TInfoRec* GetInfoRec() override { return nullptr; }
    bool ClientMale(int) override { return false; }
    int OtherClient() override { return 0; }
    int OlderClient() override { return 0; }
    int16_t GetPVYears() override { return 0; }
    int16_t OlderClientAge() override { return 0; }
    int16_t ClientAge(int) override { return 0; }
    void SetNumberInsured(int) override {}
    void ChooseOlderClient() override {}
    void SetClientAges(const TDFraggleArray&) override {}
    void RewriteInfoRec() override {}
    void RefreshFraggleAge(TFraggle&) override {}
    void GetClientFraggle(TFraggle&, int) override {}
    int16_t OtherClientAge() override { return -1; }
    double GetPVTaxRate() override { return 0.0; }
    double GetPVInterestRate() override { return 0.0; }
    int CompanyBestRating() override { return 0; }
    int CompanyBestCategory() override { return 0; }
    virtual const char* EmptyText() { return ""; }

    // The data files are the engine's: its folder, settings and categories.
    const char* DataFolder() override { return main_.DataFolder(); }
    TInfoRec& InfoRec() override { return main_.InfoRec(); }
    _WinCatBinIn* CategoryFile() override { return main_.CategoryFile(); }
    std::unique_ptr<_WinCatBinIn> OpenCategoryFile(char set, char filter) override {
        return main_.OpenCategoryFile(set, filter);
    }
    // The engine keeps the category of its own files.
    void SetCurrentCategory(const TWinCat*) override {}
    const CompInfoData_* CompanyInfo(bool french) override { return main_.CompanyInfo(french); }

    // Takes the main product's record with this variant's rate base, rate-table
    // offsets, class flags and scale sections.
    void TakeMainRecord(const ProductRecord& main, const ProductRecordTexts& mainTexts);

private:
    _OneProd& main_;
};
