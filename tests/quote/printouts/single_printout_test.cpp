// The single-product printout: its page plan and rules as tables of cases,
// the text it writes, and the pages it records, read back through the
// fixed-pitch measurer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "frame/core/print_strings.h"
#include "frame/core/program_context.h"
#include "print/pages/print_fonts.h"
#include "print/text/print_text.h"
#include "print/windows/print_preview_model.h"
#include "platform/prompter.h"
#include "quote/printouts/single_print_commands.h"
#include "quote/printouts/single_printout.h"
#include "quote/printouts/single_printout_plan.h"
#include "tests/quote/printouts/printout_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

using Grid = std::vector<SingleYearGrid::Row>;

// One row a year from firstAge: current 400 + age marked projected when
// asked, guaranteed 600 + age.
Grid YearRows(int count, int firstAge = 35, bool projected = false) {
    // Row 0 holds the headers and the data begins at row 1, so grid[1] is the first age and a
    // count of 0 gives a table with headers alone. YearRows(40) covers ages 35 to 74, with current
    // amounts 435.00 to 474.00 and guaranteed amounts 635.00 to 674.00. The tests find a row by
    // these amounts.
    Grid grid{{"Age", "Current", "Guaranteed", "", "", ""}};
    for (int age = firstAge; age < firstAge + count; ++age)
        grid.push_back({std::to_string(age), std::to_string(400 + age) + ".00" + (projected ? " *" : ""),
                        std::to_string(600 + age) + ".00", "", "", ""});
    return grid;
}

// Besides returning settings, this writes the language, agency, agent and date into the context
// shared by the whole test program, so a test that calls it does not depend on what an earlier one
// left there. The printouts' texts are looked up through that same context.
SinglePrintoutSettings Settings() {
    TestProgram::Context().IsFrench = 0;
    std::strcpy(TestProgram::Context().Agency, "Harbour Insurance Brokers");
    std::strcpy(TestProgram::Context().Agent, "Alex Agent");
    TestProgram::Context().UsableDate = {2026, 12, 16};
    SinglePrintoutSettings s;
    s.companyName = "Harbour Life";
    s.productName = "Harbour Term 20";
    // Both clients are filled in even for single-life tests. Whether the second one prints depends
    // on the settings' letter and the page's clientNum, which lets a test check that he is left
    // out.
    s.clients[0] = {"Pat Client", "$250,000", "Male", 35, "Preferred Non-Smoker"};
    s.clients[1] = {"Sam Client", "$100,000", "Female", 33, "Regular Non-Smoker"};
    s.font = PrintFont("Arial", 10);
    s.fixedFont = PrintFont("Courier New", 10);
    std::strcpy(s.blockClient.Name, "Pat Client");
    s.blockClient.FaceAmount = 250000;
    s.blockClient.Male = 1;
    s.blockClient.NearestAge = 35;
    // Comes last because the block is loaded from the context, whose agency and agent were filled
    // in above. Loaded earlier, it would miss those names.
    s.preparedBy = LoadPreparedByBlock(TestProgram::Context(), true, true);
    return s;
}

// A clientNum of 0 or 1 picks one client's own page; -1 stands for the page of both clients
// together. The face amount is 250000 whichever client is chosen.
SingleRatePage RatePage(Grid grid, int clientNum = 0) {
    SingleRatePage page;
    page.renewableTo = "Renewable to 95";
    page.convertableTo = "Convertible to 70";
    page.clientNum = clientNum;
    page.grid = std::move(grid);
    page.faceAmount = 250000;
    return page;
}

// Records a whole printout while it is being constructed, so a test only has to read the pages
// back. The recorder is declared first, hence built before the printout and destroyed after it.
struct Recorded {
    TestRecorder recorder;
    SingleProductPrintout printout;
    Recorded(SinglePrintoutSettings s, std::vector<SingleRatePage> pages)
        : printout(std::move(s), std::move(pages)) {
        // The settings came in by value, so a test may change its own copy afterwards and build a
        // second Recorded without touching this one.
        printout.Record(*recorder.printer);
    }
    int Pages() const { return recorder.printer->GetPageCount(); }
    // Pages are counted from 1, as in the printed "Page 1 of 3".
    std::vector<std::string> Lines(int n) const { return PageLines(recorder.printer->GetPages(n)); }
};

