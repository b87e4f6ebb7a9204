/*
 * Prints the calculators' reports: a title, explanatory sentences for two of the kinds, a
 * year-by-year table and closing notes. Record first has the model solve or prepare the figures,
 * then the body and table routines read them back from its _PVAC and write them into one
 * TPrintText block, which Render hands to the printer. The investment table may fill a page on the
 * way; it then renders that block itself, starts another and reports two pages. The three font
 * sizes are passed by reference through all of this, so both pages work on the same variables.
 */
#include "calculators/core/calculator_reports.h"

#include <utility>

#include "calculators/core/calc_texts.h"
#include "calculators/core/ifca_ria_model.h"
#include "engine/base/money_text.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"

namespace {

constexpr int ReportPageBreakLine = 78;

// The two width lists differ in columns 0 and 1 alone; from column 2 on they must stay equal for
// the amounts to keep the same places under both.
void ReportColumns(TPrintText& t) {
    t.SetRelativeColWidth(0, {100, 100, 475, 400, 475, 475, 350, 0, 0, 0});
    t.SetRelativeColWidth(1, {20, 130, 475, 400, 475, 475, 350, 0, 0, 0});
}

void BoldPercent(TPrintText& t, double rate) { t.WrBoldTxt(MoneyText::Amount(rate, 2), "%"); }

// "$1,234.56"; a negative amount in parentheses, "($1,234.56)", as the
// tables print it.
std::string Dollars(double amount) {
    // Bracketed gives a negative amount its own opening parenthesis, so that one is cut off and
    // written again before the dollar sign: "(1,234.56)" becomes "($1,234.56)".
    const std::string bracketed = MoneyText::Bracketed(amount);
    return bracketed.front() == '(' ? "($" + bracketed.substr(1) : "$" + bracketed;
}

void BoldDollars(TPrintText& t, double amount) { t.WrBoldTxt(Dollars(amount), ""); }

// Text between RightJustifyColN and EndRightJustifyColN belongs to the column, so each start needs
// its end. Italics are switched off again inside the pair, leaving the next cell upright.
void RightText(TPrintText& t, int column, const std::string& text, bool italic = false) {
    t.RightJustifyColN(column);
    if (italic) t.ItalicsOn();
    t.WrTxt(text);
    if (italic) t.ItalicsOff();
    t.EndRightJustifyColN();
}

void LeftText(TPrintText& t, int column, const std::string& text) {
    t.LeftJustifyColN(column);
    t.WrTxt(text);
}

// WriteAmount: one table cell, negative amounts in parentheses.
void WriteAmount(TPrintText& t, int column, bool italic, double value) {
    RightText(t, column, MoneyText::Bracketed(value), italic);
}

// The investment table's tax rate and after-tax interest, in right columns 4 and 5.
void InvestmentTaxItems(TPrintText& t, const std::string& taxRate, const std::string& afterTax) {
    // Both rates come as the model's texts, not as numbers. The tax rate gets its percent sign
    // here; the after-tax text is printed just as it is passed.
    t.RightJustifyColN(4);
    t.WrTxt("Tax Rate ");
    t.WrBoldTxt(taxRate, "%");
    t.EndRightJustifyColN();
    t.RightJustifyColN(5);
    t.WrTxt("After Tax Interest ");
    t.WrBoldTxt(afterTax, "");
    t.EndRightJustifyColN();
}

void ClosingLines(TPrintText& t, double inflation) {
    // The notes are placed from the end of the page, not from the last table row, so they stand at
    // the same height however many years were printed. Six line feeds back and one forward make
    // five lines of room, for the five written below: the .pl line, the PV note, a blank and the
    // two lines of the notice.
    t.EofPage();
    for (int i = 0; i < 6; ++i) t.RevLF();
    t.LF();
    t.WrLnTxt(".pl");
    t.ItalicsOn();
    t.WrTxt("PV - Present Value based upon " + MoneyText::Amount(inflation, 2) + "% inflation.");
    t.LF();
    t.ItalicsOff();
    t.LF();
    t.WrLnTxt(
        "This hypothetical report is not indicative of any security's performance and is based on "
        "information believed reliable. ");
    t.WrLnTxt("Future performance cannot be guaranteed and investment yields will fluctuate with market conditions");
    t.LFToLineNum(70);
}

const char* Title(CalculatorReport::Kind kind) {
    switch (kind) {
        case CalculatorReport::IncomeReplacement: return "Income Replacement";
        case CalculatorReport::CapitalIncomeAnalysis: return "Income From Capital Analysis";
        case CalculatorReport::RetirementCalculator: return "Retirement Calculator";
        // This kind leaves the switch for the return below it, which also gives the function a
        // result for a value outside the enumeration.
        case CalculatorReport::RetirementInvestment: break;
    }
    return "Retirement Investment Analysis";
}

}  // namespace

