/*
 * Runs the income and retirement calculators and their two analysis pages without any widgets. Box
 * texts are read as numbers and copied into pvac_; a solver call then works out the quantity that
 * the chosen list entry leaves open, and the result goes back into its box, which is disabled or
 * replaced by a label. Several boxes on different pages hold the same years, ages, rates or
 * savings, so a change is copied across before ShowActivePage reruns the calculation of the page
 * in front. Inputs must be in pvac_ before a solve. Dialog requests are built from this state, and
 * the Apply methods write the answers back and solve again.
 */
#include "calculators/core/ifca_ria_model.h"

#include <algorithm>
#include <cmath>

#include "calculators/core/calc_texts.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "platform/ini_file.h"

namespace {

// Length of the yearly series, index 0 being year 1. It also fixes the ini keys, pv_0 to pv_99 and
// av_0 to av_99.
constexpr int IfcaRiaYearCount = 100;
// Rows of the settings record's deposit table used here; both the expanding and the compressing
// loop stop at this count.
constexpr int IfcaRiaStepCount = 57;
constexpr const char* PvacSection = "PVAC";

std::string RatePercent(double rate) { return MoneyText::Amount(rate, 2) + "%"; }

}  // namespace

// The position in this list is the value of cbxIFCAChoice, which IFCAUpdate switches on and hands
// to the solver, so the order must not change. Entries 3 and 4 work with an income that varies by
// year.
const char* const IfcaRiaModel::IfcaChoices[ChoiceCount] = {
    "Income From Capital and Time", "Capital From Income and Time", "Time From Capital and Income",
    "Capital From Variable Income and Time", "Time From Capital and Variable Income"};
// Indexed by cbxRIAChoice in the same way: UpdateRIA writes the result to deposits for 0, to the
// goal for 1 and 3, and to the initial investment for 2.
const char* const IfcaRiaModel::RiaChoices[RiaChoiceCount] = {
    "Deposits from Goal (PV) and Initial Investment", "Goal (PV) from Deposits and Initial Investment",
    "Initial Investment from Depostis and Goal", "Goal (PV) from Variable and Initial Investment"};

// Text that gives no amount counts as 0, so a half typed box never stops a calculation.
double IfcaRiaModel::Read(const std::string& text) { return CalcText::ShownAmount(text).value_or(0); }

void IfcaRiaModel::Open(char page, int clientAge) {
    // A breadwinner age of 0 marks the first opening; later openings keep the ages and years
    // already entered. A client aged 40 starts with retirement at 65, 19 income years and, below,
    // 65 - 40 = 25 years to invest.
    if (BreadwinnerAge == 0) {
        BreadwinnerAge = seCurrentAge = clientAge;
        SyncYears(19);
        seRetirementAge = 65;
    }
    if (seAnalysisCurrentAge == 0) seAnalysisCurrentAge = clientAge;
    if (clYearsToInvest == 0) clYearsToInvest = 65 - clientAge;
    // Set on each opening, so an index rate entered earlier gives way to the inflation rate.
    edIndexRate = edInflationRate;
    SelectPage(page);
}

// Only '7' and '8' change the page; with another character the current one stays and is just
// recalculated.
void IfcaRiaModel::SelectPage(char page) {
    if (page == '7') activePage = IncomeCalculatorPage;
    if (page == '8') activePage = RetirementCalculatorPage;
    IRCUpdateLabels();
    ERCTimeAdjustments();
    modeChange(activePage);
}

void IfcaRiaModel::FormShow(const IniFile& ini) {
    // While this flag is set IFCAUpdate returns at once, whereas the retirement side still solves
    // through cbxRIAChoiceChange.
    showing_ = true;
    for (int i = 0; i < IfcaRiaYearCount; ++i) {
        const std::string n = std::to_string(i);
        // The amount already in pvac_ goes along as the fallback for a key the ini file lacks.
        pvac_.SetPvAmount(i, ini.ReadFloat(PvacSection, "pv_" + n, pvac_.GetPvAmount(i)));
        pvac_.SetAmount(i, ini.ReadFloat(PvacSection, "av_" + n, pvac_.GetAmount(i)));
    }
    IFCAUpdate();
    cbxRIAChoiceChange();
    showing_ = false;
    // Starting points for RateExit, which proposes a new interest rate on the analysis pages only
    // when inflation differs from these.
    lastRiaInflation_ = Read(edInflationRate);
    lastIfcaInflation_ = Read(edInflationRate1);
}

