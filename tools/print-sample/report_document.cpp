/*
 * Writes two test reports through the text writer TPrintText into a page recorder. A page is made
 * in two steps: text, controls and $...$ marks are first put into the writer, then ClientTxtBlock
 * gets the client, the page number and the page count and sets that text on the printer's page.
 * The writer is reused, so cls has to drop the previous page's text before new text is written,
 * and NewPage has to come between pages, all between BeginDoc and EndDoc. The second report
 * repeats one dense page and times only the ClientTxtBlock step.
 */
#include "tools/print-sample/report_document.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/pages/print_fonts.h"
#include "print/text/print_text.h"
#include "print/text/printed_guide.h"
#include "print/text/text_placeholders.h"

namespace {

// Starts from a zeroed record, so a field not set here reads as 0. Name needs room for the 13
// characters and the closing zero.
_clientinfo SampleClient() {
    _clientinfo client{};
    std::strcpy(client.Name, "Jordan Sample");
    client.ActualAge = 45;
    client.NearestAge = 45;
    client.FaceAmount = 500000;
    client.Male = 1;
    client.Smoker = 0;
    client.Preferred = 1;
    return client;
}

// The five figures of set 1 lie 50 past the running sums of set 0: 900 + 50 = 950, 900 + 300 + 50
// = 1250, and so on to 2150. A change to one set needs the matching change in the other to keep
// them in step.
void Columns(TPrintText& t) {
    t.SetRelativeColWidth(0, {900, 300, 300, 300, 300, 300, 0, 0, 0, 0});
    t.SetRelativeColWidth(1, {0, 950, 1250, 1550, 1850, 2150, 0, 0, 0, 0});
}

void FigureRow(TPrintText& t, const std::string& company, const int (&cents)[5]) {
    t.WrTxt(company);
    for (int k = 0; k < 5; ++k) {
        t.RightJustifyColN(k + 1);
        // Adding 100 and cutting off the first digit keeps the leading zero of the cents: 9 gives
        // "0" and "109", hence "0.09". This holds for amounts of zero or more.
        std::string figure = std::to_string(cents[k] / 100) + "." + std::to_string(100 + cents[k] % 100).substr(1);
        t.WrTxt(figure);
        t.EndRightJustifyColN();
    }
    t.LF();
}

// The client is not known here: the $...$ marks are written as they stand and are left for
// ClientTxtBlock, which is the first call to receive the client.
void PageOne(TPrintText& t) {
    t.Set16Pitch();
    t.WrCLnTxt("Term Life Comparison");
    t.Set12Pitch();
    t.WrTxt("Prepared for $CNameC$ age $7$");
    t.WrLnTxt(" Page $4$");
    t.WrTxt("Agency: $1$");
    t.Tab();
    t.WrLnTxt("Agent: $2$");
    t.WrLnTxt(".pl");
    t.BoldOn();
    t.WrTxt("Company");
    for (int k = 1; k <= 5; ++k) {
        t.RightJustifyColN(k);
        // The headings run from 10 yr (5 * 1 + 5) to 30 yr (5 * 5 + 5) and use the same columns 1
        // to 5 as FigureRow, so they stand over their figures.
        t.WrTxt(std::to_string(5 * k + 5) + " yr");
        t.EndRightJustifyColN();
    }
    t.BoldOff();
    t.LF();
    t.WrLnTxt(".pl");
    FigureRow(t, "Harbor Mutual", {41250, 52075, 61890, 99500, 131200});
    FigureRow(t, "Northgate Life", {39900, 48800, 60125, 101090, 128765});
    FigureRow(t, "Prairie Assurance", {44500, 55210, 63000, 97840, 140000});
    // The awkward amounts: below 100 (47 gives 0.47), below 10 (7 gives 0.07) and one with four
    // digits before the point (123456 gives 1234.56).
    FigureRow(t, "Summit Benefit", {1250, 47, 9, 123456, 7});
    t.WrLnTxt(".pl");
    t.WrLnTxt(".po 2");
    t.WrTxt("Left columns:");
    for (int k = 1; k <= 3; ++k) {
        t.LeftJustifyColN(k);
        t.WrTxt("col " + std::to_string(k));
    }
    t.LF();
    t.LF();
    // UnderLine is the same call before and after its text, where strike-out and italics have
    // separate on and off calls, so these two must stay a pair.
    t.UnderLine();
    t.WrTxt("Underlined");
    t.UnderLine();
    t.WrTxt(", ");
    t.StrikeOutOn();
    t.WrTxt("struck out");
    t.StrikeOutOff();
    t.WrTxt(", ");
    t.ItalicsOn();
    t.WrTxt("grey italics");
    t.ItalicsOff();
    t.WrBoldTxt(", bold ", "text");
    t.LF();
    t.WrTxt("Mid tab:");
    t.MidTab();
    t.WrLnTxt("from the middle");
    t.MidRightJustify();
    t.WrLnTxt("ends mid-line");
    t.RightJustify();
    t.WrLnTxt("Right-justified line");
    t.WrTxt("Right at 1800:");
    // Takes a position instead of a column number, yet is closed by the same call as a column.
    t.RightJustifyAt(1800);
    t.WrTxt("1,234.56");
    t.EndRightJustifyColN();
    t.LF();
    t.WrTxt("Above this line");
    t.LF();
    // Goes back over the line feed just made, so that the right-justified text joins the line
    // already written.
    t.RevLF();
    t.RightJustify();
    t.WrLnTxt("(reverse line feed)");
    t.Set10Pitch();
    t.WrWrapTxt(90, "Ten pitch text wraps at ninety characters through the writer so that the paragraph keeps "
                    "its lines within the page, whatever the names put into it: $CName$, $6$, $13$.");
    t.LF();
    t.Set12Pitch();
    // The target is counted from the current line, so the gap stays the same however many lines
    // the wrapped paragraph above took.
    t.LFToLineNum(t.LineNum() + 3);
    t.WrCLnTxt("Centred after three kept blank lines");
    t.EofPage();
    t.WrCLnTxt("Illustration only: premiums are not guaranteed until a policy is issued.");
}

// Each figure is 400 + year * 13 * k: 413.00 for year 1 in column 1, up to 2350.00 for year 30 in
// column 5.
void PageTwo(TPrintText& t) {
    t.Set16Pitch();
    t.WrCLnTxt("Premiums by Year");
    t.Set12Pitch();
    t.WrTxt("$CName$");
    t.WrLnTxt(" Page $4$");
    t.WrLnTxt(".pl");
    for (int year = 1; year <= 30; ++year) {
        t.WrTxt("Year " + std::to_string(year));
        for (int k = 1; k <= 5; ++k) {
            t.RightJustifyColN(k);
            t.WrTxt(std::to_string(400 + year * 13 * k) + ".00");
            t.EndRightJustifyColN();
        }
        t.LF();
    }
    t.WrLnTxt(".pl");
    t.WrTxt(std::string("A line too long for the page wraps at the right edge and continues below at the "
                        "block's left edge rather than running off the paper, as this sentence shows."));
    t.LF();
    t.WrLnTxt("Text after a form feed is not printed:\x0c hidden");
}

}  // namespace

