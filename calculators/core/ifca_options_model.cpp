/*
 * Turns the texts of the calculators' options window into numbers, has the income or retirement
 * analysis computed from them, and writes results back as texts. The numbers travel in the
 * ifcaria_ members: a Get method fills them, a Save method copies them to the settings record, and
 * a Do method passes them to the report, in that order. They come either from the calculator tabs'
 * own boxes (DoViewDetails) or from the analysis boxes (DoViewDetailsFromAnalysisPage), and
 * PageChange decides which. There are two sets of analysis boxes, whose age and rates are copied
 * across while amounts and years stay separate.
 */
#include "calculators/core/ifca_options_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calculators/core/analysis_report_model.h"
#include "calculators/core/calc_texts.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/spin_edit_model.h"
#include "frame/core/text_routines.h"

namespace {

// The platform's plain conversion: blanks around are allowed, nothing else.
double OptionsNumber(const std::string& text) {
    // std::from_chars skips no leading blanks, so they are cut off here. An empty or blank text
    // finds no first character and throws below.
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    double value = 0;
    if (first != std::string::npos) {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto result = std::from_chars(begin, end, value);
        // The whole text must be used up; without the second test "5x" would be read as 5.
        if (result.ec == std::errc() && result.ptr == end) return value;
    }
    throw ConversionError("'" + text + "' is not a valid floating point value");
}

int OptionsWhole(const std::string& text) { return TextToInteger(text); }

// Every amount box is read as it shows its amount: a typed amount lies
// between 0 and the box's highest, and a result keeps its sign and size.
double OptionsBoxAmount(const std::string& text) {
    const std::optional<double> value = CalcText::ShownAmount(text);
    if (!value) throw ConversionError("'" + text + "' is not a valid floating point value");
    return *value;
}

std::string OptionsAmount(double value) { return MoneyText::Amount(value, 2); }

// Fills only a text with no characters at all; one of blanks is left as it is.
void OptionsZeroIfEmpty(std::string& text, const char* fill = "0") {
    if (text.empty()) text = fill;
}

}  // namespace

// Indexed by the tab number in PageChange, so the order is that of the tabs.
const char* const IfcaOptionsModel::TabCaptions[4] = {"Income Replacement Calculator", "Easy Retirement Calculator",
                                                      "Income From Capital Analysis", "Retirement Investment Analysis"};
// The position is the value of cbxERCChoice: 0 solves for the deposits, 1 and 3 for the goal, 2
// for the initial amount. SetAnalysePageValues tests these numbers, so the order must not change.
const char* const IfcaOptionsModel::RetirementChoices[4] = {
    "Deposits from Goal (PV) and Initial", "Goal (PV) from Deposits and Initial", "Initial from Deposits and Goal",
    "Goal from Variable and Initial"};
// The position is the value of cbxIRCChoice: 0 solves for the income, 1 and 3 for the capital, 2
// and 4 for the time; 3 and 4 take a variable income.
const char* const IfcaOptionsModel::IncomeChoices[5] = {
    "Income From Capital and Time", "Capital From Income and Time", "Time From Capital and Income",
    "Capital From Variable Income and Time", "Time From Capital and Variable Income"};
const char* const HypotheticalNote[3] = {
    "This hypothetical report is not indicative of any security's performance and",
    "is based on information believed reliable. Future performance cannot be ",
    "guaranteed and investment yields will fluctuate with market conditions"};

IfcaOptionsModel::IfcaOptionsModel(TInfoRec& settings, AnalysisReportModel& report)
    : settings_(settings), report_(report) {
    // The report gets this object's address, so the model must stay in place as long as the report
    // uses it.
    report_.SetOptions(this);
    UpdateIRCLabels();
    UpdateERCLabels();
}

