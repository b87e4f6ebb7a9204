#pragma once
// Rates that look like real ones: a level premium per thousand worked out from a
// mortality-like curve (or a critical-illness incidence curve), then scaled by
// class, sex, face band and the company's pricing.

#include <array>

#include "tools/demo_data/demo_tables.h"

// Risk classes in the order the product records know them.
enum class DemoClass { PreferredPlus, Preferred, Regular, PreferredSmoker, Smoker };

// The net level rate per thousand of a male regular non-smoker, by issue age 0
// to 99, for one category: the present value of the yearly claims over the
// level period divided by that of the premiums paid while alive (4% interest),
// with select-period and expense loadings.
class LevelRateCurve {
public:
    explicit LevelRateCurve(const DemoCategory& category);
    double At(int issueAge) const;

private:
    std::array<double, 100> rates_{};
};

// Yearly probability of a claim at an age: deaths, or for critical illness first
// diagnoses.
double ClaimRate(PlanKind kind, int age);

// The yearly renewable rate per thousand of a male regular non-smoker at an
// attained age, once the level period is over: priced on the whole population's
// claims (the underwriting no longer holds), so it jumps well above the level
// rate and rises every year.
double RenewalRate(PlanKind kind, int age);

double ClassFactor(DemoClass riskClass);
double FemaleFactor(PlanKind kind);
// Per thousand, larger faces cost less: band 1 pays the full rate.
double BandFactor(int band);

// The waiver of premium as a percentage of the base rate, by age.
double WaiverPercent(int age, bool smoker);

// What return of premium costs over the plain term rate, by issue age.
double ReturnOfPremiumFactor(int years, int issueAge);

// Guaranteed whole-life values per thousand of face, at an attained age of a
// policy issued at an age, on the full claim rates at 4% interest with the
// policy maturing at 100: the cash value is the reserve less a surrender charge
// that wears off by the twentieth year, the paid-up value the insurance that
// cash buys at the attained age. Both 0 before the policy year starts.
struct GuaranteedValues {
    double cash = 0;
    double paidUp = 0;
};
GuaranteedValues WholeLifeValuesAt(int issueAge, int attainedAge);

// The largest rate the rate tables hold (hundreds digit 9).
constexpr double MaximumStoredRate = 999.99;
