// The single-product window's print commands over the demo data on Qt's
// offscreen platform: PDF, mail, preview, a busy printer and a cancelled
// set-up, with the preview's dialogs and the mail program faked.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QSplitter>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "platform/mail_hand_off.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/print_fonts.h"
#include "print/windows/print_preview.h"
#include "print/windows/quote_filing.h"
#include "quote/commands/print_option_settings.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/comparison_print_window.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_detail_window.h"
#include "quote/windows/single_print_window.h"
#include "quote/windows/single_product_windows.h"
#include "quote/windows/single_zeb_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/quote/windows/printout_window_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_program.h"

namespace {

// A page's text runs are joined in item order, each closed by a bar, and items of other kinds are
// skipped. A search for words without a bar can therefore match only inside one run, not across
// two neighbouring ones.
std::string PageLinesText(const RecordedPage& page) {
    std::string text;
    for (const PageItem& piece : page.items)
        if (const PageText* run = std::get_if<PageText>(&piece)) text += run->text.toStdString() + "|";
    return text;
}

// Adds the way from the comparison window to a single-product window whose print commands draw on
// the fixture's printer and preview model. Each test starts from Open() and must stop when it
// returns null.
class SingleProductPrintoutWindow : public PrintoutWindowTest {
protected:
    // A row (the first by default) of the demo data's 20-year term
    // comparison, year by year.
    TSingleZEBForm* Open(int gridRow = 1) {
        // The comparison is made on the first call and reused afterwards, so one test may call
        // Open() for several rows in turn.
        TMultiZebForm* comparison = windows_ ? windows_->ExistingComparison() : OpenComparison();
        // visualRect gives viewport coordinates, which is why the double click is sent to the
        // grid's viewport and not to the grid itself.
        const QPoint at = comparison->sgResults->visualRect(comparison->Model().GridIndex(gridRow, 0)).center();
        QTest::mouseDClick(comparison->sgResults->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        TSingleZEBForm* form = windows_->SingleWindows().InUse(1);
        // ASSERT_NE cannot be used here because it returns nothing from a function that must
        // return a pointer. The failure is recorded, then null goes back for the caller's own
        // ASSERT_NE.
        EXPECT_NE(form, nullptr);
        if (!form) return nullptr;
        // The window's commands are replaced so that a preview runs through the hook. The inner
        // function is one more preview request on the same window, which the preview test expects
        // to be refused.
        form->SetPrintCommands(MakeSinglePrintCommands(
            *form, preview_->Prn(), preview_->Model(),
            PreviewHook([form] { return form->PrintCommands().PrintPreview(); }, "single-preview-page1.png")));
        return form;
    }

    // Filled inside the preview callback of the joint age test and read after the menu item's
    // trigger returns.
    std::string firstPage;
};

TEST_F(SingleProductPrintoutWindow, SavedAsPdfWithCompanyProductAndPageNumbers) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The answer for the faked save dialog has to be in place before the menu item is triggered,
    // because the whole save runs inside trigger().
    dialogs_.saveAs = folder_.PathOf("single.pdf");
    QAction* save = MenuAction(*form, "Save Printout as PDF File ");
    ASSERT_NE(save, nullptr);
    save->trigger();

