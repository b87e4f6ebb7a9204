// The analysis report windows over the print preview of a fixed printer: the
// interest-adjusted cost analysis report opened from its input window, and
// the print, preview, PDF and PDF mail commands of the reports, with the
// dialogs and the mail program answered by the test.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "calculators/windows/analysis_report_form.h"
#include "calculators/windows/iaca_form.h"
#include "calculators/windows/iaca_report_form.h"
#include "calculators/windows/needs_analysis_windows.h"
#include "calculators/windows/prem_entry_form.h"
#include "calculators/windows/rop_analysis_form.h"
#include "engine/base/info_rec.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/trimmed_text.h"
#include "platform/mail_hand_off.h"
#include "print/windows/print_preview.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/test_program.h"

namespace fs = std::filesystem;

namespace {

// Counts the print dialogs, keeps each proposed file name and answers the save dialog from saveAs.
// Left unset, saveAs gives back no name.
class ReportCommandsDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState&) override {
        ++printDialogs;
        return true;
    }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest& request) override {
        proposed.push_back(request.proposedName);
        return saveAs;
    }
    int printDialogs = 0;
    std::vector<std::string> proposed;
    std::optional<std::string> saveAs;
};

class ReportCommandsMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string&) override {
        sent.push_back(message);
        return true;
    }
    std::vector<MailMessage> sent;
};

// Reads the first four bytes into a zeroed array of five, so the text is always terminated. A file
// that is missing or empty leaves zeros and compares unequal to %PDF.
bool ReportCommandsIsPdf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[5] = {};
    in.read(magic, 4);
    return std::string(magic) == "%PDF";
}

class ReportCommandsTest : public FrameTest {
protected:
    ReportCommandsTest() {
        preview.Prn().SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        // Zeroes the whole record first, so the fields not set below are 0; run later it would
        // wipe those values. The cast to void* keeps compilers from warning about memset on a
        // class type.
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
        settings->IACAClientInfo.ActualAge = 60;
        settings->xa_end_age = 99;
        settings->xa_interest_rate = 5;
        // First premium: 300 a year to year 40. Second: 200 a year to year 10. The report test
        // builds its figures on that gap of 100.
        settings->xa_to_year[0][0] = 40;
        settings->xa_premium[0][0] = 300;
        settings->xa_to_year[1][0] = 10;
        settings->xa_premium[1][0] = 200;
        std::strcpy(settings->xa_1_comp_name, "First Co");
        std::strcpy(settings->xa_1_prod, "Term A");
        printing.preview = [this] { return &preview; };
        // One callback serves nested dialogs: a preview opened from inside a report comes here
        // again while the report's own answer is still running. Without an answer the dialog
        // counts as rejected.
        printing.runModal = [this](QDialog& dialog) {
            modals.push_back(&dialog);
            return answer ? answer(dialog) : int(QDialog::Rejected);
        };
    }

    // The mail's subject and body name the engine's client.
    void StartEngine() {
        // The demo data is written before the program starts, and the test's mail object is put in
        // place last. A test that mails must call this first.
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        TestProgram::Services().mail = &mail;
    }
    // Each command through the window's own menu item, by its object name.
    void Trigger(QWidget& window, const char* action) {
        QAction* item = window.findChild<QAction*>(action);
        // A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    // Closing the window moved to 150, 70 keeps that place in its section.
    void ExpectPlaceSaved(QDialog& window, const char* section) {
        window.show();
        window.move(150, 70);
        window.close();
        const IniFile ini(TestProgram::Context().IniFile);
        EXPECT_EQ(ini.ReadInteger(section, "Left", 0), 150);
        EXPECT_EQ(ini.ReadInteger(section, "Top", 0), 70);
    }
    // The file the mail program was handed, after one send.
    std::string Attachment() const {
        // Counts every mail since the fixture was built, so it suits a test that sends just once.
        // On a wrong count the empty path makes the caller's file checks fail instead of indexing
        // past the end.
        EXPECT_EQ(mail.sent.size(), 1u);
        if (mail.sent.size() != 1 || mail.sent[0].attachments.size() != 1) return {};
        return mail.sent[0].attachments[0];
    }

    FixedPrinter device;
    ReportCommandsDialogs dialogs;
    // The started program's context: the mail names its client and agent.
    TPrintPreview preview{device, dialogs, TestProgram::Context(),
                          PrintPreviewModel::Services{.frame = &TestProgram::Services()}};
    ReportCommandsMail mail;
    std::unique_ptr<TInfoRec> settings = std::make_unique<TInfoRec>();
    ReportPrinting printing;
    std::vector<QDialog*> modals;
    std::function<int(QDialog&)> answer;
};

}  // namespace

