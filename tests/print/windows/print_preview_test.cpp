// The preview window's behaviour: zoom list, page buttons, print set-up,
// copies, PDF files, filing and PDF mail, on a printer of fixed metrics with
// the dialogs answered by the test.

#include "print/windows/print_preview_model.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "platform/mail_hand_off.h"
#include "print/windows/margin_form_model.h"
#include "print/windows/page_preview.h"
#include "print/windows/pdf_mail_send.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "print/pages/qt_printer_device.h"
#include "print/windows/quote_filing.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/recording_launcher.h"
#include "tools/print-sample/sample_document.h"
#include "tests/support/test_program.h"

namespace fs = std::filesystem;

namespace {

// Answers the two dialogs from fields the test sets beforehand, and keeps what was asked so the
// test can check it afterwards.
class ScriptedDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState& state) override {
        ++printDialogs;
        // A cancelled dialog is still counted but leaves the state as it was, so the choices below
        // reach the model only on acceptance.
        if (!acceptPrint) return false;
        state.copies = copies;
        state.collate = collate;
        state.printToFile = printToFile;
        return true;
    }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest& request) override {
        requests.push_back(request);
        return saveAs;
    }
    bool acceptPrint = true;
    int copies = 1;
    bool collate = true;
    bool printToFile = false;
    // Unset means the save dialog is cancelled, which is what a test gets unless it names a file.
    std::optional<std::string> saveAs;
    int printDialogs = 0;
    std::vector<SaveDialogRequest> requests;
};

// Notes each set of filing texts and then hands it to the real sink, so the text file beside the
// PDF is still written and can be read back.
class RecordingSink : public FolderFilingSink {
public:
    void WriteToPXT(const QuoteFilingTexts& texts) override {
        calls.push_back(texts);
        FolderFilingSink::WriteToPXT(texts);
    }
    std::vector<QuoteFilingTexts> calls;
};

std::string Slurp(const std::string& path) {
    // Binary mode keeps CR LF as it stands on disk. A file that can't be opened gives an empty
    // string, so a check that only compares two files needs another that they exist.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Turns one PDF page into an image through pdftoppm. With -singlefile the output is exactly
// prefix.png, without a page number. If the command fails and no such picture exists, the image is
// null, which callers have to check.
QImage Render(const std::string& pdf, int page, const std::string& prefix) {
    RunCommand("pdftoppm -r 50 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
               pdf + "' '" + prefix + "'");
    return QImage(QString::fromStdString(prefix + ".png"));
}

class PrintPreview : public FrameTest {
protected:
    PrintPreview() {
        prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
        // Both callbacks read the fixture's fields when they are called, so a test can change who
        // or filingFolder at any time after construction.
        model.WhoAmI = [this] { return who; };
        model.FilingFolder = [this] { return filingFolder; };
    }
    void Record(int pages) {
        prn.BeginDoc();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) prn.NewPage();
            prn.WriteLine("page " + std::to_string(page));
        }
        prn.EndDoc();
    }
    FixedPrinter printer;
    TPagePrinter prn{printer};
    ScriptedDialogs dialogs;
    RecordingSink sink;
    IniPick12StyleEditor style{""};
    // Empty until a test starts the program and takes the program's.
    ProgramContext context;
    // The model works on the fixture's own context: tests set its fields or assign a whole new one
    // after construction and expect the model to see it. Everything passed here is declared above
    // the model, so it is built earlier and destroyed later.
    PrintPreviewModel model{prn, printer, dialogs, context,
                            {&prompter_, &clock_, &sink, &style, nullptr, &TestProgram::Services()}};
    std::string who = "Jane Agent (JA01)";
    std::string filingFolder;
};

