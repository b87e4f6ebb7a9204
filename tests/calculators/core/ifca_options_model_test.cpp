/*
 * Checks a calculator options model by playing the part of its window: a test fills the public box
 * fields, calls the handler for the event, then reads the boxes, labels and flags the handler left
 * behind. The model shares a settings record and a report with the fixture, so some results are
 * read there instead, such as the solved capital in xf_capital or the report's summary flags.
 * Setting a field does nothing by itself; the handler call that follows is what makes the model
 * react. The key tests at the end use static functions and need no model.
 */
#include "calculators/core/ifca_options_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "calculators/core/analysis_report_model.h"
#include "engine/base/info_rec.h"
#include "frame/core/text_routines.h"

namespace {

class CalcOptionsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The report refers to the settings and the
    // options refer to both, so this order has to stay; it also makes the settings the last to be
    // destroyed.
    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    AnalysisReportModel report{*settings};
    IfcaOptionsModel options{*settings, report};
};

}  // namespace

// Both labels and the analysis read the percentage the box shows.
TEST_F(CalcOptionsTest, PercentageAboveAHundredIsAHundredAndTheWholeIncomeIsReplaced) {
    options.cbxGrossAnnualIncome = "40000";
    options.cbxPercentageForDependents = "150";
    options.cbxOtherIncome = "";
    options.cbxGrossAnnualIncomeChange();
    EXPECT_EQ(options.cbxPercentageForDependents, "100");
    EXPECT_EQ(options.lbReplacementIncome, "40,000.00");
    EXPECT_EQ(options.cbxOtherIncome, "0");
    EXPECT_EQ(options.lbNetReplacementForDependents, "40,000.00");
    options.GetIRCVariables();
    EXPECT_DOUBLE_EQ(options.ifcaria_PercentageForDependents, 100);

    // The largest gross income the box takes is one amount to both labels.
    options.cbxGrossAnnualIncome = "99,999,999.99";
    options.cbxPercentageForDependents = "80";
    options.cbxGrossAnnualIncomeChange();
    EXPECT_EQ(options.lbReplacementIncome, "79,999,999.99");
    EXPECT_EQ(options.lbNetReplacementForDependents, "79,999,999.99");
}

// The list ends at 100 less the age, but never past 66: age 40 gives 60, while age 20 would give
// 80 and gets 66. An empty age also gives 66. Years beyond the end of the list are pulled back to
// it, and smaller ones stay as they are.
TEST_F(CalcOptionsTest, YearsListAndYearsFollowTheBreadwinnersAge) {
    struct Case {
        const char* age;
        const char* years;
        int lastItem;
        const char* yearsAfter;
    };
    const Case cases[] = {{"40", "70", 60, "60"}, {"20", "10", 66, "10"}, {"20", "80", 66, "66"}, {"", "5", 66, "5"}};
    for (const Case& c : cases) {
        options.cbxBreadwinnerAge = c.age;
        options.cbxNumYearsRequired = c.years;
        options.cbxBreadwinnerAgeChange();
        options.cbxNumYearsRequiredChange();
        EXPECT_EQ(options.numYearsItems, c.lastItem) << c.age;
        EXPECT_EQ(options.cbxNumYearsRequired, c.yearsAfter) << c.age;
    }
    // The last case left 5 years in the box, so this text depends on the order of the cases above.
    EXPECT_EQ(options.Label11, "For the next 5 years, estimate the inflation rate");
}

TEST_F(CalcOptionsTest, AnalysisYearsAreHeldBetweenTwoAndTheHundredthYear) {
    struct Case {
        int age;
        const char* years;
        int taken;
    };
    // One case for each bound: 1 is raised to 2; 90 at age 30 stops at 66, although 100 - 30 would
    // allow 70; 50 at age 60 stops at 100 - 60 = 40; and 20 at age 45 is within the bounds and
    // passes through.
    const Case cases[] = {{30, "1", 2}, {30, "90", 66}, {60, "50", 40}, {45, "20", 20}};
    options.activeTab = IfcaOptionsModel::IncomeReplacementTab;
    for (const Case& c : cases) {
        options.analysis[1].seAnalysisCurrentAge = c.age;
        options.analysis[1].cbxYearsToInvest = c.years;
        options.GetAnalysePageValues();
        EXPECT_EQ(options.ifcaria_NumYearsRequired, c.taken) << c.years;
    }
    options.activeTab = IfcaOptionsModel::EasyRetireTab;
    options.analysis[1].seAnalysisCurrentAge = 45;
    options.analysis[1].cbxYearsToInvest = "20";
    options.GetAnalysePageValues();
    // On this tab the years become an age: 45 + 20 = 65.
    EXPECT_EQ(options.ifcaria_AgeToRetire, 65);
}

TEST_F(CalcOptionsTest, AfterTaxRateShowsOnlyWithATax) {
    options.SetAnalysePageValues(40, 3, 6, 3, 25, 1000, 100, 0, 10);
    EXPECT_TRUE(options.afterTaxShown);
    // 6 % less a quarter of it for tax is 4.5 %, written with two digits before the point.
    EXPECT_EQ(options.analysis[1].meAfterTax, "04.50");
    options.SetAnalysePageValues(40, 3, 6, 3, 0, 1000, 100, 0, 10);
    EXPECT_FALSE(options.afterTaxShown);
}