// Fills empty boxes before reading them, then works out both labels. An income of 60,000 at 70
// percent gives a replacement of 42,000, and other income of 10,000 leaves 32,000 net. The net
// amount is not held at 0: it turns negative when the other income is the larger one.
void IfcaOptionsModel::cbxGrossAnnualIncomeChange() {
    OptionsZeroIfEmpty(cbxGrossAnnualIncome);
    OptionsZeroIfEmpty(cbxPercentageForDependents);
    OptionsZeroIfEmpty(cbxOtherIncome);
    double percentage = OptionsBoxAmount(cbxPercentageForDependents);
    // The box is rewritten as well, so that it shows the percentage the labels were computed with.
    if (percentage > 100) {
        percentage = 100;
        cbxPercentageForDependents = "100";
    }
    // Both labels, and the analysis, read the amounts the boxes show.
    const double replacement = OptionsBoxAmount(cbxGrossAnnualIncome) * percentage / 100;
    lbReplacementIncome = OptionsAmount(replacement);
    lbNetReplacementForDependents = OptionsAmount(replacement - OptionsBoxAmount(cbxOtherIncome));
}

// The last three boxes are shared by both kinds of analysis, so their names depend on the tab: for
// the income tab, tab 0, the deposits box holds the income. The percentage alone gets its own
// limit and is written without separators.
AmountBoxRule IfcaOptionsModel::AmountRule(AmountBox box, int tab) {
    AmountBoxRule rule;
    const bool income = tab == 0;
    switch (box) {
        case AmountBox::GrossAnnualIncome: rule.field = "Gross Annual Income of Breadwinner"; break;
        case AmountBox::PercentageForDependents:
            rule.field = "Percentage of Income required by Dependents";
            rule.limit.highest = 100;
            rule.grouped = false;
            break;
        case AmountBox::OtherIncome: rule.field = "Other Income"; break;
        case AmountBox::AnnualIncomeToReceive: rule.field = "Annual Income"; break;
        case AmountBox::InitialSavings: rule.field = "Retirement Savings"; break;
        case AmountBox::Initial: rule.field = income ? "Initial Capital" : "Initial Investment"; break;
        case AmountBox::Deposits: rule.field = income ? "Income" : "Deposits"; break;
        case AmountBox::InvestmentGoal: rule.field = income ? "Remaining Capital" : "Investment Goal"; break;
    }
    return rule;
}

// Holds age plus years to at most 100 and the list to at most 66 entries. Age 30 offers 66 years,
// age 40 offers 60; at age 70 an entry of 40 years is cut to 30.
void IfcaOptionsModel::SetNumYearsRequiredItems() {
    const int age = cbxBreadwinnerAge.empty() ? 0 : OptionsWhole(cbxBreadwinnerAge);
    const int years = OptionsWhole(cbxNumYearsRequired);
    numYearsItems = std::min(66, 100 - age);
    if (age + years > 100) cbxNumYearsRequired = std::to_string(100 - age);
}

void IfcaOptionsModel::cbxBreadwinnerAgeChange() {
    OptionsZeroIfEmpty(cbxBreadwinnerAge);
    // With 99 as the highest age, at least one year is left below 100.
    if (OptionsWhole(cbxBreadwinnerAge) > 99) cbxBreadwinnerAge = "99";
    SetNumYearsRequiredItems();
}

void IfcaOptionsModel::cbxNumYearsRequiredChange() {
    OptionsZeroIfEmpty(cbxNumYearsRequired);
    const int age = cbxBreadwinnerAge.empty() ? 0 : OptionsWhole(cbxBreadwinnerAge);
    // The smallest of the entry, the years left to 100 and 66 wins: 50 years at age 60 become 40.
    const int years = std::min({OptionsWhole(cbxNumYearsRequired), 100 - age, 66});
    cbxNumYearsRequired = std::to_string(years);
    UpdateIRCLabels();
}

void IfcaOptionsModel::UpdateIRCLabels() {
    Label11 = "For the next " + cbxNumYearsRequired + " years, estimate the inflation rate";
    Label12 = "For the next " + cbxNumYearsRequired + " years, estimate the interest rate";
}

