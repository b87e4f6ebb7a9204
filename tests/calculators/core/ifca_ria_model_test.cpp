/*
 * Tests the model behind a calculator window whose pages feed one another. A test usually opens
 * the model for a client aged 45, writes into the public box fields as typing would, calls the
 * exit, change or update handler, and then compares the boxes with the figures held by the
 * calculation object that Pvac() returns. Years, tax rates and amounts are copied between pages,
 * so many tests check boxes other than the one that was edited. Order matters for amounts:
 * AmountEnter records the text that a refused AmountLeave gives back.
 */
#include "calculators/core/ifca_ria_model.h"

#include <gtest/gtest.h>

#include "engine/base/info_rec.h"
#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"

namespace {

// The window as a 45-year-old client first opens it with '7'.
IfcaRiaModel OpenedAt45(char page = '7') {
    // The page character picks the first page: '7' the income calculator, '8' the retirement
    // calculator.
    IfcaRiaModel model;
    model.Open(page, 45);
    return model;
}

}  // namespace

TEST(CalcWindowModel, FirstOpeningSetsAgesAndYearsFromTheClient) {
    IfcaRiaModel model = OpenedAt45();
    EXPECT_EQ(model.activePage, IfcaRiaModel::IncomeCalculatorPage);
    EXPECT_EQ(model.BreadwinnerAge, 45);
    EXPECT_EQ(model.NumYearsRequired, 19);
    EXPECT_EQ(model.NumYearsRequired1, 19);
    // Retirement age and income years add up to 84 here (65 + 19), and still do after the years to
    // invest are changed in a later test (70 + 14).
    EXPECT_EQ(model.seNumYearsIncomeNeededFor, 19);
    EXPECT_EQ(model.seRetirementAge, 65);
    EXPECT_EQ(model.seAnalysisCurrentAge, 45);
    EXPECT_EQ(model.clYearsToInvest, 20);
    EXPECT_EQ(model.Label11(), "For the next 19 years, estimate the inflation rate");
    // 25,000 x 80 %.
    EXPECT_EQ(model.lbNetReplacementForDependents, "20,000.00");

    // A later opening keeps what the agent changed; '8' turns to the retirement page.
    model.seRetirementAge = 60;
    // The age of 30 is ignored: only the first opening takes ages from the client, and this one
    // just changes the page.
    model.Open('8', 30);
    EXPECT_EQ(model.activePage, IfcaRiaModel::RetirementCalculatorPage);
    EXPECT_EQ(model.BreadwinnerAge, 45);
    EXPECT_EQ(model.seRetirementAge, 60);
}

// Leaving an inflation box rewrites it as two digits, a point and two decimals, and proposes an
// interest rate three points higher, so 4 gives 07.00.
TEST(CalcWindowModel, RateExitsRewriteTheRateAndProposeInterest) {
    IfcaRiaModel model = OpenedAt45();
    model.edIRCInflationRate = "4";
    ASSERT_TRUE(model.RateExit(IfcaRiaModel::Rate::IRCInflation));
    EXPECT_EQ(model.edIRCInflationRate, "04.00");
    EXPECT_EQ(model.edIRCInterestRate, "07.00");

    // The capital-income interest is proposed only when the inflation changed.
    model.edInflationRate1 = "4";
    ASSERT_TRUE(model.RateExit(IfcaRiaModel::Rate::IFCAInflation));
    EXPECT_EQ(model.edPostInterestRate1, "07.00");
    model.edPostInterestRate1 = "06.50";
    // The same rate as at the last exit, so the 06.50 typed by hand is kept and not replaced by
    // 07.00.
    model.edInflationRate1 = "04.00";
    ASSERT_TRUE(model.RateExit(IfcaRiaModel::Rate::IFCAInflation));
    EXPECT_EQ(model.edPostInterestRate1, "06.50");

    // A text that is no number keeps the focus and the text.
    model.edERCInflationRate = "abc";
    // False means the box was refused. The interest rate that depends on it must stay as it was
    // too.
    EXPECT_FALSE(model.RateExit(IfcaRiaModel::Rate::ERCInflation));
    EXPECT_EQ(model.edERCInflationRate, "abc");
    EXPECT_EQ(model.edPreRetirementIntRate, "06.00");
}

