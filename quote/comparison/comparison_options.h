#pragma once
// The comparison window's Options menu without widgets: the items by their
// menu index, the option set they give the engine, and the option letter and
// premium column headers they give the grid.

#include <array>
#include <string>

#include "engine/base/option_set.h"
#include "quote/comparison/quote_choice.h"

// Menu positions of the Options items; separators count.
enum ComparisonOptionItem : int {
    Annual1 = 0,
    Monthly1 = 1,
    SemiAnnual1 = 2,
    Quarterly1 = 3,
    AnnualMonthly1 = 4,
    AnnualHalf1 = 5,
    AnnualQuarterly1 = 6,
    RetainAsDefaultValue1 = 8,
    Accum1 = 10,
    PresentValueAccumulatedCost1 = 11,
    Interestadjustedindexes1 = 12,
    AMB1 = 14,
    WaiversOn1 = 15,
    SwitchClientsF41 = 17,
    TwoLivesSpouse1 = 19,
    TwolivesMultilife1 = 20,
    CompanyInformation1 = 22,
    MedicalUnderwriting1 = 23,
    QuoteAllCompanies1 = 24,
    JointAgePremiumCombination1 = 25,
    NumberResults1 = 26,
    OptionItemCount = 27,
};

// One menu item: its caption and shortcut; an empty caption is a separator.
struct ComparisonOptionItemText {
    const char* caption;
    const char* shortcut;
    bool checkable;
    const char* name;  // the item's name, also its key in the ini
};
const std::array<ComparisonOptionItemText, OptionItemCount>& ComparisonOptionItems();

// Check marks by item index.
using ComparisonOptionChecks = std::array<bool, OptionItemCount>;

// What the check marks give the premium columns.
struct ComparisonPremiumMode {
    char option = 'N';
    std::string accumHeader;   // premium column 4, as the menu caption it came from
    std::string aaccumHeader;  // premium column 3 in a two-column mode
    bool twoColumn = false;
    bool singleModal = false;  // monthly, half-yearly or quarterly alone
};
// valueFromLetter: the value item was checked from the letter the quote value
// options came back with, which names the present value column "Pvac".
ComparisonPremiumMode PremiumModeOf(const ComparisonOptionChecks& checks, bool valueFromLetter = false);

// The option set of the checked items for the lookup. highSide: the quote
// value options' "Guaranteed (High)"; categoryText: the category combo's text.
TOptionSet GetOptions(const ComparisonOptionChecks& checks, bool joint, bool french, bool highSide,
                      const std::string& categoryText);

// The premium mode the grid shows, as the label above it names it ("A(n)nual
// Premiums" and the others), with " W/Disability" for a quote with waivers.
std::string ShowingTextOf(const QuoteChoice& choice, bool french);