    const int pages = form->PrintCommands().LastCounts().Total();
    ASSERT_GE(pages, 1);
    ASSERT_TRUE(folder_.Exists("single.pdf"));
    const std::string info = RunCommand("pdfinfo '" + folder_.PathOf("single.pdf") + "'");
    // The line break after the number keeps a count of 1 from matching a document of 12 pages. The
    // blanks must match the column layout of pdfinfo's output exactly.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
    const std::string text = PdfText(folder_.PathOf("single.pdf"));
    const std::string company = form->cbxCompany->currentText().toStdString();
    const std::string product = form->cbxProduct->currentText().toStdString();
    // Names are compared by at most their first 20 characters, so a printout that wraps or cuts a
    // longer name after that point still passes.
    EXPECT_NE(text.find(company.substr(0, std::min<size_t>(company.size(), 20))), std::string::npos) << text;
    EXPECT_NE(text.find(product.substr(0, std::min<size_t>(product.size(), 20))), std::string::npos) << text;
    // The count printed on the pages must agree with LastCounts(): with two pages, both "Page 1 of
    // 2" and "Page 2 of 2" have to be found.
    for (int n = 1; n <= pages; ++n)
        EXPECT_NE(text.find("Page " + std::to_string(n) + " of " + std::to_string(pages)), std::string::npos) << n;
    // The grid's first premium is in the table.
    const std::string premium = form->ResultsModel().CellText(1, 2).toStdString();
    EXPECT_NE(text.find(premium), std::string::npos) << premium;
    // Starting at 1 means the check below fails unless the command really reports success. Only
    // page one is rendered, and pdftoppm pads page numbers to the width of the page count, so the
    // name page-1.png holds for fewer than ten pages.
    int status = 1;
    RunCommand("pdftoppm -png -r 50 -f 1 -l 1 '" + folder_.PathOf("single.pdf") + "' '" + folder_.PathOf("page") + "'",
               &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(folder_.Exists("page-1.png"));
    // Copies the PDF out for viewing only when the variable names a folder; the checks do not
    // depend on it.
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + folder_.PathOf("single.pdf") + "' '" + samples + "/demo-single.pdf'");
    // A finished save must leave neither PDF mode nor the busy flag on. A busy flag left behind
    // would make the next printout refuse to start.
    EXPECT_FALSE(preview_->Prn().PrntToPdf);
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

TEST_F(SingleProductPrintoutWindow, MailHandsThePrintoutsPdfToTheMailProgram) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // A mail program set up after the window was made is the one it uses.
    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;
    ASSERT_TRUE(form->PrintCommands().EmailPdf());
    // The launcher records the call in place of starting a mail program, so the arguments can be
    // read back. The PDF's path is the argument right after "--attach".
    ASSERT_EQ(launcher.calls.size(), 1u);
    const auto& args = launcher.calls[0].arguments;
    const auto attach = std::find(args.begin(), args.end(), "--attach");
    ASSERT_NE(attach, args.end());
    const std::string text = PdfText(*(attach + 1));
    const std::string product = form->cbxProduct->currentText().toStdString();
    EXPECT_NE(text.find(product.substr(0, std::min<size_t>(product.size(), 20))), std::string::npos) << text;
    // The preview model is shared by the fixture's print commands, so mailing must not leave this
    // setting on for a later save.
    EXPECT_FALSE(preview_->Model().SaveAsDefaultFile);
    TestProgram::Services().mail = nullptr;
}

TEST_F(SingleProductPrintoutWindow, PreviewShowsPageOneAndRefusesASecondPrintout) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Taken before the preview so that the last check can show that building the printout left the
    // window's grid alone.
    const QString before = form->ResultsModel().CellText(1, 2);
    QAction* previewAction = MenuAction(*form, "Print Pre&view");
    ASSERT_NE(previewAction, nullptr);
    previewAction->trigger();
    // One preview, although the hook was given a second request: the refused one must not open
    // another.
    EXPECT_EQ(previews_, 1);
    EXPECT_FALSE(secondRequest_);
    EXPECT_EQ(previewPage_, "Page 1 of " + std::to_string(form->PrintCommands().LastCounts().Total()));
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0) << "cleared after the preview";
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    EXPECT_EQ(form->ResultsModel().CellText(1, 2), before) << "the window shows what it showed";
}

TEST_F(SingleProductPrintoutWindow, BusyPrinterOrCancelledSetUpRecordsNothing) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The page total is passed as a function, not a number, so that it can be read afresh after
    // each attempt.
    ExpectBusyAndCancelledPrintRecordNothing(form->PrintCommands(), [form] { return form->PrintCommands().LastCounts().Total(); });

    // "Printer Setup" offers two pages.
    QAction* setup = MenuAction(*form, "Printer Setup");
    ASSERT_NE(setup, nullptr);
    setup->trigger();
    // The faked dialogs add one entry for each print dialog, so the last entry belongs to the
    // set-up just triggered.
    EXPECT_EQ(dialogs_.dialogMaxPages.back(), 2);
}

