// The comparison window's print commands over the demo data on Qt's
// offscreen platform: PDF, mail, preview, a busy printer and a cancelled
// set-up, with the preview's dialogs and the mail program faked.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/frame_services.h"
#include "app/subsystems/stand_ins.h"
#include "app/subsystems/subsystems.h"
#include "app/util_state.h"
#include "platform/mail_hand_off.h"
#include "print/pick12_style_editor.h"
#include "print/print_preview.h"
#include "print/quote_filing.h"
#include "quote/client_quote_windows.h"
#include "quote/comparison_lookup.h"
#include "quote/comparison_print_window.h"
#include "quote/multi_zeb_form.h"
#include "tests/app/frame_fixture.h"
#include "tests/print/print_test_support.h"
#include "tests/support/recording_launcher.h"

namespace {

// Answers the print and save dialogs from fields the test sets beforehand, so no dialog waits for
// a user. The fixture hands it to the preview, and the print commands reach it from there. By
// default printing is accepted and the save dialog returns no path.
class FakeDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState& state) override {
        // The page limit is recorded before the answer, so a cancelled dialog counts too and an
        // empty list proves that none was opened.
        dialogMaxPages.push_back(state.maxPage);
        return acceptPrint;
    }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return saveAs; }
    bool acceptPrint = true;
    std::optional<std::string> saveAs;
    std::vector<int> dialogMaxPages;
};

// Searches all descendants of the window and compares the whole text, including the "&" of a
// mnemonic and any trailing space. Returns null when nothing matches, so callers check the result
// before triggering it.
QAction* MenuAction(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

class ComparisonPrintWindow : public FrameTest {
protected:
    ~ComparisonPrintWindow() override {
        // The form's print commands refer to the preview's printer and model and to this fixture.
        // The form has to go while those members still exist, and they are destroyed only after
        // this body.
        Zebf3frm::FreeMultiZEBForm();
        windows_.reset();
        // The flag is shared by the whole process, so a test that ended with it set would make the
        // next test's printouts be refused.
        Util::PrinterBusy = false;
    }
    TMultiZebForm* Open() {
        WriteDemoSet();
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // the form, so failures here are only recorded.
        EXPECT_EQ(StartProgram(), 0);
        windows_ = std::make_unique<ClientQuoteWindows>(standIns_.quote);
        Util::Subsystems().quote = windows_.get();
        windows_->ShowComparison();
        TMultiZebForm* form = Zebf3frm::Existing();
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        EXPECT_GE(index, 0);
        // The change of category runs the lookup before returning, so the form holds the 20-year
        // results when the commands are attached.
        form->cbxCategory->setCurrentIndex(index);
        preview_ = std::make_unique<TPrintPreview>(
            printer_, dialogs_, PrintPreviewModel::Services{&prompter_, &clock_, &sink_, &style_, nullptr});
        // The callback takes the place of the user looking at the preview. It runs while the print
        // command is still active, so the nested request meets a printout in progress.
        form->SetPrintCommands(MakeComparisonPrintCommands(*form, preview_->Prn(), preview_->Model(), [this, form] {
            ++previews_;
            // A second request while the printout runs does nothing.
            secondRequest_ = form->PrintCommands().PrintPreview();
            preview_->PrepareForShow();
            preview_->show();
            // No event loop is running, so the pending show and paint events are delivered by hand
            // before the page text is read.
            QApplication::processEvents();
            // Kept in a member because the preview is emptied once the command returns; the page
            // count is then 0.
            previewPage_ = preview_->Model().Status(1).pageText;
            if (const char* shots = std::getenv("VELLOMARK_SCREENSHOTS"))
                preview_->grab().save(QString(shots) + "/comparison-preview-page1.png");
            preview_->hide();
        }));
        return form;
    }
    // The final "-" sends the text to standard output, which RunCommand returns. The layout option
    // keeps the cells of a line side by side.
    std::string PdfText(const std::string& pdf) { return RunCommand("pdftotext -layout '" + pdf + "' -"); }

    StandInSubsystems standIns_{&prompter_};
    std::unique_ptr<ClientQuoteWindows> windows_;
    FixedPrinter printer_;
    FakeDialogs dialogs_;
    FolderFilingSink sink_;
    IniPick12StyleEditor style_{""};
    // Declared after the printer, dialogs, sink and style it refers to, so it is destroyed before
    // them.
    std::unique_ptr<TPrintPreview> preview_;
    int previews_ = 0;
    // Starts as true, so the test's EXPECT_FALSE holds only if the callback ran and the second
    // request was really refused.
    bool secondRequest_ = true;
    std::string previewPage_;
};

TEST_F(ComparisonPrintWindow, SavedAsPdfWithCompaniesProductsAndPageNumbers) {
    TMultiZebForm* form = Open();
    const int count = form->NumProds();
    ASSERT_GT(count, 12);
    const auto lines = ComparisonLookup::ReadLines(count);
    // The path must be set before the action is triggered, because the command asks the save
    // dialog while it runs.
    dialogs_.saveAs = folder_.PathOf("comparison.pdf");
    QAction* save = MenuAction(*form, "Save Printout as PDF File ");
    ASSERT_NE(save, nullptr);
    save->trigger();

    const int pages = form->PrintCommands().LastPlan().PageCount();
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(folder_.Exists("comparison.pdf"));
    const std::string info = RunCommand("pdfinfo '" + folder_.PathOf("comparison.pdf") + "'");
    // The spaces follow pdfinfo's column layout. The newline closes the number, so an expected 2
    // does not match a count of 20.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
    const std::string text = PdfText(folder_.PathOf("comparison.pdf"));
    for (int i = 0; i < 6; ++i) {
        // Only the first 20 characters are looked for, so a longer name that is cut or wrapped
        // after them still matches. The six lines read are within range, since count is above 12.
        EXPECT_NE(text.find(lines[static_cast<size_t>(i)].companyName.substr(0, 20)), std::string::npos) << i << text;
        EXPECT_NE(text.find(lines[static_cast<size_t>(i)].productName.substr(0, 20)), std::string::npos) << i;
    }
    EXPECT_NE(text.find("Survey"), std::string::npos);
    for (int n = 1; n <= pages; ++n)
        EXPECT_NE(text.find("Page " + std::to_string(n) + " of " + std::to_string(pages)), std::string::npos) << n;
    int status = 1;
    // Renders page 1 alone, to show that the file can be drawn as well as read for text. pdftoppm
    // pads the number to the width of the page count, so the name page-1.png holds for fewer than
    // ten pages.
    RunCommand("pdftoppm -png -r 50 -f 1 -l 1 '" + folder_.PathOf("comparison.pdf") + "' '" +
                   folder_.PathOf("page") + "'",
               &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(folder_.Exists("page-1.png"));
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + folder_.PathOf("comparison.pdf") + "' '" + samples + "/demo-comparison.pdf'");
    // The PDF switch and the busy flag must both be back off, or the next command would go to a
    // file or be refused.
    EXPECT_FALSE(preview_->Prn().PrntToPdf);
    EXPECT_FALSE(Util::PrinterBusy);
}

TEST_F(ComparisonPrintWindow, MailHandsThePrintoutsPdfToTheMailProgram) {
    TMultiZebForm* form = Open();
    const auto lines = ComparisonLookup::ReadLines(form->NumProds());
    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    Util::Services().mail = &mail;
    ASSERT_TRUE(form->PrintCommands().EmailPdf());
    ASSERT_EQ(launcher.calls.size(), 1u);
    const auto& args = launcher.calls[0].arguments;
    // The path of the attachment is the argument right after "--attach". The launcher only records
    // the call, so the PDF is read from that path here.
    const auto attach = std::find(args.begin(), args.end(), "--attach");
    ASSERT_NE(attach, args.end());
    const std::string text = PdfText(*(attach + 1));
    EXPECT_NE(text.find(lines[0].companyName.substr(0, 20)), std::string::npos) << text;
    EXPECT_FALSE(preview_->Model().SaveAsDefaultFile);
    // The services keep a plain pointer and mail is a local object, so the pointer is cleared
    // before mail goes out of scope.
    Util::Services().mail = nullptr;
}

TEST_F(ComparisonPrintWindow, PreviewShowsPageOneAndRefusesASecondPrintout) {
    TMultiZebForm* form = Open();
    QAction* previewAction = MenuAction(*form, "Print Pre&view");
    ASSERT_NE(previewAction, nullptr);
    previewAction->trigger();
    EXPECT_EQ(previews_, 1);
    EXPECT_FALSE(secondRequest_);
    const int pages = form->PrintCommands().LastPlan().PageCount();
    EXPECT_EQ(previewPage_, "Page 1 of " + std::to_string(pages));
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0) << "cleared after the preview";
    EXPECT_FALSE(Util::PrinterBusy);
}

