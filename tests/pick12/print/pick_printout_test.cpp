// The Pick 12 printout recorded on the fixed test printer with the
// fixed-pitch measurer (every character 12 pixels, text 37.5 pixels high):
// headings, the grid's years per page, legend, grid lines, the summary of
// policies and the PVAC table, read back from the recorded display lists.
// One document is also written as PDF with the real measurer.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/exception_error.h"
#include "frame/core/program_context.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_print_options.h"
#include "pick12/print/pick_printout.h"
#include "pick12/windows/pick_cell_painter.h"
#include "print/pages/page_printer.h"
#include "tests/pick12/core/fake_pick12_store.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

class PickPrintoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        printer = std::make_unique<TPagePrinter>(device);
        // The text pages are signed by the agency, with no agent and no date.
        printer->printedBy = [] {
            PrintedBy by;
            by.agency = "Harbour Insurance Brokers";
            return by;
        };
        printer->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer->SetShowProgress(false);
        for (auto set : {&TPagePrinter::SetMarginLeft, &TPagePrinter::SetMarginRight, &TPagePrinter::SetMarginTop,
                         &TPagePrinter::SetMarginBottom})
            (printer.get()->*set)(0.5);
        options.SetupFlags();
        style = PickPrintStyleFallback();
        style.printer.yearsPerPage = 10;
        File(3);
        settings.agency = "Harbour Insurance Brokers";
        settings.printDate = "December 16, 2026";
        settings.stateText = "Illinois";
        settings.malePref = "Male Non-Smoker";
        settings.supportPhone = "1-800-555-0199";
        std::strcpy(settings.header.ClientName, "Pat Client");
        std::strcpy(settings.header.AgentName, "Alex Agent");
        std::memcpy(settings.header.FaceAmount, "00250000", 8);
        settings.header.ActualAge = 35;
        settings.header.NearestAge = 35;
    }

    // Columns 1..n filed; column c costs 100 + 10c a year, rising by 5 from
    // year 11; its PVAC over 20 years is 1,000 + c.
    void File(int n) {
        settings.products.clear();
        for (int c = 0; c < n; ++c) {
            const std::string company = "Company " + std::to_string(c + 1);
            const std::string product = "Term Plan " + std::to_string(c + 1);
            store.File(0, c, company.c_str(), product.c_str());
            for (int y = 0; y < 60; ++y) store.results.Results[c][y] = 100 + 10 * c + (y >= 10 ? 5 : 0);
            for (int g = 0; g < 12; ++g) store.results.Indices[c][g] = 1000 + c, store.results.Accums[c][g] = 500;
            store.results.Display[c] = 1;
            store.results.GuarFor[c] = 10;
            store.results.RenAge[c] = 85;
            std::strcpy(store.results._Title[c], "10 Year");
            settings.products.push_back({company, product, "Preferred", " Pf"});
        }
        settings.columns = n;
    }

    // Records the document of the plan for years to print.
    PickPagePlan Record(int years, PickPlanInput input = {}, bool guide = false, bool disclosure = false) {
        printOptions.SetSpinValue(years);
        grid = std::make_unique<PickGridModel>(store, options, context);
        grid->Load(settings.columns, std::vector<bool>(static_cast<size_t>(settings.columns), true));
        grid->YearsToPrint() = years;
        grid->Refresh();
        input.yearsToPrint = years;
        input.yearsPerPage = style.printer.yearsPerPage;
        input.columns = settings.columns;
        input.portrait = style.printer.portrait;
        const PickPagePlan plan = PickPagePlan::Make(input);
        PickPrintout::Hooks hooks;
        // The fixed-pitch measurer gives every font one height, so the page's
        // text height means something only with the device's measurer.
        const auto sized = [this](int pixels) {
            return sizeCellsByPage && pixels > 0 ? cellStyle.AtPixels(pixels) : cellStyle;
        };
        hooks.paintCell = [sized](QPainter& painter, const QRect& rect, const PickCell& cell, bool year, int pixels) {
            PaintPickCell(painter, rect, cell, sized(pixels), year);
        };
        if (sizeCellsByPage)
            hooks.cellWidth = [sized](QPainter& painter, const PickCell& cell, bool year, int pixels) {
                return PickCellWidthNeeded(painter, cell, sized(pixels), year);
            };
        hooks.setGuaranteed = [this](bool guaranteed) {
            guaranteedCalls.push_back(guaranteed);
            grid->SetGuaranteed(guaranteed);
            grid->Refresh();
        };
        hooks.guideOrDisclosure = [this](bool guide) {
            guidePages.push_back(guide);
            printer->TextOut(0, 0, guide ? "guide" : "disclosure");
        };
        PickPrintout printout(*printer, store, *grid, options, printOptions, style, settings, hooks);
        printout.Record(plan, guide, disclosure);
        return plan;
    }

    std::vector<PageText> Texts(int page) { return TextsOf(printer->GetPages(page)); }
    std::optional<PageText> Find(int page, const std::string& text) {
        for (const PageText& t : Texts(page))
            if (t.text == Shown(text)) return t;
        return std::nullopt;
    }
    bool Has(int page, const std::string& text) { return Find(page, text).has_value(); }
    // All texts of the page joined by "|".
    std::string Joined(int page) {
        std::string out;
        for (const PageText& t : Texts(page)) out += t.text.toStdString() + "|";
        return out;
    }
    std::vector<QLineF> Lines(int page) {
        std::vector<QLineF> out;
        for (const PageItem& item : printer->GetPages(page).items)
            if (const PageLines* l = std::get_if<PageLines>(&item)) out.insert(out.end(), l->lines.begin(), l->lines.end());
        return out;
    }

    // English printouts.
    const ProgramContext context{};
    FixedPrinter device;
    std::unique_ptr<TPagePrinter> printer;
    FakePick12Store store;
    PickDisplayOptions options;
    PickPrintOptions printOptions;
    PickStyleData style;
    PickPrintoutSettings settings;
    PickStyle cellStyle = PickStyle::DisplayDefaults();
    // Cells drawn at the page's text height and narrowed to their columns, as the window's printout does.
    bool sizeCellsByPage = false;
    std::unique_ptr<PickGridModel> grid;
    std::vector<bool> guaranteedCalls;
    std::vector<bool> guidePages;
};

