// The category list tool's rows and its HTML drop-down code.

#include "frame/core/category_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds small category lists and checks what BuildCategoryListing makes of them: a table of rows
// and the lines of an HTML drop-down. The two follow different rules, since a repeated key still
// gets a row but no second option. The class owns the categories and hands the function a list of
// plain pointers to them.
class Categories {
public:
    const TWinCat* Add(const char* name, char letter, char special = ' ', char specialLetter = ' ') {
        auto category = std::make_unique<TWinCat>();
        // Zeroing first gives the fields not set below a known value.
        std::memset(category.get(), 0, sizeof(TWinCat));
        std::snprintf(category->Name, sizeof category->Name, "%s", name);
        std::snprintf(category->FName, sizeof category->FName, "Fr %s", name);
        category->Letter = letter;
        category->SpecialCase = special;
        category->SpecialCaseLetter = specialLetter;
        list.push_back(category.get());
        owned_.push_back(std::move(category));
        // category has been moved from by now, so the pointer is taken from the list. It stays
        // valid as the vectors grow, because each category has its own allocation.
        return list.back();
    }
    std::vector<const TWinCat*> list;

private:
    std::vector<std::unique_ptr<TWinCat>> owned_;
};

TEST(CategoryList, ADuplicateKeyGetsARowButNoSecondOption) {
    Categories c;
    c.Add("Term 10", '1');
    c.Add("Term 20", '2');
    c.Add("Term 20 Return of Premium", '2');
    c.Add("Term 30", '3');
    const CategoryListing listing = BuildCategoryListing(c.list, false);
    ASSERT_EQ(listing.rows.size(), 4u);
    EXPECT_EQ(listing.rows[2].name, "Term 20 Return of Premium");
    EXPECT_EQ(listing.rows[2].category, 2);
    // The second '2' adds no option. The example joins the keys of the 10, 20 and 30 categories to
    // "123" and puts the maximum of 4 after "#".
    EXPECT_EQ(listing.html, (std::vector<std::string>{
                                "<SELECT name=\"NewCategory\">",
                                "<OPTION value=\"1\">Term 10</OPTION>",
                                "<OPTION SELECTED value=\"2\">Term 20</OPTION>",
                                "<OPTION value=\"3\">Term 30</OPTION>",
                                "<!-- example of 10 verse 20 versus 30, with a maximum of 4 results",
                                "<OPTION value=\"Z:123#4\">10 versus 20 versus 30</OPTION>",
                                "-->",
                                "</SELECT>",
                            }));
}

TEST(CategoryList, WithoutAThirtyThereIsNoExample) {
    Categories c;
    c.Add("Term 10", '1');
    c.Add("Term 20", '2');
    const CategoryListing listing = BuildCategoryListing(c.list, true);
    // Passing true takes the names from FName, which Add fills with "Fr " and the name.
    EXPECT_EQ(listing.rows[0].name, "Fr Term 10");
    // The opening line, two options and the closing line; the three lines of the example are
    // missing.
    EXPECT_EQ(listing.html.size(), 4u);
    EXPECT_EQ(listing.html.back(), "</SELECT>");
}

TEST(CategoryList, OnlyTheFirstTwentyIsSelectedEvenWhenItsOptionIsDropped) {
    Categories c;
    c.Add("Term 10", '1');
    c.Add("Term 20", '1');  // the key of Term 10: no option line
    c.Add("Level 20 Pay", '2');
    const CategoryListing listing = BuildCategoryListing(c.list, false);
    // "Term 20" is the first twenty and uses up the selection, although its option is dropped, so
    // "Level 20 Pay" is not marked SELECTED.
    EXPECT_EQ(listing.html, (std::vector<std::string>{
                                "<SELECT name=\"NewCategory\">",
                                "<OPTION value=\"1\">Term 10</OPTION>",
                                "<OPTION value=\"2\">Level 20 Pay</OPTION>",
                                "</SELECT>",
                            }));
}

TEST(CategoryList, TheJointAndIllnessCategoriesAreLeftOutAndTheListGrowsPastAHundred) {
    Categories c;
    c.Add("Joint", 'M', 'Y', 'M');
    c.Add("Illness", 'C', 'Y', 'C');
    // Also a special case, but with neither M nor C as its letter, so it stays.
    c.Add("Other special", 'Q', 'Y', 'Q');
    // The letters repeat after 26 categories; the repeats must still get their rows.
    for (int i = 0; i < 150; ++i) c.Add(("Category " + std::to_string(i)).c_str(), static_cast<char>('A' + i % 26));
    const CategoryListing listing = BuildCategoryListing(c.list, false);
    // 153 categories go in and two are left out.
    ASSERT_EQ(listing.rows.size(), 151u);
    EXPECT_EQ(listing.rows[0].name, "Other special");
    // category is the place in the list passed in, not the row: the last of 153 has index 152 but
    // stands in row 150.
    EXPECT_EQ(listing.rows[150].category, 152);
}

}  // namespace
