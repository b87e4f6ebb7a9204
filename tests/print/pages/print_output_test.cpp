// Output of the recorded pages: page range, copies and collation, the progress
// window and Cancel, the PDF file (size, fonts, text, and its render against
// our own replay), failures that must leave files alone, the private test
// printer, and the figures of a long report.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

#include "print/pages/page_printer.h"
#include "platform/desktop_opener.h"
#include "print/pages/print_fonts.h"
#include "print/pages/output_refusal.h"
#include "print/pages/print_progress_dialog.h"
#include "print/pages/qt_printer_device.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/file_permissions.h"
#include "tests/support/temp_folder.h"
#include "tools/print-sample/sample_document.h"
#include "tests/support/recording_opener.h"

namespace {

// A document of `pages` pages, each holding its own name ("P1", "P2", ...).
void RecordNumberedPages(TPagePrinter& prn, int pages) {
    prn.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
        // BeginDoc already provides page 1, so a new page is started only before the later ones.
        // Doing it after each page would leave a blank page at the end and upset the page counts.
        if (page > 1) prn.NewPage();
        prn.WriteLine("P" + std::to_string(page));
    }
    prn.EndDoc();
}

// Builds the expected labels in the same "P1", "P2" form that RecordNumberedPages writes, so a
// print order can be given as plain numbers.
std::vector<QString> Names(std::initializer_list<int> pages) {
    std::vector<QString> names;
    for (int page : pages) names.push_back(QStringLiteral("P%1").arg(page));
    return names;
}

// Lets a path with blanks go through the shell as one word. The path must not contain a single
// quote itself.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Black pixels of a thresholded image: rows and columns.
struct Ink {
    explicit Ink(const QImage& image) : image(image) {}
    // Points outside the image count as blank, so callers may probe neighbours at the edges
    // without checks of their own. The image must have one byte per pixel, with 0 as black.
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.constScanLine(y)[x] == 0;
    }
    // Returns -1 when the row has no ink. A missing border therefore fails the comparison with the
    // margin instead of passing unnoticed.
    int FirstFromLeft(int y) const {
        for (int x = 0; x < image.width(); ++x)
            if (At(x, y)) return x;
        return -1;
    }
    int FirstFromRight(int y) const {
        for (int x = image.width() - 1; x >= 0; --x)
            if (At(x, y)) return x;
        return -1;
    }
    int FirstFromTop(int x) const {
        for (int y = 0; y < image.height(); ++y)
            if (At(x, y)) return y;
        return -1;
    }
    int FirstFromBottom(int x) const {
        for (int y = image.height() - 1; y >= 0; --y)
            if (At(x, y)) return y;
        return -1;
    }
    // Rows holding ink between columns left and right (inside the box).
    std::vector<bool> Rows(int left, int right) const {
        // The search in a row stops at its first black pixel, and the right column is not
        // included.
        std::vector<bool> rows(image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = left; x < right && !rows[y]; ++x) rows[y] = At(x, y);
        return rows;
    }
    QImage image;
};

// Rows with ink in one image that have none within a pixel in the other.
int UnmatchedRows(const std::vector<bool>& a, const std::vector<bool>& b) {
    // The second list must be at least as long as the first, which ExpectSameRender ensures by
    // comparing the image sizes beforehand. Only ink missing from the second list is counted, so a
    // full comparison takes two calls with the arguments swapped.
    int unmatched = 0;
    for (size_t y = 0; y < a.size(); ++y) {
        if (!a[y]) continue;
        // The tests on y come before the neighbouring elements are read, so the first and last
        // rows do not reach outside the list.
        bool near = (y > 0 && b[y - 1]) || b[y] || (y + 1 < b.size() && b[y + 1]);
        if (!near) ++unmatched;
    }
    return unmatched;
}

