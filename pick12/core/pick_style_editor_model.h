#pragma once
// The behaviour of the style editor ("Display Style Options" / "Print Style
// Options") without widgets: its item list, which element an item edits,
// the buttons that copy column 1's look, the row heights and the colour
// reset, and the captions of its two faces. It edits the style in force.

#include <string>
#include <vector>

#include "pick12/core/pick_styles.h"

namespace PickStyleItems {
// The item list's texts in order, a blank item last.
const std::vector<std::string>& All();
// The element an item edits; any other text edits "Accumulations".
PickElementStyle& ElementOf(PickStyleData& style, const std::string& item);
// "Set Justification" is offered for the columns and the year column.
bool Justifiable(const std::string& item);
// The item of grid column c (0 the year column) at grid row r, for the grid's pop-up.
std::string ForCell(int column, int row, int guarStart);
}  // namespace PickStyleItems

class PickStyleEditorModel {
public:
    explicit PickStyleEditorModel(PickStyles& styles) : styles_(styles) {}

    // The editor shows the print face (its print switches) or the display face.
    bool PrinterVisible = false;
    std::string ActiveItem = "Accumulations";
    bool ColWidthReset = false;
    bool AutoSave = false;
    int Trigger = 0;

    void SetActiveLabel(const std::string& item) { ActiveItem = item; }
    PickElementStyle& Active() { return PickStyleItems::ElementOf(styles_.style, ActiveItem); }
    PickStyleData& Style() { return styles_.style; }

    // Every level column takes column 1's colours, font, justification and
    // width; every renewal column renewal 1's.
    void SetColumnsSameAsColumn1();
    // "Set Row Heights to": every grid row.
    void SetRowHeights(int height);
    // The hidden colour reset: a click near the top-left corner of the top
    // panel, then one near its bottom-left corner, arm it; every click after
    // resets the colours. True when this click reset them.
    bool PanelClick(int x, int y, int panelHeight);
    // White backgrounds and black fonts; on the display face also the
    // index and PVAC yellow, accumulations teal, the guaranteed column green
    // and the generic headings red with white font.
    void ResetColours();

    std::string Caption() const { return PrinterVisible ? "Print Style Options" : "Display Style Options"; }
    std::string LoadCaption() const { return PrinterVisible ? "Load Print Style" : "Load Display Style"; }
    std::string SaveCaption() const { return PrinterVisible ? "Save Print Style" : "Save Display Style"; }

private:
    PickStyles& styles_;
};
