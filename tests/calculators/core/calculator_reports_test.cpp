/*
 * Checks the printed calculator reports from the input boxes to the page. A test sets the boxes of
 * an IfcaRiaModel, calls the model's update method so that the results are worked out again, and
 * records one kind of report. The text of the last block is then searched for sentences, headings
 * and amounts, while tests of layout read positions from the recorded page. The number formatting
 * the reports rely on is also tested alone, with negative, tiny and very large values.
 */
#include "calculators/core/calculator_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <regex>

#include "calculators/core/calc_texts.h"
#include "calculators/core/ifca_ria_model.h"
#include "engine/base/money_text.h"
#include "print/pages/page_printer.h"
#include "print/pages/text_measurer.h"
#include "print/text/print_text.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// The block's text without its control codes (line ends kept); a column
// code carries its column's digit.
std::string PlainText(const std::string& block) {
    std::string plain;
    for (size_t i = 0; i < block.size(); ++i) {
        const char c = block[i];
        // Steps over the digit after a column code, which would otherwise read as part of the
        // cell: code, '3', "50.00" must give 50.00 and not 350.00.
        if (c == PrintCode::RightJustifyCol || c == PrintCode::LeftJustifyCol)
            ++i;
        else if (static_cast<unsigned char>(c) >= 32 || c == '\n')
            plain += c;
    }
    return plain;
}

// The same with a bar where a column starts, so that cells stay apart.
std::string CellText(const std::string& block) {
    std::string cells;
    for (size_t i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == PrintCode::RightJustifyCol || c == PrintCode::LeftJustifyCol) {
            ++i;
            cells += '|';
        } else if (static_cast<unsigned char>(c) >= 32 || c == '\n') {
            cells += c;
        } else {
            // Other control codes give a bar too, so a cell may be followed by several. That does
            // no harm, as the bars just have to keep neighbouring numbers from running together.
            cells += '|';
        }
    }
    return cells;
}

class CalcReportTest : public ::testing::Test {
protected:
    CalcReportTest() {
        printer = std::make_unique<TPagePrinter>(device);
        printer->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer->SetShowProgress(false);
        // 45 is the age the tables count from: year 1 is age 45, and year 20 is age 64.
        model.Open('7', 45);
    }

    // The report's pages; its last block's text in `text`.
    int Record(CalculatorReport::Kind kind) {
        // Each call builds a new report on the same printer. Only the last block is kept, so on a
        // report of several pages Has does not see the earlier ones.
        CalculatorReport report(*printer, CalculatorReportPage{});
        const int pages = report.Record(kind, model);
        text = PlainText(report.LastBlock());
        cells = CellText(report.LastBlock());
        return pages;
    }
    bool Has(const std::string& piece) const { return text.find(piece) != std::string::npos; }

    FixedPrinter device;
    std::unique_ptr<TPagePrinter> printer;
    IfcaRiaModel model;
    std::string text;
    std::string cells;
};

}  // namespace

TEST_F(CalcReportTest, IncomeReplacementExplainsTheFirstTwoYears) {
    // Setting boxes changes no results by itself; IRCUpdateLabels has to follow before the report
    // is recorded. With 80 % of the income replaced, 62,500 gives 50,000 a year.
    model.cbxGrossAnnualIncome = "62,500";
    model.NumYearsRequired = 20;
    model.IRCUpdateLabels();
    EXPECT_EQ(Record(CalculatorReport::IncomeReplacement), 1);
    EXPECT_EQ(printer->GetPageCount(), 1);
    // Capital 771,761.23 less 50,000, then 6 % of it, and 50,000 x 1.03 in year 2.
    EXPECT_TRUE(Has("it requires $771,761.23 to provide an annual indexed income of $50,000.00."));
    EXPECT_TRUE(Has("The remaining $721,761.23 would be invested which earns"));
    EXPECT_TRUE(Has("$43,305.67 providing $765,066.90 for the second year.  In the second year, $51,500.00"));
    EXPECT_TRUE(Has("After 20 years there is just enough left for the final year of income."));
    EXPECT_TRUE(Has("Remaining Captial"));
    EXPECT_FALSE(Has("Tax Rate"));
    // The last row, year 20 at age 64: 50,000 x 1.03^19 paid, nothing left.
    const size_t last = text.find("\n2064");
    ASSERT_NE(last, std::string::npos);
    // Cuts out the row without the line ends around it. The capital left equals the last income,
    // so nothing remains to invest, and 87,675.30 / 1.03^19 brings the income back to 50,000 of
    // today's money.
    const std::string row = text.substr(last + 1, text.find('\n', last + 1) - last - 1);
    // Year, age, capital, income, today's income, to invest, interest.
    EXPECT_EQ(row,
              "20"
              "64"
              "87,675.30"
              "87,675.30"
              "50,000.00"
              "0.00"
              "0.00");
}

