/*
 * Holds the display choices and works out which of them are usable. Ticks and enabling are kept
 * apart: SetupFlags changes only the enabling, so a tick survives while its option is disabled and
 * counts again later. It has to run after a tick or the payment mode changes.
 */
#include "pick12/core/pick_display_options.h"

#include <cstdio>
#include <cstdlib>

void PickDisplayOptions::LoadDefaults(const PickSettingsDefaults& settings) {
    showDecimals = true;
    showDollars = false;
    highlightLowest = false;
    index.enabled = !settings.noShow5YearIdx;
    index.checked = !settings.noShow5YearIdx;
    // Index and PVAC are one radio group: the settings pick one of them.
    pvac.checked = settings.usePVAccum || settings.noShow5YearIdx;
    index.checked = !pvac.checked;
    accumulations.checked = true;
    interestRate = settings.interestRate;
    taxRate = settings.taxRate;
    SetupFlags();
}

void PickDisplayOptions::SetupFlags() {
    if (perYear == 1) {
        waivers.enabled = true;
        // In annual mode a ticked waiver turns the five-year summary off.
        show5Summary.enabled = !waivers.checked;
    } else {
        show5Summary.enabled = false;
    }
    // The order matters, as each step uses the one before: with 12 payments a year the summary is
    // disabled, so index and PVAC are too, and then the rates.
    index.enabled = pvac.enabled = show5Summary.On();
    ratesEnabled = pvac.On();
    changed = true;
}

void PickDisplayOptions::SetMode(int paymentsPerYear) {
    perYear = paymentsPerYear;
    SetupFlags();
}

namespace {

// Trailing spaces are accepted, other trailing text is not: "7 " reads as 7, "7%" is refused.
bool ReadRate(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    while (end && *end == ' ') ++end;
    if (!end || *end != '\0') return false;
    value = read;
    return true;
}

}  // namespace

bool PickDisplayOptions::SetRates(const std::string& interest, const std::string& tax) {
    double i = 0, t = 0;
    // Both texts are read into locals first, so a bad tax rate leaves the interest rate untouched
    // too.
    if (!ReadRate(interest, i) || !ReadRate(tax, t)) return false;
    interestRate = i;
    taxRate = t;
    changed = true;
    return true;
}

std::string PickDisplayOptions::NetAfterTaxText() const {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f%%", interestRate * (1 - taxRate / 100));
    return text;
}

std::string PickDisplayOptions::RateText(double rate) {
    char text[40];
    std::snprintf(text, sizeof text, "%05.2f", rate);
    return text;
}
