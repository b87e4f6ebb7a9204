// The Pick 12 window's print commands over three demo products filed for a
// 35-year-old, on the fixed test printer offscreen: the preview in the print
// style and back, a second job refused, a failing page, the PDF mailed, the
// P key, the tool bar and the print options' rating guide.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/api/exports.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "pick12/core/pick_store.h"
#include "pick12/windows/pick12_subsystem.h"
#include "pick12/windows/print_opt_form.h"
#include "platform/mail_hand_off.h"
#include "print/pages/page_printer.h"
#include "print/windows/margin_form_model.h"
#include "print/windows/print_preview_model.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/demo_filing.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_opener.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

class PrintWindowDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState& state) override {
        ++printDialogs;
        state.printToFile = !textFile.empty();
        return true;
    }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override {
        if (onSave) onSave();
        if (textFile.empty()) return {};
        return textFile;
    }
    int printDialogs = 0;
    // When set, the print dialog's print-to-file is ticked and this file chosen.
    std::string textFile;
    // Runs while the save dialog is up.
    std::function<void()> onSave;
};

// The engine's store; the summary's rating question fails when armed.
class FailingRatingStore : public EnginePick12Store {
public:
    int Rating(int mode, int client, int column, std::string& first, std::string& second) override {
        if (failAfter >= 0 && calls++ >= failAfter) throw std::runtime_error("rating failed");
        return EnginePick12Store::Rating(mode, client, column, first, second);
    }
    int failAfter = -1;
    int calls = 0;
};

