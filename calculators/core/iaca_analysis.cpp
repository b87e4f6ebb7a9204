/*
 * Works out what a stream of premium differences between two products grows to after tax, and lays
 * the result out as printed pages. The IacaAnalysis constructor does all the computing at once: it
 * walks the years, fills the rows, picks out the value at the summary age and then builds the
 * summary texts from it. IacaReport only reads a finished analysis: Record writes header, table,
 * summary and footer into one text block and breaks the page by the block's line number. Page
 * number, pitch values and kept page texts are members that Record resets, so one report object
 * can record again.
 */
#include "calculators/core/iaca_analysis.h"

#include <cmath>
#include <cstdio>

#include "calculators/core/calc_texts.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/trimmed_text.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"

namespace {

// No row is made past this age, even when the stored ending age is higher.
constexpr int IacaOldestAge = 99;
// The bands per product that the constructor walks; once a product has used them all, its premium
// is 0.
constexpr int IacaBandCount = 57;

double IacaStoredNumber(const char* field, size_t size) { return CalcText::ReadAmount(TrimmedField(field, size)); }

// NSpaces: n + 1 blanks, so that amounts of one width end in one column.
std::string IacaFill(int width, const std::string& amount) {
    // Even an amount wider than the column keeps one blank before it. "1,000.00" has 8 characters,
    // so at width 22 it gets 14 + 1 = 15 blanks.
    return std::string(static_cast<size_t>(std::max(width - static_cast<int>(amount.size()), 0) + 1), ' ');
}

void IacaRightCell(TPrintText& t, int column, const std::string& text) {
    t.RightJustifyColN(column);
    t.WrTxt(text);
    t.EndRightJustifyColN();
}

// The printed columns of the six grid cells.
constexpr int IacaBodyColumns[6] = {0, 4, 5, 6, 7, 8};
constexpr int IacaNameColumn = 4;
// The summary's right columns: the totals' captions end with "Premium 1",
// the amounts with "Premium 2".
constexpr int IacaSummaryCaptionColumn = 5;
constexpr int IacaSummaryAmountColumn = 6;

}  // namespace

// Keeps a reference to the settings record and also writes to it (see the premium bands below), so
// the record must outlive the analysis. A later change of the settings shows in the names and in
// Settings(), but not in the rows or rates, which are computed here once.
IacaAnalysis::IacaAnalysis(TInfoRec& settings, bool showSummary) : settings_(settings), showSummary_(showSummary) {
    interest_ = settings.xa_interest_rate;
    tax_ = settings.xa_tax_rate;
    // Tax takes its share of the interest, not of the capital: 5.00 interest at 25.00 tax leaves
    // 3.75.
    afterTax_ = (1 - tax_ / 100) * interest_;
    // The present cash value is the opening balance, so it earns interest from the first year on.
    double saved = IacaStoredNumber(settings.xa_present_CSV, sizeof settings.xa_present_CSV);
    const int age = settings.IACAClientInfo.ActualAge;
    int band[2] = {0, 0};
    // Both ends are included: from age 35 to an ending age of 65 there are 31 rows. An ending age
    // below the age gives no rows.
    for (int y = 0; y <= settings.xa_end_age - age; ++y) {
        if (age + y > IacaOldestAge) break;
        IacaYear row;
        row.year = y + 1;
        row.age = age + y;
        double premium[2];
        for (int p = 0; p < 2; ++p) {
            int& k = band[p];
            // A to-year is the last year of its band counted from 1, while y counts from 0. With a
            // to-year of 10, y == 10 is year 11, the first one past the band. The step is by one
            // band at a time, so the to-years have to ascend.
            if (k < IacaBandCount && y == settings.xa_to_year[p][k]) ++k;
            if (k >= IacaBandCount) {
                premium[p] = 0;
                continue;
            }
            // A to-year of 0 marks the end of the schedule. SaveIacaPremiumGrid clears only the
            // to-years of unused bands, so an old premium can still stand here and would be
            // charged if it were not zeroed before the read below.
            if (settings.xa_to_year[p][k] == 0) settings.xa_premium[p][k] = 0;
            premium[p] = settings.xa_premium[p][k];
        }
        row.premium1 = premium[0];
        row.premium2 = premium[1];
        row.difference = premium[0] - premium[1];
        // The difference is added before the interest, as premiums paid at the start of the year.
        // 1,000 saved and a difference of 200 at 5% after tax give 1,260. When product 2 costs
        // more, the difference is negative and the balance can fall below zero, and then grows as
        // a debt.
        saved = (1 + afterTax_ / 100) * (saved + row.difference);
        row.saved = saved;
        // A row holds the balance at the end of its year, which is the balance on reaching the
        // next age: summary age 65 takes the row of age 64. If no row matches, the summary value
        // stays 0.
        if (settings.xa_summ_age == age + y + 1) summaryValue_ = saved;
        years_.push_back(row);
    }
    // Has to follow the loop, because the texts use summaryValue_.
    DoRichEditBox();
}

