#pragma once
// What the print-window tests of both quote windows share: the demo data's
// 20-year term comparison, a preview window over the fixed test printer with
// faked dialogs, and a preview hook that records page 1 once.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "print/windows/print_windows.h"
#include "print/windows/quote_filing.h"
#include "quote/client/client_health.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/multi_zeb_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/test_program.h"

class FakeDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState& state) override {
        dialogMaxPages.push_back(state.maxPage);
        return acceptPrint;
    }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return saveAs; }
    bool acceptPrint = true;
    std::optional<std::string> saveAs;
    std::vector<int> dialogMaxPages;
};

inline QAction* MenuAction(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

class PrintoutWindowTest : public FrameTest {
protected:
    ~PrintoutWindowTest() override {
        windows_.reset();
        TestProgram::Context().PrinterBusy = false;
        TestProgram::Services().mail = nullptr;
    }
    // The comparison window over the demo data, on its 20-year term. health,
    // run once the program has started, may hand in the health analysis the
    // lookups ask for each life's answers.
    TMultiZebForm* OpenComparison(const std::function<ClientHealth*()>& health = {}) {
        WriteDemoSet();
        EXPECT_EQ(StartProgram(), 0);
        ClientHealth* analysis = health ? health() : nullptr;
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health,
            [this](QDialog& dialog) { return answer_ ? answer_(dialog) : dialog.exec(); });
        if (analysis) windows_->SetHealth(analysis);
        TestProgram::Subsystems().quote = windows_.get();
        windows_->ShowComparison();
        TMultiZebForm* form = windows_->ExistingComparison();
        const int index = form->cbxCategory->findText("20", Qt::MatchContains);
        EXPECT_GE(index, 0);
        form->cbxCategory->setCurrentIndex(index);
        preview_ = std::make_unique<TPrintPreview>(
            printer_, dialogs_, TestProgram::Context(),
            PrintPreviewModel::Services{&prompter_, &clock_, &sink_, &style_, nullptr, &TestProgram::Services()});
        return form;
    }
    // The preview's show step: a second request while the printout runs
    // does nothing; page 1's status is kept (and saved as a screenshot when
    // VELLOMARK_SCREENSHOTS names a folder).
    std::function<void()> PreviewHook(std::function<bool()> secondRequest, const std::string& shotName) {
        return [this, secondRequest = std::move(secondRequest), shotName] {
            ++previews_;
            secondRequest_ = secondRequest();
            preview_->PrepareForShow();
            preview_->show();
            QApplication::processEvents();
            previewPage_ = preview_->Model().Status(1).pageText;
            if (const char* shots = std::getenv("VELLOMARK_SCREENSHOTS"))
                preview_->grab().save(QString(shots) + "/" + QString::fromStdString(shotName));
            preview_->hide();
        };
    }
    // A busy printer asks nothing; a cancelled print dialog, offered the
    // whole document, records and prints nothing; then printing prints every
    // page. pages() is the last printout's page count.
    template <class Commands, class Pages>
    void ExpectBusyAndCancelledPrintRecordNothing(Commands& commands, Pages pages) {
        TestProgram::Context().PrinterBusy = true;
        EXPECT_FALSE(commands.DoPrint(true));
        EXPECT_TRUE(dialogs_.dialogMaxPages.empty());
        TestProgram::Context().PrinterBusy = false;

        dialogs_.acceptPrint = false;
        EXPECT_FALSE(commands.DoPrint(true));
        ASSERT_EQ(dialogs_.dialogMaxPages.size(), 1u);
        EXPECT_EQ(dialogs_.dialogMaxPages[0], pages());
        EXPECT_EQ(preview_->Prn().GetPageCount(), 0);
        EXPECT_TRUE(printer_.printed.empty());
        EXPECT_FALSE(TestProgram::Context().PrinterBusy);

        dialogs_.acceptPrint = true;
        EXPECT_TRUE(commands.DoPrint(true));
        EXPECT_EQ(static_cast<int>(printer_.printed.size()), pages());
    }
    std::string PdfText(const std::string& pdf) { return RunCommand("pdftotext -layout '" + pdf + "' -"); }

    RecordingSubsystems standIns_{&prompter_};
    // The program's printing windows, which the quote windows print with
    // where the test does not hand them its own.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr, &TestProgram::Services()}, nullptr};
    // The comparison's dialogs are answered here when set.
    std::function<int(QDialog&)> answer_;
    std::unique_ptr<ClientQuoteWindows> windows_;
    FixedPrinter printer_;
    FakeDialogs dialogs_;
    FolderFilingSink sink_;
    IniPick12StyleEditor style_{""};
    std::unique_ptr<TPrintPreview> preview_;
    int previews_ = 0;
    bool secondRequest_ = true;
    std::string previewPage_;
};
