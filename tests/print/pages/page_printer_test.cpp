// The page recorder: printer metrics and their fallback, margins, measure
// units, the write cursor, wrapping and clipping, settings refused while a
// document is open, and text-file mode.

#include "print/pages/page_printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include <QPainter>

#include <functional>
#include <map>

#include "print/pages/print_fonts.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Each text line of a page, runs on one baseline joined, top to bottom.
std::vector<QString> TextLinesOf(const RecordedPage& page) {
    std::map<double, QString> byBaseline;
    for (const PageItem& item : page.items) {
        if (const PageText* text = std::get_if<PageText>(&item)) byBaseline[text->baseline.y()] += text->text;
    }
    std::vector<QString> lines;
    for (auto& [y, text] : byBaseline) lines.push_back(text);
    return lines;
}

struct Recorder {
    FixedPrinter printer;
    std::unique_ptr<TPagePrinter> prn;
    explicit Recorder(double pitch = 25, bool installed = true) {
        printer.installed = installed;
        prn = std::make_unique<TPagePrinter>(printer);
        prn->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(pitch));
    }
};

}  // namespace

TEST(PagePrinterMetrics, FixedLetterPageWithoutPrinter) {
    struct Case {
        TMeasureUnit unit;
        double physicalWidth, physicalHeight, availableWidth, availableHeight, gutter;
    };
    const Case cases[] = {
        {TMeasureUnit::muInches, 8.5, 11, 8, 10.5, 0.25},
        {TMeasureUnit::muMillimeters, 210, 297, 198, 284, 6},
    };
    for (const Case& c : cases) {
        Recorder r(25, false);
        r.prn->SetMeasureUnit(c.unit);
        EXPECT_TRUE(r.prn->UsingFallbackMetrics());
        EXPECT_DOUBLE_EQ(r.prn->GetPhysicalPageWidth(), c.physicalWidth);
        EXPECT_DOUBLE_EQ(r.prn->GetPhysicalPageHeight(), c.physicalHeight);
        EXPECT_DOUBLE_EQ(r.prn->GetAvailablePageWidth(), c.availableWidth);
        EXPECT_DOUBLE_EQ(r.prn->GetAvailablePageHeight(), c.availableHeight);
        EXPECT_DOUBLE_EQ(r.prn->GetGutterLeft(), c.gutter);
        EXPECT_DOUBLE_EQ(r.prn->GetGutterTop(), c.gutter);
        EXPECT_EQ(r.prn->GetDotsPerInchHorz(), 300);
        EXPECT_EQ(r.prn->GetDotsPerInchVert(), 300);
        EXPECT_EQ(r.prn->GetTitle(), "<Unknown>");
    }
    // A document can still be recorded: 8 inches of printable width at 300.
    Recorder r(25, false);
    EXPECT_EQ(r.prn->PixelPrintWidth(), 2400);
    r.prn->BeginDoc();
    r.prn->WriteLine("line");
    r.prn->EndDoc();
    ASSERT_EQ(r.prn->GetPageCount(), 1);
    EXPECT_EQ(r.prn->GetPages(1).width, 2550);
    EXPECT_EQ(r.prn->GetPages(1).Text(), "line");
}

TEST(PagePrinterMetrics, PrinterMetricsInEachUnit) {
    Recorder r;
    r.printer.geometry = {600, 600, 5100, 6600, 4900, 6400, 120, 90};
    r.prn->PrinterChanged();
    EXPECT_FALSE(r.prn->UsingFallbackMetrics());
    EXPECT_DOUBLE_EQ(r.prn->GetGutterLeft(), 0.2);
    EXPECT_DOUBLE_EQ(r.prn->GetGutterTop(), 0.15);
    EXPECT_DOUBLE_EQ(r.prn->GetGutterRight(), 8.5 - 4900.0 / 600 - 0.2);
    EXPECT_DOUBLE_EQ(r.prn->GetGutterBottom(), 11 - 6400.0 / 600 - 0.15);
    r.prn->ForceGutter = true;
    EXPECT_DOUBLE_EQ(r.prn->GetGutterLeft(), 0.25);
    r.prn->SetMeasureUnit(TMeasureUnit::muMillimeters);
    EXPECT_DOUBLE_EQ(r.prn->GetGutterLeft(), 6);
    EXPECT_NEAR(r.prn->GetPhysicalPageWidth(), 215.9, 1e-9);
    EXPECT_EQ(r.prn->MeasureUnitsToPixelsH(25.4), 600);  // one inch
    EXPECT_NEAR(r.prn->PixelsToMeasureUnitsV(300), 12.7, 1e-9);
    // Halves round to even (at 512 pixels an inch the halves are exact).
    r.printer.geometry = {512, 512, 4352, 5632, 4096, 5376, 128, 128};
    r.prn->SetMeasureUnit(TMeasureUnit::muInches);
    r.prn->PrinterChanged();
    EXPECT_EQ(r.prn->MeasureUnitsToPixelsH(2.5 / 512), 2);
    EXPECT_EQ(r.prn->MeasureUnitsToPixelsV(3.5 / 512), 4);
}

