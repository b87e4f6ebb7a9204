/*
 * Holds the return-of-premium inputs as control texts and turns them into labels, checks and a
 * rate. Each change handler adjusts its own text and ends in UpdateValues, which refreshes the
 * cost difference and, depending on the mode, the years or the total. Only when UpdateValues
 * passes do Show, Recalculate and PrepareReport go on to ComputeRate, which hands the numbers to
 * the engine and reads the rate back. Numbers are parsed from the texts on each call, so a text
 * must be corrected before any method that reads it runs.
 */
#include "calculators/core/rop_analysis_model.h"

#include <cstdio>
#include <utility>

#include "calculators/core/calc_texts.h"
#include "engine/base/money_text.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/process_setup.h"
#include "frame/core/text_routines.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace {

constexpr const char* RopSection = "ROP";
// Used twice: Rule refuses a typed amount above it, and UpdateValues cuts down a larger premium
// that came from elsewhere, such as the ini.
constexpr double RopHighestPremium = 999999.99;

// Text that is no number counts as 0 instead of throwing, so the year getters can be called at any
// time. The cast drops any fraction.
int RopComboNumber(const std::string& text) {
    try {
        return static_cast<int>(Util::StrippedTextToDouble(text, 8));
    } catch (const ConversionError&) {
        return 0;
    }
}

// Two decimals and a blank before the sign: 5.256 becomes "5.26 %".
std::string RopRateText(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", rate);
    return text;
}

}  // namespace

RopAnalysisModel::RopAnalysisModel(Prompter& prompter, std::function<std::unique_ptr<IniFile>()> ini)
    : prompter_(prompter), ini_(std::move(ini)) {}

int RopAnalysisModel::ReturnYears() const { return RopComboNumber(cbxROPYears); }
int RopAnalysisModel::LevelPeriod() const { return RopComboNumber(cbxRopLevelPeriod); }
double RopAnalysisModel::BasicPremium() const { return CalcText::ReadAmount(ebROPBasicPrem); }
double RopAnalysisModel::PremiumWithFeature() const { return CalcText::ReadAmount(ebROPPremRider); }
double RopAnalysisModel::TotalReturned() const { return CalcText::ReadAmount(ebROPTotalPremiums); }

void RopAnalysisModel::Show() {
    ROPAlreadyShown = true;
    LoadFromIni();
    // Skipping the checks keeps message boxes away while the window opens; a negative difference
    // still shows "N/A" and leaves the rate uncomputed. Passing false to ComputeRate leaves the
    // ini unwritten.
    if (UpdateValues(Mode::ReturnYear, false, true)) ComputeRate(false);
}

void RopAnalysisModel::LevelPeriodChanged() {
    if (cbxRopLevelPeriod.empty()) cbxRopLevelPeriod = "2";
    // The level period may not run past age 100: at age 85 a period of 20 gives 105, so it becomes
    // 15.
    if (LevelPeriod() + seRopAge > 100) cbxRopLevelPeriod = std::to_string(100 - seRopAge);
    UpdateValues(Mode::LevelPeriod, false, false);
}

// Returns a reference into the model, so PremiumLeave can write the restored or grouped text
// straight back.
std::string& RopAnalysisModel::PremiumText(Premium edit) {
    switch (edit) {
        case Premium::WithFeature: return ebROPPremRider;
        case Premium::Basic: return ebROPBasicPrem;
        case Premium::Total: break;
    }
    return ebROPTotalPremiums;
}

void RopAnalysisModel::PremiumEnter(Premium edit) { entry_.Enter(static_cast<int>(edit), PremiumText(edit)); }

AmountBoxRule RopAnalysisModel::Rule(Premium edit) {
    AmountBoxRule rule;
    rule.field = edit == Premium::WithFeature ? "Total Premium with R.O.P."
                 : edit == Premium::Basic     ? "Premium for Basic Insurance"
                                              : "Total Premiums returned";
    if (edit == Premium::WithFeature) rule.limit.highest = RopHighestPremium;
    return rule;
}