// The text of one table page as lines, control codes left out.
std::vector<std::string> TextLines(const SinglePrintoutSettings& s, const SingleRatePage& page) {
    // Calls the table writer directly instead of Record, so the plain text can be checked line by
    // line before it is laid out on a page.
    TestRecorder recorder;
    recorder.printer->BeginDoc();
    SingleProductPrintout printout(s, {page});
    const SingleTableChoice choice = printout.TableChoice();
    const auto pages = SinglePrintRows::Pages(SinglePrintRows::Lines(page.grid, choice), choice);
    TPrintText t(*recorder.printer);
    // Only the first table page is written. The argument pages.size() == 1 is true when no further
    // table page follows it.
    printout.WriteTablePage(t, page, pages[0], 0, pages.size() == 1, 1, *recorder.printer);
    // Starting with one empty line keeps lines.back() valid before the first line feed. A text
    // without any line feed gives one line, and a trailing line feed leaves an empty last one.
    std::vector<std::string> lines(1);
    // The cast to unsigned char in the filter matters for accented letters: where char is signed,
    // the byte 0xE9 is -23 and would be dropped as if it were a control code.
    for (char c : t.TextOut()) {
        if (c == PrintCode::LineFeed)
            lines.emplace_back();
        else if (static_cast<unsigned char>(c) >= 32)
            lines.back() += c;
    }
    recorder.printer->EndDoc();
    return lines;
}

// Finds the first line containing the text anywhere in it, counted from 0, or -1 if there is none.
// Check for -1 before using the result as an index, since cast to size_t it becomes a huge number.
int IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Ages(const std::vector<SinglePrintLine>& lines) {
    std::vector<std::string> ages;
    for (const auto& line : lines) ages.push_back(line.age);
    return ages;
}

// Strips blanks at both ends but no tabs or line breaks. The print strings may carry padding that
// would not match the recorded line.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // A text that is empty or all blanks has no first character to keep, and substr with npos as
    // its start would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both ends are included: AgeRange(35, 54) gives 20 ages. A last age below the first gives an
// empty list.
std::vector<std::string> AgeRange(int first, int last) {
    std::vector<std::string> ages;
    for (int age = first; age <= last; ++age) ages.push_back(std::to_string(age));
    return ages;
}

}  // namespace

TEST(SingleProductPrintoutPlan, TablePagesAndDocumentTotals) {
    // lines and pageSizes run in parallel, one entry per client page, so they must have the same
    // length in every case. The total adds the detail pages to the table pages: in the case with
    // one per life and the second page, 1 + 2 + 1 = 4.
    struct Case {
        const char* what;
        std::vector<int> lines;  // per client page
        bool secondRenewal;
        bool additional, multiLife, secondDetail;
        std::vector<std::vector<int>> pageSizes;  // per client page
        int total;
    } cases[] = {
        {"40 lines, 32 a page: the table ends after 32", {40}, false, false, false, false, {{32}}, 1},
        {"with the second renewal page: 32 and 8", {40}, true, false, false, false, {{32, 8}}, 2},
        {"exactly two pages full: no empty third", {64}, true, false, false, false, {{32, 32}}, 2},
        {"an empty table still prints its page", {0}, true, false, false, false, {{0}}, 1},
        {"individual client pages: three rate pages", {10, 10, 10}, false, false, false, false, {{10}, {10}, {10}}, 3},
        {"detail pages: one per life and the second page", {10}, false, true, true, true, {{10}}, 4},
        {"one detail page without the second", {10}, false, true, false, false, {{10}}, 2},
    };
    for (const Case& c : cases) {
        // A fresh choice for each case, with the page limit set by hand to 32, so the plan is
        // tested without a printer or any settings.
        SingleTableChoice choice;
        choice.maxPerPage = 32;
        choice.secondRenewalPage = c.secondRenewal;
        std::vector<int> tablePages;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            // Two steps, as in the printout itself: Lines turns the grid into print lines, then
            // Pages cuts them by the choice. Without the second renewal page, the 8 lines past 32
            // of a 40-line table are dropped rather than moved on.
            const auto pages = SinglePrintRows::Pages(SinglePrintRows::Lines(YearRows(c.lines[k]), choice), choice);
            std::vector<int> sizes;
            for (const auto& page : pages) sizes.push_back(static_cast<int>(page.size()));
            EXPECT_EQ(sizes, c.pageSizes[k]) << c.what;
            // The plan takes the number of table pages for each client page, not the number of
            // lines, so the cutting has to be done first.
            tablePages.push_back(static_cast<int>(pages.size()));
        }
        const TPageCounts counts = SinglePagePlan::Make(tablePages, c.additional, c.multiLife, c.secondDetail);
        EXPECT_EQ(counts.Total(), c.total) << c.what;
        EXPECT_EQ(counts.MUExtPages, c.secondDetail ? 1 : 0) << c.what;
    }
}

