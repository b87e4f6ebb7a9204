/*
 * Holds the inputs of three calculations (capital paying an income, saving for retirement, return
 * of premium), runs the kernel solver picked by a choice number, and lays the answer out year by
 * year. The order is to store the inputs, fill the yearly tables, run InflateAmounts or
 * DiscountDeposits where variable amounts are used, solve, and then read the results. A solved
 * figure overwrites the input it stands for. The calculations share fields such as Capital,
 * Inflation and TaxRate as well as the display columns, so the results of one must be read before
 * the next is set up or solved.
 */
#include "engine/calc/pvac.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "engine/base/zebutil.h"

namespace {

bool InTable(int year) { return year >= 0 && year < _BasePVAC::YearCount; }

// A deflator of 0 (inflation of -100 %) leaves no value in today's dollars.
double Deflate(double value, double deflator) { return deflator == 0 ? 0 : value / deflator; }

}  // namespace

// A year outside 0 to 99 is silently ignored; the matching getters answer 0 for it.
void _PVAC::SetAmount(int year, double amount) {
    if (InTable(year)) Amounts[year] = amount;
}

double _PVAC::GetAmount(int year) const { return InTable(year) ? Amounts[year] : 0; }

void _PVAC::SetPvAmount(int year, double amount) {
    if (InTable(year)) PvAmounts[year] = amount;
}

double _PVAC::GetPvAmount(int year) const { return InTable(year) ? PvAmounts[year] : 0; }

void _PVAC::SetDeposit(int year, double amount) {
    if (InTable(year)) Deposits[year] = amount;
}

double _PVAC::GetDeposit(int year) const { return InTable(year) ? Deposits[year] : 0; }

// DiscountDeposits recomputes this whole table, so a value set here lasts only until that call.
void _PVAC::SetDepositAtInflation(int year, double amount) {
    if (InTable(year)) DepositsAtInflation[year] = amount;
}

double _PVAC::GetDepositAtIndex(int year) const { return InTable(year) ? DepositsAtIndex[year] : 0; }

void _PVAC::ClearAmounts() { std::fill(std::begin(Amounts), std::end(Amounts), 0.0); }

// Turns the amounts in today's dollars into the dollars of their own year. Year 0 keeps its
// amount, and at 3 % an amount of 1,000 in year 2 becomes 1,060.90. The variable-income solvers
// read Amounts while their table reads PvAmounts, so this must run after the last change to
// PvAmounts or Inflation and before choice 3 or 4.
void _PVAC::InflateAmounts() {
    SetInflationFactor(Inflation);
    for (int year = 0; year < YearCount; ++year) Amounts[year] = PvAmounts[year] * std::pow(InflationFactor, year);
}

// Gives the figure InflateAmounts would store, but works from Inflation itself and leaves the
// shared factor and Amounts alone.
double _PVAC::GetInflatedPvAmount(int year) const {
    if (!InTable(year)) return 0;
    return PvAmounts[year] * std::pow(1 + Inflation * 0.01, year);
}

// Discounts each deposit to year 0 by dividing once per year elapsed: at a 5 % index rate,
// 1,102.50 in year 2 becomes 1,000. The variable-deposit retirement table takes its interest from
// DepositsAtIndex, so this must run before that table is built.
void _PVAC::DiscountDeposits() {
    SetInflationFactor(Inflation);
    SetIndexFactor(IndexRate);
    DepositsAtInflation[0] = DepositsAtIndex[0] = Deposits[0];
    for (int year = 1; year < YearCount; ++year) {
        double atIndex = Deposits[year], atInflation = Deposits[year];
        for (int step = 0; step < year; ++step) {
            atIndex /= IndexFactor;
            atInflation /= InflationFactor;
        }
        // A factor of 0 (a rate of -100 %) leaves nothing to discount from.
        DepositsAtIndex[year] = IndexFactor == 0 ? 0 : atIndex;
        DepositsAtInflation[year] = InflationFactor == 0 ? 0 : atInflation;
    }
}

void _PVAC::SetCapitalIncomeInputs(double income, int16_t years, double inflation, double interestRate,
                                   double taxRate, double capital, double remainingCapital) {
    Income = income;
    Years = years;
    Inflation = inflation;
    InterestRate = interestRate;
    TaxRate = taxRate;
    Capital = capital;
    RemainingCapital = remainingCapital;
}