TEST_F(CalcReportTest, CapitalIncomeTableShowsTaxOnlyWhenTaxedAndShortfallsInParentheses) {
    model.activePage = IfcaRiaModel::CapitalIncomePage;
    model.edTaxRate1 = "10";
    // Acts as leaving the tax box does, and IFCAUpdate then recalculates. 6 % interest less a
    // tenth is the 5.40 % expected below.
    model.RateExit(IfcaRiaModel::Rate::TaxRate1);
    model.IFCAUpdate();
    Record(CalculatorReport::CapitalIncomeAnalysis);
    EXPECT_TRUE(Has("Tax Rate 10.00%"));
    EXPECT_TRUE(Has("After Tax Rate 5.40%"));

    // Without interest 5,500 pays five years of 1,000 and part of the sixth.
    model.edTaxRate1 = "00.00";
    model.edInflationRate1 = model.edPostInterestRate1 = "00.00";
    model.cbxIFCAChoice = 4;
    model.cbxInitial1 = "5,500";
    model.cbxRemaingCap = "0";
    // Ten amounts are filled in, more than the money can pay, so the capital and not the list ends
    // the table. After five years 500 is left; the sixth needs 1,000 and falls 500 short.
    for (int i = 0; i < 10; ++i) {
        model.Pvac().SetPvAmount(i, 1000);
        model.Pvac().SetAmount(i, 1000);
    }
    model.IFCAUpdate();
    ASSERT_EQ(model.Pvac().GetYears(), 6);
    Record(CalculatorReport::CapitalIncomeAnalysis);
    EXPECT_FALSE(Has("Tax Rate"));
    EXPECT_TRUE(Has("(500.00)"));
}

TEST_F(CalcReportTest, InvestmentTableHeadingItems) {
    model.activePage = IfcaRiaModel::InvestmentAnalysisPage;
    model.cbxInvestmentGoal = "250,000";
    model.UpdateRIA();
    Record(CalculatorReport::RetirementInvestment);
    EXPECT_TRUE(Has("Interest  6.00%"));
    // The search above would also match inside "Savings Interest  6.00%", so the longer caption
    // has to be ruled out separately.
    EXPECT_FALSE(Has("Savings Interest"));
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // the 3 of 3.00% would become part of \xA0.
    EXPECT_TRUE(Has("Index\xA0Rate\xA0" "3.00%"));
    EXPECT_FALSE(Has("Varies"));
    EXPECT_FALSE(Has("You retire and begin to draw an income"));

    model.cbxRIAChoice = 3;
    model.edIndexRate = "00.00";
    model.edPostInterestRate1 = "05.00";
    model.edTaxRate = "20.00";
    // Called after the choice and the three rates are set, so that the new report is worked out
    // from them together.
    model.cbxRIAChoiceChange();
    Record(CalculatorReport::RetirementInvestment);
    EXPECT_TRUE(Has(" Annual Investment Varies"));
    EXPECT_FALSE(Has("Index\xA0Rate"));
    EXPECT_TRUE(Has("Savings Interest  6.00%"));
    EXPECT_TRUE(Has("Tax Rate 20.00%"));
}

TEST_F(CalcReportTest, LinkedAnalysesRunThroughTheIncomeYearsOntoASecondPage) {
    // Giving the goal the same amount as the capital links the two analyses, and the investment
    // table then runs on through the income years.
    model.cbxInvestmentGoal = model.cbxInitial1;
    model.seRetirementAge = 85;  // 40 savings years
    model.seNumYearsIncomeNeededFor = 40;
    // Carries the changed age and number of years into the calculation. 40 saving and 40 income
    // years make 80 rows, too many for one page.
    model.ERCTimeAdjustments();
    // The capital-income button prints the investment report.
    EXPECT_EQ(Record(CalculatorReport::CapitalIncomeAnalysis), 2);
    EXPECT_EQ(printer->GetPageCount(), 2);

    // 5 saving and 5 income years fit on one page, so the last block holds the whole table, with
    // the line that marks retirement.
    model.seNumYearsIncomeNeededFor = 5;
    model.seRetirementAge = 50;
    model.ERCTimeAdjustments();
    EXPECT_EQ(Record(CalculatorReport::RetirementInvestment), 1);
    EXPECT_TRUE(Has("You retire and begin to draw an income"));
}

