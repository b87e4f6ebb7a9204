#pragma once
// The calculator kernel: the after-tax, inflation and index factors, the yearly
// tables, and the solvers that run on them. `_PVAC` adds the stored inputs.
//
// Rates are percentages (6.0 is 6 %); a year index runs from 0 to 99. No solver
// reports an error: a case it cannot solve gives 0.

class _BasePVAC {
public:
    static constexpr int YearCount = 100;
    // The largest capital, income or value any solver accepts.
    static constexpr double MaxAmount = 99999999.99;
    // The capped accumulation stops growing past this value.
    static constexpr double AccumulationCap = 9999999999.99;

    void SetNetRate(double interestRate, double taxRate);
    void SetInflationFactor(double inflation);
    void SetIndexFactor(double indexRate);

    // Whether a capital pays a level income, raised by inflation each year, for
    // the given years without leaving the range.
    bool CheckCapitalRun(int years, double capital, double income) const;
    // Capital and income at the start of the last of the given years.
    void ProjectCapital(int years, double& capital, double& income) const;

    double IncomeFromCapital(int years, double inflation, double capital, double interestRate, double taxRate,
                             double remaining);
    double CapitalFromIncome(int years, double inflation, double income, double interestRate, double taxRate,
                             double remaining);
    int YearsFromCapital(double inflation, double capital, double income, double interestRate, double taxRate,
                         double remaining);
    // Over the yearly amounts of `Amounts`; years above 100 give 0.
    double CapitalFromVariableIncome(int years, double remaining, double inflation, double interestRate,
                                     double taxRate);
    int YearsFromVariableIncome(double capital, double remaining, double inflation, double interestRate,
                                double taxRate);

    // Savings plus a deposit at the start of each year, the deposit growing by the
    // index factor, after the given years, in today's dollars.
    double AccumulateSavings(int years, double deposit, double savings, bool capped) const;
    double ValueOfSavings(int years, double deposit, double savings, double inflation, double indexRate,
                          double interestRate, double taxRate);
    // The first-year deposit that, with the savings, reaches the goal (today's
    // dollars); negative when the savings alone pass it.
    double DepositForGoal(int years, double inflation, double indexRate, double taxRate, double interestRate,
                          double savings, double goal);
    // The initial savings that, with the deposits, reach the goal; 0 when the
    // deposits alone reach it.
    double SavingsForGoal(int years, double deposit, double goal, double inflation, double indexRate,
                          double interestRate, double taxRate);
    // The savings plus the deposits of the `Deposits` table after the given years.
    double ValueOfVariableDeposits(int years, double savings, double inflation, double indexRate,
                                   double interestRate, double taxRate);
    // The yearly rate, in percent, at which the savings and deposits reach the goal.
    double RateForReturn(int years, double inflation, double indexRate, double taxRate, double savings,
                         double deposit, double goal);

protected:
    // Year i's amount, 0 outside the table.
    double AmountAt(int year) const;
    double DepositAt(int year) const;
    // Capital at the start of the last year after paying `Amounts` of the years before.
    double PayVariableIncome(double capital, int years) const;

    double NetRate = 0;
    double NetRatePercent = 0;
    double NetFactor = 1;
    double InflationFactor = 1;
    double IndexFactor = 1;
    double InflationFraction = 0;
    double IndexRatePercent = 0;
    double Amounts[YearCount] = {};
    double PvAmounts[YearCount] = {};
    double Deposits[YearCount] = {};
    double DepositsAtInflation[YearCount] = {};
    double DepositsAtIndex[YearCount] = {};
    double ColumnPresentDeposit[YearCount] = {};
    double ColumnDeposit[YearCount] = {};
    double ColumnValue[YearCount] = {};
    double ColumnPresentValue[YearCount] = {};
    double StartCapital[YearCount] = {};
    double ActualIncome[YearCount] = {};
    double TodaysIncome[YearCount] = {};
    double EndCapital[YearCount] = {};
    double Interest[YearCount] = {};
};
