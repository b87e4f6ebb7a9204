/*
 * Moves the analysis input between the settings record and the texts and numbers of the input
 * window, and keeps the ages in step while they are edited. SetValuesFromInfoRec fills the
 * members, the up, down and exit handlers correct them, and SaveInfoBackToInfoRec writes them
 * back; until then the record is untouched. The two grid functions do the same for one product's
 * premium schedule, which the record keeps as ascending to-years ended by a 0.
 */
#include "calculators/core/iaca_input_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calculators/core/calc_texts.h"
#include "calculators/core/prem_entry_model.h"
#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"

namespace {

// The longest schedule in years; the ending-age rules below keep to the same 56 years above the
// age.
constexpr int IacaLongestSchedule = 56;
// One more than the longest schedule, so a full one of 56 single years still has a 0 behind it.
constexpr int IacaBands = 57;
constexpr double IacaHighestAmount = 99999999;

// A stored face or cash-value text ("00,250,000") as its number, shown with
// separators; the text is only ever read as a number.
std::string IacaStoredAmount(const char* field, size_t size) {
    const std::string text = TrimmedField(field, size);
    if (text.empty()) return "0";
    return MoneyText::SignedAmount(CalcText::ReadAmount(text), 0);
}

// A name of at most 40 characters and its terminator.
template <size_t N>
void IacaPutText(char (&field)[N], const std::string& text) {
    // Clearing the whole field first removes the rest of a longer old text. At most N - 1
    // characters are copied, so the last byte stays 0 and a longer text is cut.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Any value but 1 means the first product, so the result is a valid index into the two-product
// arrays.
int IacaProduct(int product) { return product == 1 ? 1 : 0; }

}  // namespace

void IacaInputModel::SetValuesFromInfoRec() {
    const TInfoRec& s = settings_;
    const _clientinfo& client = s.IACAClientInfo;
    clientName = FieldText(client.Name, sizeof client.Name);
    agentName = FieldText(s.xagent_name, sizeof s.xagent_name);
    age = client.ActualAge;
    endAge = s.xa_end_age;
    interestRate = Util::GetMaskEditString(s.xa_interest_rate);
    taxRate = Util::GetMaskEditString(s.xa_tax_rate);
    company1 = FieldText(s.xa_1_comp_name, sizeof s.xa_1_comp_name);
    product1 = FieldText(s.xa_1_prod, sizeof s.xa_1_prod);
    face1 = MoneyText::SignedAmount(client.FaceAmount, 0);
    presentCSV = IacaStoredAmount(s.xa_present_CSV, sizeof s.xa_present_CSV);
    company2 = FieldText(s.xa_2_comp_name, sizeof s.xa_2_comp_name);
    product2 = FieldText(s.xa_2_prod, sizeof s.xa_2_prod);
    // Shown as it is stored, with the leading zeros that saving puts in front, such as
    // "00,250,000"; the other amounts are reformatted without them.
    face2 = TrimmedField(s.xa_2_face, sizeof s.xa_2_face);
    if (face2.empty()) face2 = "0";
    SummaryClick(s.xa_summary);
}

// Ticking reads the three values from the settings again and so replaces edits not yet saved.
// Unticking leaves the members as they are.
void IacaInputModel::SummaryClick(bool ticked) {
    summary = ticked;
    if (!ticked) return;
    const TInfoRec& s = settings_;
    summAge = s.xa_summ_age;
    summaryCSV1 = IacaStoredAmount(s.xa_1_sum_CSV, sizeof s.xa_1_sum_CSV);
    summaryCSV2 = IacaStoredAmount(s.xa_2_sum_CSV, sizeof s.xa_2_sum_CSV);
}

void IacaInputModel::SaveInfoBackToInfoRec() {
    TInfoRec& s = settings_;
    _clientinfo& client = s.IACAClientInfo;
    IacaPutText(client.Name, clientName);
    IacaPutText(s.xagent_name, agentName);
    client.ActualAge = static_cast<int16_t>(age);
    // The age handlers can leave an ending age of 100: raising the age from 98 to 99 moves an
    // ending age of 99 to 100. The record gets at most 99.
    s.xa_end_age = static_cast<int16_t>(std::min(endAge, 99));
    // A rate that cannot be read is stored as 0.
    s.xa_interest_rate = CalcText::ReadRate(interestRate).value_or(0);
    s.xa_tax_rate = CalcText::ReadRate(taxRate).value_or(0);
    IacaPutText(s.xa_1_comp_name, company1);
    IacaPutText(s.xa_1_prod, product1);
    client.FaceAmount = static_cast<float>(CalcText::ReadAmount(face1));
    IacaPutText(s.xa_present_CSV, presentCSV);
    IacaPutText(s.xa_2_comp_name, company2);
    IacaPutText(s.xa_2_prod, product2);
    IacaPutText(s.xa_2_face, GetFormattedFloatString(CalcText::ReadAmount(face2), 10));
    s.xa_summary = summary;
    // Without the summary, its stored age and cash values stay in the record, so ticking the box
    // later brings them back.
    if (!summary) return;
    s.xa_summ_age = static_cast<int16_t>(summAge);
    IacaPutText(s.xa_1_sum_CSV, summaryCSV1);
    IacaPutText(s.xa_2_sum_CSV, summaryCSV2);
}

// Pushes the ending age ahead, so that it stays at least one year above the age.
void IacaInputModel::AgeUp() {
    if (age >= 99) return;
    ++age;
    if (endAge <= age) endAge = age + 1;
}

void IacaInputModel::AgeDown() {
    if (age <= 1) return;
    --age;
    // Going down widens the span, so the ending age follows when it would pass 56 years: age 30
    // with 86 becomes 29 with 85.
    endAge = std::min(endAge, age + 56);
}

void IacaInputModel::EndAgeUp() {
    if (endAge + 1 <= age + 56 && endAge < 99) ++endAge;
}

void IacaInputModel::EndAgeDown() { endAge = std::max(endAge - 1, age + 1); }

// Typed ages can be out of range in either direction. The summary age is checked last, because its
// range depends on the corrected ending age.
void IacaInputModel::AgeExit() {
    if (endAge <= age)
        endAge = age + 1;
    else if (endAge > age + 56)
        endAge = age + 56;
    if (summary) SummAgeExit();
}

void IacaInputModel::SummAgeUp() {
    // Stops at the ending age plus one: the value at that age is the balance at the end of the
    // last row's year.
    if (summAge <= endAge) ++summAge;
}

void IacaInputModel::SummAgeDown() { summAge = std::max(summAge - 1, age + 1); }

// Keeps the summary age from age + 1 to endAge + 1: for ages 35 to 65 that is 36 to 66, so a typed
// 70 becomes 66.
void IacaInputModel::SummAgeExit() {
    if (summAge <= age)
        summAge = age + 1;
    else if (summAge > endAge)
        summAge = endAge + 1;
}

// " 8.5 " becomes "08.50", so that a half-filled rate can be read as a number.
std::string IacaInputModel::FilledRate(const std::string& text) {
    std::string filled = text;
    for (size_t i = 0; i < filled.size() && i < 5; ++i)
        if (filled[i] == ' ') filled[i] = '0';
    return filled;
}

bool IacaInputModel::AfterTaxShown() const { return CalcText::ReadRate(taxRate).value_or(0) != 0; }

// The same formula as in the IacaAnalysis constructor, on the rates being edited; an unreadable
// rate counts as 0.
std::string IacaInputModel::AfterTax() const {
    const double interest = CalcText::ReadRate(interestRate).value_or(0);
    const double tax = CalcText::ReadRate(taxRate).value_or(0);
    return Util::GetMaskEditString(interest * (1 - tax / 100));
}

// A text of blanks counts as empty; any other text comes back unchanged, its blanks included.
std::string IacaInputModel::AmountBoxText(const std::string& text) { return Trimmed(text).empty() ? "0" : text; }

AmountBoxRule IacaInputModel::AmountRule(const std::string& field, bool storedAsSingle) {
    AmountBoxRule rule;
    rule.field = field;
    rule.limit = {IacaHighestAmount, false, storedAsSingle};
    return rule;
}

std::string IacaInputModel::GetFormattedFloatString(double amount, int width) {
    std::string text = MoneyText::SignedAmount(amount, 0);
    while (static_cast<int>(text.size()) < width) {
        const int missing = width - static_cast<int>(text.size());
        // The text grows from the front, and missing is the place of the new character counted
        // from 1. At width 10 the separators fall at places 3 and 7: "250,000" misses 3 and gets
        // ",", then "0" twice. The two places hold for width 10 only. A text already wider than
        // asked is returned uncut.
        text.insert(text.begin(), missing == 3 || missing == 7 ? ',' : '0');
    }
    return text;
}

// The record has only the last year of each band, so the first year is the one after the previous
// band: to-years 10, 20, 0 give the ranges 1 to 10 and 11 to 20.
void SetupIacaPremiumGrid(PremEntryModel& grid, const TInfoRec& settings, int product) {
    const int p = IacaProduct(product);
    grid.FromIACA = true;
    grid.ageMode = false;
    grid.pvavChoice = 0;
    grid.ShowingPV = true;
    grid.ClearRows();
    grid.currentRow = 0;
    grid.currentColumn = 0;
    const int limit = std::min(grid.MaxYearsConsidered, IacaLongestSchedule);
    int from = 1;
    for (int i = 0; i < limit; ++i) {
        const int end = settings.xa_to_year[p][i];
        if (end == 0) break;
        const std::string amount = MoneyText::Amount(settings.xa_premium[p][i], 2);
        // A band reaching the limit is cut to it and ends the list, whatever follows in the
        // record.
        if (end >= limit) {
            grid.rows.push_back({std::to_string(from), std::to_string(limit), amount});
            break;
        }
        grid.rows.push_back({std::to_string(from), std::to_string(end), amount});
        from = end + 1;
    }
    // Without stored bands the grid offers one range over the whole period to fill in.
    if (grid.rows.empty()) grid.AddRangeToFill(1, limit);
}

void SaveIacaPremiumGrid(PremEntryModel& grid, TInfoRec& settings, int product) {
    const int p = IacaProduct(product);
    // The offered range goes first, so that it is not stored as a band when nobody filled it in.
    // The grid is then set to years, because the record holds years and not ages.
    grid.DropUntouchedRangeToFill();
    grid.YearAgeClick(false);
    const size_t rows = std::min(grid.rows.size(), static_cast<size_t>(IacaBands));
    for (size_t i = 0; i < rows; ++i) {
        settings.xa_to_year[p][i] = static_cast<int16_t>(std::atoi(grid.rows[i].to.c_str()));
        settings.xa_premium[p][i] = CalcText::ReadAmount(grid.rows[i].amount);
    }
    // The zeros end the schedule for both SetupIacaPremiumGrid and the analysis. The old premiums
    // stay behind them; the analysis zeroes the one it comes to.
    for (size_t i = rows; i < static_cast<size_t>(IacaBands); ++i) settings.xa_to_year[p][i] = 0;
}