TEST_F(PickPrintoutFixture, HeadingOfCurrentAndGuaranteedPages) {
    const PickPagePlan plan = Record(20);
    ASSERT_EQ(printer->GetPageCount(), 4);
    ASSERT_EQ(plan.GuarPage, 3);
    // Landscape letter at 300 dpi less half-inch margins: 3000 pixels wide,
    // starting 75 pixels in (the quarter-inch gutter taken off).
    const int x0 = printer->StartingLeft(), x1 = x0 + printer->PixelPrintWidth();
    const std::optional<PageText> date = Find(1, "December 16, 2026");
    ASSERT_TRUE(date);
    // Right-aligned by the measured width: 17 characters.
    EXPECT_EQ(date->baseline.x(), x1 - 17 * 12);
    EXPECT_EQ(Find(1, "Harbour Insurance Brokers")->baseline.x(), x0);
    // "Pick ## Policy Analysis - " is 26 characters: the page number follows at 26 x 12.
    EXPECT_EQ(Find(1, "Page 1 of 4")->baseline.x(), x0 + 26 * 12);
    // The kind after the width of "Page 1 of 4    " (15 characters).
    EXPECT_EQ(Find(1, "(CURRENT Annual Premiums)")->baseline.x(), x0 + 26 * 12 + 15 * 12);
    EXPECT_TRUE(Has(1, "Guaranteed Premiums are Shown on Page 3"));
    EXPECT_TRUE(Has(1, "Prepared for Pat Client by Alex Agent"));
    EXPECT_TRUE(Has(1, "Face Amount: $250,000  Age Last: 35  Nearest: 35   Male Non-Smoker"));
    EXPECT_EQ(Find(1, "Illinois")->baseline.x(), x1 - 8 * 12);
    EXPECT_TRUE(Has(3, "(GUARANTEED Maximum Annual Premiums)"));
    EXPECT_TRUE(Has(3, "Page 3 of 4"));
    EXPECT_FALSE(Has(3, "Guaranteed Premiums are Shown on Page 3"));
    // The box is cleared for current pages and checked for guaranteed ones.
    EXPECT_EQ(guaranteedCalls, (std::vector<bool>{false, false, true, true}));
    // The product list: company and product, then the code.
    EXPECT_TRUE(Has(1, "Company 2 - Term Plan 2"));
    EXPECT_TRUE(Has(1, " Pf"));
}

