// The comparison window's Options menu: option sets, letters and headers.

#include <gtest/gtest.h>

#include <initializer_list>

#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_options.h"

namespace {

ComparisonOptionChecks Checked(std::initializer_list<ComparisonOptionItem> items) {
    // Value-initialised, so an item that is not listed counts as unchecked.
    ComparisonOptionChecks checks{};
    for (ComparisonOptionItem item : items) checks[item] = true;
    return checks;
}

TOptionSet Bits(std::initializer_list<TDOptionState> options) {
    // The bits are joined with OR, so the order of the listed options does not matter and a
    // repeated one changes nothing.
    TOptionSet set = 0;
    for (TDOptionState option : options) set |= OptionBit(option);
    return set;
}

// An item that pairs the annual premium with another mode gives two bits, ODAnnualModal and the
// other mode, and never ODAnnual. The waiver, spouse and multi-life items add their bit to that of
// the premium mode.
TEST(ComparisonOptions, OptionSetOfTheCheckedItems) {
    struct Case {
        ComparisonOptionChecks checks;
        bool highSide;
        TOptionSet expected;
    } cases[] = {
        {Checked({Annual1}), true, Bits({ODAnnual})},
        {Checked({AnnualMonthly1}), false, Bits({ODAnnualModal, ODMonthly})},
        {Checked({AnnualQuarterly1, WaiversOn1}), false, Bits({ODAnnualModal, ODQuarterly, ODDoWaiver})},
        {Checked({SemiAnnual1, TwoLivesSpouse1}), false, Bits({ODHalfYearly, ODMultiSpouse})},
        {Checked({Annual1, TwolivesMultilife1}), false, Bits({ODAnnual, ODMultiLife})},
        // The high side goes with accumulated premiums and present value only.
        {Checked({Annual1, Accum1}), true, Bits({ODAnnual, ODAccumOn, ODUseHighSide})},
        {Checked({Annual1, PresentValueAccumulatedCost1}), false, Bits({ODAnnual, ODPresentValue})},
        {Checked({Annual1, Interestadjustedindexes1}), true, Bits({ODAnnual, ODIntAdjIndex})},
    };
    // Both flags after the checks are false and the category name has no return of premium, so the
    // expected bits come from the checked items and the high side alone.
    for (const auto& c : cases)
        EXPECT_EQ(GetOptions(c.checks, false, false, c.highSide, "20 Year Term"), c.expected);
    // With nothing checked no premium mode is filled in; the set holds just the bits of the two
    // flags.
    EXPECT_EQ(GetOptions(Checked({}), true, true, false, "x"), Bits({ODUsingJoint, ODPrintingFrench}));
}

// The words must be found at a position above 0. In "20 Year Return of Premium" they start at 8
// and count; in "Return of Premium 20" they start at 0 and do not. An empty name finds nothing.
TEST(ComparisonOptions, ReturnOfPremiumOnlyAfterTheNamesStart) {
    EXPECT_FALSE(HasOption(GetOptions({}, false, false, false, "Return of Premium 20"), ODReturnOfPremium));
    EXPECT_TRUE(HasOption(GetOptions({}, false, false, false, "20 Year Return of Premium"), ODReturnOfPremium));
    EXPECT_FALSE(HasOption(GetOptions({}, false, false, false, ""), ODReturnOfPremium));
}

// A later choice overrides the letter of the premium mode: Monthly1 alone gives 'M', with
// WaiversOn1 it gives 'W'. The header keeps the mode and gains a suffix, while accumulated,
// present value and index replace the header as well. Spouse and multi-life share 'S' and differ
// only in the suffix.
TEST(ComparisonOptions, LettersAndHeaders) {
    struct Case {
        ComparisonOptionChecks checks;
        char option;
        const char* header;     // as the grid shows it
        const char* first;      // the annual column of a two-column mode
        bool singleModal;
    } cases[] = {
        {Checked({Annual1}), 'N', "Annual", "", false},
        {Checked({Monthly1}), 'M', "Monthly", "", true},
        {Checked({AnnualHalf1}), 'H', "Half", "Annual", false},
        {Checked({Monthly1, WaiversOn1}), 'W', "Monthly/W", "", true},
        {Checked({Annual1, TwoLivesSpouse1}), 'S', "Annual/Spouse", "", false},
        {Checked({Quarterly1, TwolivesMultilife1}), 'S', "Quarterly/ML", "", true},
        {Checked({Annual1, Accum1}), 'A', "Accumulated", "", false},
        {Checked({Annual1, PresentValueAccumulatedCost1}), 'V', "PVAC", "", false},
        {Checked({Annual1, Interestadjustedindexes1}), 'I', "Index", "", false},
    };
    for (const auto& c : cases) {
        const ComparisonPremiumMode mode = PremiumModeOf(c.checks);
        EXPECT_EQ(mode.option, c.option) << c.header;
        // The mode is compared through ReduceHeaderCaption, since the table holds the header as
        // the grid shows it.
        EXPECT_EQ(ReduceHeaderCaption(mode.accumHeader), c.header);
        EXPECT_EQ(mode.aaccumHeader.empty() ? "" : ReduceHeaderCaption(mode.aaccumHeader), c.first) << c.header;
        // Two columns are expected exactly when the case names a first header, which here is
        // AnnualHalf1 alone.
        EXPECT_EQ(mode.twoColumn, *c.first != '\0') << c.header;
        // True for a single column in a mode other than annual; the waiver and multi-life suffixes
        // do not change it.
        EXPECT_EQ(mode.singleModal, c.singleModal) << c.header;
    }
    // Checked from the letter the quote value options came back with.
    EXPECT_EQ(PremiumModeOf(Checked({Annual1, PresentValueAccumulatedCost1}), true).accumHeader, "Pvac");
    // The second argument changes the present value header from "PVAC" to "Pvac" but leaves the
    // accumulated one as it was.
    EXPECT_EQ(PremiumModeOf(Checked({Annual1, Accum1}), true).accumHeader, "Accumulated");
}

TEST(ComparisonOptions, MenuItemsInTheirPlaces) {
    // The list is indexed by the enum values, so an entry inserted in one and not in the other
    // shifts every later caption.
    const auto& items = ComparisonOptionItems();
    EXPECT_STREQ(items[Annual1].caption, "A&nnual Premium");
    EXPECT_STREQ(items[NumberResults1].caption, "Number Results");
    EXPECT_STREQ(items[TwoLivesSpouse1].shortcut, "Ctrl+S");
    // Separators are entries with an empty caption, and they take up positions of their own in the
    // list.
    for (int separator : {7, 9, 13, 16, 18, 21}) EXPECT_STREQ(items[static_cast<size_t>(separator)].caption, "");
}

}  // namespace