// Black pixels of a with no black pixel within one pixel in b, per thousand.
int UnmatchedInkPerMille(const Ink& a, const Ink& b) {
    long black = 0, unmatched = 0;
    for (int y = 0; y < a.image.height(); ++y) {
        for (int x = 0; x < a.image.width(); ++x) {
            if (!a.At(x, y)) continue;
            ++black;
            bool near = false;
            // Looks at the 3 x 3 block around the pixel and stops at the first match, which allows
            // a shift of one pixel in any direction.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = b.At(x + dx, y + dy);
            if (!near) ++unmatched;
        }
    }
    // The division rounds down: 3 unmatched of 200 black pixels give 15. An image without ink
    // gives 0 instead of dividing by zero.
    return black ? static_cast<int>(unmatched * 1000 / black) : 0;
}

// The rendered page against our replay: the box on the margins, ink on the
// same rows and, within each text line, starting and ending on the same
// columns, all within a pixel.
void ExpectSameRender(const QImage& rendered, const QImage& replayed, int margin, const std::string& what) {
    // The row lists and columns below are compared index by index, so the sizes must agree. A
    // failure here leaves only this helper; the calling test goes on with its next page.
    ASSERT_EQ(rendered.size(), replayed.size()) << what;
    Ink a(Threshold(rendered)), b(Threshold(replayed));
    int w = rendered.width(), h = rendered.height();
    // Halfway down the page, the first ink from either side is the box. For a page 850 pixels wide
    // with a margin of 50, the left edge is expected at column 50 and the right one at 799.
    EXPECT_NEAR(a.FirstFromLeft(h / 2), margin, 1) << what;
    EXPECT_NEAR(a.FirstFromRight(h / 2), w - 1 - margin, 1) << what;
    EXPECT_NEAR(a.FirstFromTop(w / 2), margin, 1) << what;
    EXPECT_NEAR(a.FirstFromBottom(w / 2), h - 1 - margin, 1) << what;
    EXPECT_NEAR(b.FirstFromLeft(h / 2), margin, 1) << what;
    EXPECT_NEAR(b.FirstFromTop(w / 2), margin, 1) << what;

    // Starting three pixels inside the box keeps its vertical sides out of the count. Otherwise
    // every row between top and bottom would hold ink and no text line could be told apart.
    std::vector<bool> rowsA = a.Rows(margin + 3, w - margin - 3), rowsB = b.Rows(margin + 3, w - margin - 3);
    EXPECT_EQ(UnmatchedRows(rowsA, rowsB), 0) << what;
    EXPECT_EQ(UnmatchedRows(rowsB, rowsA), 0) << what;
    // Each band of inked rows (a text line or a rule) starts and ends on the
    // same columns.
    for (int y = 0; y < h;) {
        if (!rowsA[y]) {
            ++y;
            continue;
        }
        // The inner loop leaves y one past the band, so the outer loop carries on from there
        // without seeing the same rows twice.
        int top = y;
        while (y < h && rowsA[y]) ++y;
        // The starting values lie outside the image on purpose: if one image has no ink in the
        // band, its left stays at w and its right at -1, and the checks below fail.
        int leftA = w, rightA = -1, leftB = w, rightB = -1;
        // The bands are taken from the rendered page alone, so one more row on either side is
        // searched in case the replay lies a pixel higher or lower.
        for (int row = std::max(0, top - 1); row < std::min(h, y + 1); ++row) {
            for (int x = margin + 3; x < w - margin - 3; ++x) {
                if (a.At(x, row)) leftA = std::min(leftA, x), rightA = std::max(rightA, x);
                if (b.At(x, row)) leftB = std::min(leftB, x), rightB = std::max(rightB, x);
            }
        }
        EXPECT_NEAR(leftA, leftB, 1) << what << " band at row " << top;
        EXPECT_NEAR(rightA, rightB, 1) << what << " band at row " << top;
    }
    // Up to 2 percent of the black pixels may lack a close match, in each direction. One direction
    // alone would miss extra ink in the other image.
    EXPECT_LE(UnmatchedInkPerMille(a, b), 20) << what;
    EXPECT_LE(UnmatchedInkPerMille(b, a), 20) << what;
}