void WriteTextReport(TPagePrinter& printer, const std::string& archive) {
    ProgramContext signer;
    std::strcpy(signer.Agency, "Lakeside Insurance Agency");
    std::strcpy(signer.Agent, "Robin Example");
    signer.UsableDate = {2026, 12, 16};
    // The text is worked out once, here, and kept inside the callback, which therefore does not
    // refer to the local signer. It is set before BeginDoc so that it is in place for the whole
    // document.
    printer.printedBy = [printedBy = PrintedByOf(signer)] { return printedBy; };
    printer.BeginDoc();
    const _clientinfo client = SampleClient();
    int ten = 10, twelve = 12, sixteen = 16;
    const QFont font = PrintFont("Arial", 12);
    TPrintText t(printer);
    // Two inches in the printer's own dots: 1200 at 600 dots per inch.
    t.LogoLeft = printer.GetDotsPerInchHorz() * 2;
    // Set once for both text pages, so the second page relies on cls leaving the column sets
    // alone.
    Columns(t);
    PageOne(t);
    // Page 1 of 3: the count includes the guide page added after the two text pages.
    t.ClientTxtBlock(client, 5, 1, 3, true, printer.GetCanvasPosition(), &font, ten, twelve, sixteen);
    printer.NewPage();
    t.cls();
    PageTwo(t);
    t.ClientTxtBlock(client, 5, 2, 3, true, printer.GetCanvasPosition(), &font, ten, twelve, sixteen);
    printer.NewPage();
    PrintedGuideContext context;
    context.archive = archive;
    std::strcpy(context.header.ClientName, client.Name);
    context.fixedFont = PrintFont("Courier New", 10);
    PrintGuideOrDiscInDoc(context, printer, true);
    printer.EndDoc();
}

// With pages at 0 or below the loop does not run: the document is still begun and ended, and the
// result is 0.
double WriteDenseTextReport(TPagePrinter& printer, int pages) {
    printer.BeginDoc();
    const _clientinfo client = SampleClient();
    const QFont font = PrintFont("Arial", 12);
    TPrintText t(printer);
    Columns(t);
    double slowest = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) printer.NewPage();
        t.cls();
        t.Set12Pitch();
        t.WrTxt("$CName$");
        t.WrLnTxt(" Page $4$");
        for (int row = 0; row < 70; ++row) {
            t.WrTxt("Company " + std::to_string(row));
            for (int k = 1; k <= 5; ++k) {
                t.RightJustifyColN(k);
                // The figures grow from 1000.00 in row 0 to 13765.00 in row 69, column 5 (1000 +
                // 69 * 37 * 5), so the columns hold numbers of different widths.
                t.WrTxt(std::to_string(1000 + row * 37 * k) + ".00");
                t.EndRightJustifyColN();
            }
            t.LF();
        }
        int ten = 10, twelve = 12, sixteen = 16;
        QElapsedTimer timer;
        timer.start();
        t.ClientTxtBlock(client, 5, page, pages, true, printer.GetCanvasPosition(), &font, ten, twelve, sixteen);
        // Nanoseconds become milliseconds: 2,500,000 gives 2.5. Keeping the largest value rather
        // than an average stops one slow page from being hidden by quick ones.
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
    }
    printer.EndDoc();
    return slowest;
}
