#pragma once
// A stand-in for the premium calculation as the joint-life object sees it: a
// product code, class availability, a rate table and single-life premiums given
// by a formula, with every pricing call recorded.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/quote/lookup/joint_class.h"

class FakeJointEngine : public JointEngine {
public:
    struct Priced {
        int client, age, sex, smoker, pref;
    };
    // Premium of a life at an age; below 0 when the life cannot be priced.
    using PremiumFormula = std::function<double(const TFraggle&, int age)>;

    FakeJointEngine(const char* code, _clientinfo* clients) : code_(code), clients_(clients) {}

    bool IsProdCodeIn(std::initializer_list<const char*> codes) const override {
        for (const char* code : codes)
            if (code_ == code) return true;
        return false;
    }
    void LoadFraggle(TFraggle& fraggle, int client) override {
        const _clientinfo& info = clients_[client];
        fraggle = TFraggle{};
        fraggle.OrigAge = fraggle.WorkingAge = info.NearestAge;
        fraggle.SexNum = info.Male ? 0 : 1;
        fraggle.Smoker = static_cast<char>(info.Smoker);
        fraggle.Pref = static_cast<char>(info.Preferred);
        fraggle.Plus = static_cast<char>(info.Plus);
        fraggle.ClientNum = static_cast<int16_t>(client);
        fraggle.ClientInfoNum = static_cast<int16_t>(client);
        flagsSeen.push_back(info.Preferred * 2 + info.Plus);
        faceSeen.push_back(+info.FaceAmount);  // by value: the record is packed
    }
    bool GetClassSubstituted() const override { return substituted; }
    void SetClassSubstituted(bool on) override { substituted = on; }
    bool HasClassRates(int preferred, int smoker) const override { return rates[preferred ? 1 : 0][smoker ? 1 : 0]; }
    int16_t PriceSingleLife(TFraggle& fraggle, int clientNum, int age, double& premium) override {
        fraggle.WorkingAge = static_cast<int16_t>(age);
        fraggle.ClientNum = static_cast<int16_t>(clientNum);
        priced.push_back({clientNum, age, fraggle.SexNum, fraggle.Smoker, fraggle.Pref});
        premium = formula ? formula(fraggle, age) : age;
        faceSeen.push_back(+clients_[clientNum].FaceAmount);
        if (premium < 0) {
            premium = 0;
            return 0;
        }
        return 1;
    }
    std::string ProductCode() const override { return code_; }
    double GetTableRate(int age, int scale, int band) const override { return table[age][scale][band]; }
    void StoreTableRate(int age, int scale, int band, double rate) override { table[age][scale][band] = rate; }
    int GetBand(int scale) const override { return bands[scale]; }
    int OlderClient() override { return older; }

    // The pricing calls of one client.
    std::vector<Priced> PricedFor(int client) const {
        std::vector<Priced> out;
        for (const Priced& p : priced)
            if (p.client == client) out.push_back(p);
        return out;
    }

    std::string code_;
    _clientinfo* clients_;
    bool substituted = false;
    bool rates[2][2] = {{true, true}, {true, true}};
    PremiumFormula formula;
    std::vector<Priced> priced;
    std::vector<int> flagsSeen;
    std::vector<float> faceSeen;
    double table[100][2][6] = {};
    int bands[3] = {1, 1, 1};
    int older = 0;
};