// Writes under the keys FormShow reads. The writes are gathered in one batch, and the result of
// its Commit tells the caller whether saving worked.
bool IfcaRiaModel::FormHide(IniFile& ini) const {
    IniFile::Batch batch(ini);
    for (int i = 0; i < IfcaRiaYearCount; ++i) {
        const std::string n = std::to_string(i);
        ini.WriteFloat(PvacSection, "pv_" + n, pvac_.GetPvAmount(i));
        ini.WriteFloat(PvacSection, "av_" + n, pvac_.GetAmount(i));
    }
    return batch.Commit();
}

// The three years fields stand for one number, so code that changes one of them passes it through
// here. A call made while another is still running is dropped.
void IfcaRiaModel::SyncYears(int years) {
    Guard guard(syncingYears_);
    if (!guard.Entered()) return;
    NumYearsRequired = NumYearsRequired1 = seNumYearsIncomeNeededFor = years;
}

// With 25000 gross, 80 percent and 5000 other income, the replacement is 25000 * 80 * 0.01 = 20000
// and the net 15000. The net also becomes the income in pvac_, and the years of this page
// overwrite the other two years fields.
void IfcaRiaModel::IRCUpdateLabels() {
    const double replacement = Read(cbxGrossAnnualIncome) * Read(cbxPercentageForDependents) * 0.01;
    lbReplacementIncome = MoneyText::Amount(replacement, 2);
    pvac_.SetIncome(replacement - Read(cbxOtherIncome));
    lbNetReplacementForDependents = MoneyText::Amount(pvac_.GetIncome(), 2);
    SyncYears(NumYearsRequired);
    pvac_.SetYears(NumYearsRequired);
}

// Takes the capital page's boxes into pvac_, solves for the chosen quantity and shows the result.
// Nothing happens during FormShow or when a call arrives while one is running.
void IfcaRiaModel::IFCAUpdate() {
    if (showing_) return;
    Guard guard(updatingIfca_);
    if (!guard.Entered()) return;
    // All boxes are enabled first, so the one locked by the previous choice opens again before the
    // switch locks the new one.
    incomeEnabled = initial1Enabled = remaingCapEnabled = years1Enabled = true;
    pvac_.SetYears(NumYearsRequired1);
    pvac_.SetRemainingCapital(Read(cbxRemaingCap));
    pvac_.SetInflation(Read(edInflationRate1));
    const double post = Read(edPostInterestRate1);
    pvac_.SetInterestRate(post);
    // This page has one interest box for the payout years, so its rate serves both as the general
    // interest and as the post-retirement rate.
    pvac_.SetPostRetirementRate(post);
    pvac_.SetPreRetirementRate(Read(edPreInterestRate1));
    pvac_.SetTaxRate(Read(edTaxRate1));
    pvac_.SetCapital(Read(cbxInitial1));
    pvac_.SetIncome(Read(cbxIncome));
    incomeShown = timeShown = timeEditorShown = true;
    xferToGoalShown = cbxIFCAChoice >= 0 && cbxIFCAChoice <= 2;
    varIncomeShown = cbxIFCAChoice == 3 || cbxIFCAChoice == 4;
    // Reads what was set above, so each input has to be in pvac_ by now.
    pvac_.SolveCapitalIncome(cbxIFCAChoice);
    switch (cbxIFCAChoice) {
        case 0:
            cbxIncome = MoneyText::Amount(pvac_.GetIncome(), 2);
            incomeEnabled = false;
            break;
        case 1:
        case 3:
            cbxInitial1 = MoneyText::Amount(pvac_.GetCapital(), 2);
            initial1Enabled = false;
            incomeShown = cbxIFCAChoice == 1;
            break;
        case 2:
        case 4:
            // The years are the result here: a label replaces the editor, and SyncYears carries
            // them to the other pages, where they count as input from then on.
            TimeLabel = std::to_string(pvac_.GetYears());
            timeEditorShown = false;
            SyncYears(pvac_.GetYears());
            if (cbxIFCAChoice == 4) incomeShown = timeShown = false;
            break;
        default: break;
    }
}

// Keeps the retirement age from falling below the current age: 70 now and 65 for retirement gives
// 70. The calculator's age and income years then overwrite those of the analysis pages.
void IfcaRiaModel::ERCTimeAdjustments() {
    Guard guard(adjustingTime_);
    if (!guard.Entered()) return;
    seRetirementAge = std::max(seRetirementAge, seCurrentAge);
    seAnalysisCurrentAge = seCurrentAge;
    SyncYears(seNumYearsIncomeNeededFor);
    pvac_.SetIncomeYears(static_cast<int16_t>(seNumYearsIncomeNeededFor));
}

