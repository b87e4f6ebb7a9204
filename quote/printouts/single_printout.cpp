/*
 * Writes the whole printout into a page recorder: the rate pages of each client choice, then the
 * detail pages. Plan and Record split the grids with the same calls, so the table pages counted
 * are the table pages written. Record fills the text buffer with one page at a time, through
 * heading, body and footer, and renders it before the next. The body raises legend flags that the
 * footer reads, so that order has to stay. The flags build up over the document and are cleared
 * when Record starts.
 */
#include "quote/printouts/single_printout.h"

#include <algorithm>

#include "frame/core/print_strings.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "print/pages/text_measurer.h"
#include "frame/core/trimmed_text.h"

namespace {

void RightInSingleColumn(TPrintText& t, int column, const std::string& text) {
    if (text.empty()) return;
    t.RightJustifyColN(column);
    t.WrTxt(text);
    t.EndRightJustifyColN();
}

bool ValueLetter(char letter) { return letter == 'A' || letter == 'I' || letter == 'V'; }

// The text inside a header's brackets, or empty.
std::string BracketText(const std::string& header) {
    // "Premium (Monthly)" gives "Monthly"; without a closing bracket the rest of the header is
    // taken.
    const size_t open = header.find('(');
    if (open == std::string::npos) return {};
    const size_t close = header.find(')', open);
    return header.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// Line numbers on the page, except kFillTo and kPlainFillBelow, which count table lines.
constexpr int kFooterLine = 53;
constexpr int kDisclaimerLine = 56;
constexpr int kContinuationEnd = 52;
constexpr int kFillTo = 27;
constexpr int kPlainFillBelow = 18;

}  // namespace

SingleProductPrintout::SingleProductPrintout(SinglePrintoutSettings settings, std::vector<SingleRatePage> pages)
    : settings_(std::move(settings)), pages_(std::move(pages)) {}

// Year by year holds for term products alone, so the mode is asked from YearByYearMode instead of
// the bare setting.
SingleTableChoice SingleProductPrintout::TableChoice() const {
    SingleTableChoice choice;
    choice.yearByYear = YearByYearMode();
    choice.finalRenAge = settings_.finalRenAge;
    choice.letter = settings_.letter;
    choice.maxPerPage = settings_.maxPerPage;
    choice.secondRenewalPage = settings_.secondRenewalPage;
    return choice;
}

// A second detail page counts only together with a first one: without first pages the result is 0
// and Record writes neither.
int SingleProductPrintout::DetailPageCount() const {
    if (!settings_.additionalInfo || settings_.detailFirstPages.empty()) return 0;
    return static_cast<int>(settings_.detailFirstPages.size()) + (settings_.detailSecondPage ? 1 : 0);
}

TPageCounts SingleProductPrintout::Plan() const {
    std::vector<int> tablePages;
    const SingleTableChoice choice = TableChoice();
    for (const SingleRatePage& page : pages_)
        tablePages.push_back(static_cast<int>(SinglePrintRows::Pages(SinglePrintRows::Lines(page.grid, choice), choice).size()));
    const bool details = DetailPageCount() > 0;
    return SinglePagePlan::Make(tablePages, details, settings_.detailFirstPages.size() > 1,
                                details && settings_.detailSecondPage.has_value());
}

// Works on a copy, headers included, so the grid that Lines and YearsToFinal read stays as it was.
// Trimming comes first, because the test for "Current" looks at the very start of the cell.
std::vector<SingleYearGrid::Row> SingleProductPrintout::PrintedCells(const SingleRatePage& page) const {
    std::vector<SingleYearGrid::Row> cells = page.grid;
    for (auto& row : cells)
        for (std::string& cell : row) {
            cell = Trimmed(cell);
            if (settings_.guaranteedOnly && cell.rfind("Current", 0) == 0) cell.clear();
        }
    return cells;
}

void SingleProductPrintout::WriteClientNHeader(TPrintText& t, int client) {
    const SinglePrintClient& c = settings_.clients[static_cast<size_t>(client == 1 ? 1 : 0)];
    t.WrTxt(Trimmed(c.sexText) + " " +
            Util::GetPrintString(settings_.french, settings_.ageNearest ? PS_AGE_NEAREST_BIRTH : PS_AGE_LAST_BIRTH) +
            std::to_string(c.age));
    t.RightJustify();
    t.WrTxt(Trimmed(c.classText));
}

void SingleProductPrintout::PrintHeader(TPrintText& t, const SingleRatePage& page) {
    const auto& s = settings_;
    const int clientNum = page.clientNum;
    const std::string sep = Separator;
    t.Set12Pitch();
    // Marks such as $1$ or $4$ go into the text as they stand; the client block, page number and
    // total are handed over later, when Record renders the page.
    t.WrTxt("$1$");
    if (!s.licenseLine.empty()) t.WrTxt(" " + s.licenseLine);
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    t.LF();

    // A pitch code sets a fresh font: it comes before bold and underline.
    t.Set16Pitch();
    t.UnderLine();
    t.BoldOn();
    t.WrTxt(Trimmed(s.companyName));
    t.BoldOff();
    t.UnderLine();
    t.Set12Pitch();
    if (!Trimmed(s.productName).empty() && !Trimmed(s.ratingPhrase).empty()) {
        const std::string phrase = Trimmed(s.ratingPhrase);
        const std::string grade = Trimmed(s.bestGrade);
        // An empty grade would be found at position 0, so it is ruled out first. With the phrase
        // "A+ (Superior)" and the grade "A+" the parts are "", "A+" and " (Superior)", and just
        // the middle one is large and bold.
        const size_t at = grade.empty() ? std::string::npos : phrase.find(grade);
        t.WrTxt(" - A.M. Best Rating: ");
        if (at == std::string::npos) {
            t.WrTxt(phrase + " **");
        } else {
            t.WrTxt(phrase.substr(0, at));
            t.Set16Pitch();
            t.BoldOn();
            t.WrTxt(grade);
            t.Set12Pitch();
            t.BoldOff();
            t.WrTxt(phrase.substr(at + grade.size()) + " **");
        }
    }
    t.Set12Pitch();
    t.LF();
    t.LF();
    t.WrLnTxt(Trimmed(s.productName));
    t.LF();
    t.BoldOff();

    std::string preparedFor = Util::GetPrintString(settings_.french, PS_PREPARED_FOR);
    const std::string both = Trimmed(s.clients[0].name) + " & " + Trimmed(s.clients[1].name);
    if (MultiLife())
        preparedFor += clientNum >= 0 ? Trimmed(s.clients[static_cast<size_t>(clientNum == 1 ? 1 : 0)].name) : both;
    else if (s.joint)
        preparedFor += both;
    else
        preparedFor += " $3$";
    t.WrTxt(preparedFor);
    t.RightJustify();
    t.WrTxt("Page $4$ " + Util::GetPrintString(settings_.french, PS_OF) + " $5$");
    t.LF();
    t.LF();
    t.WrTxt(Util::GetPrintString(settings_.french, PS_PREPARED_BY) + "$2$");
    t.RightJustify();
    t.WrTxt("$6$");
    t.LF();
    t.LF();

    if (s.joint) {
        t.WrLnTxt(Trimmed(s.malePref));
    } else {
        // For -1 both tests pass and both clients get a line; 0 skips the second client and 1 the
        // first.
        if (clientNum != 1) {
            WriteClientNHeader(t, 0);
            t.LF();
        }
        if (clientNum != 0) {
            WriteClientNHeader(t, 1);
            t.LF();
        }
    }
    if (!Trimmed(s.productName).empty()) {
        t.Set10Pitch();
        t.LF();
        t.WrLnTxt(".pl");
        t.Set12Pitch();
        t.WrTxt(page.renewableTo);
        t.RightJustify();
        t.WrTxt(page.convertableTo);
        t.LF();
    }

    t.LF();
    t.Center();
    t.Set16Pitch();
    t.BoldOn();
    if (MultiLife() && clientNum >= 0)
        t.WrTxt(sep + Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": " +
                s.clients[static_cast<size_t>(clientNum == 1 ? 1 : 0)].faceAmount);
    else if (MultiLife())
        t.WrTxt(sep + Util::GetPrintString(settings_.french, PS_FACEAMOUNTS) + " " + s.clients[0].faceAmount + ", " +
                s.clients[1].faceAmount);
    else
        t.WrTxt(sep + Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": " + s.clients[0].faceAmount);
    t.BoldOff();
    if (s.joint) t.WrTxt(" -- " + s.firstToDie);
    t.LF();
    t.WrLnTxt(".pl");
    t.Set12Pitch();
}

void SingleProductPrintout::PrintCashValues(TPrintText& t, const SingleRatePage& page) {
    for (int i = 0; i < 5; ++i) t.LF();
    t.WrLnTxt(".pl");
    for (size_t r = 0; r < page.cash.size(); ++r) {
        std::array<std::string, 6> row = page.cash[r];
        for (std::string& cell : row) {
            // A single digit followed by a blank is moved in by two: "5 Years" becomes "  5
            // Years", while "10 Years" stays as it is.
            if (cell.size() >= 3 && cell[0] >= '0' && cell[0] <= '9' && cell[1] == ' ') cell = "  " + cell;
        }
        // The first row is treated as headings: cells 0 and 3 move one column to the right, and
        // the other four are dropped.
        if (r == 0) row = {"", row[0], "", "", row[3], ""};
        t.WrTxt(row[0]);
        RightInSingleColumn(t, 1, row[1]);
        RightInSingleColumn(t, 2, row[2]);
        t.MidTab();
        t.WrTxt(row[3]);
        RightInSingleColumn(t, 4, row[4]);
        RightInSingleColumn(t, 5, row[5]);
        t.LF();
        if (r == 0 || r + 1 == page.cash.size()) t.WrLnTxt(".pl");
    }
}

void SingleProductPrintout::PrintBody(TPrintText& t, const SingleRatePage& page,
                                      const std::vector<SinglePrintLine>& lines, int tablePage, bool lastTablePage,
                                      int firstLineNumber, TPagePrinter& printer) {
    const auto& s = settings_;
    const std::string sep = Separator;
    const bool yearByYear = YearByYearMode();
    std::vector<SingleYearGrid::Row> cells = PrintedCells(page);
    // An empty grid gets one blank row, so that cells[0] and the clamped row lookup below stay
    // valid.
    if (cells.empty()) cells.emplace_back();
    // A reference into cells: taking the bracket out of a header below also changes what is
    // measured and printed. Nothing may be added to cells after this point.
    SingleYearGrid::Row& headers = cells[0];
    // Decided before the bracket text is removed, so the brackets count towards the header length.
    const bool twoLines = SingleTableHeaders::TwoLines(headers);

    // The group line takes the bracket text out of column 3's header.
    std::string group3;
    if (!headers[3].empty()) {
        const std::string bracket = BracketText(headers[3]);
        // A column 3 header without bracket text gets the group "Annual"; "Premium (Monthly)"
        // gives the group "Monthly" and leaves "Premium" as the header.
        group3 = bracket.empty() ? "Annual" : bracket;
        if (!bracket.empty()) headers[3] = Trimmed(headers[3].substr(0, headers[3].find('(')));
    }

    QFont font = s.font;
    font.setPointSize(10);
    const auto measure = [&](const std::string& text) {
        return printer.Measurer().Cp1252Width(font, text);
    };
    const std::array<int, 10> widths =
        page.cashShown ? SingleColumnWidths::CashValueWidths()
                       : SingleColumnWidths::Compute(cells, twoLines, s.intAdjIndexes, printer.PixelPrintWidth(), measure);
    t.SetRelativeColWidth(0, widths);
    t.SetRelativeColWidth(1, SingleColumnWidths::LeftStarts());

    std::array<int, SingleYearGrid::Columns> longest{};
    for (const auto& row : cells)
        for (size_t c = 0; c < SingleYearGrid::Columns; ++c)
            longest[c] = std::max(longest[c], static_cast<int>(row[c].size()));

    if (tablePage == 0) {
        t.BoldOn();
        RightInSingleColumn(t, 2, "Annual Premium" + sep);
        if (!group3.empty()) RightInSingleColumn(t, 3, group3 + sep);
        if (!headers[5].empty() && !group3.empty()) RightInSingleColumn(t, 5, group3 + " Premium");
        t.LF();
        if (twoLines) {
            for (int part = 0; part < 2; ++part) {
                for (int c = 0; c < SingleYearGrid::Columns; ++c) {
                    const auto split = SingleTableHeaders::Split(headers[static_cast<size_t>(c)]);
                    RightInSingleColumn(t, c, part == 0 ? split.first : split.second);
                    if (c < SingleYearGrid::Columns - 1) t.WrTxt(sep);
                }
                t.LF();
            }
        } else {
            for (int c = 0; c < SingleYearGrid::Columns; ++c) {
                RightInSingleColumn(t, c, headers[static_cast<size_t>(c)]);
                if (c < SingleYearGrid::Columns - 1) t.WrTxt(sep);
            }
            t.LF();
        }
        t.BoldOff();
        t.LF();
    }

    // Taken over the whole table, not this page, so that the pages of one table share their
    // spacing. Year by year, a first age of 35 and a final age of 95 make 60 rows and single
    // spacing; 85 to 95 makes 10 and double.
    const int rowCount = yearByYear ? SinglePrintRows::YearsToFinal(page.grid, s.finalRenAge)
                                    : static_cast<int>(SinglePrintRows::Lines(page.grid, TableChoice()).size());
    const bool doubleSpacing =
        yearByYear ? rowCount < 15 : static_cast<int>(cells.size()) - 1 <= 14 && !page.cashShown;

    int number = firstLineNumber;
    for (const SinglePrintLine& line : lines) {
        const SingleYearGrid::Row& row = cells[static_cast<size_t>(std::min<int>(line.gridRow, static_cast<int>(cells.size()) - 1))];
        for (int c = 0; c < SingleYearGrid::Columns; ++c) {
            std::string text = row[static_cast<size_t>(c)];
            if (c == 0) text = yearByYear ? line.age : row[0];
            if ((c == 1 || c == 4) && s.isTermProduct && s.guaranteedOnly) text.clear();
            // These letters spread the first six grid rows over years 2 to 7 in columns 3 and up:
            // year 2 reads grid row 1, year 7 row 6. Year 1 and years from 8 on come out empty
            // here, as do rows the grid does not have.
            if (yearByYear && ValueLetter(s.letter) && c >= 3) {
                const int from = line.year - 1;
                text = from >= 1 && from <= 6 && from < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(from)][static_cast<size_t>(c)]
                                                                                     : std::string();
            }
            // A current column left empty where the premium is guaranteed.
            if (s.currentWhenSame && text.empty() && (c == 1 || c == 4) && longest[static_cast<size_t>(c)] > 1)
                text = row[static_cast<size_t>(c + 1)];
            // Read from the text after the rules above, so a mark in a cell they emptied raises no
            // flag.
            if (text.find('*') != std::string::npos) flags_.Astericks = true;
            if (c == 0 && text.find('#') != std::string::npos) flags_.FeeReduced = true;
            // The decimal point tells an amount from blanks and other text: "123.45" becomes
            // "$123.45", a cell without a point is left alone.
            if (s.dollarSigns && c > 0 && text.find('.') != std::string::npos) text = "$" + text;
            RightInSingleColumn(t, c, text);
            if (c < SingleYearGrid::Columns - 1) t.WrTxt(sep);
        }
        // number runs on over the continuation pages, so the index block stands beside fixed table
        // lines and not beside fixed lines of the page.
        if (s.intAdjIndexes && number >= SingleIndexBlock::FirstLine) {
            const std::string block = SingleIndexBlock::Line(number, page.index, s.french);
            if (!block.empty()) {
                t.RightJustify();
                t.WrTxt(block);
                if (block.find('*') != std::string::npos) flags_.Astericks = true;
            }
        }
        t.LF();
        if (doubleSpacing) t.LF();
        ++number;
    }
    // Last table line written, counted over all pages: starting at 33 with 8 lines gives 40.
    const int printed = number - 1;
    if (!lastTablePage) return;