std::vector<std::string> IacaAnalysis::HeaderRow() {
    return {"Year", "Age", "Premium 1", "Premium 2", "1 minus 2", "Premiums Saved"};
}

// Counts years from 0 without the header row; an index past the last year throws
// std::out_of_range.
std::vector<std::string> IacaAnalysis::Row(size_t i) const {
    const IacaYear& y = years_.at(i);
    return {std::to_string(y.year),       std::to_string(y.age),          MoneyText::Amount(y.premium1, 2),
            MoneyText::Amount(y.premium2, 2), MoneyText::Amount(y.difference, 2), MoneyText::Amount(y.saved, 2)};
}

std::string IacaAnalysis::CompanyAndProduct(int product) const {
    const TInfoRec& s = settings_;
    if (product == 0)
        return TrimmedField(s.xa_1_comp_name, sizeof s.xa_1_comp_name) + "  " + TrimmedField(s.xa_1_prod, sizeof s.xa_1_prod);
    return TrimmedField(s.xa_2_comp_name, sizeof s.xa_2_comp_name) + "  " + TrimmedField(s.xa_2_prod, sizeof s.xa_2_prod);
}

// The buffer holds 63 characters, and a longer caption is cut, not written past its end.
std::string IacaAnalysis::RateLabel(const char* caption, double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%.2f%%", caption, rate);
    return text;
}

void IacaAnalysis::DoRichEditBox() {
    summary_.clear();
    if (!showSummary_) return;
    const TInfoRec& s = settings_;
    cash1_ = IacaStoredNumber(s.xa_1_sum_CSV, sizeof s.xa_1_sum_CSV);
    cash2_ = IacaStoredNumber(s.xa_2_sum_CSV, sizeof s.xa_2_sum_CSV);
    const double c1 = cash1_, c2 = cash2_;
    // SummaryDifference and SummaryTotal read cash1_ and cash2_, so both must be set before this.
    const double difference = SummaryDifference();
    const double total = SummaryTotal();
    const std::string age = std::to_string(s.xa_summ_age);
    const std::string a1 = MoneyText::Amount(c1, 2), a2 = MoneyText::Amount(c2, 2);
    const std::string ad = MoneyText::Amount(difference, 2), as = MoneyText::Amount(summaryValue_, 2),
                      at = MoneyText::Amount(total, 2);
    const std::string product1 = TrimmedField(s.xa_1_prod, sizeof s.xa_1_prod);
    const std::string company1 = TrimmedField(s.xa_1_comp_name, sizeof s.xa_1_comp_name);
    const std::string product2 = TrimmedField(s.xa_2_prod, sizeof s.xa_2_prod);
    const std::string company2 = TrimmedField(s.xa_2_comp_name, sizeof s.xa_2_comp_name);
    // Cash values of 50,000 and 45,000 with 3,000 saved give a total of 5,000 - 3,000 = 2,000, in
    // favour of product 1. With 8,000 saved it is -3,000, in favour of product 2; the sentence
    // then swaps the names and prints the amount without its sign. A total of 0 names product 1.
    const bool firstAhead = total >= 0;
    // The fill widths make up for the different caption lengths: with a two-digit age the "LESS"
    // captions take 35 and 43 characters, and 35 + 22 = 43 + 14 = 57. If a caption changes, its
    // width has to change with it.
    summary_ = {
        "Should the policies be terminated at " + age + ", their cash values become an important cost difference "
        "consideration",
        "",
        "         Product 1 Cash Value at " + age + IacaFill(22, a1) + a1,
        "LESS     Product 2 Cash Value at " + age + IacaFill(22, a2) + a2,
        "                             Difference " + IacaFill(17, ad) + ad,
        "",
        "LESS     Premiums saved with interest at " + age + IacaFill(14, as) + as,
        "                       Total Difference " + IacaFill(17, at) + at,
        "",
        "Should the policies be cancelled at age " + age + ", the total cost advantage of " +
            (firstAhead ? product1 : product2) + " from " + (firstAhead ? company1 : company2) + " over " +
            (firstAhead ? product2 : product1) + " from " + (firstAhead ? company2 : company1) + " is " +
            MoneyText::Amount(std::fabs(total), 2) + ".",
    };
}

