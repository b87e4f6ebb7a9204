#pragma once
// JointClass, the engine's one joint-life object: the joint array of the current
// two clients, the equivalent single life of the product being quoted, and the
// joins of the two lives' rates or premiums for products priced from both lives.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/quote/joint/dot_class.h"
#include "engine/quote/joint/joint_table.h"

struct TDJointEqu;
struct TInfoRec;
class _OneProd;

// What the joins need of the engine besides what DotClass needs.
class JointEngine : public JointProductEngine {
public:
    // The current product's four-character code.
    virtual std::string ProductCode() const = 0;
    virtual double GetTableRate(int age, int scale, int band) const = 0;
    virtual void StoreTableRate(int age, int scale, int band, double rate) = 0;
    // Band number (1-based, 0 none) of the face amount on a premium scale.
    virtual int GetBand(int scale) const = 0;
    virtual int OlderClient() = 0;
};

// The premium calculation seen as a JointEngine. clients: the settings record's
// first client record, whose face amounts the single-life pricing checks.
class OneProdJointEngine : public JointEngine {
public:
    OneProdJointEngine(_OneProd& engine, const _clientinfo* clients) : engine_(engine), clients_(clients) {}

    bool IsProdCodeIn(std::initializer_list<const char*> codes) const override;
    void LoadFraggle(TFraggle& fraggle, int client) override;
    bool GetClassSubstituted() const override;
    void SetClassSubstituted(bool on) override;
    bool HasClassRates(int preferred, int smoker) const override;
    int16_t PriceSingleLife(TFraggle& fraggle, int clientNum, int age, double& premium) override;
    std::string ProductCode() const override;
    double GetTableRate(int age, int scale, int band) const override;
    void StoreTableRate(int age, int scale, int band, double rate) override;
    int GetBand(int scale) const override;
    int OlderClient() override;

private:
    _OneProd& engine_;
    const _clientinfo* clients_;
};

// The factor that joins two lives' rates or premiums; -1.0 when the product is
// not joined. code: the product code; ageDifference: older minus younger age.
double JointPremiumFactor(const char* code, int ageDifference, char jointType);

class JointClass : public DotClass {
public:
    static constexpr int ArraySize = 400;
    static constexpr int SavedRows = 400;

    explicit JointClass(_clientinfo* firstClient);

    // Rebuilds the joint array for the settings record's clients and joint type.
    void Recalculate(TInfoRec& info, int size);
    // Gives the fraggle the equivalent life of the current product; 0 when the
    // product has no joint age for this quote.
    int16_t FindEntry(TFraggle& fraggle, char category, int16_t allowDot, JointEngine& engine);
    void ApplyEquivalentAge(TFraggle& fraggle, const JointProductEngine& engine) const;
    // -1 when the current product is priced from both lives, else its equivalent age.
    int16_t GetCurrentEntry() const { return EquivalentAge; }
    int16_t GetEntry(int index, TDJointEqu& out) const;
    bool IsCurrentProduct(const JointAgeEntry& entry, const JointEngine& engine) const;
    static int CompareEntries(const JointAgeEntry& a, const JointAgeEntry& b);
    double* GetRateRow(int row, int scale);
    void CopyRates(const JointEngine& engine);
    static double RoundTo5(double value);
    double GetFactor(int ageDifference, const JointEngine& engine) const;
    int16_t CombineRates(int startAge, int clientNum, int ageDifference, JointEngine& engine);
    int16_t CombinePremium(double premium, const TFraggle& fraggle, JointEngine& engine);

    int16_t NotPreferred = 0;
    double SavedRates[SavedRows][2][6] = {};
    int16_t Count = 0;
    std::unique_ptr<JointAgeEntry[]> Entries;

private:
    _JT table_;
    int size_ = 0;
    // The younger life's premium and age, from its call of CombinePremium to the older life's.
    double savedPremium_ = 0;
    int youngerAge_ = 0;
};

// The process-wide joint object the premium calculation consults in joint
// quotes; null while joint quoting has never been switched on. Its owner
// registers it here and clears it before destroying it.
JointClass* ActiveJointClass();
void SetActiveJointClass(JointClass* joint);
