/*
 * Records analysis reports on a fixed test printer and checks what lands on the pages: where a
 * long table breaks, which tables and summary texts are printed, and in which font. The models are
 * filled first, then Record prints them and keeps a readable copy of each text block. Most checks
 * search those copies; the font check reads the recorded page itself. A last part covers the guard
 * that keeps a second print request out while one is running.
 */
#include "calculators/core/analysis_report_print.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <memory>

#include "calculators/core/analysis_report_model.h"
#include "calculators/core/ifca_options_model.h"
#include "engine/base/info_rec.h"
#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// A block's printable characters and line ends.
std::string AnalysisPlain(const std::string& block) {
    std::string plain;
    // The cast matters where char is signed: bytes from 128 up would count as negative and be
    // dropped along with the control codes.
    for (char c : block)
        if (static_cast<unsigned char>(c) >= 32 || c == '\n') plain += c;
    return plain;
}

class CalcAnalysisPrintTest : public ::testing::Test {
protected:
    // A fixed-pitch measurer stands in for real font metrics, so the expected page breaks do not
    // depend on the fonts installed.
    CalcAnalysisPrintTest() {
        printer = std::make_unique<TPagePrinter>(device);
        printer->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer->SetShowProgress(false);
    }

    // The print object lives just for this call, so its blocks are copied out before it goes.
    // Clearing first keeps the blocks of an earlier recording out of the checks.
    int Record() {
        AnalysisReportPrint print(*printer, CalculatorReportPage{}, report, options);
        const int pages = print.Record();
        blocks.clear();
        for (const std::string& block : print.Blocks()) blocks.push_back(AnalysisPlain(block));
        return pages;
    }
    static bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

    // Declared ahead of the printer that is built on it, so that it is destroyed after the
    // printer.
    FixedPrinter device;
    std::unique_ptr<TPagePrinter> printer;
    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    AnalysisReportModel report{*settings};
    IfcaOptionsModel options{*settings, report};
    std::vector<std::string> blocks;
};

}  // namespace

TEST_F(CalcAnalysisPrintTest, IncomeTablesFitOnAPageOrSplitWithTheirHeadings) {
    report.DoIncomeRC(10000, 30, 25, 3, 6, 0);
    ASSERT_EQ(Record(), 1);
    EXPECT_TRUE(Has(blocks[0], "                    Income From Capital Analysis"));
    EXPECT_TRUE(Has(blocks[0], "    25   54"));
    EXPECT_TRUE(Has(blocks[0], "This hypothetical report is not indicative"));

    // The table starts on line 11: rows 1 to 54 - 11 = 43 stay on the first page.
    report.DoIncomeRC(10000, 30, 60, 3, 6, 0);
    ASSERT_EQ(Record(), 2);
    // Ages run from 30, so row 43 shows 30 + 42 = 72. The leading line end ties the match to the
    // start of a line.
    EXPECT_TRUE(Has(blocks[0], "\n    43   72"));
    EXPECT_FALSE(Has(blocks[0], "\n    44   73"));
    // A missing heading makes find return npos, the largest value, and fails this comparison. A
    // missing row would let it pass, which is why the row is also checked by itself.
    EXPECT_LT(blocks[1].find("  Year  Age"), blocks[1].find("    44   73"));
    EXPECT_TRUE(Has(blocks[1], "    44   73"));
    EXPECT_TRUE(Has(blocks[1], "    60   89"));
}