TEST_F(CalcOptionsTest, ChoicesDisableOrHideTheirUnknown) {
    options.activeTab = IfcaOptionsModel::EasyRetireTab;
    // The choice has to be set before SetAnalysePageValues, because that call is what brings the
    // shown and enabled flags into line with it.
    options.cbxERCChoice = 3;
    options.SetAnalysePageValues(40, 3, 6, 3, 0, 1000, 100, 0, 10);
    EXPECT_FALSE(options.depositsShown);
    EXPECT_FALSE(options.goalEnabled);
    EXPECT_TRUE(options.initialEnabled);
    EXPECT_EQ(report.caption, "Retirement Investment Analysis - Results");

    options.activeTab = IfcaOptionsModel::IncomeReplacementTab;
    options.cbxIRCChoice = 4;
    // True tells the caller to show the grid before anything is calculated; the solving choices 0
    // and 1 return false in the last fixture test.
    EXPECT_TRUE(options.IncomeChoiceClick());  // the variable grid comes first
    EXPECT_FALSE(options.yearsEnabled);
    // The request takes its kind from the active tab, so with the income replacement tab active
    // doingErc is false.
    const VarEntryRequest request = options.VarEntry();
    EXPECT_FALSE(request.doingErc);
    options.VariableEntryShown();
    EXPECT_FALSE(options.depositsShown);
    EXPECT_FALSE(options.yearsEnabled);
}

// A calculator runs in full from its own boxes unless it has already been done and was also the
// last one done. Visiting an analysis tab in between does not count as doing a calculation, which
// is why the fifth step only recalculates.
TEST_F(CalcOptionsTest, EnteringACalculatorTabRunsTheFullCalculationOrRecalculatesFromTheAnalysis) {
    options.seCurrentAge = 40;
    options.seRetirementAge = 60;
    options.seNumYearsIncomeNeededFor = 20;
    options.cbxBreadwinnerAge = "40";
    options.cbxNumYearsRequired = "20";
    // From the calculator's boxes (the report's summary stays on), or from the
    // analysis boxes (the summary off).
    struct Step {
        int tab;
        bool fullRun;
    };
    const Step steps[] = {
        {IfcaOptionsModel::EasyRetireTab, true},          // first time
        {IfcaOptionsModel::IncomeReplacementTab, true},   // first time
        {IfcaOptionsModel::EasyRetireTab, true},          // after the income replacement tab
        {IfcaOptionsModel::InvestmentAnalysisTab, false},  // an analysis tab runs nothing
        {IfcaOptionsModel::EasyRetireTab, false},         // after only an analysis tab
        {IfcaOptionsModel::IncomeReplacementTab, true},   // done once, but the last was retirement
    };
    for (const Step& s : steps) {
        // Each flag starts opposite to what one kind of run must leave: a full run has to turn
        // summaryEnabled on, and a recalculation has to turn summaryChecked off. Without this
        // reset a step could pass on values left by the one before.
        report.summaryEnabled = false;
        report.summaryChecked = true;
        options.PageChange(s.tab);
        EXPECT_EQ(options.caption, IfcaOptionsModel::TabCaptions[s.tab]);
        if (s.tab >= IfcaOptionsModel::CapitalAnalysisTab) {
            // summaryChecked is not compared here, since an analysis tab has no run that would set
            // it to the step's fullRun value.
            EXPECT_FALSE(report.summaryEnabled);
            continue;
        }
        EXPECT_EQ(report.summaryEnabled, s.fullRun) << s.tab;
        EXPECT_EQ(report.summaryChecked, s.fullRun) << s.tab;
    }
    EXPECT_TRUE(options.IRCDoneOnce && options.ERCDoneOnce && options.LastDoneWasIRC);

    // Enter in an analysis box while an analysis tab is active only turns the
    // summary off.
    options.PageChange(IfcaOptionsModel::CapitalAnalysisTab);
    report.summaryEnabled = report.summaryChecked = true;
    // Taken before the call, so the comparison at the end shows that the report was not calculated
    // again.
    const auto rows = report.Rows();
    options.DoViewDetailsFromAnalysisPage();
    EXPECT_FALSE(report.summaryEnabled);
    EXPECT_TRUE(report.summaryChecked);
    EXPECT_EQ(report.Rows(), rows);
}

