#pragma once
// The quote value options dialog's arithmetic: rate texts, after-tax
// interest, total years against the compare-to age, and which option a
// switch page names.

#include <string>

// How the dialog's pages look for one option.
struct OptionsPageLayout {
    bool tabShown = false;        // the parameter page's own tab
    bool captionsChange = false;  // false: captions, order and rates stay as they were
    std::string caption;          // the parameter page's tab
    std::string switch1, switch2;  // the two switch pages' tabs
    std::string parameterLabel;
    bool ratesShown = false;
    int position = 0;             // the parameter page's place among the three tabs
    bool activate = false;        // the parameter page becomes the current one
};

class QuoteValueOptions {
public:
    // A rate as the 00.00 mask shows it: 7 gives "07.00".
    static std::string RateText(double rate);
    // Interest less its tax, two decimals.
    static std::string AfterTaxText(double interest, double tax);
    // The option a click on switch page 1 or 2 chooses.
    static char OptionForSwitchPage(char option, int page);
    // The pages for an option; switchPagesShown: the two switch pages are visible.
    static OptionsPageLayout PageFor(char option, bool switchPagesShown);
    // Whether an option has a parameter page.
    static bool HasValuePage(char option) { return option == 'A' || option == 'V' || option == 'I'; }

    // Years and ages from the settings record when the dialog is filled.
    void Load(int actualAge, int nearestAge, int years);
    // Recompute the compare-to age from the total years.
    void AdjustCompareToAgeInfo();
    void SpinUp();
    void SpinDown();
    void LeaveTotalYears(int years);

    // What the two spin edits and the nearest-age box show; a spin edit
    // keeps its value within 0 to 100.
    int ShownTotalYears() const;
    int ShownCompareToAge() const;
    int NearestAge() const { return nearestShown_; }
    // The years stored back into the settings record.
    int Years() const { return totalYears_; }

private:
    void UpdateNearest();

    int actualAge_ = 0;
    int nearestAge_ = 0;
    int totalYears_ = 0;
    int compareToAge_ = 0;
    int nearestShown_ = 0;
};