// The digits of the text are gathered and other characters skipped, so "2a6" reads as 26. Text
// without digits that names no fit, and percentages as low as 25, fall back to fitting the page;
// 26 is still taken as it is.
TEST(PrintPreviewZoom, ChoicesOfTheZoomList) {
    struct Case {
        const char* text;
        ZoomKind kind;
        int percent;
    } cases[] = {
        {"200%", ZoomKind::Percent, 200},   {"35%", ZoomKind::Percent, 35},     {"100", ZoomKind::Percent, 100},
        {"Fit To Width", ZoomKind::FitWidth, 0}, {"Fit to Height", ZoomKind::FitHeight, 0},
        {"Fit To Screen", ZoomKind::FitPage, 0}, {"Fit to Screen", ZoomKind::FitPage, 0},
        {"big", ZoomKind::FitPage, 0},      {"25%", ZoomKind::FitPage, 0},      {"2a6", ZoomKind::Percent, 26},
    };
    for (const Case& c : cases) {
        const ZoomChoice choice = ParseZoomChoice(c.text);
        EXPECT_EQ(choice.kind, c.kind) << c.text;
        // The percentage means something only for this kind; for the fits it is not checked.
        if (c.kind == ZoomKind::Percent) {
            EXPECT_EQ(choice.percent, c.percent) << c.text;
        }
    }
}