QImage RenderPdfPage(const std::string& pdf, int page, const std::string& folder) {
    std::string prefix = folder + "/render";
    // The resolution must match the 100 given to ReplayToImage. With -singlefile the name is the
    // prefix plus ".png" without a page number, so each call replaces the last picture.
    RunCommand("pdftoppm -r 100 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " +
               Quoted(pdf) + " " + Quoted(prefix));
    // If the command produced no picture, the image is null and the size check in ExpectSameRender
    // reports it.
    return QImage(QString::fromStdString(prefix + ".png"));
}

struct Output {
    // The printer and the progress factory are declared before the page printer that is built on
    // them, so they exist first and are destroyed last.
    FixedPrinter printer;
    FakeProgressFactory progress;
    TPagePrinter prn{printer, &progress};
};

}  // namespace

TEST(PrintOutput, RangeCopiesAndCollateOrders) {
    struct Case {
        int from, to, copies;
        bool collate;
        std::vector<QString> printed;
    };
    // An end page of 0 means through the last page, and 9 is cut to the five there are. Two copies
    // of pages 1 to 3 come out as 1 2 3 1 2 3 when collated and as 1 1 2 2 3 3 when not.
    const Case cases[] = {
        {3, 0, 1, true, Names({3, 4, 5})},
        {3, 9, 1, true, Names({3, 4, 5})},
        {0, 0, 1, true, Names({1, 2, 3, 4, 5})},
        {1, 3, 2, true, Names({1, 2, 3, 1, 2, 3})},
        {1, 3, 2, false, Names({1, 1, 2, 2, 3, 3})},
    };
    for (const Case& c : cases) {
        Output o;
        RecordNumberedPages(o.prn, 5);
        o.prn.SetPrintFromPage(c.from);
        // The end page is set after the start page because setting the start can move the end: a
        // start of 3 alone raises the end to 3.
        o.prn.SetPrintToPage(c.to);
        o.prn.SetCopies(c.copies);
        o.prn.SetCollate(c.collate);
        EXPECT_TRUE(o.prn.Print());
        // One printed page each, so no new page followed the last one.
        EXPECT_EQ(o.printer.PrintedTexts(), c.printed) << c.from << "-" << c.to << " x" << c.copies;
        EXPECT_TRUE(o.printer.ended);
        EXPECT_EQ(o.printer.copies, 7);  // the printer's own count is back
        EXPECT_EQ(o.progress.open, 0);
    }
}

TEST(PrintOutput, PrintEndsAnOpenDocumentAndSendsNothingWithoutPages) {
    Output o;
    // With nothing recorded, printing counts as a success, yet no job reaches the printer.
    EXPECT_TRUE(o.prn.Print());
    EXPECT_FALSE(o.printer.ended);
    o.prn.BeginDoc();
    o.prn.WriteLine("P1");
    // The document is still open here; Print has to close it before sending, or the page being
    // written would be lost.
    EXPECT_TRUE(o.prn.Print());
    EXPECT_FALSE(o.prn.GetPrinting());
    EXPECT_EQ(o.printer.PrintedTexts(), Names({1}));
}