TEST_F(SingleProductPrintoutWindow, DetailPagesFollowAndTheWindowKeepsItsModeAndFigures) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Must be set before SavePdf(), since it is what makes the detail pages follow the ordinary
    // ones.
    Util::SavePrmBool(TestProgram::Context(), -1, Util::PRTADDITIONALINFO, true);
    // Monthly is chosen so that a printout which switched modes and fell back to annual would be
    // caught by the checks at the end.
    form->Monthly1->trigger();
    const QString before = form->ResultsModel().CellText(1, 4);
    const bool monthly = form->Monthly1->isChecked();
    dialogs_.saveAs = folder_.PathOf("detail.pdf");
    ASSERT_TRUE(form->PrintCommands().SavePdf());
    const TPageCounts counts = form->PrintCommands().LastCounts();
    // The detail takes two pages when the children's rider can be chosen for this product,
    // otherwise one.
    EXPECT_EQ(counts.AdditionalPages, form->KidsTermRider1->isEnabled() ? 2 : 1);
    const std::string text = PdfText(folder_.PathOf("detail.pdf"));
    EXPECT_NE(text.find("PRODUCT DETAIL"), std::string::npos) << text;
    EXPECT_NE(text.find("Page " + std::to_string(counts.Total()) + " of " + std::to_string(counts.Total())),
              std::string::npos);
    EXPECT_EQ(form->Monthly1->isChecked(), monthly);
    EXPECT_FALSE(form->Annual1->isChecked());
    EXPECT_EQ(form->ResultsModel().CellText(1, 4), before);
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + folder_.PathOf("detail.pdf") + "' '" + samples + "/demo-single-detail.pdf'");
}

// The index totals are the engine's from the first line's age, also while
// the grid shows policy years in place of ages.
TEST_F(SingleProductPrintoutWindow, IndexTotalsTakeTheAgeWhileTheGridShowsYears) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Util::InfoRec(), nullptr);
    // Toggle reverses the option, so it is called only when Load says it is off; calling it
    // regardless would switch off an option already on. Both documents below then carry index
    // totals.
    if (!SinglePrintOptions::Load(TestProgram::Context(), SinglePrintOptions::IntAdjIndexes, form->Tag(), *Util::InfoRec()))
        SinglePrintOptions::Toggle(TestProgram::Context(), SinglePrintOptions::IntAdjIndexes, form->Tag(), false);
    const SinglePrintCommands::Document ages = GatherSinglePrintDocument(*form, false);
    ASSERT_FALSE(ages.pages.empty());
    const SingleIndexValues byAge = ages.pages[0].index;
    // At least one total must differ from zero, otherwise the equalities at the end could hold
    // between empty results.
    EXPECT_TRUE(byAge.first10 != 0 || byAge.second10 != 0);

    // A left press at 0, 0 turns the first column from ages to policy years, which the heading
    // confirms before the second document is gathered.
    form->sgSingleResultsMouseDown(Qt::LeftButton, 0, 0);
    ASSERT_EQ(form->ResultsModel().CellText(0, 0), "Year");
    const SinglePrintCommands::Document years = GatherSinglePrintDocument(*form, false);
    ASSERT_FALSE(years.pages.empty());
    ASSERT_GT(years.pages[0].grid.size(), 1u);
    EXPECT_EQ(years.pages[0].grid[1][0], " 1");  // printed as shown
    const SingleIndexValues byYear = years.pages[0].index;
    // Compared exactly, without a tolerance: both documents should hand the engine the same age.
    // Taking the first column as shown would have passed policy year 1 as an age.
    EXPECT_EQ(byYear.first10, byAge.first10);
    EXPECT_EQ(byYear.second10, byAge.second10);
    EXPECT_EQ(byYear.first20, byAge.first20);
    EXPECT_EQ(byYear.second20, byAge.second20);
}