TEST(SingleProductPrintoutPlan, YearByYearLines) {
    SingleTableChoice choice;
    choice.yearByYear = true;
    choice.finalRenAge = 95;
    // A 20-year level term from 35, then one row per renewal age to 60.
    Grid term{{"Age", "Current", "Guaranteed", "", "", ""}, {"35", "", "500.00", "", "", ""}};
    for (int age = 55; age <= 60; ++age) term.push_back({std::to_string(age), "", "900.00", "", "", ""});
    // The row for 35 is repeated for each year up to the next row's age, 55, which makes 20 lines.
    // The rows from 55 on are one year apart and give one line each; the last stops at 60 although
    // the final renewal age is 95.
    auto expected = AgeRange(35, 54);
    for (int age = 55; age <= 60; ++age) expected.push_back(std::to_string(age));
    const auto lines = SinglePrintRows::Lines(term, choice);
    EXPECT_EQ(Ages(lines), expected);
    // Index 19 is the twentieth line, age 54: still taken from grid row 1 and counted as year 20.
    // Index 20 is age 55 and moves on to grid row 2.
    EXPECT_EQ(lines[19].gridRow, 1);
    EXPECT_EQ(lines[19].year, 20);
    EXPECT_EQ(lines[20].gridRow, 2);

    // A row followed by a row without an age runs to the final renewal age;
    // the multi-life mark stays on every year of its row.
    Grid multi{{"Age", "", "", "", "", ""}, {"93#", "", "1.00", "", "", ""}, {"", "", "", "10", "", "5.00"}};
    // With a final renewal age of 95, the row "93#" gives 93 and 94, so the final age itself is
    // left out. The row without an age ends that run but adds no line of its own. Letter 'S' keeps
    // the mark and 'N' removes it.
    choice.letter = 'S';
    EXPECT_EQ(Ages(SinglePrintRows::Lines(multi, choice)), (std::vector<std::string>{"93#", "94#"}));
    choice.letter = 'N';
    EXPECT_EQ(Ages(SinglePrintRows::Lines(multi, choice)), (std::vector<std::string>{"93", "94"}));

    // Not year by year: every used row once, ages as the grid has them.
    choice.yearByYear = false;
    // The letter is still 'N' here, yet the mark stays: it is removed only when the ages are
    // written out year by year. The row without an age now counts as a line too.
    EXPECT_EQ(Ages(SinglePrintRows::Lines(multi, choice)), (std::vector<std::string>{"93#", ""}));
}

TEST(SingleProductPrintoutPlan, HeadersOverFourteenCharactersSplitInTwo) {
    // "Guaranteed" has 10 characters and fits on one line, while "Current Monthly" has 15, one
    // more than the limit. A single long header is enough to make the answer true.
    EXPECT_FALSE(SingleTableHeaders::TwoLines({"Age", "Current", "Guaranteed", "", "Monthly", "Monthly"}));
    EXPECT_TRUE(SingleTableHeaders::TwoLines({"Age", "Current", "Guaranteed", "", "Current Monthly", ""}));
    // widthPart is the longer of the two halves: "with Waiver" with 11 characters beats
    // "Guaranteed" with 10, and for "Current Monthly", 7 against 7, the first is taken. "(Wp)"
    // prints as nothing on either line but still counts with its full text for the width.
    struct Case {
        const char* header;
        const char* first;
        const char* second;
        const char* widthPart;
    } cases[] = {
        // The first blank of "Guaranteed with Waiver" lies in its first half.
        {"Guaranteed with Waiver", "Guaranteed", "with Waiver", "with Waiver"},
        {"Current Monthly", "Current", "Monthly", "Current"},
        {"Age", "Age", "", "Age"},
        {"(Wp)", "", "", "(Wp)"},
        {"PV. Guaranteed", "PV.", "Guaranteed", "Guaranteed"},
    };
    for (const Case& c : cases) {
        const auto [first, second] = SingleTableHeaders::Split(c.header);
        EXPECT_EQ(first, c.first) << c.header;
        EXPECT_EQ(second, c.second) << c.header;
        EXPECT_EQ(SingleTableHeaders::WidthPart(c.header), c.widthPart) << c.header;
    }
}

