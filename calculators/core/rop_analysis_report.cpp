/*
 * Writes the analysis as text into a TPrintText and renders it through the page printer. Record
 * goes from the input summary to the yearly table and then the closing notes, calling BreakBefore
 * ahead of blocks of notes so that they can move to a second page. The yearly figures come from
 * the engine's last calculation and not from the model, so the model's ComputeRate must have run
 * with the same values beforehand. The page number and the broken flag are shared by Record,
 * BreakBefore and Render, and are reset at the start of each recording.
 */
#include "calculators/core/rop_analysis_report.h"

#include <cstdio>

#include "calculators/core/calc_texts.h"
#include "calculators/core/rop_analysis_model.h"
#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/print_strings.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"

namespace {

// Opens and closes the right-justified column around one text, so no caller can leave it open for
// the next cell.
void RopRight(TPrintText& t, int column, const std::string& text) {
    t.RightJustifyColN(column);
    t.WrTxt(text);
    t.EndRightJustifyColN();
}

// A summary line: the caption at left column 1, "$" and the amount ending at
// column 3.
void RopFigure(TPrintText& t, const std::string& caption, double amount, bool starred, bool underlined = false) {
    t.LeftJustifyColN(1);
    t.WrTxt(caption);
    t.RightJustifyColN(3);
    // UnderLine is called on both sides of the amount, which confines it to the figure and leaves
    // the caption plain.
    if (underlined) t.UnderLine();
    t.WrTxt("$" + MoneyText::Amount(amount, 2));
    if (underlined) t.UnderLine();
    t.EndRightJustifyColN();
    // The stars point to the "**" note near the end of the report. They have the narrow column 4
    // to themselves, so the amounts in column 3 stay aligned.
    if (starred) RopRight(t, 4, "**");
    t.LF();
}

// Two characters, a blank before one digit.
std::string RopTwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", value);
    return text;
}

// Gives the number without a sign, since the sentences that use it add "%" themselves.
std::string RopPercent(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", rate);
    return text;
}

// The lines are broken by hand in the caller's list; the extra line feed leaves a blank line after
// the paragraph.
void RopParagraph(TPrintText& t, std::initializer_list<const char*> lines) {
    for (const char* line : lines) t.WrLnTxt(line);
    t.LF();
}

}  // namespace

// Keeps the text before it goes to the printer. On a two-page report the second call overwrites
// the first, so LastBlock then holds page two.
void RopAnalysisReport::Render(TPrintText& t, int pages) {
    lastBlock_ = t.TextOut();
    t.ClientTxtBlock(page_.client, page_.stateNum, pageNum_, pages, page_.variableFontSize,
                     printer_.GetCanvasPosition(), &page_.font, ten_, twelve_, sixteen_);
}

void RopAnalysisReport::BreakBefore(TPrintText& t, int lines) {
    if (broken_ || t.LineNum() + lines <= LastLine) return;
    // The finished page is rendered while pageNum_ is still 1, so it goes out as page 1 of 2.
    // Raising the number first would label it as the second page.
    Render(t, 2);
    broken_ = true;
    pageNum_ = 2;
    t.cls();
    printer_.NewPage();
    t.Set12Pitch();
    // The second page repeats only the page heading, not the title or the column captions.
    t.RightJustify();
    t.WrTxt("Page $4$ " + Util::GetPrintString(page_.french, PS_OF) + " $5$");
    t.LF();
    t.Set10Pitch();
}

