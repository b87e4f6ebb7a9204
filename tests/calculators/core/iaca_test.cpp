#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "calculators/core/iaca_analysis.h"
#include "calculators/core/iaca_input_model.h"
#include "calculators/core/iaca_report_model.h"
#include "calculators/core/prem_entry_model.h"
#include "engine/base/info_rec.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "tests/print/pages/print_test_support.h"

namespace {

class IacaTest : public ::testing::Test {
protected:
    IacaTest() {
        settings = std::make_unique<TInfoRec>();
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
        settings->IACAClientInfo.ActualAge = 40;
        settings->xa_end_age = 96;
        printer.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer.SetShowProgress(false);
    }
    // Product p pays premium until toYear, then nothing.
    void Schedule(int p, std::initializer_list<std::pair<int, double>> bands) {
        int i = 0;
        for (const auto& [toYear, premium] : bands) {
            settings->xa_to_year[p][i] = static_cast<int16_t>(toYear);
            settings->xa_premium[p][i++] = premium;
        }
    }
    std::unique_ptr<TInfoRec> settings;
    // The printouts' recorder over a fixed printer.
    FixedPrinter device;
    TPagePrinter printer{device};
};

}  // namespace

TEST_F(IacaTest, AgeRules) {
    IacaInputModel model(*settings);
    model.SetValuesFromInfoRec();
    model.EndAgeUp();
    EXPECT_EQ(model.endAge, 96);  // age + 56
    model.AgeDown();
    EXPECT_EQ(model.age, 39);
    EXPECT_EQ(model.endAge, 95);
    model.endAge = 30;
    model.AgeExit();
    EXPECT_EQ(model.endAge, 40);
    model.EndAgeDown();
    EXPECT_EQ(model.endAge, 40);  // at least age + 1
    model.summary = true;
    model.summAge = 70;
    model.AgeExit();
    EXPECT_EQ(model.summAge, 41);  // ending age + 1
    model.SummAgeUp();
    EXPECT_EQ(model.summAge, 41);
    model.summAge = 10;
    model.SummAgeExit();
    EXPECT_EQ(model.summAge, 40);
}

TEST_F(IacaTest, RatesAndAmountTexts) {
    IacaInputModel model(*settings);
    model.interestRate = "08.00";
    model.taxRate = "00.00";
    EXPECT_FALSE(model.AfterTaxShown());
    model.taxRate = IacaInputModel::FilledRate("25.  ");
    EXPECT_EQ(model.taxRate, "25.00");
    EXPECT_TRUE(model.AfterTaxShown());
    EXPECT_EQ(model.AfterTax(), "06.00");
    EXPECT_EQ(IacaInputModel::AmountBoxText(""), "0");
    // Typed past the highest amount, a box keeps what was typed: leaving
    // it refuses the amount, with the limit named.
    EXPECT_EQ(IacaInputModel::AmountBoxText("123,456,789"), "123,456,789");
    const AmountBoxRule rule = IacaInputModel::AmountRule("Product #1 Face Amount");
    // Left, a typed amount is grouped as a loaded one.
    EXPECT_EQ(rule.Shown("740000"), "740,000");
    EXPECT_EQ(rule.Shown(""), "0");
    EXPECT_FALSE(CalcText::AmountRefusal(rule.field, "99,999,999", rule.limit));
    const struct {
        const char* typed;
        const char* said;
    } refused[] = {
        {"120000000", "Product #1 Face Amount: '120000000' is more than 99,999,999, the largest"},
        {"1,20000", "Product #1 Face Amount: '1,20000' is not a valid amount. Enter a whole number"},
        {"0.004", "Product #1 Face Amount: '0.004' is not a valid amount. Enter a whole number"},
    };
    for (const auto& r : refused) {
        const std::optional<std::string> said = CalcText::AmountRefusal(rule.field, r.typed, rule.limit);
        ASSERT_TRUE(said) << r.typed;
        EXPECT_EQ(said->rfind(r.said, 0), 0u) << *said;
    }
    EXPECT_EQ(IacaInputModel::GetFormattedFloatString(250000, 10), "00,250,000");
    EXPECT_EQ(IacaInputModel::GetFormattedFloatString(1500000, 10), "01,500,000");
}

