// The product detail pages: the class table gathered mode by mode from a
// stand-in window, and the pages as recorded.

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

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
// last not offered, 0.01). Premiums: base annual, half-yearly 52%, quarterly
// not offered, monthly 9%; the waiver adds 10%; the second client pays twice
// the first's.
class FakeDetailSource : public ProductDetailSource {
public:
    // One call of Quote() as it was made. The tests read the list to see which client and modes
    // were asked for, which the finished table alone would not show.
    struct Asked {
        int client;
        DetailMode mode;
        bool waivers;
    };
    std::vector<Asked> quoted;

    bool ModeOffered(DetailMode mode) override { return mode != DetailMode::Quarterly; }
    DetailModeQuote Quote(int client, DetailMode mode, bool waivers) override {
        quoted.push_back({client, mode, waivers});
        // Works out one premium from the annual one: first the mode's share, then double for
        // client 1, then the waiver's tenth. For client 1, monthly with waiver, 1,200 gives 108,
        // then 216, then 237.60.
        auto premium = [&](double annual) {
            const double modal = mode == DetailMode::Monthly      ? annual * 0.09
                                 : mode == DetailMode::HalfYearly ? annual * 0.52
                                                                  : annual;
            return (client == 1 ? 2 : 1) * modal * (waivers ? 1.1 : 1.0);
        };
        DetailModeQuote out;
        // Writes into the place given by its index, so the order of the family is fixed by the
        // calls below. An annual premium under 1 becomes a flat 0.01 in whatever mode, untouched
        // by the mode's share, the client or the waiver.
        auto item = [&](size_t at, const char* name, double annual, int picture, bool checked) {
            RateClassItem& i = out.classes.items[at];
            i.classText = name;
            i.premium = annual < 1 ? 0.01 : premium(annual);
            i.picture = picture;
            i.checked = checked;
            i.visible = true;
        };
        item(0, "Preferred Plus NS", 1000, 0, false);
        item(1, "Preferred NS", 1200, 1, true);
        // The separator has a caption but no class text or premium. It takes up place 2 here but
        // gets no item in the gathered table, so "Preferred Smoker" moves from place 3 to 2 and
        // "Smoker" from 4 to 3.
        out.classes.items[2].caption = "-";
        out.classes.items[2].visible = true;
        item(3, "Preferred Smoker", 2000, 5, false);
        item(4, "Smoker", 0, 7, false);
        if (waivers) {
            // premium(1200) already includes the waiver's 10% at this point, so it is eleven
            // tenths of the plain premium and an eleventh of it is the waiver itself: 1,320 / 11 =
            // 120 a year.
            out.waiver = premium(1200) / 11;
            out.totalWithWaiver = premium(1200);
        }
        return out;
    }
};

// The item index counts the gathered table's classes, without the separator; waiver is 0 for the
// premium without it and 1 with it. The result refers into the table, so a table made on the spot
// lasts just to the end of that statement.
const std::optional<double>& Figure(const ProductDetailClassTable& table, size_t item, DetailMode mode, int waiver) {
    return table.items[item].premium[static_cast<size_t>(mode)][static_cast<size_t>(waiver)];
}