TEST(SingleProductPrintoutPlan, ColumnWidthsFromTheLongestTexts) {
    // The sample stands in for a text of the given length: digits with commas among them and a
    // blank at each end. Length 3 makes 6 characters and length 7 makes 10.
    EXPECT_EQ(SingleColumnWidths::Sample(3), " 000, ");
    EXPECT_EQ(SingleColumnWidths::Sample(7), " 000,000, ");
    // A printable width of 2400 pixels: one pixel a unit, padding 30; every
    // character 10 pixels.
    const auto measure = [](const std::string& text) { return 10.0 * static_cast<double>(text.size()); };
    const Grid grid{{"Age", "Current", "Guaranteed", "", "", ""}, {"35", "1,234.00", "2,345.00", "", "", ""}};
    // Lengths 3, 8, 10, 0, 0, 0 add up to 21, below 80 - 20: padding tripled to 90.
    const auto widths = SingleColumnWidths::Compute(grid, false, false, 2400, measure);
    EXPECT_EQ(widths[0], 10 * 6 + 90);   // " 0000 "
    EXPECT_EQ(widths[1], 10 * 11 + 90);  // " 000,0000, " is wider than "Current"
    EXPECT_EQ(widths[2], 10 * 13 + 90);
    EXPECT_EQ(widths[3], 10 * 3 + 90);   // " 0 " for an empty column
    // With the indexes the room is 50: 21 is still below 30.
    EXPECT_EQ(SingleColumnWidths::Compute(grid, false, true, 2400, measure)[0], 150);
    // Lengths of 45 in all: tripled without the indexes, doubled with them;
    // of 65: doubled without, plain with.
    Grid wide = grid;
    // Column 3 grows while column 0 is checked. The text part of column 0 stays at 60 pixels, so
    // any change in widths[0] comes from the padding alone.
    wide[1][3] = std::string(24, '1');
    EXPECT_EQ(SingleColumnWidths::Compute(wide, false, false, 2400, measure)[0], 60 + 90);
    // The limits move with the room: 45 is below 80 - 20 = 60, but with the indexes it lies
    // between 50 - 20 = 30 and 50, so the padding is 2 x 30.
    EXPECT_EQ(SingleColumnWidths::Compute(wide, false, true, 2400, measure)[0], 60 + 60);
    // Now 3 + 8 + 10 + 44 = 65, which lies between 60 and 80 without the indexes and is above the
    // room of 50 with them.
    wide[1][3] = std::string(44, '1');
    EXPECT_EQ(SingleColumnWidths::Compute(wide, false, false, 2400, measure)[0], 60 + 60);
    EXPECT_EQ(SingleColumnWidths::Compute(wide, false, true, 2400, measure)[0], 60 + 30);
}

TEST(SingleProductPrintoutPlan, IndexBlockLines) {
    // This test does not go through Settings, so it sets the language itself before looking up the
    // two headings.
    TestProgram::Context().IsFrench = 0;
    const std::string cur = Util::GetPrintString(TestProgram::Context(), PS_CURRENT);
    const std::string guar = Util::GetPrintString(TestProgram::Context(), PS_GUAR);
    // The values come in the order 10 years current and guaranteed, then 20 years current and
    // guaranteed. The first argument of Line is the number of the table line beside which the text
    // belongs, from 21 to 27.
    const SingleIndexValues both{12.5, 12.5, 1234.5, 2000};
    EXPECT_EQ(SingleIndexBlock::Line(21, both, false), "Interest Adjusted Payment Index");
    EXPECT_EQ(SingleIndexBlock::Line(24, both, false), "");
    EXPECT_EQ(SingleIndexBlock::Line(25, both, false), "        " + cur + "    " + guar);
    // The 10-year current value equals the guaranteed one: left empty; the
    // 20-year one is always shown.
    EXPECT_EQ(SingleIndexBlock::Line(26, both, false), "10 Yrs " + std::string(16, ' ') + "           12.50");
    // Both value columns are 16 characters wide, and the projected mark is part of that width: 6
    // blanks, "1,234.50" and " *". The guaranteed column therefore starts at the same place with
    // or without a mark.
    EXPECT_EQ(SingleIndexBlock::Line(27, both, false), "20 Yrs " + std::string("      1,234.50 *") + "        2,000.00");
    // No guaranteed values: no projected mark and no second column.
    const SingleIndexValues firstOnly{7.25, 0, 9.5, 0};
    EXPECT_EQ(SingleIndexBlock::Line(25, firstOnly, false), "        " + guar);
    EXPECT_EQ(SingleIndexBlock::Line(26, firstOnly, false), "10 Yrs             7.25");
    EXPECT_EQ(SingleIndexBlock::Line(27, firstOnly, true), "20 ans             9.50");
}