// Savings and initial investment are one amount in two boxes. This copies towards the analysis
// page without solving; UpdateRIA copies the other way.
void IfcaRiaModel::cbxInitialSavingsChange() { cbxInitial = CalcText::GroupedAmount(cbxInitialSavings); }

// Counterpart of IFCAUpdate for the investment page. The solver returns the missing amount, and
// the switch writes it into the box that belongs to the choice and locks that box.
void IfcaRiaModel::UpdateRIA() {
    Guard guard(updatingRia_);
    if (!guard.Entered()) return;
    cbxInitialSavings = CalcText::GroupedAmount(cbxInitial);
    pvac_.SetPreRetirementRate(Read(edPreInterestRate1));
    pvac_.SetInflation(Read(edInflationRate));
    pvac_.SetCapital(Read(cbxInitial));
    pvac_.SetAnnualDeposit(Read(cbxDeposits));
    pvac_.SetGoal(Read(cbxInvestmentGoal));
    pvac_.SetSavingsYears(clYearsToInvest);
    pvac_.SetIndexRate(Read(edIndexRate));
    pvac_.SetTaxRate(Read(edTaxRate));
    pvac_.SetIncome(Read(cbxIncome));
    initialEnabled = depositsEnabled = goalEnabled = true;
    depositsShown = riaTransferShown = true;
    const double solved = pvac_.SolveRetirement(cbxRIAChoice, cbxIFCAChoice);
    switch (cbxRIAChoice) {
        case 0:
            depositsEnabled = false;
            cbxDeposits = MoneyText::Amount(solved, 2);
            break;
        case 1:
            goalEnabled = false;
            cbxInvestmentGoal = MoneyText::Amount(solved, 2);
            break;
        case 2:
            initialEnabled = false;
            cbxInitial = MoneyText::Amount(solved, 2);
            break;
        // The goal is solved as for choice 1, but from the yearly deposits held in pvac_, so the
        // single deposit box is hidden.
        case 3:
            goalEnabled = false;
            riaTransferShown = depositsShown = false;
            cbxInvestmentGoal = MoneyText::Amount(solved, 2);
            break;
        default: break;
    }
}

// Turns steps of "up to year, amount" into one amount per year. Steps (5, 1000) and (10, 2000)
// give 1000 at index 0 to 4, 2000 at 5 to 9 and 0 after that. A step whose year is 0 ends the
// table, and years beyond the hundredth are cut off.
YearlyAmounts IfcaRiaModel::ExpandDepositSteps(const TInfoRec& settings) {
    YearlyAmounts values{};
    int year = 0;
    for (int step = 0; step < IfcaRiaStepCount && settings.xr_to_year[step] != 0; ++step) {
        for (; year < settings.xr_to_year[step] && year < IfcaRiaYearCount; ++year)
            values[static_cast<size_t>(year)] = settings.xr_var_money[step];
    }
    return values;
}

// The reverse of ExpandDepositSteps: neighbouring years with equal amounts become one step. Zeros
// at the end are left out, though at least one year is written, so a series of zeros gives the
// single step (1, 0).
void IfcaRiaModel::CompressDepositSteps(const YearlyAmounts& values, TInfoRec& settings) {
    int step = -1;
    int last = IfcaRiaYearCount;
    while (last > 1 && values[static_cast<size_t>(last - 1)] == 0) --last;
    for (int year = 0; year < last; ++year) {
        const double amount = values[static_cast<size_t>(year)];
        // The test for step < 0 comes first because year 0 has no year before it. Amounts are
        // compared in whole units, so 1000.20 and 1000.40 share a step, which keeps the later one.
        // Once the table is full, its last row takes in the remaining years.
        if (step < 0 || std::llround(amount) != std::llround(values[static_cast<size_t>(year - 1)]))
            step = std::min(step + 1, IfcaRiaStepCount - 1);
        settings.xr_to_year[step] = static_cast<int16_t>(year + 1);
        settings.xr_var_money[step] = amount;
    }
    // The 0 marks the end for ExpandDepositSteps; without it, rows left from a longer table would
    // be read again. A full table needs no mark because the loop there stops at the row count.
    if (step + 1 < IfcaRiaStepCount) {
        settings.xr_to_year[step + 1] = 0;
        settings.xr_var_money[step + 1] = 0;
    }
}

