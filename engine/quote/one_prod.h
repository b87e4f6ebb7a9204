#pragma once
// The premium calculation of one product for one or two lives.

#include <cstdint>

#include "engine/base/options.h"
#include "engine/base/quote_records.h"
#include "engine/quote/premium.h"
#include "engine/quote/reject.h"
#include "engine/quote/whole_life.h"

class _ModeFactors {};

class _OneProd : public _WholeLife,
                 public _Premium,
                 public _ModeFactors,
                 public Reject_,
                 public _Options,
                 public RejectContext {
public:
    _OneProd(const char* settingsName, char modeChar);
    ~_OneProd() override;

    _Options& QuoteOptions() override { return *this; }
    bool IsPrintingFrench() override { return _Options::IsPrintingFrench(); }
    // Declared by both the data layers' and the rejections' contracts.
    bool IsCanadian() override = 0;
    const ProductRecord& CurrentProduct() override { return _Prod::Record(); }
    xrstring GetCompanyName() override { return _Prod::GetCompanyName(); }
    int GetMaxIssueAge(const TFraggle& fraggle) override;

    // Whether the current product is priced on the age nearest birthday.
    virtual bool UsesNearestAge();
    // SexNum of a fraggle: 0 male, 1 female, 2 when the product's unisex rates
    // apply in the client's state.
    void SetSexNum(TFraggle& fraggle);
    bool CheckUnisexState(const TFraggle& fraggle) override;
    bool UsingUnisexRates() const { return unisex_; }

    virtual void SetNumberInsured(int n) = 0;
    virtual void ChooseOlderClient() = 0;
    virtual int OtherClient() = 0;
    virtual int OlderClient() = 0;
    virtual void SetClientAges(const TDFraggleArray& fraggles) = 0;
    virtual void RewriteInfoRec() = 0;
    virtual void RefreshFraggleAge(TFraggle& fraggle) = 0;
    virtual void GetClientFraggle(TFraggle& fraggle, int n) = 0;
    virtual int16_t GetPVYears() = 0;
    virtual int16_t OlderClientAge() = 0;
    virtual int16_t OtherClientAge() = 0;
    virtual int16_t ClientAge(int n) = 0;
    virtual double GetPVTaxRate() = 0;
    virtual double GetPVInterestRate() = 0;

private:
    bool unisex_ = false;
};
