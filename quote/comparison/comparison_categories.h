#pragma once
// The comparison window's categories without widgets: the combo's entries
// (a category file's or the engine's built-in numbered ones), the modes of
// several categories, the list the "Multiple Categories" dialog offers with
// its saved ticks, and the colours of built-in categories.

#include <cstdint>
#include <string>
#include <vector>

enum ATB_Type { ATB_NOOPTION, ATB_COMBINED_CAT, ATB_MULTI_CAT };

// The texts of the two entries for several categories.
inline constexpr const char* MultipleCategoriesText = "Multiple Categories";
inline constexpr const char* CombinedCategoryText = "Combined Category Analysis";

// One entry of the category combo.
struct CategoryComboEntry {
    std::string name;
    char letter = 0;      // the letter looked up; 0 for the two mode entries
    int map = 0;          // the built-in category number, or the index in the category file
    bool special = false; // an entry of the file standing for a mode ('M' or 'C')
    uint32_t backColor = 0xFFFFFF;  // a file category's BackColor (0x00BBGGRR)
    char guarOnly = 'N';
    char listLetter = 0;  // a file category's internal letter, looked up from the dialog's list
};

// One item of the "Multiple Categories" dialog's list.
struct CategoryListItem {
    std::string name;
    char letter = 0;
    uint32_t colour = 0xFFFFFF;  // 0x00BBGGRR
    bool ticked = false;
};

class ComparisonCategories {
public:
    // The built-in category numbers in combo order.
    static const std::vector<int>& BuiltInOrder();

    // The mode a combo text stands for.
    static ATB_Type ModeOfText(const std::string& text);

    // Whether list position p is in a saved selection ":0:3:".
    static bool InSelections(const std::string& selections, int position);

    // The dialog's list. entries: the combo's entries; fromFile: they come
    // from a category file (special entries are left out) else the last two
    // (the mode entries) are; letters[i]: the looked-up letter of list item
    // i of a file. Outside the Canadian setting the combined mode offers the
    // first 8 built-in categories, any mode at most 40.
    static std::vector<CategoryListItem> BuildATBCategories(const std::vector<CategoryComboEntry>& entries,
                                                            bool fromFile, ATB_Type mode, bool canadian,
                                                            const std::string& selections, bool us);

    // What "Compare Now" makes of the ticks: the letters looked up (at most
    // 100) and the saved selection.
    static std::string TickedLetters(const std::vector<CategoryListItem>& items);
    static std::string SelectionText(const std::vector<CategoryListItem>& items);

    // The colour of a built-in category by its name (0x00BBGGRR).
    static uint32_t GetCatColour(const std::string& name, bool us);

};