// With choice 2 the time is the unknown, so its editor gives way to a label and the solved years
// are copied to the other pages. In today's money 11 withdrawals cost about 478,400 and 12 about
// 514,900, so 500,000 lasts for 11 full years.
TEST(CalcWindowModel, TimeFromCapitalAndIncomeSetsTheYearsOfAllPages) {
    IfcaRiaModel model = OpenedAt45();
    model.cbxIFCAChoice = 2;
    model.cbxInitial1 = "500,000";
    model.cbxIncome = "50,000";
    model.cbxRemaingCap = "0";
    model.IFCAUpdate();
    const int years = model.Pvac().GetYears();
    // 50,000 growing at 3 % drains 500,000 earning 6 % in 11 years.
    EXPECT_EQ(years, 11);
    EXPECT_FALSE(model.timeEditorShown);
    EXPECT_EQ(model.TimeLabel, "11");
    EXPECT_EQ(model.NumYearsRequired, years);
    EXPECT_EQ(model.NumYearsRequired1, years);
    EXPECT_EQ(model.seNumYearsIncomeNeededFor, years);
}

// ERCTimeAdjustments keeps the current age and moves the retirement age up to it, so the years
// between them cannot become negative. The analysis page takes over the same current age.
TEST(CalcWindowModel, RetirementAgeBelowTheCurrentAgeIsRaised) {
    IfcaRiaModel model = OpenedAt45('8');
    model.seCurrentAge = 50;
    model.seRetirementAge = 45;
    model.ERCTimeAdjustments();
    EXPECT_EQ(model.seRetirementAge, 50);
    EXPECT_EQ(model.seAnalysisCurrentAge, 50);
}

// The two tax boxes mirror each other, whichever one is left. 8 % taxed at 25 % leaves 8 x 0.75 =
// 6 %, and a tax of zero hides the after-tax values.
TEST(CalcWindowModel, AfterTaxRatesFollowTheTaxEdits) {
    IfcaRiaModel model = OpenedAt45();
    model.edPostInterestRate1 = "08.00";
    model.edPreInterestRate1 = "08.00";
    model.edTaxRate1 = "25";
    ASSERT_TRUE(model.RateExit(IfcaRiaModel::Rate::TaxRate1));
    EXPECT_EQ(model.edTaxRate1, "25.00");
    EXPECT_EQ(model.edTaxRate, "25.00");
    EXPECT_TRUE(model.afterTaxShown);
    EXPECT_EQ(model.IfcaAfterTaxValue, "6.00%");
    EXPECT_EQ(model.RIAAfterTaxValue, "6.00%");

    model.edTaxRate = "0";
    ASSERT_TRUE(model.RateExit(IfcaRiaModel::Rate::TaxRate));
    EXPECT_EQ(model.edTaxRate1, "00.00");
    EXPECT_FALSE(model.afterTaxShown);
}

TEST(CalcWindowModel, MoreYearsToInvestMoveRetirementUpAndIncomeYearsDown) {
    IfcaRiaModel model = OpenedAt45('8');
    model.clYearsToInvest = 25;
    model.seYearsToInvestChange();
    // 45 + 25 = 70. The five years added before retirement are taken from the income years, 19 - 5
    // = 14, on the other pages and in the calculation object as well.
    EXPECT_EQ(model.seRetirementAge, 70);
    EXPECT_EQ(model.seNumYearsIncomeNeededFor, 14);
    EXPECT_EQ(model.NumYearsRequired, 14);
    EXPECT_EQ(model.Pvac().GetIncomeYears(), 14);
}

TEST(CalcWindowModel, IncomeReplacementCapitalMatchesTheClosedForm) {
    IfcaRiaModel model = OpenedAt45();
    model.cbxGrossAnnualIncome = "62,500";
    model.cbxPercentageForDependents = "80";
    model.NumYearsRequired = 20;
    // Works out the 50,000 from the gross income and percentage set above, before the next call
    // carries it to the capital page.
    model.IRCUpdateLabels();
    model.PrepareIncomeReplacement();
    // 50,000 x sum of (1.03 / 1.06)^k for k = 0..19.
    EXPECT_NEAR(model.Pvac().GetCapital(), 771761.23, 0.005);
    EXPECT_EQ(model.cbxIncome, "50,000.00");
    EXPECT_EQ(model.NumYearsRequired1, 20);
    EXPECT_EQ(model.edTaxRate1, "00.00");
}