TEST(ProductDetailClasses, EveryOfferedModeWithAndWithoutWaiver) {
    FakeDetailSource source;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(source, 0, false, false);
    // Five places less the separator. The test stops here on another size, because the checks
    // below index up to item 3.
    ASSERT_EQ(table.items.size(), 4u);
    EXPECT_TRUE(table.items[1].checked);
    // Compares addresses: Checked() must point at the table's own item, not at an equal one
    // elsewhere.
    EXPECT_EQ(table.Checked(), &table.items[1]);
    EXPECT_EQ(table.items[1].classText, "Preferred NS");
    // 1,200 a year; 52% half-yearly; 9% monthly; the waiver adds 10%.
    EXPECT_NEAR(*Figure(table, 1, DetailMode::Annual, 0), 1200, 1e-9);
    // 1,200 * 1.1 = 1,320. The monthly figure below takes both factors: 1,200 * 0.09 * 1.1 =
    // 118.80.
    EXPECT_NEAR(*Figure(table, 1, DetailMode::Annual, 1), 1320, 1e-9);
    EXPECT_NEAR(*Figure(table, 1, DetailMode::HalfYearly, 0), 624, 1e-9);
    EXPECT_NEAR(*Figure(table, 1, DetailMode::Monthly, 1), 118.80, 1e-9);
    // The quarterly mode is not offered: it is never quoted nor stored.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Figure(table, i, DetailMode::Quarterly, 0)) << i;
    for (const auto& asked : source.quoted) EXPECT_NE(asked.mode, DetailMode::Quarterly);
    EXPECT_EQ(source.quoted.size(), 6u) << "three modes, each with and without waiver";
    // A class the family does not offer keeps its 0.01 in annual premiums only.
    EXPECT_TRUE(ProductDetailClassItem::NotAvailable(Figure(table, 3, DetailMode::Annual, 0)));
    EXPECT_FALSE(Figure(table, 3, DetailMode::Monthly, 0));
    // Place 0 is the annual mode. The waiver and the total belong to the checked class, "Preferred
    // NS": 120 on top of 1,200.
    EXPECT_NEAR(*table.waiver[0], 120, 1e-9);
    EXPECT_NEAR(*table.totalWithWaiver[0], 1320, 1e-9);
}

// The second client's page in multi-life mode: every mode is quoted for that
// client, so its class table and total are its own (twice the first's here).
TEST(ProductDetailClasses, MultiLifeQuotesTheChosenClientInEveryMode) {
    FakeDetailSource source;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(source, 1, false, false);
    // Catches a mode quoted for the first client by mistake, which would mix the two clients'
    // figures in one table.
    for (const auto& asked : source.quoted) EXPECT_EQ(asked.client, 1);
    // Checked() is a pointer and is followed in the next line, so the test stops here if no class
    // is checked.
    ASSERT_NE(table.Checked(), nullptr);
    // Twice the first client's figures: 1,200 becomes 2,400, the monthly 108 becomes 216, and the
    // annual total of 1,320 becomes 2,640.
    EXPECT_NEAR(*table.Checked()->premium[0][0], 2400, 1e-9);
    EXPECT_NEAR(*Figure(table, 1, DetailMode::Monthly, 0), 216, 1e-9);
    EXPECT_NEAR(*table.totalWithWaiver[0], 2640, 1e-9);
}

// The last two arguments of Gather() say whether the page is part of the printout and whether the
// client smokes. With both set, the non-smoker classes lose their figures but keep their places,
// so item 2 is still "Preferred Smoker".
TEST(ProductDetailClasses, SmokerClientInThePrintoutListsSmokerClassesOnly) {
    FakeDetailSource source;
    const ProductDetailClassTable table = ProductDetailClasses::Gather(source, 0, true, true);
    EXPECT_FALSE(Figure(table, 0, DetailMode::Annual, 0));
    EXPECT_FALSE(Figure(table, 1, DetailMode::Annual, 0));
    EXPECT_TRUE(Figure(table, 2, DetailMode::Annual, 0));
    // On its own (not in the printout) every class stays.
    EXPECT_TRUE(Figure(ProductDetailClasses::Gather(source, 0, false, true), 0, DetailMode::Annual, 0));
}

TEST(ProductDetailPages, CommentsWrapJustPastSixtyCharacters) {
    const std::string text =
        "Conversion is allowed to age 70 without evidence of insurability; renewal premiums are guaranteed "
        "for the first twenty years and may change afterwards.";
    const auto lines = ProductDetailPages::WrapComments(text);
    ASSERT_GE(lines.size(), 2u);
    // The lines are joined with nothing between them and must give the text back exactly, so the
    // blank at a break has to stay in one of the lines.
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        // The last line is left out of the length check because it holds whatever remains. The
        // others run past 60 characters and break soon after, before 75.
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].size(), 60u) << lines[i];
            EXPECT_LT(lines[i].size(), 75u) << lines[i];
        }
    }
    EXPECT_EQ(joined, text);

    TComment comment{};
    // The count is a digit character, not a number. '2' takes the first two lines, joined by a
    // blank, and leaves the third out although it is filled.
    comment.NumComments = '2';
    std::strcpy(comment.CommentLine1, "First line");
    std::strcpy(comment.CommentLine2, "second line");
    std::strcpy(comment.CommentLine3, "not counted");
    EXPECT_EQ(ProductDetailPages::CommentText(comment), "First line second line");
    // A count that is not a digit gives no text at all, even with the lines still filled.
    comment.NumComments = 'x';
    EXPECT_EQ(ProductDetailPages::CommentText(comment), "");
}