// Choices 0 to 2 work with the level income, 3 and 4 with the yearly amounts. A solver that finds
// no answer stores 0 over the input. Any other choice solves nothing and only rebuilds the table
// from the stored inputs.
void _PVAC::SolveCapitalIncome(int choice) {
    switch (choice) {
    case 0:
        Income = IncomeFromCapital(Years, Inflation, Capital, InterestRate, TaxRate, RemainingCapital);
        break;
    case 1:
        Capital = CapitalFromIncome(Years, Inflation, Income, InterestRate, TaxRate, RemainingCapital);
        break;
    case 2:
        Years = YearsFromCapital(Inflation, Capital, Income, InterestRate, TaxRate, RemainingCapital);
        break;
    case 3:
        Capital = CapitalFromVariableIncome();
        break;
    case 4:
        Years = YearsFromVariableIncome(Capital, RemainingCapital, Inflation, InterestRate, TaxRate);
        break;
    default:
        break;
    }
    BuildCapitalIncomeTable(choice);
}

int16_t _PVAC::GetCapitalIncomeResults(double& capital, double& remainingCapital, double& income,
                                       int16_t& years) const {
    capital = Capital;
    remainingCapital = RemainingCapital;
    income = Income;
    years = static_cast<int16_t>(Years);
    return years;
}

void _PVAC::GetCapitalIncomeRow(int year, double& startCapital, double& actualIncome, double& todaysIncome,
                                double& endCapital, double& interest) const {
    bool in = InTable(year);
    startCapital = in ? StartCapital[year] : 0;
    actualIncome = in ? ActualIncome[year] : 0;
    todaysIncome = in ? TodaysIncome[year] : 0;
    endCapital = in ? EndCapital[year] : 0;
    interest = in ? Interest[year] : 0;
}

double _PVAC::CapitalFromVariableIncome() {
    // The qualified name is needed because the overload without arguments hides the kernel's
    // method of the same name.
    return _BasePVAC::CapitalFromVariableIncome(Years, RemainingCapital, Inflation, InterestRate, TaxRate);
}

// Clears only the four display columns. Interest and the capital and income rows are left as they
// are, so rows past the last computed year can still hold figures of an earlier run.
void _PVAC::ClearResultColumns() {
    std::fill(std::begin(ColumnPresentDeposit), std::end(ColumnPresentDeposit), 0.0);
    std::fill(std::begin(ColumnDeposit), std::end(ColumnDeposit), 0.0);
    std::fill(std::begin(ColumnValue), std::end(ColumnValue), 0.0);
    std::fill(std::begin(ColumnPresentValue), std::end(ColumnPresentValue), 0.0);
}

// The variable choices show the entered amounts in today's dollars, so the table
// reads `PvAmounts` for them rather than the inflated `Amounts`.
void _PVAC::BuildCapitalIncomeTable(int choice) {
    ClearResultColumns();
    SetNetRate(InterestRate, TaxRate);
    SetInflationFactor(Inflation);
    StartCapital[0] = Capital;
    // The entered years may exceed the table; the rows stop at 100 while Years keeps its value.
    int years = std::min(Years, static_cast<int32_t>(YearCount));
    for (int year = 0; year < years; ++year) {
        double income = choice == 3 || choice == 4 ? PvAmounts[year] : Income;
        // The capital left after the payment earns the year's interest and opens the next year.
        // With 10,000 of capital, 1,000 of income, 5 % net and 3 % inflation, year 0 ends at 9,000
        // and earns 450, year 1 opens at 9,450, pays 1,030 and ends at 8,420.
        if (year > 0) StartCapital[year] = EndCapital[year - 1] * NetFactor;
        TodaysIncome[year] = income;
        ActualIncome[year] = std::pow(InflationFactor, year) * income;
        EndCapital[year] = StartCapital[year] - ActualIncome[year];
        Interest[year] = (NetFactor - 1) * EndCapital[year];
        // The display columns answer the same year for the needs analysis
        // report: start capital, income paid, income in today's dollars,
        // capital left (and the interest above).
        ColumnPresentDeposit[year] = StartCapital[year];
        ColumnDeposit[year] = ActualIncome[year];
        ColumnValue[year] = TodaysIncome[year];
        ColumnPresentValue[year] = EndCapital[year];
    }
}

