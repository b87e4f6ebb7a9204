// The product detail pages: the class table gathered mode by mode from a
// stand-in window, and the pages as recorded.

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <stdexcept>

#include "frame/core/program_context.h"
#include "print/pages/print_fonts.h"
#include "print/text/print_text.h"
#include "quote/printouts/product_detail_classes.h"
#include "quote/printouts/product_detail_document.h"
#include "quote/printouts/product_detail_pages.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

// A family of five classes: two non-smoker, the separator, two smoker (the
// last not offered, "$0.01"). Premiums: base annual, half-yearly 52%,
// quarterly not offered, monthly 9%; the waiver adds 10%.
class FakeDetailWindow : public ProductDetailWindow {
public:
    ProductDetailChecks checks;
    bool includeWaivers = false;
    int appliedClass = 1;
    int productChanges = 0;
    int failAtChange = -1;
    std::vector<ProductDetailChecks> quotedWith;
    // The client combo's life; without a multi-life item the window quotes the first.
    int chosenClient = 0;
    int quotedClient = 0;

    ProductDetailChecks Checks() const override { return checks; }
    void SetChecks(const ProductDetailChecks& c) override { checks = c; }
    bool ModeEnabled(DetailMode mode) const override { return mode != DetailMode::Quarterly; }
    void SetIncludeWaiversInAnnualRateCat(bool include) override { includeWaivers = include; }
    void ProductChange() override {
        if (++productChanges == failAtChange) throw std::runtime_error("quote failed");
        quotedWith.push_back(checks);
        quotedClient = checks.multiLife1 || checks.multiLife2 ? chosenClient : 0;
    }
    void ApplyClass(int item) override { appliedClass = item; }
    void ReadDetail(int, TProdDetail& detail) override { detail.TotalPremium = Premium(1000); }
    std::vector<PopupRateClass> RateClasses(int) override {
        const bool waiverShown = checks.waivers && (!checks.annual || includeWaivers);
        auto caption = [&](const char* name, double annual, const char* mark) {
            const double premium = annual < 1 ? 0.01 : Premium(annual) * (waiverShown ? 1.1 : 1.0);
            char text[80];
            std::snprintf(text, sizeof text, "%-24s$%.2f%s", name, premium, mark);
            return std::string(text);
        };
        return {{caption("Preferred Plus NS", 1000, " !Go"), false},
                {caption("Preferred NS", 1200, ""), appliedClass == 1},
                {"-", false},
                {caption("Preferred Smoker", 2000, " !Nc"), false},
                {caption("Smoker", 0, ""), false}};
    }
    std::string GridCell(int row, int column) const override {
        if (row != 1) return {};
        const double base = Premium(1200);
        return std::to_string(static_cast<int>(column == 3 ? base * 0.1 : base * 1.1)) + ".00";
    }

private:
    // The second client pays twice the first's.
    double Premium(double annual) const {
        return (quotedClient == 1 ? 2 : 1) * (checks.monthly ? annual * 0.09 : checks.halfYearly ? annual * 0.52 : annual);
    }
};

const std::string& Text(const ProductDetailClassTable& table, size_t item, DetailMode mode, int waiver) {
    return table.items[item].text[static_cast<size_t>(mode)][static_cast<size_t>(waiver)];
}

TEST(ProductDetailClasses, EveryEnabledModeWithAndWithoutWaiver) {
    FakeDetailWindow window;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(window, 0, false, false);
    ASSERT_EQ(table.items.size(), 4u);
    EXPECT_TRUE(table.items[1].checked);
    EXPECT_EQ(table.Checked(), &table.items[1]);
    // 1,200 a year; 52% half-yearly; 9% monthly; the waiver adds 10%.
    EXPECT_EQ(Text(table, 1, DetailMode::Annual, 0), "Preferred NS            $1200.00");
    EXPECT_EQ(Text(table, 1, DetailMode::Annual, 1), "Preferred NS            $1320.00");
    EXPECT_EQ(Text(table, 1, DetailMode::HalfYearly, 0), "Preferred NS            $624.00");
    EXPECT_EQ(Text(table, 1, DetailMode::Monthly, 1), "Preferred NS            $118.80");
    // The quarterly mode is not offered: its captions are never stored.
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Text(table, i, DetailMode::Quarterly, 0).empty()) << i;
    // Health marks are removed; "$0.01" is emptied in modal modes only.
    EXPECT_EQ(Text(table, 0, DetailMode::Annual, 0), "Preferred Plus NS       $1000.00 ");
    EXPECT_EQ(Text(table, 2, DetailMode::Annual, 0), "Preferred Smoker        $2000.00 ");
    EXPECT_EQ(Text(table, 3, DetailMode::Annual, 0), "Smoker                  $0.01");
    EXPECT_TRUE(Text(table, 3, DetailMode::Monthly, 0).empty());
    EXPECT_EQ(table.waiver[0], "120.00");
    EXPECT_EQ(table.totalWithWaiver[0], "1320.00");
}

