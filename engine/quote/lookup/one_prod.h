#pragma once
// The premium calculation of one product for one or two lives: the client's
// rates read year by year into a rate table, the face-amount band of each
// premium scale, the yearly annual premiums of each column (current scale,
// guaranteed scale, waiver) with fees, discounts, ratings, taxes and the
// company-specific rules, then the modal premiums and the premium-change ages.
// The code is spread over one_prod.cpp (premiums), client_rates.cpp (rates of
// one year and the class, face and age checks), level_schedule.cpp (loading
// the rate table), company_rules.cpp and modal_premiums.cpp.

#include <cstdint>

#include "engine/base/options.h"
#include "engine/base/quote_records.h"
#include "engine/data/modal_factor.h"
#include "engine/quote/premium/premium.h"
#include "engine/quote/premium/reject.h"
#include "engine/quote/premium/whole_life.h"

class RopBaseData_;

class _ModeFactors {};

// What the product detail shows of the client's band at the issue age.
struct ProductDetailValues {
    double rate = 0;
    double lowerLimit = 0;
    double upperLimit = 0;
};

// A table rating (kind 1: a percentage) or a flat extra (kind 0) set for the
// quote; letter 'X' means none.
struct RatingExtra {
    int kind = 1;
    bool applyToPremium = false;
    char letter = 'X';
    bool appliesToWaiver = false;
    double percentage = 0;
    float amount = 0;
    int years = 0;
};