// Product 1's face is stored as a 4-byte floating number, which holds whole
// amounts past 2^24 = 16,777,216 only in steps (2 up to 2^25, 8 from 2^26):
// an amount it would store as another is refused with the stored amounts
// beside it, so the figure analysed and printed is the one typed.
TEST_F(IacaTest, TheFirstFaceTakesOnlyAmountsItsStoredFieldKeeps) {
    const AmountBoxRule face1 = IacaInputModel::AmountRule("Product #1 Face Amount", true);
    for (const char* taken : {"16,777,216", "25,000,000", "99,999,992", "2,500,001"})
        EXPECT_FALSE(CalcText::AmountRefusal(face1.field, taken, face1.limit)) << taken;
    const struct {
        const char* typed;
        const char* said;
    } refused[] = {
        {"16,777,217", "Product #1 Face Amount: '16,777,217' cannot be stored as typed; the nearest amounts the box "
                       "stores are 16,777,216 or 16,777,218."},
        // 100,000,000, the amount stored above it, is past the box's limit.
        {"99,999,999", "Product #1 Face Amount: '99,999,999' cannot be stored as typed; the nearest amount the box "
                       "stores is 99,999,992."},
    };
    for (const auto& r : refused)
        EXPECT_EQ(CalcText::AmountRefusal(face1.field, r.typed, face1.limit).value_or(""), r.said);
    // Product 2's face is stored as text and takes every whole amount.
    const AmountBoxRule face2 = IacaInputModel::AmountRule("Product #2 Face Amount");
    EXPECT_FALSE(CalcText::AmountRefusal(face2.field, "99,999,999", face2.limit));

    IacaInputModel model(*settings);
    model.face1 = "99,999,992";
    model.SaveInfoBackToInfoRec();
    model.face1.clear();
    model.SetValuesFromInfoRec();
    EXPECT_EQ(model.face1, "99,999,992");
}

TEST_F(IacaTest, StoringAndLoadingTheSettings) {
    std::strcpy(settings->xa_2_face, "00,250,000");
    std::strcpy(settings->xa_present_CSV, "00,012,345");
    // A stored text is a number, never a format.
    std::strcpy(settings->xa_1_sum_CSV, "%s%n");
    std::strcpy(settings->xa_2_sum_CSV, "00,020,000");
    settings->xa_summary = true;
    settings->xa_summ_age = 65;
    IacaInputModel model(*settings);
    model.SetValuesFromInfoRec();
    EXPECT_EQ(model.face2, "00,250,000");
    EXPECT_EQ(model.presentCSV, "12,345");
    EXPECT_EQ(model.summaryCSV1, "0");
    EXPECT_EQ(model.summaryCSV2, "20,000");
    EXPECT_EQ(model.summAge, 65);

    model.face2 = "1,500,000";
    model.clientName = std::string(50, 'N');
    model.summary = false;
    model.summAge = 50;
    model.summaryCSV2 = "1";
    model.SaveInfoBackToInfoRec();
    EXPECT_STREQ(settings->xa_2_face, "01,500,000");
    EXPECT_EQ(std::string(settings->IACAClientInfo.Name), std::string(40, 'N'));
    // A clear summary box keeps the stored summary values.
    EXPECT_FALSE(settings->xa_summary);
    EXPECT_EQ(settings->xa_summ_age, 65);
    EXPECT_STREQ(settings->xa_2_sum_CSV, "00,020,000");
}

TEST_F(IacaTest, PremiumGridRangesRoundTrip) {
    Schedule(1, {{5, 100}, {20, 250.5}, {70, 300}});
    PremEntryModel grid;
    grid.MaxYearsConsidered = 30;
    SetupIacaPremiumGrid(grid, *settings, 1);
    ASSERT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(grid.rows[1].from, "6");
    EXPECT_EQ(grid.rows[1].amount, "250.50");
    EXPECT_EQ(grid.rows[2].to, "30");  // an end past the limit shows as the limit
    grid.rows.pop_back();
    SaveIacaPremiumGrid(grid, *settings, 1);
    EXPECT_EQ(settings->xa_to_year[1][1], 20);
    EXPECT_EQ(settings->xa_to_year[1][2], 0);
    EXPECT_EQ(settings->xa_to_year[0][0], 0);

    // Nothing stored: one range to fill, which OK left as it opened stores
    // as nothing, and filled stores.
    std::memset(settings->xa_to_year, 0, sizeof settings->xa_to_year);
    SetupIacaPremiumGrid(grid, *settings, 0);
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.rows[0].from, "1");
    EXPECT_EQ(grid.rows[0].to, "30");
    EXPECT_EQ(grid.rows[0].amount, "0.00");
    SaveIacaPremiumGrid(grid, *settings, 0);
    EXPECT_EQ(settings->xa_to_year[0][0], 0);
    SetupIacaPremiumGrid(grid, *settings, 0);
    grid.rows[0].amount = "845.00";
    SaveIacaPremiumGrid(grid, *settings, 0);
    EXPECT_EQ(settings->xa_to_year[0][0], 30);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][0], 845);
    EXPECT_EQ(settings->xa_to_year[0][1], 0);
}