TEST_F(PrintPreview, WindowShowsPageButtonsStatusAndZoom) {
    // The window records into its own printer object, reached through Prn(), and not into the
    // fixture's prn. It therefore needs its own text measurer.
    TPrintPreview window(printer, dialogs, context, {&prompter_, &clock_, &sink, &style, nullptr});
    window.Prn().SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
    window.Prn().BeginDoc();
    window.Prn().WriteLine("only page");
    window.Prn().EndDoc();
    // Called once the page is recorded, so the buttons and the status text start from a document
    // of one page.
    window.PrepareForShow();
    window.resize(703, 485);
    window.show();
    auto* prev = window.findChild<QToolButton*>("btPrev");
    auto* next = window.findChild<QToolButton*>("btNext");
    ASSERT_TRUE(prev && next);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    QStringList texts;
    // The texts of all labels are gathered first, so the check does not depend on which place in
    // the status bar holds the page number.
    for (QLabel* label : window.findChild<QStatusBar*>("StatusBar1")->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Page 1 of 1")) << texts.join("|").toStdString();

    window.ZoomCombo().setCurrentText("200%");
    // Setting the combo's text from code is followed by an explicit call to apply it; the typed
    // zoom further down is applied by the Return key instead.
    window.ApplyZoomChoice();
    EXPECT_EQ(window.Preview().Model().GetZoomPercent(), 200);
    // With the old text selected, the typed digits replace "200%"; otherwise they would be added
    // to it. The percent sign may be left out.
    window.ZoomCombo().lineEdit()->selectAll();
    QTest::keyClicks(window.ZoomCombo().lineEdit(), "150");
    QTest::keyClick(window.ZoomCombo().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window.Preview().Model().GetZoomPercent(), 150);
    EXPECT_EQ(window.ZoomCombo().count(), 14);  // typed zooms are not added to the list
    window.ZoomCombo().setCurrentText("Fit To Width");
    window.ApplyZoomChoice();
    // The page and its shadow fill the width without a horizontal scroll.
    EXPECT_LE(window.Preview().Model().ScrollRange().width(), window.Preview().viewport()->width() + 20);
    // The width check above would also pass for a tiny page, so this sets a lower bound on the
    // zoom.
    EXPECT_GT(window.Preview().Model().GetZoomPercent(), 50);
}

// Status works from the page number it is given and the recorded page count, so the test can ask
// about each page without moving the model. The first page has no previous, the last no next, and
// the middle one has both.
TEST_F(PrintPreview, PageButtonsFollowThePageShown) {
    Record(3);
    const struct {
        int page;
        bool prev, next;
        const char* text;
    } cases[] = {{1, false, true, "Page 1 of 3"}, {2, true, true, "Page 2 of 3"}, {3, true, false, "Page 3 of 3"}};
    for (const auto& c : cases) {
        const PreviewStatus status = model.Status(c.page);
        EXPECT_EQ(status.prevEnabled, c.prev) << c.page;
        EXPECT_EQ(status.nextEnabled, c.next) << c.page;
        EXPECT_EQ(status.pageText, c.text);
    }
}

TEST_F(PrintPreview, CreatePdfFileCancelledPrintsNothingAndLeavesPdfOff) {
    Record(2);
    model.ClientName = "Jane Roe";
    // saveAs is unset, so the dialog is cancelled. The PDF switch must be off again afterwards, or
    // the next ordinary print would go to a file instead of the printer.
    EXPECT_FALSE(model.CreatePdfFile());
    EXPECT_FALSE(prn.PrntToPdf);
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    // "Jane Roe" and the pinned clock, 16 Dec 2026 12:00:00.
    EXPECT_EQ(dialogs.requests[0].proposedName, "Jane Roe 12-16-26 (120000)");
    EXPECT_EQ(dialogs.requests[0].filter, "Acrobat PDF Files(*.pdf)|*.PDF");
    // The proposed name carries no extension, so the file to look for is that name with .pdf
    // added.
    EXPECT_FALSE(fs::exists(folder_.PathOf("Jane Roe 12-16-26 (120000).pdf")));
}

TEST_F(PrintPreview, CreatePdfFileWritesTheChosenFileAsTheRecorderDoes) {
    // One recording serves both outputs: printing to PDF keeps the pages, so the recorder's own
    // file and the model's file come from the same content.
    WriteSampleDocument(prn);
    prn.PrntToPdf = true;
    prn.SetFileName(folder_.PathOf("reference.pdf"));
    ASSERT_TRUE(prn.Print());
    // Switched off by hand, so that the check after CreatePdfFile tells whether the model puts the
    // switch back itself.
    prn.PrntToPdf = false;

    dialogs.saveAs = folder_.PathOf("chosen.pdf");
    ASSERT_TRUE(model.CreatePdfFile());
    EXPECT_FALSE(prn.PrntToPdf);
    EXPECT_TRUE(printer.printed.empty());
    for (int page = 1; page <= kSamplePages; ++page) {
        // Pages are compared as pictures and not as bytes, since two PDF files of the same pages
        // can differ in details such as their creation time.
        const QImage reference = Render(folder_.PathOf("reference.pdf"), page, folder_.PathOf("r"));
        const QImage chosen = Render(folder_.PathOf("chosen.pdf"), page, folder_.PathOf("c"));
        // Two null images compare equal, so without this a failed conversion of both files would
        // pass as a match.
        ASSERT_FALSE(reference.isNull());
        EXPECT_EQ(reference, chosen) << "page " << page;
    }
}

// The save dialog opens in the folder of the last PDF written: a folder that
// refused the PDF is not offered again.
TEST_F(PrintPreview, PdfFolderIsRememberedOnceThePdfIsWritten) {
    context.IniFile = folder_.PathOf("program.ini");
    folder_.MakeFolder("kept");
    // An ordinary file where a folder is expected: a path beneath it can't be created, which gives
    // a second way to fail besides the missing folder.
    folder_.WriteFile("not-a-folder", "x");
    Record(1);
    // Opens the ini file anew at each call, so it sees what has reached the disk. "none" is the
    // default returned while no folder has been stored.
    const auto remembered = [this] { return IniFile(context.IniFile).ReadString("PDF", "Directory", "none"); };
    const struct {
        std::string chosen;
        bool written;
        std::string remembered;
    } runs[] = {
        {folder_.PathOf("missing/a.pdf"), false, "none"},
        {folder_.PathOf("kept/a.pdf"), true, folder_.PathOf("kept")},
        {folder_.PathOf("not-a-folder/a.pdf"), false, folder_.PathOf("kept")},
        {folder_.PathOf("missing/b.pdf"), false, folder_.PathOf("kept")},
    };
    // The runs build on each other. After the first failure nothing is stored, after the success
    // "kept" is, and the two later failures must leave it there.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.chosen);
        dialogs.saveAs = run.chosen;
        if (run.written)
            EXPECT_TRUE(model.CreatePdfFile());
        else
            EXPECT_THROW(model.CreatePdfFile(), EPagePrinter);
        EXPECT_EQ(remembered(), run.remembered);
        EXPECT_EQ(fs::exists(run.chosen), run.written);
    }
    // The next dialog opens where the last PDF was written.
    dialogs.saveAs.reset();
    // Cancelled this time, but the request is recorded before the answer is given, so the folder
    // offered can still be read from it.
    EXPECT_FALSE(model.CreatePdfFile());
    EXPECT_EQ(dialogs.requests.back().initialFolder, folder_.PathOf("kept"));
}