// The box just changed wins and the other age follows: a current age of 50 lifts a retirement age
// of 45 to 50, and a retirement age of 40 then pulls the current age down to 40.
TEST_F(CalcOptionsTest, RetirementAgesStayOrdered) {
    options.seCurrentAge = 50;
    options.seRetirementAge = 45;
    options.seCurrentAgeChange();
    EXPECT_EQ(options.seRetirementAge, 50);
    EXPECT_EQ(options.analysis[1].seAnalysisCurrentAge, 50);
    options.seRetirementAge = 40;
    options.seRetirementAgeExit();
    EXPECT_EQ(options.seCurrentAge, 40);
    options.seRetirementAge = 65;
    options.seNumYearsIncomeNeededFor = 40;
    options.seNumYearsIncomeNeededForExit();
    // Income years may run only to age 100, so 40 years from 65 become 35. The labels below follow
    // from that: 65 - 40 = 25 years of saving, and 25 + 35 = 60 years of inflation.
    EXPECT_EQ(options.seNumYearsIncomeNeededFor, 35);
    EXPECT_EQ(options.Label22, "For the next 60 years, estimate the inflation rate");
    EXPECT_EQ(options.Label24, "For 25 (savings) years, estimate the interest/growth rate");
}

// The income is read before the rate, so it is already stored when the conversion throws. The
// exception does not roll it back, but nothing has been passed on to the settings.
TEST_F(CalcOptionsTest, TextThatIsNoNumberStopsTheOperationAndKeepsWhatWasTaken) {
    options.cbxGrossAnnualIncome = "30000";
    options.meIRCInflationRate = "x";
    EXPECT_THROW(options.GetIRCVariables(), ConversionError);
    EXPECT_EQ(options.ifcaria_GrossAnnualIncome, 30000);
    EXPECT_EQ(settings->xf_time, 0);
}

TEST(CalcOptionsKeys, RateDotAndDigitsOverAmounts) {
    std::string rate = "6";
    IfcaOptionsModel::RateDotKey(rate, 1);
    // Only the first two characters are compared; the test leaves open what follows them.
    EXPECT_EQ(rate.substr(0, 2), "06");
    rate = "  .00";
    IfcaOptionsModel::RateDotKey(rate, 0);
    // Typed at the start of an empty mask, the dot turns the blanks before it into zeros.
    EXPECT_EQ(rate, "00.00");

    struct Case {
        const char* text;
        int caret;
        char key;
        bool insert;
        const char* after;
        int caretAfter;
        int selection;
    };
    // The typed character is not in any expected text: AmountKey only prepares the edit, by
    // cutting text or selecting the character to be replaced, and the key itself goes in
    // afterwards. In the last case the caret steps back from 10 to 9 and selects the ".", so the
    // length stays 10 even in insert mode.
    const Case cases[] = {
        {"0", 1, '5', false, "", 0, 0},                       // a digit typed over "0" replaces it
        {"25000", 2, '7', false, "25000", 2, 1},              // the character after the caret is replaced
        {"25,000", 2, '7', false, "25", 2, 0},                // before a ",": the rest goes
        {"25000", 3, '.', false, "250", 3, 0},                // "." cuts the rest
        {"25000", 2, '7', true, "25000", 2, 0},               // insert: the digit goes in
        {"1,234,567.", 10, '8', true, "1,234,567.", 9, 1},    // 10 characters: overtype
    };
    for (const Case& c : cases) {
        IfcaOptionsModel::AmountEdit edit{c.text, c.caret, 0};
        IfcaOptionsModel::AmountKey(edit, c.key, c.insert);
        EXPECT_EQ(edit.text, c.after) << c.text;
        EXPECT_EQ(edit.caret, c.caretAfter) << c.text;
        EXPECT_EQ(edit.selectionLength, c.selection) << c.text;
    }
    // Both land at 2, just before the comma: one step right from 1, one step left from 3.
    EXPECT_EQ(IfcaOptionsModel::ArrowCaret("25,000", 1, true), 2);
    EXPECT_EQ(IfcaOptionsModel::ArrowCaret("25,000", 3, false), 2);
}

TEST_F(CalcOptionsTest, ChangingTheIncomeChoiceSolvesTheDisabledBox) {
    // 80 % of 62,500 for 20 years at 3 % and 6 % needs 771,761.23; from that
    // capital, "Income From Capital and Time" pays back the same 50,000.
    options.ifcaria_GrossAnnualIncome = 62500;
    options.ifcaria_PercentageForDependents = 80;
    options.ifcaria_NumYearsRequired = 20;
    options.ifcaria_InflationRate = 3;
    options.ifcaria_InterestRate = 6;
    options.analysis[1].cbxInitial = "771,761.23";
    // A value the solution cannot give, so that 50,000.00 below must come from the calculation.
    options.analysis[1].cbxDeposits = "1.00";
    options.analysis[1].cbxInvestmentGoal = "0";
    options.cbxIRCChoice = 0;
    EXPECT_FALSE(options.IncomeChoiceClick());
    EXPECT_FALSE(options.depositsEnabled);
    EXPECT_EQ(options.analysis[1].cbxDeposits, "50,000.00");
    EXPECT_EQ(options.analysis[1].cbxInitial, "771,761.23");

    // "Capital From Income and Time" solves the capital into xf_capital.
    options.analysis[1].cbxInitial = "0";
    options.cbxIRCChoice = 1;
    EXPECT_FALSE(options.IncomeChoiceClick());
    EXPECT_FALSE(options.initialEnabled);
    EXPECT_EQ(options.analysis[1].cbxInitial, "771,761.23");
    EXPECT_DOUBLE_EQ(settings->xf_capital, 771761.23);
}
