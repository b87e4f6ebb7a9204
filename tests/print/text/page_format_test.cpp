// Table formats, table lines, friendly headers and footers, the new-page
// header, footer and borders, and the printing unit's text routines, on the
// fixed letter printer (300 pixels per inch) with 25-pixel characters.

#include <gtest/gtest.h>

#include <memory>

#include "platform/clock.h"
#include "print/text/page_formats.h"
#include "print/pages/page_printer.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// Time stands still at 14:05:09 on 16 December 2026, so a date in a header or footer can be
// compared as fixed text.
class PinnedClock : public Clock {
public:
    LocalTime Now() const override { return {2026, 12, 16, 14, 5, 9}; }
    int64_t SteadyMilliseconds() const override { return 0; }
};

// A page printer and its formats, ready for a test to use. The printer and clock are declared
// first because prn and formats are built from them, and members are destroyed in reverse order.
struct Formats {
    FixedPrinter printer;
    PinnedClock clock;
    std::unique_ptr<TPagePrinter> prn;
    std::unique_ptr<PageFormats> formats;
    Formats() {
        prn = std::make_unique<TPagePrinter>(printer);
        prn->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>());
        // Half an inch is 150 pixels from the paper's edge. The gutter takes 75 of them, so text
        // starts at pixel 75 of the printable area. The two side margins leave 7.5 inches of
        // width.
        prn->SetMarginLeft(0.5);
        prn->SetMarginRight(0.5);
        prn->SetMarginTop(0.5);
        prn->SetMarginBottom(0.5);
        // This is the width the format tests expect wherever a column gives no usable number.
        prn->SetDefaultColWidth(1);
        formats = std::make_unique<PageFormats>(*prn, clock);
    }
};

// Gathers the single segments out of the page's line items, so a size check counts lines however
// they were grouped when drawn.
std::vector<QLineF> LinesOf(const RecordedPage& page) {
    std::vector<QLineF> out;
    for (const PageItem& item : page.items) {
        if (const PageLines* l = std::get_if<PageLines>(&item)) out.insert(out.end(), l->lines.begin(), l->lines.end());
    }
    return out;
}

}  // namespace

TEST(PageFormatText, Routines) {
    // The arguments are the text to find, its replacement, then the subject. The replacement
    // contains the search text, so inserted text must not be searched again.
    EXPECT_EQ(ReplaceSubString("a", "aa", "banana"), "baanaanaa");
    EXPECT_EQ(ReplaceSubString("{$P}", "{$P}", "x{$P}y"), "x{$P}y");
    // Empty tokens count: the list has one entry more than there are separators, even for an empty
    // string.
    const std::pair<std::string, size_t> splits[] = {{"a||b", 3}, {"", 1}, {"|", 2}, {"abc", 1}};
    for (const auto& [text, count] : splits) {
        std::vector<std::string> list;
        TokenizeString(text, "|", list);
        EXPECT_EQ(list.size(), count) << text;
    }
    // The cut falls after the last blank or tab, which is kept. Text with neither comes back
    // whole.
    EXPECT_EQ(StripBackToWhiteSpace("abc def"), "abc ");
    EXPECT_EQ(StripBackToWhiteSpace("abcdef"), "abcdef");
    EXPECT_EQ(StripBackToWhiteSpace("ab\tcd"), "ab\t");
    // Tabs fill up to the next multiple of four: two spaces after "ab" reach column 4, three after
    // "c" reach column 8.
    EXPECT_EQ(ExpandTabsAsSpaces("ab\tc\td", 4), "ab  c   d");
    EXPECT_EQ(GenSpace(3), "   ");
    EXPECT_EQ(GenSpace(-1), "");
}

TEST(PageFormatTable, FormatsAreNormalised) {
    Formats f;
    const std::pair<const char*, const char*> cases[] = {
        {"|>|^2", "<1|>1|^2"},            // empty and alignment-only tokens take the default width
        {"<1.5|>2|^0.75", "<1.5|>2|^0.75"},
        {"abc|>-1.5", "<1|>-1.5"},        // not a number: the default
        {"2.25", "<2.25"},
    };
    for (auto [format, expected] : cases) {
        // Reading the format back gives its normal form, with the alignment always written out, so
        // "2.25" returns as "<2.25". A minus sign survives, since it carries a meaning of its own.
        f.formats->SetTableFormat(format);
        EXPECT_EQ(f.formats->GetTableFormat(), expected) << format;
    }
}

TEST(PageFormatTable, UnitChangeConvertsFormatsUnlessFriendly) {
    Formats f;
    f.formats->SetTableFormat("<1|>2");
    f.formats->SetFooterFormat("^0.5");
    f.formats->SetFriendlyHeader("&lA&rB");
    // Widths already set are converted at 25.4 mm to the inch: 1 becomes 25.4, 2 becomes 50.8 and
    // 0.5 becomes 12.7.
    f.formats->SetMeasureUnit(TMeasureUnit::muMillimeters);
    EXPECT_EQ(f.formats->GetTableFormat(), "<25.4|>50.8");
    EXPECT_EQ(f.formats->GetFooterFormat(), "^12.7");
    // The friendly header is expanded again: 190.5 mm of printable width in two.
    EXPECT_EQ(f.formats->GetHeaderFormat(), "<95.25|>95.25");
}