TEST_F(PrintPreview, AllPagesPrintsTheCopiesChosenInThePrintDialog) {
    dialogs.copies = 2;
    dialogs.collate = true;
    // The copies are taken over from the dialog at set-up, before any page is recorded, and are
    // used when All Pages is printed later.
    ASSERT_TRUE(model.PrintSetupWindows1Click("Jane Roe", 1, 3, true));
    EXPECT_EQ(model.PrinterText, "Windows Printer: Fixed");
    Record(3);
    model.PrepareForShow();
    ASSERT_TRUE(model.PrintAllPages());
    ASSERT_EQ(printer.PrintedTexts().size(), 6u);
    // Three pages in two copies make six. Uncollated they would run 1 1 2 2 3 3, and index 3 would
    // hold "page 2".
    EXPECT_EQ(printer.PrintedTexts()[3], "page 1");  // collated: 1 2 3 1 2 3
    // The chosen copies count for one printing only; afterwards the number is back at 1.
    EXPECT_EQ(model.Dialog.copies, 1);

    printer.printed.clear();
    // The copies were reset by the print above, so two are set again directly, without the print
    // dialog.
    model.Dialog.copies = 2;
    model.Dialog.collate = false;
    ASSERT_TRUE(model.PrintThisPage(2));
    EXPECT_EQ(printer.PrintedTexts(), (std::vector<QString>{"page 2", "page 2"}));
    // Printing a single page uses the dialog's page range, which must not stay on for the next
    // printing.
    EXPECT_FALSE(model.Dialog.pageRange);
}

TEST_F(PrintPreview, PrintToFileAsksForATextFile) {
    dialogs.printToFile = true;
    // The print dialog was accepted, but without a file name the whole set-up is refused and
    // printing to a file stays off.
    EXPECT_FALSE(model.PrintSetupWindows1Click("Jane Roe", 1, 1, true));  // the file dialog cancelled
    EXPECT_FALSE(prn.GetPrintToFile());
    dialogs.saveAs = folder_.PathOf("quote.txt");
    // The client's name also becomes the print title, cut to 40 characters, so five of the 45
    // letters are dropped.
    ASSERT_TRUE(model.PrintSetupWindows1Click(std::string(45, 'J'), 1, 1, true));
    EXPECT_EQ(dialogs.requests.back().filter, "Text Files(*.txt)|*.TXT");
    EXPECT_TRUE(prn.GetPrintToFile());
    EXPECT_EQ(prn.GetFileName(), folder_.PathOf("quote.txt"));
    EXPECT_EQ(prn.GetTitle(), std::string(40, 'J'));
    Record(2);
    // The recorded pages go to the text file and nothing to the printer. Afterwards the pages are
    // cleared and printing to a file is switched off, so each such print needs a new set-up and a
    // new recording.
    ASSERT_TRUE(model.Print());
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(prn.GetPageCount(), 0);
    EXPECT_FALSE(prn.GetPrintToFile());
    EXPECT_NE(Slurp(folder_.PathOf("quote.txt")).find("page 2"), std::string::npos);
}

TEST_F(PrintPreview, ProposedPdfAndTextNamesArePlainFileNames) {
    // The client's name is the agent's typing; the proposed name must not
    // lead out of the folder the dialog starts in, nor hide the file.
    const struct {
        std::string client;
        std::string plain;
    } cases[] = {
        {"Jane Roe", "Jane Roe"},
        {"../../etc/x", "-..-etc-x"},
        {"..\\..\\Windows\\x", "-..-Windows-x"},
        {"C:/tmp/a?b*", "C--tmp-a-b-"},
        {".hidden\x01\x1f", "hidden"},
        {"", ""},
    };
    // With printing to a file chosen, the set-up has to ask for a file name, and so shows the name
    // it proposes for the text file.
    dialogs.printToFile = true;
    // Leading dots and control characters are dropped, and separators, colons and wildcards become
    // hyphens. So "../../etc/x" loses its first two dots, and the rest, "/../etc/x", turns into
    // "-..-etc-x". Dots further in may stay, since without separators they lead nowhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        dialogs.requests.clear();
        // The save dialog is cancelled, so the result says nothing here; only the recorded request
        // matters.
        model.PrintSetupWindows1Click(c.client, 1, 1, true);
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].proposedName, c.plain);
        dialogs.requests.clear();
        // The PDF takes the client from this field, while the set-up gets it as an argument, so
        // both ways to a proposed name are tried. An empty client leaves the date alone, without a
        // space before it.
        model.ClientName = c.client;
        model.CreatePdfFile();
        ASSERT_EQ(dialogs.requests.size(), 1u);
        // The pinned clock, 16 Dec 2026 12:00:00, follows the name.
        EXPECT_EQ(dialogs.requests[0].proposedName,
                  c.plain.empty() ? "12-16-26 (120000)" : c.plain + " 12-16-26 (120000)");
    }
}