TEST_F(ReportCommandsTest, DisplayYearByYearShowsTheIacaReportWhoseCloseEndsTheInputWindowToo) {
    TfrmPremEntry grid;
    TfrmIACA::Services services;
    services.entryGrid = &grid;
    services.preview = printing.preview;
    services.runModal = printing.runModal;
    TfrmIACA input(context_, *settings, std::move(services));
    input.show();
    int previewPages = 0;
    // Runs twice, one call inside the other: first for the report, whose preview command then
    // brings the preview here. The pages are counted at that moment because they are cleared when
    // the preview closes.
    answer = [&](QDialog& dialog) {
        if (&dialog == &preview) {
            previewPages = preview.Prn().GetPageCount();
            return int(QDialog::Accepted);
        }
        TfrmIACAReport& report = input.Report();
        EXPECT_EQ(&dialog, &report);
        EXPECT_EQ(report.windowTitle(), "Interest Adjusted Cost Analysis - Analysis");
        // Age 60 to 99: 40 rows; 100 a year more for product 1 at 5 %.
        const QTableWidget& rows = report.Grid();
        EXPECT_EQ(rows.rowCount(), 40);
        EXPECT_EQ(rows.horizontalHeaderItem(5)->text(), "Premiums Saved");
        // Second year of the saved 100 at 5 %: 100 x 1.05 = 105, then (105 + 100) x 1.05 = 215.25.
        // Row 10 is the eleventh year, past the second premium's ten, hence 0.00 below.
        EXPECT_EQ(rows.item(1, 5)->text(), "215.25");
        EXPECT_EQ(rows.item(10, 3)->text(), "0.00");
        EXPECT_EQ(rows.item(39, 1)->text(), "99");
        EXPECT_EQ(report.findChild<QLabel*>("lbProduct1")->text(), "First Co  Term A");
        EXPECT_EQ(report.findChild<QLabel*>("lbInterestRate")->text(), "Interest Rate: 5.00%");
        // The window shows all three rates, the after-tax one untaxed too.
        EXPECT_FALSE(report.findChild<QLabel*>("lbAfterTaxRate")->isHidden());
        EXPECT_EQ(report.findChild<QLabel*>("lbAfterTaxRate")->text(), "After Tax Rate: 5.00%");
        EXPECT_FALSE(report.findChild<QAction*>("Summary1")->isEnabled());
        Trigger(report, "PrintPreview1");
        QTest::mouseClick(report.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        // Hands on the result that the Close button gave the report, so the input window sees the
        // same outcome as after a real modal run and closes as well.
        return report.result();
    };
    QTest::mouseClick(input.findChild<QPushButton*>("DisplayYearByYear"), Qt::LeftButton);
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(previewPages, 2);  // the footer goes below line 53: a page of its own
    EXPECT_EQ(preview.Prn().GetPageCount(), 0);  // cleared when the preview closed
    EXPECT_FALSE(input.isVisible());
}

TEST_F(ReportCommandsTest, IacaReportCommandsReachThePrinterAPdfFileAndTheMailProgram) {
    StartEngine();
    TfrmIACAReport report(context_, *settings, printing);
    // No input window fills this report, so the test sets up the model's grid itself before
    // ShowValues displays it.
    report.Model().SetupGrid(false);
    report.ShowValues();

    Trigger(report, "Print1");
    EXPECT_EQ(dialogs.printDialogs, 1);
    ASSERT_EQ(device.printed.size(), 2u);
    EXPECT_TRUE(device.printed[0].Text().contains("Interest Adjusted Cost Analysis"));

    // The name answered here is where the file must appear. Nothing may be mailed by this command,
    // which also keeps the count at one for the send below.
    dialogs.saveAs = folder_.PathOf("chosen.pdf");
    Trigger(report, "CreatePDF1");
    EXPECT_TRUE(ReportCommandsIsPdf(folder_.PathOf("chosen.pdf")));
    EXPECT_TRUE(mail.sent.empty());

    Trigger(report, "EmailPDF1");
    const std::string attachment = Attachment();
    // The save dialog's answer plays no part in mailing: saveAs still holds chosen.pdf, yet the
    // attachment is called Insurance.pdf.
    EXPECT_EQ(fs::path(attachment).filename(), "Insurance.pdf");
    EXPECT_TRUE(ReportCommandsIsPdf(attachment)) << attachment;
    EXPECT_EQ(device.printed.size(), 2u);  // the PDFs went to files only
}

TEST_F(ReportCommandsTest, NeedsAnalysisReportCreatesAPdfAndMailsIt) {
    StartEngine();
    NeedsAnalysisWindows::Needs needs;
    needs.settings = settings.get();
    needs.prompter = &prompter_;
    needs.preview = printing.preview;
    needs.runModal = printing.runModal;
    NeedsAnalysisWindows windows(context_, std::move(needs));
    TAnalysisReport& report = windows.Report();

    dialogs.saveAs = folder_.PathOf("needs.pdf");
    // A name left by an earlier printout is not offered for this client's PDF.
    preview.Model().ClientName = "Earlier Client";
    Trigger(report, "CreatePDF1");
    EXPECT_TRUE(ReportCommandsIsPdf(folder_.PathOf("needs.pdf")));
    _clientinfo client{};
    uint8_t state = 0;
    // Fetches the client from the engine to learn the expected name, so the test does not depend
    // on the wording of the demo data.
    Util::LocGetPutClientInfo(false, false, 0, client, state);
    const std::string name = FieldText(client.Name, sizeof client.Name);
    ASSERT_EQ(dialogs.proposed.size(), 1u);
    EXPECT_FALSE(name.empty());
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. The check
    // for an empty name matters: without a name there would be just a blank to look for.
    EXPECT_EQ(dialogs.proposed[0].rfind(name + " ", 0), 0u) << dialogs.proposed[0];

    Trigger(report, "EmailPDF1");
    const std::string attachment = Attachment();
    EXPECT_EQ(fs::path(attachment).filename(), "Insurance.pdf");
    EXPECT_TRUE(ReportCommandsIsPdf(attachment)) << attachment;
    EXPECT_TRUE(device.printed.empty());
}

TEST_F(ReportCommandsTest, IacaReportKeepsItsPlaceInTheProgramIni) {
    // The ini path must be set before the report is built, since the stored place is checked
    // straight after construction.
    TestProgram::Context().IniFile = folder_.PathOf("app.prm");
    folder_.WriteFile("app.prm", "[frmIACAReport]\r\nLeft=200\r\nTop=60\r\n");
    {
        TfrmIACAReport report(context_, *settings, printing);
        EXPECT_EQ(report.pos(), QPoint(200, 60));
        ExpectPlaceSaved(report, "frmIACAReport");
    }
}

TEST_F(ReportCommandsTest, IacaInputWindowRestoresAndSavesItsLayoutButTakesItsValuesFromTheSettings) {
    TestProgram::Context().IniFile = folder_.PathOf("app.prm");
    // Each stored value differs from the settings record, 9 against 5 and 30 against 60, so the
    // edits show which source won.
    folder_.WriteFile("app.prm", "[frmIACA]\r\nLeft=120\r\nTop=40\r\nInterestRate=09.00\r\nseAge_v=30\r\n");
    TfrmPremEntry grid;
    TfrmIACA::Services services;
    services.entryGrid = &grid;
    {
        TfrmIACA input(context_, *settings, std::move(services));
        // The stored layout opens it at the top left corner in the layout's
        // fonts, with the values of the settings record over the stored ones.
        EXPECT_EQ(input.pos(), QPoint(0, 0));
        EXPECT_EQ(input.findChild<QPushButton*>("DisplayYearByYear")->font().pointSize(), 10);
        EXPECT_EQ(input.findChild<QLineEdit*>("InterestRate")->text(), "05.00");
        EXPECT_EQ(input.findChild<QSpinBox*>("seAge")->value(), 60);
        ExpectPlaceSaved(input, "frmIACA");
    }
}

// The return-of-premium report numbers its pages in the language of the
// program whose preview records it.
TEST_F(ReportCommandsTest, ReturnOfPremiumPreviewNumbersItsPagesInTheProgramsLanguage) {
    StartEngine();
    TRopAnalysis rop(prompter_, {[this] { return std::make_unique<IniFile>(folder_.PathOf("rop.ini")); },
                                 printing.preview, nullptr, printing.runModal});
    rop.show();
    const struct {
        int16_t french;
        const char* numbers;
    } cases[] = {{0, "Page 1 of 1"}, {1, "Page 1 de 1"}};
    for (const auto& c : cases) {
        // The same window and preview serve both languages, so a language fixed when they were
        // built would fail the second case.
        context_.IsFrench = c.french;
        QString firstPage;
        answer = [&](QDialog& dialog) {
            EXPECT_EQ(&dialog, &preview);
            // Copied while the preview is open, as its pages are gone afterwards. Pages count from
            // 1. If the preview never opened, the text would stay empty and fail the check below.
            firstPage = preview.Prn().GetPages(1).Text();
            return int(QDialog::Accepted);
        };
        rop.btnViewDetailsClick();
        EXPECT_TRUE(firstPage.contains(c.numbers)) << c.numbers << "\n" << firstPage.toStdString();
    }
}