TEST(PrintOutput, ProgressTexts) {
    struct Case {
        int from, copies;
        const char* message;
        std::vector<std::string> pages;
        const char* status;
    };
    // The first row prints everything twice, so there are 3 x 2 = 6 texts and the page numbers
    // start again with the second copy. The second row starts at page 2, shows no total, and has
    // its own message in place of the default status.
    const Case cases[] = {
        {0, 2, "", {"Page 1 of 3 x 2 Copies", "Page 2 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies",
                    "Page 1 of 3 x 2 Copies", "Page 2 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies"},
         "Sending Pages To Printer"},
        {2, 1, "Printing quotes", {"Page 2", "Page 3"}, "Printing quotes"},
    };
    for (const Case& c : cases) {
        Output o;
        RecordNumberedPages(o.prn, 3);
        o.prn.SetPrintFromPage(c.from);
        o.prn.SetPrintToPage(0);
        o.prn.SetCopies(c.copies);
        o.prn.SetProgressMessage(c.message);
        o.prn.Print();
        EXPECT_EQ(o.progress.pageTexts, c.pages);
        EXPECT_EQ(o.progress.statuses.front(), c.status);
        // One window serves the whole print, however many pages and copies it has, and it is
        // closed at the end.
        EXPECT_EQ(o.progress.created, 1);
        EXPECT_EQ(o.progress.open, 0);
    }
    Output quiet;
    RecordNumberedPages(quiet.prn, 2);
    // With progress turned off the factory is not asked for a window at all, which is more than
    // keeping one hidden.
    quiet.prn.SetShowProgress(false);
    quiet.prn.Print();
    EXPECT_EQ(quiet.progress.created, 0);
}

// The parameter is the value of AbortOnCancel: true throws the job away, false ends it in the
// normal way.
class PrintOutputCancel : public ::testing::TestWithParam<bool> {};

TEST_P(PrintOutputCancel, CancelOnTheSecondPageStopsThePrint) {
    Output o;
    o.prn.AbortOnCancel = GetParam();
    o.progress.cancelAt = 2;  // pressed while page 1 was going out
    RecordNumberedPages(o.prn, 3);
    EXPECT_FALSE(o.prn.Print());
    // Exactly one of the two must happen, since a job both aborted and ended, or neither, would
    // show up in one of these checks.
    EXPECT_EQ(o.printer.aborted, GetParam());
    EXPECT_EQ(o.printer.ended, !GetParam());
    if (!GetParam()) {
        EXPECT_EQ(o.printer.PrintedTexts(), Names({1}));  // what was sent prints
    }
    // Whichever way the job stops, it must be closed, the window gone and the printer's own copy
    // count put back.
    EXPECT_FALSE(o.printer.JobOpen());
    EXPECT_EQ(o.progress.open, 0);
    EXPECT_EQ(o.printer.copies, 7);
    // The next print starts afresh.
    o.progress.cancelAt = 0;
    // Nothing is recorded again in between, and the earlier Cancel must not carry over into this
    // print.
    EXPECT_TRUE(o.prn.Print());
}

INSTANTIATE_TEST_SUITE_P(EndOrAbort, PrintOutputCancel, ::testing::Bool());

TEST(PrintOutput, SamplePdfIsThePrintedPage) {
    TempFolder folder;
    FixedPrinter printer;
    TPagePrinter prn(printer);
    struct Case {
        bool landscape;
        const char* file;
        const char* size;
        double width, height;
    };
    const Case cases[] = {
        {false, "sample.pdf", "612 x 792 pts", 8.5, 11},
        {true, "sample-landscape.pdf", "792 x 612 pts", 11, 8.5},
    };
    // Both documents go through the same page printer, so the second row also shows that a new
    // recording replaces the pages and paper size of the first.
    for (const Case& c : cases) {
        std::string pdf = folder.PathOf(c.file);
        if (c.landscape) {
            WriteSampleLandscape(prn);
        } else {
            WriteSampleDocument(prn);
        }
        prn.PrntToPdf = true;
        prn.SetCopies(3);  // PDFs ignore copies
        prn.SetFileName(pdf);
        ASSERT_TRUE(prn.Print());

        std::string info = RunCommand("pdfinfo " + Quoted(pdf));
        // PDF sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
        int pages = c.landscape ? 1 : kSamplePages;
        // The count is that of a single copy, although three were asked for.
        EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;

        std::string fonts = RunCommand("pdffonts " + Quoted(pdf));
        for (const char* face : {"LiberationMono", "LiberationSans", "LiberationSerif"}) {
            EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
        }
        std::istringstream rows(fonts);
        std::string row;
        int listed = 0;
        while (std::getline(rows, row)) {
            // Skips the table's heading and rule, leaving only the rows whose font name begins
            // with "Liberation".
            if (row.rfind("Liberation", 0) != 0) continue;
            ++listed;
            EXPECT_NE(row.find(" yes "), std::string::npos) << "not embedded: " << row;
        }
        // Without this the loop above would pass on an empty list, having had no row to check.
        EXPECT_GE(listed, 3);

        for (int page = 1; page <= pages; ++page) {
            // Asking for a single page makes a line that landed on the wrong page count as
            // missing. The final "-" sends the text to standard output.
            std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                          " " + Quoted(pdf) + " -");
            for (const QString& line : SampleLines(page)) {
                EXPECT_NE(text.find(line.toStdString()), std::string::npos) << line.toStdString() << "\n" << text;
            }
            QImage rendered = RenderPdfPage(pdf, page, folder.Path());
            // The recorded positions start at the printable area, so the replay moves them by the
            // printer's offsets: 75 pixels at 300 per inch, a quarter inch, which is 25 pixels at
            // 100.
            QImage replayed = ReplayToImage(prn.GetPages(page), 100, c.width, c.height, 75, 75);
            // The sample's box lies half an inch from the paper's edge, which is 50 pixels at 100
            // per inch.
            ExpectSameRender(rendered, replayed, 50, std::string(c.file) + " page " + std::to_string(page));
        }
    }
}

