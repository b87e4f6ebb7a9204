#pragma once
// The calculator object behind every money calculation that is not a premium:
// the capital-income and retirement calculators, the return-of-premium rate, and a policy's
// interest-adjusted index and present value of premiums. It keeps the inputs
// and results between solves; the engine's exports, the calculator window and
// the engine's product values each run their own.

#include <cstdint>

#include "engine/calc/base_pvac.h"

class _PVAC : public _BasePVAC {
public:
    using _BasePVAC::CapitalFromVariableIncome;

    // Table setters ignore a year outside 0..99; getters read it as 0.
    void SetAmount(int year, double amount);
    double GetAmount(int year) const;
    void SetPvAmount(int year, double amount);
    double GetPvAmount(int year) const;
    void SetDeposit(int year, double amount);
    double GetDeposit(int year) const;
    void SetDepositAtInflation(int year, double amount);
    double GetDepositAtIndex(int year) const;
    void ClearAmounts();

    void SetIndexRate(double rate) { IndexRate = rate; }
    double GetIndexRate() const { return IndexRate; }
    void SetInflation(double rate) { Inflation = rate; }
    double GetInflation() const { return Inflation; }
    void SetCapital(double amount) { Capital = amount; }
    double GetCapital() const { return Capital; }
    void SetInterestRate(double rate) { InterestRate = rate; }
    double GetInterestRate() const { return InterestRate; }
    void SetPreRetirementRate(double rate) { PreRetirementRate = rate; }
    double GetPreRetirementRate() const { return PreRetirementRate; }
    void SetPostRetirementRate(double rate) { PostRetirementRate = rate; }
    double GetPostRetirementRate() const { return PostRetirementRate; }
    void SetGoal(double amount) { Goal = amount; }
    double GetGoal() const { return Goal; }
    void SetTaxRate(double rate) { TaxRate = rate; }
    double GetTaxRate() const { return TaxRate; }
    void SetSavingsYears(int32_t years) { SavingsYears = years; }
    int32_t GetSavingsYears() const { return SavingsYears; }
    void SetYears(int32_t years) { Years = years; }
    int32_t GetYears() const { return Years; }
    void SetAnnualDeposit(double amount) { AnnualDeposit = amount; }
    double GetAnnualDeposit() const { return AnnualDeposit; }
    void SetIncome(double amount) { Income = amount; }
    double GetIncome() const { return Income; }
    void SetRemainingCapital(double amount) { RemainingCapital = amount; }
    void SetIncomeYears(int16_t years) { IncomeYears = years; }
    int16_t GetIncomeYears() const { return IncomeYears; }

    // Variable amounts, at the stored inflation and index rate.
    void InflateAmounts();
    double GetInflatedPvAmount(int year) const;
    void DiscountDeposits();

    void SetCapitalIncomeInputs(double income, int16_t years, double inflation, double interestRate, double taxRate,
                                double capital, double remainingCapital);
    // Choice 0 income, 1 capital, 2 years, 3 capital from the variable amounts,
    // 4 years of the variable amounts; any other choice only rebuilds the table.
    void SolveCapitalIncome(int choice);
    // Returns the years too.
    int16_t GetCapitalIncomeResults(double& capital, double& remainingCapital, double& income,
                                    int16_t& years) const;
    void GetCapitalIncomeRow(int year, double& startCapital, double& actualIncome, double& todaysIncome,
                             double& endCapital, double& interest) const;
    // The capital that pays `Amounts` for `Years` years at the stored rates and
    // leaves `RemainingCapital`; also the present value of a policy's premiums.
    double CapitalFromVariableIncome();

    void SetRetirementInputs(int16_t incomeYears, double incomeWanted, double inflation, double preRetirementRate,
                             double postRetirementRate, double savings, double indexRate, double taxRate,
                             int16_t savingsYears, double goal, double deposit);
    // Choice -1 everything from the wanted income, 0 the first-year deposit, 1 the
    // goal, 2 the initial savings, 3 the goal of the variable deposits; any other
    // choice only rebuilds the table. An income choice of 3 takes the retirement
    // income of each year from `PvAmounts`. Returns the value solved (the deposit
    // for -1), 0 when nothing was.
    double SolveRetirement(int choice, int incomeChoice);
    // Returns the savings years too.
    int16_t GetRetirementResults(double& incomeWanted, double& retirementIncome, double& retirementCapital,
                                 double& deposit, double& savings, double& goal, int16_t& savingsYears) const;

    void SetReturnOfPremiumInputs(int16_t years, double premiumWithout, double premiumWith, double returned);
    void SolveReturnOfPremium();
    double GetReturnOfPremiumRate() const { return InterestRate; }

    // Result columns 3 to 6 and the interest of a year.
    void GetDisplayColumn(int16_t year, double& presentDeposit, double& deposit, double& value,
                          double& presentValue, double& interest) const;
    // Column 3 to 7 of a year; 0 for any other column.
    double GetColumnValue(int column, int year) const;

    // The interest-adjusted payment index per 1,000 of face for 1 to 100 years of
    // the premiums in `Amounts`, into `PvAmounts`. Every year is filled whatever
    // the last index the caller will read.
    void CalcInterestAdjustedIndexes(double faceAmount, int lastIndex = YearCount - 1);

private:
    void BuildCapitalIncomeTable(int choice);
    void BuildRetirementTable(int choice, int incomeChoice);
    void BuildReturnOfPremiumTable(int years, double deposit, double returned, double rate);
    void ClearResultColumns();

    double IndexRate = 0;
    double Inflation = 0;
    double Capital = 0;
    double InterestRate = 0;
    double Goal = 0;
    double TaxRate = 0;
    int32_t SavingsYears = 0;
    int32_t Years = 0;
    double AnnualDeposit = 0;
    double RemainingCapital = 0;
    double Income = 0;
    // Retirement state, filled by the retirement solvers.
    double RetirementCapital = 0;
    int16_t IncomeYears = 0;
    double IncomeWanted = 0;
    double RetirementIncome = 0;
    double PostRetirementRate = 0;
    double PreRetirementRate = 0;
};