TEST(ProductDetailClasses, TheWindowKeepsItsModeWaiverAndClass) {
    FakeDetailWindow window;
    window.checks = {false, true, true, false, false, false, false};  // monthly with waivers
    window.appliedClass = 1;
    const ProductDetailChecks before = window.checks;
    ProductDetailClasses::Gather(window, 0, true, false);
    EXPECT_EQ(window.checks, before);
    EXPECT_FALSE(window.includeWaivers);
    EXPECT_EQ(window.appliedClass, 1);
    ASSERT_FALSE(window.quotedWith.empty());
    EXPECT_EQ(window.quotedWith.back(), before) << "the last quote shows the window's own mode";

    // Also when a quote fails on the way.
    FakeDetailWindow failing;
    failing.checks = before;
    failing.failAtChange = 3;
    EXPECT_THROW(ProductDetailClasses::Gather(failing, 0, true, false), std::runtime_error);
    EXPECT_EQ(failing.checks, before);
    EXPECT_EQ(failing.quotedWith.back(), before);
}

// The second client's page in multi-life mode: every mode is quoted for that
// client, so its class table and total are its own (twice the first's here).
TEST(ProductDetailClasses, MultiLifeQuotesTheChosenClientInEveryMode) {
    FakeDetailWindow window;
    window.checks.multiLife2 = true;
    window.chosenClient = 1;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(window, 1, false, false);
    for (const ProductDetailChecks& quoted : window.quotedWith) EXPECT_TRUE(quoted.multiLife2);
    ASSERT_NE(table.Checked(), nullptr);
    EXPECT_EQ(table.Checked()->text[0][0], "Preferred NS            $2400.00");
    EXPECT_EQ(Text(table, 1, DetailMode::Monthly, 0), "Preferred NS            $216.00");
    EXPECT_EQ(table.totalWithWaiver[0], "2640.00");
    EXPECT_TRUE(window.checks.multiLife2);
}

TEST(ProductDetailClasses, SmokerClientInThePrintoutListsSmokerClassesOnly) {
    FakeDetailWindow window;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(window, 0, true, true);
    EXPECT_TRUE(Text(table, 0, DetailMode::Annual, 0).empty());
    EXPECT_TRUE(Text(table, 1, DetailMode::Annual, 0).empty());
    EXPECT_FALSE(Text(table, 2, DetailMode::Annual, 0).empty());
    // On its own (not in the printout) every class stays.
    EXPECT_FALSE(Text(ProductDetailClasses::Gather(window, 0, false, true), 0, DetailMode::Annual, 0).empty());
}

TEST(ProductDetailPages, CommentsWrapJustPastSixtyCharacters) {
    const std::string text =
        "Conversion is allowed to age 70 without evidence of insurability; renewal premiums are guaranteed "
        "for the first twenty years and may change afterwards.";
    const auto lines = ProductDetailPages::WrapComments(text);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].size(), 60u) << lines[i];
            EXPECT_LT(lines[i].size(), 75u) << lines[i];
        }
    }
    EXPECT_EQ(joined, text);

    TComment comment{};
    comment.NumComments = '2';
    std::strcpy(comment.CommentLine1, "First line");
    std::strcpy(comment.CommentLine2, "second line");
    std::strcpy(comment.CommentLine3, "not counted");
    EXPECT_EQ(ProductDetailPages::CommentText(comment), "First line second line");
    comment.NumComments = 'x';
    EXPECT_EQ(ProductDetailPages::CommentText(comment), "");
}

ProductDetailPage1Data Page1Data(bool inPrintout) {
    FakeDetailWindow window;
    ProductDetailPage1Data data;
    data.inPrintout = inPrintout;
    data.clientNum = 0;
    data.clientName = "Pat Client";
    data.clientLine = "Male Age Nearest Birthday: 35";
    data.companyName = "Northway Life";
    data.productName = "Term 20";
    data.faceAmount = "250,000";
    data.detail.BandFrom = 100000;
    data.detail.BandTo = 249999;
    data.detail.RatePerThousand = 4.8;
    std::strcpy(data.detail.RateCardRef, "RC-2026-01");
    data.detail.DateOfRateCard = {2026, 1, 15};
    data.detail.ProductComments.NumComments = '2';
    std::strcpy(data.detail.ProductComments.CommentLine1, "Conversion allowed to age 70 without any");
    std::strcpy(data.detail.ProductComments.CommentLine2, "evidence; renewals guaranteed to age 95.");
    data.detail.AgentComments.NumComments = '1';
    std::strcpy(data.detail.AgentComments.CommentLine1, "Ask about the child rider.");
    data.classes = ProductDetailClasses::Gather(window, 0, inPrintout, false);
    return data;
}