// Builds the first page's data from the fake source, always for client 0. The fee and the total
// without it are not set here.
ProductDetailPage1Data Page1Data(bool inPrintout) {
    FakeDetailSource source;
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
    // The same flag goes to the page and to the gathering, so the table suits the kind of page it
    // is printed on. The client is passed as a non-smoker, so the smoker classes are not singled
    // out.
    data.classes = ProductDetailClasses::Gather(source, 0, inPrintout, false);
    return data;
}

// Records the document while being constructed, so the pages can be read at once. Page() counts
// from 1 and returns a reference into the recorder's printer; the DetailDoc must outlive what is
// read through it.
struct DetailDoc {
    TestRecorder recorder;
    explicit DetailDoc(const ProductDetailDocument& doc) { doc.Record(*recorder.printer); }
    const RecordedPage& Page(int n) const { return recorder.printer->GetPages(n); }
};

// Sets the language in the shared context first, so that a test run before this one cannot change
// the texts. The first pages are equal copies, so with two clients both are made out to "Pat
// Client".
ProductDetailDocument Document(bool inPrintout, int clients) {
    TestProgram::Context().IsFrench = 0;
    ProductDetailDocument doc;
    for (int c = 0; c < clients; ++c) doc.firstPages.push_back(Page1Data(inPrintout));
    doc.secondPage.inPrintout = inPrintout;
    doc.secondPage.companyName = "Northway Life";
    doc.secondPage.productName = "Term 20";
    doc.secondPage.companyInfoLoaded = true;
    // The address holds a line break on purpose: the page test checks that both of its lines are
    // indented.
    doc.secondPage.companyInfo = {"Northway Life", "1 Main Street\r\nSuite 1500", "Springfield", "IL", "62701",
                                  "northway.example", "info@northway.example", "555-0100", "", "", ""};
    // The child rider is filled and the medical requirements are left empty, so one heading must
    // appear on the second page and the other must not.
    doc.secondPage.childRider = {"Children covered to age 25 for $10,000 each."};
    doc.font = PrintFont("Courier New", 10);
    std::strcpy(doc.blockClient.Name, "Pat Client");
    return doc;
}

// Judges by the first run containing the text. A text that is not on the page also gives false, so
// false alone does not show that it was printed.
bool StruckOut(const RecordedPage& page, const std::string& text) {
    for (const PageItem& item : page.items)
        if (const PageText* t = std::get_if<PageText>(&item))
            if (t->text.toStdString().find(text) != std::string::npos)
                return page.states[static_cast<size_t>(t->state)].font.strikeOut();
    return false;
}

