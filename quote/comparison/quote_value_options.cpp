/*
 * Does the sums and page choices behind the value options dialog without touching a widget. Load
 * sets the ages and years, and the spin, leave and adjust methods then move the total years and
 * the compare-to age together, each ending in UpdateNearest so that the nearest-age box follows.
 * Stored values may lie outside 0 to 100; the Shown methods clamp what the edits display.
 */
#include "quote/comparison/quote_value_options.h"

#include <algorithm>
#include <cstdio>

std::string QuoteValueOptions::RateText(double rate) {
    char text[32];
    // The width of 5 counts the point and both decimals, so 12.5 gives "12.50" and 100 simply
    // grows to "100.00".
    std::snprintf(text, sizeof text, "%05.2f", rate);
    return text;
}

std::string QuoteValueOptions::AfterTaxText(double interest, double tax) {
    char text[32];
    // The tax is a percentage of the interest: 8 at 25 gives 8 - 2, shown as "6.00".
    std::snprintf(text, sizeof text, "%.2f", interest - interest * tax / 100.0);
    return text;
}

// The switch pages carry the two options not in use, in the order PageFor captions them; a change
// to one must be made in the other.
char QuoteValueOptions::OptionForSwitchPage(char option, int page) {
    if (option == 'A') return page == 1 ? 'V' : 'I';
    if (option == 'V') return page == 1 ? 'A' : 'I';
    return page == 1 ? 'A' : 'V';
}

OptionsPageLayout QuoteValueOptions::PageFor(char option, bool switchPagesShown) {
    OptionsPageLayout page;
    // Any other option leaves the parameter page's tab hidden and the rest as it was.
    if (!HasValuePage(option)) return page;
    if (option == 'A') {
        page = {true, true, "Accumulated Premiums", "Present Value", "Interest Adjusted Index",
                "Accumulated Premiums -- Parameter Selection", false, 0, switchPagesShown};
    } else if (option == 'V') {
        page = {true, true, "Present Value", "Accumulated Premiums", "Interest Adjust Index",
                "Present Value -- Parameter Selection", true, 1, switchPagesShown};
    } else {
        // This page is activated whether or not the switch pages are visible, unlike the other
        // two.
        page = {true, true, "Interest Adjusted Index", "Accumulated Premiums", "Present Value",
                "Interest Adjusted Index -- Paramater Selection", false, 2, true};
    }
    return page;
}

void QuoteValueOptions::Load(int actualAge, int nearestAge, int years) {
    actualAge_ = actualAge;
    nearestAge_ = nearestAge;
    totalYears_ = years;
    compareToAge_ = actualAge + years;
    UpdateNearest();
}

void QuoteValueOptions::AdjustCompareToAgeInfo() {
    compareToAge_ = actualAge_ + totalYears_;
    // The years shrink with the capped age to keep the two in step: age 70 with 40 years gives
    // 110, which becomes age 100 and 30 years.
    if (compareToAge_ > 100) {
        compareToAge_ = 100;
        totalYears_ = 100 - actualAge_;
    }
    UpdateNearest();
}

// The spin buttons step what the spin edits show.
void QuoteValueOptions::SpinUp() {
    compareToAge_ = ShownCompareToAge();
    totalYears_ = ShownTotalYears();
    if (compareToAge_ < 100) {
        ++compareToAge_;
        ++totalYears_;
    }
    UpdateNearest();
}

void QuoteValueOptions::SpinDown() {
    compareToAge_ = ShownCompareToAge();
    totalYears_ = ShownTotalYears();
    // Stops at one year, so a step down never makes the total zero.
    if (compareToAge_ > actualAge_ && totalYears_ != 1) {
        --compareToAge_;
        --totalYears_;
    }
    UpdateNearest();
}

void QuoteValueOptions::LeaveTotalYears(int years) {
    totalYears_ = years;
    compareToAge_ = actualAge_ + years;
    UpdateNearest();
}

int QuoteValueOptions::ShownTotalYears() const { return std::clamp(totalYears_, 0, 100); }
int QuoteValueOptions::ShownCompareToAge() const { return std::clamp(compareToAge_, 0, 100); }

// Works from the stored years, not the clamped ones: nearest age 45 with 60 years gives 105, shown
// as 100.
void QuoteValueOptions::UpdateNearest() { nearestShown_ = std::min(nearestAge_ + totalYears_, 100); }