TEST(CalcWindowModel, VariableIncomeFromTheGridIsStoredAndInflated) {
    IfcaRiaModel model = OpenedAt45();
    model.cbxIFCAChoice = 3;
    model.cbxRemaingCap = "0";
    model.edInflationRate1 = "03.00";
    model.IFCAUpdate();
    const EntryGridRequest request = model.VarIncomeRequest();
    EXPECT_EQ(request.actualValueCaption, "Actual Value at 3.00% Inflation");
    EXPECT_EQ(request.caption, "Capital From Variable Income and Time");
    EXPECT_EQ(request.lastYear, 20);

    YearlyAmounts values{};
    values[0] = values[1] = 1000;
    // The grid supplies amounts in today's money. The model stores them as they are and derives
    // the amounts actually paid: index 0 is paid now and stays 1,000, while index 1 grows for one
    // year at 3 % to 1,030.
    model.ApplyVarIncome(2, values);
    EXPECT_EQ(model.NumYearsRequired1, 2);
    EXPECT_DOUBLE_EQ(model.Pvac().GetPvAmount(1), 1000);
    EXPECT_NEAR(model.Pvac().GetAmount(1), 1030, 1e-9);
    // 1,000 + 1,030 / 1.06, leaving 0.001.
    EXPECT_NEAR(model.Pvac().GetCapital(), 1000 + 1030.001 / 1.06, 0.005);
}

TEST(CalcWindowModel, VariableIncomeSurvivesARestartThroughTheIni) {
    TempFolder folder;
    IniFile ini(folder.PathOf("settings.ini"));
    IfcaRiaModel before;
    // Indexes 0 and 99 are the first and last of the hundred yearly entries, so a loop that stops
    // short at either end would show.
    before.Pvac().SetPvAmount(0, 1234.5);
    before.Pvac().SetAmount(99, 77.25);
    before.FormHide(ini);

    // A second model shares nothing with the first except the ini, so the values must have been
    // written by FormHide and read back by FormShow.
    IfcaRiaModel after;
    after.FormShow(ini);
    EXPECT_DOUBLE_EQ(after.Pvac().GetPvAmount(0), 1234.5);
    EXPECT_DOUBLE_EQ(after.Pvac().GetAmount(99), 77.25);
    EXPECT_EQ(ini.ReadString("PVAC", "pv_0", ""), "1234.5");
}

// A step stores the last year it covers, counted from 1, and the amount for those years. Indexes 0
// to 9 therefore become "to year 10" and indexes 10 to 14 "to year 15". The zeros after that need
// no step, and a to-year of 0 ends the list.
TEST(CalcWindowModel, DepositStepsExpandAndCompress) {
    TInfoRec settings{};
    YearlyAmounts values{};
    for (int i = 0; i < 10; ++i) values[static_cast<size_t>(i)] = 5000;
    for (int i = 10; i < 15; ++i) values[static_cast<size_t>(i)] = 7000;
    IfcaRiaModel::CompressDepositSteps(values, settings);
    EXPECT_EQ(settings.xr_to_year[0], 10);
    EXPECT_DOUBLE_EQ(settings.xr_var_money[0], 5000);
    EXPECT_EQ(settings.xr_to_year[1], 15);
    EXPECT_DOUBLE_EQ(settings.xr_var_money[1], 7000);
    EXPECT_EQ(settings.xr_to_year[2], 0);
    EXPECT_EQ(IfcaRiaModel::ExpandDepositSteps(settings), values);

    // Every year different: the 58th change and later overwrite step 57.
    YearlyAmounts rising{};
    for (int i = 0; i < 100; ++i) rising[static_cast<size_t>(i)] = 100 + i;
    IfcaRiaModel::CompressDepositSteps(rising, settings);
    // There are 57 steps for 100 different amounts. The first 56 hold one year each, and the last
    // is overwritten until it reaches year 100 with that year's amount, 100 + 99 = 199. Expanding
    // such a list would not give the original amounts back.
    EXPECT_EQ(settings.xr_to_year[55], 56);
    EXPECT_EQ(settings.xr_to_year[56], 100);
    EXPECT_DOUBLE_EQ(settings.xr_var_money[56], 199);
}

TEST(CalcWindowModel, VariableDepositsComeFromTheSettingsOrTheDepositBox) {
    // The model gets a pointer to these settings, so they are declared first and outlive it.
    // Changes made to them further down are picked up at the next choice change.
    TInfoRec settings{};
    IfcaRiaModel model(&settings);
    model.Open('8', 45);
    model.cbxRIAChoice = 3;
    model.cbxDeposits = "2,000";
    model.cbxRIAChoiceChange();
    EXPECT_FALSE(model.depositsShown);
    EXPECT_TRUE(model.varDepositsShown);
    // The settings hold no steps yet, so the box amount fills the 20 years to invest, indexes 0 to
    // 19.
    EXPECT_DOUBLE_EQ(model.Pvac().GetDeposit(19), 2000);
    EXPECT_DOUBLE_EQ(model.Pvac().GetDeposit(20), 0);

    // Once the settings hold a step they win over the box: 300 for five years, indexes 0 to 4, and
    // nothing after that.
    settings.xr_to_year[0] = 5;
    settings.xr_var_money[0] = 300;
    model.cbxRIAChoiceChange();
    EXPECT_DOUBLE_EQ(model.Pvac().GetDeposit(4), 300);
    EXPECT_DOUBLE_EQ(model.Pvac().GetDeposit(5), 0);
}

