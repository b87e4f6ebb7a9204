// The text layer: what the writers append, measuring and fitting, and where
// the renderer draws, on a printer of fixed metrics (letter at 300 pixels per
// inch, quarter-inch gutters) with a measurer whose widths grow with the size.

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "frame/core/print_strings.h"
#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "print/text/text_placeholders.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// A character is 2.5 pixels per point wide, a line 4 pixels per point high:
// 30 and 48 pixels at 12 points.
class SizedMeasurer : public TextMeasurer {
public:
    void SetResolution(int, int) override {}
    double Width(const QFont& font, const QString& text) override { return 2.5 * font.pointSize() * text.size(); }
    double Ascent(const QFont& font) override { return 3.0 * font.pointSize(); }
    double Height(const QFont& font) override { return 4.0 * font.pointSize(); }
};

struct Block {
    FixedPrinter printer;
    std::unique_ptr<TPagePrinter> prn;
    std::unique_ptr<TPrintText> pt;
    TPick5Header header{};
    int ten = 10, twelve = 12, sixteen = 16;

    Block() {
        prn = std::make_unique<TPagePrinter>(printer);
        prn->SetTextMeasurer(std::make_unique<SizedMeasurer>());
        prn->SetMarginLeft(0.5);
        prn->SetMarginRight(0.5);
        prn->SetMarginTop(0.5);
        prn->SetMarginBottom(0.5);
        pt = std::make_unique<TPrintText>(*prn);
        prn->BeginDoc();
    }
    // Renders below the logo zone unless told where.
    const RecordedPage& Render(QPoint at = QPoint(75, 400), bool variable = false) {
        pt->printTextBlock(header, 2, 5, variable, at, nullptr, ten, twelve, sixteen);
        prn->EndDoc();
        return prn->GetPages(1);
    }
    // x of the block's right edge: 8 in printable width less the half-inch
    // margin plus the quarter-inch gutter, 7.75 in.
    static constexpr int kRight = 2325;
};

}  // namespace

TEST(PrintTextWriting, CodesAndTextAppended) {
    FixedPrinter printer;
    TPagePrinter prn(printer);
    struct Case {
        const char* what;
        std::function<void(TPrintText&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"right column 12 is right-justify", [](TPrintText& t) { t.RightJustifyColN(12); }, "\x03"},
        {"left column 12 is column 0", [](TPrintText& t) { t.LeftJustifyColN(12); }, "\x16" "0"},
        {"right column 3", [](TPrintText& t) { t.RightJustifyColN(3); }, "\x15" "3"},
        {"centred line", [](TPrintText& t) { t.WrCLnTxt("Hi"); }, "\x05Hi\r\n"},
        {"bold pair", [](TPrintText& t) { t.WrBoldTxt("a", "b"); }, "\x1E" "ab\x1F"},
        {"blank lines keep a tab", [](TPrintText& t) { t.LFToLineNum(4); }, "\r\n\t\r\n\t\r\n"},
        {"wrap at the next blank past the length",
         [](TPrintText& t) { t.WrWrapTxt(3, "ab cd ef"); }, "ab cd\r\nef"},
        {"right at", [](TPrintText& t) { t.RightJustifyAt(1200); }, "\x18"},
    };
    for (const Case& c : cases) {
        TPrintText t(prn);
        c.write(t);
        EXPECT_EQ(t.TextOut(), c.expected) << c.what;
    }
    TPrintText t(prn);
    t.WrTxt("abc");
    EXPECT_EQ(t.CharNum(), 4);
    t.LF();
    EXPECT_EQ(t.LineNum(), 2);
    EXPECT_EQ(t.CharNum(), 1);
}

TEST(PrintTextWriting, BufferGrowsPastItsCapacity) {
    FixedPrinter printer;
    TPagePrinter prn(printer);
    TPrintText t(prn);
    EXPECT_EQ(t.DocSize(), 16384);
    t.AddNChars('x', 20000);
    EXPECT_EQ(t.TextOut().size(), 20000u);
    EXPECT_GE(t.DocSize(), 20001);
}

