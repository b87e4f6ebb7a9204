#pragma once
// A Pick 12 style as the style files keep it: per element its font, colours,
// justification and (grid columns) width, and for print styles the page
// layout switches. Plain data: the screen and the printout turn it into fonts
// and colours where they draw, the style files read and write it as stored.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"

// Windows colour values: 0x00BBGGRR, or a system colour (high bit set, the
// low byte naming it). Stored values are written back unchanged.
using PickColour = std::int32_t;

namespace PickColours {
inline constexpr PickColour Black = 0x000000;
inline constexpr PickColour White = 0xFFFFFF;
inline constexpr PickColour Red = 0x0000FF;
inline constexpr PickColour Blue = 0xFF0000;
inline constexpr PickColour Yellow = 0x00FFFF;
inline constexpr PickColour Silver = 0xC0C0C0;
// The system window-text colour.
inline constexpr PickColour WindowText = static_cast<PickColour>(0x80000008u);
// The colour of red, green and blue parts (0 to 255).
constexpr PickColour FromParts(int r, int g, int b) { return r + g * 256 + b * 65536; }
}  // namespace PickColours

enum class PickJustify { Left = 0, Centre = 1, Right = 2 };

// One element's look.
struct PickElementStyle {
    std::string fontName;
    int size = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    PickColour colour = PickColours::WindowText;
    PickColour background = PickColours::White;
    PickJustify justify = PickJustify::Right;
};

// The "Printer:" switches of a print style.
struct PickPrintLayout {
    bool portrait = false;
    bool leftJustified = false;
    bool singleColumn = false;
    bool variableFontSize = true;
    bool outsideEdge = false;
    bool verticalGrid = false;
    // "Horizantal Grid": a line every five years; "Horizantal Grid ALL": every year.
    bool horizontalGrid = true;
    bool horizontalGridAll = false;
    bool aboveBelow = false;
    bool lineBetween = false;
    int yearsPerPage = 20;
};

enum class PickStyleKind { Display, Print };

struct PickStyleData {
    PickStyleKind kind = PickStyleKind::Display;
    // Level-period and renewal premiums of comparison columns 1..12.
    std::array<PickElementStyle, Pick5Columns> column{}, renewal{};
    PickElementStyle genericHead, grid, highlightLowest, guaranteedCol, prodhead, currentCol, pvac, accum, index;
    // Print styles only.
    PickElementStyle head, summaryBody, foot;
    // Grid column widths in pixels, 0 the year column.
    std::array<int, Pick5Columns + 1> widths{};
    // Grid row heights in pixels, from row 0.
    std::vector<int> rowHeights;
    // Rows of the product list shown.
    int plans = 10;
    PickPrintLayout printer;
};
