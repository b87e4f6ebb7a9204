/*
 * Turns one run of the engine's calculator into everything the report shows. Both analyses take
 * the same path: run the engine, read its results back, round the capital or goal into the shared
 * settings, then build sentences, grid and labels. The grid rows are read from the engine year by
 * year, so they have to be filled after the run they belong to. CurrentHeadingToDo must be set
 * before FillRows, since it decides which engine columns are taken. WhichChart carries over from
 * one retirement run to the next and picks the table to build.
 */
#include "calculators/core/analysis_report_model.h"

#include <cmath>
#include <cstdio>

#include "calculators/core/calc_texts.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"

namespace {

// Sentences show whole dollars with thousands separators.
std::string NeedsDollars(double value) {
    // Rounding comes before the cut, which would otherwise just drop the cents: 1234.56 is rounded
    // to 1235, written "1,235.00", and loses its last three characters to give "1,235".
    std::string text = MoneyText::Amount(std::round(value), 2);
    return text.substr(0, text.size() - 3);
}

std::string NeedsRate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Halves round away from zero: 1234.567 becomes 123457 cents, then 1234.57. Both amounts that
// UpdateLinked compares pass through here.
double NeedsCents(double value) { return std::round(value * 100) / 100; }

struct NeedsYear {
    double value[5]{};
};

// Years count from 0, so the first row of an analysis is year 0 even though the grid prints it as
// 1.
NeedsYear NeedsCalcYear(int year) {
    NeedsYear y;
    Util::LocGetDisplayColumn(year, &y.value[0], &y.value[1], &y.value[2], &y.value[3], &y.value[4]);
    return y;
}

// Indexed by table, column and heading line. The tables must stay in the order of the Heading
// enum, because CurrentHeadingToDo is used directly as the first index.
const char* const NeedsHeadings[3][6][2] = {
    {{"", "Year"}, {"", "Age"}, {"Investment", "Capital"}, {"Income", "Required"}, {"Capital To", "Earn Interest"},
     {"After Tax", "Interest"}},
    {{"", "Year"}, {"", "Age"}, {"Present Value", "Deposits"}, {"Actual", "Deposits"}, {"Total Value", "of Investment"},
     {"Present Value", "of Investment"}},
    {{"", "Year"}, {"", "Age"}, {"Present Value", "Income"}, {"Actual", "Income"}, {"Investment", "Balance"},
     {"Present Value", "of Investment"}},
};

}  // namespace

std::string AnalysisReportModel::GetColumnHeading(int column, int kind) const {
    if (column < 0 || column > 5) return "";
    const auto& lines = NeedsHeadings[CurrentHeadingToDo][column];
    // Without tax the interest in the last income column is not "After Tax", so only "Interest"
    // remains of that heading.
    const std::string first = CurrentHeadingToDo == IncomeReplacementTable && column == 5 && IsTaxZero ? "" : lines[0];
    if (kind == 0) return first;
    if (kind == 1) return lines[1];
    return first + " " + lines[1];
}

void AnalysisReportModel::UpdateLinked() {
    // The capital comes from the income analysis and the goal from the retirement analysis. They
    // are doubles, so they are compared within a range instead of for equality. Call this again
    // whenever either setting changes.
    const double difference = settings_.xf_capital - settings_.xr_inv_goal;
    Linked = difference >= -0.01 && difference <= 0.01;
}

void AnalysisReportModel::DoTaxLabels(double rate, double tax) {
    // With no tax the two texts keep their old contents, so whoever shows them must look at the
    // flags first. DoEasyRC also relies on indexShown being false here to put the index rate in
    // that label.
    indexShown = afterTaxShown = tax != 0;
    if (tax == 0) return;
    lbIndex = "Tax Rate : " + NeedsRate(tax) + "%";
    // The tax is a percentage of the interest: a rate of 8 at 25% tax gives (1 - 0.25) * 8, shown
    // as "6.00%".
    lbAfterTax = "After Tax Int : " + NeedsRate((1 - tax / 100) * rate) + "%";
}

void AnalysisReportModel::FillRows(int count, int firstYear, int firstAge, int firstCalcYear) {
    // The income replacement columns follow their headings: capital at the
    // start of the year, income taken, capital left, interest on it.
    const bool income = CurrentHeadingToDo == IncomeReplacementTable;
    rows_.clear();
    // The printed year and the engine's year advance together but start apart: the table after
    // retirement may print 26 while it reads year 25. A count of zero or less leaves the grid
    // empty.
    for (int i = 0; i < count; ++i) {
        const NeedsYear y = NeedsCalcYear(firstCalcYear + i);
        GridRow row;
        row[0] = std::to_string(firstYear + i);
        row[1] = std::to_string(firstAge + i);
        // Income replacement skips engine value 2 and takes 0, 1, 3 and 4; the retirement tables
        // take 0 to 3. They land in columns 2 to 5, behind year and age.
        const int pick[4] = {0, 1, income ? 3 : 2, income ? 4 : 3};
        for (int c = 0; c < 4; ++c) row[static_cast<size_t>(c + 2)] = MoneyText::Amount(y.value[pick[c]], 2);
        rows_.push_back(row);
    }
}