TEST(SingleProductPrintoutPlan, TableRatingSentence) {
    // The rating lists its kind, table name, amount, whether the waiver is included, and years.
    // The face amount counts only for the rate per thousand: a plain flat extra of 5 stays $5.00
    // at 250,000. The table name "%n%s" must come out letter for letter, not be read as a format.
    // A default rating gives no sentence.
    struct Case {
        SingleTableRating rating;
        double face;
        const char* sentence;
    } cases[] = {
        {{SingleTableRating::Percentage, "B", 12.5, true, 0}, 0,
         "The above premiums are based on a rating table B which has added 12.50% to the premium and the Waiver."},
        {{SingleTableRating::Percentage, "%n%s", 50, false, 0}, 0,
         "The above premiums are based on a rating table %n%s which has added 50.00% to the premium."},
        {{SingleTableRating::FlatExtra, "", 5, false, 3}, 250000,
         "The above premiums are based on a flat extra rating which has added $5.00 to the premium for 3 years."},
        // 2.50 a thousand of 250,000.
        {{SingleTableRating::FlatExtraPerThousand, "", 2.5, false, 10}, 250000,
         "The above premiums are based on a flat extra rating which has added $625.00 to the premium for 10 years."},
        {{}, 250000, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TableRatingSentence(c.rating, c.face), c.sentence);
}

TEST(SingleProductPrintoutText, IndexBlockBelowOrBesideTheTable) {
    SinglePrintoutSettings s = Settings();
    s.intAdjIndexes = true;
    // Year by year, 20 years to the final age: single spacing, and the lines
    // up to 27 are filled.
    s.yearByYear = true;
    s.isTermProduct = true;
    s.finalRenAge = 55;
    struct Case {
        int rows;
        int emptyLinesBefore;  // between the last data line and the block; -1: beside
    } cases[] = {{12, 1}, {5, 6}, {25, -1}};
    for (const Case& c : cases) {
        SingleRatePage page = RatePage(YearRows(c.rows));
        page.index = {10, 12, 20, 22};
        const auto lines = TextLines(s, page);
        // The last data line is found by its guaranteed amount: 12 rows from age 35 end at 46,
        // which is 646.00.
        const int last = IndexOf(lines, std::to_string(600 + 35 + c.rows - 1) + ".00");
        const int block = IndexOf(lines, "Interest Adjusted Payment Index");
        // Both positions are used as indexes below, so the test stops here if either text is
        // missing.
        ASSERT_GE(last, 0);
        ASSERT_GE(block, 0);
        if (c.emptyLinesBefore >= 0) {
            EXPECT_EQ(block - last - 1, c.emptyLinesBefore) << c.rows;
            for (int i = last + 1; i < block; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)], "") << c.rows;
        } else {
            // Beside data lines 21 (age 55) to 25, then the two lines below.
            EXPECT_NE(lines[static_cast<size_t>(block)].find("655.00"), std::string::npos);
            EXPECT_NE(lines[static_cast<size_t>(block + 2)].find("upon an interest rate of 5%"), std::string::npos);
            EXPECT_NE(lines[static_cast<size_t>(last)].find(Util::GetPrintString(TestProgram::Context(), PS_CURRENT)),
                      std::string::npos);
            EXPECT_NE(lines[static_cast<size_t>(last + 1)].find("10 Yrs"), std::string::npos);
            EXPECT_NE(lines[static_cast<size_t>(last + 2)].find("20 Yrs"), std::string::npos);
        }
    }
}

TEST(SingleProductPrintoutPages, LongTableWithAndWithoutTheSecondRenewalPage) {
    SinglePrintoutSettings s = Settings();
    {
        Recorded doc(s, {RatePage(YearRows(40))});
        ASSERT_EQ(doc.Pages(), 1);
        const auto lines = doc.Lines(1);
        // LineWith gives an empty string when no line holds the text, so "not empty" means that
        // the text was printed.
        EXPECT_FALSE(LineWith(lines, "Page 1 of 1").empty());
        EXPECT_FALSE(LineWith(lines, "666.00").empty()) << "line 32: age 66";
        EXPECT_TRUE(LineWith(lines, "667.00").empty()) << "the table ends after 32 lines";
        EXPECT_FALSE(LineWith(lines, Util::GetPrintString(TestProgram::Context(), PS_EFFORT1)).empty());
    }
    s.secondRenewalPage = true;
    Recorded doc(s, {RatePage(YearRows(40))});
    ASSERT_EQ(doc.Pages(), 2);
    EXPECT_EQ(doc.printout.Counts().RatePages, 2);
    for (int n = 1; n <= 2; ++n) {
        const auto lines = doc.Lines(n);
        EXPECT_FALSE(LineWith(lines, "Page " + std::to_string(n) + " of 2").empty()) << n;
        EXPECT_FALSE(LineWith(lines, "Harbour Life").empty()) << "heading on page " << n;
        EXPECT_FALSE(LineWith(lines, Util::GetPrintString(TestProgram::Context(), PS_EFFORT1)).empty()) << n;
    }
    // The second page carries on without a gap or a repeat: it starts at age 67 and ends at 74,
    // the remaining 8 lines.
    EXPECT_FALSE(LineWith(doc.Lines(2), "667.00").empty());
    EXPECT_FALSE(LineWith(doc.Lines(2), "674.00").empty());
    EXPECT_TRUE(LineWith(doc.Lines(2), "666.00").empty());
}

