#pragma once
// The hint over a comparison row's health cell when the product is refused
// on health ("No" or "Nc"): for each quoted life whose validation refuses
// the product, the product code and the life's rejection reasons.

#include <functional>
#include <string>
#include <vector>

#include "quote/client/client_health.h"

// One quoted life of the row.
struct HealthHintLife {
    std::string productCode;  // the product code with the life's class letter ("A1AS")
    int status = 1;           // 0 preferred non-smoker, 1 non-smoker, 2 preferred smoker, 3 smoker
    std::string clientType;   // the client window's name for the life
};

class ComparisonHealthHint {
public:
    static constexpr int NoGo = 1;
    static constexpr int NoClass = 3;

    // The health status of a life from its class text ("P..." preferred) and
    // its smoker flag; the non-smoker part of a smoker-split layout quotes
    // every life as a non-smoker.
    static int Status(const std::string& classText, bool smoker, bool nonSmokerPart);

    // company, a line break and the collected reasons; empty when no life's
    // validation refuses the product. validate(life) checks lives[life].
    static std::string Text(const std::string& company, const std::vector<HealthHintLife>& lives, bool multiLife,
                            const std::function<ClientHealth::ProductCheck(int life)>& validate);
};