// The current age also goes to the analysis boxes. The retirement age is pulled up with it, so
// that the savings years in Label24 do not turn negative.
void IfcaOptionsModel::seCurrentAgeChange() {
    Ria().seAnalysisCurrentAge = seCurrentAge;
    if (seRetirementAge < seCurrentAge) seRetirementAge = seCurrentAge;
    UpdateERCLabels();
}

// The reverse of seCurrentAgeChange: here the retirement age was edited last, so it stands and the
// current age gives way.
void IfcaOptionsModel::seRetirementAgeExit() {
    if (seRetirementAge < seCurrentAge) seCurrentAge = seRetirementAge;
    UpdateERCLabels();
}

void IfcaOptionsModel::seNumYearsIncomeNeededForExit() {
    // The income may run to age 100 at most: retiring at 65 with 40 years entered leaves 35.
    if (seNumYearsIncomeNeededFor + seRetirementAge > 100) seNumYearsIncomeNeededFor = 100 - seRetirementAge;
    UpdateERCLabels();
}

// Label22 covers savings and income years together: from 40, retiring at 65 with 20 years of
// income, it says 45 years, and Label24 says 25. Two empty amount boxes are filled here too, so
// that GetIFCAVariables finds numbers in them.
void IfcaOptionsModel::UpdateERCLabels() {
    const std::string r = std::to_string(seRetirementAge), n = std::to_string(seNumYearsIncomeNeededFor);
    Label19 = "If you were " + r + " today, what annual income";
    Label21 = "From age " + r + " on, how many years";
    Label22 = "For the next " + std::to_string(seRetirementAge + seNumYearsIncomeNeededFor - seCurrentAge) +
              " years, estimate the inflation rate";
    Label24 = "For " + std::to_string(seRetirementAge - seCurrentAge) + " (savings) years, estimate the interest/growth rate";
    Label26 = "For " + n + " (income) years, estimate the interest/growth rate";
    OptionsZeroIfEmpty(cbxAnnualIncomeToReceive);
    OptionsZeroIfEmpty(cbxInitialSavings);
}

void IfcaOptionsModel::GetIRCVariables() {
    ifcaria_GrossAnnualIncome = OptionsBoxAmount(cbxGrossAnnualIncome);
    // Capped again here, so that the number used stays within 100 whatever the box still shows.
    ifcaria_PercentageForDependents = std::min(OptionsBoxAmount(cbxPercentageForDependents), 100.0);
    ifcaria_OtherIncome = OptionsBoxAmount(cbxOtherIncome);
    ifcaria_BreadwinnerAge = OptionsWhole(cbxBreadwinnerAge.empty() ? "0" : cbxBreadwinnerAge);
    ifcaria_NumYearsRequired = OptionsWhole(cbxNumYearsRequired);
    ifcaria_InflationRate = OptionsNumber(meIRCInflationRate);
    ifcaria_InterestRate = OptionsNumber(meIRCInterestRate);
    // The tax rate is 0 for a calculation from this tab; only GetAnalysePageValues reads one from
    // a box.
    ifcaria_TaxRate = 0;
}

// Reads the retirement tab and also runs the present-value calculation, so calling it does more
// than fill the members. An unreadable rate or amount throws before that calculation starts.
void IfcaOptionsModel::GetIFCAVariables() {
    ifcaria_CurrentAge = seCurrentAge;
    ifcaria_AgeToRetire = seRetirementAge;
    ifcaria_NumYearsIncomeNeededFor = seNumYearsIncomeNeededFor;
    ifcaria_IncomeToReceive = OptionsBoxAmount(cbxAnnualIncomeToReceive);
    ifcaria_InflationRate = OptionsNumber(meERCInflationRate);
    ifcaria_PreInterestRate = OptionsNumber(mePreRetirementIntRate);
    ifcaria_PostInterestRate = OptionsNumber(mePostRetirementIntRate);
    ifcaria_InitialSavings = OptionsBoxAmount(cbxInitialSavings);
    // This tab has no index rate of its own, so the income is indexed with inflation.
    ifcaria_IndexRate = ifcaria_InflationRate;
    ifcaria_TaxRate = 0;
    const std::string& years = analysis[0].cbxYearsToInvest;
    // The years come from the first set of analysis boxes; an empty box and anything below 2 count
    // as 2.
    const int savingsYears = std::max(2, years.empty() ? 2 : OptionsWhole(years));
    Util::LocDoPvacERC(ifcaria_NumYearsIncomeNeededFor, ifcaria_IncomeToReceive, ifcaria_InflationRate,
                       ifcaria_PreInterestRate, ifcaria_PostInterestRate, ifcaria_InitialSavings, ifcaria_IndexRate,
                       ifcaria_TaxRate, savingsYears, 0, 0, -1);
}