TEST_F(PrintPreview, FilingTwiceInOneSecondAppendsOne) {
    fs::create_directory(folder_.PathOf("filed"));
    filingFolder = folder_.PathOf("filed");
    std::strcpy(context.PXTagentID, "A12");
    std::strcpy(context.PXTICMID, "ICM0000001");
    std::strcpy(context.PXTuserID, "U123");
    Record(1);
    // Filing changes the recorder's file name for a while. An earlier name is set here so that its
    // return can be checked at the end.
    prn.SetFileName("earlier.pdf");
    ASSERT_TRUE(model.prnPrint());
    EXPECT_EQ(printer.printed.size(), 1u);  // the printer's job came first
    printer.printed.clear();
    // The clock is pinned, so the second filing arrives at the same name as the first. It must add
    // a digit and not overwrite the file already there.
    ASSERT_TRUE(model.prnPrint());
    EXPECT_EQ(printer.printed.size(), 1u);
    // "JA01" from between the brackets, then 12-16-2026 12:00:00 pm.
    EXPECT_TRUE(fs::exists(folder_.PathOf("filed/JA0112162026120000p.pdf")));
    EXPECT_TRUE(fs::exists(folder_.PathOf("filed/JA0112162026120000p1.pdf")));
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[1].fileName, "JA0112162026120000p1.pdf");
    EXPECT_EQ(sink.calls[1].agentId, "A12");
    EXPECT_EQ(sink.calls[1].icmId, "ICM0000001");
    EXPECT_EQ(sink.calls[1].userId, "U123");
    EXPECT_EQ(sink.calls[1].quoteType, "PXT error");
    // The text file has one value to a line with CR LF endings, in the order agent, ICM, user,
    // file name and type. It names the PDF with its added 1, so the pair stays together.
    EXPECT_EQ(Slurp(folder_.PathOf("filed/JA0112162026120000p1.txt")),
              "A12\r\nICM0000001\r\nU123\r\nJA0112162026120000p1.pdf\r\nPXT error\r\n");
    // The earlier output is back: a later print writes over no filed file.
    EXPECT_FALSE(prn.PrntToPdf);
    EXPECT_EQ(prn.GetFileName(), "earlier.pdf");
    // The message names the filing folder and not the single file.
    EXPECT_EQ(prompter_.boxes.back().text, "PXT file " + folder_.PathOf("filed") + " has been written");
}

TEST_F(PrintPreview, FilingNameKeepsOnlySafeCharacters) {
    // If the text has brackets, only what is inside them counts; otherwise the whole text is used
    // with outer spaces removed. Letters, digits, inner spaces, hyphens and underscores stay and
    // the rest is dropped, so "../../etc" leaves "etc".
    const struct {
        const char* who;
        const char* name;
    } cases[] = {{"  Jane Agent  ", "Jane Agent"}, {"x (../../etc)", "etc"}, {"a/b\\c:d*e_f-g", "abcde_f-g"}};
    // Hour 0 has to be written as 12 with an "a", so the time part is 120509a.
    clock_.now = {2026, 12, 16, 0, 5, 9};  // 12:05:09 am
    for (const auto& c : cases) {
        who = c.who;
        EXPECT_EQ(model.FilingName(), std::string(c.name) + "12162026120509a") << c.who;
    }
}