// The savings go into Capital, which the capital and income calculation also uses.
// RemainingCapital is not set here, so choice -1 works with the value already stored.
void _PVAC::SetRetirementInputs(int16_t incomeYears, double incomeWanted, double inflation,
                                double preRetirementRate, double postRetirementRate, double savings,
                                double indexRate, double taxRate, int16_t savingsYears, double goal,
                                double deposit) {
    IncomeYears = incomeYears;
    IncomeWanted = incomeWanted;
    Inflation = inflation;
    PreRetirementRate = preRetirementRate;
    PostRetirementRate = postRetirementRate;
    Capital = savings;
    IndexRate = indexRate;
    TaxRate = taxRate;
    SavingsYears = savingsYears;
    Goal = goal;
    AnnualDeposit = deposit;
}

double _PVAC::SolveRetirement(int choice, int incomeChoice) {
    InterestRate = PreRetirementRate;
    // Inflates the wanted income to the first retirement year, for every choice: 40,000 at 3 %
    // over 20 years becomes about 72,244.
    double inflationToRetirement = std::pow(1 + Inflation * 0.01, SavingsYears);
    RetirementIncome = IncomeWanted * inflationToRetirement;
    double solved = 0;
    switch (choice) {
    case -1:
        // The lump sum that pays the inflated income through the income years
        // becomes the goal, and the goal the deposits.
        InterestRate = PostRetirementRate;
        Income = RetirementIncome;
        RetirementCapital = CapitalFromIncome(IncomeYears, Inflation, Income, InterestRate, TaxRate,
                                              RemainingCapital);
        // DepositForGoal measures savings in today's dollars, so the lump sum must be deflated
        // before it can serve as its goal.
        Goal = Deflate(RetirementCapital, inflationToRetirement);
        // The deposits grow at the rate before retirement, so it must be restored before the case
        // below reads it.
        InterestRate = PreRetirementRate;
        [[fallthrough]];
    case 0:
        // DepositForGoal takes the tax rate before the interest rate, the reverse of the other
        // solvers; swapped arguments would still compile.
        solved = AnnualDeposit =
            DepositForGoal(SavingsYears, Inflation, IndexRate, TaxRate, InterestRate, Capital, Goal);
        break;
    case 1:
        solved = Goal = ValueOfSavings(SavingsYears, AnnualDeposit, Capital, Inflation, IndexRate, InterestRate,
                                       TaxRate);
        break;
    case 2:
        solved = Capital =
            SavingsForGoal(SavingsYears, AnnualDeposit, Goal, Inflation, IndexRate, InterestRate, TaxRate);
        break;
    case 3:
        solved = Goal = ValueOfVariableDeposits(SavingsYears, Capital, Inflation, IndexRate, InterestRate, TaxRate);
        break;
    // Nothing is solved and 0 is returned, but the table is still built; choice 4 selects variable
    // income there.
    default:
        break;
    }
    BuildRetirementTable(choice, incomeChoice);
    return solved;
}

int16_t _PVAC::GetRetirementResults(double& incomeWanted, double& retirementIncome, double& retirementCapital,
                                    double& deposit, double& savings, double& goal, int16_t& savingsYears) const {
    incomeWanted = IncomeWanted;
    retirementIncome = RetirementIncome;
    retirementCapital = RetirementCapital;
    deposit = AnnualDeposit;
    savings = Capital;
    goal = Goal;
    savingsYears = static_cast<int16_t>(SavingsYears);
    return savingsYears;
}