    if (page.cashShown) PrintCashValues(t, page);
    if (!s.intAdjIndexes || printed < 20) t.LF();
    if (rowCount < kFillTo) {
        for (int i = printed + 1; i <= kFillTo; ++i) {
            if (s.intAdjIndexes) {
                const std::string block = SingleIndexBlock::Line(i, page.index, s.french);
                if (!block.empty()) {
                    t.RightJustify();
                    t.WrTxt(block);
                    if (block.find('*') != std::string::npos) flags_.Astericks = true;
                }
                if (i <= 10 || i >= SingleIndexBlock::FirstLine) t.LF();
            } else if (i < kPlainFillBelow) {
                t.Tab();
                t.LF();
            }
        }
    }
    if (tablePage > 0) t.LFToLineNum(kContinuationEnd);
}

void SingleProductPrintout::PrintFooter(TPrintText& t, const SingleRatePage& page) {
    const int n = static_cast<int>(page.comments.size());
    if (t.LineNum() < kFooterLine - n) {
        t.LFToLineNum(kFooterLine - n);
        t.LF();
        t.WrLnTxt(".pl");
    } else {
        t.LFToLineNum(kFooterLine + 1 - n);
    }
    for (const std::string& comment : page.comments) t.WrLnTxt(comment);
    const std::string sentence = TableRatingSentence(settings_.rating, page.faceAmount);
    // A line is fed even without a sentence, which keeps the legend in its place.
    if (sentence.empty())
        t.LF();
    else
        t.WrLnTxt(sentence);
    flags_.Best = flags_.Best || !Trimmed(settings_.ratingPhrase).empty();
    const std::string legend = BuildLegendString(flags_, settings_.french);
    if (static_cast<int>(legend.size()) > LegendLineLength) t.Set10Pitch();
    t.WrLnTxt(legend);
    t.Set12Pitch();
    t.LFToLineNum(kDisclaimerLine);
    t.LF();
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT1));
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT2));
}