TEST_F(PrintPreview, WithoutAFilingFolderOnlyPrints) {
    Record(2);
    // With no folder set, filing is skipped without a message; that is a normal case, not an
    // error.
    ASSERT_TRUE(model.prnPrint());
    EXPECT_EQ(printer.printed.size(), 2u);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(prompter_.boxes.empty());

    filingFolder = folder_.PathOf("missing");
    // A folder that is set but doesn't exist brings one message and no filing. The result is still
    // true, since the printing itself succeeded.
    ASSERT_TRUE(model.prnPrint());
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "PXT dll not found");
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(PrintPreview, PrintStyleComesFromThePick12PrinterSection) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    // The context is copied only after the program has started, because the ini paths used next
    // come from it.
    context = TestProgram::Context();
    {
        // Both ini objects live only in this block, so they are gone before the model reads the
        // same files.
        IniFile pick12(context.Pick12IniFile);
        pick12.WriteString("Printer:", "TopMargin", "1.5");
        pick12.WriteString("Printer:", "TopLeftMargin", "2");
        pick12.WriteBool("Printer:", "Portrait", true);
        pick12.WriteBool("Printer:", "Variable Font Size", false);
        pick12.WriteBool("Printer:", "ForceGutter", true);
        IniFile program(context.IniFile);
        // A different value under a similar section name: if the style were read from the
        // program's own ini file, the top margin would become 3 and not 1.5.
        program.WriteString("Printer", "TopMargin", "3");  // nothing writes this section
    }
    MarginFormModel margins(prn, &prompter_, &style, context);
    model.SetMarginModel(&margins);
    // Printer style is still off, so the call must leave the margins alone. The check below uses
    // the value the ini file holds, which would show up if it had been loaded.
    model.LoadDefaultPrintStyle();  // not in printer style: nothing
    EXPECT_NE(prn.GetMarginTop(), 1.5);
    std::string caption;
    model.OnStyleMenuCaption = [&caption](const std::string& text) { caption = text; };
    model.SetPrinterStyle(true);
    EXPECT_EQ(caption, "&Style Options (Printer)");
    // Margins can't change under a document being recorded: between BeginDoc and EndDoc the load
    // is refused with a message, and the same call works once the document is closed.
    prn.BeginDoc();
    model.LoadDefaultPrintStyle();
    EXPECT_EQ(prompter_.boxes.back().text, "At Printv LoadFormStyle, Tried to load margins while printing");
    prn.EndDoc();
    model.LoadDefaultPrintStyle();
    EXPECT_EQ(prn.GetMarginTop(), 1.5);
    EXPECT_TRUE(prn.ForceGutter);
    EXPECT_EQ(margins.Text(MarginEdit::TopLeft), "2");
    // This margin was not written to the ini file, so the form shows the default.
    EXPECT_EQ(margins.Text(MarginEdit::AfterGrid), "0.0");
    EXPECT_TRUE(style.Portrait());
    EXPECT_FALSE(style.VariableFontSize());
}

// A MIME reader that is not ours: Python's e-mail package.
std::string ReadDraft(const std::string& draft, const std::string& attachmentOut) {
    // The script prints each finding as NAME=value, so the tests can search the output for whole
    // strings. In the body, carriage returns are dropped and line feeds become "|", which puts it
    // on one line. The attachment is decoded into the file named by the second argument.
    const std::string script =
        "import email,sys\n"
        "from email import policy\n"
        "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=policy.default)\n"
        "print('SUBJECT='+m['Subject'])\n"
        "print('BCC='+str(m['Bcc']))\n"
        "print('HEADERS='+','.join(k for k in m.keys()))\n"
        "for p in m.iter_parts():\n"
        "  if p.get_content_maintype()=='text': print('BODY='+p.get_content().replace('\\r','').replace('\\n','|'))\n"
        "  else: open(sys.argv[2],'wb').write(p.get_content()); print('FILE='+p.get_filename())\n";
    // The stream is a temporary, so the script is written out and closed at the end of this
    // statement, before Python opens it.
    std::ofstream("read_draft.py") << script;
    return RunCommand("python3 read_draft.py '" + draft + "' '" + attachmentOut + "'");
}

std::vector<std::string> Drafts(const std::string& folder) {
    std::vector<std::string> drafts;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".eml") drafts.push_back(entry.path().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted to make
    // the result repeatable.
    std::sort(drafts.begin(), drafts.end());
    return drafts;
}