// The savings years, then the income years. The variable-deposit table deflates
// one year further than the level one; both are kept as the reports print them.
void _PVAC::BuildRetirementTable(int choice, int incomeChoice) {
    ClearResultColumns();
    SetInflationFactor(Inflation);
    SetIndexFactor(IndexRate);
    SetNetRate(PreRetirementRate, TaxRate);
    const double inflationStep = 1 + Inflation * 0.01;
    const double indexStep = 1 + IndexRate * 0.01;
    const bool variableDeposits = choice == 3;
    const bool variableIncome = incomeChoice == 3 || choice == 4;

    // Year 0 always holds the savings and the first deposit.
    double balance = Capital + (variableDeposits ? Deposits[0] : AnnualDeposit);
    double value = balance * NetFactor;
    double present = Deflate(value, inflationStep);
    ColumnPresentDeposit[0] = ColumnDeposit[0] = balance;
    ColumnValue[0] = value;
    ColumnPresentValue[0] = present;
    // In a level-deposit run with a second savings year, the loop replaces this with the net
    // interest on the balance.
    Interest[0] = present - balance;

    // The variable-deposit deflator starts one step ahead: at 3 %, the year 1 deposit is divided
    // by 1.0609 there and by 1.03 in the level table.
    double deflator = variableDeposits ? inflationStep : 1;
    double nextDeposit = AnnualDeposit * indexStep;
    double wanted = IncomeWanted;
    // The tables end at year 99 whatever the years asked for; without savings
    // years the income starts at year 1, and with it the post-retirement rate.
    const int lastYear = std::min(SavingsYears + IncomeYears - 1, YearCount - 1);
    const int firstIncomeYear = std::max(SavingsYears, 1);
    // With 20 savings years and 25 income years, rows 1 to 19 save and rows 20 to 44 pay income.
    for (int year = 1; year <= lastYear; ++year) {
        if (year < SavingsYears) {
            if (variableDeposits) {
                double deposit = Deposits[year] * std::pow(indexStep, year + 1);
                // Must come before value is updated below, since it needs the previous year's
                // closing value.
                Interest[year] = (value + DepositsAtIndex[year]) * (NetFactor - 1);
                deflator *= inflationStep;
                ColumnDeposit[year] = deposit;
                ColumnPresentDeposit[year] = Deflate(deposit, deflator);
                value = (value + deposit) * NetFactor;
                present = Deflate(value, deflator * inflationStep);
            } else {
                value = (value + nextDeposit) * NetFactor;
                // The balance holds the money at the start of a year, deposit included, and value
                // the money at its end. With a level 1,000 and 5 % net, year 0 earns 50, year 1
                // starts at 2,050 and earns 102.50, and value reaches 2,152.50. The interest must
                // be taken before the balance moves on.
                Interest[year - 1] = balance * NetRate;
                balance += nextDeposit + Interest[year - 1];
                Interest[year] = balance * NetRate;
                deflator *= inflationStep;
                ColumnPresentDeposit[year] = Deflate(nextDeposit, deflator);
                present = Deflate(value, deflator * inflationStep);
                ColumnDeposit[year] = nextDeposit;
                nextDeposit *= indexStep;
            }
        } else {
            // Switches NetRate and NetFactor once, for all the remaining rows.
            if (year == firstIncomeYear) SetNetRate(PostRetirementRate, TaxRate);
            // The first income year reads entry 0. Without savings years the income starts at row
            // 1 and so at entry 1. Past the table the amount is 0.
            if (variableIncome) wanted = GetPvAmount(year - SavingsYears);
            double withdrawal;
            if (variableDeposits) {
                // This deflator is already one step ahead, so it is used before it is raised,
                // while the level branch raises it first. Both thus withdraw the wanted amount
                // times the inflation step to the power of the year: 1,000 in row 20 at 3 % is
                // about 1,806. Changing either order would shift the income by a year.
                withdrawal = -wanted * deflator;
                deflator *= inflationStep;
                value = (value + withdrawal) * NetFactor;
                present = Deflate(value, deflator);
            } else {
                deflator *= inflationStep;
                withdrawal = -wanted * deflator;
                value = (value + withdrawal) * NetFactor;
                present = Deflate(value, deflator * inflationStep);
            }
            // The withdrawal is negative and leaves at the start of the year, so only the rest of
            // last year's closing value earns interest.
            Interest[year] = (ColumnValue[year - 1] + withdrawal) * NetRate;
            ColumnDeposit[year] = withdrawal;
            ColumnPresentDeposit[year] = -wanted;
        }
        ColumnValue[year] = value;
        ColumnPresentValue[year] = present;
    }
}