TEST_F(ComparisonPrintWindow, BusyPrinterOrCancelledSetUpRecordsNothing) {
    TMultiZebForm* form = Open();
    // With the flag set, DoPrint gives up before the set-up dialog, which is why no page limit is
    // recorded.
    Util::PrinterBusy = true;
    EXPECT_FALSE(form->PrintCommands().DoPrint(true));
    EXPECT_TRUE(dialogs_.dialogMaxPages.empty());
    Util::PrinterBusy = false;

    dialogs_.acceptPrint = false;
    EXPECT_FALSE(form->PrintCommands().DoPrint(true));
    ASSERT_EQ(dialogs_.dialogMaxPages.size(), 1u);
    // The dialog is offered the whole document.
    EXPECT_EQ(dialogs_.dialogMaxPages[0], form->PrintCommands().LastPlan().PageCount());
    EXPECT_EQ(preview_->Prn().GetPageCount(), 0);
    EXPECT_TRUE(printer_.printed.empty());
    EXPECT_FALSE(Util::PrinterBusy);

    dialogs_.acceptPrint = true;
    EXPECT_TRUE(form->PrintCommands().DoPrint(true));
    // The accepted run follows a refused and a cancelled one. One printed entry per planned page
    // shows that neither of them left pages behind.
    EXPECT_EQ(static_cast<int>(printer_.printed.size()), form->PrintCommands().LastPlan().PageCount());
}

}  // namespace

// The program needs its own main because widgets require a QApplication. The platform is chosen
// when that object is built, so the variable is set first, and a value already in the environment
// is kept.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