TEST(PrintTextWriting, ClearLinesValidEmptiesAllElevenSlots) {
    FixedPrinter printer;
    TPagePrinter prn(printer);
    TPrintText t(prn);
    for (int i = 0; i < TPrintText::RuledLineSlots; ++i) {
        t.LinesDrawnToX[i] = 10;
        t.LinesDrawnToY[i] = 10;
    }
    t.ClearLinesValid();
    for (int i = 0; i < TPrintText::RuledLineSlots; ++i) EXPECT_FALSE(t.LinesValid(i)) << i;
}

TEST(PrintTextMeasuring, EmptyLinesReducedOnlyWhenAsked) {
    FixedPrinter printer;
    TPagePrinter prn(printer);
    TPrintText t(prn);
    // Five empty lines between A and B: reduced, four go and one stays.
    const std::string text = "A\r\n\r\n \r\n.\r\n\r\n\r\nB\r\n";
    t.SetText(text);
    // The line before the "." line is not counted.
    EXPECT_EQ(t.CountLineFeeds(false), 7);
    EXPECT_EQ(t.CountLineFeeds(true), 4);
    EXPECT_EQ(t.TextOut(), "A\r\n\r\nB\r\n");

    // Lines holding only a tab are never empty.
    t.SetText("A\r\n\t\r\n\t\r\n\t\r\n\t\r\n\t\r\nB\r\n");
    EXPECT_EQ(t.CountLineFeeds(true), 8);
}

TEST(PrintTextMeasuring, WidestLinePerPitchWithTabMarkers) {
    FixedPrinter printer;
    TPagePrinter prn(printer);
    TPrintText t(prn);
    t.SetText("abc\r\n\x01" "ab\tc\r\n\x02" "x\r\n");
    EXPECT_EQ(t.CountLineFeeds(false), 4);
    EXPECT_EQ(t.LineCount[0], 1);
    EXPECT_EQ(t.LineCount[1], 1);
    EXPECT_EQ(t.LineCount[2], 1);
    EXPECT_EQ(t.WidestLine[1], "----TAB----\x01" "ab\tc");
    EXPECT_EQ(t.WidestCount[1], 8);  // four characters, doubled by the tab
}

TEST(TextBlockRender, EmptyBufferDrawsNothing) {
    Block b;
    EXPECT_TRUE(b.Render().items.empty());
    EXPECT_EQ(b.twelve, 12);
}

TEST(TextBlockRender, RightJustifiedAndCentredLinesEndOnTheEdges) {
    Block b;
    b.pt->Set12Pitch();
    b.pt->RightJustify();
    b.pt->WrLnTxt("Right");
    b.pt->WrCLnTxt("Mid");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].end, Block::kRight);
    // Centred between 225 (margin plus gutter) and 2325: 1275 less 45.
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 1230);
}

TEST(TextBlockRender, CodesCutShortAtTheEndOfTheBuffer) {
    const char* endings[] = {"a\x15", "a\x16", "a\x18", "a\x03", "a\x05", "a\x04", "a\x15" "3", "a\x18\x17"};
    for (const char* ending : endings) {
        Block b;
        b.pt->SetText(ending);
        auto texts = TextsOf(b.Render());
        ASSERT_EQ(texts.size(), 1u) << ending;
        EXPECT_EQ(texts[0].text, "a");
    }
}

TEST(TextBlockRender, StyleChangesContinueTheLine) {
    Block b;
    b.pt->Set12Pitch();
    b.pt->WrTxt("ab");
    b.pt->UnderLine();
    b.pt->WrTxt("cd");
    b.pt->UnderLine();
    b.pt->ItalicsOn();
    b.pt->WrBoldTxt("e", "f");
    b.pt->LF();
    const RecordedPage& page = b.Render();
    auto texts = TextsOf(page);
    ASSERT_EQ(texts.size(), 3u);
    // 30 pixels a character from x 75.
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 135);
    EXPECT_TRUE(page.states[texts[1].state].font.underline());
    EXPECT_DOUBLE_EQ(texts[2].baseline.x(), 195);
    EXPECT_TRUE(page.states[texts[2].state].font.bold());
    EXPECT_EQ(page.states[texts[2].state].pen.color(), QColor(64, 64, 64));
}

