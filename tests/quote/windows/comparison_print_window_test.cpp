// The comparison window's print commands over the demo data on Qt's
// offscreen platform: PDF, mail, preview, a busy printer and a cancelled
// set-up, with the preview's dialogs and the mail program faked.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "platform/mail_hand_off.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "print/windows/quote_filing.h"
#include "frame/core/engine_wrappers.h"
#include "app/core/health_link.h"
#include "health/core/health_analysis.h"
#include "quote/client/client_choices.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/comparison/comparison_service.h"
#include "quote/windows/comparison_print_window.h"
#include "quote/printouts/comparison_printout_engine_source.h"
#include "quote/commands/licensed_states.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"
#include "platform/ini_file.h"
#include "quote/printouts/product_detail_pages.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/quote/windows/printout_window_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "print/windows/print_windows.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_program.h"
#include "frame/core/trimmed_text.h"

namespace {

// The first client's questionnaire finished with the answers given, as the
// program's health analysis keeps it; the comparison asks it through link.
struct AnsweredHealth {
    // The clients are copied from the info record as it stands when this is built, so client data
    // has to be stored before constructing it. The answers go in between the copy and Finish(0):
    // the copy brings the clients over, and Finish closes the questionnaire of client 0 with the
    // answers given.
    explicit AnsweredHealth(const std::function<void(TQuestionnaireAnswers&)>& answer)
        : analysis(TestProgram::Context()), link(analysis, nullptr) {
        const TInfoRec* record = Util::InfoRec();
        analysis.CopyClients(record->ClientInfo[0], record->ClientInfo[1]);
        answer(analysis.Clients().Client(0).QA);
        analysis.Finish(0);
    }
    // Declared before link because members are built in declaration order and link's initialiser
    // is given analysis.
    HealthAnalysis analysis;
    HealthClientLink link;
};

// The text lines of each page of a PDF as pdftotext lays them out.
std::vector<std::vector<std::string>> PdfPages(const std::string& text) {
    // Starts with one empty page, so pages.back() is valid from the first character on.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (char c : text) {
        if (c == '\f') {
            // A form feed ends the page even without a newline before it, so a pending line still
            // goes to the page it was read from. Blank lines inside a page are kept as empty
            // strings by the newline branch.
            if (!line.empty()) pages.back().push_back(line);
            line.clear();
            pages.emplace_back();
        } else if (c == '\n') {
            pages.back().push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Text after the last newline still counts as a line. A form feed closing the last page opens
    // one page too many, and the loop below drops it: "a\n\fb\n\f" gives {a}, {b} and an empty
    // page, of which two remain. A page holding blank lines is not empty and stays.
    if (!line.empty()) pages.back().push_back(line);
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than end. An empty end matches every text.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Opens the comparison window with print commands that draw on the fixture's recording printer and
// end in a hook instead of a preview dialog. Tests that look at recorded pages install a hook of
// their own after OpenComparison, since the pages are readable only while the preview is up.
class ComparisonPrintoutWindow : public PrintoutWindowTest {
protected:
    // The callback given to PreviewHook asks the same window for a further preview, which is how a
    // request during a running preview is tried. It looks the commands up through form when
    // called, so it reaches the set installed here.
    TMultiZebForm* Open(const std::function<ClientHealth*()>& health = {}) {
        TMultiZebForm* form = OpenComparison(health);
        form->SetPrintCommands(MakeComparisonPrintCommands(
            *form, preview_->Prn(), preview_->Model(),
            PreviewHook([form] { return form->PrintCommands().PrintPreview(); }, "comparison-preview-page1.png")));
        return form;
    }

    // The demo comparison in "Multi-Life (Discount#/Spouse)" with a second
    // client, female 40, $500,000 (named when name is given).
    TMultiZebForm* OpenMultiLifeComparison(const char* name) {
        // The spouse's record and face amount are stored before the option is triggered, so both
        // are in place when the window changes to two lives. The first argument of the LocGetPut
        // calls chooses the direction: false reads, true stores.
        TMultiZebForm* form = OpenComparison();
        _clientinfo spouse{};
        uint8_t state = 0;
        // Reading the stored record first keeps the fields not set below; index 1 is the second
        // client. A null name leaves the stored name as it was.
        Util::LocGetPutClientInfo(false, false, 1, spouse, state);
        spouse.Male = 0;
        spouse.ActualAge = spouse.NearestAge = 40;
        if (name) std::strcpy(spouse.Name, name);
        Util::LocGetPutClientInfo(true, false, 1, spouse, state);
        // The face amount travels as text with its commas, in a writable array and not as a
        // number: "00,500,000" is the $500,000 that the client's own page is later checked for.
        char face[22] = "00,500,000";
        Util::LocGetPutFaceAmount(true, face, 1);
        form->OptionItem(TwoLivesSpouse1)->trigger();
        form->CheckForQuickExit();
        return form;
    }

    // The text lines of every page of a preview with individual client
    // pages: both clients, client 1, client 2.
    std::vector<std::vector<std::string>> PreviewIndividualClientPages(TMultiZebForm& form) {
        // The hook copies the text of each page, numbered from 1, while PrintPreview is still
        // running. Reading the printer afterwards would find nothing, because the recorded pages
        // are cleared when the preview ends.
        std::vector<std::vector<std::string>> pages;
        form.SetPrintCommands(MakeComparisonPrintCommands(form, preview_->Prn(), preview_->Model(), [this, &pages] {
            for (int p = 1; p <= preview_->Prn().GetPageCount(); ++p) pages.push_back(PageLines(preview_->Prn().GetPages(p)));
        }));
        prompter_.answerYes = true;  // "Preview Individual Client Pages?"
        // EXPECT and not ASSERT, since gtest's fatal assertions return without a value and so
        // compile only in functions returning void.
        EXPECT_TRUE(form.PrintCommands().PrintPreview());
        return pages;
    }
};

TEST_F(ComparisonPrintoutWindow, SavedAsPdfWithCompaniesProductsAndPageNumbers) {
    TMultiZebForm* form = Open();
    const int count = form->NumProds();
    // The checks below index the first six rows, and the printout has to run to at least two pages
    // for its page numbers to mean something.
    ASSERT_GT(count, 12);
    const auto lines = ComparisonService::ReadTexts(count);
    // The answer to the file question is set before the command is triggered, because the command
    // asks for it while it runs.
    dialogs_.saveAs = folder_.PathOf("comparison.pdf");
    QAction* save = MenuAction(*form, "Save Printout as PDF File ");
    ASSERT_NE(save, nullptr);
    save->trigger();

    // The plan of the last printout gives the expected page count; the PDF is then measured
    // against it from outside with pdfinfo and pdftotext.
    const int pages = form->PrintCommands().LastPlan().PageCount();
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(folder_.Exists("comparison.pdf"));
    const std::string info = RunCommand("pdfinfo '" + folder_.PathOf("comparison.pdf") + "'");
    // The blanks follow pdfinfo's column layout exactly. The newline at the end keeps a count of 2
    // from matching 20 or 21.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
    const std::string text = PdfText(folder_.PathOf("comparison.pdf"));
    for (int i = 0; i < 6; ++i) {
        // Only the first 20 characters are looked for, so a name that the page cuts or wraps after
        // that point still passes.
        EXPECT_NE(text.find(lines[static_cast<size_t>(i)].companyName.substr(0, 20)), std::string::npos) << i << text;
        EXPECT_NE(text.find(lines[static_cast<size_t>(i)].productName.substr(0, 20)), std::string::npos) << i;
    }
    EXPECT_NE(text.find("Survey"), std::string::npos);
    for (int n = 1; n <= pages; ++n)
        EXPECT_NE(text.find("Page " + std::to_string(n) + " of " + std::to_string(pages)), std::string::npos) << n;
    // Starts as a failure, so a status that is never filled in cannot pass for success.
    int status = 1;
    // Drawing page 1 as a picture shows that the PDF can be rendered, not just read as text.
    // pdftoppm pads the number in the file name to the digits of the document's page count, so
    // "page-1.png" holds for a printout of fewer than ten pages.
    RunCommand("pdftoppm -png -r 50 -f 1 -l 1 '" + folder_.PathOf("comparison.pdf") + "' '" +
                   folder_.PathOf("page") + "'",
               &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(folder_.Exists("page-1.png"));
    // Keeps a copy for looking at by eye when the variable names a folder; otherwise the step is
    // skipped.
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + folder_.PathOf("comparison.pdf") + "' '" + samples + "/demo-comparison.pdf'");
    // Both flags have to be back down after the save: PrntToPdf marks output going to a file, and
    // a raised PrinterBusy makes the print commands refuse further work.
    EXPECT_FALSE(preview_->Prn().PrntToPdf);
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

TEST_F(ComparisonPrintoutWindow, MailHandsThePrintoutsPdfToTheMailProgram) {
    TMultiZebForm* form = Open();
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    RecordingLauncher launcher;
    // The recording launcher notes the call to the mail program instead of starting it, so the
    // test can read the arguments.
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;
    ASSERT_TRUE(form->PrintCommands().EmailPdf());
    ASSERT_EQ(launcher.calls.size(), 1u);
    const auto& args = launcher.calls[0].arguments;
    const auto attach = std::find(args.begin(), args.end(), "--attach");
    // The file's path is the argument following "--attach", so the option must be found before
    // attach + 1 is read.
    ASSERT_NE(attach, args.end());
    const std::string text = PdfText(*(attach + 1));
    EXPECT_NE(text.find(lines[0].companyName.substr(0, 20)), std::string::npos) << text;
    EXPECT_FALSE(preview_->Model().SaveAsDefaultFile);
    // Each mail writes its own "Insurance.pdf" in a send folder of its own.
    EXPECT_NE((attach + 1)->find("Sent PDF"), std::string::npos) << *(attach + 1);
    EXPECT_NE((attach + 1)->find("Insurance.pdf"), std::string::npos) << *(attach + 1);
    // The model's default name stays the plain file name, although the file sent lies in a folder
    // of its own.
    EXPECT_EQ(preview_->Model().DefaultFile, "Insurance.pdf");
    EXPECT_FALSE(preview_->Prn().PrntToPdf);
    // The hand-off is a local of this test, so the pointer held by the shared services is cleared
    // before the object goes away.
    TestProgram::Services().mail = nullptr;
}

TEST_F(ComparisonPrintoutWindow, PreviewShowsPageOneAndRefusesASecondPrintout) {
    TMultiZebForm* form = Open();
    QAction* previewAction = MenuAction(*form, "Print Pre&view");
    ASSERT_NE(previewAction, nullptr);
    previewAction->trigger();
    EXPECT_EQ(previews_, 1);
    // The request made from inside the preview must come back false: one printout at a time holds
    // the printer. The count of one preview above shows that the refused request opened nothing
    // either.
    EXPECT_FALSE(secondRequest_);
    const int pages = form->PrintCommands().LastPlan().PageCount();
    EXPECT_EQ(previewPage_, "Page 1 of " + std::to_string(pages));
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0) << "cleared after the preview";
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

TEST_F(ComparisonPrintoutWindow, PictureItemsPrintPreviewSaveAndMail) {
    TMultiZebForm* form = Open();
    // Compares the whole caption, so "Print" finds the picture item and not an entry that merely
    // begins with that word. A caption that is absent gives null, which the loop below checks
    // before the items are triggered.
    auto picture = [form](const char* caption) -> QAction* {
        for (QAction* action : form->menu->actions())
            if (action->text() == caption) return action;
        return nullptr;
    };
    for (const char* caption : {"Print", "Preview", "Create PDF", "Email PDF"}) {
        ASSERT_NE(picture(caption), nullptr) << caption;
        EXPECT_EQ(picture(caption)->toolTip(), caption);
    }

    // The print picture prints at once, without the print dialog.
    picture("Print")->trigger();
    // The fixture's dialogs note each print dialog's page limit here, so an empty list means that
    // no dialog was opened.
    EXPECT_TRUE(dialogs_.dialogMaxPages.empty());
    EXPECT_GT(form->PrintCommands().LastPlan().PageCount(), 0);
    // Each planned page must have reached the printer, no more and no fewer.
    EXPECT_EQ(static_cast<int>(printer_.printed.size()), form->PrintCommands().LastPlan().PageCount());

    picture("Preview")->trigger();
    EXPECT_EQ(previews_, 1);

    dialogs_.saveAs = folder_.PathOf("picture.pdf");
    picture("Create PDF")->trigger();
    EXPECT_TRUE(folder_.Exists("picture.pdf"));

    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    // Set only for the mail step and cleared right after it, because mail lives no longer than
    // this test.
    TestProgram::Services().mail = &mail;
    picture("Email PDF")->trigger();
    EXPECT_EQ(launcher.calls.size(), 1u);
    TestProgram::Services().mail = nullptr;
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

// The printout draws its vertical lines, or the dotted separators, as the
// "Print Options" menu's check mark shows, also before the agent ever set it.
TEST_F(ComparisonPrintoutWindow, VerticalLinesAsTheMenuShowsThem) {
    // OpenComparison and not Open, because this test needs its own hook to measure page 1 while
    // the recorded pages exist.
    TMultiZebForm* form = OpenComparison();
    // A count of -1 can come from neither case, so a preview that never calls the hook is noticed.
    int lines = -1;
    bool dots = false;
    form->SetPrintCommands(MakeComparisonPrintCommands(*form, preview_->Prn(), preview_->Model(), [&] {
        const RecordedPage& page = preview_->Prn().GetPages(1);
        lines = VerticalLines(page);
        // Reset on each call, as the hook runs once per pass and dots only ever turns true within
        // a pass.
        dots = false;
        for (const PageItem& item : page.items)
            if (const auto* text = std::get_if<PageText>(&item)) dots = dots || text->text.startsWith(". ");
    }));
    // The ticked case comes first because it is the menu's state before anyone touches it. The
    // trigger at the end of the pass flips the mark for the next one, so the order of the two
    // values matters.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        EXPECT_EQ(form->PrintVerticalLines1->isChecked(), ticked);
        ASSERT_TRUE(form->PrintCommands().PrintPreview());
        // Ticked, page 1 has three vertical lines and no text starting with ". "; unticked, it has
        // none and the dotted text appears instead. Exactly one of the two separators is in use.
        EXPECT_EQ(lines, ticked ? 3 : 0);
        EXPECT_EQ(dots, !ticked);
        form->PrintVerticalLines1->trigger();
    }
}

TEST_F(ComparisonPrintoutWindow, BusyPrinterOrCancelledSetUpRecordsNothing) {
    TMultiZebForm* form = Open();
    // The page count is passed as a callable, so the shared check reads it from the latest plan
    // when it needs it and not from the state before printing.
    ExpectBusyAndCancelledPrintRecordNothing(form->PrintCommands(),
                                             [form] { return form->PrintCommands().LastPlan().PageCount(); });
}

TEST_F(ComparisonPrintoutWindow, DetailPageCompanyBlockFromTheEngine) {
    TMultiZebForm* form = Open();
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    ASSERT_FALSE(lines.empty());
    std::array<std::string, 11> fields;
    ASSERT_TRUE(LoadCompanyInformation(lines[0].companyCode, fields));
    EXPECT_FALSE(fields[0].empty());
    // Six characters are enough to tie the company block to the row, and leave room for the two
    // sources to write the rest of the name differently.
    EXPECT_NE(lines[0].companyName.find(fields[0].substr(0, 6)), std::string::npos)
        << fields[0] << " / " << lines[0].companyName;
}

TEST_F(ComparisonPrintoutWindow, JointAgeListInThePreview) {
    TMultiZebForm* form = Open();
    int pagesShown = 0;
    std::string lastPage;
    // These commands are put together by hand, so the joint age list can be fed made-up entries
    // and a fake product source while the document still comes from the open window.
    ComparisonPrintCommands::Hooks hooks;
    hooks.gather = [form] { return GatherComparisonPrintDocument(*form); };
    hooks.source = [](const ComparisonPrintCommands::Document&) -> std::unique_ptr<ComparisonProductSource> {
        return std::make_unique<FakeProductSource>();
    };
    hooks.jointEntries = [] {
        // 130 entries are expected to fill three pages. If each page takes the same number, that
        // is between 44 and 64 entries: 43 would need a fourth page and 65 would fit on two. Only
        // the company code is filled in; the other fields keep their value-initialised contents.
        std::vector<TDJointEqu> entries(130);
        for (auto& entry : entries) std::memcpy(entry.CompanyCode, "ABCD", 4);
        return entries;
    };
    hooks.showPreview = [&] {
        // Pages are numbered from 1, so the count is also the number of the last page.
        pagesShown = preview_->Prn().GetPageCount();
        lastPage = preview_->Prn().GetPages(pagesShown).Text().toStdString();
    };
    // A context of its own lets the test raise and lower PrinterBusy without touching the
    // program's shared one. The flag is set after the commands are built, so they have to look at
    // it at the time of the call.
    ProgramContext context;
    ComparisonPrintCommands commands(context, preview_->Prn(), preview_->Model(), hooks);
    context.PrinterBusy = true;
    EXPECT_FALSE(commands.PrintJointAgeList());
    context.PrinterBusy = false;
    ASSERT_TRUE(commands.PrintJointAgeList());
    EXPECT_EQ(pagesShown, 3);
    EXPECT_NE(lastPage.find("Page 3 of 3"), std::string::npos) << lastPage;
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0);
    EXPECT_FALSE(context.PrinterBusy);
}

// The printout lays out the lookup's own rows, in the order the grid shows
// them after a header click, with the grid's numbers.
TEST_F(ComparisonPrintoutWindow, RowsComeFromTheLookupInTheGridsOrder) {
    TMultiZebForm* form = Open();
    ASSERT_GT(form->NumProds(), 2);
    // Switched on before the header click, so the reordered rows carry numbers that can be
    // compared.
    form->NumberResults = true;
    ComparisonModel& model = form->Model();
    // GridColumn turns the column's identity into its place in the grid, which is what HeaderClick
    // takes.
    form->HeaderClick(model.Columns().GridColumn(ComparisonColumns::Product));
    const std::vector<ComparisonRow>& looked = form->Lookup().Quote().rows;
    // The loop below uses one index for the lookup, the printed rows and the shown rows, so the
    // sizes are settled first with fatal checks.
    ASSERT_EQ(looked.size(), static_cast<size_t>(form->NumProds()));
    const ComparisonPrintCommands::Document doc = GatherComparisonPrintDocument(*form);
    ASSERT_EQ(doc.rows.size(), model.Rows().size());
    for (size_t r = 0; r < doc.rows.size(); ++r) {
        const ComparisonGridRow& printed = doc.rows[r].grid;
        const ComparisonGridRow& shown = model.Rows()[r];
        EXPECT_EQ(printed.number, shown.number) << r;
        EXPECT_EQ(printed.line.productName, shown.line.productName) << r;
        EXPECT_EQ(printed.line.modalPremium, shown.line.modalPremium) << r;
        EXPECT_EQ(printed.line.productName, looked[r].productName) << r;
    }
    // Without this, a grid and a printout that both left the number at zero would pass the
    // comparisons above.
    EXPECT_GT(doc.rows.back().grid.number, 0);
}

TEST_F(ComparisonPrintoutWindow, RatingFilterOfTheClientWindowHeadsThePages) {
    TMultiZebForm* form = Open();
    ASSERT_GT(form->NumProds(), 0);
    RatingInfo rating{};
    // The rating record is read, changed and stored again, so fields other than the two set here
    // keep their values.
    Util::LocGetPutRatingInfo(false, rating);
    rating.Rating = 3;
    rating.RatingCat = 5;
    Util::LocGetPutRatingInfo(true, rating);
    const ComparisonPrintCommands::Document doc = GatherComparisonPrintDocument(*form);
    EXPECT_EQ(doc.settings.minRating, BestRatingText(3));
    EXPECT_EQ(doc.settings.minSize, BestCategoryText(5));
    dialogs_.saveAs = folder_.PathOf("rated.pdf");
    ASSERT_TRUE(form->PrintCommands().SavePdf());
    const std::string text = PdfText(folder_.PathOf("rated.pdf"));
    EXPECT_NE(text.find("** Minimum Best Rating: "), std::string::npos) << text;

    rating.Rating = 0;
    Util::LocGetPutRatingInfo(true, rating);
    // A rating of 0 means no minimum, which leaves the heading text empty.
    EXPECT_TRUE(GatherComparisonPrintDocument(*form).settings.minRating.empty());
}

TEST_F(ComparisonPrintoutWindow, EngineQuotesEachRowAsTheComparisonShowsIt) {
    TMultiZebForm* form = Open();
    const int count = form->NumProds();
    const auto lines = ComparisonService::ReadTexts(count);
    EngineComparisonProductSource source("20 Year Level Term", false);
    for (int r = 0; r < std::min(count, 6); ++r) {
        ComparisonPrintedProduct product;
        // Rows count from 0 here, in the order of ReadTexts, so row r is compared with lines[r].
        ASSERT_TRUE(source.Quote(r, -1, product)) << r;
        EXPECT_EQ(product.companyName, lines[static_cast<size_t>(r)].companyName.substr(0, 40));
        ASSERT_GE(product.grid.size(), 2u) << r;
        // Row 0 of the grid holds the headings, so row 1 is the first year, with the client's age
        // of 35 in column 0.
        EXPECT_EQ(product.grid[1][0], "35") << r;
        // The first year's premium is the one the comparison lists for the row.
        std::string premium = lines[static_cast<size_t>(r)].premium2;
        // The comparison's text has commas, leading blanks and sometimes a mark after the figure.
        // " 1,234.56 *" becomes "1234.56 *" here, and the check below compares only up to the
        // first blank.
        premium.erase(std::remove(premium.begin(), premium.end(), ','), premium.end());
        premium.erase(0, premium.find_first_not_of(' '));
        // The figure stands in column 1 when that is filled, otherwise in column 2; products with
        // a single scale leave column 1 blank.
        const std::string first = product.grid[1][1].empty() ? product.grid[1][2] : product.grid[1][1];
        EXPECT_EQ(first.substr(0, first.find(' ')), premium.substr(0, premium.find(' '))) << r;
        // The figures carry the single-product window's headings; the demo
        // products have one scale, guaranteed premiums.
        EXPECT_EQ(product.heading1, product.grid[0][1]) << r;
        EXPECT_EQ(product.heading2, product.grid[0][2]) << r;
        EXPECT_EQ(product.heading2, "Guaranteed") << r;
        EXPECT_TRUE(product.heading1.empty()) << r;
    }
    // A row below zero must be refused. Quote needs an object to write to, and the temporary lives
    // until the whole expression is done.
    EXPECT_FALSE(source.Quote(-1, -1, *std::make_unique<ComparisonPrintedProduct>()));
}

// The leading figure of a premium text: "1,234.56 *" gives "1234.56".
std::string Figure(std::string text) {
    std::erase(text, ',');
    // For a blank text the search gives npos, which erases everything, so the result is an empty
    // string.
    text.erase(0, text.find_first_not_of(' '));
    return text.substr(0, text.find(' '));
}

// The premium of the first product's first premium row on a recorded page:
// the first "Age" line of the first block.
std::string FirstPrintedPremium(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // rfind with position 0 tests for a prefix without searching the rest of the line.
        if (line.rfind("Age ", 0) != 0) continue;
        std::vector<std::string> runs;
        // Splits the line at its bars. "Age 35|254.13" has its bar at 6 and its end at 13, giving
        // "Age 35" and "254.13"; the next start, 14, is past the end and stops the loop. A line
        // ending in a bar yields an empty last run.
        for (size_t start = 0, bar; start <= line.size(); start = bar + 1) {
            bar = std::min(line.find('|', start), line.size());
            runs.push_back(line.substr(start, bar - start));
        }
        // Run 0 is the age itself and is skipped. A run counts only if its figure starts with a
        // digit, so a line carrying headings falls through to the next "Age " line.
        for (size_t i = 1; i < runs.size(); ++i)
            if (!Figure(runs[i]).empty() && std::isdigit(static_cast<unsigned char>(Figure(runs[i])[0])))
                return Figure(runs[i]);
    }
    // An empty result means that no premium was found, which callers check before converting it to
    // a number.
    return {};
}

// "Multi-Life (Discount#/Spouse)" with a second client: the pages for both
// clients print the multi-life totals the window lists, the individual client
// pages each life's own premiums.
TEST_F(ComparisonPrintoutWindow, MultiLifePagesPrintTheWindowsTotals) {
    TMultiZebForm* form = OpenMultiLifeComparison(nullptr);
    ASSERT_GT(form->NumProds(), 0);
    // Read from the window before printing, so the page is held against what the grid lists for
    // its first product.
    const std::string total = Figure(ComparisonService::ReadTexts(form->NumProds()).front().premium2);
    ASSERT_FALSE(total.empty());

    const std::vector<std::vector<std::string>> pages = PreviewIndividualClientPages(*form);
    // The indexes below take the pages in order: both clients, client 1, client 2.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_FALSE(LineWith(pages[0], "Multilife Total Premiums (Spouse)").empty());
    EXPECT_EQ(FirstPrintedPremium(pages[0]), total);
    // The window's total is the two lives' premiums for the same product,
    // here without a fee reduction: 254.13 (client 1) + 479.75 (client 2,
    // female 40, $500,000) = 733.88.
    const std::string first = FirstPrintedPremium(pages[1]), second = FirstPrintedPremium(pages[2]);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Rules out a client's own page that merely repeats the total for both.
    EXPECT_NE(first, total);
    // The sum is made in floating point, so the test allows half a cent and not exact equality.
    EXPECT_NEAR(std::stod(first) + std::stod(second), std::stod(total), 0.005) << first << " + " << second;
}

// The page for both clients names each with its one-line summary (ages,
// sex, class and smoker of the lookup the page prints); a client's own page
// names that client alone, under that client's face amount.
TEST_F(ComparisonPrintoutWindow, MultiLifeHeadingNamesEachClientWithItsSummary) {
    TMultiZebForm* form = OpenMultiLifeComparison("Spouse Two");
    ASSERT_GT(form->NumProds(), 0);

    const std::vector<std::vector<std::string>> pages = PreviewIndividualClientPages(*form);
    ASSERT_GE(pages.size(), 3u);
    // A recorded line joins its text runs with bars. The heading is the first run, so whatever is
    // printed beside it on the same line is cut off.
    auto prepared = [](const std::vector<std::string>& page) {
        const std::string line = LineWith(page, "Prepared for");
        return line.substr(0, line.find('|'));
    };
    EXPECT_EQ(prepared(pages[0]), "Prepared for Client 35/35 Male  RgNS & Spouse Two 40/40 Female  RgNS");
    EXPECT_EQ(prepared(pages[2]), "Prepared for Spouse Two");
    // The second client's amount proves that the page took that client's figures and not the first
    // one's.
    EXPECT_FALSE(LineWith(pages[2], "$500,000").empty());
}

}  // namespace

// The platform has to be chosen before QApplication is built, because its constructor loads the
// platform plugin; a value already set from outside is kept. Tests defined below main still run,
// since gtest registers them during static initialisation, before main starts.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// With "Include License In Printouts" on, a printout for a client of a state
// whose licence number the agent keeps carries the licence line.
TEST_F(ComparisonPrintoutWindow, LicenceLineOfTheClientsState) {
    TMultiZebForm* form = Open();
    // State number 3 goes with licences[2]: the number in the info record is one higher than the
    // index in the licence list. That entry is the one printed as "AZ".
    Util::InfoRec()->xstate_num = 3;
    StateLicences licences;
    licences[2] = "AZ-77";
    // The licence file is written before the save, which prints the number kept in it.
    ASSERT_TRUE(WriteStateLicences(folder_.PathOf("State.Lic"), licences));
    Util::SavePrmBool(TestProgram::Context(), -1, Util::STATE_LICENSE, true);
    dialogs_.saveAs = folder_.PathOf("licence.pdf");
    MenuAction(*form, "Save Printout as PDF File ")->trigger();
    EXPECT_NE(PdfText(folder_.PathOf("licence.pdf")).find("AZ Life License Number AZ-77"), std::string::npos);

    // Only the setting changes between the two saves; the licence file and the client's state
    // stay. The missing line is therefore due to the setting.
    Util::SavePrmBool(TestProgram::Context(), -1, Util::STATE_LICENSE, false);
    dialogs_.saveAs = folder_.PathOf("without.pdf");
    MenuAction(*form, "Save Printout as PDF File ")->trigger();
    EXPECT_EQ(PdfText(folder_.PathOf("without.pdf")).find("License Number"), std::string::npos);
}

namespace {

// The printout follows the window's premium mode: a monthly comparison
// prints the monthly premiums the window lists, under its label; accumulated
// premiums put the ordered page first, its rows by years.
TEST_F(ComparisonPrintoutWindow, PrintoutInTheWindowsPremiumMode) {
    TMultiZebForm* form = Open();
    // The quote value options dialog is left as it opens.
    answer_ = [](QDialog&) { return int{QDialog::Rejected}; };
    form->OptionItem(Monthly1)->trigger();
    form->CheckForQuickExit();
    const auto lines = ComparisonService::ReadTexts(form->NumProds());
    // The loop below reads six rows by index.
    ASSERT_GE(lines.size(), 6u);
    dialogs_.saveAs = folder_.PathOf("monthly.pdf");
    MenuAction(*form, "Save Printout as PDF File ")->trigger();
    std::string text = PdfText(folder_.PathOf("monthly.pdf"));
    // The window shows the label in brackets and the page prints it without them, so they are
    // removed before the search.
    std::string label = form->PerYearL->text().toStdString();
    std::erase(label, '(');
    std::erase(label, ')');
    EXPECT_NE(text.find(label), std::string::npos) << label << text;
    for (size_t r = 0; r < 6; ++r) {
        std::string premium = lines[r].premium2;
        // Cuts the text to its figure but keeps the commas, unlike Figure: "  1,234.56 *" gives
        // "1,234.56", which is searched for in the page as printed.
        premium.erase(0, premium.find_first_not_of(' '));
        premium = premium.substr(0, premium.find(' '));
        EXPECT_NE(text.find(premium), std::string::npos) << r << " " << premium;
    }

    form->OptionItem(Accum1)->trigger();
    form->CheckForQuickExit();
    dialogs_.saveAs = folder_.PathOf("accumulated.pdf");
    MenuAction(*form, "Save Printout as PDF File ")->trigger();
    // Taken after the accumulated printout, whose plan replaces the monthly one.
    const int pages = form->PrintCommands().LastPlan().PageCount();
    text = PdfText(folder_.PathOf("accumulated.pdf"));
    // The number of years comes from the info record, so the expected sentence follows the setting
    // and not a fixed number.
    const std::string years = std::to_string(Util::InfoRec()->xpv_years);
    EXPECT_NE(text.find("Premium Accumulation Comparison of:"), std::string::npos) << text;
    EXPECT_NE(text.find("Ordered on lowest projected Premium accumulation for " + years + " years."),
              std::string::npos);
    EXPECT_NE(text.find(" Yrs"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos);
    int status = 1;
    RunCommand("pdftoppm -png -r 60 -f 1 -l 1 '" + folder_.PathOf("accumulated.pdf") + "' '" +
                   folder_.PathOf("accumulated") + "'",
               &status);
    EXPECT_EQ(status, 0);
    if (const char* shots = std::getenv("VELLOMARK_SCREENSHOTS"))
        RunCommand("cp '" + folder_.PathOf("accumulated-1.png") + "' '" + shots + "/comparison-printout-accumulated.png'");
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    // Takes the dialog answer back, so it applies to this test only.
    answer_ = nullptr;
}

}  // namespace

namespace {

// "Printer Setup" offers the print dialog the pages this comparison prints
// and records nothing; "Set Margins" opens the margins dialog.
TEST_F(ComparisonPrintoutWindow, PrinterSetupAndMarginsFromTheFileMenu) {
    TMultiZebForm* form = Open();
    // A preview is run first just to learn the page count of this comparison. The list of print
    // dialogs is then cleared, so what follows belongs to the set-up alone.
    form->PrintCommands().PrintPreview();
    const int pages = form->PrintCommands().LastPlan().PageCount();
    dialogs_.dialogMaxPages.clear();
    MenuAction(*form, "Printer Setup")->trigger();
    // Exactly one dialog, offering as many pages as the preview planned.
    EXPECT_EQ(dialogs_.dialogMaxPages, std::vector<int>{pages});
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0);
    EXPECT_TRUE(printer_.printed.empty());
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    // The busy flag is raised by hand on the shared context and has to be lowered again, or the
    // next call would be refused for that reason and not for the declined dialog.
    TestProgram::Context().PrinterBusy = true;
    EXPECT_FALSE(form->PrintCommands().PrinterSetup());
    TestProgram::Context().PrinterBusy = false;
    dialogs_.acceptPrint = false;
    EXPECT_FALSE(form->PrintCommands().PrinterSetup());