// The extra premium plays the part of the yearly deposit and the returned sum that of the goal.
// With inflation, tax and savings at 0, the solved rate is neither taxed nor deflated. The
// retirement inputs held in these fields are overwritten.
void _PVAC::SetReturnOfPremiumInputs(int16_t years, double premiumWithout, double premiumWith, double returned) {
    AnnualDeposit = premiumWith - premiumWithout;
    SavingsYears = years;
    Inflation = 0;
    TaxRate = 0;
    Capital = 0;
    Goal = returned;
}

void _PVAC::SolveReturnOfPremium() {
    // The rate is 0 when the extra premiums alone add up to the returned sum or more; the table
    // then simply adds them up.
    InterestRate = RateForReturn(SavingsYears, Inflation, IndexRate, TaxRate, Capital, AnnualDeposit, Goal);
    BuildReturnOfPremiumTable(SavingsYears, AnnualDeposit, Goal, InterestRate);
}

// The extra premium accumulated as an annuity due; the last value is snapped to
// the returned amount so the report ends on the figure the policy pays back.
void _PVAC::BuildReturnOfPremiumTable(int years, double deposit, double returned, double rate) {
    double r = rate * 0.01;
    double factor = 1 + r;
    ClearResultColumns();
    // A run without years has no table.
    if (years < 1) return;
    years = std::min(years, static_cast<int>(YearCount));
    ColumnPresentValue[0] = deposit * factor;
    for (int year = 0; year < years; ++year) {
        ColumnDeposit[year] = deposit;
        if (year == 0) {
            Interest[0] = deposit * r;
        } else {
            // Adding one more power of the factor equals growing the whole balance, because the
            // deposit is level. For 100 at 5 %, year 0 gives 105 and year 1 gives 110.25 + 105 =
            // 215.25, which matches 105 + 100 plus interest of 10.25.
            ColumnPresentValue[year] = std::pow(factor, year + 1) * deposit + ColumnPresentValue[year - 1];
            Interest[year] = (ColumnPresentValue[year - 1] + deposit) * r;
        }
    }
    // The rate search stops at a small step, so the last value can miss the returned sum slightly.
    // A gap of 0.5 or more is left visible.
    if (std::fabs(ColumnPresentValue[years - 1] - returned) < 0.5) ColumnPresentValue[years - 1] = returned;
}

void _PVAC::GetDisplayColumn(int16_t year, double& presentDeposit, double& deposit, double& value,
                             double& presentValue, double& interest) const {
    presentDeposit = GetColumnValue(3, year);
    deposit = GetColumnValue(4, year);
    value = GetColumnValue(5, year);
    presentValue = GetColumnValue(6, year);
    interest = GetColumnValue(7, year);
}

// Columns are numbered 3 to 7 and any other number gives 0. What a column means depends on the
// last table built: column 3 is the start capital after SolveCapitalIncome, but the deposit in
// today's dollars after SolveRetirement.
double _PVAC::GetColumnValue(int column, int year) const {
    if (!InTable(year)) return 0;
    switch (column) {
    case 3: return ColumnPresentDeposit[year];
    case 4: return ColumnDeposit[year];
    case 5: return ColumnValue[year];
    case 6: return ColumnPresentValue[year];
    case 7: return Interest[year];
    default: return 0;
    }
}

// Premiums accumulated at 5 % to the end of each duration, per 1,000 of face,
// over the 5 % annuity-due factor rounded to three decimals.
void _PVAC::CalcInterestAdjustedIndexes(double faceAmount, int /*lastIndex*/) {
    // Reads the premiums from Amounts and writes the indexes over PvAmounts, so today's-dollar
    // amounts stored there are lost. For a face of 100,000 and a premium of 1,000, year 0
    // accumulates 1,050, or 10.50 per 1,000, and divided by 1.050 gives an index of 10.
    double annuity = 0, accumulated = 0;
    for (int year = 0; year < YearCount; ++year) {
        annuity = (annuity + 1) * 1.05;
        accumulated = (accumulated + Amounts[year]) * 1.05;
        // Adding 0.5 before rounding down gives the nearest third decimal.
        double divisor = RoundValue(annuity * 1000 + 0.5, 'D') * 0.001;
        PvAmounts[year] = faceAmount == 0 ? 0 : (accumulated * 1000 / faceAmount) / divisor;
    }
}