class _OneProd : public _WholeLife,
                 public _Premium,
                 public _ModeFactors,
                 public Reject_,
                 public _Options,
                 public RejectContext {
public:
    static constexpr int RateAges = 100;
    static constexpr int RateScales = 2;
    static constexpr int RateBands = 6;
    static constexpr int NoScheduleAge = 150;
    static constexpr int ScheduleEntryC = 'c';
    // A last year that sets no limit (CalcClientPremiums).
    static constexpr int NoYearLimit = 124;

    _OneProd(const char* settingsName, char modeChar);
    ~_OneProd() override;

    _Options& QuoteOptions() override { return *this; }
    bool IsPrintingFrench() override { return _Options::IsPrintingFrench(); }
    // Declared by both the data layers' and the rejections' contracts.
    bool IsCanadian() override = 0;
    const ProductRecord& CurrentProduct() override { return _Prod::Record(); }
    const ProductRecordTexts& CurrentProductTexts() override { return _Prod::RecordTexts(); }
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

    // Reading rates and choosing bands.
    // The per-thousand rate of the fraggle's column at age in a band (from 1);
    // 0 when there is none. With store it goes to the rate or waiver table.
    double ReadRate(int band, bool store, TFraggle& fraggle, int age);
    void StoreRate(int age, int column, int bandIndex, double rate);
    double GetStoredRate(int age, int column, int bandIndex) const;
    double GetWaiverRate(int age) const;
    int SelectBand(const TFraggle& fraggle);
    double GetMinimumFace(const TFraggle& fraggle);
    double AbsoluteMinimumFace() const;
    void SetDurationIndex(int column, int index) { locator_.SetDurationIndex(column, index); }
    int GetDurationIndex(int column) const { return locator_.GetDurationIndex(column); }
    int GetBand(int column) const;
    void SetBand(int column, int band);
    // Clears the rate table's stored ages.
    void ClearRateTable();
    int RateTableClient() const { return rateClient_; }

    // Client rates and eligibility.
    double LoadYearRate(bool store, TFraggle& fraggle, int age);
    void SetClientBands(const TFraggle& fraggle);
    void CheckFaceLimits(int client, int& out, const TFraggle& fraggle);
    int CheckMinimumFace(const TFraggle& fraggle);
    double CalcBudgetFace(TFraggle& fraggle);
    double BudgetFace() const { return budgetFace_; }
    int CheckClientClass(TFraggle& fraggle);
    // The class check's first step: the fraggle moved to the class its client
    // takes in this product (its own when the product rates it, else the one
    // the product lets it take; substituted when that drops preferred); false
    // when there is none and the product is refused.
    bool TakeClientClass(TFraggle& fraggle, bool& substituted) const;
    int GetWaiverMaxAge(const TFraggle& fraggle);
    int PassesRateSpanTest(int age) const;
    bool IsExcludedInState(const TFraggle& fraggle);
    uint8_t GetRateSpanCheck() const { return rateSpanCheck_; }
    void SetRateSpanCheck(uint8_t on) { rateSpanCheck_ = on; }
    double TierRate(int band) const { return band >= 1 && band < RateBands ? tierRates_[band] : 0; }
    const ProductDetailValues& ProductDetail() const { return detail_; }
    // The return-of-premium record in use when its factors apply to the current
    // product in the current category; null otherwise.
    const RopBaseData_* ActiveRopData();
    // Whether the engine is Canadian and the product is one of the codes whose
    // return-of-premium factor runs 299 years.
    bool IsCanadianSpecialCode();

    // Level schedules and the year-by-year loading.
    void SetupClientRates(bool store, bool& out, TFraggle& fraggle);
    void SetupLevelSchedule(int column, int startAge, int issueAge);
    int NextScheduleAge(const TFraggle& fraggle, int column);
    // Returns true when a column stopped at the 100-row limit.
    bool LoadRatesByYear(int lastYear, int& lastLoadedAge, int& waiverLastAge, TFraggle& fraggle, int startAge);
    bool LoadColumnYears(int column, int lastYear, TFraggle& fraggle, int startAge);
    void LoadFreshYear(int column, int lastYear, TFraggle& fraggle, int age);
    void SetupReentry(const TFraggle& fraggle);
    int GetReentryCount(int issueAge, int scale);
    void SetupDurationTables(int issueAge);
    void SetupGuaranteedYears(int issueAge);
    int LevelPeriod(int column) const { return column >= 0 && column < 3 ? levelPeriod_[column] : 0; }
    int ScheduleAge(int column, int i) const;
    int PeriodCounter(int column, int age) const;
    int ReentryCount(int scale) const { return scale == 1 ? reentryCount_[1] : reentryCount_[0]; }
    int ReentryAge(int scale) const { return scale == 1 ? reentryAge_[1] : reentryAge_[0]; }
    // The age from which a scale's premiums are no longer guaranteed (marked
    // with an asterisk): its re-entry age, or the renewal age without re-entries.
    int GetAsteriskAge(int scale) const { return ReentryCount(scale) > 0 ? ReentryAge(scale) : GetRenewalAge(); }
    int GuaranteedYears() const { return guaranteedYears_; }
    int ColumnLastAge(int column) const { return column >= 0 && column < 3 ? columnLastAge_[column] : 0; }

    // Annual premiums.
    int CalcClientPremiums(bool waiverCounts, int stopRule, int& lastYear, bool yearLimit,
                           const uint8_t* classBytes, TFraggle& fraggle, int years);
    double CalcYearPremium(double& fee, TFraggle& fraggle, int age);
    void CalcAllYears(TFraggle& fraggle);
    double PremiumFromRate(int type, double face, double rate, double baseRate = 0, double basePremium = 0,
                           double fee = 0);
    double TieredPremium(const TFraggle& fraggle, int age, double face);
    double PolicyFee(const TFraggle& fraggle, int age);
    double ApplyRatingExtra(const TFraggle& fraggle, double premium, int age, double fee);
    void ApplyPremiumTax(int client, double taxPercentage, char letter);
    int CalcRenewalAge(int issueAge);
    int GetRenewalAge() const { return renewalAge_; }
    int CalcConversionAge(int issueAge);
    int GetConversionAge() const { return conversionAge_; }
    int CalcPremDuration(const TFraggle& fraggle);
    bool IsBudgetProduct(char kind) const;
    int CheckClassAvailability(TFraggle& fraggle);
    void SetClassNotPreferred(const TFraggle& fraggle, const uint8_t* classBytes);
    bool GetClassSubstituted() const { return classSubstituted_ != 0; }
    void SetClassSubstituted(bool on) { classSubstituted_ = on ? 1 : 0; }
    void SetGuaranteedLevel();
    bool GuaranteedLevel() const { return guaranteedLevel_; }
    // 0 guaranteed; 1 when the row is to be marked non-guaranteed (the caller
    // marks it); 28 when the category takes guaranteed products only.
    int CheckGuarantee(int row);
    void GetIACAFlags(int& twoScales, int& olderLayout, int client);
    void LevelPremiumForDuration(const TFraggle& fraggle);
    double FeeReduction(int life) const { return life >= 0 && life < 5 ? feeReduction_[life] : 0; }
    bool FeeReduced(int life) const { return life >= 0 && life < 5 && feeReduced_[life]; }
    void SetAgeSpan(int low, int high) { ageSpanLow_ = low, ageSpanHigh_ = high; }
    bool WaiverAllowed() const { return waiverAllowed_; }
    void SetWaiverWanted(bool on) { waiverWanted_ = on; }
    void SetNominalPremium(bool on) { nominalPremium_ = on; }
    uint8_t ModalChanged() const { return modalChanged_; }
    void SetModalChanged(uint8_t on) { modalChanged_ = on; }
    double ColumnZeroFee() const { return columnZeroFee_; }

    // Table ratings and flat extras (ApplyTableRatings).
    void SetTableRating(double percentage, char letter, bool applyToPremium, bool appliesToWaiver);
    void SetFlatExtra(float amount, int years, char letter, bool applyToPremium);
    void ClearRatingExtra();
    const RatingExtra& GetRatingExtra() const { return rating_; }
    void SetRatingExtra(const RatingExtra& extra) { rating_ = extra; }

    // Company-specific rules, keyed by the product code.
    double PremiumTaxDivisor(double taxPercentage) const;
    bool IsPremiumPerPolicy() const;
    double AdjustAnnualPremium(double premium, const TFraggle& fraggle, int mode) const;
    double AdjustModalPremium(double premium, double face, double annualAmount, int mode) const;
    double AdjustPolicyFeeByFace(double face, double fee) const;
    // Joint first-to-die: whether each life is priced without the fee, and the
    // combined premium of the two lives with the year's fee.
    bool JointFeeOnce() const;
    bool IsJointCombinationProduct(char jointType) const;
    double CombineJointPremium(double joint, double face, double fee) const;
    // In a joint quote priced from both lives with the joint combination rule:
    // 1 for the first life (OtherClient), 2 for the second (OlderClient), else 0.
    int JointCombinationStep(const TFraggle& fraggle);

    // Modal premiums.
    void SelectModalRecord(int modeType);
    void SetModalFactor(int modeType, double factor, double divisor, double modalFee);
    int ModalIndex() const { return modalIndex_; }
    ModalFactorRecord& ModalRecordInUse() { return _Prod::ModalFactor(modalIndex_); }
    void GetModalAvailability(int& monthly, int& quarterly, int& semiAnnual);
    void CalcModalPremiums(TFraggle& fraggle, int years);
    double CalcModalYearPremium(double annualPremium, TFraggle& fraggle, int age);
    double ModalPremiumFromRate(double annualPremium, TFraggle& fraggle, int age, bool noFee, double* feeOut);
    double SeparateModalPremium(TFraggle& fraggle, int age, double& fee);
    int BuildPremiumAges(int issueAge, int client, int& out, int& lastYear, bool waiverCounts, int stopRule);
    void GetPVorAccums(int column, TAccumInfo* rows, int firstAge);
    void SetColumnModalFlag(int column, uint8_t on);
    uint8_t GetColumnModalFlag(int column) const;

    // Two-life value drivers of the single-product query (joint_values.cpp).
    // classBytes: the query's class flags, two bytes a client (bit 0 preferred,
    // bit 1 plus, bit 2 smoker). Each returns what CalcClientPremiums returns.
    // Every year of the fraggle's client, no year limit.
    int CalcSingleValues(const uint8_t* classBytes, TFraggle& fraggle);
    // A joint quote: the equivalent single life, or both lives joined when the
    // product is priced from both. yearFlag: only the years a lookup row needs.
    int CalcJointValues(const uint8_t* classBytes, TFraggle& fraggle, bool yearFlag);
    // Prices the younger and then the older life of a product priced from both
    // lives; the joint premiums end in client 0's tables.
    int CalcBothLives(TFraggle& fraggle, const uint8_t* classBytes, int years, bool yearLimit);
    // The sex whose rates a joint quote priced as one equivalent life reads: the
    // joint entry's, whichever client is entered first; -1 in any other quote.
    int JointEntrySexNum() const;
    // After a life's rates are loaded in a joint quote priced from both lives:
    // the younger life's table is kept, the older life's joined to it.
    void JoinJointRates(const TFraggle& fraggle);
    // Modal premiums of a first-to-die product priced from both lives: whether
    // the modal premium is made from the two lives' rates added together, in
    // the modal factor path and in the separate modal path (company_rules.cpp).
    bool TakesJointModalRate();
    bool SumsJointModalRates();
    // The younger life's rate of column and band index in the policy year of
    // the older life's age; savedTable: from the joint class's copy of the
    // younger life's table, else read from this object's rate file.
    double YoungerLifeRate(const TFraggle& fraggle, int age, int column, int bandIndex, bool savedTable);

protected:
    friend class SpecialOneProd;

    // A copy of the fraggle working on another column.
    static TFraggle ForColumn(const TFraggle& fraggle, int column);
    static int ClientOf(const TFraggle& fraggle);
    bool HasClassRates(int preferred, int smoker) const {
        const ProductRecord& record = _Prod::Record();
        if (preferred) return (smoker ? record.hasPreferredSmoker : record.hasPreferredNonSmoker) != 0;
        return (smoker ? record.hasSmoker : record.hasNonSmoker) != 0;
    }
    bool HasTwoScales();
    bool IsJointQuote() const { return _Options::IsUsingJoint(); }
    double FaceFor(const TFraggle& fraggle) const;
    double ClientFace(const TFraggle& fraggle);
    const RateScaleCore& ColumnCore(int column) const {
        const ProductRecord& record = _Prod::Record();
        return column == 1 ? record.scale[1].core : column == 2 ? record.waiver : record.scale[0].core;
    }
    const TWinCat* Category() const;
    bool IsFreshYear(const TFraggle& fraggle, int age);
    // The product takes its first-year discount off this quote's first year.
    bool FirstYearDiscounted();
    int ScheduleEntryAge(const RateScaleCore& core, int position, int issueAge) const;
    void ComputeSeparateModalFactors(TFraggle& fraggle, int age);
    double ModalFromSeparateTables(TFraggle& fraggle, int age, double& fee);
    double TieredModalPremium(const TFraggle& fraggle, int age, double face);
    double RateForClient(TFraggle& fraggle, int age, double rate);
    double LaterLifeFeeReduction(const TFraggle& fraggle, double fee);
    // In a multi-life quote, the last insured marks the quote not preferred
    // when no insured kept a preferred class.
    void MarkLastInsuredClass(const TFraggle& fraggle);
    [[noreturn]] void RethrowWithProduct(const char* message);

    double rates_[RateAges][RateScales][RateBands] = {};
    double waiverRates_[RateAges] = {};
    int rateClient_ = 0;
    bool rateTableCleared_ = true;
    int16_t lowRateAge_ = 100;
    int16_t highRateAge_ = 0;
    int16_t band_[3] = {};
    uint32_t bandSerial_[2] = {};  // the product record read when each client's bands were chosen
    // Client 0's bands when every client of a quote is computed.
    int16_t firstLifeBand_[3] = {};
    double tierRates_[RateBands] = {};
    ProductDetailValues detail_;
    int16_t reentryCount_[2] = {};
    int16_t reentryAge_[2] = {};
    int16_t levelPeriod_[3] = {};
    uint8_t periodCounter_[2][RateAges] = {};
    int16_t scheduleAges_[3][6] = {};
    int16_t schedulePosition_[3] = {};
    int16_t nextScheduleAge_[3] = {NoScheduleAge, NoScheduleAge, NoScheduleAge};
    int16_t nextRereadAge_[3] = {};
    int16_t rowsLoaded_[3] = {};
    int16_t columnLastAge_[3] = {100, 100, 100};
    int16_t lastDurationIndex_[3] = {1, 1, 1};
    int16_t durationStepRows_[3] = {99, 99, 99};
    int16_t renewalAge_ = 100;
    int16_t conversionAge_ = 0;
    int16_t guaranteedYears_ = 0;
    int16_t lastYear_ = 99;
    double policyFee_ = 0;
    double columnZeroFee_ = 0;
    double feeReduction_[5] = {};
    uint8_t feeReduced_[5] = {};
    int16_t ageSpanLow_ = 0;
    int16_t ageSpanHigh_ = 100;
    RatingExtra rating_;
    double budgetFace_ = 0;
    int modalIndex_ = 0;
    uint8_t columnModalFlag_[3] = {};
    bool waiverAllowed_ = false;
    bool waiverWanted_ = false;
    bool nominalPremium_ = false;
    uint8_t classSubstituted_ = 0;
    // Lives of a multi-life quote quoted below the class they asked for.
    uint8_t lostClass_[5] = {};
    uint8_t modalChanged_ = 0;
    uint8_t rateSpanCheck_ = 0;
    bool guaranteedLevel_ = false;
    int16_t issueAge_ = 0;
    // The first life's issue age in a joint combination.
    int16_t jointFirstIssue_ = 0;

private:
    bool unisex_ = false;
};