// Returns the refusal's message, or nothing when the amount was accepted. PremiumEnter must have
// run for the same edit first, since entry_ supplies the earlier text under that edit's number.
std::optional<std::string> RopAnalysisModel::PremiumLeave(Premium edit, const std::string& shown) {
    // An edit left empty, or with only a separator, holds 0.
    const std::string typed = shown == "," || shown == "." ? "0" : shown;
    std::string& text = PremiumText(edit);
    const AmountBoxRule rule = Rule(edit);
    const std::optional<AmountBoxEntry::Refusal> refusal = entry_.Leave(static_cast<int>(edit), rule, typed);
    if (refusal) {
        if (refusal->earlier) text = *refusal->earlier;
        return refusal->message;
    }
    // Stored before the exits below, because they read the member and not the typed text.
    text = CalcText::GroupedAmount(typed);
    if (edit == Premium::WithFeature) PremRiderExit();
    if (edit == Premium::Total) TotalPremiumsChanged();
    return std::nullopt;
}

// A new premium with the feature resets the years to the level period and the total to years times
// premium, so a total typed earlier is replaced. With 20 years and 2,000.00 it becomes 40,000.00.
void RopAnalysisModel::PremRiderExit() {
    ebROPPremRider = Util::ebZeroOutInvalid(ebROPPremRider, 8);
    UpdateValues(Mode::LevelPeriod, false, false);
}

void RopAnalysisModel::TotalPremiumsChanged() { ebROPTotalPremiums = Util::ebZeroOutInvalid(ebROPTotalPremiums, 8); }

void RopAnalysisModel::ReturnYearsChanged() {
    if (cbxROPYears.empty()) cbxROPYears = "1";
    // clearTotal sets the total to 0, since the old one belonged to another number of years. That
    // branch comes ahead of the message checks, so changing the years raises no message; they run
    // at the next Recalculate.
    UpdateValues(Mode::ReturnYear, true, false);
}

void RopAnalysisModel::Recalculate() {
    if (UpdateValues(Mode::ReturnYear, false, false)) ComputeRate();
}

// The calculation is run again here because the report reads its yearly rows from the engine's
// last calculation, which must match the current texts.
bool RopAnalysisModel::PrepareReport() {
    if (!UpdateValues(Mode::ReturnYear, false, false)) return false;
    ComputeRate();
    return true;
}

bool RopAnalysisModel::UpdateValues(Mode mode, bool clearTotal, bool skipChecks) {
    focusBasicPremium = false;
    // Done before the difference is taken, so that the label and the checks below use the capped
    // premium.
    if (PremiumWithFeature() >= RopHighestPremium) ebROPPremRider = MoneyText::Amount(RopHighestPremium, 2);
    // Must come before ReturnYears is read, or the label and the new total would use the old
    // years.
    if (mode == Mode::LevelPeriod) cbxROPYears = cbxRopLevelPeriod;
    const int years = ReturnYears();
    const double difference = Difference();
    lbCostDiff = MoneyText::Amount(difference, 2);
    lbROPTotalPrem = "Total Premiums return in " + std::to_string(years) + " years";
    bool passed = true;
    if (difference < 0) {
        passed = false;
        if (mode == Mode::ReturnYear) lbROPIntRate = "N/A";
    }
    // From here on the total may be rewritten and messages shown. The label updates above happen
    // in either case.
    if (skipChecks) return passed;
    if (mode == Mode::LevelPeriod) {
        ebROPTotalPremiums = MoneyText::Amount(years * PremiumWithFeature(), 2);
    } else if (clearTotal) {
        ebROPTotalPremiums = "0";
    } else if (BasicPremium() == 0) {
        lbROPIntRate = "N/A";
        prompter_.Message(Util::ApplicationTitle,
                          "You have not entered a premium for basic insurance.\rPlease do so and recalculate");
        focusBasicPremium = true;
        passed = false;
    } else if (difference < 0) {
        lbROPIntRate = "N/A";
        prompter_.Message(Util::ApplicationTitle,
                          "Please Note:\r\rThe premium for Basic Premium is larger than the premium with Return of "
                          "Premium.\rThere is no point in completing an analysis");
    } else if (PremiumWithFeature() != 0) {
        // The extra cost paid must not exceed the amount returned. With a difference of 1,000 over
        // 20 years, a total of 10,000 is refused because 20,000 was paid, while exactly 20,000
        // passes.
        if (years * difference > TotalReturned()) {
            lbROPIntRate = "N/A";
            passed = false;
            prompter_.Error(
                Util::ApplicationTitle,
                "You have entered a Return of Premium value that is less than the difference in cost of $" +
                    lbCostDiff + " dollars times the Return of Premium period of " + std::to_string(years) +
                    " years.  What this means is that your client has paid a total difference in cost of $" +
                    MoneyText::Amount(years * difference, 2) +
                    "; but you are indicating that the Return of Premium is only $" +
                    MoneyText::Amount(TotalReturned(), 2) +
                    " dollars.  As such, this constitutes a negative return.  This is why an analysis is not "
                    "available.");
        }
    } else {
        lbROPIntRate = "N/A";
        prompter_.Message(Util::ApplicationTitle, "Total Premium with R.O.P. Rider must be > 0");
        passed = false;
    }
    return passed;
}