// A PDF that cannot be written names the file the agent chose, never the
// temporary it is made in, and says why; nothing is left behind.
TEST(PrintOutput, PdfThatCannotBeWrittenLeavesFilesAlone) {
    TempFolder folder;
    FixedPrinter printer;
    TPagePrinter prn(printer);
    RecordNumberedPages(prn, 2);
    prn.PrntToPdf = true;

    struct Case {
        std::string target;
        std::string why;
    };
    // A plain file stands where the target's folder should be, so the path can't be followed even
    // though every name before the last exists.
    folder.WriteFile("not-a-folder", "x");
    folder.MakeFolder("read-only");
    folder.MakeFolder("taken.pdf");
    chmod(folder.PathOf("read-only").c_str(), 0555);
    const std::vector<Case> cases = {
        {folder.PathOf("missing/out.pdf"), "the folder " + folder.PathOf("missing") + " does not exist"},
        {folder.PathOf("not-a-folder/out.pdf"), folder.PathOf("not-a-folder") + " is not a folder"},
        {folder.PathOf("read-only/out.pdf"), "you may not write in the folder " + folder.PathOf("read-only")},
        {folder.PathOf("taken.pdf"), "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        prn.SetFileName(c.target);
        std::string told;
        {
            // The object lasts only for the print. It is gone before the checks below, which look
            // at the folder with the test's own access.
            const OrdinaryFileAccess asAnAgent;
            try {
                // No separate check for a missing exception is needed: the message would stay
                // empty and the comparison after the block would fail.
                prn.Print();
            } catch (const EPagePrinter& e) {
                told = e.what();
            }
        }
        EXPECT_EQ(told, "Could not write " + c.target + ": " + c.why + ". Choose another name or folder.");
        // This target existed before as a folder, so it must still be one. For the others no file
        // may have appeared.
        if (c.target == folder.PathOf("taken.pdf"))
            EXPECT_TRUE(std::filesystem::is_directory(c.target));
        else
            EXPECT_NE(access(c.target.c_str(), F_OK), 0) << c.why;
    }
    // A text printout into those folders is told the same.
    for (const Case& c : {cases[0], cases[2]}) {
        // The last three characters are exchanged, so "out.pdf" becomes "out.txt" in the same
        // folder.
        const std::string target = c.target.substr(0, c.target.size() - 3) + "txt";
        TPagePrinter text(printer);
        text.SetPrintToFile(true);
        text.SetFileName(target);
        std::string told;
        {
            const OrdinaryFileAccess asAnAgent;
            try {
                // A text printout is refused as soon as the document is opened, before any line is
                // written, while a PDF is refused in Print.
                text.BeginDoc();
            } catch (const EPagePrinter& e) {
                told = e.what();
            }
        }
        EXPECT_EQ(told, "Could not write " + target + ": " + c.why + ". Choose another name or folder.");
    }
    // Write permission is given back so that the temporary folder can be cleared away afterwards.
    chmod(folder.PathOf("read-only").c_str(), 0755);
    EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("read-only")));
    // A disk without room for what is to be written says so.
    EXPECT_EQ(WhyNotWritable(folder.PathOf("out.pdf"), 0, UINTMAX_MAX), "the disk is full");
    // An empty answer means that nothing stands in the way; one byte is sure to fit.
    EXPECT_EQ(WhyNotWritable(folder.PathOf("out.pdf"), 0, 1), "");

    // An earlier file stays byte for byte when the new one cannot be made
    // (here its temporary name is taken by a folder).
    folder.WriteFile("kept.pdf", "earlier document");
    // The new PDF is made under the target's name plus ".tmp" and takes the target's place only
    // when complete. A folder with that name makes the first step fail, so the earlier file is not
    // reached.
    folder.MakeFolder("kept.pdf.tmp");
    prn.SetFileName(folder.PathOf("kept.pdf"));
    try {
        prn.Print();
        // Runs only if Print did not throw, which would otherwise let the test pass without its
        // message being checked.
        ADD_FAILURE() << "written over a folder";
    } catch (const EPagePrinter& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not write " + folder.PathOf("kept.pdf") + ": it could not be written there. Choose another name or folder.");
    }
    EXPECT_EQ(folder.ReadFile("kept.pdf"), "earlier document");
}