void CalculatorReport::Render(TPrintText& t, int pageNum, int pages, bool variableFontSize, int& ten, int& twelve,
                              int& sixteen) {
    // The text is kept before the block is rendered. Each call replaces it, so after a report of
    // two pages lastBlock_ holds the second page alone.
    lastBlock_ = t.TextOut();
    t.ClientTxtBlock(page_.client, page_.stateNum, pageNum, pages, variableFontSize, printer_.GetCanvasPosition(),
                     &page_.font, ten, twelve, sixteen);
}

int CalculatorReport::Record(Kind kind, IfcaRiaModel& model) {
    // The capital-income button prints the investment report when the two
    // analyses are linked.
    if (kind == CapitalIncomeAnalysis && model.AnalysesLinked()) kind = RetirementInvestment;
    // The figures are worked out before the document is begun, since the bodies and tables below
    // just read results. The kind may have been exchanged above, and the solver, title and table
    // all follow the new one; a linked capital income report is thus titled "Retirement Investment
    // Analysis".
    switch (kind) {
        case IncomeReplacement: model.PrepareIncomeReplacement(); break;
        case CapitalIncomeAnalysis: model.Pvac().SolveCapitalIncome(model.cbxIFCAChoice); break;
        case RetirementCalculator: model.PrepareRetirementCalculator(); break;
        case RetirementInvestment: model.SetRetirementFromPages(); break;
    }
    int ten = 10, twelve = 12, sixteen = 16;
    TPrintText t(printer_);
    printer_.BeginDoc();
    t.Set10Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    t.Set12Pitch();
    t.Center();
    t.BoldOn();
    t.WrTxt(Title(kind));
    t.LF();
    t.BoldOff();
    t.Set10Pitch();
    t.LF();
    // Only the investment table can raise this; the other reports go out as a single block.
    int pages = 1;
    switch (kind) {
        case IncomeReplacement:
            IncomeReplacementBody(t, model);
            WriteCapitalIncomeTable(t, model);
            break;
        case CapitalIncomeAnalysis: WriteCapitalIncomeTable(t, model); break;
        case RetirementCalculator:
            RetirementCalculatorBody(t, model);
            pages = WriteInvestmentTable(t, model, ten, twelve, sixteen);
            break;
        case RetirementInvestment: pages = WriteInvestmentTable(t, model, ten, twelve, sixteen); break;
    }
    // The last block is also the last page, so the count serves as its number: 1 of 1, or 2 of 2.
    // The variable font size is allowed here for a single page only. A second page is rendered
    // without it, with the sizes as the first page's rendering left them.
    Render(t, pages, pages, pages == 1 && page_.variableFontSize, ten, twelve, sixteen);
    printer_.EndDoc();
    return pages;
}