void AnalysisReportModel::DoIncomeRC(double incomeNeeded, int breadwinnerAge, int numOfYearsRequired,
                                     double inflationRate, double interestRate, double taxRate) {
    Util::LocDoPvacIRC(incomeNeeded, numOfYearsRequired, inflationRate, interestRate, taxRate, SavedCapital,
                       SavedRemainingCapital, IRCMode);
    double capital = 0, goal = 0, income = incomeNeeded;
    int16_t years = static_cast<int16_t>(numOfYearsRequired);
    Util::LocGetIRCResults(&capital, &goal, &income, &years);

    settings_.xf_capital = NeedsCents(capital);
    // Keeps a later DoEasyRC from overwriting the capital just stored with its own goal.
    FromIFCAOptions = false;
    UpdateLinked();
    // From here on the number of years is the one read back from the engine, for the rows and the
    // sentences alike.
    SavedYearsToInvest = years;
    IsTaxZero = taxRate == 0;
    CurrentHeadingToDo = IncomeReplacementTable;
    FillRows(years, 1, breadwinnerAge, 0);

    // The sentences name what the grid's columns show: y0 and y1 are its
    // first two years (start capital, income, capital left, interest).
    const NeedsYear y0 = NeedsCalcYear(0), y1 = NeedsCalcYear(1);
    const std::string inflation = NeedsRate(inflationRate), dollars = NeedsDollars(income),
                      capitalText = NeedsDollars(capital);
    // Replaces the whole text. The empty entries are the blank lines between paragraphs, and the
    // printout keeps them.
    summary_ = {
        "Assuming " + inflation + "% inflation, and " + NeedsRate(interestRate) + "% earnings, it requires $" +
            capitalText + " to provide an annual indexed income of $" + dollars,
        "",
        "In the first year, $" + dollars + " would be taken from the $" + capitalText + " as income.  The remaining $" +
            NeedsDollars(y0.value[3]) + " would be invested.  $" + NeedsDollars(y0.value[3]) + " would then earn $" +
            NeedsDollars(y0.value[4]) + " providing $" + NeedsDollars(y1.value[0]) +
            " for the second year.  In the second year, $" + NeedsDollars(y1.value[1]) + " would be taken leaving $" +
            NeedsDollars(y1.value[3]) + " to be re-invested.",
        "",
        "$" + NeedsDollars(y1.value[1]) + " in the second year has the same purchasing power as $" + dollars +
            " in the first year (" + inflation + "% inflation).",
        "",
        "In the following illustration each year's income is indexed to keep pace with inflation.  After " +
            std::to_string(years) + " years there is just enough left for the final year of income",
    };
    lbLabel1 = "Initial Capital : $" + capitalText;
    lbLabel2 = "Initial Income : $" + dollars;
    lbInterestRate = "Interest Rate : " + NeedsRate(interestRate) + "%";
    lbInflationRate = "Inflation Rate : " + inflation + "%";
    DoTaxLabels(interestRate, taxRate);
    // The report also works with no options window set. This analysis has no index rate of its
    // own, so the inflation rate is passed in both places.
    if (options_)
        options_->SetAnalysePageValues(breadwinnerAge, inflationRate, interestRate, inflationRate, taxRate, capital,
                                       income, goal, years);
}