TEST_F(SingleProductPrintoutWindow, JointAgeListFromTheComparisonsOptionsMenu) {
    ASSERT_NE(Open(), nullptr);
    TMultiZebForm* comparison = windows_->ExistingComparison();
    QAction* item = MenuAction(*comparison, "Joint Age Premium Combination");
    ASSERT_NE(item, nullptr);
    // The quote here is for one life, so the item is hidden. It is still triggered from code
    // below, and the list is expected to come out.
    EXPECT_FALSE(item->isVisible()) << "only for joint quotes";
    int shown = 0;
    // The callback takes the place of the preview window. It reads page one from the printer while
    // the preview would be open; page numbers start at 1.
    comparison->SetPrintCommands(
        MakeComparisonPrintCommands(*comparison, preview_->Prn(), preview_->Model(), [&] {
            ++shown;
            firstPage = PageLinesText(preview_->Prn().GetPages(1));
        }));
    item->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_NE(firstPage.find("Company Code  Age  Smoker  Sex Preferred  Plus"), std::string::npos) << firstPage;
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

TEST_F(SingleProductPrintoutWindow, ProductDetailPreviewsItsPagesAndKeepsTheWindow) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->Monthly1->trigger();
    const QString before = form->ResultsModel().CellText(1, 4);
    int shown = 0, pages = 0;
    // Starts true so that the later check for false proves that the callback ran and its request
    // was refused.
    bool second = true;
    std::string page1, page2;
    // Replaces the commands that Open() installed. The page count and texts are copied inside the
    // callback because the printer's pages are cleared once the preview ends, as the count of 0
    // checked further down shows.
    form->SetPrintCommands(MakeSinglePrintCommands(*form, preview_->Prn(), preview_->Model(), [&] {
        ++shown;
        pages = preview_->Prn().GetPageCount();
        page1 = PageLinesText(preview_->Prn().GetPages(1));
        page2 = PageLinesText(preview_->Prn().GetPages(pages));
        // Asks for the detail again while the first one is still being previewed, which must
        // return false without reaching this callback a second time.
        second = form->mnProductDetailClick();
    }));
    QAction* item = MenuAction(*form, "Product Detail");
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(second) << "a second printout while one runs";
    // One life: page 1 for it, then page 2.
    EXPECT_EQ(pages, 2);
    EXPECT_NE(page1.find("PRODUCT DETAIL"), std::string::npos) << page1;
    EXPECT_NE(page1.find("Page 1 of 2"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Page 2 of 2"), std::string::npos) << page2;
    const std::string product = form->cbxProduct->currentText().toStdString();
    EXPECT_NE(page1.find(product.substr(0, std::min<size_t>(product.size(), 20))), std::string::npos) << page1;
    EXPECT_TRUE(form->Monthly1->isChecked());
    EXPECT_FALSE(form->Annual1->isChecked());
    // Gathering the detail must put the mode and the grid back: the monthly figure read before the
    // run has to be there unchanged.
    EXPECT_EQ(form->ResultsModel().CellText(1, 4), before);
    // The grid shows again without the lookup panel above it.
    EXPECT_FALSE(form->Splitter1->isHidden());
    EXPECT_TRUE(form->Panel1->isHidden());
    EXPECT_FALSE(form->Reject().StillIllustrateAsked);
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0);
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);

    // The flag is now set by hand, with no printout running. It alone must be enough to refuse,
    // and the callback count stays at 1.
    TestProgram::Context().PrinterBusy = true;
    EXPECT_FALSE(form->mnProductDetailClick());
    EXPECT_EQ(shown, 1);
}

TEST_F(SingleProductPrintoutWindow, SetPrintFontIsThePrintoutsFontAndKeptWhenTheWindowHides) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Stands in for the user at the font dialog: it picks a font and accepts. The cast to a
    // reference throws if any other kind of dialog is run, so a wrong dialog cannot pass
    // unnoticed.
    form->Links().runModal = [](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        EXPECT_TRUE(fonts.testOption(QFontDialog::ProportionalFonts));
        fonts.setCurrentFont(QFont("Liberation Serif", 14));
        fonts.accept();
        return static_cast<int>(QDialog::Accepted);
    };
    QAction* item = MenuAction(*form, "Set Print Font");
    ASSERT_NE(item, nullptr);
    item->trigger();
    form->Links().runModal = nullptr;
    EXPECT_EQ(form->PrintFont.family(), "Liberation Serif");

    const QFont printed = GatherSinglePrintDocument(*form, false).settings.font;
    // The expected family goes through PrintFont as well, because the printout's family may differ
    // from the chosen one; the size must come through as chosen.
    EXPECT_EQ(printed.family(), PrintFont(QFont("Liberation Serif", 14)).family());
    EXPECT_EQ(printed.pointSize(), 14);

    form->hide();
    // Starts as a different family and size, so that finding Liberation Serif 14 afterwards shows
    // the values were loaded from what hiding the window stored.
    QFont kept("Arial", 10);
    Util::LoadSaveFontTypeIni(TestProgram::Context(), *form, kept, true);
    EXPECT_EQ(kept.family(), "Liberation Serif");
    EXPECT_EQ(kept.pointSize(), 14);
}

