// The retirement calculator through the flat functions: the process-wide
// calculator, the variable deposits taken from the engine's settings record, and
// the answers without a calculator.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calc/pvac.h"
#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

using namespace export_fixture;

class CalculatorExports : public ExportTest {
protected:
    void Start() {
        data.Write();
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
    }

    TempFolder folder;
    DataSet data{folder};
};

struct Results {
    double incomeWanted = -1, retirementIncome = -1, retirementCapital = -1, deposit = -1, savings = -1, goal = -1;
    int16_t savingsYears = -1;
    int16_t returned = -1;
};

Results ReadResults() {
    Results r;
    r.returned = GetERCResults(&r.incomeWanted, &r.retirementIncome, &r.retirementCapital, &r.deposit, &r.savings,
                               &r.goal, &r.savingsYears);
    return r;
}

}  // namespace

TEST_F(CalculatorExports, RetirementRunAnswersAsTheCalculatorItself) {
    // 20 income years of 10,000 today from 10 savings years: the export stores its
    // arguments in the calculator's own order and solves with the level income.
    _PVAC direct;
    direct.SetRetirementInputs(20, 10000, 3, 5, 6, 2000, 1, 15, 10, 0, 0);
    double expectedDeposit = direct.SolveRetirement(-1, 0);

    EXPECT_DOUBLE_EQ(DoPvacERC(20, 10000, 3, 5, 6, 2000, 1, 15, 10, 0, 0, -1), expectedDeposit);
    Results r = ReadResults();
    double incomeWanted, retirementIncome, retirementCapital, deposit, savings, goal;
    int16_t savingsYears;
    direct.GetRetirementResults(incomeWanted, retirementIncome, retirementCapital, deposit, savings, goal,
                                savingsYears);
    EXPECT_EQ(r.incomeWanted, 10000);
    EXPECT_DOUBLE_EQ(r.retirementIncome, retirementIncome);
    EXPECT_DOUBLE_EQ(r.retirementCapital, retirementCapital);
    EXPECT_DOUBLE_EQ(r.deposit, expectedDeposit);
    EXPECT_EQ(r.savings, 2000);
    EXPECT_DOUBLE_EQ(r.goal, goal);
    EXPECT_EQ(r.savingsYears, 10);
    EXPECT_EQ(r.returned, 10);

    // The year-by-year table, through the last income year and one past it.
    for (int year = 0; year <= 30; ++year) {
        SCOPED_TRACE(year);
        double got[5], want[5];
        GetDisplayColumn(year, &got[0], &got[1], &got[2], &got[3], &got[4]);
        direct.GetDisplayColumn(static_cast<int16_t>(year), want[0], want[1], want[2], want[3], want[4]);
        for (int column = 0; column < 5; ++column) EXPECT_DOUBLE_EQ(got[column], want[column]);
    }
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(CalculatorExports, VariableDepositsComeFromTheSettingsRecord) {
    // Rate equal to inflation, so each deposit keeps its value in today's dollars.
    // Without an engine there are no deposits: the goal is the 5,000 of savings.
    EXPECT_NEAR(DoPvacERC(1, 1000, 10, 10, 10, 5000, 0, 0, 3, 0, 0, 3), 5000, 1e-6);

    Start();
    TInfoRec& record = *ApiEngine()->GetInfoRec();
    // Steps "1,000 to year 2, then 2,500 to year 3": years 0 and 1 deposit 1,000,
    // year 2 deposits 2,500, year 3 on nothing.
    record.xr_to_year[0] = 2;
    record.xr_to_year[1] = 3;
    record.xr_to_year[2] = 0;
    record.xr_var_money[0] = 1000;
    record.xr_var_money[1] = 2500;
    record.xr_var_money[2] = 0;

    EXPECT_NEAR(DoPvacERC(1, 1000, 10, 10, 10, 0, 0, 0, 4, 0, 0, 3), 4500, 1e-6);
    EXPECT_NEAR(ReadResults().goal, 4500, 1e-6);
    const double deposits[] = {1000, 1000, 2500, 0};
    for (int year = 0; year < 4; ++year) {
        double presentDeposit, deposit, value, presentValue, interest;
        GetDisplayColumn(year, &presentDeposit, &deposit, &value, &presentValue, &interest);
        EXPECT_NEAR(deposit, deposits[year], 1e-9) << year;
    }

    // Other choices leave the schedule alone: a level deposit of 700 a year.
    DoPvacERC(1, 1000, 10, 10, 10, 0, 0, 0, 4, 0, 700, 1);
    double presentDeposit, deposit, value, presentValue, interest;
    GetDisplayColumn(2, &presentDeposit, &deposit, &value, &presentValue, &interest);
    EXPECT_EQ(deposit, 700);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(CalculatorExports, VariableIncomeComesFromTheIncomeSchedule) {
    Start();
    TInfoRec& record = *ApiEngine()->GetInfoRec();
    // Income "1,000 to year 2, then 2,500 to year 3": 1,000 + 1,000 + 2,500 over four
    // years at no interest, tax or inflation needs 4,500 of capital (to the cent). The deposit
    // schedule is there to show it is not the one read.
    const int16_t toYear[] = {2, 3, 0};
    const double money[] = {1000, 2500, 0};
    for (int i = 0; i < 3; ++i) {
        record.xf_to_year[i] = toYear[i];
        record.xf_var_money[i] = money[i];
        record.xr_to_year[i] = toYear[i];
        record.xr_var_money[i] = 7 * money[i];
    }
    double capital = -1, remaining = -1, income = -1;
    int16_t years = -1;
    DoPvacIRC(0, 4, 0, 0, 0, 0, 0, 3);
    EXPECT_EQ(GetIRCResults(&capital, &remaining, &income, &years), 4);
    EXPECT_NEAR(capital, 4500, 0.01);

    // Choice 4: how long 3,000 of capital lasts on the same income.
    DoPvacIRC(0, 0, 0, 0, 0, 3000, 0, 4);
    EXPECT_EQ(GetIRCResults(&capital, &remaining, &income, &years), 2);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(CalculatorExports, WithoutCalculatorNothingIsAnsweredOrTouched) {
    Results r = ReadResults();
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.goal, -1);
    EXPECT_EQ(r.savingsYears, -1);
    double untouched[5] = {-1, -1, -1, -1, -1};
    GetDisplayColumn(0, &untouched[0], &untouched[1], &untouched[2], &untouched[3], &untouched[4]);
    for (double v : untouched) EXPECT_EQ(v, -1);

    // A run's calculator lasts until the engine is destroyed, engine or not.
    DoPvacERC(2, 1000, 0, 0, 0, 0, 0, 0, 2, 4000, 0, 0);
    EXPECT_EQ(ReadResults().returned, 2);
    EXPECT_NEAR(ReadResults().deposit, 2000, 1e-9);
    // Year indexes outside the table read as 0.
    double row[5] = {-1, -1, -1, -1, -1};
    GetDisplayColumn(100, &row[0], &row[1], &row[2], &row[3], &row[4]);
    for (double v : row) EXPECT_EQ(v, 0);
    CallEngineDestructor(0);
    EXPECT_EQ(ReadResults().returned, 0);
}
