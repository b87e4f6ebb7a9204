#pragma once
// The quote engine is one object built as a chain of layers, bottom up:
//   _ProdRate (+ _Index) -> _List -> _WholeLife -> _OneProd -> _Processer
//   -> _CheckIt -> zebWindow (+ EnableComps) -> _VisibleEngine (+ _Client) -> _Engine.
// A lower layer that needs what only the top can answer (settings record,
// clients, data folder) declares it pure; _VisibleEngine and _Engine define it.
// EngineContext is the part of that contract the data-file classes use.

#include <cstdint>

#include "engine/base/info_rec.h"
#include "engine/base/options.h"
#include "engine/base/quote_records.h"
#include "engine/base/vfile.h"
#include "engine/data/engine_context.h"
#include "engine/data/prod_rate.h"
#include "engine/data/product_index.h"
#include "engine/quote/enable_comps.h"
#include "engine/quote/premium.h"
#include "engine/quote/reject.h"

// The mode character names the quoting mode and the data set: '0' single life,
// '1' to '3' joint life, '4' to '7' critical illness.
class _List : public EngineContext, public _ProdRate, public _Index {
public:
    _List(const char* settingsName, char modeChar);
    ~_List() override;

    char ModeChar() override { return modeChar_; }

    virtual bool IsPrintingFrench() = 0;
    virtual bool IsNetworkUser() = 0;

protected:
    char modeChar_;
};

class _WholeLife : public _List {
public:
    _WholeLife(const char* settingsName, char modeChar);
    ~_WholeLife() override;

    // Clears the cash-value and paid-up-value tables of the current product.
    void ClearCSVPUV();

    virtual TInfoRec* GetInfoRec() = 0;
};

class _ModeFactors {};

// The premium calculation of one product for one or two lives.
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

// The lookup and single-product query processing.
class _Processer : public _OneProd {
public:
    using _OneProd::_OneProd;
};

// The client eligibility checks.
class _CheckIt : public _Processer {
public:
    using _Processer::_Processer;

protected:
    bool clientsOk_ = false;
};

// The comparison-column store the engine carries. Only what the engine's own
// life cycle needs exists until the comparison store is built.
class pickWindow : public _VFile {
public:
    pickWindow() = default;
    ~pickWindow() { FreeFile(); }
};

class zebWindow : public _CheckIt, public EnableComps {
public:
    zebWindow(const char* programFolder, const char* settingsName, char modeChar);
    ~zebWindow() override;

    bool IsIndexedCompany(const char* companyCode) override;
    void SetNoRedX(bool on) { noRedX_ = on; }
    bool NoRedX() const { return noRedX_; }
    pickWindow& PickStore() { return pick_; }

protected:
    pickWindow pick_;
    bool noRedX_ = false;
};