// Shares xf_age, xf_interest_rate and xr_inflation_rate with SaveERCVariablesToInfoRec: here they
// hold the breadwinner's age and the one interest rate, there the retirement age and the rate
// after retirement. Whichever of the two runs last decides what the record holds.
void IfcaOptionsModel::SaveIRCVariablesToInfoRec() {
    settings_.xf_age = static_cast<int16_t>(ifcaria_BreadwinnerAge);
    settings_.xf_time = static_cast<int16_t>(ifcaria_NumYearsRequired);
    settings_.xr_inflation_rate = ifcaria_InflationRate;
    settings_.xf_interest_rate = ifcaria_InterestRate;
    settings_.xr_GrossIncome = static_cast<float>(ifcaria_GrossAnnualIncome);
    settings_.xr_PercentIncome = static_cast<float>(ifcaria_PercentageForDependents);
    settings_.xr_OtherIncome = static_cast<float>(ifcaria_OtherIncome);
}

void IfcaOptionsModel::SaveERCVariablesToInfoRec() {
    settings_.xf_age = static_cast<int16_t>(ifcaria_AgeToRetire);
    settings_.xr_inflation_rate = ifcaria_InflationRate;
    settings_.xf_interest_rate = ifcaria_PostInterestRate;
    settings_.xr_interest_rate = ifcaria_PreInterestRate;
    settings_.xr_age = static_cast<int16_t>(ifcaria_CurrentAge);
    settings_.xr_init_investment = ifcaria_InitialSavings;
    settings_.xf_income = ifcaria_IncomeToReceive;
}

void IfcaOptionsModel::DoEasyRC() {
    report_.DoEasyRC(ifcaria_CurrentAge, ifcaria_AgeToRetire, static_cast<int16_t>(ifcaria_NumYearsIncomeNeededFor),
                     ifcaria_IncomeToReceive, ifcaria_InflationRate, ifcaria_PreInterestRate, ifcaria_PostInterestRate,
                     ifcaria_InitialSavings, ifcaria_IndexRate, ifcaria_TaxRate);
}

void IfcaOptionsModel::DoIncomeRC() {
    // The same amount as lbNetReplacementForDependents, taken from the numbers instead of the
    // label.
    report_.DoIncomeRC(ifcaria_PercentageForDependents / 100 * ifcaria_GrossAnnualIncome - ifcaria_OtherIncome,
                       ifcaria_BreadwinnerAge, ifcaria_NumYearsRequired, ifcaria_InflationRate, ifcaria_InterestRate,
                       ifcaria_TaxRate);
}

// Calculates from the calculator tab's own boxes. The numbers are read and saved and the report's
// mode is set before the calculation is started. On a tab that is neither income nor retirement,
// only the report's flags change.
void IfcaOptionsModel::DoViewDetails() {
    report_.summaryEnabled = report_.summaryChecked = true;
    report_.FromIFCAOptions = true;
    if (ActiveIsIncome()) {
        GetIRCVariables();
        SaveIRCVariablesToInfoRec();
        report_.IRCMode = 1;
        // This route starts with choice 1, capital from income and time, and so resets what was
        // chosen on the analysis page.
        cbxIRCChoice = 1;
        DoIncomeRC();
        report_.prePostShown = false;
    } else if (ActiveIsRetirement()) {
        GetIFCAVariables();
        SaveERCVariablesToInfoRec();
        report_.WhichChart = 1;
        report_.ERCMode = -1;
        cbxERCChoice = 0;
        DoEasyRC();
        report_.prePostShown = true;
    }
}