TEST(ProductDetailPages, RateCardClassTableAndCompanyPage) {
    DetailDoc doc(Document(false, 1));
    // One first page for the single client and the shared second page.
    ASSERT_EQ(doc.recorder.printer->GetPageCount(), 2);
    const auto lines = PageLines(doc.Page(1));
    EXPECT_FALSE(LineWith(lines, "PRODUCT DETAIL").empty());
    EXPECT_FALSE(LineWith(lines, "Page 1 of 2").empty());
    // The figures are padded to eight places after the "$": "100,000" gets one blank in front and
    // "4.80" four.
    EXPECT_FALSE(LineWith(lines, "Premium Band Used                $ 100,000 to $ 249,999").empty());
    EXPECT_FALSE(LineWith(lines, "Rate Per Thousand                $    4.80").empty());
    EXPECT_FALSE(LineWith(lines, "RC-2026-01").empty());
    EXPECT_FALSE(LineWith(lines, "Jan 15, 2026").empty());
    // The checked class's premium in every mode (quarterly not offered), in bold in the table.
    EXPECT_EQ(LineWith(lines, "Total Premium  "), "  Total Premium  " + std::string(18, ' ') + "$1,200.00" + std::string(7, ' ') +
                                                      "$624.00" + std::string(15, ' ') + "$108.00");
    // "Preferred Plus NS" does not contain this text, so the match can come from the checked class
    // alone.
    EXPECT_NE(BoldRuns(doc.Page(1)).find("Preferred NS"), std::string::npos);
    EXPECT_FALSE(LineWith(lines, "Waiver of Premium").empty());
    // Comments wrapped after 11 blanks, the agent's after an empty line.
    EXPECT_FALSE(LineWith(lines, "           Conversion allowed to age 70").empty());
    EXPECT_FALSE(LineWith(lines, "           Ask about the child rider.").empty());
    // "$0.01" prints "Not Available" struck out; the next class is not struck.
    EXPECT_FALSE(LineWith(lines, "Not Available").empty());
    // The strike-out must end with its own run: the class with the 0.01 is struck, while
    // "Preferred Smoker", which has a premium, is not.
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
    // One inner list for each client, printed line by line: who it is for, the face amount, an
    // empty line, then the requirements.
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
    // "Smoker" has just the 0.01 and is left out here, where the detail command's page shows it as
    // "Not Available". "Preferred Smoker" has a premium and stays.
    EXPECT_TRUE(LineWith(lines, "Not Available").empty());
    EXPECT_FALSE(LineWith(lines, "Preferred Smoker").empty());
    // The company's data is loaded in this document too, so it is the printout flag that keeps it
    // off the second page.
    EXPECT_TRUE(LineWith(PageLines(doc.Page(2)), "Company Information").empty());
}

TEST(ProductDetailPages, MultiLifeGivesTwoFirstPagesAndOneSecond) {
    DetailDoc doc(Document(false, 2));
    // Two first pages and one second page, which comes last and counts in the "of 3" on the
    // others.
    ASSERT_EQ(doc.recorder.printer->GetPageCount(), 3);
    EXPECT_FALSE(LineWith(PageLines(doc.Page(2)), "Page 2 of 3").empty());
    EXPECT_FALSE(LineWith(PageLines(doc.Page(2)), "Prepared for Pat Client").empty());
    EXPECT_FALSE(LineWith(PageLines(doc.Page(3)), "Page 3 of 3").empty());
}

TEST(ProductDetailPages, ClientLinesInThePrintoutsLanguage) {
    // The language comes from the page's own flag: Document() leaves the shared context on English
    // in both rounds.
    for (const auto& [french, line] : {std::pair{false, "Prepared for Pat Client"}, {true, "Préparé pour Pat Client"}}) {
        ProductDetailDocument d = Document(false, 1);
        d.firstPages[0].french = french;
        DetailDoc doc(d);
        EXPECT_FALSE(LineWith(PageLines(doc.Page(1)), line).empty()) << line;
    }
}

TEST(ProductDetailPages, DiscountMarkAndPreparedBy) {
    ProductDetailDocument d = Document(true, 1);
    // The reduced fee is what puts the "#" after "Total Premium" and its explanation on the page;
    // the other tests leave it unset.
    d.firstPages[0].detail.FeeReduced = -1;
    // The two flags turn on the block and its address part. The empty value after the phone number
    // is the fax, so no "Fax:" line may appear, not even an empty one.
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
    // The switch and the address stand in different sections, and no fax is given, which must read
    // as empty.
    folder.WriteFile("app.prm", "[ProdDetail]\r\nPrint on PD=1\r\n[Renewal]\r\nAddress1=2 Side St\r\n"
                                "CityState=Springfield IL\r\nPhone=555-0101\r\nEmail=alex@agency.example\r\n");
    // A context of its own, so the shared one keeps its settings. Only the file's path and the
    // agent's name are filled in.
    ProgramContext context;
    context.AppInifile = folder.PathOf("app.prm");
    std::strcpy(context.Agent, "Alex Agent");

    // The two flags say whether the page is in the printout and whether it is the last one. Both
    // must be set before the block prints, though the file is the same in all three calls.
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

    // The address is still in the file but the switch is gone. Loading again with the same context
    // must see the new content, so the file is read at each call.
    folder.WriteFile("app.prm", "[Renewal]\r\nAddress1=2 Side St\r\n");
    block = LoadPreparedByBlock(context, true, true);
    EXPECT_FALSE(block.printOnPD);
    EXPECT_EQ(block.address, "") << "the address only with \"Print on PD\"";
}

}  // namespace