TEST(SingleProductPrintoutPages, HeadingClientsAndFaceAmounts) {
    SinglePrintoutSettings s = Settings();
    s.ratingPhrase = "A+ (Superior)";
    s.bestGrade = "A+";
    Recorded doc(s, {RatePage(YearRows(10))});
    const auto lines = doc.Lines(1);
    EXPECT_FALSE(LineWith(lines, "Harbour Insurance Brokers").empty());
    EXPECT_FALSE(LineWith(lines, "Harbour Term 20").empty());
    EXPECT_FALSE(LineWith(lines, "A.M. Best Rating").empty());
    EXPECT_FALSE(LineWith(lines, "Preferred Non-Smoker").empty());
    EXPECT_TRUE(LineWith(lines, "Sam Client").empty()) << "one client without multi-life";
    EXPECT_FALSE(LineWith(lines, "$250,000").empty());
    EXPECT_FALSE(LineWith(lines, "Renewable to 95").empty());
    // The rating phrase's "**" brings its legend word.
    EXPECT_FALSE(LineWith(lines, Trimmed(Util::GetPrintString(TestProgram::Context(), PS_LEGEND))).empty());
}

TEST(SingleProductPrintoutPages, IndividualClientPagesForMultiLife) {
    SinglePrintoutSettings s = Settings();
    // The letter 'S' makes this a multi-life printout. The joint page comes first, then one page
    // per client.
    s.letter = 'S';
    Recorded doc(s, {RatePage(YearRows(10), -1), RatePage(YearRows(10), 0), RatePage(YearRows(10), 1)});
    ASSERT_EQ(doc.Pages(), 3);
    EXPECT_FALSE(LineWith(doc.Lines(1), "Pat Client & Sam Client").empty());
    EXPECT_FALSE(LineWith(doc.Lines(1), "$250,000, $100,000").empty());
    EXPECT_TRUE(LineWith(doc.Lines(2), "Sam Client").empty());
    EXPECT_FALSE(LineWith(doc.Lines(3), "Sam Client").empty());
    // This amount comes from the client in the settings, not from the page: RatePage gave all
    // three pages a faceAmount of 250000.
    EXPECT_FALSE(LineWith(doc.Lines(3), "$100,000").empty());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(LineWith(doc.Lines(n), "Page " + std::to_string(n) + " of 3").empty());
}

TEST(SingleProductPrintoutPages, TwoLineHeadersDollarSignsAndLegend) {
    SinglePrintoutSettings s = Settings();
    s.dollarSigns = true;
    Grid grid = YearRows(5, 35, true);
    // At 18 characters this header alone forces two header lines. The one-word headers then stand
    // on the first of them, which is why "Current" is expected beside "Guaranteed" and "Premium"
    // is not.
    grid[0][2] = "Guaranteed Premium";
    Recorded doc(s, {RatePage(grid)});
    const auto lines = doc.Lines(1);
    const std::string first = LineWith(lines, "Guaranteed");
    EXPECT_EQ(first.find("Premium"), std::string::npos) << first;
    EXPECT_NE(first.find("Current"), std::string::npos) << "every header on two lines: " << first;
    const std::string row = LineWith(lines, "$635.00");
    EXPECT_NE(row.find("$435.00 *"), std::string::npos) << row;
    EXPECT_EQ(row.find("$35"), std::string::npos) << "no dollar sign before the age: " << row;
    EXPECT_NE(LineWith(lines, Trimmed(Util::GetPrintString(TestProgram::Context(), PS_LEGEND))).find("projected"),
              std::string::npos);

    // A printout without projected values starts with a clean legend.
    Recorded plain(Settings(), {RatePage(YearRows(5))});
    EXPECT_TRUE(LineWith(plain.Lines(1), Trimmed(Util::GetPrintString(TestProgram::Context(), PS_LEGEND))).empty());
}

TEST(SingleProductPrintoutPages, CurrentWhenSameAsGuaranteed) {
    SinglePrintoutSettings s = Settings();
    Grid grid = YearRows(3);
    // Row 0 is the header and row 1 is age 35, so row 2 is age 36. An empty current cell is how
    // the grid says "same as guaranteed".
    grid[2][1].clear();  // age 36: current equals guaranteed
    {
        Recorded doc(s, {RatePage(grid)});
        EXPECT_EQ(LineWith(doc.Lines(1), "636.00").find("636.00|636.00"), std::string::npos);
    }
    s.currentWhenSame = true;
    Recorded doc(s, {RatePage(grid)});
    const std::string row = LineWith(doc.Lines(1), "636.00");
    // Different first and last positions mean that the amount appears twice in the row. The row
    // for age 35 has its own current value, 435.00, so there 635.00 must appear just once and both
    // positions agree.
    EXPECT_NE(row.find("636.00"), row.rfind("636.00")) << "shown as current and guaranteed: " << row;
    EXPECT_EQ(LineWith(doc.Lines(1), "635.00").find("635.00"), LineWith(doc.Lines(1), "635.00").rfind("635.00"));
}

