#include "engine/calc/pvac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Most figures use a pre-retirement rate equal to inflation (10 %, or 12.5 % taxed
// at 20 %), so that a sum keeps its value in today's dollars and the expected
// figures can be added up by hand.

namespace {

struct Results {
    double incomeWanted, retirementIncome, retirementCapital, deposit, savings, goal;
    int16_t savingsYears;
    int16_t returned;
};

Results Read(const _PVAC& calc) {
    Results r{};
    r.returned = calc.GetRetirementResults(r.incomeWanted, r.retirementIncome, r.retirementCapital, r.deposit,
                                           r.savings, r.goal, r.savingsYears);
    return r;
}

// The field a choice solves into.
double SolvedField(const Results& r, int choice) {
    if (choice == -1 || choice == 0) return r.deposit;
    if (choice == 2) return r.savings;
    return r.goal;
}

struct Row {
    double presentDeposit, deposit, value, presentValue, interest;
};

Row ReadRow(const _PVAC& calc, int year) {
    Row row{};
    calc.GetDisplayColumn(static_cast<int16_t>(year), row.presentDeposit, row.deposit, row.value,
                          row.presentValue, row.interest);
    return row;
}

void ExpectRows(const _PVAC& calc, const std::vector<Row>& rows, double tolerance) {
    for (size_t year = 0; year < rows.size(); ++year) {
        SCOPED_TRACE(year);
        Row got = ReadRow(calc, static_cast<int>(year));
        EXPECT_NEAR(got.presentDeposit, rows[year].presentDeposit, tolerance);
        EXPECT_NEAR(got.deposit, rows[year].deposit, tolerance);
        EXPECT_NEAR(got.value, rows[year].value, tolerance);
        EXPECT_NEAR(got.presentValue, rows[year].presentValue, tolerance);
        EXPECT_NEAR(got.interest, rows[year].interest, tolerance);
    }
}

}  // namespace