// Keeps the text first, so that Blocks() gets one entry for each page.
void IacaReport::Render(TPrintText& t) {
    blocks_.push_back(t.TextOut());
    t.ClientTxtBlock(page_.client, page_.stateNum, pageNum_, pageNum_, page_.variableFontSize,
                     printer_.GetCanvasPosition(), &page_.font, ten_, twelve_, sixteen_);
}

// The finished page is rendered while the block still holds its text and pageNum_ its number; only
// then are the counter raised, the block emptied and the next page begun.
void IacaReport::NewPage(TPrintText& t) {
    Render(t);
    ++pageNum_;
    t.cls();
    printer_.NewPage();
}

int IacaReport::Record(const IacaAnalysis& analysis, bool printSummary) {
    blocks_.clear();
    pageNum_ = 1;
    ten_ = 10, twelve_ = 12, sixteen_ = 16;
    TPrintText t(printer_);
    printer_.BeginDoc();
    PrintHeader(t, analysis);
    // Counts the column headings as row 0, so the years are rows 1 to rowCount - 1.
    const size_t rowCount = analysis.Years().size() + 1;
    const int line = t.LineNum();
    if (static_cast<int>(rowCount) + line >= 57) {
        // The split is at least 1, because PrintBody reads year r - 1 and a row 0 would wrap the
        // unsigned index.
        const size_t split = static_cast<size_t>(std::max(56 - line, 1));
        PrintBody(t, analysis, split, 1);
        NewPage(t);
        PrintBody(t, analysis, rowCount, split);
    } else {
        PrintBody(t, analysis, rowCount, 1);
    }
    // Asking for the summary is not enough: an analysis built without it has no lines to print.
    if (printSummary && analysis.SummaryShown()) {
        if (t.LineNum() > 41 - static_cast<int>(analysis.SummaryLines().size())) NewPage(t);
        PrintSummary(t, analysis);
    }
    // Keeps the rule and the two lines of the note together on one page.
    if (t.LineNum() > 53) NewPage(t);
    PrintFooter(t);
    // NewPage renders only the pages before the last one, so the last is rendered here, before the
    // document ends.
    Render(t);
    printer_.EndDoc();
    return pageNum_;
}

void IacaReport::PrintHeader(TPrintText& t, const IacaAnalysis& analysis) {
    const TInfoRec& s = analysis.Settings();
    t.Set10Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    t.Set12Pitch();
    t.Center();
    t.BoldOn();
    t.WrTxt("Interest Adjusted Cost Analysis");
    t.BoldOff();
    t.LF();
    // A rule is drawn only where ".pl" begins its line: the pitch code
    // follows it, so it is not written out as text.
    t.WrLnTxt(".pl");
    t.Set10Pitch();
    // Columns 1 to 3 get no width, which is why the six cells use column 0 and columns 4 to 8. The
    // widths set here also serve PrintBody and PrintSummary, so the header has to be written
    // first.
    t.SetRelativeColWidth(0, {100, 0, 0, 0, 350, 475, 475, 400, 475, 100});
    t.SetRelativeColWidth(1, {20, 0, 0, 0, 350, 475, 475, 400, 475, 130});
    t.WrLnTxt("Prepared for: " + FieldText(s.IACAClientInfo.Name, sizeof s.IACAClientInfo.Name));
    t.WrLnTxt("Prepared by: " + FieldText(s.xagent_name, sizeof s.xagent_name));
    t.WrLnTxt("Face Amount: (1) " + MoneyText::Amount(s.IACAClientInfo.FaceAmount, 2) + "     (2) " +
              MoneyText::Amount(IacaStoredNumber(s.xa_2_face, sizeof s.xa_2_face), 2));
    // Left columns 1 to 3 stand at the margin, where the names would cover
    // the captions: they go to column 4, the first stop past them.
    t.WrTxt("Product 1: ");
    t.LeftJustifyColN(IacaNameColumn);
    t.WrTxt(analysis.CompanyAndProduct(0));
    t.RightJustify();
    t.WrTxt("Present CSV     " + MoneyText::Amount(IacaStoredNumber(s.xa_present_CSV, sizeof s.xa_present_CSV), 2));
    t.LF();
    t.WrLnTxt(".pl");
    t.WrTxt("Product 2: ");
    t.LeftJustifyColN(IacaNameColumn);
    t.WrTxt(analysis.CompanyAndProduct(1));
    t.LF();
    t.WrLnTxt(".pl");
    std::string rates = IacaAnalysis::RateLabel("Interest Rate: ", analysis.InterestRate()) + "  " +
                        IacaAnalysis::RateLabel("Tax Rate: ", analysis.TaxRate());
    // Without tax the after-tax rate equals the interest rate and is left out.
    if (analysis.AfterTaxShown()) rates += "  " + IacaAnalysis::RateLabel("After Tax Rate: ", analysis.AfterTaxRate());
    t.WrLnTxt(rates);
    t.WrLnTxt(".pl");
}