struct DetailDoc {
    TestRecorder recorder;
    explicit DetailDoc(const ProductDetailDocument& doc) { doc.Record(*recorder.printer); }
    const RecordedPage& Page(int n) const { return recorder.printer->GetPages(n); }
};

ProductDetailDocument Document(bool inPrintout, int clients) {
    TestProgram::Context().IsFrench = 0;
    ProductDetailDocument doc;
    for (int c = 0; c < clients; ++c) doc.firstPages.push_back(Page1Data(inPrintout));
    doc.secondPage.inPrintout = inPrintout;
    doc.secondPage.companyName = "Northway Life";
    doc.secondPage.productName = "Term 20";
    doc.secondPage.companyInfoLoaded = true;
    doc.secondPage.companyInfo = {"Northway Life", "1 Main Street\r\nSuite 1500", "Springfield", "IL", "62701",
                                  "northway.example", "info@northway.example", "555-0100", "", "", ""};
    doc.secondPage.childRider = {"Children covered to age 25 for $10,000 each."};
    doc.font = PrintFont("Courier New", 10);
    std::strcpy(doc.blockClient.Name, "Pat Client");
    return doc;
}

bool StruckOut(const RecordedPage& page, const std::string& text) {
    for (const PageItem& item : page.items)
        if (const PageText* t = std::get_if<PageText>(&item))
            if (t->text.toStdString().find(text) != std::string::npos)
                return page.states[static_cast<size_t>(t->state)].font.strikeOut();
    return false;
}

TEST(ProductDetailPages, RateCardClassTableAndCompanyPage) {
    DetailDoc doc(Document(false, 1));
    ASSERT_EQ(doc.recorder.printer->GetPageCount(), 2);
    const auto lines = PageLines(doc.Page(1));
    EXPECT_FALSE(LineWith(lines, "PRODUCT DETAIL").empty());
    EXPECT_FALSE(LineWith(lines, "Page 1 of 2").empty());
    EXPECT_FALSE(LineWith(lines, "Premium Band Used                $ 100,000 to $ 249,999").empty());
    EXPECT_FALSE(LineWith(lines, "Rate Per Thousand                $    4.80").empty());
    EXPECT_FALSE(LineWith(lines, "RC-2026-01").empty());
    EXPECT_FALSE(LineWith(lines, "Jan 15, 2026").empty());
    // The checked class's premium in every mode (quarterly not offered), in bold in the table.
    EXPECT_EQ(LineWith(lines, "Total Premium  "), "  Total Premium  " + std::string(19, ' ') + "$1200.00" + std::string(7, ' ') +
                                                      "$624.00" + std::string(15, ' ') + "$108.00");
    EXPECT_NE(BoldRuns(doc.Page(1)).find("Preferred NS"), std::string::npos);
    EXPECT_FALSE(LineWith(lines, "Waiver of Premium").empty());
    // Comments wrapped after 11 blanks, the agent's after an empty line.
    EXPECT_FALSE(LineWith(lines, "           Conversion allowed to age 70").empty());
    EXPECT_FALSE(LineWith(lines, "           Ask about the child rider.").empty());
    // "$0.01" prints "Not Available" struck out; the next class is not struck.
    EXPECT_FALSE(LineWith(lines, "Not Available").empty());
    EXPECT_TRUE(StruckOut(doc.Page(1), "Not Available"));
    EXPECT_FALSE(StruckOut(doc.Page(1), "Preferred Smoker"));
    EXPECT_FALSE(LineWith(lines, "Premium Class with Waiver of Premium").empty());

    const auto second = PageLines(doc.Page(2));
    EXPECT_FALSE(LineWith(second, "Page 2 of 2").empty());
    EXPECT_FALSE(LineWith(second, "Company Information").empty());
    EXPECT_FALSE(LineWith(second, "   Website :northway.example").empty());
    // Each line of a two-line address is indented.
    EXPECT_EQ(LineWith(second, "Main Street"), "   1 Main Street");
    EXPECT_EQ(LineWith(second, "Suite 1500"), "   Suite 1500");
    EXPECT_FALSE(LineWith(second, "Optional Child's Rider").empty());
    EXPECT_TRUE(LineWith(second, "Medical Underwriting Requirements").empty());
}