// The engine keeps the calculation between the two calls, so LocDoPvacROP has to run before
// LocGetROPResults. The values are not checked here; callers run UpdateValues first.
double RopAnalysisModel::ComputeRate(bool store) {
    if (store) SaveToIni();
    Util::LocDoPvacROP(ReturnYears(), BasicPremium(), PremiumWithFeature(), TotalReturned());
    rate_ = 0;
    Util::LocGetROPResults(&rate_);
    lbROPIntRate = RopRateText(rate_);
    return rate_;
}

void RopAnalysisModel::LoadFromIni() {
    // Without an ini the texts keep the values they already have.
    if (!ini_) return;
    const std::unique_ptr<IniFile> ini = ini_();
    if (!ini) return;
    seRopAge = ini->ReadInteger(RopSection, "Age", 30);
    cbxRopLevelPeriod = std::to_string(ini->ReadInteger(RopSection, "Level Period", 20));
    const int years = ini->ReadInteger(RopSection, "Years", 20);
    cbxROPYears = std::to_string(years);
    const double basic = ini->ReadFloat(RopSection, "Basic Premium", 1000);
    const double withFeature = ini->ReadFloat(RopSection, "Rider Premium", 2000);
    double total = ini->ReadFloat(RopSection, "Total Premium", 40000);
    // A stored total below the extra cost would fail the later check, so it is replaced by all
    // premiums paid. With 20 years, 1,000 and 2,000, a total of 10,000 is less than 20,000 and
    // becomes 40,000; a total of 40,000 stays.
    if (years * (withFeature - basic) > total) total = withFeature * years;
    ebROPBasicPrem = MoneyText::Amount(basic, 2);
    ebROPPremRider = MoneyText::Amount(withFeature, 2);
    ebROPTotalPremiums = MoneyText::Amount(total, 2);
}

bool RopAnalysisModel::SaveToIni() {
    // Having no ini to write to counts as success, not as a failed save.
    if (!ini_) return true;
    const std::unique_ptr<IniFile> ini = ini_();
    if (!ini) return true;
    // Declared after ini, which it refers to, so it is destroyed first. The result of Commit
    // stands for all six values together.
    IniFile::Batch batch(*ini);
    ini->WriteInteger(RopSection, "Age", seRopAge);
    ini->WriteInteger(RopSection, "Level Period", LevelPeriod());
    ini->WriteInteger(RopSection, "Years", ReturnYears());
    ini->WriteFloat(RopSection, "Basic Premium", BasicPremium());
    ini->WriteFloat(RopSection, "Rider Premium", PremiumWithFeature());
    ini->WriteFloat(RopSection, "Total Premium", TotalReturned());
    return batch.Commit();
}
