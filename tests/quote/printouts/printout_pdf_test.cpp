// The comparison printout and the product detail pages as PDF files, with the
// real text measurer: pdftotext finds the companies, products and page
// numbers, and pdftoppm renders page 1. With VELLOMARK_PRINTOUT_SAMPLES set,
// the files are also copied to that folder to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "frame/core/program_context.h"
#include "print/text/text_placeholders.h"
#include "print/pages/print_fonts.h"
#include "quote/printouts/comparison_printout.h"
#include "quote/printouts/product_detail_document.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

// Single quotes keep a path with blanks as one argument of the command lines below. The path must
// hold no single quote itself, as that would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Copies nothing when the variable is unset. Otherwise the sample folder must exist, because this
// form of copy_file throws on failure; a copy from an earlier run is overwritten.
void Keep(const TempFolder& folder, const std::string& file) {
    const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES");
    if (!samples) return;
    std::filesystem::copy_file(folder.PathOf(file), std::string(samples) + "/" + file,
                               std::filesystem::copy_options::overwrite_existing);
}

// The device is declared before the printer because the printer is built on it and members are
// constructed in order of declaration. Unlike TestRecorder, no text measurer is set here, so the
// printer measures with its own.
struct PdfRecorder {
    FixedPrinter device;
    TPagePrinter printer{device};
    PdfRecorder() {
        printer.SetShowProgress(false);
        // Signed as the program's preview signs: by the context the tests set.
        printer.printedBy = [] { return PrintedByOf(TestProgram::Context()); };
        printer.SetMarginLeft(0.5);
        printer.SetMarginRight(0.5);
        printer.SetMarginTop(0.5);
        printer.SetMarginBottom(0.5);
    }
    // Expects the pages to be recorded already. A failing ASSERT_TRUE leaves Save() alone: the
    // calling test goes on, and its later checks then fail for want of the file.
    void Save(const std::string& file) {
        printer.PrntToPdf = true;
        printer.SetFileName(file);
        ASSERT_TRUE(printer.Print());
    }
};

// Fills the program context the tests share, so it is called before recording. printedBy reads
// that context when it is called, and the agency name set here is looked for in the finished text.
void Agency() {
    TestProgram::Context().IsFrench = 0;
    std::strcpy(TestProgram::Context().Agency, "Harbour Insurance Brokers");
    std::strcpy(TestProgram::Context().Agent, "Alex Agent");
    TestProgram::Context().UsableDate = {2026, 12, 16};
}