// The analysis boxes are used again only if the last calculation was of the same kind; otherwise
// they may hold the other kind's figures, and everything is rebuilt from the calculator tab. Going
// retirement, income, retirement runs DoViewDetails three times, while coming back to retirement
// with no income view between keeps the edited analysis values. activeTab is set first because the
// views ask which tab is active.
void IfcaOptionsModel::PageChange(int tab) {
    activeTab = tab;
    if (tab == EasyRetireTab) {
        if (ERCDoneOnce && !LastDoneWasIRC) {
            DoViewDetailsFromAnalysisPage();
        } else {
            ERCDoneOnce = true;
            DoViewDetails();
        }
        LastDoneWasIRC = false;
    } else if (tab == IncomeReplacementTab) {
        if (IRCDoneOnce && LastDoneWasIRC) {
            DoViewDetailsFromAnalysisPage();
        } else {
            IRCDoneOnce = true;
            DoViewDetails();
        }
        LastDoneWasIRC = true;
    }
    // The tab number indexes four captions, so it must lie between 0 and 3.
    caption = TabCaptions[tab];
}

void IfcaOptionsModel::DoViewDetailsFromAnalysisPage() {
    report_.summaryEnabled = false;
    if (ActiveIsRetirement()) DoEasyRCFromAnalysePage(1);
    else if (ActiveIsIncome()) DoIncomeRCFromAnalysePage();
}

void IfcaOptionsModel::DoEasyRCFromAnalysePage(int whichOne) {
    report_.summaryChecked = false;
    // Has to come before the save, which writes the members filled here. The income to receive and
    // the rate after retirement have no analysis box, so they are saved as GetIFCAVariables last
    // read them.
    GetAnalysePageValues();
    report_.WhichChart = whichOne;
    report_.ERCMode = cbxERCChoice;
    SaveERCVariablesToInfoRec();
    report_.DoEasyRCFromViewDetail(ifcaria_CurrentAge, ifcaria_AgeToRetire, ifcaria_InflationRate,
                                   ifcaria_PreInterestRate, ifcaria_InitialSavings, ifcaria_IndexRate, ifcaria_TaxRate);
}

void IfcaOptionsModel::DoIncomeRCFromAnalysePage() {
    report_.summaryChecked = false;
    report_.IRCMode = cbxIRCChoice;
    GetAnalysePageValues();
    SaveIRCVariablesToInfoRec();
    // Passes the income straight from the analysis box, where DoIncomeRC derives it from gross
    // income, percentage and other income.
    report_.DoIncomeRC(ifcaria_IncomeNeeded, ifcaria_BreadwinnerAge, ifcaria_NumYearsRequired, ifcaria_InflationRate,
                       ifcaria_InterestRate, ifcaria_TaxRate);
}