TEST(CalcWindowModel, TransfersMoveValuesBetweenTheAnalyses) {
    IfcaRiaModel model = OpenedAt45();
    model.seRetirementAge1 = 65;
    model.cbxInitial1 = "750,000";
    model.edInflationRate1 = "02.00";
    model.edPostInterestRate1 = "05.00";
    TransferValues toGoal = model.XferToGoalRequest();
    EXPECT_EQ(toGoal.caption, "Transfer Capital to Retirement Investment Goal");
    EXPECT_EQ(toGoal.label2, "Current Age");
    EXPECT_EQ(toGoal.retirementAge, 65);
    EXPECT_EQ(toGoal.years, 20);
    toGoal.spinValue = 50;
    // The years do not follow the spin value by themselves. This call derives them from the
    // retirement age, 65 - 50 = 15; without it the transfer would still carry 20.
    toGoal.RecomputeYears();
    toGoal.comboText = "5,000";
    model.ApplyXferToGoal(toGoal);
    EXPECT_EQ(model.activePage, IfcaRiaModel::InvestmentAnalysisPage);
    EXPECT_EQ(model.cbxRIAChoice, 0);
    EXPECT_EQ(model.seAnalysisCurrentAge, 50);
    EXPECT_EQ(model.clYearsToInvest, 15);
    EXPECT_EQ(model.cbxInitial, "5,000.00");
    // The capital needed on one page becomes the goal of the other, and the two rates travel with
    // it. The typed 5,000 is the starting capital.
    EXPECT_EQ(model.cbxInvestmentGoal, "750,000.00");
    EXPECT_EQ(model.edIndexRate, "02.00");
    EXPECT_EQ(model.edPreInterestRate1, "05.00");
    EXPECT_TRUE(model.AnalysesLinked());

    TransferValues back = model.RiaTransferRequest();
    EXPECT_EQ(back.caption, "Income From Capital Analysis Transfer");
    EXPECT_FALSE(back.yearsShown);
    EXPECT_EQ(back.retirementAge, 65);
    // In this direction the spin value is the number of income years and the combo text is the
    // capital to remain.
    back.spinValue = 25;
    back.comboText = "0";
    // Changed after the request was made, which shows that ApplyRiaTransfer reads the goal from
    // the model at that moment and not from the request.
    model.cbxInvestmentGoal = "900,000";
    model.ApplyRiaTransfer(back);
    EXPECT_EQ(model.activePage, IfcaRiaModel::CapitalIncomePage);
    EXPECT_EQ(model.cbxIFCAChoice, 0);
    EXPECT_EQ(model.NumYearsRequired1, 25);
    EXPECT_EQ(model.cbxRemaingCap, "0.00");
    EXPECT_EQ(model.cbxInitial1, "900,000.00");
    EXPECT_FALSE(model.incomeEnabled);
}

// Leaving a box, or a page filling it from another, writes the amount as the
// window's results are written; a percentage is no amount.
TEST(CalcWindowModel, AmountsAreGroupedOnLeavingAndWhenCopiedFromAnotherBox) {
    IfcaRiaModel model = OpenedAt45();
    model.activePage = IfcaRiaModel::CapitalIncomePage;
    model.cbxIFCAChoice = 0;  // the income is worked out, the capital typed
    model.cbxRIAChoice = 1;   // the goal is worked out, the deposits typed
    model.AmountLeave(IfcaRiaModel::Amount::Initial1, "740000");
    EXPECT_EQ(model.cbxInitial1, "740,000.00");
    model.AmountLeave(IfcaRiaModel::Amount::Deposits, "");
    EXPECT_EQ(model.cbxDeposits, "0.00");
    model.AmountLeave(IfcaRiaModel::Amount::PercentageForDependents, "75");
    EXPECT_EQ(model.cbxPercentageForDependents, "75");

    // Tabbing through the capital keeps it linked to the same goal.
    model.cbxInvestmentGoal = "1,000,000";
    model.AmountEnter(IfcaRiaModel::Amount::Initial1);
    model.AmountLeave(IfcaRiaModel::Amount::Initial1, "1,000,000");
    EXPECT_EQ(model.cbxInitial1, "1,000,000.00");
    EXPECT_TRUE(model.AnalysesLinked());

    // Filling the capital page from a calculator page must write amounts in the same grouped form
    // as leaving a box does.
    model.PrepareIncomeReplacement();
    EXPECT_EQ(model.cbxRemaingCap, "0.00");
    model.cbxAnnualIncomeToReceive = "52000";
    model.cbxInitialSavings = "7500";
    model.PrepareRetirementCalculator();
    EXPECT_EQ(model.cbxIncome, "52,000.00");
    EXPECT_EQ(model.cbxInitial, "7,500.00");
}