// The range an empty list opens with, handled as the grid handles a click in
// it, then stored by OK: untouched it stores nothing, however it is shown;
// with no years considered (an ending age not above the age, as a blank
// window loads it) it keeps its one year, never an end below its start.
TEST_F(IacaTest, TheRangeToFillOfAnEmptyListStaysWithinItsYears) {
    const struct {
        const char* what;
        int yearsConsidered;
        bool byAges;
        const char* amount;
        int storedTo;
    } cases[] = {
        {"untouched", 10, false, "0.00", 0},
        {"untouched, shown by ages", 10, true, "0.00", 0},
        {"filled, shown by ages", 10, true, "845.00", 10},
        {"untouched, no years considered", -34, false, "0.00", 0},
        {"filled, no years considered", -34, false, "845.00", 1},
    };
    for (const auto& c : cases) {
        std::memset(settings->xa_to_year, 0, sizeof settings->xa_to_year);
        PremEntryModel grid;
        grid.FirstAge = 35;
        grid.MaxYearsConsidered = c.yearsConsidered;
        SetupIacaPremiumGrid(grid, *settings, 0);
        if (c.byAges) grid.YearAgeClick(true);
        grid.currentRow = 0;
        grid.currentColumn = PremEntryModel::AmountColumn;
        grid.HandleToYearChange(PremEntryModel::Trigger::Mouse);
        ASSERT_EQ(grid.rows.size(), 1u) << c.what;
        grid.rows[0].amount = c.amount;
        SaveIacaPremiumGrid(grid, *settings, 0);
        EXPECT_EQ(settings->xa_to_year[0][0], c.storedTo) << c.what;
        EXPECT_EQ(settings->xa_to_year[0][1], 0) << c.what;
    }
}

// A difference of 100 a year at 5 %: (0 + 100) x 1.05 = 105, then
// (105 + 100) x 1.05 = 215.25.
TEST_F(IacaTest, PremiumsSavedGrowAtTheAfterTaxRate) {
    settings->xa_interest_rate = 5;
    settings->xa_end_age = 60;
    Schedule(0, {{57, 300}});
    Schedule(1, {{10, 200}});
    IacaAnalysis analysis(*settings, false);
    ASSERT_GE(analysis.Years().size(), 12u);
    EXPECT_DOUBLE_EQ(analysis.AfterTaxRate(), 5);
    EXPECT_EQ(analysis.Row(0)[5], "105.00");
    EXPECT_EQ(analysis.Row(1)[5], "215.25");
    EXPECT_EQ(analysis.Row(9)[3], "200.00");
    EXPECT_EQ(analysis.Row(10)[3], "0.00");
    EXPECT_EQ(analysis.Row(10)[0], "11");
    EXPECT_TRUE(analysis.SummaryLines().empty());
}

TEST_F(IacaTest, RowsStopAtTheEndingAgeOrAt99) {
    const struct {
        int age, endAge;
        size_t rows;
    } cases[] = {{60, 99, 40}, {45, 99, 55}, {40, 41, 2}};
    for (const auto& c : cases) {
        settings->IACAClientInfo.ActualAge = static_cast<int16_t>(c.age);
        settings->xa_end_age = static_cast<int16_t>(c.endAge);
        IacaAnalysis analysis(*settings, false);
        EXPECT_EQ(analysis.Years().size(), c.rows) << c.age << " to " << c.endAge;
        EXPECT_LE(analysis.Years().back().age, 99);
    }
}