TEST_F(PrintPreview, MailingTwoClientsInARowSendsEachItsOwnFile) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    context = TestProgram::Context();
    RecordingLauncher launcher;
    int stamps = 0;
    // The stamp supplies the date and the MIME boundary. The date is fixed, and the counter gives
    // the drafts "=_b1" and "=_b2", so they don't share a boundary.
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email", [&stamps] {
        return MailDraftStamp{"Wed, 16 Dec 2026 12:00:00 +0000", "=_b" + std::to_string(++stamps)};
    });
    // The model was given the address of these services when the fixture was built, so it finds
    // this mail object when it sends.
    TestProgram::Services().mail = &mail;
    // A line break in the agency must not make a header of its own.
    std::strcpy(context.Agency, "Roe Agency\r\nBcc: spy@example.com");
    std::strcpy(context.Agent, "Pat Agent");

    const char* clients[] = {"Jane Roe", "John Doe"};
    std::vector<std::string> pdfs;
    for (const char* client : clients) {
        char* name = Util::InfoRec()->ClientInfo[0].Name;
        // The name field has a fixed size and is used twice; clearing it leaves nothing of the
        // first client behind the second name.
        std::memset(name, 0, sizeof Util::InfoRec()->ClientInfo[0].Name);
        std::strcpy(name, client);
        // Without this the second PDF would not start from an empty recording.
        prn.Clear();
        prn.BeginDoc();
        prn.WriteLine(std::string("Quote for ") + client);
        prn.EndDoc();
        model.ClientName = client;
        ASSERT_TRUE(model.CreatePdfAndEmail()) << client;
        // Mailing borrows the PDF switch and the default file setting; both must be off again, or
        // a later print would go to a file without asking.
        EXPECT_FALSE(prn.PrntToPdf);
        EXPECT_FALSE(model.SaveAsDefaultFile);
        // One launch for each send: the list still holds only the earlier sends, because this
        // client's path is added further down.
        ASSERT_EQ(launcher.calls.size(), pdfs.size() + 1);
        const auto& args = launcher.calls.back().arguments;
        // The path of the PDF is the argument right after "--attach".
        const auto attach = std::find(args.begin(), args.end(), "--attach");
        ASSERT_NE(attach, args.end());
        pdfs.push_back(*(attach + 1));
        // The first PDF's content is set aside before the second send, so that a later overwrite
        // would show in the comparison below.
        if (pdfs.size() == 1) std::ofstream("first.copy", std::ios::binary) << Slurp(pdfs[0]);
    }
    // Both files are called Insurance.pdf, as the recipient sees the name. The paths can differ
    // only by folder, so each send needs a folder of its own.
    EXPECT_NE(pdfs[0], pdfs[1]);
    EXPECT_EQ(fs::path(pdfs[1]).filename(), "Insurance.pdf");
    EXPECT_TRUE(Slurp(pdfs[0]) == Slurp("first.copy"));  // the second send left the first file alone
    EXPECT_TRUE(printer.printed.empty());

    const std::vector<std::string> drafts = Drafts(folder_.PathOf("Mail"));
    ASSERT_EQ(drafts.size(), 2u);
    // The drafts' names do not follow the sends: each is matched by its body.
    std::vector<bool> seen(2, false);
    for (const std::string& draft : drafts) {
        const std::string read = ReadDraft(draft, folder_.PathOf("attachment"));
        EXPECT_NE(read.find("SUBJECT=Your Insurance Quotations from Roe Agency"), std::string::npos) << read;
        // The agency's second line must not have become a header: the reader finds no Bcc at all,
        // and the subject carries the agency's first line.
        EXPECT_NE(read.find("BCC=None"), std::string::npos) << read;
        EXPECT_NE(read.find("FILE=Insurance.pdf"), std::string::npos) << read;
        for (size_t i = 0; i < 2; ++i) {
            // The expected body is matched to the character, including the two spaces after "am".
            // It begins with the client's name, which tells the two drafts apart.
            if (read.find(std::string("BODY=") + clients[i] +
                          ",||I am  pleased to provide you with the attached insurance quotation.||Sincerely,||Pat Agent") ==
                std::string::npos)
                continue;
            seen[i] = true;
            // The file taken out of the draft must equal the PDF of the same client, so a draft
            // with the right text but the other client's quotation fails.
            EXPECT_TRUE(Slurp(folder_.PathOf("attachment")) == Slurp(pdfs[i])) << "attachment of " << clients[i];
        }
    }
    // Two drafts for the same client would leave the other one unseen.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(PrintPreview, MailIsNotSentWhenNothingWasPrinted) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    context = TestProgram::Context();
    RecordingLauncher launcher;
    DesktopMailHandOff mail(launcher, folder_.PathOf("Mail"), "xdg-email");
    TestProgram::Services().mail = &mail;
    // An older send folder goes, a recent one stays.
    fs::create_directories(fs::path(folder_.PathOf(kSentPdfFolder)) / "old");
    fs::create_directories(fs::path(folder_.PathOf(kSentPdfFolder)) / "recent");
    // The ages of 8 and 6 days lie on either side of the limit, so one folder is due for removal
    // and the other is not.
    fs::last_write_time(fs::path(folder_.PathOf(kSentPdfFolder)) / "old",
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 8));
    fs::last_write_time(fs::path(folder_.PathOf(kSentPdfFolder)) / "recent",
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 6));
    dialogs.acceptPrint = false;
    EXPECT_FALSE(model.CreatePdfAndEmail());  // nothing recorded: no file written
    EXPECT_TRUE(launcher.calls.empty());
    // Old folders are cleared even though this send comes to nothing, so the clearing does not
    // depend on a mail going out.
    EXPECT_FALSE(fs::exists(fs::path(folder_.PathOf(kSentPdfFolder)) / "old"));
    EXPECT_TRUE(fs::exists(fs::path(folder_.PathOf(kSentPdfFolder)) / "recent"));
}

}  // namespace