TEST(PageFormatTable, FriendlyHeaderCells) {
    Formats f;
    // Each alignment code opens a cell, and the cells share the width equally. The page number
    // stays a field, because its value differs from page to page.
    f.formats->SetFriendlyHeader("&lLeft&cMiddle&rRight &p");
    EXPECT_EQ(f.formats->Header, "Left|Middle|Right {$PAGE}");
    // 8.5 in less two half-inch margins, in three.
    EXPECT_EQ(f.formats->GetHeaderFormat(), "<2.50|^2.50|>2.50");
    // With no alignment code the text is one left cell across all 7.5 inches. The date is filled
    // in at once, a doubled ampersand gives one, and the unknown code leaves a single space.
    f.formats->SetFriendlyFooter("Printed &d && &x");
    EXPECT_EQ(f.formats->Footer, "Printed 12/16/2026 &  ");
    EXPECT_EQ(f.formats->GetFooterFormat(), "<7.50");
}

TEST(PageFormatTable, LogicalFieldsAndColumns) {
    Formats f;
    f.prn->BeginDoc();
    f.prn->NewPage();
    f.prn->NewPage();
    // The columns are 300, 600 and 300 pixels wide, with edges at 75, 375, 975 and 1275. The row's
    // fourth cell has no column and draws nothing. The centred character is 25 wide, so it would
    // start at 1112.5; the whole pixel 1112 is expected.
    f.formats->SetTableFormat("<1|>2|^1");
    f.formats->WriteTableLine("Word {$PAGE}|R|C|ignored");
    f.prn->EndDoc();
    auto texts = TextsOf(f.prn->GetPages(3));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Word 3");
    // Left margin 75: left cell padded by 6; right cell ends 6 short of 75 + 300 + 600.
    EXPECT_DOUBLE_EQ(texts[0].baseline.x(), 81);
    EXPECT_NEAR(texts[1].end, 969, 0.5);
    // Centred in 975..1275.
    EXPECT_DOUBLE_EQ(texts[2].baseline.x(), 1112);
    EXPECT_EQ(f.prn->GetLineNumber(), 1);
}

TEST(PageFormatTable, LongCellWrapsInItsColumn) {
    Formats f;
    f.prn->BeginDoc();
    f.formats->SetTableFormat("<1|<2");
    f.formats->WriteTableLine("one two three four five|B");
    f.prn->EndDoc();
    auto texts = TextsOf(f.prn->GetPages(1));
    // Twelve characters fit 300 pixels: "one two" (cut back to a blank), then
    // " three four" (the blank stays at the front), then " five".
    ASSERT_EQ(texts.size(), 4u);
    // Texts come in drawing order: the first line of every cell, then the continuation lines of
    // the long one.
    EXPECT_EQ(texts[0].text, "one two");
    EXPECT_EQ(texts[1].text, "B");
    EXPECT_EQ(texts[2].text, " three four");
    EXPECT_EQ(texts[3].text, " five");
    // Continuation lines keep the x of their column and only move down the page.
    EXPECT_DOUBLE_EQ(texts[3].baseline.x(), texts[0].baseline.x());
    EXPECT_GT(texts[3].baseline.y(), texts[2].baseline.y());
    EXPECT_GT(texts[2].baseline.y(), texts[1].baseline.y());
}

TEST(PageFormatTable, NegativeWidthHasNoGrid) {
    Formats f;
    f.formats->TableGrid = true;
    f.prn->BeginDoc();
    // The size of the number is still the width, so the second column takes 1.5 inches; the minus
    // sign only switches off its grid.
    f.formats->SetTableFormat("<1|<-1.5");
    f.formats->WriteTableLine("a|b");
    f.prn->EndDoc();
    const RecordedPage& page = f.prn->GetPages(1);
    auto texts = TextsOf(page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[1].baseline.x(), 75 + 300 + 6);  // a 1.5-unit column after a 1-unit one
    for (const QLineF& line : LinesOf(page)) {
        // 375 is the right edge of the first column, 75 + 300. Taking the larger x makes the check
        // independent of the direction a line was drawn in.
        EXPECT_LE(std::max(line.x1(), line.x2()), 375) << "a grid line in the column without grid";
    }
    EXPECT_EQ(LinesOf(page).size(), 4u);  // two sides, top and bottom of the first cell
}

TEST(PageFormatPage, HeaderFooterAndBordersOnEveryPage) {
    Formats f;
    f.formats->SetFriendlyHeader("&cReport &i");
    f.formats->SetFriendlyFooter("&rPage &p");
    f.formats->PageBorders = pbTop | pbBottom | pbLeft | pbRight;
    // The title is set after the header that refers to it, and the pages must still show "Report
    // Quote", so the title has to be looked up later than SetFriendlyHeader.
    f.prn->SetTitle("Quote");
    f.prn->BeginDoc();
    f.prn->WriteLine("body");
    // Nothing is written on the second page, which shows that header, footer and borders do not
    // depend on body text.
    f.prn->NewPage();
    f.prn->EndDoc();
    for (int page = 1; page <= 2; ++page) {
        auto texts = TextsOf(f.prn->GetPages(page));
        std::vector<QString> words;
        for (const PageText& t : texts) words.push_back(t.text);
        EXPECT_NE(std::find(words.begin(), words.end(), "Report Quote"), words.end()) << page;
        EXPECT_NE(std::find(words.begin(), words.end(), "Page " + QString::number(page)), words.end()) << page;
        // One line for each of the four borders; the header and footer cells must add none.
        EXPECT_EQ(LinesOf(f.prn->GetPages(page)).size(), 4u) << page;
        for (const PageText& t : texts) {
            if (t.text.startsWith("Report")) {
                EXPECT_LT(t.baseline.y(), 75);  // above the top margin at 75
            }
        }
    }
    // The header and footer repeat on each page, but the body line must appear just once on its
    // own.
    EXPECT_EQ(f.prn->GetPages(1).Text().count("body"), 1);
}