// Twelve products of long names listed side by side above the grid: each
// name ends before its code, the font narrowing to fit where the style
// allows, the name ending in an ellipsis where the font keeps its size.
TEST_F(PickPrintoutFixture, ProductListNamesEndBeforeTheirCodes) {
    printer->SetTextMeasurer(MakeDeviceTextMeasurer());
    style.printer.portrait = true;
    for (const bool variableFontSize : {true, false}) {
        SCOPED_TRACE(variableFontSize ? "variable font size" : "fixed font size");
        style.printer.variableFontSize = variableFontSize;
        File(12);
        for (PickPrintProduct& product : settings.products) {
            product.company = "Bramblewood Assurance Company of America";
            product.product = "Bramblewood Survivorship Universal Life 20";
        }
        Record(10);
        std::map<int, std::vector<PageText>> lines;
        for (const PageText& t : Texts(1))
            if (t.text == " Pf" || t.text.startsWith("Bramblewood"))
                lines[static_cast<int>(std::lround(t.baseline.y()))].push_back(t);
        ASSERT_EQ(lines.size(), 6u);
        for (auto& [y, line] : lines) {
            std::sort(line.begin(), line.end(), [](const PageText& a, const PageText& b) { return a.baseline.x() < b.baseline.x(); });
            ASSERT_EQ(line.size(), 4u) << "line at " << y;
            for (size_t name : {size_t{0}, size_t{2}}) {
                EXPECT_TRUE(line[name].text.startsWith("Bramblewood")) << line[name].text.toStdString();
                EXPECT_EQ(line[name + 1].text, " Pf");
                EXPECT_LE(line[name].end, line[name + 1].baseline.x()) << line[name].text.toStdString();
            }
        }
        if (!variableFontSize) {
            EXPECT_TRUE(lines.begin()->second[0].text.endsWith(QChar(0x2026)));
        }
    }
}

// A French printout words its heading in French, whatever language the
// program's windows are in.
TEST_F(PickPrintoutFixture, FrenchHeadingOfCurrentAndGuaranteedPages) {
    settings.french = true;
    const PickPagePlan plan = Record(20);
    ASSERT_EQ(printer->GetPageCount(), 4);
    ASSERT_EQ(plan.GuarPage, 3);
    EXPECT_TRUE(Has(1, "Page 1 de 4")) << Joined(1);
    EXPECT_FALSE(Has(1, "Page 1 of 4"));
    EXPECT_TRUE(Has(1, "(primes Annuelle courant)")) << Joined(1);
    EXPECT_TRUE(Has(1, "Primes garantis sont sur page 3"));
    EXPECT_TRUE(Has(3, "(Maximums primes Annuelle garanties)")) << Joined(3);
    EXPECT_EQ(Joined(1).find("Guaranteed Premiums"), std::string::npos);
}

TEST_F(PickPrintoutFixture, MultiLifeHeadingNamesBothClients) {
    settings.clientView = 2;
    settings.client1Name = "Pat Client";
    settings.client2Name = "Sam Client";
    settings.client1Info = "Pat Client  $250,000  Age 35";
    settings.client2Info = "Sam Client  $250,000  Age 33";
    Record(10);
    const int x0 = printer->StartingLeft();
    // "Prepared for " is 13 characters, the longer name 10, then a gap of 2:
    // each name once, the descriptions in a column after them.
    EXPECT_EQ(Find(1, "Prepared for Pat Client")->baseline.x(), x0);
    EXPECT_EQ(Find(1, "$250,000  Age 35 by Alex Agent")->baseline.x(), x0 + 25 * 12);
    const std::optional<PageText> second = Find(1, "Sam Client");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->baseline.x(), x0 + 13 * 12);
    EXPECT_EQ(Find(1, "$250,000  Age 33")->baseline.x(), x0 + 25 * 12);
    const std::string page = Joined(1);
    for (const char* name : {"Pat Client", "Sam Client"})
        EXPECT_EQ(page.find(name), page.rfind(name)) << name << " twice: " << page;
    EXPECT_FALSE(Has(1, "Face Amount: $250,000  Age Last: 35  Nearest: 35   Male Non-Smoker"));
}