class Pick12PrintWindow : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        _clientinfo client{};
        std::strcpy(client.Name, "Road Test");
        client.ActualAge = client.NearestAge = 35;
        client.FaceAmount = 250000;
        client.Male = 255;
        uint8_t state = Util::InfoRec()->xstate_num;
        GetPutClientInfo(1, 0, 0, &client, &state);
        if (twoLives_) {
            std::strcpy(client.Name, "Sam Second");
            client.ActualAge = client.NearestAge = 40;
            GetPutClientInfo(1, 0, 1, &client, &state);
        }
        FileThree();
        printer_ = std::make_unique<TPagePrinter>(device_);
        printer_->SetShowProgress(false);
        PrintPreviewModel::Services services{&prompter_, &clock_};
        services.frame = &TestProgram::Services();
        model_ = std::make_unique<PrintPreviewModel>(*printer_, device_, dialogs_, TestProgram::Context(), services);
        margins_ = std::make_unique<MarginFormModel>(*printer_, &prompter_, nullptr, TestProgram::Context());
        Pick12Links links;
        links.window.printer = printer_.get();
        links.window.preview = model_.get();
        links.window.margins = margins_.get();
        links.window.opener = &opener_;
        links.window.runModal = [](QDialog&) { return int{QDialog::Accepted}; };
        links.window.askYesNoCancel = [this](const std::string& text) {
            questions_.push_back(text);
            return answer_;
        };
        links.window.showPreview = [this] {
            ++previews_;
            previewPages_ = printer_->GetPageCount();
            previewInPrintStyle_ = model_->PrinterStyle;
            printStyleShown_ = Window().Styles().style.kind == PickStyleKind::Print;
            for (QWidget* view : {static_cast<QWidget*>(Window().PickGrid), static_cast<QWidget*>(Window().ProdList)})
                layoutWhilePreview_.push_back({view->isVisible(), view->isEnabled(), view->geometry()});
            previewTexts_.clear();
            previewFirstPage_ = TextsOf(printer_->GetPages(1));
            for (int p = 1; p <= previewPages_; ++p) {
                std::string joined;
                for (const PageText& t : TextsOf(printer_->GetPages(p))) joined += t.text.toStdString() + "|";
                previewTexts_.push_back(joined);
            }
            if (secondRequest_) secondRequest_();
        };
        subsystem_ = std::make_unique<Pick12Subsystem>(store_, prompter_, TestProgram::Context(), links);
        EXPECT_FALSE(subsystem_->RefileIfNeeded());
        subsystem_->ShowPick12WithoutRefile();
        // The demo settings leave the summary out; these tests print it.
        Window().PrintOptions().summary = true;
    }
    void TearDown() override {
        subsystem_.reset();
        ClosePick5();
        TestProgram::Context().PrinterBusy = false;
    }

    void FileThree() {
        const char letters[2] = {demo_filing::TwentyYearTerm(), 0};
        ASSERT_NE(letters[0], 0);
        TDFraggleArray clients = demo_filing::Clients();
        int16_t count = 0;
        THealthLookupRecord health{};
        const TOptionSet lives = OptionBit(ODAnnual) | (twoLives_ ? OptionBit(ODMultiLife) : TOptionSet{0});
        const int rows = F3LookUp(2, letters, twoLives_ ? lives : 0, &clients, &count, nullptr, 0, 200, "", 0, &health);
        int next = 0;
        for (int i = 0; i < rows && next < 3; ++i) {
            if (GetCompRejectReason(i) != 0) continue;
            TDCompProdIndexes indexes{};
            char category = 0;
            XRayGetSingleProductInfo(&indexes, &clients, i, &category);
            TDFraggleArray filing = demo_filing::Clients();
            ASSERT_EQ(FileInfoToPick5(&indexes, &filing, lives, next), next);
            ++next;
        }
        ASSERT_EQ(next, 3);
    }

    int Messages(const std::string& text) const {
        return static_cast<int>(std::count_if(prompter_.boxes.begin(), prompter_.boxes.end(),
                                              [&](const auto& box) { return box.text == text; }));
    }

    TPick5Window& Window() { return subsystem_->Window(); }
    // The demo's products are all guaranteed, which hides the box checked;
    // shown and cleared, the pages check it and clear it again.
    TPick5Window& WindowWithBoxCleared() {
        TPick5Window& window = Window();
        window.Guaranteed->show();
        window.Guaranteed->setChecked(false);
        return window;
    }

    FixedPrinter device_;
    PrintWindowDialogs dialogs_;
    std::unique_ptr<TPagePrinter> printer_;
    std::unique_ptr<PrintPreviewModel> model_;
    std::unique_ptr<MarginFormModel> margins_;
    FailingRatingStore store_;
    RecordingOpener opener_;
    std::unique_ptr<Pick12Subsystem> subsystem_;
    std::function<void()> secondRequest_;
    int previews_ = 0, previewPages_ = 0;
    bool printStyleShown_ = false;
    bool previewInPrintStyle_ = false;
    // The grid's and the strip's visibility, input and place while the preview showed.
    struct ViewLayout {
        bool visible, enabled;
        QRect geometry;
        bool operator==(const ViewLayout&) const = default;
    };
    std::vector<ViewLayout> layoutWhilePreview_;
    // Each previewed page's texts joined by "|".
    std::vector<std::string> previewTexts_;
    std::vector<PageText> previewFirstPage_;
    // Both lives filed (set before SetUp).
    bool twoLives_ = false;
    std::vector<std::string> questions_;
    int answer_ = -1;
};

class Pick12PrintTwoClients : public Pick12PrintWindow {
protected:
    void SetUp() override {
        twoLives_ = true;
        Pick12PrintWindow::SetUp();
    }
};

TEST_F(Pick12PrintWindow, PreviewInThePrintStyleRefusesASecondJobAndRestores) {
    TPick5Window& window = WindowWithBoxCleared();
    secondRequest_ = [&window] { window.Print1Click(); };
    window.show();
    QApplication::processEvents();
    const QRect grid = window.PickGrid->geometry(), strip = window.ProdList->geometry();
    window.printpreview2();
    // While the preview shows, the grid and the strip keep their places and
    // what they show, and take no input.
    EXPECT_EQ(layoutWhilePreview_, (std::vector<ViewLayout>{{true, false, grid}, {true, false, strip}}));
    EXPECT_TRUE(window.PickGrid->isEnabled());
    EXPECT_TRUE(window.ProdList->isEnabled());
    EXPECT_EQ(previews_, 1);
    // Current and guaranteed pages of 20 years, the summary and the disclosure.
    EXPECT_EQ(previewPages_, 4);
    EXPECT_TRUE(previewInPrintStyle_);
    EXPECT_EQ(Messages("Print job is already in progress, please wait"), 1);
    EXPECT_EQ(dialogs_.printDialogs, 0);
    EXPECT_EQ(Messages("error in sytles"), 0);
    // The print style in force while the document showed, then the display style again.
    EXPECT_TRUE(printStyleShown_);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Display);
    EXPECT_FALSE(window.Styles().printerStyle);
    EXPECT_FALSE(model_->PrinterStyle);
    EXPECT_FALSE(window.Guaranteed->isChecked());
    EXPECT_FALSE(window.PickGrid->isHidden());
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    EXPECT_EQ(window.PrintCommands().PrintJob(), 0);
    EXPECT_EQ(printer_->GetPageCount(), 0);
}