void CalculatorReport::IncomeReplacementBody(TPrintText& t, const IfcaRiaModel& model) {
    const _PVAC& pvac = model.Pvac();
    double start[2], paid[2], todays[2], left[2], interest[2];
    // The sentences tell the first two years, rows 0 and 1, and read true only if the rows follow
    // on from each other. With 100,000 of capital and 10,000 of income, row 0 should leave 90,000;
    // interest of 5,400 then makes row 1 start at 95,400.
    for (int i = 0; i < 2; ++i) pvac.GetCapitalIncomeRow(i, start[i], paid[i], todays[i], left[i], interest[i]);
    const double income = pvac.GetIncome();
    const double capital = pvac.GetCapital();
    t.WrTxt("Assuming ");
    BoldPercent(t, pvac.GetInflation());
    t.WrTxt(" inflation, and ");
    BoldPercent(t, pvac.GetPreRetirementRate());
    t.WrTxt(" earnings, it requires ");
    BoldDollars(t, capital);
    t.WrTxt(" to provide an annual indexed income of ");
    BoldDollars(t, income);
    t.WrLnTxt(".");
    t.LF();
    t.WrTxt("In the first year, ");
    BoldDollars(t, income);
    t.WrTxt(" would be taken from the ");
    BoldDollars(t, capital);
    t.WrTxt(" as income.  The remaining ");
    BoldDollars(t, left[0]);
    t.WrLnTxt(" would be invested which earns");
    BoldDollars(t, interest[0]);
    t.WrTxt(" providing ");
    BoldDollars(t, start[1]);
    t.WrTxt(" for the second year.  In the second year, ");
    BoldDollars(t, paid[1]);
    t.WrTxt(" would be taken leaving ");
    BoldDollars(t, left[1]);
    t.WrLnTxt(" to be re-invested.");
    t.LF();
    BoldDollars(t, paid[1]);
    t.WrTxt(" in the second year has the same purchasing power as ");
    BoldDollars(t, income);
    t.WrTxt(" in the first year (");
    BoldPercent(t, pvac.GetInflation());
    t.WrLnTxt(" inflation).");
    t.LF();
    t.WrLnTxt("In the following illustration each year's income is indexed to keep pace with inflation.");
    t.WrTxt("After ");
    t.WrBoldTxt(std::to_string(pvac.GetYears()), "");
    t.WrLnTxt(" years there is just enough left for the final year of income.");
    t.LF();
}

void CalculatorReport::RetirementCalculatorBody(TPrintText& t, const IfcaRiaModel& model) {
    const _PVAC& pvac = model.Pvac();
    double wanted, retirementIncome, lumpSum, deposit, savings, goal;
    int16_t savingsYears;
    // The call fills all seven results at once; savingsYears is needed for the call but not
    // printed.
    pvac.GetRetirementResults(wanted, retirementIncome, lumpSum, deposit, savings, goal, savingsYears);
    const int r = model.seRetirementAge;
    const int n = model.seNumYearsIncomeNeededFor;
    t.WrTxt("For you to retire at ");
    t.WrBoldTxt(std::to_string(r), "");
    t.WrTxt(" with an income of ");
    BoldDollars(t, wanted);
    t.WrTxt(" in today's dollars, you will actually need an income of ");
    BoldDollars(t, retirementIncome);
    t.WrTxt(" (based on ");
    BoldPercent(t, pvac.GetInflation());
    t.WrLnTxt(" inflation).");
    t.LF();
    t.WrTxt("To provide an indexed income of ");
    BoldDollars(t, retirementIncome);
    t.WrTxt(" for ");
    t.WrBoldTxt(std::to_string(n), "");
    t.WrTxt(" years (until age ");
    // The age in the last year of income, counting the retirement year as the first: retiring at
    // 65 with 25 years of income gives 65 + 25 - 1 = 89.
    t.WrBoldTxt(std::to_string(r + n - 1), "");
    t.WrTxt("), the lump sum of money needed at ");
    t.WrBoldTxt(std::to_string(r), "");
    t.WrLnTxt(" will");
    t.WrTxt("be ");
    BoldDollars(t, lumpSum);
    t.WrTxt(" (based on ");
    BoldPercent(t, pvac.GetPostRetirementRate());
    t.WrLnTxt(" interest/growth).");
    t.LF();
    t.WrTxt("To accumulate ");
    BoldDollars(t, lumpSum);
    t.WrTxt(" by age ");
    t.WrBoldTxt(std::to_string(r), "");
    t.WrTxt(", you will need to make an annual contribution of");
    t.WrBoldTxt("  ", Dollars(deposit));
    t.WrLnTxt(" in addition to your");
    t.WrTxt("existing ");
    BoldDollars(t, savings);
    t.WrTxt(" in savings (based on ");
    BoldPercent(t, pvac.GetPreRetirementRate());
    t.WrLnTxt(" interest/growth).");
    t.LF();
    t.WrTxt("The ");
    BoldDollars(t, deposit);
    t.WrTxt(" annual deposit will need to be increased each year by ");
    BoldPercent(t, pvac.GetInflation());
    t.WrLnTxt(" to keep up with inflation.");
}

