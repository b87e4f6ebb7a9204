#include "tools/demo_data/demo_rates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kInterest = 0.04;
// Renewal years carry the expenses of a policy that lapses more often.
constexpr double kRenewalLoading = 1.25;

// Underwritten lives die far less than the population in the first years; the
// level products are priced on this select experience.
double SelectFactor(PlanKind kind) {
    switch (kind) {
    case PlanKind::LevelTerm:
    case PlanKind::ReturnOfPremium: return 0.45;
    case PlanKind::CriticalIllness: return 0.9;
    default: return 0.75;
    }
}

// Expenses and profit on top of the claims; whole life also builds cash values.
double Loading(PlanKind kind) {
    switch (kind) {
    case PlanKind::WholeLife: return 1.65;
    case PlanKind::UniversalLife: return 1.12;
    case PlanKind::CriticalIllness: return 1.25;
    default: return 1.1;
    }
}

}  // namespace

double ClaimRate(PlanKind kind, int age) {
    double rate = kind == PlanKind::CriticalIllness ? 0.0009 + 0.00005 * std::exp(0.075 * age)
                                                    : 0.0003 + 0.000045 * std::exp(0.085 * age);
    return std::min(rate, 1.0);
}

double RenewalRate(PlanKind kind, int age) { return 1000 * ClaimRate(kind, age) * kRenewalLoading; }

LevelRateCurve::LevelRateCurve(const DemoCategory& category) {
    for (int issue = 0; issue < 100; ++issue) {
        int years = category.years;
        if (category.coverToAge > 0) years = category.coverToAge - issue;
        if (years <= 0 || issue + years > 100) years = 100 - issue;
        double claims = 0, annuity = 0, alive = 1, discount = 1;
        for (int t = 0; t < years; ++t) {
            const double q = ClaimRate(category.kind, issue + t);
            claims += discount * alive * q;
            annuity += discount * alive;
            alive *= 1 - q;
            discount /= 1 + kInterest;
        }
        rates_[static_cast<size_t>(issue)] =
            1000 * claims / annuity * SelectFactor(category.kind) * Loading(category.kind);
    }
}

double LevelRateCurve::At(int issueAge) const { return rates_[static_cast<size_t>(std::clamp(issueAge, 0, 99))]; }

double ClassFactor(DemoClass riskClass) {
    switch (riskClass) {
    case DemoClass::PreferredPlus: return 0.55;
    case DemoClass::Preferred: return 0.72;
    case DemoClass::Regular: return 1.0;
    case DemoClass::PreferredSmoker: return 2.1;
    case DemoClass::Smoker: return 2.7;
    }
    return 1.0;
}

double FemaleFactor(PlanKind kind) { return kind == PlanKind::CriticalIllness ? 0.92 : 0.78; }

double BandFactor(int band) {
    static constexpr double kFactors[] = {1.0, 0.88, 0.8, 0.76, 0.74, 0.72};
    return kFactors[std::clamp(band, 1, 6) - 1];
}

double WaiverPercent(int age, bool smoker) { return 5.0 + 0.12 * std::max(0, age - 18) + (smoker ? 1.5 : 0.0); }

namespace {

constexpr int kMaturityAge = 100;

// The net single premium of the insurance and the annuity due of a policy
// maturing at 100, by age 0 to 100, worked backwards from maturity.
struct WholeLifeFactors {
    std::array<double, kMaturityAge + 1> insurance{};
    std::array<double, kMaturityAge + 1> annuity{};

    WholeLifeFactors() {
        const double v = 1 / (1 + kInterest);
        insurance[kMaturityAge] = 1;
        annuity[kMaturityAge] = 0;
        for (int age = kMaturityAge - 1; age >= 0; --age) {
            const double q = ClaimRate(PlanKind::WholeLife, age);
            const auto at = static_cast<size_t>(age);
            insurance[at] = v * (q + (1 - q) * insurance[at + 1]);
            annuity[at] = 1 + v * (1 - q) * annuity[at + 1];
        }
    }
};

}  // namespace

GuaranteedValues WholeLifeValuesAt(int issueAge, int attainedAge) {
    static const WholeLifeFactors factors;
    const int years = attainedAge - issueAge;
    if (issueAge < 0 || years <= 0 || attainedAge > kMaturityAge) return {};
    const auto issue = static_cast<size_t>(issueAge);
    const auto attained = static_cast<size_t>(attainedAge);
    // Net premium reserve of a level premium paid to maturity.
    const double reserve = 1 - factors.annuity[attained] / factors.annuity[issue];
    const double surrender = std::min(1.0, 0.8 + 0.01 * years);
    GuaranteedValues values;
    values.cash = 1000 * reserve * surrender;
    values.paidUp = values.cash / factors.insurance[attained];
    return values;
}

double ReturnOfPremiumFactor(int years, int issueAge) {
    // Young buyers have decades for the refund to earn its keep; older ones pay
    // nearly the refund itself.
    const double base = years >= 30 ? 2.1 : 1.8;
    return base + 0.035 * std::max(0, issueAge - 18);
}