void IfcaOptionsModel::GetAnalysePageValues() {
    AnalysisBoxes& box = Ria();
    const int age = box.seAnalysisCurrentAge;
    // Between 2 and 66 years, then cut so that the analysis ends at age 100: 60 years at age 50
    // become 50. The second limit wins over the first, so age 99 gets 1 year.
    int years = std::clamp(OptionsWhole(box.cbxYearsToInvest.empty() ? "0" : box.cbxYearsToInvest), 2, 66);
    if (age + years > 100) years = 100 - age;
    ifcaria_InflationRate = OptionsNumber(box.meInflationRate);
    ifcaria_IndexRate = OptionsNumber(box.meIndexRate);
    ifcaria_TaxRate = OptionsNumber(box.meTaxRate);
    // All three amounts are read before the branches, so an unreadable one throws before the
    // report's saved values change.
    const double initial = OptionsBoxAmount(box.cbxInitial);
    const double goal = OptionsBoxAmount(box.cbxInvestmentGoal);
    const double deposits = OptionsBoxAmount(box.cbxDeposits);
    // The three boxes change their meaning with the tab: initial savings, goal and yearly deposit
    // for retirement, but capital, remaining capital and income for the income analysis.
    if (ActiveIsRetirement()) {
        report_.SavedPVInvestmentGoal = goal;
        report_.SavedAnnualDeposit = deposits;
        ifcaria_InitialSavings = initial;
        ifcaria_PreInterestRate = OptionsNumber(box.meInterestRate);
        // There is no box for the retirement age here, so it follows from the years: 40 and 25
        // years to invest give 65.
        ifcaria_AgeToRetire = age + years;
        ifcaria_CurrentAge = age;
    } else if (ActiveIsIncome()) {
        report_.SavedCapital = initial;
        report_.SavedRemainingCapital = goal;
        ifcaria_IncomeNeeded = deposits;
        ifcaria_InterestRate = OptionsNumber(box.meInterestRate);
        ifcaria_NumYearsRequired = years;
        ifcaria_BreadwinnerAge = age;
    }
}

void IfcaOptionsModel::EnableFourBoxes() { initialEnabled = depositsEnabled = goalEnabled = yearsEnabled = true; }

void IfcaOptionsModel::SetAnalysePageValues(int currentAge, double inflationRate, double interestRate,
                                            double indexRate, double taxRate, double initial, double deposits,
                                            double goal, int yearsToInvest) {
    AnalysisBoxes& box = Ria();
    box.seAnalysisCurrentAge = currentAge;
    DoRecalcRIA();
    box.meInflationRate = Util::GetMaskEditString(inflationRate);
    box.meInterestRate = Util::GetMaskEditString(interestRate);
    box.meIndexRate = Util::GetMaskEditString(indexRate);
    box.meTaxRate = Util::GetMaskEditString(taxRate);
    // Without tax the after-tax box is hidden and its text left as it was. With 8.00 interest and
    // 25.00 tax it shows 6.00.
    afterTaxShown = taxRate != 0;
    if (afterTaxShown) box.meAfterTax = Util::GetMaskEditString(interestRate * (1 - taxRate / 100));
    box.cbxInitial = OptionsAmount(initial);
    box.cbxDeposits = OptionsAmount(deposits);
    box.cbxInvestmentGoal = OptionsAmount(goal);
    box.cbxYearsToInvest = std::to_string(yearsToInvest);
    // Everything is enabled first, so that a box disabled by an earlier choice opens again; the
    // branches below then close the one box that is solved for.
    EnableFourBoxes();
    ircChoiceShown = !ActiveIsRetirement();
    ercChoiceShown = indexRateShown = ActiveIsRetirement();
    depositsShown = true;
    if (ActiveIsRetirement()) {
        report_.caption = "Retirement Investment Analysis - Results";
        lbInitialInvestment = "Initial Investment: ";
        lbDeposits = "Deposits";
        lbInvestmentGoal = "Investment Goal";
        lbYearsToInvest = "Years To Invest";
        // Choice 0 closes the deposits, 1 and 3 the goal, 2 the initial amount. Choice 3 hides the
        // deposits, since they vary by year and one box cannot show them. The years stay open for
        // retirement.
        depositsEnabled = cbxERCChoice != 0;
        goalEnabled = cbxERCChoice != 1 && cbxERCChoice != 3;
        initialEnabled = cbxERCChoice != 2;
        depositsShown = cbxERCChoice != 3;
    } else if (ActiveIsIncome()) {
        report_.caption = "Income From Capital Analysis - Results";
        lbInitialInvestment = "Initial Capital: ";
        lbDeposits = "Income: ";
        lbInvestmentGoal = "Remaining Capital: ";
        lbYearsToInvest = "Years Remaining";
        // Choices 1 and 3 close the capital, 0 the income, 2 and 4 the years. The variable incomes
        // of 3 and 4 hide the income box.
        initialEnabled = cbxIRCChoice != 1 && cbxIRCChoice != 3;
        depositsEnabled = cbxIRCChoice != 0;
        yearsEnabled = cbxIRCChoice != 2 && cbxIRCChoice != 4;
        depositsShown = cbxIRCChoice != 3 && cbxIRCChoice != 4;
    }
}