// Choice 3 switches to yearly deposits and loads them from the settings record, or zeros when
// there is none. The other choices go back to the single deposit box.
void IfcaRiaModel::cbxRIAChoiceChange() {
    if (cbxRIAChoice == 3) {
        depositsShown = false;
        varDepositsShown = true;
        const YearlyAmounts deposits = settings_ ? ExpandDepositSteps(*settings_) : YearlyAmounts{};
        for (int i = 0; i < IfcaRiaYearCount; ++i) pvac_.SetDeposit(i, deposits[static_cast<size_t>(i)]);
        pvac_.DiscountDeposits();
        // A first year of 0 is taken as no series entered, so the years to invest start from the
        // flat amount in the deposit box.
        if (pvac_.GetDeposit(0) == 0) {
            for (int i = 0; i < clYearsToInvest; ++i) pvac_.SetDeposit(i, Read(cbxDeposits));
            pvac_.DiscountDeposits();
        }
    } else {
        depositsShown = true;
        varDepositsShown = false;
    }
    UpdateRIA();
}

// Moves the retirement age and shortens or lengthens the income years so that the income ends at
// the same age. Age 40, retirement at 65 and 20 income years end at 85; with 30 years to invest,
// retirement becomes 70 and the income years 20 + 65 - 70 = 15. They never drop below 0.
void IfcaRiaModel::seYearsToInvestChange() {
    const int years = std::min(clYearsToInvest, IfcaRiaYearCount);
    const int oldRetirementAge = seRetirementAge;
    seRetirementAge = seAnalysisCurrentAge + years;
    SyncYears(std::max(0, seNumYearsIncomeNeededFor + oldRetirementAge - seRetirementAge));
    pvac_.SetIncomeYears(static_cast<int16_t>(seNumYearsIncomeNeededFor));
    ShowActivePage();
    UpdateRIA();
}

void IfcaRiaModel::seAnalysisCurrentAgeChange() {
    // Must come first: ERCTimeAdjustments copies seCurrentAge back into the analysis age and would
    // otherwise undo the change.
    seCurrentAge = seAnalysisCurrentAge;
    ERCTimeAdjustments();
}

// Callers that solve by themselves afterwards pass false, which saves a calculation with half the
// new values in place.
void IfcaRiaModel::NumYearsRequired1Change(bool fromControl) {
    SyncYears(NumYearsRequired1);
    pvac_.SetYears(NumYearsRequired1);
    if (fromControl) ShowActivePage();
    // Written after the recalculation because IFCAUpdate may have solved for the years and changed
    // them.
    TimeLabel = std::to_string(NumYearsRequired1);
    seNumYearsIncomeNeededFor = NumYearsRequired1;
}

// Brings ages, then the income labels, then the years in line before the page calculates. The page
// comes last because IRCUpdateLabels leaves its own net income in pvac_, which the two analysis
// pages replace with the income box.
void IfcaRiaModel::modeChange(int page) {
    activePage = page;
    seAnalysisCurrentAgeChange();
    IRCUpdateLabels();
    NumYearsRequired1Change(false);
    ShowActivePage();
}

void IfcaRiaModel::ShowActivePage() {
    switch (activePage) {
        case IncomeCalculatorPage: IRCUpdateLabels(); break;
        case CapitalIncomePage: IFCAUpdate(); break;
        case RetirementCalculatorPage: ERCTimeAdjustments(); break;
        case InvestmentAnalysisPage: UpdateRIA(); break;
        default: break;
    }
}

// Shows what is left of each interest rate after tax: 6 percent at 25 percent tax gives 6 - 6 * 25
// / 100 = 4.5. With a tax of 0 the display is hidden, and the old texts and the rates in pvac_
// stay as they were.
void IfcaRiaModel::taxOrInterestChange() {
    const double tax1 = Read(edTaxRate1);
    afterTaxShown = tax1 != 0;
    if (!afterTaxShown) return;
    const double post = Read(edPostInterestRate1);
    pvac_.SetPostRetirementRate(post);
    IfcaAfterTaxValue = RatePercent(post - post * tax1 / 100);
    const double pre = Read(edPreInterestRate1);
    pvac_.SetPreRetirementRate(pre);
    RIAAfterTaxValue = RatePercent(pre - pre * Read(edTaxRate) / 100);
}

// Returns the box itself and not a copy, so callers can write the formatted rate back through it.
// TaxRate leaves the switch and gets the final return.
std::string& IfcaRiaModel::RateText(Rate rate) {
    switch (rate) {
        case Rate::IRCInflation: return edIRCInflationRate;
        case Rate::IRCInterest: return edIRCInterestRate;
        case Rate::IFCAInflation: return edInflationRate1;
        case Rate::PostInterest1: return edPostInterestRate1;
        case Rate::TaxRate1: return edTaxRate1;
        case Rate::ERCInflation: return edERCInflationRate;
        case Rate::PreRetirement: return edPreRetirementIntRate;
        case Rate::PostRetirement: return edPostRetirementIntRate;
        case Rate::RIAInflation: return edInflationRate;
        case Rate::IndexRate: return edIndexRate;
        case Rate::PreInterest1: return edPreInterestRate1;
        case Rate::TaxRate: break;
    }
    return edTaxRate;
}