TEST(PrintOutput, AutoLaunchOpensTheWrittenPdf) {
    TempFolder folder;
    FixedPrinter printer;
    RecordingOpener opener;
    TPagePrinter prn(printer, nullptr, &opener);
    RecordNumberedPages(prn, 1);
    prn.PrntToPdf = true;
    prn.SetFileName(folder.PathOf("a.pdf"));
    prn.Print();
    // The first print leaves AutoLaunchPdf at its default, so writing a PDF alone must not open
    // it.
    EXPECT_TRUE(opener.opened.empty());
    prn.AutoLaunchPdf = true;
    // The second print writes over the same file and must open it exactly once.
    prn.Print();
    EXPECT_EQ(opener.opened, std::vector<std::string>{folder.PathOf("a.pdf")});
}

TEST(PrintOutput, SampleToolFallsBackWithoutScheduler) {
    TempFolder folder;
    // Starts as a failure, so the check below can pass only if the command's real status was
    // stored.
    int status = -1;
    // The tool gets a print server address where no scheduler is expected to answer, and Qt runs
    // without a display. PRINT_SAMPLE_TOOL must be a string literal, since it is joined to its
    // neighbours when compiled. Error output goes into the same text for the failure message.
    std::string out = RunCommand("CUPS_SERVER=127.0.0.1:1 QT_QPA_PLATFORM=offscreen " PRINT_SAMPLE_TOOL " " +
                                     Quoted(folder.Path()) + " 2>&1",
                                 &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("(fixed letter page)"), std::string::npos) << out;
    EXPECT_NE(RunCommand("pdfinfo " + Quoted(folder.PathOf("sample.pdf"))).find("612 x 792 pts"), std::string::npos);
    EXPECT_NE(RunCommand("pdfinfo " + Quoted(folder.PathOf("sample-landscape.pdf"))).find("792 x 612 pts"),
              std::string::npos);
}

