/*
 * Prints the needs analysis report from the model's labels, rows and sentences. Record drives it:
 * text gathers in one TPrintText, and Render keeps a copy of each finished page and sends it to
 * the printer. Page breaks are decided here by line number, before the rows are written. A
 * retirement report can hold two tables, but the model keeps only one at a time, so Record has the
 * options model work the analysis out again between them. What is read from the report therefore
 * depends on the run just before it.
 */
#include "calculators/core/analysis_report_print.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calculators/core/analysis_report_model.h"
#include "calculators/core/calc_texts.h"
#include "calculators/core/ifca_options_model.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"

namespace {

// The widths add up to 76, the length of the rule under the header. Change one and the rule has to
// follow.
constexpr int AnalysisCellWidths[6] = {6, 5, 15, 15, 20, 15};
// The text area's lines as it shows them 600 pixels wide.
constexpr size_t AnalysisSummaryWidth = 76;

// Fills up with blanks on the right. A text already at the width or beyond is kept whole, so
// whatever follows it on the line moves to the right.
std::string AnalysisPadded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The same with the blanks in front, for table cells: "1" in a width of 6 gets five blanks before
// it.
std::string AnalysisRight(const std::string& text, int width) {
    const size_t w = static_cast<size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

std::vector<std::string> AnalysisWrapped(const std::string& paragraph) {
    std::vector<std::string> lines;
    std::string rest = paragraph;
    while (rest.size() > AnalysisSummaryWidth) {
        // The search starts at index 76, one past the last character that fits, so a line of
        // exactly 76 characters followed by a blank is kept in full.
        size_t cut = rest.rfind(' ', AnalysisSummaryWidth);
        // A stretch without a blank is cut hard at the width. A blank only at the very start
        // counts as none, since cutting there would give an empty line.
        if (cut == std::string::npos || cut == 0) cut = AnalysisSummaryWidth;
        lines.push_back(rest.substr(0, cut));
        // The blank at the cut is dropped, while a hard cut loses no character.
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    // An empty paragraph skips the loop and still gives one empty line, which keeps the spacing
    // between the sentences.
    lines.push_back(rest);
    return lines;
}

const std::vector<std::string> AnalysisPlainOverview = {
    "Inflation is often the uncalculated factor when determining how long a lump",
    "sum of capital can provide a given amount of income.  This illustration ",
    "integrates inflation into the calculation of income from capital.",
    "",
    "The illustration assumes that a given lump sum of capital is available and",
    "that a specific amount of income will be required.  The income requirement",
    "will be indexed each year according to the assumed inflation rate so as to",
    "maintain the income at a current level of purchasing power",
    "",
    "Each year the income required for that year is subtracted from the investment",
    "capital.  After tax interest is then added to the remainder.  This interest",
    "plus remaining capital becomes the investment capital from which the next",
    "year's indexed income is drawn.",
    "",
    "While it is difficult to project the specific behavior of inflation and",
    "interest rates, there is a historic relationship between the two factors.",
    "On average, high inflation rates will produce high interest rates while low",
    "interest rates will produce low inflation rates.  While not always a good",
    "short term rule, it is an excellent long term forecast.  Essentially this",
    "means that the amount of time which capital will provide income will be",
    "basically unaffected by interest rates as long as appropriate consideration",
    "was given to inflation.  This has been done for you in this illustration.",
    "",
};

// 12 pitch, the agency and the print date.
void AnalysisPageTop(TPrintText& t) {
    t.Set12Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
}

}  // namespace

AnalysisReportPrint::AnalysisReportPrint(TPagePrinter& printer, CalculatorReportPage page, AnalysisReportModel& report,
                                         IfcaOptionsModel& options)
    : printer_(printer), page_(std::move(page)), report_(report), options_(options) {
    // Its headings, table cells and summary line up with blanks: a
    // proportional font would set them at different places.
    QFont fixed("Courier New");
    // The hint has Qt look for another typewriter font where Courier New is not installed.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    // A QFont sized in pixels reports a point size of -1, which must not be passed on.
    if (page_.font.pointSizeF() > 0) fixed.setPointSizeF(page_.font.pointSizeF());
    page_.font = fixed;
}

// Kind 0 is the income replacement text and any other kind the retirement text. Without detail
// both share the same plain text. The detailed texts end in a "Results" heading, under which
// PrintSummary puts the model's sentences.
std::vector<std::string> AnalysisReportPrint::OverviewLines(int kind, bool detailed) const {
    if (!detailed) return AnalysisPlainOverview;
    const TInfoRec& s = options_.Settings();
    // The same two settings serve both texts: the age is the breadwinner's for kind 0 and the
    // retirement age otherwise. The last year of income is age + time - 1, because the first year
    // counts: 20 years from 65 end at 84.
    const int time = s.xf_time, age = s.xf_age;
    if (kind == 0)
        return {
            "Should a breadwinner die, the financial impact for dependents is the loss of",
            "the breadwinner's income.  The following will explain the lump sum of money",
            "needed to create a replacement income for a period of time.  The preceeding",
            "illustration takes into account the two key factors affecting this process:",
            "",
            "  1.  Inflation requires an increasing income to maintain purchasing power.",
            "  2.  Return on investment (interest) will allow lump sum investment capital",
            "      to grow, thereby extending the time that an income can be produced",
            "",
            "The illustration was created based upon the following information:",
            "",
            "It was assumed that your gross (before tax) income is currently $" + options_.cbxGrossAnnualIncome,
            "\"Gross\" income is used as the return on investment assumption (interest) was",
            "based on \"before tax\" earnings.  From your gross income you now pay tax.  Your",
            "dependents will need to pay tax on investment income.  Predicting the",
            "difference between income and investment taxes can be difficult and will vary",
            "depending on the investments selected.  To simplify this illustration, before",
            "tax values have been used.",
            "",
            "Your determined income would be needed for " + std::to_string(time) + " years ",
            "(from your age " + std::to_string(age) + " to " + std::to_string(time + age - 1) + ").",
            "",
            "                        - - - - Results - - - -    ",
            "",
        };
    // Rounded to whole dollars before formatting, as the amount is shown without decimals.
    const std::string m = MoneyText::Amount(static_cast<double>(std::llround(s.xf_income)), 0);
    const int current = s.xr_age;
    return {
        "The purpose of a systematic program of retirement savings and investment is to",
        "create enough lump sum money to produce an adequate investment income for your",
        "retirement years.  To determine the lump sum money needed for retirement, you",
        "must first determine how much retirement income will be needed and how many",
        "years that income must last.  Based upon that information, the amount of",
        "annual contribution can be calculated.  This calculation takes into account",
        "the two key factors that affect the retirement saving process:",
        "",
        "  1.  Inflation, by the time you retire, will require you to have more",
        "      income than you would need if you were retiring today.  Inflation also",
        "      means you will need an increasing income through your retirement.",
        "",
        "  2.  Return on investment (interest/growth) will be added to your annual",
        "      contributions.  This will allow the lump sum retirement capital to",
        "      grow, thereby extending the time that an income can produced.",
        "",
        "The illustration was produced based upon the following information:",
        "",
        "It was assumed that you will need $" + m + " of retirement income.  $" + m,
        "is the \"today dollar\" value, meaning that the actual income needed must be",
        "larger to compensate for inflation.  In addition, it is assumed that this",
        "income will need to be indexed to offset inflation throughout retirement and",
        "to maintain the \"purchasing power\" of the income at the same $" + m + ".",
        "",
        "It was then determined that the income would be needed for a total " + std::to_string(time) + " years",
        "from your retirement age of " + std::to_string(age) + " to the final year of income at age " +
            std::to_string(age + time - 1) + ".  As",
        "you are currently " + std::to_string(current) + " years of age, you have a total of " +
            std::to_string(age - current) + " years in which to",
        "invest and achieve this retirement objective.",
        "",
        "                                   - - - - Results - - - -",
        "",
    };
}

// Kind 3 is tested first, so it gives the hypothetical note whatever `detailed` says. Kind 0 and
// the others differ only when detailed. Each note follows a blank line, a rule and another blank
// line.
std::vector<std::string> AnalysisReportPrint::FooterLines(int kind, bool detailed) {
    std::vector<std::string> lines = {"", std::string(72, '-'), ""};
    std::vector<std::string> text;
    if (kind == 3)
        text.assign(std::begin(HypotheticalNote), std::end(HypotheticalNote));
    else if (!detailed)
        text = {"Note: Every effort has been made to assure the accuracy of this information",
                "but we cannot guarantee accuracy and are not liable for errors or omissions"};
    else if (kind == 0)
        text = {"Note: This illustration is not intended to be a complete financial plan. You",
                "will need the assistance of your agent/broker/advisor to personally evaluate",
                "your assets and liabilities in order to determine how the need for replacement",
                "income relates to your total financial needs.  This illustration is NOT a",
                "prediction or guarantee of future inflation or investment returns."};
    else
        text = {"Note:  This illustration is not intended to be a complete retirement plan.",
                "You will require the assistance of our agent/broker/advisor to personally",
                "evaluate your needs for retirement income in relation to other retirement",
                "income you may be entitled to receive and other investment assets you may",
                "already have which can be used for your retirement planning.  This",
                "illustration is NOT a prediction or guarantee of future inflation or",
                "investment returns.  No attempt has been made to examine the taxability of",
                "investments or investment strategies and you will need the assistance of your",
                "agent/broker/advisor to explain all these matters"};
    lines.insert(lines.end(), text.begin(), text.end());
    return lines;
}

void AnalysisReportPrint::Render(TPrintText& t) {
    // Takes the text while it is still there, since NewPage clears it right after rendering.
    blocks_.push_back(t.TextOut());
    t.ClientTxtBlock(page_.client, page_.stateNum, pageNum_, pageNum_, page_.variableFontSize,
                     printer_.GetCanvasPosition(), &page_.font, ten_, twelve_, sixteen_);
}

void AnalysisReportPrint::NewPage(TPrintText& t) {
    // The order matters: the finished page is rendered under its own number and before its text is
    // cleared, and only then does the printer move on. Callers set the 12 pitch again for the new
    // page.
    Render(t);
    ++pageNum_;
    t.cls();
    printer_.NewPage();
}

void AnalysisReportPrint::PrintHeader(TPrintText& t) {
    const AnalysisReportModel& r = report_;
    AnalysisPageTop(t);
    t.LF();
    t.WrLnTxt(std::string(20, ' ') +
              (r.IsIncomeReplacement() ? "Income From Capital Analysis" : "Retirement Investment Analysis"));
    t.LF();
    t.WrLnTxt(AnalysisPadded(r.lbLabel1, 40) + r.lbLabel2);
    t.WrLnTxt(AnalysisPadded(r.lbInterestRate, 40) + r.lbInflationRate);
    // Each label is used only when its flag is set, because DoTaxLabels leaves old text in them
    // when there is no tax. The padding keeps the second label at column 40 even if the first is
    // missing.
    t.WrLnTxt(AnalysisPadded(r.indexShown ? r.lbIndex : "", 40) + (r.afterTaxShown ? r.lbAfterTax : ""));
    t.LF();
    t.WrLnTxt(std::string(76, '_'));
    t.LF();
}

// Prints the model's rows from `first` up to but not including `last`, under both heading lines,
// so a table continued on another page gets its headings again. A `last` beyond the end is cut to
// the rows there are.
void AnalysisReportPrint::PrintRows(TPrintText& t, size_t first, size_t last) {
    for (int kind = 0; kind < 2; ++kind) {
        std::string line;
        for (int c = 0; c < 6; ++c) line += AnalysisRight(report_.GetColumnHeading(c, kind), AnalysisCellWidths[c]);
        t.WrLnTxt(line);
    }
    t.LF();
    const auto& rows = report_.Rows();
    for (size_t i = first; i < last && i < rows.size(); ++i) {
        std::string line;
        for (size_t c = 0; c < 6; ++c) line += AnalysisRight(rows[i][c], AnalysisCellWidths[c]);
        t.WrLnTxt(line);
    }
}

void AnalysisReportPrint::PrintBody(TPrintText& t) {
    // Grid rows count the heading row; the grid's row i is the model's i - 1.
    const int gridRows = static_cast<int>(report_.Rows().size()) + 1;
    // Read before anything of the table is written: the test and the split below both count from
    // here.
    const int line = t.LineNum();
    if (gridRows + line < 56) {
        PrintRows(t, 0, report_.Rows().size());
        return;
    }
    const int split = std::max(54 - line, 0);
    PrintRows(t, 0, static_cast<size_t>(split));
    NewPage(t);
    t.Set12Pitch();
    PrintRows(t, static_cast<size_t>(split), report_.Rows().size());
}

void AnalysisReportPrint::PrintSummary(TPrintText& t) {
    const bool retirement = !report_.IsIncomeReplacement();
    AnalysisPageTop(t);
    t.LF();
    t.LF();
    t.WrLnTxt(retirement ? "Retirement/Income Investment Analysis - Summary" : "Income from Capital Analysis - Summary");
    t.LF();
    // Any kind but 0 and 3 selects the retirement texts in both OverviewLines and FooterLines.
    const int kind = retirement ? 2 : 0;
    // A retirement summary is detailed when its goal matches the capital of the income analysis;
    // an income summary goes by summaryEnabled.
    const bool detailed = retirement ? report_.Linked : report_.summaryEnabled;
    for (const std::string& line : OverviewLines(kind, detailed)) t.WrLnTxt(line);
    // The sentences belong under the "Results" heading, which only the detailed overview has.
    if (detailed)
        for (const std::string& paragraph : report_.Summary())
            for (const std::string& line : AnalysisWrapped(paragraph)) t.WrLnTxt(line);
    // Brings the note down the page, so that its place does not depend on how long the text above
    // is.
    t.LFToLineNum(60);
    for (const std::string& line : FooterLines(kind, report_.Linked)) t.WrLnTxt(line);
}

// entered_ is settled before the flag is raised, so it tells whether this object was the one to
// raise it. One made while printing is already under way gets false, and its destructor leaves the
// flag up for the outer one.
AnalysisPrinting::AnalysisPrinting(ProgramContext& context) : context_(context), entered_(!context.PrinterBusy) {
    context_.PrinterBusy = true;
}

AnalysisPrinting::~AnalysisPrinting() {
    if (entered_) context_.PrinterBusy = false;
}

int AnalysisReportPrint::Record() {
    // Starts afresh, so the same object can record again without keeping earlier pages.
    blocks_.clear();
    pageNum_ = 1;
    TPrintText t(printer_);
    printer_.BeginDoc();
    PrintHeader(t);
    if (report_.IsIncomeReplacement()) {
        PrintBody(t);
        t.LFToLineNum(50);
        for (const std::string& line : FooterLines(3, true)) t.WrLnTxt(line);
    } else {
        // Noted before any new run, since DoEasyRC changes CurrentHeadingToDo. It is needed again
        // at the end to know what to restore.
        const bool postOnScreen = report_.CurrentHeadingToDo == AnalysisReportModel::AfterRetirementTable;
        if (postOnScreen) {
            // The table before retirement is printed first, whichever one the window shows. The
            // report picks its table by WhichChart, so that is set ahead of each run.
            report_.WhichChart = 1;
            options_.DoEasyRC();
        }
        PrintBody(t);
        if (report_.prePostShown) {
            report_.WhichChart = 2;
            options_.DoEasyRC();
            t.LF();
            if (t.LineNum() + 3 > 54) {
                NewPage(t);
                t.Set12Pitch();
            }
            // Read after the second run, when the label holds the interest rate after retirement.
            t.WrLnTxt("  You Retire       Now " + report_.lbInterestRate);
            t.LF();
            PrintBody(t);
            // The second run left the report on the table after retirement. If the window had
            // shown the other one, it is worked out once more, so printing does not change what
            // the window shows.
            if (!postOnScreen) {
                report_.WhichChart = 1;
                options_.DoEasyRC();
            }
        }
    }
    if (report_.includeSummary) {
        NewPage(t);
        PrintSummary(t);
    }
    // The last page never passes through NewPage, so it has to be rendered here, before the
    // document ends.
    Render(t);
    printer_.EndDoc();
    // The number starts at 1 and goes up with each NewPage, so by now it is the count of pages.
    return pageNum_;
}