TEST_F(SingleProductPrintoutWindow, PictureItemsPrintPreviewSaveAndMail) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Looks only at the menu bar's own top-level actions and needs the caption to match in full;
    // null when there is none.
    auto picture = [form](const char* caption) -> QAction* {
        for (QAction* action : form->MainMenu1->actions())
            if (action->text() == caption) return action;
        return nullptr;
    };
    // Every caption is checked first, because the steps below trigger the actions without testing
    // for null.
    for (const char* caption : {"Print", "Preview", "Create PDF", "Email PDF"})
        ASSERT_NE(picture(caption), nullptr) << caption;

    // The print picture prints at once, without the print dialog.
    picture("Print")->trigger();
    EXPECT_TRUE(dialogs_.dialogMaxPages.empty());
    // The faked printer keeps one entry for each page printed, so their number must equal the
    // counted total.
    EXPECT_EQ(static_cast<int>(printer_.printed.size()), form->PrintCommands().LastCounts().Total());

    picture("Preview")->trigger();
    EXPECT_EQ(previews_, 1);

    dialogs_.saveAs = folder_.PathOf("picture.pdf");
    picture("Create PDF")->trigger();
    EXPECT_TRUE(folder_.Exists("picture.pdf"));

    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;
    picture("Email PDF")->trigger();
    EXPECT_EQ(launcher.calls.size(), 1u);
    // The services hold a plain pointer to the local mail object, so it is taken back before that
    // object goes out of scope.
    TestProgram::Services().mail = nullptr;
}

// The demo data's French names read as the English ones: this pins that the
// printout takes the engine's names in French mode and the combos' otherwise.
TEST_F(SingleProductPrintoutWindow, FrenchModePrintsTheFrenchNamesTheDataGives) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    const std::string company = form->cbxCompany->currentText().toStdString();
    EXPECT_EQ(GatherSinglePrintDocument(*form, false).settings.companyName, company);
    // The mode is program-wide. It stays on for both the gathering and the direct lookup, so the
    // two work under the same setting, and is switched off before the checks.
    TestProgram::Context().IsFrench = 1;
    const SinglePrintoutSettings french = GatherSinglePrintDocument(*form, false).settings;
    char frenchCompany[81] = {}, frenchProduct[81] = {};
    const bool found = Util::LocGetFrenchInfo(frenchCompany, frenchProduct);
    TestProgram::Context().IsFrench = 0;
    // Company and product fall back separately: when the lookup fails or gives an empty name, the
    // name shown in the combo is expected instead.
    EXPECT_EQ(french.companyName, found && frenchCompany[0] ? std::string(frenchCompany) : company);
    EXPECT_EQ(french.productName, found && frenchProduct[0] ? std::string(frenchProduct)
                                                            : form->cbxProduct->currentText().toStdString());
}