TEST(TextBlockRender, ColumnFiguresEndOnTheirColumns) {
    Block b;
    b.pt->SetRelativeColWidth(0, {600, 600, 0, 0, 0, 0, 0, 0, 0, 0});
    b.pt->SetRelativeColWidth(1, {0, 1200, 0, 0, 0, 0, 0, 0, 0, 0});
    b.pt->Set12Pitch();
    b.pt->RightJustifyColN(0);
    b.pt->WrTxt("1,234");
    b.pt->EndRightJustifyColN();
    b.pt->RightJustifyColN(1);
    b.pt->WrLnTxt("56");
    b.pt->LeftJustifyColN(1);
    b.pt->WrLnTxt("left");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 3u);
    // Column edges 75 and 2325: a quarter is 75 + 562.5 rounded, 638; half 1200.
    EXPECT_DOUBLE_EQ(texts[0].end, 638);
    EXPECT_DOUBLE_EQ(texts[1].end, 1200);
    EXPECT_DOUBLE_EQ(texts[2].baseline.x(), 1200);
}

// A text that would run into the next column's text is cut to end before
// it, with an ellipsis; one that fits is left whole.
TEST(TextBlockRender, TextRunningIntoTheNextColumnIsCutToIt) {
    Block b;
    b.pt->SetRelativeColWidth(0, {600, 1200, 0, 0, 0, 0, 0, 0, 0, 0});
    b.pt->SetRelativeColWidth(1, {0, 600, 0, 0, 0, 0, 0, 0, 0, 0});
    b.pt->Set12Pitch();
    b.pt->WrTxt("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    b.pt->RightJustifyColN(0);
    b.pt->WrTxt("12");
    b.pt->EndRightJustifyColN();
    b.pt->LF();
    b.pt->WrTxt("ABC");
    b.pt->LeftJustifyColN(1);
    b.pt->WrLnTxt("left");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 4u);
    // "12" ends on 638 and starts at 578; the cut text ends a blank (30) before.
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 578);
    EXPECT_LE(texts[0].end, 548);
    EXPECT_TRUE(texts[0].text.endsWith(QChar(0x2026))) << texts[0].text.toStdString();
    EXPECT_TRUE(texts[0].text.startsWith("ABCDEFGHIJ"));
    EXPECT_EQ(texts[2].text, "ABC");
}

// As a real font: a control character has no width. The renderer's
// ellipsis is the Windows-1252 byte 0x85, which must be measured as the "…"
// the page draws, not as the Latin-1 control character of that code.
class ControlsUnseenMeasurer : public SizedMeasurer {
public:
    double Width(const QFont& font, const QString& text) override {
        double width = 0;
        for (QChar c : text)
            if (c.isPrint()) width += 2.5 * font.pointSize();
        return width;
    }
};

TEST(TextBlockRender, TheEllipsisOfACutTextIsMeasuredAsDrawn) {
    Block b;
    b.prn->SetTextMeasurer(std::make_unique<ControlsUnseenMeasurer>());
    b.pt->SetRelativeColWidth(0, {600, 1200, 0, 0, 0, 0, 0, 0, 0, 0});
    b.pt->Set12Pitch();
    b.pt->WrTxt("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    b.pt->RightJustifyColN(0);
    b.pt->WrLnTxt("12");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].text.endsWith(QChar(0x2026))) << texts[0].text.toStdString();
    // A blank (30) clear of "12", which starts at 578.
    EXPECT_LE(texts[0].end, 548);
}

TEST(TextBlockRender, LineWiderThanTheEdgeContinuesAtTheLeft) {
    // Sizes that start at 5 points are not shrunk, so the line must wrap.
    Block b;
    b.ten = 4;
    b.twelve = 5;
    b.sixteen = 6;
    b.pt->Set12Pitch();
    b.pt->WrLnTxt(std::string(185, 'w'));  // 12.5 pixels each from x 75
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 2u);
    // (2325 - 75) / 12.5 = 180 characters fit.
    EXPECT_EQ(texts[0].text.size(), 180);
    EXPECT_EQ(texts[1].text, "wwwww");
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 75);
    EXPECT_DOUBLE_EQ(texts[1].baseline.y() - texts[0].baseline.y(), 20 + 3);
}