TEST_F(IacaTest, SummaryNamesTheCheaperProductFirst) {
    settings->xa_interest_rate = 5;
    settings->xa_end_age = 60;
    settings->xa_summ_age = 42;
    std::strcpy(settings->xa_1_prod, "Term A ");
    std::strcpy(settings->xa_1_comp_name, "First Co");
    std::strcpy(settings->xa_2_prod, "Term B");
    std::strcpy(settings->xa_2_comp_name, "Second Co");
    std::strcpy(settings->xa_1_sum_CSV, "00,000,100");
    Schedule(0, {{57, 300}});
    Schedule(1, {{57, 200}});
    IacaAnalysis analysis(*settings, true);
    // Saved after two years 215.25; the cash values differ by 100: T = -115.25.
    EXPECT_DOUBLE_EQ(analysis.SummaryValue(), 215.25);
    const auto& lines = analysis.SummaryLines();
    ASSERT_EQ(lines.size(), 10u);
    // NSpaces(22 - 6): 17 blanks before the six characters of the amount.
    EXPECT_EQ(lines[2], "         Product 1 Cash Value at 42" + std::string(17, ' ') + "100.00");
    EXPECT_EQ(lines[9],
              "Should the policies be cancelled at age 42, the total cost advantage of Term B from Second Co over "
              "Term A from First Co is 115.25.");
}

TEST_F(IacaTest, PrintoutRepeatsTheHeaderRowOnEachBodyPage) {
    settings->IACAClientInfo.ActualAge = 40;
    settings->xa_end_age = 96;
    settings->xa_summ_age = 60;
    IacaAnalysis analysis(*settings, true);
    IacaReport report(printer, CalculatorReportPage{});
    const int pages = report.Record(analysis);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(printer.GetPageCount(), pages);
    const auto& blocks = report.Blocks();
    EXPECT_NE(blocks[0].find("Premiums Saved"), std::string::npos);
    EXPECT_NE(blocks[1].find("Premiums Saved"), std::string::npos);
    EXPECT_NE(blocks.back().find("NOTE: Every effort"), std::string::npos);
    // The rules are drawn, never printed as their ".pl" text.
    for (int page = 1; page <= pages; ++page) EXPECT_FALSE(printer.GetPages(page).Text().contains(".pl")) << page;
    // The header row once on each of the two body pages.
    size_t years = 0;
    for (const std::string& block : blocks)
        for (size_t at = block.find("Premium 1"); at != std::string::npos; at = block.find("Premium 1", at + 1))
            ++years;
    EXPECT_EQ(years, 2u);
}

