/*
 * Runs the return-of-premium, capital income and retirement calculations and hands back their
 * figures. A DoPvac call builds a new _PVAC in the process-wide Api().calculator, gives it the
 * inputs and solves; the Get calls then read that same object. There is one slot for all three
 * kinds, so results have to be read before the next DoPvac call replaces them. Where a choice
 * works with variable amounts, LoadSchedule spreads the steps of the engine's settings record over
 * the years before solving.
 */
#include <cstring>
#include <memory>

#include "engine/calc/pvac.h"
#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"

namespace {

constexpr int kScheduleYears = 57;

// The assignment frees the calculator of the run before, so a pointer that GetROPResults gave out
// earlier is dead from here on.
_PVAC& NewCalculator() {
    Api().calculator = std::make_unique<_PVAC>();
    return *Api().calculator;
}

// A schedule is a list of (to-year, amount) steps ending at a to-year of 0; a
// year takes the amount of the step it falls in, moving on at most one step a
// year.
template <typename Store>
void LoadSchedule(const void* toYearBytes, const void* amountBytes, Store store) {
    // Copied out: the record is packed and its arrays are not aligned.
    int16_t toYear[kScheduleYears];
    double amount[kScheduleYears];
    std::memcpy(toYear, toYearBytes, sizeof toYear);
    std::memcpy(amount, amountBytes, sizeof amount);
    int step = 0;
    // With to-years 5, 10, 0 and amounts 100, 200, years 0 to 4 store 100 and years 5 to 9 store
    // 200, since year 5 already moves to the second step. A first to-year of 0 stores nothing.
    for (int year = 0; year < kScheduleYears && toYear[step] != 0; ++year) {
        // The second test keeps step at 56 or below, the last index of both arrays.
        if (year >= toYear[step] && step + 1 < kScheduleYears) ++step;
        store(year, amount[step]);
    }
}

}  // namespace

extern "C" void DoPvacROP(int years, double premiumWithout, double premiumWith, double returned) {
    _PVAC& calculator = NewCalculator();
    calculator.SetReturnOfPremiumInputs(static_cast<int16_t>(years), premiumWithout, premiumWith, returned);
    calculator.SolveReturnOfPremium();
}

// The caller does not own the returned pointer. Before any calculation it is null and the rate is
// 0.
extern "C" _PVAC* GetROPResults(double* rate) {
    _PVAC* calculator = Api().calculator.get();
    *rate = calculator ? calculator->GetReturnOfPremiumRate() : 0.0;
    return calculator;
}

extern "C" void DoPvacIRC(double income, int years, double inflation, double interest, double tax, double capital,
                          double remainingCapital, int choice) {
    _PVAC& calculator = NewCalculator();
    calculator.SetCapitalIncomeInputs(income, static_cast<int16_t>(years), inflation, interest, tax, capital,
                                      remainingCapital);
    if (choice == 3 || choice == 4) {
        // The schedule may end before the last year, so the amounts are emptied first. Without an
        // engine they stay empty and the solving still goes ahead.
        calculator.ClearAmounts();
        if (_Engine* engine = ApiEngine()) {
            const TInfoRec& record = engine->InfoRec();
            // LoadSchedule takes bare addresses and copies 57 entries from each, so a record array
            // of another length must stop the build here.
            static_assert(sizeof record.xf_to_year == kScheduleYears * sizeof(int16_t));
            static_assert(sizeof record.xf_var_money == kScheduleYears * sizeof(double));
            LoadSchedule(record.xf_to_year, record.xf_var_money,
                         [&](int year, double amount) { calculator.SetPvAmount(year, amount); });
        }
        calculator.InflateAmounts();
    }
    calculator.SolveCapitalIncome(choice);
}

extern "C" int16_t GetIRCResults(double* capital, double* remainingCapital, double* income, int16_t* years) {
    const _PVAC* calculator = Api().calculator.get();
    // A 0 from here leaves the four outputs as the caller had them.
    if (!calculator) return 0;
    return calculator->GetCapitalIncomeResults(*capital, *remainingCapital, *income, *years);
}

extern "C" double DoPvacERC(int incomeYears, double incomeWanted, double inflation, double preRetirementRate,
                            double postRetirementRate, double savings, double indexRate, double tax,
                            int savingsYears, double goal, double deposit, int choice) {
    _PVAC& calculator = NewCalculator();
    calculator.SetRetirementInputs(static_cast<int16_t>(incomeYears), incomeWanted, inflation, preRetirementRate,
                                   postRetirementRate, savings, indexRate, tax, static_cast<int16_t>(savingsYears),
                                   goal, deposit);
    // Only choice 3 reads deposits from the settings record; the other choices rely on the single
    // deposit argument.
    if (choice == 3) {
        if (_Engine* engine = ApiEngine()) {
            const TInfoRec& record = engine->InfoRec();
            static_assert(sizeof record.xr_to_year == kScheduleYears * sizeof(int16_t));
            static_assert(sizeof record.xr_var_money == kScheduleYears * sizeof(double));
            LoadSchedule(record.xr_to_year, record.xr_var_money,
                         [&](int year, double amount) { calculator.SetDeposit(year, amount); });
        }
        calculator.DiscountDeposits();
    }
    return calculator.SolveRetirement(choice, 0);
}

extern "C" int16_t GetERCResults(double* incomeWanted, double* retirementIncome, double* retirementCapital,
                                 double* deposit, double* savings, double* goal, int16_t* savingsYears) {
    const _PVAC* calculator = Api().calculator.get();
    if (!calculator) return 0;
    return calculator->GetRetirementResults(*incomeWanted, *retirementIncome, *retirementCapital, *deposit,
                                            *savings, *goal, *savingsYears);
}

extern "C" void GetDisplayColumn(int year, double* presentDeposit, double* deposit, double* value,
                                 double* presentValue, double* interest) {
    const _PVAC* calculator = Api().calculator.get();
    // Nothing tells the caller that the five outputs were left untouched, so they need values
    // beforehand or a finished calculation.
    if (!calculator) return;
    calculator->GetDisplayColumn(static_cast<int16_t>(year), *presentDeposit, *deposit, *value, *presentValue,
                                 *interest);
}
