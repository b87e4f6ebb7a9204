// The "Summary of Policy" texts of one product and the rating guide page.

#include <gtest/gtest.h>

#include <cstring>

#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_summary.h"
#include "tests/pick12/core/fake_pick12_store.h"

namespace {

// The store supplies raw figures and Describe turns them into finished texts. The waiver is not
// stored by itself: it is the premium with waiver less the annual one, 540.00 - 500.00 = 40.00. A
// monthly premium of 0 hides that mode.
TEST(PickSummaryTexts, ModesOfferedAgesGuaranteeAndRatings) {
    FakePick12Store store;
    store.File(0, 0, "Acme & Sons Life", "Term 20");
    store.headings[0][0].RenAge = 95;
    store.headings[0][0].ConvAge = 70;
    store.headings[0][0].IsNearest = true;
    store.results.Display[0] = 1;
    // Ends up as "for 20 years" in the third information line, the rest of the sentence begun in
    // the second.
    store.results.GuarFor[0] = 20;
    std::strcpy(store.results._Title[0], "20 year");
    // Annual 500.00, with waiver 540.00, semi-annual 260.00, quarterly 131.00, no monthly.
    store.modePremium = {{2, 500.0}, {3, 540.0}, {24, 0.0}, {4, 260.0}, {8, 131.0}};
    store.rating1 = "A+";
    PickDisplayOptions options;
    PickSummaryView view;
    const PickSummaryTexts texts = PickSummary::Describe(store, options, view);
    ASSERT_TRUE(texts.valid);
    EXPECT_EQ(texts.company, "Acme & Sons Life");
    EXPECT_EQ(texts.productInfo1, "Renewable to age 95, convertible to age 70 (age nearest)");
    EXPECT_EQ(texts.annual, "$500.00");
    EXPECT_EQ(texts.waiver, "$40.00");
    EXPECT_EQ(texts.totalWithWaiver, "$540.00");
    EXPECT_FALSE(texts.showMonthly);
    EXPECT_EQ(texts.semiAnnual, "$260.00");
    EXPECT_EQ(texts.quarterly, "$131.00");
    EXPECT_EQ(texts.productInfo2, "20 year level term with an annual premium of $500.00 guaranteed");
    EXPECT_EQ(texts.productInfo3, "for 20 years");
    EXPECT_TRUE(texts.showBestGuide);
    EXPECT_EQ(texts.best1, "A.M. Best Ratings ** A+  ");

    // A column whose heading is not valid gives texts marked invalid, which a caller must check
    // before showing them. View columns count from 0, so 1 is the second heading.
    store.headings[0][1].Valid = false;
    view.column = 1;
    EXPECT_FALSE(PickSummary::Describe(store, options, view).valid);
}

// Up to 60 characters stay in one piece. Longer text breaks at the first blank from character 60
// on, and that blank is dropped; without such a blank it is cut hard after 60, so 75 characters
// become 60 and 15.
TEST(PickSummaryTexts, GuaranteeTextSplitsAtTheBlankFromCharacterSixty) {
    struct Case {
        std::string text, first, rest;
    };
    const std::string sixty(60, 'x');
    // 63 characters, a blank at position 64, 11 more.
    const std::string split = std::string(63, 'a') + " " + std::string(11, 'b');
    const Case cases[] = {
        {sixty, sixty, ""},
        {split, std::string(63, 'a'), std::string(11, 'b')},
        {std::string(75, 'c'), std::string(60, 'c'), std::string(15, 'c')},
        {std::string(59, 'd') + " tail", std::string(59, 'd'), "tail"},
    };
    for (const Case& c : cases) {
        std::string first, rest;
        PickSummary::SplitGuarantee(c.text, first, rest);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(PickSummaryTexts, RatingGuidePageEscapesTheTexts) {
    // Only the inserted texts are escaped. The template's own tags stay as markup, while
    // "<Superior>" must appear as words and not be taken for a tag.
    EXPECT_EQ(PickSummary::RatingGuidePage("<h1>$companyname$</h1><p>$ambest$</p>", "Acme & Sons", "A+ <Superior>"),
              "<h1>Acme &amp; Sons</h1><p>A+ &lt;Superior&gt;</p>");
}

}  // namespace