// Also a reference into the model, used for reading, for reformatting and for putting back an
// earlier text.
std::string& IfcaRiaModel::AmountText(Amount amount) {
    switch (amount) {
        case Amount::GrossAnnualIncome: return cbxGrossAnnualIncome;
        case Amount::PercentageForDependents: return cbxPercentageForDependents;
        case Amount::OtherIncome: return cbxOtherIncome;
        case Amount::Income: return cbxIncome;
        case Amount::Initial1: return cbxInitial1;
        case Amount::RemaingCap: return cbxRemaingCap;
        case Amount::AnnualIncomeToReceive: return cbxAnnualIncomeToReceive;
        case Amount::InitialSavings: return cbxInitialSavings;
        case Amount::Initial: return cbxInitial;
        case Amount::Deposits: return cbxDeposits;
        case Amount::InvestmentGoal: break;
    }
    return cbxInvestmentGoal;
}

// Unreadable text returns false before anything is changed. Otherwise the rate is copied to the
// twin box before the recalculation, since taxOrInterestChange reads both tax boxes. RateExit also
// calls this to refresh the after-tax figures when the interest changes.
bool IfcaRiaModel::TaxExit(Rate rate) {
    std::string& left = RateText(rate);
    const std::optional<double> tax = CalcText::ReadRate(left);
    if (!tax) return false;
    left = CalcText::Rate(*tax);
    // Both tax edits hold one rate.
    if (rate == Rate::TaxRate1)
        edTaxRate = edTaxRate1;
    else
        edTaxRate1 = edTaxRate;
    taxOrInterestChange();
    UpdateRIA();
    ShowActivePage();
    return true;
}

// Returns false and changes nothing when the text is no rate. An accepted rate is rewritten in the
// standard form before it is compared or copied.
bool IfcaRiaModel::RateExit(Rate rate) {
    if (rate == Rate::TaxRate1 || rate == Rate::TaxRate) return TaxExit(rate);
    std::string& text = RateText(rate);
    const std::optional<double> value = CalcText::ReadRate(text);
    if (!value) return false;
    text = CalcText::Rate(*value);
    // Interest is proposed three points above inflation, so 3 suggests 6. Only the inflation cases
    // below use it.
    const std::string proposed = CalcText::Rate(*value + 3);
    switch (rate) {
        case Rate::IRCInflation: edIRCInterestRate = proposed; break;
        case Rate::ERCInflation: edPreRetirementIntRate = edPostRetirementIntRate = proposed; break;
        case Rate::IFCAInflation:
            // Only a changed inflation brings a new proposal; passing through the box keeps an
            // interest rate the user typed.
            if (*value != lastIfcaInflation_) {
                edPostInterestRate1 = proposed;
                lastIfcaInflation_ = *value;
            }
            IFCAUpdate();
            break;
        case Rate::RIAInflation:
            // The index rate follows inflation each time this box is left, changed or not.
            edIndexRate = text;
            if (*value != lastRiaInflation_) {
                edPreInterestRate1 = proposed;
                lastRiaInflation_ = *value;
            }
            UpdateRIA();
            break;
        case Rate::IndexRate: UpdateRIA(); break;
        case Rate::PostInterest1:
            pvac_.SetPostRetirementRate(*value);
            // Run for its side effects: it recalculates the after-tax rates, the retirement side
            // and the active page.
            TaxExit(Rate::TaxRate1);
            break;
        case Rate::PostRetirement: pvac_.SetPostRetirementRate(*value); break;
        case Rate::PreInterest1:
            // The pre-retirement rate stands on two pages; this case and PreRetirement below keep
            // both texts equal.
            if (edPreRetirementIntRate != text) edPreRetirementIntRate = text;
            pvac_.SetPreRetirementRate(*value);
            UpdateRIA();
            break;
        case Rate::PreRetirement:
            if (edPreInterestRate1 != text) edPreInterestRate1 = text;
            break;
        default: break;
    }
    return true;
}

// The enum value is the key of the box; AmountLeave must use the same one for the entry to be
// matched.
void IfcaRiaModel::AmountEnter(Amount amount) { entry_.Enter(static_cast<int>(amount), AmountText(amount)); }