TEST(SingleProductPrintoutPages, RatingSentenceAndCommentsInTheFooter) {
    SinglePrintoutSettings s = Settings();
    s.rating = {SingleTableRating::Percentage, "B", 12.5, true, 0};
    SingleRatePage page = RatePage(YearRows(10));
    page.comments = {"Renewable and convertible.", "Rates guaranteed for 20 years."};
    Recorded doc(s, {page});
    const auto lines = doc.Lines(1);
    EXPECT_FALSE(LineWith(lines, "which has added 12.50% to the premium and the Waiver.").empty());
    // The footer order is fixed: the comments in the order given, one a line, then the rating
    // sentence directly after them.
    const int comment = IndexOf(lines, "Renewable and convertible.");
    const int sentence = IndexOf(lines, "which has added");
    ASSERT_GE(comment, 0);
    EXPECT_EQ(IndexOf(lines, "Rates guaranteed for 20 years."), comment + 1);
    EXPECT_EQ(sentence, comment + 2);
}

TEST(SingleProductPrintoutPages, DetailPagesFollowAndCountInTheTotal) {
    SinglePrintoutSettings s = Settings();
    s.additionalInfo = true;
    ProductDetailPage1Data first;
    first.companyName = "Harbour Life";
    first.productName = "Harbour Term 20";
    // One first page per life plus the second page makes 3 additional pages, and with the rate
    // page 4 in all. MUExtPages counts the second page again on its own; it is already among the 3
    // and must not be added to the total.
    s.detailFirstPages = {first, first};
    ProductDetailPage2Data second;
    second.companyName = "Harbour Life";
    s.detailSecondPage = second;
    Recorded doc(s, {RatePage(YearRows(10))});
    ASSERT_EQ(doc.Pages(), 4);
    EXPECT_EQ(doc.printout.Counts().AdditionalPages, 3);
    EXPECT_EQ(doc.printout.Counts().MUExtPages, 1);
    EXPECT_FALSE(LineWith(doc.Lines(1), "Page 1 of 4").empty());
    // The "Prepared by" block only on the last page.
    EXPECT_TRUE(LineWith(doc.Lines(2), "Alex Agent").empty());
    EXPECT_FALSE(LineWith(doc.Lines(4), "Alex Agent").empty());
}

namespace {

// Behaves like a user who cancels: the print dialog reports false and the save dialog returns no
// file name, so no test opens a window or prints.
class NoDialogs : public PrintDialogs {
public:
    bool RunPrintDialog(PrintDialogState&) override { return false; }
    std::optional<std::string> RunSaveDialog(const SaveDialogRequest&) override { return std::nullopt; }
};

}  // namespace

namespace {

// Says yes to any question and keeps its text, so a test can check both that a question was asked
// and how it was worded. Messages and errors are ignored.
class AnsweringPrompter : public Prompter {
public:
    void Message(const std::string&, const std::string&) override {}
    void Error(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string& text) override {
        questions.push_back(text);
        return true;
    }
    std::vector<std::string> questions;
};

}  // namespace

TEST(SingleProductPrintoutCommands, IndividualClientPagesAreAskedForMultiLifeOnly) {
    TestRecorder recorder;
    NoDialogs dialogs;
    ProgramContext context;
    PrintPreviewModel model(*recorder.printer, recorder.device, dialogs, context, {});
    AnsweringPrompter prompter;
    // The hooks capture these variables by reference, so the test can switch to multi-life between
    // two previews with the same commands object.
    bool multi = false;
    std::vector<bool> gathered;
    int pagesShown = 0;
    SinglePrintCommands::Hooks hooks;
    hooks.multiLife = [&] { return multi; };
    // The flag is the user's answer about individual client pages. It decides between three pages,
    // joint and one per client, and a single page, which is the joint one for multi-life.
    hooks.gather = [&](bool individual) {
        gathered.push_back(individual);
        SinglePrintCommands::Document doc;
        doc.settings = Settings();
        doc.settings.letter = multi ? 'S' : 'N';
        if (individual)
            doc.pages = {RatePage(YearRows(5), -1), RatePage(YearRows(5), 0), RatePage(YearRows(5), 1)};
        else
            doc.pages = {RatePage(YearRows(5), multi ? -1 : 0)};
        return doc;
    };
    // The page count is taken while the preview is being shown, because the printer's pages change
    // again with the next command.
    hooks.showPreview = [&] { pagesShown = recorder.printer->GetPageCount(); };
    hooks.prompter = &prompter;
    SinglePrintCommands commands(*recorder.printer, model, TestProgram::Context().PrinterBusy, hooks);

    EXPECT_TRUE(commands.PrintPreview());
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(pagesShown, 1);

    multi = true;
    EXPECT_TRUE(commands.PrintPreview());
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Preview Individual Client Pages?"});
    // gather ran once for each preview: with false when no question was asked, then with the
    // answer yes.
    EXPECT_EQ(gathered, (std::vector<bool>{false, true}));
    EXPECT_EQ(pagesShown, 3);
    EXPECT_EQ(commands.LastCounts().Total(), 3);

    // A cancelled print dialog records nothing; the question names printing.
    EXPECT_FALSE(commands.DoPrint(true));
    EXPECT_EQ(prompter.questions.back(), "Print Individual Client Pages?");
    // The three pages of the earlier preview are gone as well, and the busy flag is released
    // although the print did not go through.
    EXPECT_EQ(recorder.printer->GetPageCount(), 0);
    EXPECT_FALSE(TestProgram::Context().PrinterBusy);
}