void CalculatorReport::WriteCapitalIncomeTable(TPrintText& t, const IfcaRiaModel& model) {
    const _PVAC& pvac = model.Pvac();
    ReportColumns(t);
    t.WrLnTxt(".pl");
    t.WrTxt("Inflation ");
    BoldPercent(t, pvac.GetInflation());
    t.RightJustifyColN(3);
    t.WrTxt("Initial Capital ");
    BoldDollars(t, pvac.GetCapital());
    t.EndRightJustifyColN();
    t.RightJustifyColN(5);
    t.WrTxt("Initial Income ");
    BoldDollars(t, pvac.GetIncome());
    t.EndRightJustifyColN();
    t.LF();
    t.WrTxt("Interest  ");
    BoldPercent(t, pvac.GetPostRetirementRate());
    // The solver's number decides whether the tax items appear, but what is printed is the model's
    // text for them. Without tax the two columns stay empty on this line.
    if (pvac.GetTaxRate() != 0) {
        RightText(t, 3, "Tax Rate " + model.edTaxRate1 + "%");
        RightText(t, 5, "After Tax Rate " + model.IfcaAfterTaxValue);
    }
    t.LF();
    t.WrLnTxt(".pl");
    RightText(t, 2, "Initial");
    RightText(t, 3, "Income");
    RightText(t, 4, "Today's", true);
    RightText(t, 5, "Remaining Captial");
    t.LF();
    t.LF();
    LeftText(t, 0, "Year");
    LeftText(t, 1, "Age");
    RightText(t, 2, "Capital");
    RightText(t, 3, "Required");
    RightText(t, 4, "Dollars (PV)", true);
    RightText(t, 5, "To Invest");
    RightText(t, 6, "Interest");
    t.LF();
    t.LF();
    // Rows count from 0, years from 1, and the first row carries the retirement age itself: from
    // 65, row 0 prints year 1 and age 65, row 9 year 10 and age 74.
    for (int i = 0; i < pvac.GetYears(); ++i) {
        double start, paid, todays, left, interest;
        pvac.GetCapitalIncomeRow(i, start, paid, todays, left, interest);
        LeftText(t, 0, std::to_string(i + 1));
        LeftText(t, 1, std::to_string(model.seRetirementAge1 + i));
        WriteAmount(t, 2, false, start);
        WriteAmount(t, 3, false, paid);
        WriteAmount(t, 4, true, todays);
        WriteAmount(t, 5, false, left);
        WriteAmount(t, 6, false, interest);
        t.LF();
    }
    ClosingLines(t, pvac.GetInflation());
}

