/*
 * Checks the figures, labels, headings and sentences an AnalysisReportModel builds for income and
 * retirement calculations. Input reaches it through the boxes of an IfcaOptionsModel and a page
 * change, or by direct calls of DoIncomeRC and DoEasyRC. Results are read from the report and from
 * the TInfoRec that both models share. A retirement run also depends on what earlier runs left in
 * that record and in WhichChart, so the order of calls matters there.
 */
#include "calculators/core/analysis_report_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "calculators/core/ifca_options_model.h"
#include "engine/base/info_rec.h"
#include "frame/core/engine_wrappers.h"

namespace {

class CalcAnalysisReportTest : public ::testing::Test {
protected:
    // Gross 62,500 at 80 %, 20 years from age 40, 3 % inflation, 6 % interest.
    void IncomeReplacement() {
        // The boxes take text. 62,500 x 80 % gives the 50,000 of yearly income; the page change
        // comes last because it calculates from what the boxes hold by then.
        options.cbxGrossAnnualIncome = "62500";
        options.cbxPercentageForDependents = "80";
        options.cbxBreadwinnerAge = "40";
        options.cbxNumYearsRequired = "20";
        options.PageChange(IfcaOptionsModel::IncomeReplacementTab);
    }
    bool SummaryHas(const std::string& piece) const {
        for (const std::string& line : report.Summary())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    // Members are built in the order they are declared: settings has to stay ahead of the two
    // models made from it, and report ahead of options.
    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    AnalysisReportModel report{*settings};
    IfcaOptionsModel options{*settings, report};
};

}  // namespace

TEST_F(CalcAnalysisReportTest, IncomeReplacementMatchesTheClosedForm) {
    IncomeReplacement();
    // Capital = 50,000 x sum over 20 years of (1.03 / 1.06)^k = 771,761.23;
    // 721,761.23 stays invested and earns 6 %: 43,305.67.
    ASSERT_EQ(report.Rows().size(), 20u);
    const AnalysisReportModel::GridRow first = {"1", "40", "771,761.23", "50,000.00", "721,761.23", "43,305.67"};
    EXPECT_EQ(report.Rows()[0], first);
    // Year 2 opens with what was left plus its interest: 721,761.23 + 43,305.67 = 765,066.90.
    EXPECT_EQ(report.Rows()[1][2], "765,066.90");
    EXPECT_EQ(report.Rows()[1][3], "51,500.00");
    EXPECT_EQ(report.Rows()[19][1], "59");
    for (const char* piece : {"$771,761 to provide an annual indexed income of $50,000", "The remaining $721,761",
                              "would then earn $43,306 providing $765,067 for the second year",
                              "$51,500 in the second year has the same purchasing power as $50,000",
                              "After 20 years there is just enough"})
        EXPECT_TRUE(SummaryHas(piece)) << piece;
    EXPECT_DOUBLE_EQ(settings->xf_capital, 771761.23);
    EXPECT_EQ(report.lbLabel1, "Initial Capital : $771,761");
    EXPECT_EQ(report.lbInterestRate, "Interest Rate : 6.00%");
    EXPECT_FALSE(report.indexShown || report.afterTaxShown);
    // Tax 0: column 5 is headed "Interest" alone.
    EXPECT_EQ(report.GetColumnHeading(5, 0), "");
    EXPECT_EQ(report.GetColumnHeading(5, 1), "Interest");
    EXPECT_EQ(report.GetColumnHeading(4, 2), "Capital To Earn Interest");
    // The analysis tab shows what was solved.
    EXPECT_EQ(options.analysis[1].cbxInitial, "771,761.23");
    EXPECT_EQ(options.analysis[1].cbxDeposits, "50,000.00");
    EXPECT_EQ(options.analysis[1].cbxYearsToInvest, "20");
}

TEST_F(CalcAnalysisReportTest, TaxLabelsShowTheAfterTaxInterest) {
    // Half of the 7 % goes in tax, which leaves 3.50 %. lbIndex carries the tax rate here, while a
    // retirement report puts its index rate in the same label.
    report.DoIncomeRC(10000, 40, 25, 3, 7, 50);
    EXPECT_EQ(report.Rows().size(), 25u);  // 26 rows with the heading
    EXPECT_TRUE(report.afterTaxShown);
    EXPECT_EQ(report.lbAfterTax, "After Tax Int : 3.50%");
    EXPECT_EQ(report.lbIndex, "Tax Rate : 50.00%");
    EXPECT_EQ(report.GetColumnHeading(5, 2), "After Tax Interest");
}

TEST_F(CalcAnalysisReportTest, RetirementSentencesFollowTheCalculator) {
    report.WhichChart = 1;
    report.DoEasyRC(40, 65, 20, 30000, 3, 6, 5, 10000, 3, 0);
    // Solves the same case directly in the engine, with 25 = 65 - 40 saving years in place of the
    // two ages. A separate call fetches the results, so no other calculation may come between the
    // two.
    Util::LocDoPvacERC(20, 30000, 3, 6, 5, 10000, 3, 0, 25, 0, 0, -1);
    double income, inflated, lumpSum, deposit, savings, goal;
    int16_t years;
    Util::LocGetERCResults(&income, &inflated, &lumpSum, &deposit, &savings, &goal, &years);
    auto whole = [](double v) {
        std::string text = std::to_string(static_cast<long long>(std::llround(v)));
        // Commas go in from the right: 1234567 becomes 1234,567 at i = 4 and 1,234,567 at i = 1.
        // Stopping above 0 keeps a comma off the front of 123456.
        for (int i = static_cast<int>(text.size()) - 3; i > 0; i -= 3) text.insert(static_cast<size_t>(i), ",");
        return text;
    };
    EXPECT_TRUE(SummaryHas("For you to retire at 65 with an income of $30,000 in todays dollars, you will actually "
                           "need an income of $" + whole(inflated)));
    EXPECT_TRUE(SummaryHas("To accumlate $" + whole(lumpSum) + " by age 65"));
    EXPECT_TRUE(SummaryHas("annual contribution of $" + whole(deposit)));
    EXPECT_DOUBLE_EQ(settings->xr_inv_goal, std::round(goal * 100) / 100);
    EXPECT_EQ(report.Rows().size(), 25u);
    EXPECT_EQ(report.Rows()[0][1], "40");
    EXPECT_EQ(report.lbIndex, "Index Rate : 3.00%");
    EXPECT_FALSE(report.prePostShown);  // not linked
}

TEST_F(CalcAnalysisReportTest, LinkedAnalysesSwitchBetweenPreAndPostRetirement) {
    report.WhichChart = 1;
    report.DoEasyRC(40, 65, 20, 30000, 3, 6, 5, 10000, 3, 0);
    // The run above has to come first, as it solves the goal. Half a cent of difference still
    // links the two analyses.
    settings->xf_capital = settings->xr_inv_goal + 0.005;
    report.WhichChart = 1;
    report.DoEasyRC(40, 65, 20, 30000, 3, 6, 5, 10000, 3, 0);
    EXPECT_TRUE(report.Linked);
    EXPECT_TRUE(report.prePostShown);
    EXPECT_EQ(report.prePostCaption, "Post Retirement");
    // WhichChart and the caption already name the table the next call draws, so repeating the same
    // call switches to the retirement years.
    EXPECT_EQ(report.WhichChart, 2);
    report.DoEasyRC(40, 65, 20, 30000, 3, 6, 5, 10000, 3, 0);
    EXPECT_EQ(report.CurrentHeadingToDo, AnalysisReportModel::AfterRetirementTable);
    EXPECT_EQ(report.prePostCaption, "Pre Retirement");
    ASSERT_EQ(report.Rows().size(), 20u);
    // The 25 saving years come first, so the income years start with year 26 at age 65.
    EXPECT_EQ(report.Rows()[0][0], "26");
    EXPECT_EQ(report.Rows()[0][1], "65");
    EXPECT_EQ(report.lbInterestRate, "Interest Rate : 5.00%");
    EXPECT_EQ(report.GetColumnHeading(4, 2), "Investment Balance");
}