// Returns true for the two variable-income choices, and then nothing has been calculated yet:
// VariableEntryShown does that. For the other choices the result is already in the boxes when it
// returns false.
bool IfcaOptionsModel::IncomeChoiceClick() {
    EnableFourBoxes();
    if (cbxIRCChoice <= 2) depositsShown = true;
    depositsEnabled = cbxIRCChoice != 0;
    initialEnabled = cbxIRCChoice != 1 && cbxIRCChoice != 3;
    yearsEnabled = cbxIRCChoice != 2 && cbxIRCChoice != 4;
    if (cbxIRCChoice == 3 || cbxIRCChoice == 4) return true;
    DoIncomeRCCalc();
    return false;
}

void IfcaOptionsModel::VariableEntryShown() {
    depositsShown = false;
    DoIncomeRCCalc();
}

// The variable entries cover at most 56 years and do not go past age 100: at 40 the limit is 56,
// at 60 it is 40. An empty years box is passed on as 0.
VarEntryRequest IfcaOptionsModel::VarEntry() const {
    const std::string& years = analysis[1].cbxYearsToInvest;
    return {ActiveIsRetirement(), std::min(56, 100 - seCurrentAge), years.empty() ? 0 : OptionsWhole(years)};
}

// Only the capital and the remaining capital are read from the boxes here. Income, years and rates
// are the ifcaria_ members as they were last filled, so a Get method must have run before.
void IfcaOptionsModel::DoIncomeRCCalc() {
    // The income choice in hand solves for its disabled box: the analysis
    // tab's initial amount is the capital, its goal the remaining capital.
    const double income = ifcaria_PercentageForDependents / 100 * ifcaria_GrossAnnualIncome - ifcaria_OtherIncome;
    const double capitalIn = OptionsBoxAmount(Ria().cbxInitial);
    const double remainingIn = OptionsBoxAmount(Ria().cbxInvestmentGoal);
    Util::LocDoPvacIRC(income, ifcaria_NumYearsRequired, ifcaria_InflationRate, ifcaria_InterestRate, ifcaria_TaxRate,
                       capitalIn, remainingIn, cbxIRCChoice);
    // The income and the years start out as the values passed in; the call below receives the
    // addresses of all four.
    double capital = 0, remaining = 0, incomeOut = income;
    int16_t years = static_cast<int16_t>(ifcaria_NumYearsRequired);
    Util::LocGetIRCResults(&capital, &remaining, &incomeOut, &years);
    // The record gets the capital rounded to cents, 1,234.567 as 1,234.57.
    settings_.xf_capital = std::round(capital * 100) / 100;
    // The inflation rate is passed twice, the second time as the index rate.
    SetAnalysePageValues(ifcaria_BreadwinnerAge, ifcaria_InflationRate, ifcaria_InterestRate, ifcaria_InflationRate,
                         ifcaria_TaxRate, capital, incomeOut, remaining, years);
}

void IfcaOptionsModel::FillEmptyAnalysisBoxes() {
    AnalysisBoxes& box = Ria();
    OptionsZeroIfEmpty(box.cbxDeposits);
    OptionsZeroIfEmpty(box.cbxInvestmentGoal);
    OptionsZeroIfEmpty(box.cbxInitial);
    // 2 is the fewest years GetAnalysePageValues starts from, so an empty box gets it instead of
    // "0".
    OptionsZeroIfEmpty(box.cbxYearsToInvest, "2");
}

// The empty boxes must be filled first, because the recalculation reads them as numbers and an
// unreadable text throws.
void IfcaOptionsModel::cbxDeposits1Click() {
    FillEmptyAnalysisBoxes();
    DoViewDetailsFromAnalysisPage();
}

