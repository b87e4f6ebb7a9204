// The comparison window's categories and the "Multiple Categories" list.

#include <gtest/gtest.h>

#include <algorithm>

#include "quote/comparison/comparison_categories.h"

namespace {

// Built-in entries "Cat 0" .. "Cat n-1" with letters 'a'.., then the two mode entries.
std::vector<CategoryComboEntry> BuiltIn(int n) {
    // An entry is built as text, letter and number. The loop counter supplies all three, so
    // position, letter and number agree: entry 3 is "Cat 3", 'd', 3.
    std::vector<CategoryComboEntry> entries;
    for (int i = 0; i < n; ++i)
        entries.push_back({"Cat " + std::to_string(i), static_cast<char>('a' + i), i});
    // The two mode entries have letter 0 and sit at indexes n and n + 1. SavedTicks depends on
    // those places when it marks entries 3 and 4 of BuiltIn(3).
    entries.push_back({MultipleCategoriesText, 0, 40});
    entries.push_back({CombinedCategoryText, 0, 41});
    return entries;
}

TEST(Categories, BuiltInOrderListsEachNumberOnce) {
    const auto& order = ComparisonCategories::BuiltInOrder();
    // These spot checks pin the places where position and number part: 15 still holds 15, but 16
    // holds 29, and 28 comes only at 33.
    EXPECT_EQ(order[15], 15);
    EXPECT_EQ(order[16], 29);
    EXPECT_EQ(order[33], 28);
    EXPECT_EQ(order[34], 36);
    // adjacent_find sees only equal neighbours, so a copy is sorted first; the order itself is a
    // const reference.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // 0 to 99 without 26 and 27, which the order never lists.
    EXPECT_EQ(sorted.size(), 98u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 26) + std::count(order.begin(), order.end(), 27), 0);
}

TEST(Categories, ModeOfTheComboText) {
    EXPECT_EQ(ComparisonCategories::ModeOfText("Combined Category Analysis"), ATB_COMBINED_CAT);
    EXPECT_EQ(ComparisonCategories::ModeOfText("Multiple Categories"), ATB_MULTI_CAT);
    // Containing the word "Multiple" is not enough to select a mode.
    EXPECT_EQ(ComparisonCategories::ModeOfText("20 Year Term (Multiple)"), ATB_NOOPTION);
}

TEST(Categories, CombinedOffersEightBuiltInOutsideCanada) {
    // Twelve built-in entries plus two mode entries make 14, so an expected 12 also shows that the
    // mode entries are dropped.
    const auto entries = BuiltIn(12);
    struct Case {
        ATB_Type mode;
        bool canadian;
        size_t items;
    } cases[] = {{ATB_COMBINED_CAT, false, 8}, {ATB_COMBINED_CAT, true, 12}, {ATB_MULTI_CAT, false, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ComparisonCategories::BuildATBCategories(entries, false, c.mode, c.canadian, "", true).size(), c.items)
            << c.mode << c.canadian;
}

TEST(Categories, SavedTicks) {
    const auto entries = BuiltIn(5);
    // An empty saved selection ticks every built-in category.
    auto items = ComparisonCategories::BuildATBCategories(entries, false, ATB_MULTI_CAT, false, "", true);
    EXPECT_EQ(ComparisonCategories::TickedLetters(items), "abcde");
    // Positions 1 and 3; 9 no longer exists and is ignored; "1" must not match ":10:".
    items = ComparisonCategories::BuildATBCategories(entries, false, ATB_MULTI_CAT, false, ":1:3:9:10:", true);
    EXPECT_EQ(ComparisonCategories::TickedLetters(items), "bd");
    // The selection is written back from the ticked items, so the positions 9 and 10 that matched
    // nothing disappear from it.
    EXPECT_EQ(ComparisonCategories::SelectionText(items), ":1:3:");
    // A category file: nothing ticked without a selection; the mode entries left out.
    auto fileEntries = BuiltIn(3);
    // Indexes 3 and 4 are the mode entries that follow the three categories; marking them special
    // is what leaves three items of five.
    fileEntries[3].special = fileEntries[4].special = true;
    items = ComparisonCategories::BuildATBCategories(fileEntries, true, ATB_MULTI_CAT, false, "", true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(ComparisonCategories::TickedLetters(items), "");
    // No ticks are written as a single colon, which differs from the empty text that ticks every
    // built-in category above.
    EXPECT_EQ(ComparisonCategories::SelectionText(items), ":");
}

// The same name can change colour with the us flag: "10 Year Term" gives 0x00FFFF with it and
// 0xFFFFFF without.
TEST(Categories, BuiltInColours) {
    struct Case {
        const char* name;
        bool us;
        uint32_t colour;
    } cases[] = {
        {"Multiple Categories", true, 0xFFFFFF}, {"20 Year Return of Premium", true, 0x00FF00},
        {"Guaranteed Universal Life", true, 0xFFFFFF}, {"1 Year Renewable Term", true, 0xFFFFFF},
        {"No Lapse UL", true, 0xFFFFFF}, {"10 Year Term", true, 0x00FFFF},
        {"Adjustable Term", false, 0x00FFFF}, {"Whole Life Pay 20", false, 0x00FF00}, {"10 Year Term", false, 0xFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(ComparisonCategories::GetCatColour(c.name, c.us), c.colour) << c.name;
}

}  // namespace