    std::vector<QString> shown;
    // Notes which dialog opened and closes it as cancelled, so no margins are taken over. The
    // handler refers to the local list and is therefore removed right after use.
    answer_ = [&](QDialog& dialog) {
        shown.push_back(dialog.objectName());
        return int{QDialog::Rejected};
    };
    MenuAction(*form, "Set Margins")->trigger();
    answer_ = nullptr;
    EXPECT_EQ(shown, std::vector<QString>{"MarginForm"});
}

}  // namespace

// "File to Return of Premium Analysis" on a comparison row files that row's
// product through a single-product window of its own, which is freed again.
TEST_F(ComparisonPrintoutWindow, ReturnOfPremiumFilingOfARowThroughItsOwnWindow) {
    TMultiZebForm* form = Open();
    ASSERT_GT(form->NumProds(), 0);
    const auto lines = ComparisonService::ReadTexts(1);
    // Grid row 1 is the first product, the one ReadTexts returns as lines[0]. The menu item is
    // checked as enabled before it is triggered, since a disabled action would do nothing.
    form->RowClick(1, Qt::NoModifier);
    ASSERT_TRUE(form->FiletoROP1->isEnabled());
    form->FiletoROP1->trigger();
    // Leaves only what std::stod can take: "1,234.56 *" becomes "1234.56".
    std::string digits;
    for (char c : lines[0].premium1)
        if (c != ',' && c != ' ' && c != '*') digits += c;
    const IniFile ini(TestProgram::Context().IniFile);
    // Either key may hold the filed premium. A missing one reads as -1, so the larger value is the
    // one that was filed, and -1 remains if neither was.
    const double filed = std::max(ini.ReadFloat("ROP", "Basic Premium", -1), ini.ReadFloat("ROP", "Rider Premium", -1));
    EXPECT_DOUBLE_EQ(filed, std::stod(digits));
    for (int slot = 1; slot < SingleProductWindows::SlotCount; ++slot)
        EXPECT_EQ(windows_->SingleWindows().InUse(slot), nullptr) << slot;
}

// A client whose answers fail some products' criteria: every row of the
// printed list carries the mark of the grid's health column (" X" for "No",
// " ?" for "Nc" and "?", none for "Go"), beside the premium the grid shows,
// and the legend explains the marks.
TEST_F(ComparisonPrintoutWindow, PrintedHealthMarksFollowTheGridsHealthColumn) {
    // Owned outside the callback, because the window goes on using the link after the callback has
    // returned.
    std::unique_ptr<AnsweredHealth> health;
    TMultiZebForm* form = Open([&health] {
        // A weight of 290 at 5 feet 4 inches is picked so that some products turn the client down
        // and others do not; both outcomes are required at the end of the test.
        health = std::make_unique<AnsweredHealth>([](TQuestionnaireAnswers& qa) {
            qa.AllowHeightWeight = 1;
            qa.Weight = 290;
            qa.HeightFeet = 5;
            qa.HeightInches = 4;
        });
        return &health->link;
    });
    ASSERT_TRUE(form->HealthResultsValid());
    // Every row on the list pages.
    Util::SavePrmInt(TestProgram::Context(), -1, Util::COMP_PRINT, 0);
    // With COMP_PRINT at 0 and SUM_PRINT at 1 the printout is the list alone, which must fit on
    // one page because the rows are read from that page only.
    Util::SavePrmInt(TestProgram::Context(), -1, Util::SUM_PRINT, 1);
    dialogs_.saveAs = folder_.PathOf("health.pdf");
    ASSERT_TRUE(form->PrintCommands().SavePdf());
    const auto pages = PdfPages(PdfText(folder_.PathOf("health.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string>& page = pages[0];
    // The list's rows lie between its category line and the footer's note.
    const std::string category = form->cbxCategory->currentText().toStdString();
    auto first = std::find_if(page.begin(), page.end(), [&](const std::string& l) { return l.rfind(category, 0) == 0; });
    auto note = std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.rfind("NOTE:", 0) == 0; });
    ASSERT_TRUE(first != page.end() && note != page.end());
    std::vector<std::string> printed;
    for (auto l = first + 1; l != note; ++l)
        if (!Trimmed(*l).empty()) printed.push_back(Trimmed(*l));
    const std::vector<ComparisonGridRow>& rows = form->Model().Rows();
    // Printed lines and grid rows are paired by index from here on, so one line more or less would
    // shift each later pair.
    ASSERT_EQ(printed.size(), rows.size());
    std::map<std::string, int> words;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string word = rows[i].Cell(ComparisonColumns::Health);
        ++words[word];
        const std::string& line = printed[i];
        EXPECT_NE(line.find(Trimmed(rows[i].Cell(ComparisonColumns::Premium))), std::string::npos) << line;
        // The expected end of the line. For "Go" or no result it is the class text itself: nothing
        // may follow the last column, so a stray mark fails the check. "No" must end in " X" and
        // any other word in " ?".
        const std::string end = word == "No" ? " X" : word.empty() || word == "Go" ? Trimmed(rows[i].Cell(ComparisonColumns::ClassText)) : " ?";
        EXPECT_TRUE(EndsWith(line, end)) << "\"" << word << "\": " << line;
    }
    // Looking up a word that never occurred adds it with a count of 0, so these checks fail
    // plainly if the answers stopped producing both kinds of row.
    EXPECT_GT(words["No"], 0);
    EXPECT_GT(words["Go"] + words["Nc"] + words["?"], 0);
    EXPECT_NE(LineWith(page, "'X' Failed Health Q & A"), "");
}

// A smoker who smokes cigars only: the companies that quote such a smoker at
// non-smoker rates list those rows under "Non Smoker Rates", and the printout
// gives them pages of their own headed "Non-Smoker", before the smoker rows'
// pages headed "Smoker".
TEST_F(ComparisonPrintoutWindow, SmokerSplitPrintsTheNonSmokerRatesOnPagesOfTheirOwn) {
    std::unique_ptr<AnsweredHealth> health;
    TMultiZebForm* form = Open([&health] {
        // The smoker is stored before AnsweredHealth is built, because its constructor copies the
        // clients and would otherwise work on the old record.
        _clientinfo client{};
        uint8_t state = 0;
        Util::LocGetPutClientInfo(false, false, 0, client, state);
        client.Smoker = 1;
        client.Male = 0;
        client.ActualAge = client.NearestAge = 47;
        Util::LocGetPutClientInfo(true, false, 0, client, state);
        health = std::make_unique<AnsweredHealth>([](TQuestionnaireAnswers& qa) {
            qa.AllowTobacco = 1;
            qa.AllowCigars = 1;
            qa.CurrCigars = 1;
            qa.AvgCigars = 2;
        });
        return &health->link;
    });
    const std::vector<ComparisonGridRow>& rows = form->Model().Rows();
    ASSERT_FALSE(rows.empty());
    // The first row is a heading, so the search for the next heading starts one row further on.
    // The two headings split the grid into the non-smoker part and the smoker part.
    ASSERT_EQ(rows[0].Cell(ComparisonColumns::Product), "Non Smoker Rates");
    auto smokerHeading = std::find_if(rows.begin() + 1, rows.end(), [](const ComparisonGridRow& r) { return r.Heading(); });
    ASSERT_NE(smokerHeading, rows.end());
    EXPECT_EQ(smokerHeading->Cell(ComparisonColumns::Product), "Smoker Rates");
    // The premiums of each part's quoted rows.
    auto premiums = [](auto from, auto to) {
        std::vector<std::string> out;
        for (auto r = from; r != to; ++r)
            if (r->line.status == 0 && r->line.premium) out.push_back(Trimmed(r->Cell(ComparisonColumns::Premium)));
        return out;
    };
    const std::vector<std::string> nonSmoke = premiums(rows.begin() + 1, smokerHeading);
    const std::vector<std::string> smoke = premiums(smokerHeading + 1, rows.end());
    // With either list empty, its loop at the end would pass without checking anything.
    ASSERT_FALSE(nonSmoke.empty());
    ASSERT_FALSE(smoke.empty());
    // The lookup's count of rows passed at non-smoker rates, which decides
    // the non-smoker pages, is the grid's "Go" rows of that part.
    const auto passed = std::count_if(rows.begin() + 1, smokerHeading, [](const ComparisonGridRow& r) {
        return r.Cell(ComparisonColumns::Health) == "Go";
    });
    EXPECT_EQ(form->Lookup().ValidNonSmokerRows(), passed);

    // The reverse of the list-only printout: SUM_PRINT 0 leaves the list out, and COMP_PRINT 3
    // brings the products' own pages.
    Util::SavePrmInt(TestProgram::Context(), -1, Util::COMP_PRINT, 3);
    Util::SavePrmInt(TestProgram::Context(), -1, Util::SUM_PRINT, 0);
    dialogs_.saveAs = folder_.PathOf("split.pdf");
    ASSERT_TRUE(form->PrintCommands().SavePdf());
    // Each page's figures, by the heading of its age line.
    std::set<std::string> nonSmokerFigures, smokerFigures;
    std::vector<bool> nonSmokerPage;
    for (const auto& page : PdfPages(PdfText(folder_.PathOf("split.pdf")))) {
        // "Non-Smoker" has to be tested first, since it contains "Smoker" and such a page would
        // match both searches.
        const bool nonSmoker = !LineWith(page, "Non-Smoker").empty();
        ASSERT_TRUE(nonSmoker || !LineWith(page, "Smoker").empty());
        nonSmokerPage.push_back(nonSmoker);
        for (const std::string& line : page) {
            // Words are kept whole in a set, so a premium is matched exactly: "54.13" is not found
            // merely because "254.13" was printed.
            std::istringstream words(line);
            for (std::string word; words >> word;) (nonSmoker ? nonSmokerFigures : smokerFigures).insert(word);
        }
    }
    // The non-smoker pages come first.
    ASSERT_FALSE(nonSmokerPage.empty());
    // Read backwards, the flags must go from false to true. {1,1,0} reversed is 0,1,1 and passes;
    // {1,0,1} has a smoker page in the middle and fails. The next two checks make sure that both
    // kinds of page are there.
    EXPECT_TRUE(std::is_sorted(nonSmokerPage.rbegin(), nonSmokerPage.rend()));
    EXPECT_TRUE(nonSmokerPage.front());
    EXPECT_FALSE(nonSmokerPage.back());
    // Each premium must appear on its own kind of page and be absent from the other, which also
    // shows that no row was printed in both parts.
    for (const std::string& premium : nonSmoke) {
        EXPECT_TRUE(nonSmokerFigures.count(premium)) << premium;
        EXPECT_FALSE(smokerFigures.count(premium)) << premium;
    }
    // Looks at no more than the first six smoker premiums; the size test covers a shorter list.
    for (size_t i = 0; i < smoke.size() && i < 6; ++i) {
        EXPECT_TRUE(smokerFigures.count(smoke[i])) << smoke[i];
        EXPECT_FALSE(nonSmokerFigures.count(smoke[i])) << smoke[i];
    }
}