int RopAnalysisReport::Record(const RopAnalysisModel& model) {
    // Reset here so that the same object can record again after a report that ran to two pages.
    pageNum_ = 1;
    broken_ = false;
    ten_ = 10, twelve_ = 12, sixteen_ = 16;
    const int years = model.ReturnYears();
    const double difference = model.Difference();
    // Formatted once, so that both sentences quoting the rate show the same figure.
    const std::string rate = RopPercent(model.Rate());
    TPrintText t(printer_);
    printer_.BeginDoc();
    t.SetRelativeColWidth(0, {200, 300, 600, 400, 60, 500, 0, 0, 0, 0});
    t.SetRelativeColWidth(1, {200, 300, 600, 400, 60, 500, 0, 0, 0, 0});
    t.Set10Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    t.LF();
    t.WrTxt("Return of Premium Analysis - Summary");
    t.RightJustify();
    t.WrTxt("Page $4$ " + Util::GetPrintString(page_.french, PS_OF) + " $5$");
    t.LF();
    t.LF();
    RopParagraph(t, {"The purpose of this calculation is to demonstrate the effective \"rate of return\" or the "
                     "\"interest rate\" that you would have to earn in order",
                     "to duplicate the benefits provided by the Return of Premium feature offered in the level term "
                     "insurance policy."});
    RopParagraph(t, {"The assumption made by this analysis is that you have two options:"});
    RopParagraph(t, {"1.  Purchase a basic level term policy which provides no Return of Premiums if you cancel the "
                     "policy."});
    RopParagraph(t, {"2.  Pay more in order to obtain a Return of Premium product which will refund premiums at the "
                     "end of the initial level period."});

    RopFigure(t, "Premium including Return of Premium feature", model.PremiumWithFeature(), true);
    // Underlined like the last line of a written subtraction: 2,000.00 less 1,000.00, with the
    // difference of 1,000.00 on the next line.
    RopFigure(t, "Basic policy Premium", model.BasicPremium(), false, true);
    // Uses the level period, while the return line below uses the return years. The two can
    // differ, because the years can be changed on their own.
    RopFigure(t, "Difference in annual cost for " + RopTwoDigits(model.LevelPeriod()) + " years", difference, false);
    t.LF();
    RopFigure(t, "Return of Premium in " + RopTwoDigits(years) + " Years", model.TotalReturned(), true);
    t.LF();

    // The goal is the total the agent typed, the figure the rate was solved for.
    t.WrLnTxt("To determine the effective rate of return we will assume that the $" + MoneyText::Amount(difference, 2) +
              " per year is placed into an outside investment with the objective");
    t.WrTxt("of generating $" + MoneyText::Amount(model.TotalReturned(), 2) + " **.  ");
    t.WrLnTxt("In order to do that, the outside investment would need to hypothetically provide you with a " + rate +
              "% annually");
    RopParagraph(t, {"compounded rate of return.  The following will show the year by year results which confirm the "
                     "rate of return."});

    RopRight(t, 0, "Year");
    RopRight(t, 1, "Age");
    RopRight(t, 2, "Actual Deposit");
    RopRight(t, 3, "Interest");
    RopRight(t, 5, "Outside Investment Value");
    t.LF();
    // With 0 years the table has its headings and no rows.
    for (int i = 1; i <= years; ++i) {
        double presentDeposit = 0, deposit = 0, value = 0, accumulated = 0, interest = 0;
        // The engine counts years from 0, the table from 1. All five values have to be fetched,
        // but only the deposit, the interest and the accumulated value are printed.
        Util::LocGetDisplayColumn(i - 1, &presentDeposit, &deposit, &value, &accumulated, &interest);
        RopRight(t, 0, std::to_string(i));
        // The age at the start of the year: from age 30, year 1 shows 30 and year 20 shows 49.
        RopRight(t, 1, std::to_string(model.Age() + i - 1));
        RopRight(t, 2, MoneyText::Amount(deposit, 2));
        RopRight(t, 3, MoneyText::Amount(interest, 2));
        // Column 4 is skipped, as in the headings; it is the narrow one that holds the stars in
        // the summary.
        RopRight(t, 5, MoneyText::Amount(accumulated, 2));
        t.LF();
    }
    t.LF();

    BreakBefore(t, 5);
    t.WrBoldTxt("IMPORTANT NOTE:  ", "");
    t.WrLnTxt("THIS IS NOT AN ILLUSTRATION OF INSURANCE POLICY VALUES.");
    RopParagraph(t, {"This hypothetical report is not indicative of any security's performance and is based on "
                     "information believed reliable. Future performance",
                     "cannot be guaranteed and investment yields will fluctuate with market conditions"});
    RopParagraph(t, {"**  It is highly recommended that you obtain a company generated Return of Premium policy "
                     "illustration in order to confirm the contractual",
                     "values that are in your Return of Premium policy."});
    BreakBefore(t, 7);
    RopParagraph(t, {"When examining a Return of Premium feature there are other issues which you need to explore. "
                     "For example:"});
    BreakBefore(t, 3);
    RopParagraph(t, {"1.  If you die before the end of the level payment period your beneficiary will receive the "
                     "death benefit, but what happens to the additional",
                     "money that you were paying for the Return of Premium feature? **   Many policies pay nothing "
                     "additional on death despite the fact that you ",
                     "paid extra money for the feature.  If that is the case you would have been further ahead with "
                     "the basic policy."});
    BreakBefore(t, 5);
    RopParagraph(t, {"2.  If you quit the policy before the end of the level period, there may be NO return of "
                     "premium whatsoever.  Some policies offer interim",
                     "Return of Premium values; others do not. **"});
    // With 0 lines asked for, this breaks only when the text has already passed the last line.
    BreakBefore(t, 0);
    t.WrLnTxt("3.  Taxation.  Part or all of the amount of your Return of Premium MAY BE tax-free. If so, in order "
              "to replicate a tax-free result outside the");
    t.WrTxt("Return of Premium policy you would need an \"after-tax\" rate of return of " + rate + "%.");
    t.WrLnTxt(" To achieve this, you would need an even higher \"before-tax\"");
    t.WrLnTxt("rate of return. The amount of that return would be based upon your personal income tax rate and the "
              "type of outside investment selected.");
    t.LFToLineNum(67);

    // The page count is known only now. If a break happened, page one was already rendered with a
    // count of 2, and this must agree with it.
    Render(t, broken_ ? 2 : 1);
    printer_.EndDoc();
    // Equals the number of pages recorded, since it is raised to 2 only by the break.
    return pageNum_;
}