TEST(PvacRetirement, EachChoiceSolvesItsUnknown) {
    struct Case {
        const char* name;
        int choice;
        int16_t savingsYears;
        double savings, deposit, goal;
        std::vector<double> deposits;  // the variable deposits of choice 3
        double expected;
    } cases[] = {
        // 10,000 keeps its value; deposits of 1,000 growing 10 % a year are worth
        // 1,000 each in today's dollars: 10,000 + 3 x 1,000 = 13,000.
        {"deposit for the goal", 0, 3, 10000, 0, 13000, {}, 1000},
        {"goal below the savings gives a negative deposit", 0, 3, 10000, 0, 7000, {}, -1000},
        {"deposit without savings years", 0, 0, 10000, 0, 13000, {}, 0},
        // Some 3e11 a year would be needed, above 99,999,999.99.
        {"deposit above the largest amount", 0, 3, 0, 0, 1e12, {}, 0},
        {"goal from deposits and savings", 1, 3, 10000, 1000, 0, {}, 13000},
        {"goal of a negative deposit", 1, 3, 10000, -1, 0, {}, 0},
        {"goal above the largest amount", 1, 3, 1e8, 0, 0, {}, 0},
        {"savings for the goal", 2, 3, 0, 1000, 13000, {}, 10000},
        {"savings when the deposits reach the goal", 2, 3, 0, 1000, 2000, {}, 0},
        {"savings with a negative deposit counted as none", 2, 3, 0, -500, 13000, {}, 13000},
        // Each deposit keeps its value too: 10,000 + 1,000 + 2,000 + 3,000.
        {"goal of variable deposits", 3, 3, 10000, 0, 0, {1000, 2000, 3000}, 16000},
        // (10,000 + 2e10) x 1.1 passes the accumulation cap in year 0 and is
        // returned as it stands, not deflated.
        {"variable deposits past the cap", 3, 3, 10000, 0, 0, {2e10}, 22000011000},
        {"variable deposits above the largest amount", 3, 3, 10000, 0, 0, {2e8}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _PVAC calc;
        calc.SetRetirementInputs(2, 1000, 10, 12.5, 12.5, c.savings, 10, 20, c.savingsYears, c.goal, c.deposit);
        for (size_t year = 0; year < c.deposits.size(); ++year) {
            calc.SetDeposit(static_cast<int>(year), c.deposits[year]);
        }
        calc.DiscountDeposits();
        double solved = calc.SolveRetirement(c.choice, 0);
        EXPECT_NEAR(solved, c.expected, 1e-6 * std::max(1.0, std::fabs(c.expected)));
        EXPECT_EQ(SolvedField(Read(calc), c.choice), solved);
        // The solve ends on the pre-retirement rate.
        EXPECT_EQ(calc.GetInterestRate(), 12.5);
    }
}

TEST(PvacRetirement, UnknownChoiceSolvesNothing) {
    _PVAC calc;
    calc.SetRetirementInputs(2, 1000, 10, 12.5, 12.5, 10000, 10, 20, 3, 5000, 700);
    EXPECT_EQ(calc.SolveRetirement(7, 0), 0);
    Results r = Read(calc);
    EXPECT_EQ(r.savings, 10000);
    EXPECT_EQ(r.goal, 5000);
    EXPECT_EQ(r.deposit, 700);
    EXPECT_EQ(r.returned, 3);
    EXPECT_EQ(r.savingsYears, 3);
    // The table is built all the same.
    EXPECT_EQ(ReadRow(calc, 0).deposit, 10700);
}

TEST(PvacRetirement, LevelTableRunsTheSavingsYearsThenTheIncomeYears) {
    // Net 10 % before retirement (12.5 taxed at 20), 5 % after (6.25 taxed at 20),
    // 10 % inflation and index, 3 savings years, 2 income years of 2,000 today.
    _PVAC calc;
    calc.SetRetirementInputs(2, 2000, 10, 12.5, 6.25, 10000, 10, 20, 3, 0, 1000);
    calc.SolveRetirement(1, 0);
    Results r = Read(calc);
    EXPECT_NEAR(r.goal, 13000, 1e-6);
    EXPECT_NEAR(r.retirementIncome, 2662, 1e-9);  // 2,000 x 1.1^3

    // Savings years: value V = (V + deposit) x 1.1, in today's dollars V / 1.1^(i+1);
    // the deposit 1,000 x 1.1^i is 1,000 today; the interest is 10 % of the balance.
    // Income years: the withdrawal is 2,000 x 1.1^i, V = (V - withdrawal) x 1.05,
    // e.g. year 3: (17,303 - 2,662) x 1.05 = 15,373.05, today 15,373.05 / 1.1^4 = 10,500;
    // interest (17,303 - 2,662) x 0.05.
    ExpectRows(calc,
               {
                   {11000, 11000, 12100, 11000, 1100},
                   {1000, 1100, 14520, 12000, 1320},
                   {1000, 1210, 17303, 13000, 1573},
                   {-2000, -2662, 15373.05, 10500, 732.05},
                   {-2000, -2928.2, 13067.0925, 13067.0925 / 1.61051, 622.2425},
                   {0, 0, 0, 0, 0},
               },
               1e-6);
}

TEST(PvacRetirement, VariableDepositTable) {
    // Deposits 1,000, 2,000, 3,000 at 10 % with 10 % inflation and a 5 % index, then
    // one income year of 1,000 today at 5 %. Year i's deposit is raised by the index
    // for i + 1 years, its interest is taken on the deposit discounted at the index
    // for i years, and this table deflates from year 1 by one year more than the
    // level one. Year 1: 2,000 x 1.05^2 = 2,205; (1,100 + 2,205) x 1.1 = 3,635.5;
    // interest (1,100 + 2,000 / 1.05) x 0.1.
    _PVAC calc;
    calc.SetRetirementInputs(1, 1000, 10, 10, 5, 0, 5, 0, 3, 0, 0);
    const double deposits[] = {1000, 2000, 3000};
    for (int year = 0; year < 3; ++year) calc.SetDeposit(year, deposits[year]);
    calc.DiscountDeposits();
    // The goal grows the entered deposits without the index: each keeps its value.
    EXPECT_NEAR(calc.SolveRetirement(3, 0), 6000, 1e-6);
    const double year2Deposit = 3000 * 1.05 * 1.05 * 1.05;          // 3,472.875
    const double year2Value = (3635.5 + year2Deposit) * 1.1;         // 7,819.2125
    const double year3Value = (year2Value - 1331) * 1.05;            // withdrawal 1,000 x 1.1^3
    ExpectRows(calc,
               {
                   {1000, 1000, 1100, 1000, 0},
                   {2205 / 1.21, 2205, 3635.5, 3635.5 / 1.331, (1100 + 2000 / 1.05) * 0.1},
                   {year2Deposit / 1.331, year2Deposit, year2Value, year2Value / 1.4641,
                    (3635.5 + 3000 / 1.1025) * 0.1},
                   {-1000, -1331, year3Value, year3Value / 1.4641, (year2Value - 1331) * 0.05},
                   {0, 0, 0, 0, 0},
               },
               1e-6);
}

TEST(PvacRetirement, WantedIncomeGivesLumpSumGoalAndDepositAndTheTableSpendsIt) {
    // 10,000 a year today, 3 % inflation, 10 savings years at 5 %, 20 income years at 6 %.
    _PVAC calc;
    calc.SetRetirementInputs(20, 10000, 3, 5, 6, 0, 0, 0, 10, 0, 0);
    double deposit = calc.SolveRetirement(-1, 0);
    Results r = Read(calc);
    // Retirement income 10,000 x 1.03^10 = 13,439.16; lump sum: that income growing
    // 3 % for 20 years as an annuity due at 6 %, 13,439.16 x sum((1.03 / 1.06)^k,
    // k = 0..19) = 207,436.51; goal 207,436.51 / 1.03^10; deposit: the lump sum over
    // sum(1.05^k, k = 1..10).
    EXPECT_NEAR(r.retirementIncome, 13439.16379, 1e-5);
    EXPECT_NEAR(r.retirementCapital, 207436.51183, 0.005);
    EXPECT_NEAR(r.goal, 154352.24618, 0.005);
    EXPECT_NEAR(deposit, 15706.81115, 0.005);
    EXPECT_EQ(r.deposit, deposit);
    EXPECT_EQ(calc.GetIncome(), r.retirementIncome);
    EXPECT_EQ(calc.GetInterestRate(), 5);

    // The savings reach the lump sum at the end of year 9; twenty withdrawals spend
    // it to nothing at the end of year 29, the last row.
    EXPECT_NEAR(ReadRow(calc, 9).value, r.retirementCapital, 0.01);
    EXPECT_NEAR(ReadRow(calc, 10).deposit, -r.retirementIncome, 1e-6);
    EXPECT_NEAR(ReadRow(calc, 29).value, 0, 0.01);
    EXPECT_NE(ReadRow(calc, 29).deposit, 0);
    Row after = ReadRow(calc, 30);
    EXPECT_EQ(after.deposit, 0);
    EXPECT_EQ(after.value, 0);
}

TEST(PvacRetirement, VariableIncomeWithdrawsTheEnteredAmountsInflatedFromTheStart) {
    // 2 savings years, 10 % inflation; 500 and 700 today are 500 x 1.1^2 and 700 x 1.1^3.
    for (int choice : {1, 4}) {
        SCOPED_TRACE(choice);
        _PVAC calc;
        calc.SetRetirementInputs(2, 9999, 10, 10, 10, 50000, 0, 0, 2, 0, 0);
        calc.SetPvAmount(0, 500);
        calc.SetPvAmount(1, 700);
        calc.SolveRetirement(choice, choice == 1 ? 3 : 0);
        EXPECT_EQ(ReadRow(calc, 2).presentDeposit, -500);
        EXPECT_NEAR(ReadRow(calc, 2).deposit, -605, 1e-9);
        EXPECT_EQ(ReadRow(calc, 3).presentDeposit, -700);
        EXPECT_NEAR(ReadRow(calc, 3).deposit, -931.7, 1e-9);
    }
}

TEST(PvacRetirement, WithoutSavingsYearsTheIncomeStartsInYearOne) {
    // Year 0 holds the savings, grown at the pre-retirement 10 %; the income years
    // then earn the post-retirement 0 % and pay 1,000 each.
    _PVAC calc;
    calc.SetRetirementInputs(3, 1000, 0, 10, 0, 10000, 0, 0, 0, 5000, 0);
    EXPECT_EQ(calc.SolveRetirement(0, 0), 0);
    EXPECT_EQ(ReadRow(calc, 0).value, 11000);
    EXPECT_EQ(ReadRow(calc, 1).deposit, -1000);
    EXPECT_NEAR(ReadRow(calc, 1).value, 10000, 1e-9);
    EXPECT_NEAR(ReadRow(calc, 2).value, 9000, 1e-9);
    EXPECT_EQ(ReadRow(calc, 3).value, 0);
}

TEST(PvacRetirement, WithoutInflationAndIndexTodaysColumnsEqualTheActualOnes) {
    _PVAC calc;
    calc.SetRetirementInputs(3, 4000, 0, 6, 4, 20000, 0, 25, 5, 0, 1500);
    calc.SolveRetirement(1, 0);
    for (int year = 0; year < 8; ++year) {
        SCOPED_TRACE(year);
        Row row = ReadRow(calc, year);
        EXPECT_DOUBLE_EQ(row.presentDeposit, row.deposit);
        EXPECT_DOUBLE_EQ(row.presentValue, row.value);
        if (year >= 1 && year < 5) {
            EXPECT_EQ(row.deposit, 1500);
        }
    }
}

TEST(PvacRetirement, CappedAccumulationAndTheLargestAmount) {
    _PVAC calc;
    // Deposits of 1e8 growing 100-fold a year, at 0 % interest and 10,000 % inflation:
    // year 1 is worth 1e8 / 101; year 2's (1e8 + 1.01e10) passes 9,999,999,999.99, so
    // the capped value stays at year 1's while the uncapped one goes on.
    EXPECT_NEAR(calc.ValueOfSavings(2, 1e8, 0, 10000, 10000, 0, 0), 990099.00990, 1e-5);
    EXPECT_NEAR(calc.AccumulateSavings(2, 1e8, 0, false), 1.02e10 / 10201, 1e-5);

    // The goal solvers accumulate uncapped (10 %, no inflation or index, 2 years).
    // Savings of 9e9 grow to 1.089e10; a trial deposit of 1,155 to (1,270.5 + 1,155)
    // x 1.1 = 2,668.05, so the last 2,310 of the goal takes 2,310 x 1,155 / 2,668.05.
    EXPECT_NEAR(calc.DepositForGoal(2, 0, 0, 0, 10, 9e9, 1.089e10 + 2310), 1000, 1e-3);
    // Deposits of 5e9 grow to (5.5e9 + 5e9) x 1.1 = 1.155e10; the last 1,210 of the
    // goal takes savings of 1,210 / 1.21.
    EXPECT_NEAR(calc.SavingsForGoal(2, 5e9, 1.155e10 + 1210, 0, 0, 10, 0), 1000, 1e-3);

    EXPECT_EQ(calc.ValueOfSavings(1, 0, 99999999.99, 0, 0, 0, 0), 99999999.99);
    EXPECT_EQ(calc.ValueOfSavings(1, 0, 100000000, 0, 0, 0, 0), 0);
    EXPECT_EQ(calc.SavingsForGoal(1, 0, 100000000, 0, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(calc.SavingsForGoal(1, 0, 99999999.99, 0, 0, 0, 0), 99999999.99);
}

TEST(PvacRetirement, DegenerateInputsGiveFiniteFigures) {
    struct Case {
        const char* name;
        double inflation, preRate, tax;
        int16_t incomeYears, savingsYears;
    } cases[] = {
        {"inflation of -100 %", -100, 5, 0, 10, 10},
        {"growth factor of 0", 3, 100, 200, 10, 10},
        // The tables end at year 99.
        {"years past the table", 3, 5, 0, 60, 60},
        {"negative years", 3, 5, 0, -5, -5},
    };
    for (const auto& c : cases) {
        for (int choice = -1; choice <= 4; ++choice) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(choice);
            _PVAC calc;
            calc.SetRetirementInputs(c.incomeYears, 20000, c.inflation, c.preRate, c.preRate, 10000, 2, c.tax,
                                     c.savingsYears, 300000, 5000);
            for (int year = 0; year < 100; ++year) {
                calc.SetDeposit(year, 1000);
                calc.SetPvAmount(year, 1000);
            }
            calc.DiscountDeposits();
            EXPECT_TRUE(std::isfinite(calc.SolveRetirement(choice, 3)));
            Results r = Read(calc);
            for (double v : {r.retirementIncome, r.retirementCapital, r.deposit, r.savings, r.goal})
                EXPECT_TRUE(std::isfinite(v));
            for (int year = 0; year < 100; ++year) {
                Row row = ReadRow(calc, year);
                for (double v : {row.presentDeposit, row.deposit, row.value, row.presentValue, row.interest})
                    ASSERT_TRUE(std::isfinite(v)) << "year " << year;
            }
        }
    }
}
