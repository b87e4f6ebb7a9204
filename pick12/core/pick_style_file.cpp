/*
 * Moves Pick 12 styles, display options and print options between memory and ini files. A style
 * element is read in two steps: defaults are laid over it, then its section is read with the
 * element's present values as fallbacks. Where the defaults leave a gap, a missing key keeps what
 * the style held before, so ReadStyle needs a style that is already filled, such as the one
 * Initial makes. Print sections carry a prefix and so do not collide with display sections in the
 * same file. One table of elements serves reading, checking and most of the writing.
 */
#include "pick12/core/pick_style_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"
#include "pick12/core/pick_display_options.h"
#include "platform/ini_file.h"

namespace {

constexpr const char* kStartingFont = "MS Sans Serif";
constexpr int kStyleBold = 1, kStyleItalic = 2;
// A renewal period's premiums start in this size; on screen the level
// period's do too, so a product whose premium changes after year 1 does not
// show its first year, nor its level years, in a larger font than the rest.
constexpr int kRenewalSize = 8;

const char* DefaultName(PickStyleKind kind) { return kind == PickStyleKind::Print ? "Arial" : kStartingFont; }

// What an element falls back to for a missing key; an empty optional keeps
// the element's current value.
struct StyleElementDefaults {
    std::optional<std::string> name;
    std::optional<int> size;
    std::optional<PickColour> colour, background;
    // kStyleBold | kStyleItalic; underline and strike-out are cleared with it.
    std::optional<int> styles;
    std::optional<PickJustify> justify;
};

// Copies only the fields that are filled. It has to run before ReadStyleElement, which takes its
// fallbacks from the element itself.
void ApplyStyleDefaults(const StyleElementDefaults& d, PickElementStyle& e) {
    if (d.name) e.fontName = *d.name;
    if (d.size) e.size = *d.size;
    if (d.colour) e.colour = *d.colour;
    if (d.background) e.background = *d.background;
    if (d.styles) {
        // With styles at 2, bold becomes false and italic true; 0 clears all four switches, while
        // an empty styles leaves them alone.
        e.bold = *d.styles & kStyleBold;
        e.italic = *d.styles & kStyleItalic;
        e.underline = e.strikeOut = false;
    }
    if (d.justify) e.justify = *d.justify;
}

// Shift 0 gives red, 8 green and 16 blue: yellow, 0x00FFFF, gives 255, 255 and 0. System colours
// go through Rgb first, because their low byte is an index and not a red part.
int Part(PickColour colour, int shift) { return (PickStyleFile::Rgb(colour) >> shift) & 0xFF; }

// A value read is held to what its editor can give: a damaged or hostile
// file must not reach the page plan or the fonts with a size no one chose.
int ReadBounded(const IniFile& ini, std::string_view section, std::string_view key, int fallback, int low, int high) {
    // The fallback is clamped too, so the result lies within low and high whatever the element
    // held before. low must not exceed high.
    return std::clamp(ini.ReadInteger(section, key, fallback), low, high);
}

// A red-green-blue value or a Windows system colour (0x800000nn); any other
// number keeps the element's colour.
bool IsColour(int value) {
    // Unsigned, so that the high bit can be masked plainly: -2147483640 in a file is 0x80000008,
    // the window text, and passes, while 0x01000000 does not.
    const auto bits = static_cast<std::uint32_t>(value);
    return (bits & 0xFF000000u) == 0 || (bits & 0xFFFFFF00u) == 0x80000000u;
}

// Reads one element's section over its defaults; the width goes to width
// when the caller gives a grid column.
void ReadStyleElement(const IniFile& ini, const std::string& section, PickElementStyle& e, bool justify,
                      int* width, int widthDefault) {
    e.fontName = ini.ReadString(section, "Name", e.fontName);
    // The font colour is kept as the number read, so a system colour stays a system colour, unlike
    // the background below.
    if (const int colour = ini.ReadInteger(section, "Color", e.colour); IsColour(colour)) e.colour = colour;
    e.size = ReadBounded(ini, section, "Size", e.size, PickStyleFile::MinFontSize, PickStyleFile::MaxFontSize);
    e.bold = ini.ReadBool(section, "fsBold", e.bold);
    e.italic = ini.ReadBool(section, "fsItalic", e.italic);
    e.underline = ini.ReadBool(section, "fsUnderLine", e.underline);
    e.strikeOut = ini.ReadBool(section, "fsStrikeOut", e.strikeOut);
    // The background is stored as three parts and rebuilt from them, so a system colour turns into
    // its fixed Rgb value on the first read. Each part falls back by itself: a section with only
    // "bkColor R" at 255, over a black background, gives red.
    const int r = ReadBounded(ini, section, "bkColor R", Part(e.background, 0), 0, 255);
    const int b = ReadBounded(ini, section, "bkColor B", Part(e.background, 16), 0, 255);
    const int g = ReadBounded(ini, section, "bkColor G", Part(e.background, 8), 0, 255);
    e.background = PickColours::FromParts(r, g, b);
    if (justify) {
        const int j = ini.ReadInteger(section, "Justify", static_cast<int>(e.justify));
        // Any number other than 0 and 1, negative ones included, means right.
        e.justify = j == 0 ? PickJustify::Left : j == 1 ? PickJustify::Centre : PickJustify::Right;
    }
    if (width) *width = ReadBounded(ini, section, "Width", widthDefault, 0, PickStyleFile::MaxColumnWidth);
}

void WriteStyleElement(IniFile& ini, const std::string& section, const PickElementStyle& e, bool justify,
                       const int* width) {
    ini.WriteString(section, "Name", e.fontName);
    ini.WriteInteger(section, "Color", e.colour);
    ini.WriteInteger(section, "Size", e.size);
    ini.WriteBool(section, "fsBold", e.bold);
    ini.WriteBool(section, "fsItalic", e.italic);
    ini.WriteBool(section, "fsUnderline", e.underline);
    ini.WriteBool(section, "fsStrikeOut", e.strikeOut);
    ini.WriteInteger(section, "bkColor R", Part(e.background, 0));
    ini.WriteInteger(section, "bkColor B", Part(e.background, 16));
    ini.WriteInteger(section, "bkColor G", Part(e.background, 8));
    if (justify) ini.WriteInteger(section, "Justify", static_cast<int>(e.justify));
    if (width) ini.WriteInteger(section, "Width", *width);
}

// For a print style, renewal column 3 gives "Printer:Column Ren Font 3". Reading, checking and
// writing all take the name from here, so the three cannot drift apart.
std::string ColumnSection(const std::string& prefix, bool renewal, int n) {
    return prefix + (renewal ? "Column Ren Font " : "Column Font ") + std::to_string(n);
}

// The elements after the twelve columns, in reading order, with their
// defaults of each kind.
struct StyleElementEntry {
    const char* key;
    // A member pointer lets the one table serve any PickStyleData, and lets ReadStyle and
    // WriteStyle recognise currentCol by comparing pointers.
    PickElementStyle PickStyleData::*element;
    bool justify;
    // Entries marked printOnly leave display empty, because ReadStyle skips them for a display
    // style before any defaults are applied.
    StyleElementDefaults display, print;
    bool printOnly = false;
};

using C = PickColour;
namespace K = PickColours;
// Clears bold, italic, underline and strike-out, unlike an empty optional, which keeps them as
// they are.
constexpr int kNone = 0;

const std::vector<StyleElementEntry>& FurtherElements() {
    static const std::vector<StyleElementEntry> entries = {
        {"Grid", &PickStyleData::grid, false, {{}, 10, C{K::Black}, C{K::White}, kNone, {}},
         {{}, 27, C{K::Black}, C{K::White}, kNone, {}}},
        {"Highlight Lowest", &PickStyleData::highlightLowest, false, {"", 8, C{K::Red}, C{K::White}, {}, {}},
         {"", 10, C{K::Black}, C{K::White}, kStyleBold, {}}},
        {"GuaranteedCol", &PickStyleData::guaranteedCol, true,
         {"Times New Roman", 10, C{K::Blue}, C{K::Silver}, {}, PickJustify::Centre},
         {"", 8, C{K::Black}, C{K::White}, kStyleBold, PickJustify::Centre}},
        {"prodhead", &PickStyleData::prodhead, false, {"", 8, C{K::Blue}, C{K::White}, kStyleBold, {}},
         {"", 10, C{K::Black}, C{K::White}, kNone, {}}},
        {"CurrentCol", &PickStyleData::currentCol, true, {"Times New Roman", 10, C{K::White}, C{K::Silver}, {}, {}},
         {"", 8, C{K::Black}, C{K::White}, kNone, {}}},
        {"PVAC", &PickStyleData::pvac, false, {"", 8, C{K::Red}, C{K::Yellow}, {}, {}},
         {"", 8, C{K::Black}, C{K::White}, kStyleBold, {}}},
        {"Accum", &PickStyleData::accum, false, {"", 8, C{K::Yellow}, C{K::Blue}, {}, {}},
         {"", 10, C{K::Black}, C{K::White}, {}, {}}},
        {"Index", &PickStyleData::index, false, {"", 8, C{K::Blue}, C{K::Yellow}, {}, {}},
         {"", 8, C{K::Black}, C{K::White}, kStyleItalic, {}}},
        {"Head", &PickStyleData::head, false, {}, {"", 12, {}, {}, kStyleBold, {}}, true},
        {"Summary Page Body", &PickStyleData::summaryBody, false, {}, {"", 12, {}, {}, kNone, {}}, true},
        {"Foot", &PickStyleData::foot, false, {}, {"", 10, {}, {}, kStyleItalic, {}}, true},
    };
    return entries;
}

// An empty name in the tables stands for the kind's default name.
StyleElementDefaults ForKind(StyleElementDefaults d, PickStyleKind kind) {
    if (d.name && d.name->empty()) d.name = DefaultName(kind);
    return d;
}

// The common defaults set before each column font and the generic headings.
StyleElementDefaults CommonDefaults(PickStyleKind kind) {
    // No name is set, so ReadStyle adds one where it wants it. Display styles also leave styles
    // empty: a display column without font switches in its file keeps those it had, while a print
    // column starts plain.
    StyleElementDefaults d;
    d.size = 10;
    d.colour = K::WindowText;
    d.background = K::White;
    d.justify = PickJustify::Right;
    if (kind == PickStyleKind::Print) d.styles = kNone;
    return d;
}

std::string RowHeightKey(int row) { return "Row Height " + std::to_string(row); }

// Both the section of the page switches and, through Prefix, the start of each print element's
// section name.
constexpr const char* kPrinter = "Printer:";
constexpr const char* kPrintOptions = "PrintOptions";
constexpr const char* kPayments = "Payments";

}  // namespace