TEST(PrintOutput, PrintedJobOnTheTestPrinter) {
    const char* server = std::getenv("CUPS_SERVER");
    if (!server) GTEST_SKIP() << "the test printer is not running (scripts/test-printer.sh start)";
    QtPrinterDevice device;
    // The name is checked so that the sample never goes to some other printer that happens to be
    // the default; in that case the test is skipped.
    if (!device.HasPrinter() || device.PrinterName() != "Vellomark_Test") {
        GTEST_SKIP() << "no test printer answers at " << server << " (scripts/test-printer.sh start)";
    }
    const char* state = std::getenv("VELLOMARK_TEST_PRINTER");
    std::string jobs = std::string(state ? state : "/tmp/vellomark-test-printer") + "/jobs";
    // The process number and the clock make the title unique, so jobs left by earlier runs can't
    // be taken for this one.
    std::string title = "Vellomark test " + std::to_string(getpid()) + " " +
                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());

    TPagePrinter prn(device);
    prn.SetTitle(title);
    prn.SetShowProgress(false);
    WriteSampleDocument(prn);
    // The printer honours copies where a PDF ignores them, so the job must hold the sample twice:
    // six pages in all.
    prn.SetCopies(2);
    prn.SetCollate(true);
    ASSERT_TRUE(prn.Print());

    // The backend renames the title file into place last.
    std::string job;
    // Up to 300 pauses of 100 ms give the spooler about 30 seconds, and the loop ends as soon as
    // the job shows up.
    for (int wait = 0; wait < 300 && job.empty(); ++wait) {
        // The title must match a whole line as plain text, and only the name of the matching file
        // is listed.
        std::string listing = RunCommand("grep -lxF " + Quoted(title) + " " + Quoted(jobs) + "/*.title 2>/dev/null");
        if (!listing.empty()) {
            // Cutting at ".title" leaves the path the job's files share; the printed data lies
            // beside it as ".data".
            job = listing.substr(0, listing.find(".title"));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_FALSE(job.empty()) << "no job titled " << title << " in " << jobs;
    std::string data = job + ".data";
    std::string info = RunCommand("pdfinfo " + Quoted(data));
    EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;

    TempFolder folder;
    PrinterGeometry g = device.Geometry();
    // Only the first copy is compared. Because the job is collated, its pages are the first
    // kSamplePages of the data.
    for (int page = 1; page <= kSamplePages; ++page) {
        QImage rendered = RenderPdfPage(data, page, folder.Path());
        // The page size in inches and the offsets come from the device itself, as a real queue
        // need not have the fixed printer's measures.
        QImage replayed = ReplayToImage(prn.GetPages(page), 100, static_cast<double>(g.physicalWidth) / g.dpiX,
                                        static_cast<double>(g.physicalHeight) / g.dpiY, g.offsetLeft, g.offsetTop);
        ExpectSameRender(rendered, replayed, 50, "printed page " + std::to_string(page));
    }
    // The job's files lie outside the temporary folder, so they have to be removed here.
    std::remove(data.c_str());
    std::remove((job + ".title").c_str());
}

TEST(PrintOutput, LongReportFigures) {
    // 50 pages of 5,000 characters, each written by itself: 56 lines of 90
    // Courier New characters at 10 points fill the 7.5 inches between the
    // half-inch margins.
    TempFolder folder;
    FixedPrinter printer;
    TPagePrinter prn(printer);
    prn.SetMarginLeft(0.5);
    prn.SetMarginRight(0.5);
    QElapsedTimer timer;
    timer.start();
    prn.BeginDoc();
    std::string alphabet = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 ";
    for (int page = 0; page < 50; ++page) {
        if (page > 0) prn.NewPage();
        for (int c = 0; c < 5000; ++c) {
            // Breaks come at 90, 180 and so on up to 4950: 55 breaks, hence 56 lines, the last
            // with 50 characters. The test for c > 0 avoids an empty line at the top.
            if (c > 0 && c % 90 == 0) prn.NewLine();
            // Adding the page number shifts the text by one character per page, so no two
            // neighbouring pages are alike.
            prn.Write(std::string(1, alphabet[(page + c) % alphabet.size()]));
        }
    }
    prn.EndDoc();
    // Restarting returns the time so far and starts again from zero, so recording and PDF writing
    // are measured apart.
    qint64 recordMs = timer.restart();
    prn.PrntToPdf = true;
    prn.SetFileName(folder.PathOf("long.pdf"));
    prn.Print();
    qint64 pdfMs = timer.restart();
    ASSERT_EQ(prn.GetPageCount(), 50);

    QImage screen(1280, 1024, QImage::Format_RGB32);
    screen.fill(Qt::white);
    // Started again so that creating and filling the image is not counted as replay time.
    timer.restart();
    for (int i = 0; i < 10; ++i) {
        QPainter painter(&screen);
        // A letter page is 3300 pixels high at 300 per inch; this scale makes it fit the screen's
        // height of 1024.
        ReplayPage(prn.GetPages(1 + i), painter, QTransform::fromScale(1024.0 / 3300, 1024.0 / 3300));
    }
    double replayMs = timer.elapsed() / 10.0;

    // Cleared first, so a file that could not be examined is reported with a size of 0 and not
    // with a random one.
    struct stat st {};
    stat(folder.PathOf("long.pdf").c_str(), &st);
    size_t runs = 0;
    // The test yields true or false, which adds 1 for a text item and 0 for anything else.
    for (const PageItem& item : prn.GetPages(1).items) runs += std::holds_alternative<PageText>(item);
    std::printf("long report: record %lld ms, PDF %lld ms, %lld PDF bytes a page, replay %.1f ms a page, "
                "%zu text runs on page 1\n",
                static_cast<long long>(recordMs), static_cast<long long>(pdfMs),
                static_cast<long long>(st.st_size / 50), replayMs, runs);
    RecordProperty("record_ms", static_cast<int>(recordMs));
    RecordProperty("pdf_ms", static_cast<int>(pdfMs));
    RecordProperty("pdf_bytes_per_page", static_cast<int>(st.st_size / 50));
    // Each line is one run; generous bounds so sanitizer builds pass too.
    EXPECT_LE(runs, 56u);
    // One minute covers recording and PDF writing together, so this catches only a gross slowdown;
    // the exact figures are in the recorded properties.
    EXPECT_LT(recordMs + pdfMs, 60000);
    EXPECT_LT(replayMs, 1000);
}

TEST(PrintOutputDialog, ProgressWindowShowsTextsAndCancels) {
    int cancels = 0;
    DialogPrintProgressFactory factory;
    std::unique_ptr<PrintProgress> progress = factory.Create([&cancels]() { ++cancels; });
    // The factory returns the general progress interface. The cast reaches the real window, whose
    // title, size and children are checked below.
    auto* dialog = dynamic_cast<TPPPrnPrgDlg*>(progress.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Print Progress");
    EXPECT_EQ(dialog->size(), QSize(293, 133));
    progress->Show("Quote for Smith");
    progress->SetStatus("Sending Pages To Printer");
    // The arguments are page 1, copy range and totals as used for three pages in two copies,
    // giving the "Page 1 of 3 x 2 Copies" looked for below.
    progress->SetPageText(ProgressPageText(1, 1, 3, 2));
    EXPECT_TRUE(progress->IsShowing());
    EXPECT_EQ(dialog->windowTitle(), "Quote for Smith");
    QStringList labels;
    // The labels are looked up by their text, so the test does not depend on their order or object
    // names.
    for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("Sending Pages To Printer"));
    EXPECT_TRUE(labels.contains("Page 1 of 3 x 2 Copies"));
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "&Cancel");
    // The click is handled before this call returns, so the callback's count can be checked at
    // once.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    progress->HideCancel();
    EXPECT_FALSE(cancel->isVisible());
    // Without the button the window shrinks to 98 pixels at 96 per inch, scaled to the screen in
    // whole numbers: at 120 per inch, 98 x 120 / 96 gives 122.
    EXPECT_EQ(dialog->height(), 98 * dialog->logicalDpiY() / 96);
    progress->Close();
    EXPECT_FALSE(progress->IsShowing());
}