// The client lines share their first line with the right-aligned state text:
// long descriptions narrow so that they end before it, with the real widths
// of the heading font (the fixed pitch never narrows).
TEST_F(PickPrintoutFixture, ClientLinesEndBeforeTheStateText) {
    printer->SetTextMeasurer(MakeDeviceTextMeasurer());
    settings.stateText = "Quote all states";
    settings.client1Name = "Pat Doe";
    settings.client2Name = "Sam Doe";
    settings.client1Info = "Pat Doe  $500,000  Age Last: 45  Nearest 45  Male  Non-Smoker";
    settings.client2Info = "Sam Doe  $250,000  Age Last: 40  Nearest 40  Female  Non-Smoker";
    const struct {
        bool portrait;
        int view;
        const char *client, *agent;
    } cases[] = {{true, 2, "Pat Doe", "Demo Agent"},
                 {false, 2, "Pat Doe", "Demo Agent"},
                 {true, 0, "Patricia Alexandra Whitfield-Smythe Does", "Alexander Montgomery Fitzwilliam-Harris"},
                 {false, 0, "Pat Doe", "Demo Agent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.portrait ? "portrait" : "landscape") + ", view " + std::to_string(c.view));
        style.printer.portrait = c.portrait;
        settings.clientView = c.view;
        std::strcpy(settings.header.ClientName, c.client);
        std::strcpy(settings.header.AgentName, c.agent);
        Record(10);
        const std::optional<PageText> state = Find(1, "Quote all states");
        ASSERT_TRUE(state);
        EXPECT_NEAR(state->end, printer->StartingLeft() + printer->PixelPrintWidth(), 1);
        int before = 0;
        for (const PageText& t : Texts(1)) {
            // The same line: a narrowed font keeps the baseline to the pixel.
            if (std::abs(t.baseline.y() - state->baseline.y()) > 1 || t.text == state->text) continue;
            ++before;
            EXPECT_LE(t.end, state->baseline.x()) << t.text.toStdString();
        }
        EXPECT_GE(before, 1) << Joined(1);
        if (c.view == 2) {
            // The two descriptions still stand in one column.
            const std::optional<PageText> first = Find(1, "$500,000  Age Last: 45  Nearest 45  Male  Non-Smoker by Demo Agent");
            const std::optional<PageText> second = Find(1, "$250,000  Age Last: 40  Nearest 40  Female  Non-Smoker");
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->baseline.x(), second->baseline.x());
        }
        if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES")) {
            printer->PrntToPdf = true;
            printer->SetFileName(std::string(samples) + "/pick12-heading-" + (c.portrait ? "portrait" : "landscape") +
                                 "-view" + std::to_string(c.view) + ".pdf");
            EXPECT_TRUE(printer->Print());
            printer->PrntToPdf = false;
        }
    }
}

TEST_F(PickPrintoutFixture, GuideThenDisclosureAfterTheComparison) {
    const PickPagePlan plan = Record(10, {}, true, true);
    ASSERT_EQ(plan.NumPages, 2);
    ASSERT_EQ(printer->GetPageCount(), 4);
    EXPECT_EQ(guidePages, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Has(3, "guide"));
    EXPECT_TRUE(Has(4, "disclosure"));
}

TEST_F(PickPrintoutFixture, YearsRunOnAcrossPages) {
    Record(25);
    ASSERT_EQ(printer->GetPageCount(), 6);
    for (int year = 1; year <= 10; ++year) EXPECT_TRUE(Has(1, std::to_string(year))) << year;
    EXPECT_FALSE(Has(1, "11"));
    EXPECT_TRUE(Has(2, "11"));
    EXPECT_TRUE(Has(2, "20"));
    for (int year = 21; year <= 25; ++year) EXPECT_TRUE(Has(3, std::to_string(year))) << year;
    EXPECT_FALSE(Has(3, "20"));
    // Year 11's premium has risen by 5; the guaranteed run starts again at year 1.
    EXPECT_TRUE(Has(2, "115.00"));
    EXPECT_TRUE(Has(4, "1"));
    EXPECT_TRUE(Has(4, "Guar."));
}

TEST_F(PickPrintoutFixture, LegendLinesOnlyForWhatTheGridDrew) {
    Record(10);
    // The summary rows point to their legend line on paper, not on screen.
    EXPECT_TRUE(Has(1, " PVAC **"));
    EXPECT_FALSE(Has(1, " PVAC"));
    EXPECT_EQ(grid->Cell(0, 7).text, " PVAC");
    EXPECT_TRUE(Has(1, "Legend:"));
    EXPECT_TRUE(Has(1, "** PVAC is the \"Present Value Accumulated Cost\" of the premiums based"));
    EXPECT_TRUE(Has(1, "upon a present value of 3.50% (interest or growth of  7.00% less 50.00% tax)"));
    EXPECT_FALSE(Has(1, "** index refers to the Interest Adjusted Payment Index which reflects"));
    EXPECT_FALSE(Has(1, "* indicates a rate with a projected value (not guaranteed)"));
    EXPECT_TRUE(Has(1, "NOTE: Every effort has been made to assure the accuracy of this information"));

    options.pvac.checked = false;
    options.index.checked = true;
    options.taxRate = 0;
    store.results.AstResult[1][2] = '*';
    Record(10);
    EXPECT_TRUE(Has(1, "Index **"));
    EXPECT_TRUE(Has(1, "** index refers to the Interest Adjusted Payment Index which reflects"));
    EXPECT_TRUE(Has(1, "the average cost per thousand based upon an interest rate of 5%"));
    EXPECT_TRUE(Has(1, "* indicates a rate with a projected value (not guaranteed)"));
    EXPECT_FALSE(Has(1, "** PVAC is the \"Present Value Accumulated Cost\" of the premiums based"));

    options.show5Summary.checked = false;
    options.SetupFlags();
    store.results.AstResult[1][2] = ' ';
    Record(10);
    EXPECT_FALSE(Has(1, "Legend:"));
}

