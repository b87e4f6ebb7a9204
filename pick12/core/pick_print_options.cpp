/*
 * Fills the print options from the settings and moves the years to print, each change of years
 * passing through the clamp in SetSpinValue.
 */
#include "pick12/core/pick_print_options.h"

#include <algorithm>

void PickPrintOptions::LoadDefaults(const PickPrintDefaults& settings) {
    summary = settings.sumOfPolicy;
    pvacPage = false;
    modalPrem = settings.modalPremiumLine;
    disclosure = !settings.notIncludeDisclosure;
    customTitle = false;
    title = settings.french ? "##-Choix Analyse des Polices" : "Pick ## Policy Analysis";
    license = settings.includeLicence;
    guarOnly = false;
    genHeading = true;
    bestRatings = true;
}

void PickPrintOptions::SetSpinValue(int years) { years_ = std::clamp(years, MinYears, MaxYears); }

void PickPrintOptions::YearsToPrintClick_Spinner(bool up, int clientActualAge) {
    const int floor5 = years_ / 5 * 5;
    int value = floor5;
    // From 23, down gives 20 and up gives 25; from 20, down gives 15.
    if (floor5 == years_ && !up) value = floor5 - 5;
    if (up) value = floor5 + 5;
    // At age 43 the limit is 57 cut to 55, so up from 55 stays at 55.
    const int limit = (100 - clientActualAge) / 5 * 5;
    value = std::min(value, limit);
    SetSpinValue(value);
}

bool PickPrintOptions::SetYearsToPrintFromPrintStyle(int years) {
    if (!printStyleLoading || years_ >= years) return false;
    SetSpinValue(years);
    return true;
}