// The detail page's classes with waiver are quoted with the waiver in every
// mode, annual too: the chosen class's figures are the quote's "Total with
// Waiver Premium" of each mode, above its figures without waiver, and the
// printed table's annual column shows that total.
TEST_F(SingleProductPrintoutWindow, DetailPageWaiverAnnualPremiumsIncludeTheWaiver) {
    TSingleZEBForm* form = nullptr;
    ProductDetailPage1Data page;
    // The first product of the comparison that offers the waiver.
    for (int row = 1; row <= 8 && !page.classes.waiver[0]; ++row) {
        form = Open(row);
        ASSERT_NE(form, nullptr);
        page = GatherProductDetailDocument(*form).firstPages.at(0);
    }
    ASSERT_TRUE(page.classes.waiver[0]) << "a demo product with waiver";
    const ProductDetailClassItem* checked = page.classes.Checked();
    ASSERT_NE(checked, nullptr);
    int modes = 0;
    for (size_t m = 0; m < DetailModeCount; ++m) {
        const std::optional<double>& total = page.classes.totalWithWaiver[m];
        // A mode without a total is skipped, and the count of modes afterwards makes sure the loop
        // did not pass by skipping nearly everything.
        if (!total) continue;
        ++modes;
        // Index 1 holds the premium with waiver and index 0 the one without. Both must be present
        // before they are dereferenced.
        ASSERT_TRUE(checked->premium[m][1] && checked->premium[m][0]) << m;
        // Half a cent of tolerance: 123.454 passes for a total of 123.45, while 123.46 fails.
        EXPECT_NEAR(*checked->premium[m][1], *total, 0.005) << m;
        EXPECT_GT(*checked->premium[m][1], *checked->premium[m][0]) << m;
    }
    EXPECT_GE(modes, 2);

    Util::SavePrmBool(TestProgram::Context(), -1, Util::PRTADDITIONALINFO, true);
    dialogs_.saveAs = folder_.PathOf("waiver.pdf");
    ASSERT_TRUE(form->PrintCommands().SavePdf());
    std::istringstream text(PdfText(folder_.PathOf("waiver.pdf")));
    // Mode 0 is annual. The total is formatted with two decimals so that it can be compared as
    // text with the words read from the PDF.
    const std::string annualTotal = MoneyText::SignedAmount(*page.classes.totalWithWaiver[0], 2);
    // The first figure after a label, "$" and blanks before it left out.
    auto firstFigure = [](const std::string& rest) {
        // Both "$ 1,234.50" and "$1,234.50" give "1,234.50": a separate dollar sign is skipped as
        // a word, an attached one is cut off. A label with no figure after it gives an empty
        // string.
        std::istringstream words(rest);
        std::string word;
        while (words >> word && word == "$") {}
        return word.empty() || word[0] != '$' ? word : word.substr(1);
    };
    bool inWaiverTable = false, printed = false;
    for (std::string line; std::getline(text, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        line = line.substr(start);
        // rfind with position 0 tests whether the line starts with the title. Rows met before this
        // title are ignored, since the same class may also be listed without waiver.
        if (line.rfind("Premium Class with Waiver of Premium", 0) == 0) inWaiverTable = true;
        if (line.rfind("Total with Waiver Premium", 0) == 0) {
            // 25 is the length of the label "Total with Waiver Premium", so only what follows it
            // is searched.
            EXPECT_EQ(firstFigure(line.substr(25)), annualTotal) << line;
        }
        // The two blanks after the class text keep a longer class name out: for "Preferred", a row
        // starting "Preferred Plus" does not match.
        if (!inWaiverTable || line.rfind(checked->classText + "  ", 0) != 0) continue;
        EXPECT_EQ(firstFigure(line.substr(checked->classText.size())), annualTotal) << line;
        printed = true;
        break;
    }
    // Without this check the test would pass even if the table or the class row were never found.
    EXPECT_TRUE(printed) << "the chosen class in the table with waiver";
}

TEST_F(SingleProductPrintoutWindow, ComparisonActivationClearsATableRatedWindow) {
    TSingleZEBForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->TableRating1->setChecked(true);
    // Cleared first, so that finding it true afterwards is the work of the comparison's
    // activation.
    form->QuickExit = false;
    windows_->ExistingComparison()->FormActivate();
    EXPECT_FALSE(form->TableRating1->isChecked());
    EXPECT_TRUE(form->QuickExit) << "hidden at the next tick";
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is built, which is when Qt picks its platform plugin. A
    // platform already set in the environment is kept, so the tests can also be run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets and fonts need the application object, so it lives in main around all the tests. It
    // also takes Qt's own options out of the arguments before GoogleTest reads the rest.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