TEST_F(IacaTest, PrintoutShowsEachProductCaptionWithItsNamesBesideIt) {
    std::strcpy(settings->xa_1_comp_name, "First Co");
    std::strcpy(settings->xa_1_prod, "Term A");
    std::strcpy(settings->xa_2_comp_name, "Second Co");
    std::strcpy(settings->xa_2_prod, "Term B");
    settings->xa_end_age = 50;
    IacaAnalysis analysis(*settings, false);
    IacaReport report(printer, CalculatorReportPage{});
    ASSERT_EQ(report.Record(analysis), 1);
    const std::vector<PageText> texts = TextsOf(printer.GetPages(1));
    auto run = [&](const QString& text) -> const PageText* {
        for (const PageText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    };
    for (const auto& [caption, names] : {std::pair{"Product 1: ", "First Co  Term A"}, {"Product 2: ", "Second Co  Term B"}}) {
        const PageText* captionRun = run(caption);
        const PageText* namesRun = run(names);
        ASSERT_NE(captionRun, nullptr) << caption;
        ASSERT_NE(namesRun, nullptr) << names;
        EXPECT_EQ(namesRun->baseline.y(), captionRun->baseline.y()) << names;
        EXPECT_GE(namesRun->baseline.x(), captionRun->end) << names;
    }
    // Both names start at the same column.
    EXPECT_EQ(run("First Co  Term A")->baseline.x(), run("Second Co  Term B")->baseline.x());
}

TEST_F(IacaTest, ReportSummaryItemFollowsTheSummaryBoxAndDecidesThePrintedSummary) {
    settings->xa_end_age = 50;
    settings->xa_summ_age = 45;
    settings->xa_tax_rate = 25;
    settings->xa_interest_rate = 8;
    auto printsSummary = [&](const IacaReportModel& model) {
        printer.Clear();
        const int pages = model.Record(printer, CalculatorReportPage{});
        EXPECT_GT(pages, 0);
        QString text;
        for (int page = 1; page <= pages; ++page) text += printer.GetPages(page).Text();
        return text.contains("opportunity cost");
    };

    IacaReportModel model(*settings);
    EXPECT_EQ(model.Record(printer, CalculatorReportPage{}), 0);  // nothing built yet
    model.SetupGrid(false);
    EXPECT_FALSE(model.summaryEnabled);
    EXPECT_FALSE(model.SummaryShown());
    EXPECT_EQ(model.RowCount(), 11u);
    EXPECT_TRUE(model.AfterTaxShown());
    EXPECT_EQ(model.AfterTaxLabel(), "After Tax Rate: 6.00%");
    EXPECT_FALSE(printsSummary(model));

    model.SetupGrid(true);
    EXPECT_TRUE(model.SummaryShown());
    EXPECT_EQ(model.SummaryLines().size(), 10u);
    EXPECT_TRUE(printsSummary(model));
    model.SummaryClick();  // unticked by the user: hidden and not printed
    EXPECT_FALSE(model.SummaryShown());
    EXPECT_FALSE(printsSummary(model));
    model.SetupGrid(true);  // a rebuild keeps the user's choice
    EXPECT_FALSE(model.summaryChecked);
    model.SetupGrid(false);
    model.SummaryClick();  // disabled: no effect
    EXPECT_FALSE(model.summaryChecked);
    model.SetupGrid(true);  // back from a run without the summary: ticked again
    EXPECT_TRUE(model.SummaryShown());
}

namespace {

// A blank narrower than a digit, as in a proportional font.
class ProportionalMeasurer : public TextMeasurer {
public:
    void SetResolution(int, int) override {}
    double Width(const QFont&, const QString& text) override {
        double width = 0;
        for (QChar c : text) width += c == ' ' ? 7 : c.isDigit() ? 14 : 12;
        return width;
    }
    double Ascent(const QFont&) override { return 30; }
};

}  // namespace

// The printed summary's amounts end in one column and the totals' captions
// in another, in a proportional font as in a fixed one.
TEST_F(IacaTest, PrintedSummaryLinesUpItsAmounts) {
    printer.SetTextMeasurer(std::make_unique<ProportionalMeasurer>());
    settings->xa_interest_rate = 4;
    settings->xa_end_age = 55;
    settings->xa_summ_age = 50;
    std::strcpy(settings->xa_1_sum_CSV, "00,086,500");
    Schedule(0, {{57, 1450}});
    Schedule(1, {{57, 975}});
    IacaAnalysis analysis(*settings, true);
    IacaReport report(printer, CalculatorReportPage{});
    const std::vector<PageText> texts = TextsOf(printer.GetPages(report.Record(analysis)));
    // Where a run ends as the measurer measured it.
    auto end = [](const PageText& piece) {
        return piece.baseline.x() + ProportionalMeasurer().Width(QFont(), piece.text);
    };
    // The caption's line: where the caption's run ends, and where its last run ends.
    auto line = [&texts, &end](const std::string& caption) {
        double y = -1, captionEnd = -1, lineEnd = -1;
        for (const PageText& piece : texts) {
            std::string text = piece.text.toStdString();
            if (text.starts_with("LESS")) text.erase(0, 4);
            text.erase(0, text.find_first_not_of(' '));
            if (text.starts_with(caption) &&
                text.find_first_not_of(" 0123456789,.-", caption.size()) == std::string::npos) {
                y = piece.baseline.y();
                captionEnd = end(piece);
            }
        }
        for (const PageText& piece : texts)
            if (piece.baseline.y() == y) lineEnd = std::max(lineEnd, end(piece));
        return std::pair{captionEnd, lineEnd};
    };
    const auto cash1 = line("Product 1 Cash Value at 50");
    const auto cash2 = line("Product 2 Cash Value at 50");
    const auto difference = line("Difference");
    const auto total = line("Total Difference");
    ASSERT_GT(cash1.second, 0);
    EXPECT_DOUBLE_EQ(cash2.second, cash1.second);
    EXPECT_DOUBLE_EQ(difference.second, cash1.second);
    EXPECT_DOUBLE_EQ(total.second, cash1.second);
    EXPECT_DOUBLE_EQ(total.first, difference.first);
    EXPECT_LT(difference.first, difference.second);
}