namespace PickStyleFile {

std::string Prefix(PickStyleKind kind) { return kind == PickStyleKind::Print ? kPrinter : ""; }

PickColour Rgb(PickColour colour) {
    if ((static_cast<std::uint32_t>(colour) & 0xFF000000u) == 0) return colour;
    // These values are fixed and do not follow the user's desktop, so a style gives the same parts
    // on every machine. The window text, 0x80000008, has no case of its own and gives black.
    switch (colour & 0xFF) {
        case 5:   // window
        case 14:  // highlighted text
        case 20:  // button highlight
            return PickColours::White;
        case 4:   // menu
        case 15:  // button face
            return 0xF0F0F0;
        case 13: return 0xFF9933;  // highlight
        case 16: return 0xA0A0A0;  // button shadow
        case 17: return 0x6D6D6D;  // grey text
        case 24: return 0xE1FFFF;  // tool tip background
        default: return PickColours::Black;
    }
}

PickStyleData Initial(PickStyleKind kind) {
    // The row heights stay empty here; ReadStyle sizes them from the grid.
    PickStyleData style;
    style.kind = kind;
    auto start = [](PickElementStyle& e) { e.fontName = kStartingFont; };
    for (PickElementStyle& e : style.column) start(e);
    for (PickElementStyle& e : style.renewal) start(e);
    for (PickElementStyle* e : {&style.genericHead, &style.grid, &style.highlightLowest, &style.guaranteedCol,
                                &style.prodhead, &style.currentCol, &style.pvac, &style.accum, &style.index,
                                &style.head, &style.summaryBody, &style.foot})
        start(*e);
    // The year column's numbers stand in its middle until a style says otherwise.
    style.currentCol.justify = style.guaranteedCol.justify = PickJustify::Centre;
    style.widths.fill(67);
    return style;
}

void ReadStyle(const IniFile& ini, PickStyleKind kind, const PickStyleGridShape& grid, PickStyleData& style) {
    const IniFile::Batch batch(ini);
    style.kind = kind;
    const std::string prefix = Prefix(kind);
    const bool print = kind == PickStyleKind::Print;
    const int widthDefault = print ? 110 : grid.fittedWidth;
    for (int n = 1; n <= Pick5Columns; ++n) {
        PickElementStyle& column = style.column[n - 1];
        StyleElementDefaults common = CommonDefaults(kind);
        // Display column 1 gets no default name, so without a stored one it keeps the font the
        // style already has, while the columns after it go back to the default font.
        if (print || n > 1) common.name = DefaultName(kind);
        if (!print) common.size = kRenewalSize;
        ApplyStyleDefaults(common, column);
        // The grid's column count includes the year column, so a count of 5 fills widths 1 to 4.
        // Columns beyond it still get their fonts and colours but keep the width they had.
        int* width = n < grid.columns ? &style.widths[n] : nullptr;
        ReadStyleElement(ini, ColumnSection(prefix, false, n), column, true, width, widthDefault);
        PickElementStyle& renewal = style.renewal[n - 1];
        // The renewal period starts from the level period as just read, so the level section has
        // to be read first and a font stored for it alone carries over. Size, background and
        // justification do not follow; they restart at 8, white and right.
        renewal.fontName = column.fontName;
        renewal.bold = column.bold;
        renewal.italic = column.italic;
        renewal.underline = column.underline;
        renewal.strikeOut = column.strikeOut;
        renewal.colour = column.colour;
        renewal.size = kRenewalSize;
        renewal.background = PickColours::White;
        renewal.justify = PickJustify::Right;
        // Both sections share the one grid width, and the level period's value is the fallback
        // here. With 90 in the level section and 70 in the renewal one the column gets 70; with 90
        // alone it stays at 90.
        ReadStyleElement(ini, ColumnSection(prefix, true, n), renewal, true, width, width ? *width : widthDefault);
    }
    StyleElementDefaults generic = CommonDefaults(kind);
    if (!print) {
        generic.name = "Times New Roman";
        generic.size = 8;
        generic.colour = PickColours::Blue;
        generic.background = PickColours::Silver;
    }
    ApplyStyleDefaults(generic, style.genericHead);
    // The generic headings' stored width belongs to no grid column.
    int unusedWidth = 0;
    ReadStyleElement(ini, prefix + "Generic Policy Head", style.genericHead, true, &unusedWidth, widthDefault);
    for (const StyleElementEntry& entry : FurtherElements()) {
        // A display read leaves the header, summary and footer elements as they were.
        if (entry.printOnly && !print) continue;
        PickElementStyle& element = style.*entry.element;
        ApplyStyleDefaults(ForKind(print ? entry.print : entry.display, kind), element);
        const bool currentCol = entry.element == &PickStyleData::currentCol;
        // The year column's width is read from the current years' section alone; the guaranteed
        // years stand in the same grid column and are given none.
        int* width = currentCol && grid.columns > 0 ? &style.widths[0] : nullptr;
        ReadStyleElement(ini, prefix + entry.key, element, entry.justify, width, print ? 110 : 44);
    }
    // A display read leaves the printer switches alone, and a print read the product list's row
    // count. The fallbacks are fixed values, not the present ones, so a file with missing keys
    // does not inherit the layout read before it.
    if (print) {
        PickPrintLayout& p = style.printer;
        p.leftJustified = ini.ReadBool(kPrinter, "PrintColLeftJust", false);
        p.portrait = ini.ReadBool(kPrinter, "Portrait", false);
        p.singleColumn = ini.ReadBool(kPrinter, "SingleCol", false);
        p.variableFontSize = ini.ReadBool(kPrinter, "Variable Font Size", true);
        p.yearsPerPage = ReadBounded(ini, kPrinter, "Years Per Page", 20, PickStyleFile::MinYearsPerPage,
                                     PickStyleFile::MaxYearsPerPage);
        p.outsideEdge = ini.ReadBool(kPrinter, "OutSideEdge", false);
        p.verticalGrid = ini.ReadBool(kPrinter, "Vertical Grid", false);
        p.horizontalGrid = ini.ReadBool(kPrinter, "Horizantal Grid", true);
        p.horizontalGridAll = ini.ReadBool(kPrinter, "Horizantal Grid ALL", false);
        p.aboveBelow = ini.ReadBool(kPrinter, "AboveBelow", false);
        p.lineBetween = ini.ReadBool(kPrinter, "LineBetween", false);
    } else {
        style.plans = ReadBounded(ini, "Plans", "Number", 10, 1, PickStyleFile::MaxPlans);
    }
    // Sized before the loop, which writes by index; a negative row count gives an empty list.
    style.rowHeights.assign(static_cast<size_t>(std::max(grid.rows, 0)), 16);
    for (int row = 0; row < grid.rows; ++row)
        style.rowHeights[static_cast<size_t>(row)] =
            ReadBounded(ini, prefix + "Grid", RowHeightKey(row), print && row == 1 ? 18 : 16,
                        PickStyleFile::MinRowHeight, PickStyleFile::MaxRowHeight);
}

// Tells whether the file's style can be used, and reports the reason when it cannot. Sections are
// counted, not keys, since ReadStyle has a fallback for a missing key. With twelve columns a
// display style has 34 sections, and a file holding 33 of them is refused whether it was named or
// not.
bool CheckStyleFile(const IniFile& ini, PickStyleKind kind, bool named) {
    const bool print = kind == PickStyleKind::Print;
    const std::string what = print ? "Pick 12 print style" : "Pick 12 display style";
    const std::string instead = "The " + what + "'s defaults are used.";
    if (const std::string why = ini.Unfit(true); !why.empty()) {
        ini.TellNotUsed(why, instead);
        return false;
    }
    // The sections every style written by the program holds.
    const std::string prefix = Prefix(kind);
    std::vector<std::string> sections;
    for (int n = 1; n <= Pick5Columns; ++n) {
        sections.push_back(ColumnSection(prefix, false, n));
        sections.push_back(ColumnSection(prefix, true, n));
    }
    sections.push_back(prefix + "Generic Policy Head");
    for (const StyleElementEntry& entry : FurtherElements())
        if (!entry.printOnly || print) sections.push_back(prefix + entry.key);
    if (print) sections.push_back(kPrinter);
    // Asked of print styles too: WriteStyle stores the number for both kinds, although ReadStyle
    // takes it only for display.
    sections.push_back(prefix + "Plans");
    size_t present = 0;
    for (const std::string& section : sections) present += ini.SectionExists(section) ? 1 : 0;
    // A file that was not named may hold none of the style, and reading it then gives the
    // defaults. A named file must hold the whole style, so finding nothing there is reported like
    // an incomplete one.
    if (present == sections.size() || (present == 0 && !named)) {
        ini.Used();
        return true;
    }
    ini.TellNotUsed(present == 0 ? "it holds no " + what : "the " + what + " in it is incomplete", instead);
    return false;
}

void WriteStyle(IniFile& ini, const PickStyleData& style, const PickStyleGridShape& grid) {
    const IniFile::Batch batch(ini);
    const std::string prefix = Prefix(style.kind);
    for (int n = 1; n <= Pick5Columns; ++n) {
        // The same limit as in ReadStyle, so columns outside the grid store no width. Both
        // sections get the same number, and it makes no difference which of them is read last.
        const int* width = n < grid.columns ? &style.widths[n] : nullptr;
        WriteStyleElement(ini, ColumnSection(prefix, false, n), style.column[n - 1], true, width);
        WriteStyleElement(ini, ColumnSection(prefix, true, n), style.renewal[n - 1], true, width);
    }
    WriteStyleElement(ini, prefix + "Generic Policy Head", style.genericHead, false,
                      grid.columns > 1 ? &style.widths[1] : nullptr);
    // Written in the order of the original files.
    for (const char* key : {"Grid", "Highlight Lowest", "prodhead", "GuaranteedCol", "CurrentCol", "PVAC", "Accum",
                            "Index"}) {
        for (const StyleElementEntry& entry : FurtherElements()) {
            if (std::string(entry.key) != key) continue;
            const bool currentCol = entry.element == &PickStyleData::currentCol;
            WriteStyleElement(ini, prefix + key, style.*entry.element, entry.justify,
                              currentCol && grid.columns > 0 ? &style.widths[0] : nullptr);
        }
    }
    if (style.kind == PickStyleKind::Print) {
        WriteStyleElement(ini, prefix + "Head", style.head, false, nullptr);
        WriteStyleElement(ini, prefix + "Foot", style.foot, false, nullptr);
        WriteStyleElement(ini, prefix + "Summary Page Body", style.summaryBody, false, nullptr);
        const PickPrintLayout& p = style.printer;
        ini.WriteBool(kPrinter, "PrintColLeftJust", p.leftJustified);
        ini.WriteBool(kPrinter, "Portrait", p.portrait);
        ini.WriteBool(kPrinter, "SingleCol", p.singleColumn);
        ini.WriteBool(kPrinter, "Variable Font Size", p.variableFontSize);
        ini.WriteInteger(kPrinter, "Years Per Page", p.yearsPerPage);
        ini.WriteBool(kPrinter, "OutSideEdge", p.outsideEdge);
        ini.WriteBool(kPrinter, "Vertical Grid", p.verticalGrid);
        ini.WriteBool(kPrinter, "Horizantal Grid", p.horizontalGrid);
        ini.WriteBool(kPrinter, "Horizantal Grid ALL", p.horizontalGridAll);
        ini.WriteBool(kPrinter, "AboveBelow", p.aboveBelow);
        ini.WriteBool(kPrinter, "LineBetween", p.lineBetween);
    }
    ini.WriteInteger(prefix + "Plans", "Number", style.plans);
    for (size_t row = 0; row < style.rowHeights.size(); ++row)
        ini.WriteInteger(prefix + "Grid", RowHeightKey(static_cast<int>(row)), style.rowHeights[row]);
}

void ReadDisplayOptions(const IniFile& ini, PickDisplayOptions& o) {
    // Each fallback is the option's present value, so an absent key leaves that option as it was.
    o.showDollars = ini.ReadBool("Dollars", "On", o.showDollars);
    o.showDecimals = ini.ReadBool("Decimals", "On", o.showDecimals);
    o.highlightLowest = ini.ReadBool("HighLightLowest", "On", o.highlightLowest);
    const bool annual = ini.ReadBool(kPayments, "Annual", o.perYear == 1);
    const bool quarterly = ini.ReadBool(kPayments, "Quarterly", o.perYear == 4);
    const bool semi = ini.ReadBool(kPayments, "Semi Annual", o.perYear == 2);
    const bool monthly = ini.ReadBool(kPayments, "Monthly", o.perYear == 12);
    // When several modes are on, annual wins, then monthly, quarterly and semi-annual. Quarterly
    // on with the other three off gives 4; with all four off the present mode stays.
    o.perYear = annual ? 1 : monthly ? 12 : quarterly ? 4 : semi ? 2 : o.perYear;
    o.waivers.checked = ini.ReadBool(kPayments, "Waiver", o.waivers.checked);
    o.show5Summary.checked = ini.ReadBool(kPayments, "5 Year Summary", o.show5Summary.checked);
    o.pvac.checked = ini.ReadBool(kPayments, "PVAC", o.pvac.checked);
    o.index.checked = ini.ReadBool(kPayments, "Indices", o.index.checked);
    o.accumulations.checked = ini.ReadBool(kPayments, "Accumulations", o.accumulations.checked);
    // The fallback has the same text form as WriteDisplayOptions stores, so SetRates gets a
    // missing rate in the form of a stored one.
    o.SetRates(ini.ReadString(kPayments, "Interest Rate", PickDisplayOptions::RateText(o.interestRate)),
               ini.ReadString(kPayments, "Tax Rate", PickDisplayOptions::RateText(o.taxRate)));
    o.SetupFlags();
}

void WriteDisplayOptions(IniFile& ini, const PickDisplayOptions& o) {
    ini.WriteBool("Dollars", "On", o.showDollars);
    ini.WriteBool("Decimals", "On", o.showDecimals);
    ini.WriteBool("HighLightLowest", "On", o.highlightLowest);
    // All four modes are written, at most one of them on: 12 stores "Monthly" on and the rest off.
    // If the others were left out, reading would fall back to the mode in force for them, and that
    // one could win.
    ini.WriteBool(kPayments, "Annual", o.perYear == 1);
    ini.WriteBool(kPayments, "Quarterly", o.perYear == 4);
    ini.WriteBool(kPayments, "Semi Annual", o.perYear == 2);
    ini.WriteBool(kPayments, "Monthly", o.perYear == 12);
    ini.WriteBool(kPayments, "Waiver", o.waivers.checked);
    ini.WriteBool(kPayments, "5 Year Summary", o.show5Summary.checked);
    ini.WriteBool(kPayments, "PVAC", o.pvac.checked);
    ini.WriteBool(kPayments, "Indices", o.index.checked);
    ini.WriteBool(kPayments, "Accumulations", o.accumulations.checked);
    ini.WriteString(kPayments, "Interest Rate", PickDisplayOptions::RateText(o.interestRate));
    ini.WriteString(kPayments, "Tax Rate", PickDisplayOptions::RateText(o.taxRate));
}

void ReadPrintOptions(const ProgramContext& context, const IniFile& ini, PickPrintOptions& o, bool all) {
    if (all) {
        // "Summary Page" and "Summary" both hold "Include Summary of Products".
        o.summary = ini.ReadBool(kPrintOptions, "Summary Page", o.summary);
        o.bestRatings = ini.ReadBool(kPrintOptions, "Best", o.bestRatings);
        // Needs bestRatings read first, as the guide can be on only together with it. A missing
        // key turns the guide off and does not keep its present value.
        o.guide = o.bestRatings && ini.ReadBool(kPrintOptions, "Guide", false);
        o.modalPrem = ini.ReadBool(kPrintOptions, "Modal", o.modalPrem);
        o.genHeading = ini.ReadBool(kPrintOptions, "Generic", o.genHeading);
        o.disclosure = ini.ReadBool(kPrintOptions, "Discloser", o.disclosure);
        o.pvacPage = ini.ReadBool(kPrintOptions, "PVAC", o.pvacPage);
        o.customTitle = ini.ReadBool(kPrintOptions, "CustomTitle", o.customTitle);
        o.title = ini.ReadString(kPrintOptions, "Title", o.title);
        o.guarOnly = ini.ReadBool(kPrintOptions, "Guaranteed", o.guarOnly);
        o.SetSpinValue(ini.ReadInteger(kPrintOptions, "Years", o.GetYearsToPrint()));
        // WritePrintOptions saves this with the same -1 and STATE_LICENSE; the two calls have to
        // keep matching arguments to meet at the same setting.
        o.license = Util::LoadPrmIniBool(context, -1, Util::STATE_LICENSE, o.license, ini);
    }
    o.summary = ini.ReadBool(kPrintOptions, "Summary", o.summary);
}

void WritePrintOptions(const ProgramContext& context, IniFile& ini, const PickPrintOptions& o, int yearsToPrint) {
    ini.WriteBool(kPrintOptions, "Summary Page", o.summary);
    ini.WriteBool(kPrintOptions, "Best", o.bestRatings);
    ini.WriteBool(kPrintOptions, "Guide", o.guide);
    ini.WriteBool(kPrintOptions, "Modal", o.modalPrem);
    ini.WriteBool(kPrintOptions, "Generic", o.genHeading);
    ini.WriteBool(kPrintOptions, "Discloser", o.disclosure);
    ini.WriteBool(kPrintOptions, "PVAC", o.pvacPage);
    ini.WriteBool(kPrintOptions, "CustomTitle", o.customTitle);
    ini.WriteString(kPrintOptions, "Title", o.title);
    ini.WriteBool(kPrintOptions, "Guaranteed", o.guarOnly);
    ini.WriteInteger(kPrintOptions, "Years", o.GetYearsToPrint());
    Util::SavePrmIniBool(context, -1, Util::STATE_LICENSE, o.license, ini);
    // A separate number from "Years" above: the caller supplies it, and ReadPrintOptions does not
    // read it back.
    ini.WriteInteger("PrintOpt", "YearsToPrint_v", yearsToPrint);
}

}  // namespace PickStyleFile