namespace {

// "All Pages" with two copies chosen in the print dialog, on the private CUPS
// queue of scripts/test-printer.sh: the job holds every page twice.
TEST_F(PrintPreview, AllPagesWithTwoCopiesOnTheTestPrinter) {
    const char* server = std::getenv("CUPS_SERVER");
    if (!server) GTEST_SKIP() << "the test printer is not running (scripts/test-printer.sh start)";
    QtPrinterDevice device;
    // The name is checked as well as the presence of a printer, so that the test does not print on
    // whatever real printer happens to be the default.
    if (!device.HasPrinter() || device.PrinterName() != "Vellomark_Test")
        GTEST_SKIP() << "no test printer answers at " << server;
    const char* state = std::getenv("VELLOMARK_TEST_PRINTER");
    const std::string jobs = std::string(state ? state : "/tmp/vellomark-test-printer") + "/jobs";
    // The process number keeps a job left by an earlier run from being taken for this one.
    const std::string title = "Vellomark preview " + std::to_string(getpid());

    TPagePrinter real(device);
    real.SetShowProgress(false);
    PrintPreviewModel window(real, device, dialogs, context, {&prompter_, &clock_, nullptr, nullptr, nullptr});
    // An empty folder switches filing off, so the only output is the printer's job.
    window.FilingFolder = [] { return std::string(); };
    dialogs.copies = 2;
    ASSERT_TRUE(window.PrintSetupWindows1Click("Jane Roe", 1, kSamplePages, true));
    WriteSampleDocument(real);
    // Set after the set-up, which puts the client's name in the title and would overwrite this
    // one.
    real.SetTitle(title);
    window.PrepareForShow();
    real.SetShowProgress(false);
    ASSERT_TRUE(window.PrintAllPages());

    std::string job;
    // The job arrives some time after the print call returns. The queue is looked at up to 300
    // times, 100 ms apart, so about 30 seconds at most.
    for (int wait = 0; wait < 300 && job.empty(); ++wait) {
        // The title has to match a whole line as plain text, and grep prints the name of the file
        // that holds it. Cutting that at ".title" gives the stem shared with the job's ".data"
        // file.
        const std::string listing = RunCommand("grep -lxF '" + title + "' '" + jobs + "'/*.title 2>/dev/null");
        if (!listing.empty())
            job = listing.substr(0, listing.find(".title"));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(job.empty()) << "no job titled " << title;
    const std::string info = RunCommand("pdfinfo '" + job + ".data'");
    // Six pages are two copies of a three-page sample, so the copies are in the job's own pages
    // and not just a number passed to the queue.
    EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;
    std::remove((job + ".data").c_str());
    std::remove((job + ".title").c_str());
}

}  // namespace
