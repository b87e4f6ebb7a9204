#include "engine/calc/base_pvac.h"

#include <cmath>

namespace {

// Written so that a NaN fails as well as an amount out of range.
bool CapitalInRange(double capital) { return capital > 0 && capital <= _BasePVAC::MaxAmount; }

}  // namespace

void _BasePVAC::SetNetRate(double interestRate, double taxRate) {
    NetRate = (100 - taxRate) * interestRate * 0.0001;
    NetRatePercent = NetRate * 100;
    NetFactor = 1 + NetRate;
}

void _BasePVAC::SetInflationFactor(double inflation) {
    InflationFraction = inflation * 0.01;
    InflationFactor = 1 + InflationFraction;
}

void _BasePVAC::SetIndexFactor(double indexRate) {
    IndexRatePercent = indexRate;
    IndexFactor = indexRate * 0.01 + 1;
}

double _BasePVAC::AmountAt(int year) const { return year >= 0 && year < YearCount ? Amounts[year] : 0; }

double _BasePVAC::DepositAt(int year) const { return year >= 0 && year < YearCount ? Deposits[year] : 0; }

// The year: the capital pays the income at the start, the rest earns after-tax
// interest, and the income follows inflation.
bool _BasePVAC::CheckCapitalRun(int years, double capital, double income) const {
    if (years < 1) return false;
    for (int year = 0; year < years; ++year) {
        if (!CapitalInRange(capital) || !(income <= MaxAmount)) return false;
        capital = (capital - income) * NetFactor;
        income *= InflationFactor;
    }
    return true;
}

void _BasePVAC::ProjectCapital(int years, double& capital, double& income) const {
    for (int year = 1; year < years; ++year) {
        capital = (capital - income) * NetFactor;
        income *= InflationFactor;
    }
}

// The last year's balance is linear in the first-year income, so one pair of
// projections gives the income that leaves the remaining capital.
double _BasePVAC::IncomeFromCapital(int years, double inflation, double capital, double interestRate,
                                    double taxRate, double remaining) {
    SetNetRate(interestRate, taxRate);
    SetInflationFactor(inflation);
    if (years < 1 || NetFactor == 0) return 0;
    double remainingBefore = remaining / NetFactor;
    double capitalA = capital, incomeA = 0;
    ProjectCapital(years, capitalA, incomeA);
    double capitalB = capital, incomeB = 1000;
    ProjectCapital(years, capitalB, incomeB);
    double slope = (capitalB - incomeB) - (capitalA - incomeA);
    if (slope == 0) return 0;
    double income = 1000 * (remainingBefore - (capitalA - incomeA)) / slope;
    return CheckCapitalRun(years, capital, income) ? income : 0;
}

double _BasePVAC::CapitalFromIncome(int years, double inflation, double income, double interestRate,
                                    double taxRate, double remaining) {
    SetNetRate(interestRate, taxRate);
    SetInflationFactor(inflation);
    // No year to pay: the secant steps below would return twice the income.
    if (years < 1 || NetFactor == 0) return 0;
    double guess = years * income;
    double remainingBefore = remaining / NetFactor;
    double capitalA = guess, lastIncome = income;
    ProjectCapital(years, capitalA, lastIncome);
    double capitalB = guess + 10000, incomeB = income;
    ProjectCapital(years, capitalB, incomeB);
    if (capitalB == capitalA) return 0;
    double shortfall = lastIncome - capitalA + remainingBefore;
    double capital = guess + 10000 * shortfall / (capitalB - capitalA);
    if (CheckCapitalRun(years, capital, income)) return capital;

    // The second estimate is kept unchecked; it is undefined when the first
    // guess is exactly 10,000, and then no capital is found.
    double capitalC = 10000, incomeC = income;
    ProjectCapital(years, capitalC, incomeC);
    if (capitalC == capitalA) return 0;
    return capital + 10000 * shortfall / (capitalC - capitalA);
}

int _BasePVAC::YearsFromCapital(double inflation, double capital, double income, double interestRate,
                                double taxRate, double remaining) {
    SetNetRate(interestRate, taxRate);
    SetInflationFactor(inflation);
    if (NetFactor == 0) return 0;
    double remainingBefore = remaining / NetFactor;
    if (remainingBefore < 0.01) remainingBefore = 0;
    int years = 0;
    double left = capital, paid = income;
    while (left - remainingBefore >= paid && years < YearCount) {
        left = (left - paid) * NetFactor;
        paid *= InflationFactor;
        ++years;
    }
    return CheckCapitalRun(years, capital, income) ? years : 0;
}

double _BasePVAC::PayVariableIncome(double capital, int years) const {
    for (int year = 0; year < years - 1; ++year) capital = (capital - Amounts[year]) * NetFactor;
    return capital;
}

double _BasePVAC::CapitalFromVariableIncome(int years, double remaining, double inflation, double interestRate,
                                            double taxRate) {
    SetInflationFactor(inflation);
    SetNetRate(interestRate, taxRate);
    // The amounts end with the table.
    if (years <= 0 || years > YearCount || NetFactor == 0) return 0;
    double remainingBefore = remaining / NetFactor;
    if (remainingBefore == 0) remainingBefore = 0.001;
    double sum = 0;
    for (int year = 0; year < years; ++year) sum += Amounts[year];
    double guess = years * (sum / years);
    double capitalA = PayVariableIncome(guess, years);
    double capitalB = PayVariableIncome(guess + 10000, years);
    double lastAmount = Amounts[years - 1];
    if (capitalB - capitalA < 0.000001) {
        capitalB = 0.000001;
        capitalA = 0;
    }
    double capital = guess + 10000 * (lastAmount - capitalA + remainingBefore) / (capitalB - capitalA);
    double left = capital;
    for (int year = 0; year < years; ++year) {
        if (!CapitalInRange(left)) return 0;
        left = (left - Amounts[year]) * NetFactor;
    }
    return capital;
}