TEST(ProductDetailPages, TheSecondPageHoldsEachClientsMedicalRequirements) {
    ProductDetailDocument document = Document(false, 1);
    document.secondPage.medical = {{"Pat Client", "Male Non-Smoker Actual Age 35", "Face Amount 250,000", "",
                                    "Paramedical exam", "Blood profile"}};
    DetailDoc doc(document);
    const auto second = PageLines(doc.Page(2));
    EXPECT_FALSE(LineWith(second, "Medical Underwriting Requirements").empty());
    EXPECT_NE(BoldRuns(doc.Page(2)).find("Medical Underwriting Requirements"), std::string::npos);
    EXPECT_FALSE(LineWith(second, "Face Amount 250,000").empty());
    EXPECT_FALSE(LineWith(second, "Blood profile").empty());
}

TEST(ProductDetailPages, PrintoutVersionLeavesOutRateCardAndUnavailableClasses) {
    DetailDoc doc(Document(true, 1));
    const auto lines = PageLines(doc.Page(1));
    EXPECT_TRUE(LineWith(lines, "Premium Band Used").empty());
    EXPECT_TRUE(LineWith(lines, "Policy Fee").empty());
    EXPECT_TRUE(LineWith(lines, "Not Available").empty());
    EXPECT_FALSE(LineWith(lines, "Preferred Smoker").empty());
    EXPECT_TRUE(LineWith(PageLines(doc.Page(2)), "Company Information").empty());
}

TEST(ProductDetailPages, MultiLifeGivesTwoFirstPagesAndOneSecond) {
    DetailDoc doc(Document(false, 2));
    ASSERT_EQ(doc.recorder.printer->GetPageCount(), 3);
    EXPECT_FALSE(LineWith(PageLines(doc.Page(2)), "Page 2 of 3").empty());
    EXPECT_FALSE(LineWith(PageLines(doc.Page(2)), "Prepared for Pat Client").empty());
    EXPECT_FALSE(LineWith(PageLines(doc.Page(3)), "Page 3 of 3").empty());
}

TEST(ProductDetailPages, ClientLinesInThePrintoutsLanguage) {
    for (const auto& [french, line] : {std::pair{false, "Prepared for Pat Client"}, {true, "Préparé pour Pat Client"}}) {
        ProductDetailDocument d = Document(false, 1);
        d.firstPages[0].french = french;
        DetailDoc doc(d);
        EXPECT_FALSE(LineWith(PageLines(doc.Page(1)), line).empty()) << line;
    }
}

TEST(ProductDetailPages, DiscountMarkAndPreparedBy) {
    ProductDetailDocument d = Document(true, 1);
    d.firstPages[0].detail.FeeReduced = -1;
    d.firstPages[0].preparedBy = {true, "Alex Agent", true, "Agency Inc.", "2 Side St", "Springfield IL",
                                  "555-0101", "", "alex@agency.example"};
    DetailDoc doc(d);
    const auto lines = PageLines(doc.Page(1));
    EXPECT_FALSE(LineWith(lines, "Total Premium #").empty());
    EXPECT_FALSE(LineWith(lines, "#    Premiums on this page reduced for Multi-Life discount").empty());
    EXPECT_FALSE(LineWith(lines, "Prepared by").empty());
    EXPECT_FALSE(LineWith(lines, "Phone: 555-0101").empty());
    EXPECT_TRUE(LineWith(lines, "Fax:").empty());
    EXPECT_FALSE(LineWith(lines, "Email: alex@agency.example").empty());
}

TEST(ProductDetailPages, PreparedByReadsTheAgentAddressFile) {
    TempFolder folder;
    folder.WriteFile("app.prm", "[ProdDetail]\r\nPrint on PD=1\r\n[Renewal]\r\nAddress1=2 Side St\r\n"
                                "CityState=Springfield IL\r\nPhone=555-0101\r\nEmail=alex@agency.example\r\n");
    ProgramContext context;
    context.AppInifile = folder.PathOf("app.prm");
    std::strcpy(context.Agent, "Alex Agent");

    EXPECT_FALSE(LoadPreparedByBlock(context, false, true).print) << "not on the detail command's pages";
    EXPECT_FALSE(LoadPreparedByBlock(context, true, false).print) << "only on the printout's last page";
    PreparedByBlock block = LoadPreparedByBlock(context, true, true);
    EXPECT_TRUE(block.print);
    EXPECT_EQ(block.agent, "Alex Agent");
    EXPECT_TRUE(block.printOnPD);
    EXPECT_EQ(block.address, "2 Side St");
    EXPECT_EQ(block.city, "Springfield IL");
    EXPECT_EQ(block.phone, "555-0101");
    EXPECT_EQ(block.fax, "");

    folder.WriteFile("app.prm", "[Renewal]\r\nAddress1=2 Side St\r\n");
    block = LoadPreparedByBlock(context, true, true);
    EXPECT_FALSE(block.printOnPD);
    EXPECT_EQ(block.address, "") << "the address only with \"Print on PD\"";
}

}  // namespace