TEST_F(CalcReportTest, RetirementCalculatorSentences) {
    model.Open('8', 45);
    EXPECT_EQ(Record(CalculatorReport::RetirementCalculator), 1);
    // 20,000 x 1.03^20.
    EXPECT_TRUE(
        Has("For you to retire at 65 with an income of $20,000.00 in today's dollars, you will actually need "
            "an income of $36,122.22 (based on 3.00% inflation)."));
    // The first payment falls at 65 itself, so 19 payments end at 65 + 18 = 83.
    EXPECT_TRUE(Has("for 19 years (until age 83), the lump sum of money needed at 65 will"));
    EXPECT_TRUE(Has("you will need to make an annual contribution of  $"));
    EXPECT_TRUE(Has("existing $1,000.00 in savings (based on 6.00% interest/growth)."));
    // The two halves have to meet: the capital the income is drawn from is the goal the savings
    // build up to.
    EXPECT_EQ(model.cbxInitial1, model.cbxInvestmentGoal);
}

TEST(CalcTexts, AmountsKeepEveryDigitAndZeroCarriesNoSign) {
    struct Case {
        double value;
        const char* amount;
        const char* table;
    };
    // Each value goes through both formats, which differ in how they show a negative: a minus sign
    // or parentheses. The sign has to be decided after rounding, or -0.004 would print as a
    // negative zero. Rounding can also add a group, as 999.995 becomes 1,000.00.
    const Case cases[] = {
        {1234.5, "1,234.50", "1,234.50"},
        {99999999.99, "99,999,999.99", "99,999,999.99"},
        // From 100 million on a narrow number text moved or dropped digits.
        {102999999.9897, "102,999,999.99", "102,999,999.99"},
        {1599869660.127, "1,599,869,660.13", "1,599,869,660.13"},
        {-973108029.1, "-973,108,029.10", "(973,108,029.10)"},
        {-123.456, "-123.46", "(123.46)"},
        // Rounding to zero at two decimals prints plain zero.
        {-0.004, "0.00", "0.00"},
        {-1e-9, "0.00", "0.00"},
        {0.004, "0.00", "0.00"},
        {100, "100.00", "100.00"},
        {999.995, "1,000.00", "1,000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyText::Amount(c.value, 2), c.amount) << c.value;
        EXPECT_EQ(MoneyText::Bracketed(c.value), c.table) << c.value;
    }
    // Infinity has no digits to group, so words are printed in place of a number.
    EXPECT_EQ(MoneyText::Amount(std::numeric_limits<double>::infinity(), 2), "out of range");
}

// Every amount of the report is grouped by threes before its two decimals.
TEST_F(CalcReportTest, AmountsOfHundredsOfMillionsPrintWholeAndGrouped) {
    model.activePage = IfcaRiaModel::CapitalIncomePage;
    model.cbxIFCAChoice = 1;
    model.cbxIncome = "99,999,999.99";  // the largest amount a box takes
    model.NumYearsRequired1 = 21;
    model.NumYearsRequired1Change(false);
    model.IFCAUpdate();
    // One to three digits, then groups of a comma and three digits, then exactly two decimals:
    // 1,234.50 passes, 1234.50 and 1,23.50 do not.
    const std::regex grouped(R"(^\d{1,3}(,\d{3})*\.\d\d$)");
    EXPECT_TRUE(std::regex_match(model.cbxInitial1, grouped)) << model.cbxInitial1;
    // At least the 14 characters of 100,000,000.00; together with the pattern above this means an
    // amount of 100 million or more.
    EXPECT_GT(model.cbxInitial1.size(), std::string("100,000,000.00").size() - 1);
    Record(CalculatorReport::CapitalIncomeAnalysis);
    // Year 2's income: 99,999,999.99 x 1.03.
    EXPECT_TRUE(Has("102,999,999.99")) << text;
    // Deliberately loose, so that a badly grouped amount is still found and then fails the strict
    // pattern. It searches the cells because in the plain text 87,675.30 next to 87,675.30 would
    // give the false number 87,675.3087.
    const std::regex anyNumber(R"([\d,]*\d\.\d+)");
    int numbers = 0;
    for (auto it = std::sregex_iterator(cells.begin(), cells.end(), anyNumber); it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(std::regex_match(it->str(), grouped)) << it->str();
        ++numbers;
    }
    // More than five amounts for each of the 21 years, 105 in total, so that the loop cannot pass
    // by finding few or none.
    EXPECT_GT(numbers, 21 * 5);
}

TEST_F(CalcReportTest, RetirementTableNeverPrintsAZeroInParentheses) {
    model.Open('8', 45);
    Record(CalculatorReport::RetirementCalculator);
    // Shows that the table reached the income years, so the search for a bracketed zero covers
    // them as well.
    EXPECT_TRUE(Has("You retire and begin to draw an income"));
    EXPECT_FALSE(Has("(0.00)")) << text;
}

namespace {

// Bold characters a fifth wider than plain ones, as in a real font.
class BoldWiderMeasurer : public TextMeasurer {
public:
    void SetResolution(int, int) override {}
    // A bold 3.00% measures 5 x 15 = 75 where plain text takes 60. A layout that reckons with the
    // plain width would be 15 short at the right edge.
    double Width(const QFont& font, const QString& text) override { return (font.bold() ? 15 : 12) * text.size(); }
    double Ascent(const QFont&) override { return 30; }
};

}  // namespace

// The index rate item ends the heading line at the right edge: its bold rate
// stays on the line of its words.
TEST_F(CalcReportTest, IndexRateStaysOnItsLine) {
    printer->SetTextMeasurer(std::make_unique<BoldWiderMeasurer>());
    model.activePage = IfcaRiaModel::InvestmentAnalysisPage;
    model.UpdateRIA();
    Record(CalculatorReport::RetirementInvestment);
    // Three different negative starts: if runs are not found, their lines cannot compare equal and
    // the test fails.
    double wordsLine = -1, rateLine = -2, investmentLine = -3;
    for (const PageText& piece : TextsOf(printer->GetPages(1))) {
        // fromLatin1 turns the byte A0 into the no-break space. Read as UTF-8, the byte alone
        // would not be a valid character and nothing would match.
        if (piece.text.contains(QString::fromLatin1("Index\xA0Rate"))) wordsLine = piece.baseline.y();
        // Keeps the first 3.00% on the page, the one in the heading, whatever follows it.
        if (piece.text == "3.00%" && rateLine < 0) rateLine = piece.baseline.y();
        if (piece.text.startsWith("Initial Investment")) investmentLine = piece.baseline.y();
    }
    EXPECT_EQ(rateLine, wordsLine);
    EXPECT_EQ(wordsLine, investmentLine);
}

// Savings worth more than the goal need a negative deposit: the heading and
// the sentences print it in parentheses as the table does, and the heading's
// annual investment stays clear of an initial investment of millions.
TEST_F(CalcReportTest, ANegativeDepositPrintsInParenthesesClearOfTheInitialInvestment) {
    // The gap between two heading items depends on real character widths, so the fixed-pitch
    // measurer is replaced before recording.
    printer->SetTextMeasurer(MakeDeviceTextMeasurer());
    model.activePage = IfcaRiaModel::InvestmentAnalysisPage;
    model.cbxInitial = "3,250,000";
    model.UpdateRIA();
    // The rest has a meaning just for a negative deposit, so the test stops here if the savings do
    // not exceed what the goal needs.
    ASSERT_LT(model.Pvac().GetAnnualDeposit(), 0);
    Record(CalculatorReport::RetirementInvestment);
    const std::string deposit = MoneyText::Bracketed(model.Pvac().GetAnnualDeposit());
    // Bracketed gives a form like (1,234.00). Dropping its first character and putting "($" in
    // front gives ($1,234.00), with the dollar sign inside the parentheses.
    EXPECT_TRUE(Has(" Annual Investment ($" + deposit.substr(1))) << text;
    EXPECT_FALSE(Has("$-")) << text;
    const PageText* initial = nullptr;
    const PageText* annual = nullptr;
    // The vector needs a name: initial and annual point into it and are used after the loop, when
    // a temporary would be gone.
    const std::vector<PageText> texts = TextsOf(printer->GetPages(1));
    for (const PageText& piece : texts) {
        if (piece.text == "$3,250,000.00") initial = &piece;
        if (piece.text.contains("Annual Investment")) annual = &piece;
    }
    ASSERT_NE(initial, nullptr);
    ASSERT_NE(annual, nullptr);
    EXPECT_EQ(annual->baseline.y(), initial->baseline.y());
    // On the same line, the second item has to start beyond the point where the first one ends.
    EXPECT_GT(annual->baseline.x(), initial->end);

    model.Open('8', 45);
    // Opening again starts the other calculator afresh; savings this large make its deposit
    // negative too, now printed within sentences.
    model.cbxInitialSavings = "2,750,000";
    Record(CalculatorReport::RetirementCalculator);
    ASSERT_LT(model.Pvac().GetAnnualDeposit(), 0);
    EXPECT_TRUE(Has("you will need to make an annual contribution of  ($")) << text;
    EXPECT_TRUE(Has("The ($")) << text;
    EXPECT_FALSE(Has("$-")) << text;
}