void AnalysisReportModel::DoEasyRC(int currentAge, int ageToRetire, int numYearsIncomeNeededFor,
                                   double annualIncomeToReceive, double inflationRate, double preInterestRate,
                                   double postInterestRate, double initialSavings, double indexRate, double taxRate) {
    int yearsToInvest = ageToRetire - currentAge;
    IsTaxZero = taxRate == 0;
    // These three are kept because DoEasyRCFromViewDetail is not given them and repeats the last
    // analysis with them.
    SavedNumYearsIncomeNeededFor = numYearsIncomeNeededFor;
    SavedAnnualIncomeToReceive = annualIncomeToReceive;
    SavedPostInterestRate = postInterestRate;

    Util::LocDoPvacERC(numYearsIncomeNeededFor, annualIncomeToReceive, inflationRate, preInterestRate,
                       postInterestRate, initialSavings, indexRate, taxRate, yearsToInvest, SavedPVInvestmentGoal,
                       SavedAnnualDeposit, ERCMode);
    double income = 0, inflated = 0, lumpSum = 0, deposit = 0, savings = 0, goal = 0;
    int16_t years = static_cast<int16_t>(yearsToInvest);
    Util::LocGetERCResults(&income, &inflated, &lumpSum, &deposit, &savings, &goal, &years);
    yearsToInvest = years;

    settings_.xr_inv_goal = NeedsCents(goal);
    // Works for one run only: the goal is copied over the capital, so the UpdateLinked below finds
    // no difference and sets Linked.
    if (FromIFCAOptions) {
        FromIFCAOptions = false;
        settings_.xf_capital = settings_.xr_inv_goal;
    }
    SavedYearsToInvest = yearsToInvest;

    const std::string retire = std::to_string(ageToRetire), inflation = NeedsRate(inflationRate),
                      inflatedText = NeedsDollars(inflated), lumpText = NeedsDollars(lumpSum),
                      depositText = NeedsDollars(deposit);
    summary_ = {
        "For you to retire at " + retire + " with an income of $" + NeedsDollars(income) +
            " in todays dollars, you will actually need an income of $" + inflatedText + " (this is based on " +
            inflation + "% inflation).",
        "",
        "To provide an indexed income of $" + inflatedText + " for " + std::to_string(numYearsIncomeNeededFor) +
            " years (until age " + std::to_string(ageToRetire + numYearsIncomeNeededFor - 1) +
            "), the lump sum of money needed at " + retire + " will be $" + lumpText + " ( based on " +
            NeedsRate(postInterestRate) + "% interest/growth).",
        "",
        "To accumlate $" + lumpText + " by age " + retire + ", you will need to make an annual contribution of $" +
            depositText + " in addition to your existing $" + NeedsDollars(savings) + " in savings (based on " +
            NeedsRate(preInterestRate) + "% interest/growth).",
        "",
        "The $" + depositText + " annual deposit will need to be increased each year by " + inflation +
            "% to keep up with inflation",
    };

    // Needs both settings from above, and has to come before the branch that reads Linked.
    UpdateLinked();
    // WhichChart says which table to build now, and each branch leaves behind the one the button
    // asks for next. The table before retirement moves on to 2 only when the analyses are linked;
    // the other goes back to 1. The caption likewise names the table to switch to, not the one
    // shown.
    if (WhichChart == 1) {
        CurrentHeadingToDo = BeforeRetirementTable;
        FillRows(yearsToInvest, 1, currentAge, 0);
        prePostShown = Linked;
        if (Linked) WhichChart = 2;
        prePostCaption = "Post Retirement";
        lbInterestRate = "Interest Rate : " + NeedsRate(preInterestRate) + "%";
        DoTaxLabels(preInterestRate, taxRate);
    } else {
        CurrentHeadingToDo = AfterRetirementTable;
        // Carries on where the first table ends: retiring at 65 from age 40 gives 25 years to
        // invest, so the first row is year 26, age 65, read from engine year 25.
        FillRows(numYearsIncomeNeededFor, yearsToInvest + 1, ageToRetire, yearsToInvest);
        WhichChart = 1;
        prePostCaption = "Pre Retirement";
        lbInterestRate = "Interest Rate : " + NeedsRate(postInterestRate) + "%";
        DoTaxLabels(postInterestRate, taxRate);
    }
    // The tax rate and the index rate share one label, and the index rate gets it only when there
    // is no tax.
    if (!indexShown) {
        lbIndex = "Index Rate : " + NeedsRate(indexRate) + "%";
        indexShown = true;
    }
    lbLabel1 = "Initial Investment : $" + MoneyText::Amount(savings, 2);
    lbLabel2 = "Annual Investment : $" + MoneyText::Amount(deposit, 2);
    lbInflationRate = "Inflation Rate : " + inflation + "%";
    if (options_)
        options_->SetAnalysePageValues(currentAge, inflationRate, preInterestRate, indexRate, taxRate, savings, deposit,
                                       goal, yearsToInvest);
}

void AnalysisReportModel::DoEasyRCFromViewDetail(int currentAge, int retireAge, double inflationRate,
                                                 double preInterestRate, double initialSavings, double indexRate,
                                                 double taxRate) {
    DoEasyRC(currentAge, retireAge, SavedNumYearsIncomeNeededFor, SavedAnnualIncomeToReceive, inflationRate,
             preInterestRate, SavedPostInterestRate, initialSavings, indexRate, taxRate);
}

// WhichChart was already moved on by the last DoEasyRC, so it is passed as it stands.
void AnalysisReportModel::btnPrePostClick() {
    if (options_) options_->DoEasyRCFromAnalysePage(WhichChart);
}