TEST(TextBlockRender, PageOffsetLineAndFormFeed) {
    Block b;
    b.pt->Set12Pitch();
    b.pt->WrLnTxt("A");
    b.pt->WrLnTxt(".po 3");
    b.pt->WrLnTxt("B");
    b.pt->WrTxt("C\x0c" "D");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "B");
    EXPECT_DOUBLE_EQ(texts[1].baseline.y() - texts[0].baseline.y(), 51);
    EXPECT_EQ(texts[2].text, "C");
}

TEST(TextBlockRender, RuledLineAcrossThePrintableWidthIsRecorded) {
    Block b;
    b.pt->WrLnTxt(".pl");
    const RecordedPage& page = b.Render();
    ASSERT_TRUE(b.pt->LinesValid(0));
    // The printable width within the margins: 8 in less a quarter inch each side.
    EXPECT_EQ(b.prn->PixelPrintWidth(), 2250);
    EXPECT_EQ(b.pt->LinesDrawnToX[0] - b.pt->LinesDrawnFromX[0], 2250);
    EXPECT_FALSE(b.pt->LinesValid(1));
    std::vector<QLineF> drawn;
    for (const PageItem& item : page.items) {
        if (const PageLines* l = std::get_if<PageLines>(&item)) drawn = l->lines;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].dx(), 2250);
}

TEST(TextBlockRender, LogoZoneIndentsTheFirstInch) {
    Block b;
    b.pt->LogoLeft = 600;
    b.pt->WrLnTxt("  top");
    b.pt->LFToLineNum(8);
    b.pt->WrLnTxt("below");
    auto texts = TextsOf(b.Render(QPoint(75, 150)));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "top");  // leading blanks skipped in the zone
    EXPECT_DOUBLE_EQ(texts[0].baseline.x(), 675);
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 75);
}

TEST(TextBlockFitting, TallBlockLowersGapThenSixteenTwelveTen) {
    Block b;
    b.pt->Set16Pitch();
    b.pt->WrLnTxt("big");
    b.pt->Set10Pitch();
    b.pt->WrLnTxt("small");
    b.pt->Set12Pitch();
    for (int i = 0; i < 60; ++i) b.pt->WrLnTxt("body");
    b.Render(QPoint(75, 150));
    // Room: 10.5 in less the start at 150 pixels, 3000. At gap 3 the block
    // takes 60 x 51 + 67 + 43; at gap 2, 3000 + 66 + 42. Sixteen comes down to
    // 13 (54 pixels) before twelve moves: 3096. Twelve at 11: 60 x 46 + 54 +
    // 42 = 2856 fits, ten untouched. Sixteen then ends at twelve + 1.
    EXPECT_EQ(b.pt->LineSpace, 2);
    EXPECT_EQ(b.sixteen, 12);
    EXPECT_EQ(b.twelve, 11);
    EXPECT_EQ(b.ten, 10);
}

TEST(TextBlockFitting, TwelveNeverBelowFiveAndAStartAtFiveStopsAtOnce) {
    struct Case {
        int twelveAtStart;
        int twelveAfter;
    };
    for (Case c : {Case{12, 5}, Case{5, 5}, Case{3, 3}}) {
        Block b;
        b.twelve = c.twelveAtStart;
        b.ten = c.twelveAtStart - 2;
        b.sixteen = c.twelveAtStart + 4;
        b.pt->Set12Pitch();
        for (int i = 0; i < 400; ++i) b.pt->WrLnTxt("line");
        b.Render();
        EXPECT_EQ(b.twelve, c.twelveAfter) << c.twelveAtStart;
        EXPECT_GE(b.ten, 1);
    }
}

TEST(TextBlockFitting, VariableSizeStartsAgainFromTenTwelveSixteen) {
    Block b;
    b.ten = 4;
    b.twelve = 6;
    b.sixteen = 7;
    b.pt->WrLnTxt("x");
    b.Render(QPoint(75, 400), true);
    EXPECT_EQ(b.ten, 10);
    EXPECT_EQ(b.twelve, 12);
    EXPECT_EQ(b.sixteen, 13);  // lowered to twelve + 1
}

