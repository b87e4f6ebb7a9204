#pragma once
// _CheckIt, the engine layer that checks each client against the current
// product before its premiums are used: the company's ratings, return-of-
// premium availability, premium rates, state, waiver and minimum premiums. Each
// failed check adds a rejection reason; the rejection dispatch then decides
// whether the product is quoted anyway.

#include <cstdint>

#include "engine/base/quote_records.h"
#include "engine/quote/lookup/one_prod.h"

// The lookup and single-product query processing.
class _Processer : public _OneProd {
public:
    using _OneProd::_OneProd;

    // The rate-class bit of the client that fraggle 0's ClientNum selects:
    // preferred non-smoker 2, regular non-smoker 8, preferred smoker 32,
    // regular smoker 128, halved for plus; 0 for a negative ClientNum.
    static int GetClassBit(const TDFraggleArray& fraggles);
};

class _CheckIt : public _Processer {
public:
    using _Processer::_Processer;

    // Class bytes: two a client (client n at 2n); bit 0 preferred, bit 1 plus,
    // bit 2 smoker. classesIn are the classes asked for, classesOut those granted.
    // Both return 1 when a check ended the product (rejected and dispatched).
    int CheckAllClients(TFraggle& fraggle, uint8_t* classesOut, int16_t& secondPass, uint8_t* classesIn,
                        bool lookup);
    // lives: in and out, set to 2 when the product is priced from both lives.
    int CheckAllJointClients(TFraggle& fraggle, uint8_t* classesOut, int16_t& lives, uint8_t* classesIn,
                             bool lookup);
    // 0 when client n passed, 1 otherwise.
    int CheckAClient(int n, TFraggle& fraggle, uint8_t* classesOut, uint8_t* classesIn);
    // 1 passed; otherwise the result of HandleRejectionCase; 0 on an error.
    int GetInitial1Prod(int n, double& minimumPremium, TFraggle& fraggle);
    void SetupClient(int n, bool preferred, const uint8_t* classesIn, TFraggle& fraggle);

    void CheckProduct(double& minimumPremium, TFraggle& fraggle, double& minimumModalPremium);
    void CheckRatings(TFraggle& fraggle);
    // belowMinimum: the client is quoted below the product's minimum face.
    void CheckProductForClient(double& minimumPremium, bool belowMinimum, double& minimumModalPremium,
                               TFraggle& fraggle);
    // 1 when the product has no premium for the client.
    int CheckProductPremium(bool& noWaiverPremium, bool& nominalWaiver, double& premium, double& waiverPremium,
                            const TFraggle& fraggle);
    bool IsROPProduct();
    // False (with reason 2 or 29 raised) when the return-of-premium factors
    // cannot price the client.
    bool CheckROPFactor(const TFraggle& fraggle);

    bool GetClientsOk() const { return clientsOk_; }
    bool BothNotPreferred() const { return bothNotPreferred_; }
    bool NominalWaiver() const { return nominalPremium_; }
    bool WaiverWanted() const { return waiverWanted_; }
    double CheckMinimumPremium() const { return minimumPremium_; }
    double CheckMinimumModalPremium() const { return minimumModalPremium_; }

    bool InAgeSpan(int age) const;
    bool PolicyFeeApplies(int client, int age) const;
    double FeeReductionIfApplies(int client, int age) const;
    double GetPremiumValue(int client, int scale, int year, int column) const {
        return GetValue(client, scale, year, column);
    }
    static void ClearFraggle(TFraggle& fraggle);

    // Whether the client check has already run CheckProductPremium for this
    // fraggle with everything it reads unchanged since, so that running it again
    // would find and store the same: the lookup row of one life then skips it.
    // Forgets the check either way.
    bool TakePremiumCheck(const TFraggle& fraggle);

protected:
    // The current product is joint and priced from both lives.
    bool NoJointEntry() const;
    bool IsSpecialJointProduct();

    // What the premium check of the client check was given; kept only where
    // nothing between it and the row's pricing writes what the check reads:
    // one life, not joint, not a budget product, no modal minimum worked out,
    // and no rejection raised.
    struct PremiumCheckKey {
        TFraggle fraggle{};
        uint32_t recordSerial = 0;
        int16_t bands[3] = {};
        bool waiverWanted = false;
        bool nominal = false;
        RatingExtra rating;
    };
    PremiumCheckKey PremiumCheckKeyFor(const TFraggle& fraggle) const;
    static bool SameKey(const PremiumCheckKey& a, const PremiumCheckKey& b);
    PremiumCheckKey premiumCheck_;
    enum class PremiumCheck { None, Run, Kept };
    PremiumCheck premiumCheckState_ = PremiumCheck::None;

    bool clientsOk_ = false;
    bool bothNotPreferred_ = false;
    double minimumPremium_ = 0;
    double minimumModalPremium_ = 0;
};
