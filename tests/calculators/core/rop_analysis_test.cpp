/*
 * Follows a return of premium comparison from the settings file to the printed report. The fixture
 * files figures under "ROP" and shows the model, which loads them and works out a rate; the tests
 * then edit the model's fields and call the handler for that edit. Recalculate checks the figures,
 * speaks through the prompter and stores them, while the report prints what the model holds. Model
 * and tests share one settings file, so figures are filed before the model is shown.
 */
#include "calculators/core/rop_analysis_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calculators/core/rop_analysis_report.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Keeps messages and errors in one list, in order and without their titles. A yes/no question is
// answered no and leaves no trace in the list.
struct RopRecordingPrompter : Prompter {
    void Message(const std::string&, const std::string& text) override { said.push_back(text); }
    void Error(const std::string&, const std::string& text) override { said.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    bool Said(const std::string& piece) const {
        for (const std::string& text : said)
            if (text.find(piece) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> said;
};

class RopAnalysisTest : public ::testing::Test {
protected:
    RopAnalysisTest() {
        printer.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer.SetShowProgress(false);
    }

    // Opened anew at each call on the path the model uses, so a test reads what the model has
    // stored.
    IniFile Ini() const { return IniFile(folder.PathOf("Morva.ini")); }
    // The values as a quote window files them, then the window shown.
    void Filed(double basic, double withFeature, int years, double total) {
        IniFile ini = Ini();
        ini.WriteFloat("ROP", "Basic Premium", basic);
        ini.WriteFloat("ROP", "Rider Premium", withFeature);
        ini.WriteInteger("ROP", "Years", years);
        ini.WriteInteger("ROP", "Level Period", years);
        ini.WriteFloat("ROP", "Total Premium", total);
        // The model opens its own IniFile, so the values have to be written before this call.
        model.Show();
    }
    // The report's pages; its last page's text, columns and pitch codes dropped.
    int Record(const CalculatorReportPage& page = {}) {
        RopAnalysisReport report(printer, page);
        const int pages = report.Record(model);
        // The text is copied into the fixture because the report ends with this function, and
        // cleared so that nothing of an earlier recording can match.
        text.clear();
        const std::string& block = report.LastBlock();
        for (size_t i = 0; i < block.size(); ++i) {
            // A column code is followed by one byte that belongs to it, skipped too because it
            // could pass for a printed character. The cast keeps accented letters, whose bytes
            // would be negative where char is signed. With the codes gone the columns run
            // together: year 10, age 39 and 100.00 read "1039100.00".
            if (block[i] == PrintCode::RightJustifyCol || block[i] == PrintCode::LeftJustifyCol)
                ++i;
            else if (static_cast<unsigned char>(block[i]) >= 32 || block[i] == '\n')
                text += block[i];
        }
        return pages;
    }
    bool Printed(const std::string& piece) const { return text.find(piece) != std::string::npos; }

    // The folder and prompter are declared before the model, and the device before the printer,
    // because members are built in this order and the later ones hold on to the earlier.
    TempFolder folder;
    RopRecordingPrompter prompter;
    RopAnalysisModel model{prompter, [this] { return std::make_unique<IniFile>(folder.PathOf("Morva.ini")); }};
    FixedPrinter device;
    TPagePrinter printer{device};
    std::string text;
};

}  // namespace

// Showing the window reads the settings and computes the rate; it writes
// nothing. The agent's Recalculate stores the figures the rate is for.
TEST_F(RopAnalysisTest, DefaultsPassAndAreStoredOnlyWhenTheAgentRecalculates) {
    folder.WriteFile("Morva.ini", "[Prm]\r\nHint_3=0\r\n");
    model.Show();
    EXPECT_TRUE(model.ROPAlreadyShown);
    EXPECT_EQ(model.ebROPBasicPrem, "1,000.00");
    EXPECT_EQ(model.ebROPPremRider, "2,000.00");
    // With no "ROP" section the defaults apply, and the total is 20 years x 2,000.
    EXPECT_EQ(model.ebROPTotalPremiums, "40,000.00");
    EXPECT_EQ(model.lbCostDiff, "1,000.00");
    EXPECT_EQ(model.lbROPTotalPrem, "Total Premiums return in 20 years");
    EXPECT_TRUE(prompter.said.empty());
    EXPECT_GT(model.Rate(), 0);
    EXPECT_NE(model.lbROPIntRate, "N/A");
    EXPECT_EQ(folder.ReadFile("Morva.ini"), "[Prm]\r\nHint_3=0\r\n");
    model.Recalculate();
    EXPECT_DOUBLE_EQ(Ini().ReadFloat("ROP", "Total Premium", 0), 40000);
}

// An extra 100 a year for 10 years growing to 1,100: 100 x sum (1 + r)^k,
// k = 1..10, is 1,100 at r = 1.72568 %.
TEST_F(RopAnalysisTest, OutsideFigureRateAndItsReport) {
    Filed(1000, 1100, 10, 1100);
    model.Recalculate();
    EXPECT_NEAR(model.Rate(), 1.72568, 0.0001);
    EXPECT_EQ(model.lbROPIntRate, "1.73 %");
    EXPECT_EQ(Record(), 1);
    EXPECT_TRUE(Printed("of generating $1,100.00 **.")) << text;
    EXPECT_TRUE(Printed("hypothetically provide you with a 1.73% annually"));
    EXPECT_TRUE(Printed("Return of Premium in 10 Years$1,100.00**"));
    EXPECT_TRUE(Printed("Difference in annual cost for 10 years$100.00"));
    // Year 10 at age 39: deposit, interest, and the accumulation shown exactly.
    EXPECT_TRUE(Printed("\n1039100.00")) << text;
    // The line break ties the match to the end of a table row; the same figure in the sentences
    // above is followed by asterisks.
    EXPECT_TRUE(Printed("1,100.00\n"));
}

// The figure after "of generating $" is the total typed, not years x premium.
TEST_F(RopAnalysisTest, ReportNamesTheTotalTypedInReturnYearMode) {
    Filed(1000, 2000, 20, 40000);
    model.cbxROPYears = "10";
    model.ReturnYearsChanged();
    EXPECT_EQ(model.ebROPTotalPremiums, "0");
    // Differs from 10 x 2,000, so a report that multiplied would show 20,000. It is also above the
    // cost difference of 10 x 1,000, so the check lets it through.
    model.ebROPTotalPremiums = "15,000";
    ASSERT_TRUE(model.PrepareReport());
    Record();
    EXPECT_TRUE(Printed("of generating $15,000.00 **."));
}

TEST_F(RopAnalysisTest, ChecksAndTheirMessages) {
    Filed(1200, 1100, 10, 20000);
    // Shown without messages, the rate not available.
    EXPECT_EQ(model.lbROPIntRate, "N/A");
    EXPECT_TRUE(prompter.said.empty());
    model.Recalculate();
    EXPECT_TRUE(prompter.Said("Please Note:\r\rThe premium for Basic Premium is larger"));

    model.ebROPBasicPrem = "0";
    // A basic premium of 0 gets its own message and asks for the focus.
    model.Recalculate();
    EXPECT_TRUE(prompter.Said("You have not entered a premium for basic insurance."));
    EXPECT_TRUE(model.focusBasicPremium);

    // No premium with the feature is a basic premium above it.
    prompter.said.clear();
    model.ebROPBasicPrem = "1,000";
    model.ebROPPremRider = "0";
    EXPECT_FALSE(model.PrepareReport());
    // The list was emptied first, since the "Please Note:" from the first check would match as
    // well.
    EXPECT_TRUE(prompter.Said("Please Note:"));
}

TEST_F(RopAnalysisTest, ChangingTheReturnYearsClearsTheTotalThenRecalculateWarns) {
    Filed(1000, 2000, 20, 40000);
    model.cbxROPYears = "15";
    model.ReturnYearsChanged();
    EXPECT_EQ(model.ebROPTotalPremiums, "0");
    EXPECT_TRUE(prompter.said.empty());
    // The total of 0 is below 15 x 1,000. Recalculate only warns about that, whereas loading
    // replaces such a total.
    model.Recalculate();
    ASSERT_EQ(prompter.said.size(), 1u);
    EXPECT_EQ(prompter.said[0],
              "You have entered a Return of Premium value that is less than the difference in cost of $1,000.00 "
              "dollars times the Return of Premium period of 15 years.  What this means is that your client has paid "
              "a total difference in cost of $15,000.00; but you are indicating that the Return of Premium is only "
              "$0.00 dollars.  As such, this constitutes a negative return.  This is why an analysis is not "
              "available.");
    EXPECT_EQ(model.lbROPIntRate, "N/A");
}

TEST_F(RopAnalysisTest, LevelPeriodAndPremiumEdits) {
    Filed(1000, 2000, 20, 40000);
    model.seRopAge = 70;
    model.cbxRopLevelPeriod = "35";
    model.LevelPeriodChanged();
    EXPECT_EQ(model.cbxRopLevelPeriod, "30");
    // The level period is copied into the return years and the total follows.
    EXPECT_EQ(model.cbxROPYears, "30");
    // 30 x 2,000. A change of the level period works the total out again, while a change of the
    // return years sets it to 0.
    EXPECT_EQ(model.ebROPTotalPremiums, "60,000.00");

    model.ebROPPremRider = "1,500,000";
    model.PremRiderExit();
    EXPECT_EQ(model.ebROPPremRider, "999,999.99");
    model.ebROPPremRider = ".";
    model.PremRiderExit();
    EXPECT_EQ(model.ebROPPremRider, "0");
    // Left through the refusing exit, a lone separator still holds 0.
    model.PremiumEnter(RopAnalysisModel::Premium::WithFeature);
    EXPECT_FALSE(model.PremiumLeave(RopAnalysisModel::Premium::WithFeature, "."));
    EXPECT_EQ(model.ebROPPremRider, "0");
}

TEST_F(RopAnalysisTest, LoadingRaisesATotalBelowTheCostDifference) {
    // The cost difference is 20 x 1,000, more than the 5,000 filed. The total becomes years x
    // premium with the feature, 20 x 2,000, not merely the 20,000 that would pass.
    Filed(1000, 2000, 20, 5000);
    EXPECT_EQ(model.ebROPTotalPremiums, "40,000.00");
}

TEST_F(RopAnalysisTest, ALongTableMovesTheNotesToASecondPage) {
    Filed(1000, 2000, 30, 90000);
    EXPECT_EQ(Record(), 2);
    EXPECT_EQ(printer.GetPageCount(), 2);
    // rfind from position 0 matches only at the very start, so the last page has to open with its
    // number. The summary heading is absent because only that page's text is kept.
    EXPECT_EQ(text.rfind("Page $4$ ", 0), 0u) << text;
    EXPECT_TRUE(Printed("3.  Taxation."));
    EXPECT_FALSE(Printed("Return of Premium Analysis - Summary"));
}

// The page numbers of the first page, and of the second when the notes move
// there, are in the printout's language.
TEST_F(RopAnalysisTest, PageNumbersInThePrintoutLanguage) {
    const struct {
        int years;
        double total;
        bool french;
        int pages;
        const char* numbers;
    } cases[] = {
        {10, 1100, false, 1, "Page $4$ of $5$"},
        {10, 1100, true, 1, "Page $4$ de $5$"},
        {30, 90000, false, 2, "Page $4$ of $5$"},
        {30, 90000, true, 2, "Page $4$ de $5$"},
    };
    for (const auto& c : cases) {
        // The years decide between one page and two. The 1,100 filed for ten years is below 10 x
        // 1,000, so loading raises it to 20,000.
        Filed(1000, 2000, c.years, c.total);
        CalculatorReportPage page;
        page.french = c.french;
        EXPECT_EQ(Record(page), c.pages) << c.years << c.french;
        EXPECT_TRUE(Printed(c.numbers)) << c.years << c.french << text;
        // Drops the recorded pages so that the next case starts with an empty printer.
        printer.Clear();
    }
}