// A waiver table with cash values and the index block, and a rated flat
// extra, as a PDF with the real text measurer: pdftotext reads it back and
// pdftoppm renders page 1. With VELLOMARK_PRINTOUT_SAMPLES set both are kept
// there to be looked at.
TEST(SingleProductPrintoutPdf, WaiverTableCashValuesAndIndexes) {
    SinglePrintoutSettings s = Settings();
    s.intAdjIndexes = true;
    s.ratingPhrase = "A+ (Superior)";
    s.bestGrade = "A+";
    // 2.50 a thousand on the page's 250,000 is $625.00, the amount looked for in the text of the
    // PDF.
    s.rating = {SingleTableRating::FlatExtraPerThousand, "", 2.5, false, 5};
    Grid grid{{"Age", "Current", "Guaranteed", "Waiver(Monthly)", "Current with Waiver", "Guaranteed with Waiver"}};
    // Twenty rows, ages 45 to 64. The last current amount is 1000 + 64, the "1064.00 *" searched
    // for below, so finding it shows that the table printed to its end.
    for (int age = 45; age < 65; ++age)
        grid.push_back({std::to_string(age), std::to_string(1000 + age) + ".00 *", std::to_string(1200 + age) + ".00",
                        "45.00", std::to_string(1045 + age) + ".00 *", std::to_string(1245 + age) + ".00"});
    SingleRatePage page = RatePage(grid);
    page.index = {4.12, 4.5, 4.8, 5.25};
    page.cashShown = true;
    // Two tables side by side, three columns each: cash values on the left, paid-up values on the
    // right. The first two rows are headings.
    page.cash = {{"Cash Values", "", "", "Paid-up Values", "", ""},
                 {"", "Current", "Guaranteed", "", "Current", "Guaranteed"},
                 {"10 Years", "1,200", "1,000", "10 Years", "25,000", "20,000"},
                 {"  Age 65", "9,800", "8,000", "  Age 65", "90,000", "75,000"}};
    page.comments = {"Level premiums for 20 years; renewable yearly to 95."};

    FixedPrinter device;
    TPagePrinter printer(device);
    printer.printedBy = [] { return PrintedByOf(TestProgram::Context()); };
    printer.SetShowProgress(false);
    // The loop runs over member function pointers, which works because the four setters have the
    // same signature. All margins are set before recording, since the layout depends on them.
    for (auto set : {&TPagePrinter::SetMarginLeft, &TPagePrinter::SetMarginRight, &TPagePrinter::SetMarginTop,
                     &TPagePrinter::SetMarginBottom})
        (printer.*set)(0.5);
    SingleProductPrintout printout(s, {page});
    printout.Record(printer);
    ASSERT_EQ(printer.GetPageCount(), 1);
    TempFolder folder;
    // The PDF switch and the file name must both be set before Print, which writes the pages
    // already recorded.
    printer.PrntToPdf = true;
    printer.SetFileName(folder.PathOf("single.pdf"));
    ASSERT_TRUE(printer.Print());
    // The quotes keep a temporary path with blanks in one piece, and the final "-" sends the text
    // to standard output, where RunCommand picks it up.
    const std::string text = RunCommand("pdftotext -layout '" + folder.PathOf("single.pdf") + "' -");
    for (const char* expected : {"Harbour Life", "Harbour Term 20", "Page 1 of 1", "Interest Adjusted Payment Index",
                                 "Cash Values", "9,800", "1064.00 *", "Monthly Premium", "$625.00", "Legend"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Starts as a failure, so the check below passes only if the command really reported 0.
    int status = 1;
    RunCommand("pdftoppm -png -r 60 -f 1 -l 1 '" + folder.PathOf("single.pdf") + "' '" + folder.PathOf("single") + "'",
               &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(folder.Exists("single-1.png"));
    // Without the variable nothing is copied. The folder it names must already exist, because
    // copy_file does not create it and throws on failure; overwriting lets the test run again over
    // older samples.
    if (const char* samples = std::getenv("VELLOMARK_PRINTOUT_SAMPLES"))
        for (const char* file : {"single.pdf", "single-1.png"})
            std::filesystem::copy_file(folder.PathOf(file), std::string(samples) + "/synthetic-" + file,
                                       std::filesystem::copy_options::overwrite_existing);
}