// The footer keeps to the room the margins leave: its legend and notes never
// print over each other, and every line ends inside the page's printable
// width and height, with wide margins as with narrow ones, in both
// orientations.
// Characters as wide as a font's at 300 pixels an inch: 2.1 pixels a point.
class PointSizeMeasurer : public TextMeasurer {
public:
    static double Width(double points, qsizetype characters) { return 2.1 * points * static_cast<double>(characters); }
    void SetResolution(int, int) override {}
    double Width(const QFont& font, const QString& text) override { return Width(font.pointSizeF(), text.size()); }
    double Ascent(const QFont&) override { return 30; }
};

TEST_F(PickPrintoutFixture, FooterBlocksFitTheRoomTheMarginsLeave) {
    printer->SetTextMeasurer(std::make_unique<PointSizeMeasurer>());
    store.results.AstResult[1][2] = '*';
    struct Margins {
        double left, top, right, bottom;
    };
    for (const Margins m : {Margins{0.5, 0.5, 0.5, 0.5}, Margins{0.3, 0.3, 2.5, 2.5}}) {
        for (const bool portrait : {false, true}) {
            SCOPED_TRACE(std::to_string(m.right) + (portrait ? " portrait" : " landscape"));
            style.printer.portrait = portrait;
            printer->SetOrientation(portrait ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape);
            printer->SetMarginLeft(m.left);
            printer->SetMarginTop(m.top);
            printer->SetMarginRight(m.right);
            printer->SetMarginBottom(m.bottom);
            Record(10);
            const double left = printer->StartingLeft(), right = left + printer->PixelPrintWidth();
            const double bottom = printer->StartingTop() + printer->PixelPrintHeight();
            std::vector<PageText> footer;
            for (const PageText& t : Texts(1)) {
                const std::string text = t.text.toStdString();
                if (text.rfind("NOTE:", 0) == 0 || text.rfind("but we cannot", 0) == 0 || text.rfind("Legend:", 0) == 0 ||
                    text.rfind("** PVAC", 0) == 0 || text.rfind("upon a present", 0) == 0 || text.rfind("* indicates", 0) == 0)
                    footer.push_back(t);
            }
            ASSERT_EQ(footer.size(), 6u);
            // Widths as the measurer gives them, in the font each text was drawn in.
            const RecordedPage& page = printer->GetPages(1);
            const auto end = [&page](const PageText& t) {
                return t.baseline.x() + PointSizeMeasurer::Width(page.states[static_cast<size_t>(t.state)].font.pointSizeF(), t.text.size());
            };
            for (const PageText& t : footer) {
                EXPECT_GE(t.baseline.x(), left) << t.text.toStdString();
                EXPECT_LE(end(t), right + 1) << t.text.toStdString();
                EXPECT_LE(t.baseline.y(), bottom) << t.text.toStdString();
                for (const PageText& other : footer) {
                    if (&other == &t || other.baseline.y() != t.baseline.y()) continue;
                    EXPECT_TRUE(other.baseline.x() >= end(t) || end(other) <= t.baseline.x())
                        << t.text.toStdString() << " | " << other.text.toStdString();
                }
            }
        }
    }
}

TEST_F(PickPrintoutFixture, NoHorizontalGridLinesLeavesNoLineAcrossTheGrid) {
    const auto acrossGrid = [this] {
        const double x0 = printer->StartingLeft(), x1 = x0 + printer->PixelPrintWidth();
        const std::optional<PageText> year = Find(1, " Year ");
        if (!year) return -1;
        for (const QLineF& line : Lines(1)) std::printf("line %g %g %g %g top %g\n", line.x1(), line.y1(), line.x2(), line.y2(), year->baseline.y());
        const double top = year->baseline.y();
        int count = 0;
        for (const QLineF& line : Lines(1))
            if (line.y1() == line.y2() && line.y1() > top && line.x1() == x0 && line.x2() == x1) ++count;
        return count;
    };
    style.printer.horizontalGrid = true;
    Record(10);
    // Under "Year", years 5 and 10, "Accum." and "PVAC" twice.
    EXPECT_EQ(acrossGrid(), 7);
    style.printer.horizontalGridAll = true;
    Record(10);
    EXPECT_EQ(acrossGrid(), 15);
    style.printer.horizontalGrid = style.printer.horizontalGridAll = false;
    Record(10);
    EXPECT_EQ(acrossGrid(), 0);
}

