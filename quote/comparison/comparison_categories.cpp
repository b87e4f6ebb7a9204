/*
 * Turns the category combo's entries into the dialog's list, and the list's ticks back into text.
 * BuildATBCategories sets a tick by asking InSelections about the item's list position, and
 * SelectionText writes those same positions. A saved selection therefore fits only a list built in
 * the same order with the same entries left out. Nothing is kept between calls except the built-in
 * order, which is made on first use.
 */
#include "quote/comparison/comparison_categories.h"

namespace {

constexpr int kListLimit = 40;
constexpr int kCombinedLimit = 8;
constexpr size_t kMaxCategories = 100;

// The bytes run blue, green, red, so 0x00FFFF is full green plus full red, which shows as yellow.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kLime = 0x00FF00;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Gives 98 numbers: 16 from the first loop, 18 from the list and 64 from the last loop. 26 and 27
// are not among them, and an index is not a category number: index 16 holds 29.
const std::vector<int>& ComparisonCategories::BuiltInOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> numbers;
        for (int n = 0; n <= 15; ++n) numbers.push_back(n);
        for (int n : {29, 30, 31, 16, 17, 18, 19, 20, 21, 22, 24, 25, 32, 33, 34, 35, 23, 28}) numbers.push_back(n);
        // 35 came already among the first 34: it is listed once.
        for (int n = 36; n <= 99; ++n) numbers.push_back(n);
        return numbers;
    }();
    return order;
}

ATB_Type ComparisonCategories::ModeOfText(const std::string& text) {
    if (text.rfind("Combined", 0) == 0) return ATB_COMBINED_CAT;
    if (text.rfind("Multiple", 0) == 0) return ATB_MULTI_CAT;
    return ATB_NOOPTION;
}

bool ComparisonCategories::InSelections(const std::string& selections, int position) {
    // The colons on both sides make the match whole: position 1 is not found in ":11:".
    return selections.find(":" + std::to_string(position) + ":") != std::string::npos;
}

std::vector<CategoryListItem> ComparisonCategories::BuildATBCategories(const std::vector<CategoryComboEntry>& entries,
                                                                      bool fromFile, ATB_Type mode, bool canadian,
                                                                      const std::string& selections, bool us) {
    std::vector<CategoryListItem> items;
    if (fromFile) {
        for (const CategoryComboEntry& entry : entries) {
            if (entry.special) continue;
            // Counts the kept items, not the combo entries, so a special entry uses up no
            // position.
            const int position = static_cast<int>(items.size());
            items.push_back({entry.name, entry.listLetter ? entry.listLetter : entry.letter, entry.backColor,
                             InSelections(selections, position)});
        }
    } else {
        const int limit = mode == ATB_COMBINED_CAT && !canadian ? kCombinedLimit : kListLimit;
        // The cast comes before the subtraction, so fewer than two entries give a negative count
        // and no loop, not a wrapped unsigned size.
        const int count = static_cast<int>(entries.size()) - 2;
        for (int i = 0; i < count; ++i) {
            // With 50 entries, 48 are categories: the combined mode lists 8, another mode 40, and
            // the Canadian setting all 48.
            if (!canadian && i >= limit) continue;
            const CategoryComboEntry& entry = entries[static_cast<size_t>(i)];
            // An empty selection ticks everything here, but ":", which SelectionText gives for no
            // ticks, ticks nothing. In a file's list an empty selection ticks nothing.
            items.push_back({entry.name, entry.letter, GetCatColour(entry.name, us),
                             selections.empty() || InSelections(selections, i)});
        }
    }
    // Positions past 100 are not kept.
    if (items.size() > kMaxCategories + 1) items.resize(kMaxCategories + 1);
    return items;
}

std::string ComparisonCategories::TickedLetters(const std::vector<CategoryListItem>& items) {
    std::string letters;
    for (const CategoryListItem& item : items)
        if (item.ticked && letters.size() < kMaxCategories) letters += item.letter;
    return letters;
}

std::string ComparisonCategories::SelectionText(const std::vector<CategoryListItem>& items) {
    std::string text = ":";
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ticked) text += std::to_string(i) + ":";
    return text;
}

// The first match decides, so with us set a name holding both "Return of Premium" and "Guaranteed"
// is lime.
uint32_t ComparisonCategories::GetCatColour(const std::string& name, bool us) {
    if (Contains(name, "Multiple")) return kWhite;
    if (us) {
        if (Contains(name, "Return of Premium")) return kLime;
        if (Contains(name, "Guaranteed") || name.rfind("1 Year", 0) == 0 || Contains(name, "No Lapse")) return kWhite;
        return kYellow;
    }
    if (Contains(name, "Adjust")) return kYellow;
    if (Contains(name, "Whole Life")) return kLime;
    return kWhite;
}