TEST_F(Pick12PrintWindow, AFailingPageEndsTheDocumentAndRestoresStyleAndBox) {
    TPick5Window& window = WindowWithBoxCleared();
    // The plan's own rating question passes; the summary page's first one fails.
    store_.failAfter = 1;
    window.printpreview2();
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(Messages("rating failed"), 1);
    EXPECT_FALSE(printer_->GetPrinting());
    EXPECT_EQ(printer_->GetPageCount(), 0);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Display);
    EXPECT_FALSE(window.Styles().printerStyle);
    EXPECT_FALSE(model_->PrinterStyle);
    EXPECT_FALSE(window.Guaranteed->isChecked());
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
    store_.failAfter = -1;
    window.printpreview2();
    EXPECT_EQ(previews_, 1);
}

TEST_F(Pick12PrintWindow, MailAttachesThePdfThisCommandWrote) {
    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;
    TPick5Window& window = Window();
    window.EmailPdfFileasattachment1Click();
    clock_.now.second = 2;
    window.EmailPdfFileasattachment1Click();
    TestProgram::Services().mail = nullptr;
    ASSERT_EQ(launcher.calls.size(), 2u);
    std::vector<std::string> attached;
    for (const auto& call : launcher.calls) {
        const auto attach = std::find(call.arguments.begin(), call.arguments.end(), "--attach");
        ASSERT_NE(attach, call.arguments.end());
        attached.push_back(*(attach + 1));
    }
    EXPECT_NE(attached[0], attached[1]);
    for (const std::string& pdf : attached) {
        EXPECT_NE(pdf.find("Insurance.pdf"), std::string::npos) << pdf;
        const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
        // Guaranteed premiums only (every demo product is guaranteed), then the summary.
        EXPECT_NE(text.find("Page 1 of 2"), std::string::npos) << text;
        EXPECT_NE(text.find("(Summary of Policies)"), std::string::npos) << text;
        EXPECT_NE(text.find("Prepared for Road Test"), std::string::npos) << text;
    }
    EXPECT_EQ(model_->DefaultFile, "Insurance.pdf");
    EXPECT_FALSE(model_->SaveAsDefaultFile);
    EXPECT_FALSE(printer_->PrntToPdf);
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + attached[1] + "' '" + samples + "/demo-pick12.pdf'");
}

TEST_F(Pick12PrintWindow, PKeyPrintsThroughThePrintDialog) {
    TPick5Window& window = Window();
    window.HandleKey(PickKey::P);
    EXPECT_EQ(dialogs_.printDialogs, 1);
    // A grid page, the summary and the disclosure.
    EXPECT_EQ(device_.printed.size(), 3u);
    EXPECT_EQ(printer_->GetPageCount(), 0);
}

// Print to file from the print dialog writes the proposal as text; the choice
// holds for that job only.
TEST_F(Pick12PrintWindow, PrintToFileWritesTextForThatJobOnly) {
    TPick5Window& window = Window();
    TempFolder folder;
    dialogs_.textFile = folder.PathOf("Road Test.txt");
    window.HandleKey(PickKey::P);
    EXPECT_TRUE(device_.printed.empty());
    const std::string text = folder.ReadFile("Road Test.txt");
    EXPECT_NE(text.find("Prepared for Road Test"), std::string::npos) << text;
    EXPECT_NE(text.find("Annual Premiums)"), std::string::npos);
    EXPECT_FALSE(printer_->GetPrintToFile());
    EXPECT_FALSE(model_->Dialog.printToFile);

    dialogs_.textFile.clear();
    window.HandleKey(PickKey::P);
    EXPECT_EQ(device_.printed.size(), 3u);
}