// Clears neither the flags nor the text buffer; Record does both, so a direct caller gets the
// flags of earlier pages in the legend.
void SingleProductPrintout::WriteTablePage(TPrintText& t, const SingleRatePage& page,
                                           const std::vector<SinglePrintLine>& lines, int tablePage,
                                           bool lastTablePage, int firstLineNumber, TPagePrinter& printer) {
    PrintHeader(t, page);
    if (tablePage > 0) {
        t.LF();
        t.LF();
    }
    PrintBody(t, page, lines, tablePage, lastTablePage, firstLineNumber, printer);
    PrintFooter(t, page);
}

void SingleProductPrintout::Record(TPagePrinter& printer) {
    flags_.Clear();
    counts_ = Plan();
    const int total = counts_.Total();
    printer.SetTitle("Vellomark Quote");
    printer.SetOrientation(TPrinterOrientation::poPortrait);
    printer.BeginDoc();
    TPrintText t(printer);
    counts_.CurrentPage = 1;
    // Renders the buffer as the current page, clears it, and opens the next page only while the
    // total is not reached, so no empty page is opened after the last. Afterwards CurrentPage
    // already names the page to be written next.
    auto render = [&](const QFont& font) {
        int ten = 10, twelve = 12, sixteen = 16;
        t.ClientTxtBlock(settings_.blockClient, settings_.stateNum, counts_.CurrentPage, total,
                         settings_.variableFontSize, printer.GetCanvasPosition(), &font, ten, twelve, sixteen);
        t.cls();
        if (counts_.CurrentPage < total) counts_.CurrentPage = printer.NewPage();
    };
    const SingleTableChoice choice = TableChoice();
    for (const SingleRatePage& page : pages_) {
        const auto tablePages = SinglePrintRows::Pages(SinglePrintRows::Lines(page.grid, choice), choice);
        int first = 1;
        for (size_t p = 0; p < tablePages.size(); ++p) {
            t.cls();
            t.ClearLinesValid();
            WriteTablePage(t, page, tablePages[p], static_cast<int>(p), p + 1 == tablePages.size(), first, printer);
            first += static_cast<int>(tablePages[p].size());
            render(settings_.font);
        }
    }
    if (DetailPageCount() > 0) {
        // A copy, so the values set here do not reach settings_ and a later Record starts from the
        // same data.
        for (ProductDetailPage1Data data : settings_.detailFirstPages) {
            data.inPrintout = true;
            // render has moved CurrentPage on already, so this looks at the page about to be
            // written; just the last one gets the block.
            data.preparedBy = counts_.CurrentPage >= total ? settings_.preparedBy : PreparedByBlock{};
            t.cls();
            ProductDetailPages::Page1(t, data);
            render(settings_.fixedFont);
        }
        if (settings_.detailSecondPage) {
            ProductDetailPage2Data data = *settings_.detailSecondPage;
            data.inPrintout = true;
            data.preparedBy = counts_.CurrentPage >= total ? settings_.preparedBy : PreparedByBlock{};
            t.cls();
            ProductDetailPages::Page2(t, data);
            render(settings_.fixedFont);
        }
    }
    printer.EndDoc();
}