// rowCount is the row to stop before, not a number of rows from firstRow. The column headings are
// written on each call, so the second page of a split table has them too.
void IacaReport::PrintBody(TPrintText& t, const IacaAnalysis& analysis, size_t rowCount, size_t firstRow) {
    const std::vector<std::string> header = IacaAnalysis::HeaderRow();
    for (size_t c = 0; c < header.size(); ++c) IacaRightCell(t, IacaBodyColumns[c], header[c]);
    t.LF();
    t.LF();
    for (size_t r = firstRow; r < rowCount; ++r) {
        const std::vector<std::string> cells = analysis.Row(r - 1);
        for (size_t c = 0; c < cells.size(); ++c) IacaRightCell(t, IacaBodyColumns[c], cells[c]);
        t.LF();
    }
}

void IacaReport::PrintSummary(TPrintText& t, const IacaAnalysis& analysis) {
    t.WrLnTxt(".pl");
    for (const char* line : {
             "When comparing the rates of two different Life Insurance products it is",
             "important to take into consideration the \"time value\" or \"opportunity cost\"",
             "of money.  This comparison has done that for you. By taking the year by",
             "year difference in premium costs between two products and investing the",
             "difference at an assumed \"after tax\" rate of return, we can determine which",
             "premium paying method is more advantageous in any specific year.",
             "",
             "For this comparison, Product 2 has been measured against Product1.  The",
             "Difference column will show a positive value if Product 2 is less expensive",
             "than Product 1.  A positive value in the Premiums Saved with Interest column",
             "indicates a lower accumulating cost difference to the credit of Product 2.",
             "These values are to the credit of Product 1 where negative results occur.",
             "",
         })
        t.WrLnTxt(line);
    // The box lines up its amounts with blanks in a fixed font; the printed
    // font is proportional, so captions and amounts go to columns: the
    // captions by the product names, the totals' captions ending at the
    // first premium column, every amount ending at the second.
    const std::vector<std::string>& lines = analysis.SummaryLines();
    // Guards the fixed indexes below, the highest being 9.
    if (lines.size() < 10) return;
    const std::string age = std::to_string(analysis.Settings().xa_summ_age);
    t.WrLnTxt(lines[0]);
    t.WrLnTxt(lines[1]);
    for (int product = 0; product < 2; ++product) {
        if (product == 1) t.WrTxt("LESS");
        t.LeftJustifyColN(IacaNameColumn);
        t.WrTxt("Product " + std::to_string(product + 1) + " Cash Value at " + age);
        IacaRightCell(t, IacaSummaryAmountColumn, MoneyText::Amount(analysis.SummaryCashValue(product), 2));
        t.LF();
    }
    // These amounts come from the analysis as numbers, not from the box's texts, whose padding
    // blanks would not line up here.
    for (const auto& [caption, amount] :
         {std::pair{"Difference", analysis.SummaryDifference()}, {"Total Difference", analysis.SummaryTotal()}}) {
        IacaRightCell(t, IacaSummaryCaptionColumn, caption);
        IacaRightCell(t, IacaSummaryAmountColumn, MoneyText::Amount(amount, 2));
        t.LF();
    }
    t.WrLnTxt(lines[9]);
}

// Does not check for room itself; Record does that before the call.
void IacaReport::PrintFooter(TPrintText& t) {
    t.WrLnTxt(std::string(78, '_'));
    t.LF();
    t.WrLnTxt("NOTE: Every effort has been made to ensure the accuracy of this information");
    t.WrLnTxt("but we cannot guarantee accuracy and are not liable for errors or omissions.");
}