TEST_F(Pick12PrintWindow, ToolBarPreviewsNamingThePrinterAndPrintsAtOnce) {
    TPick5Window& window = Window();
    std::vector<std::string> names;
    for (QAction* action : window.ToolBar1->actions()) names.push_back(action->objectName().toStdString());
    ASSERT_EQ(names, (std::vector<std::string>{"print", "vprint", "PDF", "PdfEmail"}));
    const QList<QAction*> tools = window.ToolBar1->actions();
    // Each item shows a picture beside its caption.
    EXPECT_EQ(window.ToolBar1->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    for (QAction* tool : tools) EXPECT_FALSE(tool->icon().isNull()) << tool->objectName().toStdString();
    EXPECT_EQ(model_->PrinterText, "Printer");
    tools[1]->trigger();
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(model_->PrinterText, "Windows Printer: Fixed");
    EXPECT_TRUE(device_.printed.empty());
    tools[0]->trigger();
    // No print dialog: a grid page, the summary and the disclosure go straight to the printer.
    EXPECT_EQ(dialogs_.printDialogs, 0);
    EXPECT_EQ(device_.printed.size(), 3u);
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(window.Styles().style.kind, PickStyleKind::Display);
    EXPECT_EQ(window.PrintCommands().PrintJob(), 0);
}

// "Style Options" offers the preview beside the two styles.
TEST_F(Pick12PrintWindow, StyleOptionsMenuPreviews) {
    TPick5Window& window = Window();
    QMenu* styles = nullptr;
    for (QAction* action : window.MainMenu1->actions())
        if (action->text() == "&Style Options") styles = action->menu();
    ASSERT_NE(styles, nullptr);
    std::vector<std::string> items;
    for (QAction* action : styles->actions()) items.push_back(action->text().toStdString());
    ASSERT_EQ(items, (std::vector<std::string>{"Display Style", "Print Style", "Print Preview"}));
    styles->actions().back()->trigger();
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(previewInPrintStyle_);
}

// The margins dialog's "Logo Left" leaves room for a logo left of the heading.
TEST_F(Pick12PrintWindow, LogoLeftMarginMovesTheHeading) {
    TPick5Window& window = Window();
    const auto captionX = [this] {
        for (const PageText& t : previewFirstPage_)
            if (t.text.startsWith("Pick 3 Policy Analysis")) return t.baseline.x();
        return -1.0;
    };
    window.printpreview2();
    const double plain = captionX();
    ASSERT_GE(plain, 0);
    margins_->SetText(MarginEdit::TopLeft, "1");
    window.printpreview2();
    EXPECT_EQ(captionX(), plain + printer_->MeasureUnitsToPixelsH(1));
}

TEST_F(Pick12PrintWindow, PrintOptionsOpenTheRatingGuide) {
    TPick5Window& window = Window();
    window.PrintOptions1Click();
    window.PrintOpt().AMBestClick();
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_NE(opener_.opened[0].find("guide.htm"), std::string::npos);
    EXPECT_TRUE(folder_.Exists("guide.htm"));
    // The years spin steps by fives.
    window.PrintOpt().YearsToPrint->stepBy(1);
    EXPECT_EQ(window.PrintOptions().GetYearsToPrint(), 25);
}

// Individual client pages: each page's heading and product list are the
// window's for the client the page shows, not the view the job started on.
TEST_F(Pick12PrintTwoClients, IndividualClientPagesNameTheirOwnClient) {
    TPick5Window& window = Window();
    ASSERT_FALSE(window.cbMultilife->isHidden());
    answer_ = 1;
    window.printpreview2();
    ASSERT_EQ(questions_, (std::vector<std::string>{"Print Individual Client Pages?"}));
    ASSERT_EQ(previews_, 1);
    // Guaranteed pages only (every demo product is guaranteed): one for each
    // view, then the summary likewise, then the disclosure.
    ASSERT_GE(previewTexts_.size(), 6u);
    for (int p : {0, 3}) {
        EXPECT_NE(previewTexts_[p].find("Prepared for Road Test by"), std::string::npos) << previewTexts_[p];
        EXPECT_EQ(previewTexts_[p].find("Sam Second"), std::string::npos) << previewTexts_[p];
    }
    for (int p : {1, 4}) {
        EXPECT_NE(previewTexts_[p].find("Prepared for Sam Second by"), std::string::npos) << previewTexts_[p];
        EXPECT_EQ(previewTexts_[p].find("Road Test"), std::string::npos) << previewTexts_[p];
    }
    for (int p : {2, 5}) {
        EXPECT_NE(previewTexts_[p].find("Prepared for Road Test"), std::string::npos) << previewTexts_[p];
        EXPECT_NE(previewTexts_[p].find("Sam Second"), std::string::npos) << previewTexts_[p];
    }
    // The view the user had comes back.
    EXPECT_EQ(window.cbMultilife->currentIndex(), 2);
}

// Individual client pages in every output: the file dialog of the PDF and the
// text file hands the window its activation back while the pages are recorded,
// which must not turn client 1's pages into the summed view. Page 1 shows
// client 1's own first premium and class code, as the window's "Client 1" view.
TEST_F(Pick12PrintTwoClients, EveryOutputGivesEachViewItsOwnFigures) {
    TPick5Window& window = Window();
    struct View {
        std::string premium, code;
    };
    const auto viewOf = [&](int item) {
        window.cbMultilife->setCurrentIndex(item);
        return View{window.Grid().Cell(1, 1).text, window.Strip().rows[0].cells[3]};
    };
    const View views[3] = {viewOf(0), viewOf(1), viewOf(2)};
    ASSERT_NE(views[0].premium, views[2].premium);
    ASSERT_NE(views[0].code, views[2].code);
    window.cbMultilife->setCurrentIndex(0);
    answer_ = 1;
    dialogs_.onSave = [&window] { QCoreApplication::postEvent(&window, new QEvent(QEvent::WindowActivate)); };
    TempFolder folder;
    // The display lists as they go to the PDF, before the recorder is cleared.
    std::vector<std::string> recorded;
    model_->FilingFolder = [&] {
        recorded.clear();
        for (int p = 1; p <= printer_->GetPageCount(); ++p) {
            std::string joined;
            for (const PageText& t : TextsOf(printer_->GetPages(p))) joined += t.text.toStdString() + "|";
            recorded.push_back(joined);
        }
        return std::string();
    };
    const auto check = [&](const char* output) {
        ASSERT_GE(recorded.size(), 3u) << output;
        for (int p = 0; p < 3; ++p) {
            EXPECT_NE(recorded[p].find("|" + views[p].premium + "|"), std::string::npos)
                << output << " page " << p + 1 << ": " << recorded[p];
            EXPECT_NE(recorded[p].find("|" + views[p].code + "|"), std::string::npos)
                << output << " page " << p + 1 << ": " << recorded[p];
        }
    };
    dialogs_.textFile = folder.PathOf("Road Test.pdf");
    window.PrintToPDFClick();
    check("PDF");
    EXPECT_TRUE(folder.Exists("Road Test.pdf"));
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        RunCommand("cp '" + folder.PathOf("Road Test.pdf") + "' '" + samples + "/pick12-individual.pdf'");
    EXPECT_EQ(window.cbMultilife->currentIndex(), 0);

    // The text file: client 1's page holds client 1's premium, not the sum.
    dialogs_.textFile = folder.PathOf("Road Test.txt");
    window.HandleKey(PickKey::P);
    const std::string text = folder.ReadFile("Road Test.txt");
    const size_t second = text.find("Page 2 of");
    ASSERT_NE(second, std::string::npos) << text;
    const std::string first = text.substr(0, second);
    EXPECT_NE(first.find(" " + views[0].premium), std::string::npos) << first;
    EXPECT_EQ(first.find(" " + views[2].premium), std::string::npos) << first;
    EXPECT_EQ(window.cbMultilife->currentIndex(), 0);
}

}  // namespace