// Returns nothing when the amount is accepted, otherwise the message to show. A refused text is
// replaced by the earlier one if there is one, and the page is worked out again in both cases.
std::optional<std::string> IfcaRiaModel::AmountLeave(Amount amount, const std::string& shown) {
    const std::optional<AmountBoxEntry::Refusal> refusal = entry_.Leave(static_cast<int>(amount), Rule(amount), shown);
    if (!refusal) {
        AmountText(amount) = shown;
        AmountExit(amount);
        return std::nullopt;
    }
    // Worked out again, so that nothing of the refused text (or of what was
    // typed on the way to it) stays in force.
    if (refusal->earlier) AmountText(amount) = *refusal->earlier;
    Recalculate(amount);
    return refusal->message;
}

void IfcaRiaModel::AmountExit(Amount amount) {
    std::string& text = AmountText(amount);
    // Reformatted before the recalculation, so the mirrored boxes are built from the final text.
    text = Rule(amount).Shown(text);
    Recalculate(amount);
}

// Runs the calculation that uses the amount. Savings are only copied to the analysis page, and the
// annual income of the retirement calculator starts nothing here; PrepareRetirementCalculator
// picks it up later.
void IfcaRiaModel::Recalculate(Amount amount) {
    switch (amount) {
        case Amount::GrossAnnualIncome:
        case Amount::PercentageForDependents:
        case Amount::OtherIncome: IRCUpdateLabels(); break;
        case Amount::Income:
        case Amount::Initial1:
        case Amount::RemaingCap: IFCAUpdate(); break;
        case Amount::InitialSavings: cbxInitialSavingsChange(); break;
        case Amount::Initial:
        case Amount::Deposits:
        case Amount::InvestmentGoal: UpdateRIA(); break;
        default: break;
    }
}

const char* IfcaRiaModel::FieldName(Amount amount) {
    switch (amount) {
        case Amount::GrossAnnualIncome: return "Gross Annual Income of Breadwinner";
        case Amount::PercentageForDependents: return "Percentage of Income required by Dependents";
        case Amount::OtherIncome: return "Other Income";
        case Amount::Income: return "Income";
        case Amount::Initial1: return "Initial Capital";
        case Amount::RemaingCap: return "Remaining Capital";
        case Amount::AnnualIncomeToReceive: return "Annual Income";
        case Amount::InitialSavings: return "Retirement Savings";
        case Amount::Initial: return "Initial Investment";
        case Amount::Deposits: return "Deposits";
        case Amount::InvestmentGoal: break;
    }
    return "Investment Goal";
}

// The limit stays at the default of AmountBoxRule. AmountLeave, AmountExit and AmountError all
// take their rule from here, so they agree on what a box accepts.
AmountBoxRule IfcaRiaModel::Rule(Amount amount) {
    AmountBoxRule rule;
    rule.field = FieldName(amount);
    // A percentage is no money amount.
    rule.grouped = amount != Amount::PercentageForDependents;
    return rule;
}

std::optional<std::string> IfcaRiaModel::AmountError(Amount amount, const std::string& text) {
    const AmountBoxRule rule = Rule(amount);
    return CalcText::AmountRefusal(rule.field, text, rule.limit);
}

namespace {

// The grid over years 1 to years, its "Actual Value" choice naming the inflation.
EntryGridRequest GridRequest(const YearlyAmounts& values, double inflation, int years, int firstAge,
                             const char* caption) {
    EntryGridRequest request;
    request.values = values;
    request.inflation = inflation;
    request.actualValueCaption = "Actual Value at " + MoneyText::Amount(inflation, 2) + "% Inflation";
    request.maxYears = years;
    request.firstAge = firstAge;
    // One more than the years entered: 10 years give maxYears 10 and lastYear 11.
    request.lastYear = years + 1;
    request.caption = caption;
    return request;
}

}  // namespace

// The grid gets the amounts before inflation, with ages counted from the retirement age of the
// capital page. A choice outside the list gives an empty caption.
EntryGridRequest IfcaRiaModel::VarIncomeRequest() const {
    YearlyAmounts values{};
    for (int i = 0; i < IfcaRiaYearCount; ++i) values[static_cast<size_t>(i)] = pvac_.GetPvAmount(i);
    return GridRequest(values, Read(edInflationRate1), NumYearsRequired1, seRetirementAge1,
                       cbxIFCAChoice >= 0 && cbxIFCAChoice < ChoiceCount ? IfcaChoices[cbxIFCAChoice] : "");
}

void IfcaRiaModel::ApplyVarIncome(int maxYears, const YearlyAmounts& values) {
    NumYearsRequired1 = maxYears;
    NumYearsRequired1Change(false);
    for (int i = 0; i < IfcaRiaYearCount; ++i) {
        const double value = values[static_cast<size_t>(i)];
        // Compared as shown, with two decimals, so an amount the user left alone keeps its further
        // decimals and its inflated value.
        if (MoneyText::Amount(value, 2) == MoneyText::Amount(pvac_.GetPvAmount(i), 2)) continue;
        pvac_.SetPvAmount(i, value);
        // Needs the line above first, as the inflated amount is worked out from the value just
        // stored.
        pvac_.SetAmount(i, pvac_.GetInflatedPvAmount(i));
    }
    IFCAUpdate();
}