TEST(PagePrinterMargins, ClampedBetweenGutterAndPage) {
    enum Side { Top, Bottom, Left, Right };
    struct Case {
        Side side;
        double value;
        double expected;
    };
    // Letter, quarter-inch gutters; the opposite margin is at its gutter, and
    // an inch must stay between the two.
    const Case cases[] = {
        {Top, 0.1, 0.25},   {Top, 20, 11 - 0.25 - 1},  {Top, 2, 2},
        {Bottom, -1, 0.25}, {Left, 0.1, 0.25},         {Left, 8.4, 8.5 - 0.25 - 1},
        {Right, 0.3, 0.3},  {Right, 9, 8.5 - 0.25 - 1},
    };
    for (const Case& c : cases) {
        Recorder r;
        double got = 0;
        switch (c.side) {
        case Top:
            r.prn->SetMarginTop(c.value);
            got = r.prn->GetMarginTop();
            break;
        case Bottom:
            r.prn->SetMarginBottom(c.value);
            got = r.prn->GetMarginBottom();
            break;
        case Left:
            r.prn->SetMarginLeft(c.value);
            got = r.prn->GetMarginLeft();
            break;
        case Right:
            r.prn->SetMarginRight(c.value);
            got = r.prn->GetMarginRight();
            break;
        }
        EXPECT_DOUBLE_EQ(got, c.expected) << "side " << c.side << " set to " << c.value;
    }
}

TEST(PagePrinterMargins, OppositeMarginsLeaveAnInchAndEveryLineEnds) {
    Recorder r(400);  // wider than the room: every piece is one character
    r.prn->SetMarginLeft(7);
    r.prn->SetMarginRight(7);
    EXPECT_DOUBLE_EQ(r.prn->GetMarginRight(), 0.5);
    EXPECT_EQ(r.prn->PixelPrintWidth(), 300);
    r.prn->BeginDoc();
    r.prn->WriteLine("abc");
    r.prn->Write("de");
    r.prn->EndDoc();
    EXPECT_EQ(TextLinesOf(r.prn->GetPages(1)), (std::vector<QString>{"a", "b", "c", "d", "e"}));
}

TEST(PagePrinterUnits, InchesToMillimetresAndBack) {
    Recorder r;
    r.prn->SetMarginLeft(0.5);
    r.prn->SetMarginTop(0.75);
    r.prn->SetMarginRight(1.25);
    r.prn->SetMarginBottom(1);
    r.prn->SetPageBorderOffset(0.1);
    r.prn->SetDefaultColWidth(1.5);
    r.prn->SetMeasureUnit(TMeasureUnit::muMillimeters);
    EXPECT_NEAR(r.prn->GetMarginLeft(), 12.7, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginTop(), 19.05, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginRight(), 31.75, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginBottom(), 25.4, 1e-9);
    EXPECT_NEAR(r.prn->GetPageBorderOffset(), 2.54, 1e-9);
    EXPECT_NEAR(r.prn->GetDefaultColWidth(), 38.1, 1e-9);
    EXPECT_EQ(r.prn->StartingLeft(), 75);  // the page itself does not move
    r.prn->SetMeasureUnit(TMeasureUnit::muInches);
    EXPECT_NEAR(r.prn->GetMarginLeft(), 0.5, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginTop(), 0.75, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginRight(), 1.25, 1e-9);
    EXPECT_NEAR(r.prn->GetMarginBottom(), 1, 1e-9);
    EXPECT_NEAR(r.prn->GetPageBorderOffset(), 0.1, 1e-9);
    EXPECT_NEAR(r.prn->GetDefaultColWidth(), 1.5, 1e-9);
}