// A refused text gives the box back its text from entering, and every
// result is worked out from it again, whatever was typed on the way.
TEST(CalcWindowModel, ARefusedAmountBringsBackTheValueFromEnteringTheBox) {
    IfcaRiaModel model = OpenedAt45();
    model.activePage = IfcaRiaModel::CapitalIncomePage;
    model.cbxIFCAChoice = 0;  // income from capital and time
    // An accepted amount sets the baseline: the income worked out from 740,000 is what each
    // refused text below has to bring back.
    model.AmountLeave(IfcaRiaModel::Amount::Initial1, "740000");
    const std::string income = model.cbxIncome;
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"12x00", "Initial Capital: '12x00' is not a valid amount."},
        // Read capped, these were computed as 99,999,999.99.
        {"120000000", "Initial Capital: '120000000' is more than 99,999,999.99"},
        {"2,345,678,901.23", "Initial Capital: '2,345,678,901.23' is more than 99,999,999.99"},
        // Read floored at zero, computed as 0; and a comma that groups no
        // thousands, 999 or 9.99.
        {"-1", "Initial Capital: '-1' is less than 0"},
        {"9,99", "Initial Capital: '9,99' is not a valid amount."},
    };
    for (const auto& c : cases) {
        model.AmountEnter(IfcaRiaModel::Amount::Initial1);
        // What the box took while the text was typed.
        model.cbxInitial1 = "12";
        model.IFCAUpdate();
        // Makes sure the typing really changed the result; otherwise the check that the income
        // comes back would prove nothing.
        ASSERT_NE(model.cbxIncome, income);
        const std::optional<std::string> said = model.AmountLeave(IfcaRiaModel::Amount::Initial1, c.typed);
        // The message must exist before it is read in the next line, so this check ends the test
        // on failure.
        ASSERT_TRUE(said) << c.typed;
        // Compares only the beginning of the message, so any text after it is left open.
        EXPECT_EQ(said->rfind(c.said, 0), 0u) << *said;
        EXPECT_EQ(model.cbxInitial1, "740,000.00") << c.typed;
        EXPECT_EQ(model.cbxIncome, income) << c.typed;
        EXPECT_DOUBLE_EQ(model.Pvac().GetCapital(), 740000) << c.typed;
    }

    // The largest amount is taken, and a result the box held before it was
    // entered (past the limit or below zero) stays when it is left unchanged.
    EXPECT_FALSE(model.AmountLeave(IfcaRiaModel::Amount::Initial1, "99,999,999.99"));
    model.cbxDeposits = "-5,000.00";
    // Entering records the text already in the box. Leaving with the same text skips the range
    // check that refused "-1" and "120000000" when they were typed.
    model.AmountEnter(IfcaRiaModel::Amount::Deposits);
    EXPECT_FALSE(model.AmountLeave(IfcaRiaModel::Amount::Deposits, "-5,000.00"));
    model.cbxInitial1 = "102,999,999.99";
    model.AmountEnter(IfcaRiaModel::Amount::Initial1);
    EXPECT_FALSE(model.AmountLeave(IfcaRiaModel::Amount::Initial1, "102,999,999.99"));
}

// Every box is computed with the amount it shows: a result below zero or
// past the limit, kept when the choice changes, is not read as another.
TEST(CalcWindowModel, BoxesAreComputedWithTheAmountsTheyShow) {
    IfcaRiaModel model = OpenedAt45();
    model.cbxRIAChoice = 1;  // goal from deposits
    model.cbxDeposits = "-5,000.00";
    model.UpdateRIA();
    EXPECT_DOUBLE_EQ(model.Pvac().GetAnnualDeposit(), -5000);
    model.cbxIFCAChoice = 0;
    model.cbxInitial1 = "102,999,999.99";
    model.IFCAUpdate();
    EXPECT_DOUBLE_EQ(model.Pvac().GetCapital(), 102999999.99);
}
