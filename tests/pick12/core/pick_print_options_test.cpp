// The print options' defaults, enabled controls and years to print.

#include <gtest/gtest.h>

#include "pick12/core/pick_print_options.h"

namespace {

TEST(PickPrintOptionsRules, DefaultsFromTheSettingsRecord) {
    PickPrintOptions options;
    // Each switch starts opposite to the value expected after loading, so one that LoadDefaults
    // left alone would show up.
    options.pvacPage = options.guarOnly = options.customTitle = true;
    options.genHeading = options.bestRatings = false;
    PickPrintDefaults settings;
    settings.sumOfPolicy = false;
    settings.modalPremiumLine = true;
    // This setting is worded negatively: true here must turn disclosure off.
    settings.notIncludeDisclosure = true;
    settings.includeLicence = true;
    options.LoadDefaults(settings);
    EXPECT_FALSE(options.summary);
    EXPECT_TRUE(options.modalPrem);
    EXPECT_FALSE(options.disclosure);
    EXPECT_TRUE(options.license);
    EXPECT_FALSE(options.pvacPage);
    EXPECT_FALSE(options.guarOnly);
    EXPECT_FALSE(options.customTitle);
    EXPECT_TRUE(options.genHeading);
    EXPECT_TRUE(options.bestRatings);
    EXPECT_EQ(options.title, "Pick ## Policy Analysis");
    // Only the language changes before the second load, and the title must follow it. The ## stays
    // in the text in both languages.
    settings.french = true;
    options.LoadDefaults(settings);
    EXPECT_EQ(options.title, "##-Choix Analyse des Polices");
}

TEST(PickPrintOptionsRules, EnabledControlsFollowTheirSwitches) {
    PickPrintOptions options;
    options.summary = false;
    options.bestRatings = false;
    EXPECT_FALSE(options.BestRatingsEnabled());
    EXPECT_FALSE(options.ModalPremEnabled());
    EXPECT_FALSE(options.AmBestEnabled());
    EXPECT_FALSE(options.TitleEnabled());
    options.summary = options.bestRatings = options.customTitle = true;
    EXPECT_TRUE(options.BestRatingsEnabled());
    EXPECT_TRUE(options.AmBestEnabled());
    EXPECT_TRUE(options.TitleEnabled());
    // The argument works in reverse on the licence control: true hides it, false shows it again.
    options.CanAmBestSetup(true);
    EXPECT_FALSE(options.licenseVisible);
    options.CanAmBestSetup(false);
    EXPECT_TRUE(options.licenseVisible);
}

TEST(PickPrintOptionsRules, SpinArrowsStepByFivesWithinTheClientsAge) {
    struct Case {
        int start;
        bool up;
        int age;
        int expected;
    } cases[] = {
        {22, true, 35, 25}, {22, false, 35, 20}, {20, false, 35, 15}, {20, true, 35, 25},
        {5, false, 35, 5},  {60, true, 35, 60},
        // 100 - 62 = 38, down to 35: never more.
        {35, true, 62, 35}, {33, true, 62, 35}, {40, false, 62, 35},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep one step from feeding the next.
        PickPrintOptions options;
        options.SetSpinValue(c.start);
        options.YearsToPrintClick_Spinner(c.up, c.age);
        EXPECT_EQ(options.GetYearsToPrint(), c.expected) << c.start << (c.up ? " up" : " down") << " age " << c.age;
    }
}

TEST(PickPrintOptionsRules, PrintStyleRaisesYearsOnlyWhileLoading) {
    PickPrintOptions options;
    ASSERT_EQ(options.GetYearsToPrint(), 20);
    // The value stays at its starting 20, neither taking 45 nor rounding it.
    options.SetYearsToPrint(45);
    EXPECT_EQ(options.GetYearsToPrint(), 20);
    EXPECT_FALSE(options.SetYearsToPrintFromPrintStyle(30));
    EXPECT_EQ(options.GetYearsToPrint(), 20);
    options.printStyleLoading = true;
    EXPECT_TRUE(options.SetYearsToPrintFromPrintStyle(30));
    EXPECT_EQ(options.GetYearsToPrint(), 30);
    options.SetSpinValue(40);
    // Even while loading, a print style can only raise the years: 30 is below the 40 already set,
    // so it is refused and 40 stays.
    EXPECT_FALSE(options.SetYearsToPrintFromPrintStyle(30));
    EXPECT_EQ(options.GetYearsToPrint(), 40);
}

}  // namespace