TEST(PagePrinterText, WrapsAtBlanksClipsWithoutWordWrap) {
    struct Case {
        bool wordWrap;
        const char* text;
        std::vector<QString> lines;
    };
    // 2400 pixels of width at 240 a character: ten characters a line. The
    // blank at a cut stays at the start of the next line.
    const Case cases[] = {
        {true, "aaaa bbbb cccc dddd", {"aaaa bbbb", " cccc dddd"}},
        {true, "aaaaaaaaaa bb", {"aaaaaaaaaa", "bb"}},  // a blank just after the cut is dropped
        {true, "abcdefghijklmnop", {"abcdefghij", "klmnop"}},
        {false, "aaaa bbbb cccc dddd", {"aaaa bbbb "}},
        {true, "W", {"W"}},
        {false, "W", {"W"}},
    };
    for (const Case& c : cases) {
        Recorder r(240);
        r.prn->WordWrap = c.wordWrap;
        r.prn->BeginDoc();
        r.prn->WriteLine(c.text);
        r.prn->EndDoc();
        EXPECT_EQ(TextLinesOf(r.prn->GetPages(1)), c.lines) << c.text << " wrap " << c.wordWrap;
    }
}

TEST(PagePrinterText, WriteContinuesOnTheLineAndWrapsAtItsEnd) {
    Recorder r(240);
    r.prn->BeginDoc();
    r.prn->Write("aaaa ");
    r.prn->Write("bbbb cccc");  // five characters of room left: "bbbb" fits
    EXPECT_EQ(r.prn->GetLineNumber(), 1);
    r.prn->Write("X");          // past the edge: a single character is written anyway
    r.prn->Write("\tz");        // eight blanks and z: four fit, the rest wraps
    r.prn->EndDoc();
    EXPECT_EQ(TextLinesOf(r.prn->GetPages(1)), (std::vector<QString>{"aaaa bbbb", " ccccX    ", "    z"}));
}

TEST(PagePrinterCursor, PrevLineAndPageBreaks) {
    Recorder r;
    r.prn->BeginDoc();
    EXPECT_FALSE(r.prn->PrevLine());
    EXPECT_EQ(r.prn->GetLineNumber(), 0);
    EXPECT_EQ(r.prn->CurrentY(), 0);
    r.prn->Write("x");
    EXPECT_EQ(r.prn->NewLine(), 1);
    EXPECT_TRUE(r.prn->PrevLine());
    EXPECT_EQ(r.prn->GetLineNumber(), 0);
    EXPECT_EQ(r.prn->CurrentY(), 0);
    // Courier New 10 at 300: 42-pixel lines; 10.5 inches hold 74 of them and
    // the 75th goes onto page 2, whose cursor starts at the top again.
    EXPECT_EQ(r.prn->LineSpace(), 42);
    EXPECT_EQ(r.prn->PixelPrintHeight(), 3150);
    for (int i = 0; i < 75; ++i) r.prn->WriteLine("line " + std::to_string(i));
    EXPECT_EQ(r.prn->GetPageNumber(), 2);
    EXPECT_EQ(r.prn->GetLineNumber(), 1);
    r.prn->EndDoc();
    ASSERT_EQ(r.prn->GetPageCount(), 2);
    EXPECT_EQ(TextLinesOf(r.prn->GetPages(1)).size(), 74u);
    EXPECT_EQ(TextLinesOf(r.prn->GetPages(2)), (std::vector<QString>{"line 74"}));
}

