// The quote value options dialog's arithmetic.

#include <gtest/gtest.h>

#include "quote/comparison/quote_value_options.h"

namespace {

// RateText pads to two digits before the point, so 7 becomes "07.00" and 0.5 becomes "00.50".
// AfterTaxText does not pad: its result is "3.50", not "03.50".
TEST(QuoteValueOptions, RatesFitTheMaskAndAfterTaxInterest) {
    EXPECT_EQ(QuoteValueOptions::RateText(7.0), "07.00");
    EXPECT_EQ(QuoteValueOptions::RateText(50.0), "50.00");
    EXPECT_EQ(QuoteValueOptions::RateText(0.5), "00.50");
    // 7 - 7 * 50 / 100 = 3.5
    EXPECT_EQ(QuoteValueOptions::AfterTaxText(7.0, 50.0), "3.50");
}

TEST(QuoteValueOptions, YearsBeyondAgeHundred) {
    QuoteValueOptions options;
    // The arguments are the actual age, the nearest age and the years. Both ages are held at 100
    // separately: 60 + 50 = 110 and 61 + 50 = 111 each show as 100, while the years stay at 50
    // until the adjustment.
    options.Load(60, 61, 50);
    // Present value: the spin edits show 50 years and age 110 held at 100.
    EXPECT_EQ(options.ShownTotalYears(), 50);
    EXPECT_EQ(options.ShownCompareToAge(), 100);
    EXPECT_EQ(options.NearestAge(), 100);
    // Option 'S' adjusts: 60 + 50 is above 100, so 100 - 60 = 40 years.
    options.AdjustCompareToAgeInfo();
    EXPECT_EQ(options.ShownTotalYears(), 40);
    EXPECT_EQ(options.ShownCompareToAge(), 100);
    EXPECT_EQ(options.Years(), 40);
}

TEST(QuoteValueOptions, SpinButtonsStop) {
    QuoteValueOptions options;
    // 60 + 40 is exactly 100, so the upper limit is already reached and SpinUp changes neither the
    // age nor the years.
    options.Load(60, 61, 40);
    options.SpinUp();
    EXPECT_EQ(options.ShownCompareToAge(), 100);
    EXPECT_EQ(options.Years(), 40);
    // From 2 years, one step down gives 1 year: compare-to age 60 + 1 = 61 and nearest age 61 + 1
    // = 62. The next step stops at 1 and does not reach 0, although 0 can be loaded, as the case
    // below shows.
    options.Load(60, 61, 2);
    options.SpinDown();
    EXPECT_EQ(options.Years(), 1);
    EXPECT_EQ(options.NearestAge(), 62);
    options.SpinDown();
    EXPECT_EQ(options.Years(), 1);
    EXPECT_EQ(options.ShownCompareToAge(), 61);
    // With 0 years the compare-to age is the actual age: down stops there.
    options.Load(60, 61, 0);
    options.SpinDown();
    EXPECT_EQ(options.Years(), 0);
    EXPECT_EQ(options.ShownCompareToAge(), 60);
    // Typed years move both ages from their own base: 60 + 10 = 70 and 61 + 10 = 71.
    options.LeaveTotalYears(10);
    EXPECT_EQ(options.ShownCompareToAge(), 70);
    EXPECT_EQ(options.NearestAge(), 71);
}

// The two switch pages offer the options other than the current one, in the fixed order A, V, I.
// For 'V' page 1 is therefore 'A' and page 2 is 'I'.
TEST(QuoteValueOptions, SwitchPagesNameTheOtherOptions) {
    struct Case {
        char option;
        int page;
        char chosen;
    } cases[] = {{'A', 1, 'V'}, {'A', 2, 'I'}, {'V', 1, 'A'}, {'V', 2, 'I'}, {'I', 1, 'A'}, {'I', 2, 'V'}};
    for (const auto& c : cases)
        EXPECT_EQ(QuoteValueOptions::OptionForSwitchPage(c.option, c.page), c.chosen) << c.option << c.page;
    EXPECT_FALSE(QuoteValueOptions::HasValuePage('S'));
    EXPECT_FALSE(QuoteValueOptions::HasValuePage('N'));
}

TEST(QuoteValueOptions, PagesFollowTheOption) {
    struct Case {
        char option;
        bool switchPages;
        const char* caption;
        const char* label;
        bool rates;
        int position;
        bool activate;
    } cases[] = {
        {'A', true, "Accumulated Premiums", "Accumulated Premiums -- Parameter Selection", false, 0, true},
        {'A', false, "Accumulated Premiums", "Accumulated Premiums -- Parameter Selection", false, 0, false},
        {'V', true, "Present Value", "Present Value -- Parameter Selection", true, 1, true},
        // The index page is made current even without the switch pages.
        {'I', false, "Interest Adjusted Index", "Interest Adjusted Index -- Paramater Selection", false, 2, true},
    };
    for (const auto& c : cases) {
        const OptionsPageLayout page = QuoteValueOptions::PageFor(c.option, c.switchPages);
        EXPECT_TRUE(page.tabShown) << c.option;
        EXPECT_EQ(page.caption, c.caption);
        EXPECT_EQ(page.parameterLabel, c.label);
        EXPECT_EQ(page.ratesShown, c.rates) << c.option;
        EXPECT_EQ(page.position, c.position) << c.option;
        EXPECT_EQ(page.activate, c.activate) << c.option << c.switchPages;
    }
    // This must agree with OptionForSwitchPage, where page 2 of 'I' leads to 'V'.
    EXPECT_EQ(QuoteValueOptions::PageFor('I', true).switch2, "Present Value");
    // For these options no tab is shown and captionsChange is false, so the layout asks for no new
    // captions.
    for (char other : {'S', 'N', 'M', 'W'}) {
        EXPECT_FALSE(QuoteValueOptions::PageFor(other, true).tabShown) << other;
        EXPECT_FALSE(QuoteValueOptions::PageFor(other, true).captionsChange) << other;
    }
}

}  // namespace
