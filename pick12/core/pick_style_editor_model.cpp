/*
 * Turns the style editor's item texts into the style elements they edit, and makes the editor's
 * bulk changes to the style in force. The item texts act as keys: the list built here, the lookup
 * and the item given for a grid cell must agree word for word, because an unknown text lands on
 * the accumulations element. The bulk changes write straight into the shared style and keep no
 * copy to go back to.
 */
#include "pick12/core/pick_style_editor_model.h"

namespace {

// ElementOf finds an item by its text, not its position, so an item reworded here must be reworded
// there too.
std::vector<std::string> MakeStyleItems() {
    std::vector<std::string> items = {"Accumulations",          "PVAC",
                                      "Index",                  "Current Years Column",
                                      "Guaranteed Years Column", "Highlight Lowest Column",
                                      "Generic Policy Headings", "Company/Product List"};
    for (int n = 1; n <= Pick5Columns; ++n) items.push_back("Column " + std::to_string(n) + " Level Period");
    for (int n = 1; n <= Pick5Columns; ++n) items.push_back("Column " + std::to_string(n) + " Renewal Period");
    for (const char* item : {"Header on Printouts", "Footer on Printouts", "Summary Page Body", ""})
        items.emplace_back(item);
    return items;
}

// The column of "Column n Level Period" or "Column n Renewal Period", 0 for other texts.
int StyleItemColumn(const std::string& item, const char* period) {
    // The number starts at index 7 and ends at the next space: "Column 12 Renewal Period" gives
    // the digits "12" and the period "Renewal Period".
    if (item.rfind("Column ", 0) != 0) return 0;
    const size_t space = item.find(' ', 7);
    if (space == std::string::npos || item.substr(space + 1) != period) return 0;
    const std::string digits = item.substr(7, space - 7);
    // Two digits at most, and nothing but digits, so std::stoi cannot throw.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int n = std::stoi(digits);
    return n >= 1 && n <= Pick5Columns ? n : 0;
}

}  // namespace

namespace PickStyleItems {

const std::vector<std::string>& All() {
    static const std::vector<std::string> items = MakeStyleItems();
    return items;
}

PickElementStyle& ElementOf(PickStyleData& style, const std::string& item) {
    if (const int n = StyleItemColumn(item, "Level Period")) return style.column[static_cast<size_t>(n - 1)];
    if (const int n = StyleItemColumn(item, "Renewal Period")) return style.renewal[static_cast<size_t>(n - 1)];
    if (item == "PVAC") return style.pvac;
    if (item == "Index") return style.index;
    if (item == "Current Years Column") return style.currentCol;
    if (item == "Guaranteed Years Column") return style.guaranteedCol;
    if (item == "Highlight Lowest Column") return style.highlightLowest;
    if (item == "Generic Policy Headings") return style.genericHead;
    if (item == "Company/Product List") return style.prodhead;
    if (item == "Header on Printouts") return style.head;
    if (item == "Footer on Printouts") return style.foot;
    if (item == "Summary Page Body") return style.summaryBody;
    return style.accum;
}

// Three letters are enough: "Col" takes the columns but not "Company/Product List".
bool Justifiable(const std::string& item) {
    return item.rfind("Col", 0) == 0 || item.rfind("Cur", 0) == 0 || item.rfind("Gua", 0) == 0;
}

// A guarStart of 0 or less means no guaranteed years; with 11, row 10 gives the current years item
// and row 11 the guaranteed one.
std::string ForCell(int column, int row, int guarStart) {
    if (column == 0) return guarStart > 0 && row >= guarStart ? "Guaranteed Years Column" : "Current Years Column";
    return "Column " + std::to_string(column) + " Level Period";
}

}  // namespace PickStyleItems

void PickStyleEditorModel::SetColumnsSameAsColumn1() {
    PickStyleData& style = styles_.style;
    for (int n = 1; n < Pick5Columns; ++n) {
        style.column[static_cast<size_t>(n)] = style.column[0];
        style.renewal[static_cast<size_t>(n)] = style.renewal[0];
        // Index 0 of widths is the year column, which keeps its own width, so a column's width
        // sits one place further on than its style.
        style.widths[static_cast<size_t>(n + 1)] = style.widths[1];
    }
}

void PickStyleEditorModel::SetRowHeights(int height) {
    for (int& row : styles_.style.rowHeights) row = height;
}

bool PickStyleEditorModel::PanelClick(int x, int y, int panelHeight) {
    // Tested first, so the click that arms the reset returns false and the next one resets. With a
    // height of 40, clicks at (3, 2) and (4, 36) take Trigger to 1 and then 2, where it stays.
    if (Trigger == 2) {
        ResetColours();
        return true;
    }
    if (x <= 5 && y <= 5) {
        Trigger = 1;
    } else if (Trigger == 1 && x <= 5 && y >= panelHeight - 5) {
        Trigger = 2;
    }
    return false;
}

void PickStyleEditorModel::ResetColours() {
    PickStyleData& style = styles_.style;
    for (const std::string& item : PickStyleItems::All()) {
        if (item.empty()) continue;
        PickElementStyle& element = PickStyleItems::ElementOf(style, item);
        element.background = PickColours::White;
        element.colour = PickColours::Black;
    }
    // Has to follow the loop, which would otherwise wipe these colours out again.
    if (!PrinterVisible) {
        style.index.background = style.pvac.background = PickColours::Yellow;
        style.accum.background = PickColours::FromParts(0, 128, 128);
        style.guaranteedCol.background = PickColours::FromParts(0, 128, 0);
        style.genericHead.background = PickColours::Red;
        style.genericHead.colour = PickColours::White;
    }
}