TEST(PagePrinterDocument, AlwaysHasAPageAndTextOutKeepsTheTopOfTheCell) {
    Recorder r;
    r.prn->BeginDoc();
    r.prn->EndDoc();
    EXPECT_EQ(r.prn->GetPageCount(), 1);

    r.prn->BeginDoc();
    r.prn->TextOut(100, 200, "top");
    r.prn->EndDoc();
    const RecordedPage& page = r.prn->GetPages(1);
    ASSERT_EQ(page.items.size(), 1u);
    const PageText& text = std::get<PageText>(page.items[0]);
    EXPECT_EQ(text.baseline, QPointF(100, 230));  // the measurer's ascent is 30
}

TEST(PagePrinterDocument, RunsOfOneStyleJoinIntoOneTextItem) {
    // Real widths: characters written one at a time at their measured (and
    // rounded) advances end up as one run per line, so the PDF stays small.
    FixedPrinter printer;
    TPagePrinter prn(printer);
    prn.BeginDoc();
    prn.GetCanvas().setFont(PrintFont("Arial", 11));
    for (char c : std::string("The quick brown fox jumps over the lazy dog")) prn.Write(std::string(1, c));
    prn.NewLine();
    prn.GetCanvas().setFont(PrintFont("Arial", 11, true));
    prn.Write("bold");
    prn.EndDoc();
    const RecordedPage& page = prn.GetPages(1);
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(std::get<PageText>(page.items[0]).text, "The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(page.states[std::get<PageText>(page.items[0]).state].font.family(), "Liberation Sans");
}

TEST(PagePrinterSettings, CopiesAndPageRange) {
    Recorder r;
    r.prn->SetCopies(0);
    EXPECT_EQ(r.prn->GetCopies(), 1);
    r.prn->SetPrintFromPage(3);
    EXPECT_EQ(r.prn->GetPrintToPage(), 3);
    r.prn->SetPrintFromPage(5);
    r.prn->SetPrintToPage(2);
    EXPECT_EQ(r.prn->GetPrintFromPage(), 2);
    EXPECT_EQ(r.prn->GetPrintToPage(), 2);
}

TEST(PagePrinterSettings, RefusedWhileADocumentIsOpen) {
    struct Case {
        const char* message;
        std::function<void(TPagePrinter&)> change;
    };
    const Case cases[] = {
        {"Can't change PrintToFile while printing", [](TPagePrinter& p) { p.SetPrintToFile(true); }},
        {"Can't change FileName while printing", [](TPagePrinter& p) { p.SetFileName("other.pdf"); }},
        {"Unable to change orientation while printing",
         [](TPagePrinter& p) { p.SetOrientation(TPrinterOrientation::poLandscape); }},
        {"Unable to change top margin while printing", [](TPagePrinter& p) { p.SetMarginTop(1); }},
        {"Unable to change bottom margin while printing", [](TPagePrinter& p) { p.SetMarginBottom(1); }},
        {"Unable to change left margin while printing", [](TPagePrinter& p) { p.SetMarginLeft(1); }},
        {"Unable to change right margin while printing", [](TPagePrinter& p) { p.SetMarginRight(1); }},
        {"Can't clear contents while printing", [](TPagePrinter& p) { p.Clear(); }},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.prn->SetFileName("  report.pdf ");
        r.prn->BeginDoc();
        try {
            c.change(*r.prn);
            ADD_FAILURE() << "no refusal: " << c.message;
        } catch (const EPagePrinter& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(r.prn->GetPrintToFile());
        EXPECT_EQ(r.prn->GetFileName(), "report.pdf");
        EXPECT_EQ(r.printer.orientation, TPrinterOrientation::poPortrait);
        EXPECT_DOUBLE_EQ(r.prn->GetMarginTop(), 0.25);
        EXPECT_TRUE(r.prn->GetPrinting());
        // The same value again is no change and no refusal.
        r.prn->SetPrintToFile(false);
        r.prn->SetFileName("report.pdf");
        r.prn->EndDoc();
    }
}

TEST(PagePrinterTextFile, AnEarlierFileStaysWholeUntilTheNewOneIsWritten) {
    TempFolder folder;
    folder.WriteFile("out.txt", "earlier printout\r\n");
    {
        Recorder r;
        r.prn->SetPrintToFile(true);
        r.prn->SetFileName(folder.PathOf("out.txt"));
        r.prn->BeginDoc();
        r.prn->WriteLine("new");
        // While the printout is written, the earlier file is as it was.
        EXPECT_EQ(folder.ReadFile("out.txt"), "earlier printout\r\n");
        // A printout given up before its end leaves it so, and nothing beside it.
    }
    EXPECT_EQ(folder.ReadFile("out.txt"), "earlier printout\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
    Recorder r;
    r.prn->SetPrintToFile(true);
    r.prn->SetFileName(folder.PathOf("out.txt"));
    r.prn->BeginDoc();
    r.prn->WriteLine("new");
    r.prn->EndDoc();
    EXPECT_EQ(folder.ReadFile("out.txt"), "new\r\n");
}

// Only a plain file is replaced by a printout. A link leads to the file it
// names and stays a link; a device or a pipe is written through; a folder or
// a link that leads nowhere is refused with a message. None is replaced.
TEST(PagePrinterTextFile, OnlyAPlainFileIsReplaced) {
    TempFolder folder;
    folder.WriteFile("real.txt", "earlier\r\n");
    ASSERT_EQ(symlink("real.txt", folder.PathOf("link.txt").c_str()), 0);
    ASSERT_EQ(symlink("gone.txt", folder.PathOf("dangling.txt").c_str()), 0);
    folder.MakeFolder("folder.txt");
    ASSERT_EQ(mkfifo(folder.PathOf("pipe.txt").c_str(), 0600), 0);
    // Devices of their own in the folder: what is wrongly replaced is only a copy.
    const bool devices = mknod(folder.PathOf("null.txt").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                         mknod(folder.PathOf("full.txt").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    struct Case {
        const char* name;
        // What the printout says, empty when it is written.
        std::string told;
        mode_t kind;
    };
    std::vector<Case> cases = {
        {"link.txt", "", S_IFLNK},
        {"dangling.txt", "Could not write " + folder.PathOf("dangling.txt") +
                             ": it is a link that leads nowhere. Choose another name.", S_IFLNK},
        {"folder.txt", "Could not write " + folder.PathOf("folder.txt") + ": it is a folder, not a file. Choose another name.",
         S_IFDIR},
        {"pipe.txt", "Could not write " + folder.PathOf("pipe.txt") + " (No such device or address)", S_IFIFO},
    };
    if (devices) {
        cases.push_back({"null.txt", "", S_IFCHR});
        cases.push_back({"full.txt", "Could not write " + folder.PathOf("full.txt") + " (No space left on device)", S_IFCHR});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string told;
        try {
            Recorder r;
            r.prn->SetPrintToFile(true);
            r.prn->SetFileName(folder.PathOf(c.name));
            r.prn->BeginDoc();
            r.prn->WriteLine("new");
            r.prn->EndDoc();
        } catch (const EPagePrinter& e) {
            told = e.what();
        }
        EXPECT_EQ(told, c.told);
        struct stat info {};
        ASSERT_EQ(lstat(folder.PathOf(c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
    }
    EXPECT_EQ(folder.ReadFile("real.txt"), "new\r\n");
    // Nothing was left beside any of them.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, devices ? 7 : 5);
}

TEST(PagePrinterTextFile, WritesPlainUtf8Text) {
    TempFolder folder;
    Recorder r;
    r.prn->SetPrintToFile(true);
    r.prn->SetFileName(folder.PathOf("out.txt"));
    r.prn->BeginDoc();
    r.prn->WriteLine("caf\xE9");  // Windows-1252 e acute
    r.prn->Write("a");
    r.prn->TextOut(500, 500, "b");
    r.prn->NewLine();
    r.prn->SetAlignment(TPrintAlignment::taRightJustify);
    r.prn->WriteLine("right");  // 2400 - 125 pixels of 25: 91 blanks
    EXPECT_FALSE(r.prn->PrevLine());
    r.prn->NewPage();
    r.prn->EndDoc();
    EXPECT_EQ(r.prn->GetPageCount(), 0);
    EXPECT_EQ(folder.ReadFile("out.txt"),
              "caf\xC3\xA9\r\nab\r\n" + std::string(91, ' ') + "right\r\n\f\r\n");
}