// Filled from the steps in the settings record and not from pvac_; without a record the grid
// starts with zeros.
EntryGridRequest IfcaRiaModel::VarDepositsRequest() const {
    return GridRequest(settings_ ? ExpandDepositSteps(*settings_) : YearlyAmounts{}, Read(edInflationRate),
                       clYearsToInvest, seAnalysisCurrentAge,
                       cbxRIAChoice >= 0 && cbxRIAChoice < RiaChoiceCount ? RiaChoices[cbxRIAChoice] : "");
}

void IfcaRiaModel::ApplyVarDeposits(int maxYears, const YearlyAmounts& values) {
    clYearsToInvest = maxYears;
    seYearsToInvestChange();
    for (int i = 0; i < IfcaRiaYearCount; ++i) {
        const double value = values[static_cast<size_t>(i)];
        if (value != pvac_.GetDeposit(i)) pvac_.SetDeposit(i, value);
    }
    // Stored as steps so that the next grid and the next switch to choice 3 find the same series.
    if (settings_) CompressDepositSteps(values, *settings_);
    UpdateRIA();
}

TransferValues IfcaRiaModel::XferToGoalRequest() {
    TransferValues dialog;
    dialog.caption = "Transfer Capital to Retirement Investment Goal";
    dialog.retirementAge = seRetirementAge1;
    dialog.label2 = "Current Age";
    dialog.spinValue = seAnalysisCurrentAge;
    dialog.years = clYearsToInvest;
    dialog.label3 = "Initial Investment";
    dialog.yearsShown = true;
    // Set when the dialog is prepared, not when it is confirmed. ApplyXferToGoal later measures
    // the shift of the income years from this retirement age.
    seRetirementAge = seRetirementAge1;
    dialog.comboText = cbxInitial;
    dialog.RecomputeYears();
    return dialog;
}

// Makes the capital needed the savings goal and solves for the deposits. The age goes in before
// the years, because seYearsToInvestChange adds the years to it; the solve that counts is the last
// call, when amounts and rates are in place.
void IfcaRiaModel::ApplyXferToGoal(const TransferValues& dialog) {
    cbxRIAChoice = 0;
    seAnalysisCurrentAge = dialog.spinValue;
    seAnalysisCurrentAgeChange();
    clYearsToInvest = dialog.years;
    seYearsToInvestChange();
    cbxInitial = CalcText::GroupedAmount(dialog.comboText);
    // The capital becomes the goal: both boxes write it alike.
    cbxInvestmentGoal = cbxInitial1 = CalcText::GroupedAmount(cbxInitial1);
    edInflationRate = edIndexRate = edInflationRate1;
    edPreInterestRate1 = edPostInterestRate1;
    activePage = InvestmentAnalysisPage;
    cbxRIAChoiceChange();
}

TransferValues IfcaRiaModel::RiaTransferRequest() const {
    TransferValues dialog;
    dialog.caption = "Income From Capital Analysis Transfer";
    dialog.label2 = "Years Income Required";
    // The age at which saving ends: 40 with 25 years to invest gives 65.
    dialog.retirementAge = seAnalysisCurrentAge + clYearsToInvest;
    dialog.spinValue = NumYearsRequired1;
    dialog.comboText = cbxRemaingCap;
    dialog.yearsShown = false;
    dialog.label3 = "Remaining Capital";
    return dialog;
}

// The way back: the investment goal becomes the starting capital and choice 0 solves for the
// income it pays. Inflation, interest and tax are not copied and stay as the boxes have them.
void IfcaRiaModel::ApplyRiaTransfer(const TransferValues& dialog) {
    NumYearsRequired1 = dialog.spinValue;
    NumYearsRequired1Change(false);
    cbxRemaingCap = CalcText::GroupedAmount(dialog.comboText);
    cbxIFCAChoice = 0;
    cbxInitial1 = cbxInvestmentGoal = CalcText::GroupedAmount(cbxInvestmentGoal);
    activePage = CapitalIncomePage;
    IFCAUpdate();
}