TEST(TextBlockPlaceholders, FilledFromTheHeadingRecordInOnePass) {
    TPick5Header h{};
    std::strcpy(h.FaceAmount, "01000000");
    h.ActualAge = 44;
    h.NearestAge = 45;
    h.Male = true;
    h.Smoker = false;
    h.Pref = true;
    h.Plus = false;
    ProgramContext context;
    std::strcpy(context.Agency, "  Acme Agency ");
    std::strcpy(context.Agent, "Pat Agent");
    const PrintedBy printedBy = PrintedByOf(context);
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "$CName$|$CNameC$|$9$", "$CName$|$CNameC$|M"},
        {"Jo Doe", "$CName$|$CNameC$|$9$", "Jo Doe|Jo Doe,|$9$"},
        {"Jo", "x Page $4$ of $5$", "x\x03Page 2 of 5"},
        {"Jo", "$7$/$8$ $10$$11$$12$ $13$", "44/45 NYN $1,000,000"},
        {"Jo", "[$22$][$23$][$22$]", "[Preferred][][Preferred]"},
        {"Jo", "$1$/$2$/$3$", "Acme Agency/Pat Agent/Jo"},
        {"Jo", "$cname$ $14$$15$.", "Jo ."},
        // A name holding a placeholder is inserted as it is and never scanned again.
        {"A$3$", "$3$ and $CName$", "A$3$ and A$3$"},
        {" Page $4$", "$3$", "Page $4$"},
    };
    for (const Case& c : cases) {
        std::memset(h.ClientName, 0, sizeof(h.ClientName));
        std::strcpy(h.ClientName, c.name);
        EXPECT_EQ(SubstitutePlaceholders(c.text, h, printedBy, 2, 5), c.expected) << c.text << " / " << c.name;
    }
    // Sex, smoker and class are worded in the language of who prints.
    EXPECT_EQ(SubstitutePlaceholders("$20$|$21$|$22$", h, printedBy, 2, 5), "Male |Non-Smoker|Preferred");
    context.IsFrench = -1;
    EXPECT_EQ(SubstitutePlaceholders("$20$|$21$|$22$", h, PrintedByOf(context), 2, 5),
              "Homme |Non-fumeur|" + Util::GetPrintString(true, PS_PREFERRED));
}

TEST(TextBlockPlaceholders, FaceAmountText) {
    const std::pair<const char*, const char*> cases[] = {
        {"01000000", "$1,000,000"}, {"00000000", "$"}, {"00025000", "$25,000"}, {"12345678", "$12,345,678"}};
    for (auto [digits, expected] : cases) EXPECT_EQ(FaceAmountText(digits), expected) << digits;
}

TEST(TextBlockPlaceholders, PageLabelAtTheRightEdge) {
    Block b;
    std::strcpy(b.header.ClientName, "A$3$");
    b.pt->Set12Pitch();
    b.pt->WrLnTxt("$3$ Page $4$");
    auto texts = TextsOf(b.Render());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A$3$");
    EXPECT_EQ(texts[1].text, "Page 2");
    EXPECT_DOUBLE_EQ(texts[1].end, Block::kRight);
}

TEST(TextBlockRender, TextFileModeWritesLines) {
    TempFolder folder;
    FixedPrinter printer;
    TPagePrinter prn(printer);
    prn.SetPrintToFile(true);
    prn.SetFileName(folder.PathOf("out.txt"));
    TPrintText t(prn);
    prn.BeginDoc();
    t.WrLnTxt("one");
    t.RightJustify();
    t.WrLnTxt("two");
    int ten = 10, twelve = 12, sixteen = 16;
    t.printTextBlock(TPick5Header{}, 1, 1, false, QPoint(0, 0), nullptr, ten, twelve, sixteen);
    prn.EndDoc();
    std::string text = folder.ReadFile("out.txt");
    EXPECT_NE(text.find("one"), std::string::npos);
    EXPECT_NE(text.find(std::string(92, ' ') + "two"), std::string::npos) << text;
}