// Returns the number of pages used. When that is 2, the first has already been rendered and the
// block holds the second, which the caller still has to render.
int CalculatorReport::WriteInvestmentTable(TPrintText& t, const IfcaRiaModel& model, int& ten, int& twelve,
                                           int& sixteen) {
    const _PVAC& pvac = model.Pvac();
    // Decides the layout twice: with equal rates one "Interest" item serves the whole table,
    // otherwise the savings rate stands in the heading and the retirement rate where the income
    // years begin.
    const bool oneRate = pvac.GetPreRetirementRate() == pvac.GetPostRetirementRate();
    const bool taxed = pvac.GetTaxRate() != 0;
    int result = 1;
    ReportColumns(t);
    t.WrLnTxt(".pl");
    t.WrTxt("Initial Investment ");
    BoldDollars(t, pvac.GetCapital());
    // Column 3 ends where an initial investment of millions does: the
    // annual investment ends at column 4, over the tax rate.
    t.RightJustifyColN(4);
    t.WrTxt(" Annual Investment ");
    if (model.cbxRIAChoice == 3)
        t.WrBoldTxt("Varies", "");
    else
        BoldDollars(t, pvac.GetAnnualDeposit());
    t.EndRightJustifyColN();
    // A \xA0 escape takes in every hex digit that follows it, so a caption word beginning with A
    // to F must not come directly after one in the same literal. The R of "Rate" ends it.
    if (pvac.GetIndexRate() > 0) {
        t.RightJustifyColN(7);
        // The item ends at the right edge, in the heading's logo zone, where
        // the text wraps at a blank: fixed blanks keep it on one line.
        t.WrTxt("Index\xA0Rate\xA0");
        BoldPercent(t, pvac.GetIndexRate());
        t.EndRightJustifyColN();
    }
    t.LF();
    t.WrTxt("Inflation ");
    BoldPercent(t, pvac.GetInflation());
    t.RightJustifyColN(3);
    // Each branch closes column 3 itself, because the tax items open columns 4 and 5 and the pairs
    // must not overlap.
    if (oneRate) {
        t.WrTxt("Interest  ");
        BoldPercent(t, pvac.GetPostRetirementRate());
        t.EndRightJustifyColN();
    } else {
        t.WrTxt("Savings Interest  ");
        BoldPercent(t, pvac.GetPreRetirementRate());
        t.EndRightJustifyColN();
        if (taxed) InvestmentTaxItems(t, model.edTaxRate, model.RIAAfterTaxValue);
    }
    t.LF();
    t.WrLnTxt(".pl");
    RightText(t, 2, "Today's", true);
    RightText(t, 3, "Actual");
    RightText(t, 4, "Total Value");
    RightText(t, 5, "Present Value", true);
    t.LF();
    LeftText(t, 0, "Year");
    LeftText(t, 1, "Age");
    RightText(t, 2, "Dollars (PV)", true);
    RightText(t, 3, "Deposits");
    RightText(t, 4, "of Investment");
    RightText(t, 5, "of Investment", true);
    RightText(t, 6, "Interest");
    t.LF();
    const int savingsYears = pvac.GetSavingsYears();
    // Without linked analyses the table ends with the savings years, and the retirement heading
    // below is never reached.
    const int incomeYears = model.AnalysesLinked() ? pvac.GetIncomeYears() : 0;
    for (int i = 0; i < savingsYears + incomeYears; ++i) {
        // Tested before a row is begun, so a row is not split, and neither is the retirement
        // heading from the first income row, as both are written in the same pass.
        if (t.LineNum() == ReportPageBreakLine) {
            // The order matters: the full block is rendered on the current page, then the printer
            // moves on, and only then is the text cleared. The title and column captions are not
            // written again, so the second page goes straight on with the rows.
            Render(t, 1, 2, page_.variableFontSize, ten, twelve, sixteen);
            printer_.NewPage();
            t.cls();
            t.Set10Pitch();
            result = 2;
        }
        // One index runs through both phases. With 20 savings and 25 income years it goes from 0
        // to 44, and the heading comes before row 20, which prints year 21; someone aged 45 now is
        // 65 in that row.
        if (i == savingsYears) {
            t.WrLnTxt(".pl");
            t.Center();
            t.BoldOn();
            t.WrTxt("You retire and begin to draw an income");
            t.LF();
            t.BoldOff();
            t.LF();
            if (!oneRate) {
                t.RightJustifyColN(3);
                t.WrTxt("Retirement Interest  ");
                BoldPercent(t, pvac.GetPostRetirementRate());
                t.EndRightJustifyColN();
                // The tax rate is the same text as in the table's heading, but the after-tax value
                // is the one for the retirement years, not the one for savings.
                if (taxed) InvestmentTaxItems(t, model.edTaxRate, model.IfcaAfterTaxValue);
                t.LF();
            }
            t.WrLnTxt(".pl");
        }
        double presentDeposit, deposit, value, presentValue, interest;
        // The index is the same continuous one, not restarted at retirement, and is narrowed to
        // the 16 bits the call takes.
        pvac.GetDisplayColumn(static_cast<int16_t>(i), presentDeposit, deposit, value, presentValue, interest);
        LeftText(t, 0, std::to_string(i + 1));
        LeftText(t, 1, std::to_string(model.seAnalysisCurrentAge + i));
        WriteAmount(t, 2, true, presentDeposit);
        WriteAmount(t, 3, false, deposit);
        WriteAmount(t, 4, false, value);
        WriteAmount(t, 5, true, presentValue);
        WriteAmount(t, 6, false, interest);
        t.LF();
    }
    ClosingLines(t, pvac.GetInflation());
    return result;
}