TEST_F(PickPrintoutFixture, SummaryOfPoliciesSplitsInPortraitOnly) {
    File(10);
    printOptions.bestRatings = false;
    PickPlanInput input;
    input.summary = true;
    style.printer.portrait = true;
    style.printer.yearsPerPage = 20;
    const PickPagePlan portrait = Record(20, input);
    ASSERT_EQ(portrait.SumPage1, 3);
    ASSERT_EQ(portrait.SumPage2, 4);
    // Both halves are headed as the summary, never as a page of premiums.
    for (int p : {3, 4}) {
        EXPECT_TRUE(Has(p, "(Summary of Policies)")) << p;
        EXPECT_FALSE(Has(p, "Premiums)")) << p;
    }
    const std::string first = Joined(3), second = Joined(4);
    for (int item = 1; item <= 8; ++item) EXPECT_NE(first.find(std::to_string(item) + "-|"), std::string::npos) << item;
    EXPECT_EQ(first.find("|9-|"), std::string::npos);
    EXPECT_NE(second.find("9-|"), std::string::npos);
    EXPECT_NE(second.find("10-|"), std::string::npos);
    EXPECT_EQ(second.find("|1-|"), std::string::npos);
    EXPECT_NE(first.find("Company 8"), std::string::npos);
    EXPECT_NE(second.find("Company 10"), std::string::npos);

    // Eight products fill the first page: no second page without a product.
    File(8);
    const PickPagePlan eight = Record(20, input);
    ASSERT_EQ(eight.NumPages, 3);
    EXPECT_NE(Joined(3).find("|8-|"), std::string::npos);
    File(10);

    style.printer.portrait = false;
    const PickPagePlan landscape = Record(20, input);
    ASSERT_EQ(landscape.NumPages, 3);
    ASSERT_EQ(landscape.SumPage2, -1);
    const std::optional<PageText> one = Find(3, "1-");
    const std::optional<PageText> seven = Find(3, "7-");
    ASSERT_TRUE(one && seven);
    EXPECT_GT(seven->baseline.x(), one->baseline.x() + 1000);
    EXPECT_DOUBLE_EQ(seven->baseline.y(), one->baseline.y());
    EXPECT_TRUE(Has(3, "10-"));
    EXPECT_FALSE(Has(3, "11-"));

    // Each client's summary, both halves in portrait, is headed as the summary.
    input.individualClients = true;
    for (const bool portrait : {false, true}) {
        style.printer.portrait = portrait;
        const PickPagePlan individual = Record(20, input);
        ASSERT_EQ(individual.NumPages - individual.SumPage1 + 1, portrait ? 6 : 3);
        for (int p = individual.SumPage1; p <= individual.NumPages; ++p) {
            EXPECT_TRUE(Has(p, "(Summary of Policies)")) << p;
            EXPECT_FALSE(Has(p, "Premiums)")) << p;
        }
    }
}

