// The text layer's report through the preview window's "Create PDF file and
// email as an attachment": the PDF handed to the mail program holds all three
// pages, the guide page read from the demo set's compinf.arc.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "platform/mail_hand_off.h"
#include "print/windows/guide_document.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_dialogs.h"
#include "print/windows/print_preview_model.h"
#include "print/windows/quote_filing.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/recording_launcher.h"
#include "tools/print-sample/report_document.h"
#include "tests/support/test_program.h"

namespace {

// Sends a report and a guide page through one page printer and one preview model without opening a
// window, and reads back the text that comes out. The dialog class answers the print dialog with
// yes and the save dialog with no file name, so neither waits for a user. The fixture builds the
// printer, the page printer and the model on top of one another, so pages written through the page
// printer are the ones the model mails or prints. The mail test needs the demo set and a started
// program before it touches the model.
class NoDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState&) override { return true; }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return std::nullopt; }
};

class TextBlockReport : public FrameTest {
protected:
    FixedPrinter printer;
    TPagePrinter prn{printer};
    NoDialogs dialogs;
    FolderFilingSink sink;
    IniPick12StyleEditor style{""};
    ProgramContext context;
    // Declared last because its initialiser uses the members above it, and members are constructed
    // in declaration order.
    PrintPreviewModel model{prn, printer, dialogs, context,
                            {&prompter_, &clock_, &sink, &style, nullptr, &TestProgram::Services()}};
};

}  // namespace

TEST_F(TextBlockReport, MailedAsAPdfAttachment) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    // The model was constructed while this member was still in its initial state, so the program's
    // context has to be put in before the model is used.
    context = TestProgram::Context();
    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;

    WriteTextReport(prn, folder_.PathOf("compinf.arc"));
    ASSERT_EQ(prn.GetPageCount(), 3);
    model.ClientName = "Jordan Sample";
    ASSERT_TRUE(model.CreatePdfAndEmail());
    ASSERT_EQ(launcher.calls.size(), 1u);
    const auto& args = launcher.calls[0].arguments;
    // The path of the PDF is the argument that follows "--attach", which is why the next step
    // reads attach + 1.
    const auto attach = std::find(args.begin(), args.end(), "--attach");
    ASSERT_NE(attach, args.end());
    const std::string text = RunCommand("pdftotext -layout '" + *(attach + 1) + "' -");
    EXPECT_NE(text.find("Term Life Comparison"), std::string::npos) << text;
    EXPECT_NE(text.find("Premiums by Year"), std::string::npos);
    EXPECT_NE(text.find("Financial Strength Rating Guide"), std::string::npos);
    EXPECT_EQ(text.find("hidden"), std::string::npos);  // after the form feed
}

TEST_F(TextBlockReport, GuidePrintedAsADocumentOfItsOwn) {
    WriteDemoSet();
    // This local hides the fixture's member of the same name; the model still has the fixture's
    // one.
    PrintedGuideContext context;
    context.archive = folder_.PathOf("compinf.arc");
    std::strcpy(context.header.ClientName, "Jordan Sample");
    prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
    ASSERT_TRUE(PrintGuideOrDisc(context, model, prn, false));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.title, "Jordan Sample");
    EXPECT_TRUE(printer.printed[0].Text().startsWith("Disclosure"));
}