TEST(ComparisonPrintoutPdf, CompaniesProductsAndPageNumbers) {
    Agency();
    std::vector<ComparisonPrintRow> rows;
    for (int i = 0; i < 20; ++i) {
        ComparisonPrintRow row;
        row.grid = ComparisonResultRow(i);
        row.highlighted = i % 2 == 1;
        rows.push_back(row);
    }
    ComparisonPrintoutSettings s;
    s.categoryText = "10 Year Level Term";
    s.modeLabel = "Annual Premiums";
    s.ageLabel = "Age Nearest: 35";
    s.font = PrintFont("Arial", 10);
    s.verticalLines = true;
    std::strcpy(s.blockClient.Name, "Pat Client");
    s.blockClient.FaceAmount = 250000;
    s.blockClient.Male = 1;
    s.blockClient.NearestAge = 35;
    s.clients[0].name = "Pat Client";
    FakeProductSource source;
    ComparisonPrintout printout(s, rows, source);
    const ComparisonPagePlan plan = ComparisonPagePlan::Make(printout.PlanInput(2, 1, false));
    PdfRecorder pdf;
    printout.Record(pdf.printer, plan);
    // Stops the test here on a wrong count, since the texts "Page 1 of 3" and "Page 3 of 3" below
    // depend on it.
    ASSERT_EQ(pdf.printer.GetPageCount(), 3);
    TempFolder folder;
    pdf.Save(folder.PathOf("comparison.pdf"));
    Keep(folder, "comparison.pdf");

    // "-layout" keeps the text in its printed columns, and the final "-" sends it to standard
    // output, which RunCommand returns.
    const std::string text = RunCommand("pdftotext -layout " + Quoted(folder.PathOf("comparison.pdf")) + " -");
    // "Company 0" and "Company 19" are the first and last rows, so a row lost at either end is
    // noticed.
    for (const char* expected : {"10 Year Level Term Survey", "Company 0", "Term Plan 5", "Company 11", "Company 19",
                                 "Page 1 of 3", "Page 3 of 3", "Prepared for Pat Client", "Harbour Insurance Brokers"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    int status = 0;
    // "-f 1 -l 1" renders page 1 alone. pdftoppm appends the page number to the given name, hence
    // comparison-1.png; for a document of ten pages or more it would be padded to "-01".
    RunCommand("pdftoppm -png -r 60 -f 1 -l 1 " + Quoted(folder.PathOf("comparison.pdf")) + " " +
                   Quoted(folder.PathOf("comparison")),
               &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(folder.Exists("comparison-1.png"));
    Keep(folder, "comparison-1.png");
}

TEST(ProductDetailPdf, DetailPagesAsPdf) {
    Agency();
    ProductDetailDocument doc;
    ProductDetailPage1Data page;
    page.clientNum = 0;
    page.clientName = "Pat Client";
    page.clientLine = "Male Age Nearest Birthday: 35";
    page.companyName = "Northway Life";
    page.productName = "Term 20 Guaranteed";
    page.faceAmount = "250,000";
    page.detail.BandFrom = 100000;
    page.detail.BandTo = 249999;
    page.detail.RatePerThousand = 4.8;
    // 1,140 and the policy fee of 60 make 1,200, the annual premium of the checked class below.
    page.detail.TotalPremWithoutPolicyFee = 1140;
    page.detail.PolicyFee = 60;
    std::strcpy(page.detail.RateCardRef, "RC-2026-01");
    page.detail.DateOfRateCard = {2026, 1, 15};
    page.detail.DateEnteredByVellomark = {2026, 2, 1};
    page.detail.DateLastChangedByVellomark = {2026, 11, 3};
    page.detail.ProductComments.NumComments = '2';
    std::strcpy(page.detail.ProductComments.CommentLine1, "Conversion allowed to age 70 without any");
    std::strcpy(page.detail.ProductComments.CommentLine2, "evidence; renewals guaranteed to age 95.");
    // Fills modes 0, 1 and 3 and leaves 2 empty, as the waiver figures below do. Both waiver
    // places w get the same figure.
    auto item = [](const char* name, std::optional<double> a, std::optional<double> h, std::optional<double> m,
                   bool checked) {
        ProductDetailClassItem i;
        i.classText = name;
        for (int w = 0; w < 2; ++w) {
            i.premium[0][static_cast<size_t>(w)] = a;
            i.premium[1][static_cast<size_t>(w)] = h;
            i.premium[3][static_cast<size_t>(w)] = m;
        }
        i.checked = checked;
        return i;
    };
    // The later figures are 52% and 9% of the first: 1,200 gives 624 and 108. The 0.01 marks a
    // class that is not offered and brings "Not Available" onto the page.
    page.classes.items = {item("Preferred Plus Non-Smoker", 1020, 530.40, 91.80, false),
                          item("Preferred Non-Smoker", 1200, 624, 108, true),
                          item("Smoker", 0.01, std::nullopt, std::nullopt, false)};
    // The waiver is a tenth of the checked class's premium and the totals include it: 624 + 62.40
    // = 686.40.
    page.classes.waiver = {120, 62.40, std::nullopt, 10.80};
    page.classes.totalWithWaiver = {1320, 686.40, std::nullopt, 118.80};
    doc.firstPages.push_back(page);
    doc.secondPage.companyName = page.companyName;
    doc.secondPage.productName = page.productName;
    doc.secondPage.companyInfoLoaded = true;
    doc.secondPage.companyInfo = {"Northway Life", "1 Main Street", "Springfield", "IL", "62701",
                                  "northway.example", "info@northway.example", "555-0100", "555-0101", "", ""};
    doc.font = PrintFont("Courier New", 10);
    std::strcpy(doc.blockClient.Name, "Pat Client");
    PdfRecorder pdf;
    doc.Record(pdf.printer);
    TempFolder folder;
    pdf.Save(folder.PathOf("detail.pdf"));
    Keep(folder, "detail.pdf");
    const std::string text = RunCommand("pdftotext -layout " + Quoted(folder.PathOf("detail.pdf")) + " -");
    for (const char* expected : {"PRODUCT DETAIL", "Northway Life", "$ 100,000 to $ 249,999", "Not Available",
                                 "Page 1 of 2", "Page 2 of 2", "Company Information"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