TEST_F(PickPrintoutFixture, ModalLineInMonthlyModeListsTheOtherModes) {
    printOptions.modalPrem = true;
    printOptions.bestRatings = false;
    options.SetMode(12);
    // Column 1's first-year premium in each mode: annual 100, monthly 9,
    // quarterly 26, semi-annual 51.
    store.modePremium = {{2, 100}, {24, 9}, {8, 26}, {4, 51}};
    PickPlanInput input;
    input.summary = true;
    Record(10, input);
    const std::string page = Joined(3);
    EXPECT_NE(page.find("Other Modes:  Annual $100.00, Quarterly $26.00, Semi-Annual $51.00"), std::string::npos)
        << page;
    EXPECT_NE(page.find("10 Year level term with a monthly premium of $9.00 guaranteed for 10 years"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Renewable to 85    (age last)"), std::string::npos) << page;
}

TEST_F(PickPrintoutFixture, PvacTableByCapitalPremiumAndInterest) {
    PickPlanInput input;
    input.pvacPage = true;
    style.printer.portrait = true;
    Record(10, input);
    const std::string page = Joined(3);
    EXPECT_NE(page.find("PVAC - Summary and Explanation"), std::string::npos) << page;
    EXPECT_NE(page.find("Initial Capital $1,000.00"), std::string::npos) << page;
    // 7% less 50% tax: 3.5% after tax. Year 1: 1,000 - 100 = 900 left, earning
    // 31.50; year 2 starts with 931.50, leaves 831.50 and earns 29.1025 -> 29.10;
    // year 3 starts with 860.60.
    EXPECT_NE(page.find("  1       $1,000.00      $100.00               $900.00"), std::string::npos) << page;
    EXPECT_NE(page.find("       $31.50"), std::string::npos) << page;
    EXPECT_NE(page.find("  2         $931.50      $100.00               $831.50"), std::string::npos) << page;
    EXPECT_NE(page.find("       $29.10"), std::string::npos) << page;
    EXPECT_NE(page.find("  3         $860.60"), std::string::npos) << page;
    EXPECT_NE(page.find("As you can see, the PVAC is a good indication of the total real cost of"), std::string::npos);
}

// Without interest the capital runs out with the last premium: column 1 pays
// 10 x 100 + 10 x 105 = 2,050, so a capital a thousandth short leaves -0.001,
// which prints as $0.00, not "-$0.00".
TEST_F(PickPrintoutFixture, PvacTableLeavesNoSignedZero) {
    options.interestRate = options.taxRate = 0;
    store.results.Indices[0][3] = 2049.999;
    PickPlanInput input;
    input.pvacPage = true;
    style.printer.portrait = true;
    Record(10, input);
    const std::string page = Joined(3);
    EXPECT_NE(page.find(" 20         $105.00      $105.00                 $0.00"), std::string::npos) << page;
    EXPECT_EQ(page.find("-$0.00"), std::string::npos) << page;
}

TEST_F(PickPrintoutFixture, PageWithoutRowsStopsTheDocumentWithTheSupportNumber) {
    printOptions.SetSpinValue(10);
    grid = std::make_unique<PickGridModel>(store, options, context);
    PickPagePlan plan = PickPagePlan::Make({10, 10, false, false, false, false, 3, false});
    // A plan that asks for a third run of years that do not exist.
    plan.NumPages = 4;
    plan.GuarPage = 4;
    plan.RunPages = 3;
    PickPrintout printout(*printer, store, *grid, options, printOptions, style, settings, {});
    try {
        printout.Record(plan, false, false);
        FAIL() << "no exception";
    } catch (const ExceptionError& error) {
        EXPECT_TRUE(error == "Print Parameters caused divide by zero error. Please call Vellomark at 1-800-555-0199 "
                             "so we can correct this bug");
    }
    EXPECT_FALSE(printer->GetPrinting());
    EXPECT_EQ(printer->GetPageCount(), 0);
}

// Twelve columns of four-figure premiums in the print style's fonts, on the
// page recorder's display list: each figure and year label drawn whole inside
// its cell (the fonts narrow to fit), every heading starting inside its cell
// so its column number shows and ending inside it in an ellipsis, a blank
// or more before the next heading.
TEST_F(PickPrintoutFixture, TwelveColumnsPrintEveryFigureWholeInItsCell) {
    printer->SetTextMeasurer(MakeDeviceTextMeasurer());
    cellStyle = PickStyle::From(style);
    sizeCellsByPage = true;
    const struct {
        bool portrait, variableFontSize;
    } layouts[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(std::string(layout.portrait ? "portrait" : "landscape") +
                     (layout.variableFontSize ? ", variable font size" : ""));
        style.printer.portrait = layout.portrait;
        style.printer.variableFontSize = layout.variableFontSize;
        File(12);
        for (int c = 0; c < 12; ++c) {
            std::strcpy(store.results.TitleG[c], "20 Yr Level Term");
            for (int y = 0; y < 60; ++y) store.results.Results[c][y] = c % 2 ? 2227.5 : 427.5;
            for (int g = 0; g < 12; ++g) store.results.Accums[c][g] = 11137.5;
        }
        Record(10);
        const RecordedPage& page = printer->GetPages(1);
        const int x0 = printer->StartingLeft();
        const int unit = printer->PixelPrintWidth() / 13;
        int figures = 0, headings = 0;
        const PageText* previousHeading = nullptr;
        for (const PageText& t : TextsOf(page)) {
            const std::string text = t.text.toStdString();
            const bool figure = text == "427.50" || text == "2,227.50" || text == "11,137.50" || text == "Accum.";
            const bool heading = text.find(") 20") != std::string::npos;
            if (!figure && !heading) continue;
            const int column = static_cast<int>((t.baseline.x() - x0) / unit);
            const double left = x0 + column * unit, right = left + unit;
            EXPECT_GE(t.baseline.x(), left + PickCellInset - 1) << text << " in column " << column;
            if (figure) {
                ++figures;
                EXPECT_LE(t.end, right - PickCellInset + 1) << text << " in column " << column;
            } else {
                ++headings;
                EXPECT_LE(t.end, right - PickCellInset + 1) << text << " in column " << column;
                EXPECT_EQ(t.text.back(), QChar(0x2026)) << text;
                if (previousHeading) {
                    const PageState& state = page.states[static_cast<size_t>(t.state)];
                    QFont font = state.font;
                    font.setPixelSize(static_cast<int>(std::lround(state.fontPixels)));
                    EXPECT_GE(t.baseline.x() - previousHeading->end, QFontMetricsF(font).horizontalAdvance(' ') - 1)
                        << previousHeading->text.toStdString() << " and " << text;
                }
                previousHeading = &t;
            }
        }
        // Ten years and two accumulation rows in twelve columns, and the year column's labels.
        EXPECT_EQ(figures, 12 * 12 + 2);
        EXPECT_EQ(headings, 12);
        if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES")) {
            printer->PrntToPdf = true;
            printer->SetFileName(std::string(samples) + "/pick12-twelve-" + (layout.portrait ? "portrait" : "landscape") +
                                 (layout.variableFontSize ? "" : "-fixed") + ".pdf");
            EXPECT_TRUE(printer->Print());
            printer->PrntToPdf = false;
        }
    }
}

TEST_F(PickPrintoutFixture, ThreeProductsAsPdf) {
    printer->SetTextMeasurer(MakeDeviceTextMeasurer());
    PickPlanInput input;
    input.summary = true;
    Record(20, input);
    ASSERT_EQ(printer->GetPageCount(), 5);
    TempFolder folder;
    printer->PrntToPdf = true;
    printer->SetFileName(folder.PathOf("pick12.pdf"));
    ASSERT_TRUE(printer->Print());
    const std::string text = RunCommand("pdftotext -layout '" + folder.PathOf("pick12.pdf") + "' -");
    for (const char* expected : {"Company 1 - Term Plan 1", "Company 3 - Term Plan 3", "Page 1 of 5",
                                 "(CURRENT Annual Premiums)", "Summary of Policies", "Prepared for Pat Client"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        std::filesystem::copy_file(folder.PathOf("pick12.pdf"), std::string(samples) + "/pick12.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

// Printed to a text file: the same pages as lines of text, the date and the
// right half of the product list at their text columns, each cell right-aligned
// in 13 characters, no year lines.
TEST_F(PickPrintoutFixture, TextFileLinesUpTheHeadingListAndCells) {
    TempFolder folder;
    const auto write = [&](int columns, bool portrait) {
        File(columns);
        style.printer.portrait = portrait;
        style.printer.singleColumn = false;
        style.printer.horizontalGridAll = true;
        printer->SetFileName(folder.PathOf("proposal.txt"));
        printer->SetPrintToFile(true);
        Record(10);
        printer->SetPrintToFile(false);
        EXPECT_EQ(printer->GetPageCount(), 0);
        return folder.ReadFile("proposal.txt");
    };
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(text.substr(at, end - at));
        return out;
    };
    const auto field = [](const std::string& text) { return std::string(13 - text.size(), ' ') + text; };

    const std::vector<std::string> three = lines(write(3, false));
    ASSERT_GT(three.size(), 20u);
    EXPECT_EQ(three[0], "Harbour Insurance Brokers" + std::string(95 - 25 - 17, ' ') + "December 16, 2026");
    EXPECT_EQ(three[1], "Pick ## Policy Analysis - Page 1 of 2 (CURRENT Annual Premiums)");
    const auto row = std::find(three.begin(), three.end(), field("1") + field("100.00") + field("110.00") + field("120.00"));
    ASSERT_NE(row, three.end());
    EXPECT_EQ(row[-1], "") << "the line under the heading ends a text line";
    // Year 5 carries a line on paper, none in the file.
    EXPECT_EQ(row[4], field("5") + field("100.00") + field("110.00") + field("120.00"));
    EXPECT_EQ(row[5].substr(0, 13), field("Accum."));
    EXPECT_EQ(std::count(three.begin(), three.end(), "\f"), 1) << "two pages";
    // Headings as long as the field stay apart.
    std::strcpy(store.results.TitleG[0], "20 Yr Term");
    const std::vector<std::string> titled = lines(write(3, false));
    EXPECT_NE(std::find_if(titled.begin(), titled.end(),
                           [](const std::string& l) { return l.find(" 1) 20 Yr Term ") != std::string::npos; }),
              titled.end())
        << titled[9];

    // The date's column by orientation and width of the grid.
    struct Case {
        int columns;
        bool portrait;
        size_t dateEnd;
    };
    for (const Case& c : {Case{8, false, 184}, Case{8, true, 95}, Case{7, false, 95}}) {
        const std::vector<std::string> page = lines(write(c.columns, c.portrait));
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page[0].size(), c.dateEnd) << c.columns << (c.portrait ? " portrait" : " landscape");
        const auto first = std::find_if(page.begin(), page.end(),
                                        [](const std::string& l) { return l.rfind("Company 1 - ", 0) == 0; });
        ASSERT_NE(first, page.end());
        // Products 7 and 8 form the right half, from column 90.
        EXPECT_EQ(first->find("Company 7 - Term Plan 7"), 90u) << *first;
        if (c.columns == 8) {
            EXPECT_EQ(first[1].find("Company 8 - Term Plan 8"), 90u) << first[1];
        }
    }
}

}  // namespace
