#pragma once
// Why the engine cannot quote the current product for a client as asked: the
// numbered reasons raised while it is computed, their short texts (shown in
// result rows) and long texts, and the explanation of each reason to the agent
// through the caller's rejection callback, which may let the product be quoted
// anyway. A base of _OneProd.

#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/base/xrstring.h"
#include "engine/data/product_record.h"

// The caller's rejection callback. Kind RejectAsk asks (1 = quote anyway,
// anything else = stop); kind RejectInform informs and its answer is ignored.
using RejectCallback = int16_t (*)(int16_t kind, const char* text);
constexpr int16_t RejectAsk = 0;
constexpr int16_t RejectInform = 1;

// HandleRejectionCase's result for a product that cannot be quoted at all.
constexpr int RejectNotQuotable = 109;

// Reasons the engine raises beyond TRejectReason's members 0 to 23; the members
// 24 to 27 of that enumeration do not name the codes 24 to 27 here.
enum RejectCode : int {
    RejectNoQuarterlyFactor = 24,
    RejectNoSemiAnnualFactor = 25,
    RejectRegularPlus = 26,
    RejectPreferredPlus = 27,
    RejectNotGuaranteed = 28,
    RejectNoROPFactor = 29,
    RejectNoProvince = 30,
    RejectWeissRating = 31,
    RejectNoClassRates = 32,
};

// What the texts need of the engine that owns the reasons. The engine's product
// layer implements it; tests implement it with plain fields.
class RejectContext {
public:
    virtual ~RejectContext() = default;

    // Province names instead of state names.
    virtual bool IsCanadian() = 0;
    virtual bool IsPrintingFrench() = 0;
    // The product record being computed, and its texts in the clear.
    virtual const ProductRecord& CurrentProduct() = 0;
    virtual const ProductRecordTexts& CurrentProductTexts() = 0;
    // The product's company name, French when printing French; empty when unknown.
    virtual xrstring GetCompanyName() = 0;
    // The client's maximum issue age for the product, state rules included.
    virtual int GetMaxIssueAge(const TFraggle& fraggle) = 0;
    // The A.M. Best rating and financial size category of the product's company
    // (0 when it has none).
    virtual int CompanyBestRating() = 0;
    virtual int CompanyBestCategory() = 0;
};

class Reject_ {
public:
    // The context must outlive the object; it is only used once reasons are
    // explained, so an owner may pass itself while it is being built.
    explicit Reject_(RejectContext& context);

    // Lists a code once, in the order raised; 0 is never listed.
    void Push(int code);
    // Makes the code the current reason and lists it; 0 clears the current reason.
    void Raise(int code);
    int Count() const { return count_; }
    // The listed code at i, 0 outside the list.
    int Get(int i) const;
    int GetCurrent() const { return current_; }
    void Clear();
    void ClearReported();
    bool QuoteBelowMinimum() const { return quoteBelowMinimum_ != 0; }
    // Each query asks the agent afresh about quoting below a minimum.
    void ClearQuoteBelowMinimum() { quoteBelowMinimum_ = 0; }
    // Orders the list by display priority; equal priorities keep their order.
    void SortByPriority();

    void SetInfo(double minimumPremium, double minimumModalPremium, int client, int16_t multiLife,
                 const TFraggle& fraggle, int32_t mode, double highestBandPremium);
    void SetupForP5(RejectCallback callback);
    // Off while the callback takes no notice of the texts (the all-companies
    // lookup answers every question itself): the reasons are then handed over
    // without their texts being written.
    void SetTextsWanted(bool wanted) { textsWanted_ = wanted; }
    bool TextsWanted() const { return textsWanted_; }

    // The short text of a code into text. notIn picks "Not in " over
    // "Not available in " for code 15; mode picks the text of code 16.
    void GetShortText(xrstring& text, bool notIn, int code, int stateNum, int mode);
    // Builds the long text of a code (LongText).
    void SetRejectReasonText(int code);
    const xrstring& LongText() const { return longText_; }
    // The company name, the product name and a blank line.
    void GetCompProdString(xrstring& text);

    // Explains the current reason; 1 when the agent chose to quote anyway.
    int RespGetAll();
    // Explains every listed reason in order; 1 when each was accepted.
    int ProcessRejectReasons();
    // Entry after a product's client checks: 1 quotes the product,
    // RejectNotQuotable or any other value does not.
    int HandleRejectionCase();

private:
    static constexpr int MaxReasons = 20;
    static constexpr int ClientRange = 2;

    int16_t Ask(int16_t kind, const char* text) const;
    // Throws when the client of the record is not 0 or 1; the lines name the
    // place of the check in the engine's error texts.
    void CheckClient(int lowLine, int highLine, const char* highText) const;
    // The minimum face the texts of codes 2 and 3 name.
    double MinimumFace() const;

    RejectContext& context_;

    xrstring scratch_;
    double minimumPremium_ = 0.0;
    double minimumModalPremium_ = 0.0;
    int16_t multiLife_ = 0;
    int32_t mode_ = 0;
    double highestBandPremium_ = 0.0;
    TFraggle fraggle_{};
    int32_t current_ = 0;
    int16_t count_ = 0;
    uint8_t reasons_[MaxReasons] = {};
    int16_t reported_[ClientRange] = {};
    uint8_t quoteBelowMinimum_ = 0;
    xrstring longText_;
    RejectCallback callback_ = nullptr;
    bool textsWanted_ = true;
};