int _BasePVAC::YearsFromVariableIncome(double capital, double remaining, double inflation, double interestRate,
                                       double taxRate) {
    SetNetRate(interestRate, taxRate);
    SetInflationFactor(inflation);
    if (NetFactor == 0) return 0;
    double remainingBefore = remaining / NetFactor;
    // An amount of 1.0 or less ends the variable income; past the table there is none,
    // so a run that reaches the end counts 100 years.
    int paidYears = 0;
    double left = capital;
    while (paidYears < YearCount && left - remainingBefore >= AmountAt(paidYears + 1) &&
           (left - Amounts[paidYears]) * NetFactor > 0 && AmountAt(paidYears + 1) > 1.0) {
        left = (left - Amounts[paidYears]) * NetFactor;
        ++paidYears;
    }
    // The last year counts even when only partly paid, but no capital pays nothing.
    if (paidYears == 0 && !(capital > 0)) return 0;
    // A run that leaves the range counts the years before the failing one; a
    // starting capital out of range pays none.
    left = capital;
    for (int year = 0; year < paidYears; ++year) {
        if (!CapitalInRange(left)) return year > 0 ? year - 1 : 0;
        left = (left - Amounts[year]) * NetFactor;
    }
    return paidYears + 1;
}

double _BasePVAC::AccumulateSavings(int years, double deposit, double savings, bool capped) const {
    double deflator = InflationFactor;
    if (deflator == 0) return 0;
    double nextDeposit = deposit * IndexFactor;
    double value = (savings + deposit) * NetFactor;
    double result = value / deflator;
    for (int year = 1; year < years; ++year) {
        value = (value + nextDeposit) * NetFactor;
        if (capped && value > AccumulationCap) return result;
        deflator *= InflationFactor;
        if (deflator == 0) return 0;
        result = value / deflator;
        nextDeposit *= IndexFactor;
    }
    return result;
}

double _BasePVAC::ValueOfSavings(int years, double deposit, double savings, double inflation, double indexRate,
                                 double interestRate, double taxRate) {
    SetInflationFactor(inflation);
    SetIndexFactor(indexRate);
    SetNetRate(interestRate, taxRate);
    if (deposit < 0) return 0;
    double value = AccumulateSavings(years, deposit, savings, true);
    return value > MaxAmount ? 0 : value;
}

// The accumulation is linear in the deposit, so one trial deposit scales to the
// one that closes the gap between the savings' value and the goal.
double _BasePVAC::DepositForGoal(int years, double inflation, double indexRate, double taxRate,
                                 double interestRate, double savings, double goal) {
    SetInflationFactor(inflation);
    SetIndexFactor(indexRate);
    SetNetRate(interestRate, taxRate);
    if (years < 1) return 0;
    double savingsValue = AccumulateSavings(years, 0, savings, false);
    double trial = (goal - savingsValue) / years;
    double trialValue = AccumulateSavings(years, trial, 0, false);
    if (trialValue == 0) return 0;
    double deposit = (goal - savingsValue) * trial / trialValue;
    // No lower bound: a goal the savings already pass gives a negative deposit.
    return deposit <= MaxAmount ? deposit : 0;
}

// Linear in the savings too: a trial sum scales to the one that closes the gap.
double _BasePVAC::SavingsForGoal(int years, double deposit, double goal, double inflation, double indexRate,
                                 double interestRate, double taxRate) {
    SetInflationFactor(inflation);
    SetIndexFactor(indexRate);
    SetNetRate(interestRate, taxRate);
    if (deposit < 0) deposit = 0;
    double depositsValue = AccumulateSavings(years, deposit, 0, false);
    if (!(depositsValue < goal)) return 0;
    double trial = goal - depositsValue;
    double trialValue = AccumulateSavings(years, 0, trial, false);
    // Savings that earn nothing back (a growth factor of 0) reach no goal.
    if (trialValue == 0) return 0;
    double savings = (goal - depositsValue) * trial / trialValue;
    return savings <= MaxAmount ? savings : 0;
}

// A value that passes the accumulation cap is returned at once as it stands;
// only one that stays under the cap is held to the largest amount.
double _BasePVAC::ValueOfVariableDeposits(int years, double savings, double inflation, double indexRate,
                                          double interestRate, double taxRate) {
    SetInflationFactor(inflation);
    SetIndexFactor(indexRate);
    SetNetRate(interestRate, taxRate);
    if (InflationFactor == 0) return 0;
    double value = savings;
    for (int year = 0; year < years; ++year) {
        value = (value + DepositAt(year)) * NetFactor;
        if (value > AccumulationCap) return value;
        value /= InflationFactor;
    }
    return value > MaxAmount ? 0 : value;
}

// Steps the rate up or down towards the goal and narrows the step tenfold each
// time the search overshoots, until the step is a few millionths of a percent.
double _BasePVAC::RateForReturn(int years, double inflation, double indexRate, double taxRate, double savings,
                                double deposit, double goal) {
    // Without a year there is nothing to grow.
    if (years < 1) return 0;
    if (years * deposit >= goal) return 0;
    double step = 1.0, rate = 1.0, lastDifference = 99999999.0, result = 0;
    for (int round = 0; round < 1001; ++round) {
        double value = ValueOfSavings(years, deposit, savings, inflation, indexRate, rate, taxRate);
        if (value == 0) return 0;
        double difference = std::fabs(goal - value);
        if (difference > lastDifference) {
            if (step <= 0.0000015) break;
            step /= 10;
        }
        lastDifference = difference;
        rate += value >= goal ? -step : step;
        result = rate;
    }
    return result < 0.000001 ? 0 : result;
}