TEST_F(CalcAnalysisPrintTest, LinkedRetirementPrintsBothTablesAndKeepsTheTableOnScreen) {
    options.ifcaria_CurrentAge = 40;
    options.ifcaria_AgeToRetire = 65;
    options.ifcaria_NumYearsIncomeNeededFor = 20;
    options.ifcaria_IncomeToReceive = 30000;
    options.ifcaria_InflationRate = 3;
    options.ifcaria_PreInterestRate = 6;
    options.ifcaria_PostInterestRate = 5;
    options.ifcaria_InitialSavings = 10000;
    options.ifcaria_IndexRate = 3;
    options.SaveERCVariablesToInfoRec();
    settings->xf_time = 20;
    options.DoEasyRC();
    // The goal exists once the first run has solved it. With the capital set equal to it, the
    // second run finds the two analyses linked and offers the switch between the tables.
    settings->xf_capital = settings->xr_inv_goal;
    report.WhichChart = 1;
    options.DoEasyRC();
    ASSERT_TRUE(report.prePostShown);
    report.includeSummary = true;

    const int pages = Record();
    ASSERT_GE(pages, 2);
    std::string all;
    // The blocks are joined because it does not matter here which page a table falls on.
    for (const std::string& block : blocks) all += block;
    EXPECT_TRUE(Has(all, "  You Retire       Now Interest Rate : 5.00%"));
    EXPECT_TRUE(Has(all, "Present Value         Actual         Total Value"));
    EXPECT_TRUE(Has(all, "    26   65"));
    // Recording prints the table before retirement and the one after it, yet must leave the model
    // on the table the user was looking at.
    EXPECT_EQ(report.CurrentHeadingToDo, AnalysisReportModel::BeforeRetirementTable);
    // The summary page: the detailed retirement overview and its footer.
    EXPECT_TRUE(Has(blocks.back(), "Retirement/Income Investment Analysis - Summary"));
    EXPECT_TRUE(Has(blocks.back(), "As\nyou are currently 40 years of age, you have a total of 25 years in which to"));
    EXPECT_TRUE(Has(blocks.back(), "To accumlate $"));
    EXPECT_TRUE(Has(blocks.back(), "agent/broker/advisor to explain all these matters"));
}

TEST_F(CalcAnalysisPrintTest, IncomeSummaryPageWithoutTheTextArea) {
    report.DoIncomeRC(10000, 30, 10, 3, 6, 0);
    report.includeSummary = true;
    // With the text area off, the summary page still prints its heading, general text and footer,
    // but not the sentences worked out from the figures.
    report.summaryEnabled = false;
    ASSERT_EQ(Record(), 2);
    EXPECT_TRUE(Has(blocks[1], "Income from Capital Analysis - Summary"));
    EXPECT_TRUE(Has(blocks[1], "Inflation is often the uncalculated factor"));
    EXPECT_FALSE(Has(blocks[1], "Assuming 3.00% inflation"));
    EXPECT_TRUE(Has(blocks[1], "but we cannot guarantee accuracy"));
}

TEST(CalcAnalysisPrinting, ASecondRequestIsNotEntered) {
    ProgramContext context;
    {
        // The first object holds the printer until the inner scope ends. The flag is read after
        // both objects are gone, to show that it was released.
        AnalysisPrinting first(context);
        EXPECT_TRUE(first.Entered());
        AnalysisPrinting second(context);
        EXPECT_FALSE(second.Entered());
    }
    EXPECT_FALSE(context.PrinterBusy);
}

// The report sets its table cells and headings apart with blanks: it prints
// in a fixed font, where they line up, whatever font the page names.
TEST_F(CalcAnalysisPrintTest, PrintsInAFixedFontWhereItsBlankPaddedColumnsLineUp) {
    report.DoIncomeRC(52000, 40, 22, 3, 5, 0);
    CalculatorReportPage page;
    page.font = QFont("Arial", 10);
    AnalysisReportPrint(*printer, page, report, options).Record();
    const RecordedPage& recorded = printer->GetPages(1);
    int runs = 0;
    for (const PageText& piece : TextsOf(recorded)) {
        // A text piece holds just an index into its page's states, and the font is found there.
        const QFont& font = recorded.states.at(static_cast<size_t>(piece.state)).font;
        // QFont tells what was asked for; QFontInfo tells which font is really used, and that one
        // decides whether the columns line up.
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
        ++runs;
    }
    // More runs than the 22 table rows: without this an empty page would pass the loop unchecked.
    EXPECT_GT(runs, 22);
}
