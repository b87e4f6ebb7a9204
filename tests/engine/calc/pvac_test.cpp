#include "engine/calc/pvac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

// Expected figures are worked out from closed forms (annuity-due present values,
// with v = 1 / (1 + after-tax rate) and g = 1 + inflation), not by re-running
// the solvers' projections.

namespace {

constexpr double kCent = 0.005;

struct CapitalIncomeCase {
    const char* name;
    int choice;
    double income;
    int16_t years;
    double inflation, interest, tax, capital, remaining;
    double expected;  // the solved income, capital or years
};

double Solved(const _PVAC& calc, int choice) {
    double capital, remaining, income;
    int16_t years;
    calc.GetCapitalIncomeResults(capital, remaining, income, years);
    if (choice == 0) return income;
    if (choice == 1 || choice == 3) return capital;
    return years;
}

void FillAmounts(_PVAC& calc, const std::vector<double>& amounts) {
    calc.ClearAmounts();
    for (size_t year = 0; year < amounts.size(); ++year) calc.SetAmount(static_cast<int>(year), amounts[year]);
}

}  // namespace

TEST(PvacCapitalIncome, LevelIncomeSolversMatchAnnuityDueFigures) {
    const CapitalIncomeCase cases[] = {
        // 100,000 / sum(v^k, k = 0..9), v = 1/1.05.
        {"income, 10 years at 5%", 0, 0, 10, 0, 5, 0, 100000, 0, 12333.76904},
        // Net 5 x 0.8 = 4 %: (250,000 - 10,000 v^15) / sum((1.03 v)^k, k = 0..14), v = 1/1.04.
        {"income, inflation, tax and remaining", 0, 0, 15, 3, 5, 20, 250000, 10000, 17421.62075},
        {"income, no years", 0, 0, 0, 3, 5, 0, 100000, 0, 0},
        // 12,000 x sum((1.02 / 1.06)^k, k = 0..19).
        {"capital, inflated income", 1, 12000, 20, 2, 6, 0, 0, 0, 170662.51581},
        // Net 7 x 0.7 = 4.9 %: 20,000 x sum(v^k, k = 0..9) + 50,000 v^10.
        {"capital with remaining, after tax", 1, 20000, 10, 0, 7, 30, 0, 50000, 193781.15653},
        // Tax of 100 leaves no interest: the capital is simply consumed.
        {"capital, tax 100", 1, 1000, 10, 0, 8, 100, 0, 0, 10000},
        {"capital, no years", 1, 1000, 0, 0, 5, 0, 0, 0, 0},
        // 12,000 x sum(v^k) is 97,293.86 for 10 payments and 104,660.82 for 11.
        {"years, 5%", 2, 12000, 0, 0, 5, 0, 100000, 0, 10},
        {"years, income above capital", 2, 12000, 0, 0, 5, 0, 10000, 0, 0},
        // Without interest 150,000 covers 150 years of 1,000.
        {"years, stops at 100", 2, 1000, 0, 0, 0, 0, 150000, 0, 100},
        // 1,000,000 at 5 % grows past 99,999,999.99 within the 100 years (x 1.05^100 is
        // about 131 times), so the run is refused.
        {"years, capital leaves the range", 2, 1000, 0, 0, 5, 0, 1000000, 0, 0},
        // No interest: ten payments of 100; a remaining 0.009 is below 0.01 and ignored,
        // while 0.01 is kept and the tenth payment no longer fits.
        {"years, tiny remaining ignored", 2, 100, 0, 0, 0, 0, 1000, 0.009, 10},
        {"years, remaining of a cent kept", 2, 100, 0, 0, 0, 0, 1000, 0.01, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _PVAC calc;
        calc.SetCapitalIncomeInputs(c.income, c.years, c.inflation, c.interest, c.tax, c.capital, c.remaining);
        calc.SolveCapitalIncome(c.choice);
        EXPECT_NEAR(Solved(calc, c.choice), c.expected, kCent);
    }
}

TEST(PvacCapitalIncome, CapitalOutOfRangeReturnsSecondEstimateUnchecked) {
    // 9,000,000 a year for 20 years at 5 % needs C1 = 9e6 x sum(v^k, k = 0..19) =
    // 117,767,887.74, above the largest amount, so the check fails. The projection is
    // linear, P(C) = C x 1.05^19 - K, so the second step from a capital of 10,000 is
    // C1 + 10,000 (C1 - C0) / (10,000 - C0) with C0 = 20 x 9e6.
    _PVAC calc;
    calc.SetCapitalIncomeInputs(9000000, 20, 0, 5, 0, 0, 0);
    calc.SolveCapitalIncome(1);
    EXPECT_NEAR(calc.GetCapital(), 117771345.26866, 0.01);
}

TEST(PvacCapitalIncome, CapitalWhoseSecondStepIsUndefinedIsZero) {
    // One year of 10,000 makes the first guess exactly 10,000; a remaining capital of
    // -20,000 makes C1 = -10,000, which the check refuses, and the second step would
    // divide by zero.
    _PVAC calc;
    calc.SetCapitalIncomeInputs(10000, 1, 0, 0, 0, 0, -20000);
    calc.SolveCapitalIncome(1);
    EXPECT_EQ(calc.GetCapital(), 0);
}

TEST(PvacCapitalIncome, VariableIncomeSolvers) {
    struct Case {
        const char* name;
        int choice;
        std::vector<double> amounts;
        int16_t years;
        double interest, capital;
        double expected;
    } cases[] = {
        // Remaining 0 counts as 0.001 left after the last payment:
        // 1,000 + 2,000 / 1.1 + 3,000.001 / 1.21.
        {"capital at 10%", 3, {1000, 2000, 3000}, 3, 10, 0, 5297.52149},
        {"capital without interest is the plain sum", 3, {1000, 2000, 3000}, 3, 0, 0, 6000.001},
        {"capital, no years", 3, {1000, 2000, 3000}, 0, 10, 0, 0},
        // 5,000,000 a year for 30 years passes 99,999,999.99 at the start.
        {"capital out of range", 3, std::vector<double>(30, 5000000), 30, 0, 0, 0},
        {"years, income entered for 10 years", 4, std::vector<double>(10, 1000), 0, 5, 100000, 10},
        // Without interest 5,500 pays five full years of 1,000 and part of the sixth,
        // which counts.
        {"years, capital runs out", 4, std::vector<double>(10, 1000), 0, 0, 5500, 6},
        {"years, no capital", 4, std::vector<double>(10, 1000), 0, 0, 0, 0},
        // A starting capital above 99,999,999.99 pays not even one year: 0.
        {"years, capital too large", 4, std::vector<double>(10, 1000), 0, 0, 200000000, 0},
        {"years, capital just above the largest amount", 4, std::vector<double>(10, 1000), 0, 0, 100000000, 0},
        {"years, whole table", 4, std::vector<double>(100, 100), 0, 0, 1000000, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _PVAC calc;
        calc.SetCapitalIncomeInputs(0, c.years, 0, c.interest, 0, c.capital, 0);
        FillAmounts(calc, c.amounts);
        calc.SolveCapitalIncome(c.choice);
        EXPECT_NEAR(Solved(calc, c.choice), c.expected, kCent);
    }
}

TEST(PvacCapitalIncome, TableFollowsTheYearCycleAndEndsOnTheRemainingCapital) {
    _PVAC calc;
    calc.SetCapitalIncomeInputs(0, 15, 3, 5, 20, 250000, 10000);
    calc.SolveCapitalIncome(0);
    double income = calc.GetIncome();
    ASSERT_NEAR(income, 17421.62075, kCent);

    double start, actual, todays, end, interest, previousEnd = 0;
    for (int year = 0; year < 15; ++year) {
        SCOPED_TRACE(year);
        calc.GetCapitalIncomeRow(year, start, actual, todays, end, interest);
        EXPECT_NEAR(start, year == 0 ? 250000 : previousEnd * 1.04, 1e-6);
        EXPECT_NEAR(todays, income, 1e-9);
        EXPECT_NEAR(actual, income * std::pow(1.03, year), 1e-6);
        EXPECT_NEAR(end, start - actual, 1e-6);
        EXPECT_NEAR(interest, end * 0.04, 1e-6);
        previousEnd = end;
    }
    // The last year's rest, with a year of interest, is the remaining capital.
    EXPECT_NEAR(previousEnd * 1.04, 10000, kCent);

    // The display column answers the run's year: start capital, income paid,
    // income in today's dollars, capital left, interest.
    double presentDeposit, deposit, value, presentValue;
    calc.GetDisplayColumn(1, presentDeposit, deposit, value, presentValue, interest);
    const double columnInterest = interest;
    calc.GetCapitalIncomeRow(1, start, actual, todays, end, interest);
    EXPECT_EQ(presentDeposit, start);
    EXPECT_EQ(deposit, actual);
    EXPECT_EQ(value, todays);
    EXPECT_EQ(presentValue, end);
    EXPECT_EQ(columnInterest, interest);
    calc.GetDisplayColumn(0, presentDeposit, deposit, value, presentValue, interest);
    EXPECT_NEAR(interest, (250000 - income) * 0.04, 1e-6);
}

TEST(PvacCapitalIncome, VariableTableShowsTodaysAmountsAndTheirInflatedValues) {
    // The engine's order: inputs, present-value amounts, inflate, solve.
    _PVAC calc;
    calc.SetCapitalIncomeInputs(0, 3, 10, 0, 0, 0, 0);
    calc.ClearAmounts();
    for (int year = 0; year < 3; ++year) calc.SetPvAmount(year, 1000);
    calc.InflateAmounts();
    calc.SolveCapitalIncome(3);
    // No interest: 1,000 + 1,100 + 1,210 plus the 0.001 left at the end.
    EXPECT_NEAR(calc.GetCapital(), 3310.001, 1e-6);

    const double inflated[] = {1000, 1100, 1210};
    double start, actual, todays, end, interest;
    for (int year = 0; year < 3; ++year) {
        calc.GetCapitalIncomeRow(year, start, actual, todays, end, interest);
        EXPECT_NEAR(todays, 1000, 1e-9);
        EXPECT_NEAR(actual, inflated[year], 1e-6);
    }
    EXPECT_NEAR(end, 0.001, 1e-6);
}

TEST(PvacCapitalIncome, UnknownChoiceOnlyBuildsTheTable) {
    _PVAC calc;
    calc.SetCapitalIncomeInputs(500, 2, 0, 0, 0, 1000, 0);
    calc.SolveCapitalIncome(7);
    double capital, remaining, income;
    int16_t years;
    EXPECT_EQ(calc.GetCapitalIncomeResults(capital, remaining, income, years), 2);
    EXPECT_EQ(capital, 1000);
    EXPECT_EQ(income, 500);
    double start, actual, todays, end, interest;
    calc.GetCapitalIncomeRow(1, start, actual, todays, end, interest);
    EXPECT_EQ(start, 500);
    EXPECT_EQ(end, 0);
}

TEST(PvacCapitalIncome, FactorsThatWouldDivideByZeroGiveZero) {
    // Interest 100 % taxed at 200 % makes the yearly growth factor 0.
    for (int choice = 0; choice <= 4; ++choice) {
        SCOPED_TRACE(choice);
        _PVAC calc;
        calc.SetCapitalIncomeInputs(1000, 5, 0, 100, 200, 10000, 100);
        FillAmounts(calc, std::vector<double>(5, 1000));
        calc.SolveCapitalIncome(choice);
        EXPECT_EQ(Solved(calc, choice), 0);
    }
}

TEST(PvacTables, IndexesOutsideTheTableAreIgnoredAndReadAsZero) {
    _PVAC calc;
    for (int year : {-1, 100}) {
        calc.SetAmount(year, 5);
        calc.SetPvAmount(year, 5);
        calc.SetDeposit(year, 5);
        calc.SetDepositAtInflation(year, 5);
        EXPECT_EQ(calc.GetAmount(year), 0);
        EXPECT_EQ(calc.GetPvAmount(year), 0);
        EXPECT_EQ(calc.GetDeposit(year), 0);
        EXPECT_EQ(calc.GetDepositAtIndex(year), 0);
        EXPECT_EQ(calc.GetInflatedPvAmount(year), 0);
        EXPECT_EQ(calc.GetColumnValue(7, year), 0);
    }
    calc.SetAmount(99, 7);
    EXPECT_EQ(calc.GetAmount(99), 7);
    calc.ClearAmounts();
    EXPECT_EQ(calc.GetAmount(99), 0);
}

TEST(PvacTables, InflateAndDiscountAtTheStoredRates) {
    _PVAC calc;
    calc.SetInflation(10);
    calc.SetIndexRate(5);
    calc.SetPvAmount(0, 1000);
    calc.SetPvAmount(2, 1000);
    calc.SetDeposit(0, 400);
    calc.SetDeposit(2, 1210);
    calc.InflateAmounts();
    calc.DiscountDeposits();

    // 1,000 x 1.1^2; the stored amount and the reader agree.
    EXPECT_NEAR(calc.GetAmount(2), 1210, 1e-9);
    EXPECT_NEAR(calc.GetInflatedPvAmount(2), 1210, 1e-9);
    EXPECT_EQ(calc.GetAmount(1), 0);
    EXPECT_EQ(calc.GetPvAmount(2), 1000);  // not changed
    EXPECT_EQ(calc.GetDepositAtIndex(0), 400);
    // 1,210 / 1.05^2.
    EXPECT_NEAR(calc.GetDepositAtIndex(2), 1097.50567, 1e-5);
}

TEST(PvacReturnOfPremium, RateOfTheExtraPremium) {
    struct Case {
        const char* name;
        int16_t years;
        double without, with, returned;
        double rate;
    } cases[] = {
        // 10 x 100 already reaches 1,000: no positive rate.
        {"sum reaches the return", 10, 1000, 1100, 1000, 0},
        // Bisection of 100 x sum((1 + r)^k, k = 1..10) = 1,100: r = 1.7256831 %.
        {"rate of 1.7257 %", 10, 1000, 1100, 1100, 1.7256831},
        {"rider cheaper than the policy", 10, 1100, 1000, 1100, 0},
        {"no years", 0, 1000, 1100, 1100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _PVAC calc;
        calc.SetReturnOfPremiumInputs(c.years, c.without, c.with, c.returned);
        calc.SolveReturnOfPremium();
        EXPECT_NEAR(calc.GetReturnOfPremiumRate(), c.rate, 0.00001);
    }
}

TEST(PvacReturnOfPremium, TableAccumulatesTheExtraPremiumToTheReturnedAmount) {
    _PVAC calc;
    calc.SetReturnOfPremiumInputs(10, 1000, 1100, 1100);
    calc.SolveReturnOfPremium();
    double r = calc.GetReturnOfPremiumRate() * 0.01, f = 1 + r;

    double presentDeposit, deposit, value, presentValue, interest;
    double previous = 0;
    for (int16_t year = 0; year < 10; ++year) {
        SCOPED_TRACE(year);
        calc.GetDisplayColumn(year, presentDeposit, deposit, value, presentValue, interest);
        EXPECT_EQ(presentDeposit, 0);
        EXPECT_EQ(deposit, 100);
        EXPECT_EQ(value, 0);
        // Annuity due: 100 x (f^(year + 2) - f) / r; the year's interest is the growth
        // of last year's value plus this year's premium.
        if (year < 9) {
            EXPECT_NEAR(presentValue, 100 * (std::pow(f, year + 2) - f) / r, 1e-6);
        }
        EXPECT_NEAR(interest, (previous + 100) * r, 1e-6);
        previous = presentValue;
    }
    // Within half a dollar of the return, the last value is shown as the return itself.
    EXPECT_EQ(presentValue, 1100);
    calc.GetDisplayColumn(10, presentDeposit, deposit, value, presentValue, interest);
    EXPECT_EQ(deposit + presentValue, 0);
}

TEST(PvacReturnOfPremium, RunWithoutYearsLeavesAnEmptyTable) {
    _PVAC calc;
    calc.SetReturnOfPremiumInputs(0, 1000, 1100, 1100);
    calc.SolveReturnOfPremium();
    for (int column = 3; column <= 6; ++column) EXPECT_EQ(calc.GetColumnValue(column, 0), 0);
}

TEST(PvacInterestAdjustedIndex, IndexPerThousandOfFace) {
    // Level 500 on 100,000 of face: 5 x A / A3 with A = sum(1.05^j, j = 1..k) and A3
    // its rounding to three decimals (5.802, 13.207, 34.719).
    _PVAC calc;
    FillAmounts(calc, std::vector<double>(100, 500));
    calc.CalcInterestAdjustedIndexes(100000, 19);
    EXPECT_NEAR(calc.GetPvAmount(4), 4.99992486, 1e-8);
    EXPECT_NEAR(calc.GetPvAmount(9), 4.99991942, 1e-8);
    EXPECT_NEAR(calc.GetPvAmount(19), 5.00003626, 1e-8);
    // Every year is filled, past the last index the caller reads too.
    EXPECT_NEAR(calc.GetPvAmount(99), 5, 0.001);

    // A single first-year premium of 100 on 1,000 of face: 100 x 1.05^5 / 5.802.
    FillAmounts(calc, {100});
    calc.CalcInterestAdjustedIndexes(1000);
    EXPECT_NEAR(calc.GetPvAmount(4), 21.99727, 1e-5);

    calc.CalcInterestAdjustedIndexes(0);
    EXPECT_EQ(calc.GetPvAmount(4), 0);
}

TEST(PvacPresentValueOfPremiums, CapitalFromTheStoredPremiums) {
    struct Case {
        const char* name;
        int years;
        double interest, tax;
        double expected;
    } cases[] = {
        // One payment at the start, plus the 0.001 left.
        {"one year", 1, 6, 25, 1000.001},
        // Net 6 x 0.75 = 4.5 %: 1,000 x sum(v^k, k = 0..19) + 0.001 v^19.
        {"20 years after tax", 20, 6, 25, 13593.29403},
        {"zero rates are the plain sum", 20, 0, 0, 20000.001},
        {"past the table", 101, 6, 25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine's order: rates, cleared amounts, one amount a year, years.
        _PVAC calc;
        calc.SetInterestRate(c.interest);
        calc.SetTaxRate(c.tax);
        FillAmounts(calc, std::vector<double>(100, 1000));
        calc.SetYears(c.years);
        EXPECT_NEAR(calc.CapitalFromVariableIncome(), c.expected, 1e-5);
        EXPECT_EQ(calc.GetCapital(), 0);  // not stored
    }
}