// Brings the second set's age and rates up to the first set's before GetIFCAVariables recalculates
// from the retirement tab.
void IfcaOptionsModel::DoRecalcIFCA() {
    FillEmptyAnalysisBoxes();
    RiaSetCommonValues1();
    GetIFCAVariables();
}

void IfcaOptionsModel::DoRecalcRIA() { RiaSetCommonValues(); }

namespace {

// Copies the age and the rates only. Amounts and years differ in meaning between the analyses and
// stay with their own set.
void OptionsCopyCommon(const IfcaOptionsModel::AnalysisBoxes& from, IfcaOptionsModel::AnalysisBoxes& to) {
    to.seAnalysisCurrentAge = from.seAnalysisCurrentAge;
    to.meInflationRate = from.meInflationRate;
    to.meInterestRate = from.meInterestRate;
    to.meIndexRate = from.meIndexRate;
    to.meTaxRate = from.meTaxRate;
    to.meAfterTax = from.meAfterTax;
}

}  // namespace

// From the second set to the first; RiaSetCommonValues1 goes the other way, so calling the wrong
// one overwrites the newer values.
void IfcaOptionsModel::RiaSetCommonValues() { OptionsCopyCommon(analysis[1], analysis[0]); }
void IfcaOptionsModel::RiaSetCommonValues1() { OptionsCopyCommon(analysis[0], analysis[1]); }

// Typing the point ends the two-digit whole part of a rate. At the start that part becomes "00";
// after one digit that digit moves to the units, so "80.50" with the caret at 1 becomes "08.50".
// At any other caret the digits stay.
void IfcaOptionsModel::RateDotKey(std::string& text, int caret) {
    while (text.size() < 2) text += ' ';
    if (caret == 0) {
        text.replace(0, 2, "00");
    } else if (caret == 1) {
        // The digit must be copied to the units before its old place is set to 0.
        text[1] = text[0];
        text[0] = '0';
    }
}

// Prepares the box before the typed key takes effect. Inserting into a text that is not at the
// full 10 characters changes nothing, except that a point cuts off what follows the caret.
// Otherwise the key is to overwrite: the character at the caret is selected, so that the key
// replaces it.
void IfcaOptionsModel::AmountKey(AmountEdit& edit, char key, bool insertFlag) {
    std::string& text = edit.text;
    int& caret = edit.caret;
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (insertFlag && text.size() != 10) {
        if (key == '.') text.erase(static_cast<size_t>(caret));
        edit.selectionLength = 0;
        return;
    }
    // At the end of a full box the caret steps back, so that the key replaces the last digit
    // instead of adding an eleventh character.
    if (text.size() == 10 && caret == 10) --caret;
    edit.selectionLength = 0;
    bool deleted = false;
    // A point or a separator at the caret drops the rest of the text. In "250,000" with the caret
    // at 3, the text becomes "250" and a typed 5 is then added to it.
    if (key == '.' || (caret < static_cast<int>(text.size()) && text[static_cast<size_t>(caret)] == ',')) {
        // Must be worked out before the erase, after which the caret stands at the end in either
        // case.
        deleted = caret < static_cast<int>(text.size());
        text.erase(static_cast<size_t>(caret));
    }
    Util::RemoveLZeros(text, caret);
    // A lone zero is cleared, so that the typed digit does not follow it.
    if (text == "0") {
        text.clear();
        caret = 0;
    }
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (!deleted && caret < static_cast<int>(text.size())) edit.selectionLength = 1;
}

// Moves the caret up to a separator, so that one more step passes it. In "250,000" going right
// from 2 gives 3, just before the comma, and going left from 4 gives 3 as well. Without a
// separator beside it, or at the ends of the text, the caret stays.
int IfcaOptionsModel::ArrowCaret(const std::string& text, int caret, bool right) {
    if (right && caret + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(caret + 1)] == ',') return caret + 1;
    if (!right && caret >= 1 && caret <= static_cast<int>(text.size()) && text[static_cast<size_t>(caret - 1)] == ',')
        return caret - 1;
    return caret;
}