// Carries the income calculator into the analysis boxes and solves for the capital (choice 1)
// without tax or remaining capital. The net income is taken from its label, so IRCUpdateLabels
// must have run after the last change. The solved capital stays in pvac_ and is not written to a
// box.
void IfcaRiaModel::PrepareIncomeReplacement() {
    cbxIncome = lbNetReplacementForDependents;
    seRetirementAge1 = BreadwinnerAge;
    NumYearsRequired1 = NumYearsRequired;
    edInflationRate1 = edInflationRate = edIndexRate = edIRCInflationRate;
    edPostInterestRate1 = edPreInterestRate1 = edIRCInterestRate;
    edTaxRate = edTaxRate1 = "00.00";
    pvac_.SetIncome(Read(lbNetReplacementForDependents));
    pvac_.SetYears(NumYearsRequired);
    cbxRemaingCap = MoneyText::Amount(0, 2);
    pvac_.SetInflation(Read(edIRCInflationRate));
    const double interest = Read(edIRCInterestRate);
    pvac_.SetInterestRate(interest);
    pvac_.SetPostRetirementRate(interest);
    pvac_.SetPreRetirementRate(interest);
    pvac_.SetTaxRate(0);
    pvac_.SetCapital(0);
    pvac_.SetRemainingCapital(0);
    pvac_.SolveCapitalIncome(1);
}

// Loads pvac_ for a retirement solve from the boxes, with the years between current and retirement
// age as the savings time. A choice outside the list loads the values but does not solve.
void IfcaRiaModel::SetRetirementFromPages() {
    const double savings = Read(cbxInitialSavings);
    pvac_.SetRetirementInputs(static_cast<int16_t>(seNumYearsIncomeNeededFor), Read(cbxIncome), Read(edInflationRate),
                              Read(edPreInterestRate1), Read(edPostInterestRate1), savings, Read(edIndexRate),
                              Read(edTaxRate), static_cast<int16_t>(seRetirementAge - seCurrentAge), 0, 0);
    pvac_.SetCapital(savings);
    pvac_.SetGoal(Read(cbxInvestmentGoal));
    pvac_.SetAnnualDeposit(Read(cbxDeposits));
    if (cbxRIAChoice >= 0 && cbxRIAChoice < RiaChoiceCount) pvac_.SolveRetirement(cbxRIAChoice, cbxIFCAChoice);
}

// Copies the retirement calculator into both analysis pages with tax at 0, then chooses capital
// from income and time on one and deposits from the goal on the other. Ages 40 and 65 give 25
// years to invest.
void IfcaRiaModel::PrepareRetirementCalculator() {
    seAnalysisCurrentAge = seCurrentAge;
    seRetirementAge1 = seRetirementAge;
    clYearsToInvest = seRetirementAge - seCurrentAge;
    NumYearsRequired1 = seNumYearsIncomeNeededFor;
    cbxIncome = CalcText::GroupedAmount(cbxAnnualIncomeToReceive);
    cbxInitial = CalcText::GroupedAmount(cbxInitialSavings);
    edInflationRate = edIndexRate = edInflationRate1 = edERCInflationRate;
    edPreInterestRate1 = edPreRetirementIntRate;
    edPostInterestRate1 = edPostRetirementIntRate;
    edTaxRate = edTaxRate1 = "00.00";
    cbxIFCAChoice = 1;
    cbxRIAChoice = 0;
    cbxInitial1 = cbxInvestmentGoal = CalcText::GroupedAmount(cbxInvestmentGoal);
    SetRetirementFromPages();
    pvac_.SolveRetirement(-1, cbxIFCAChoice);
}

std::string IfcaRiaModel::Label11() const {
    return "For the next " + std::to_string(NumYearsRequired) + " years, estimate the inflation rate";
}
std::string IfcaRiaModel::Label12() const {
    return "For the next " + std::to_string(NumYearsRequired) + " years, estimate the interest rate";
}
std::string IfcaRiaModel::Label19() const {
    return "If you were " + std::to_string(seRetirementAge) + " today, what annual income";
}
std::string IfcaRiaModel::Label21() const {
    return "From age " + std::to_string(seRetirementAge) + " on, how many years";
}
// Spans saving and income together: ages 40 to 65 and 20 income years give 20 + 65 - 40 = 45.
std::string IfcaRiaModel::Label22() const {
    return "For the next " + std::to_string(seNumYearsIncomeNeededFor + seRetirementAge - seCurrentAge) +
           " years, estimate the inflation rate";
}
std::string IfcaRiaModel::Label24() const {
    return "For " + std::to_string(seRetirementAge - seCurrentAge) +
           " (savings) years, estimate the interest/growth rate";
}
std::string IfcaRiaModel::Label26() const {
    return "For " + std::to_string(seNumYearsIncomeNeededFor) + " (income) years, estimate the interest/growth rate";
}
