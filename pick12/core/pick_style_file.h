#pragma once
// Reading and writing a Pick 12 style in an ini (the Pick 12 ini or a named
// ".sty"/".pty" file): one section per element, prefixed "Printer:" for print
// styles, the print style's "Printer:" switches, the product list's rows, the
// grid's row heights, and the display and print options kept beside them.
// PickStyles holds the style in force and decides when to read and write.

#include <string>

#include "pick12/core/pick_print_options.h"
#include "pick12/core/pick_style_data.h"

class IniFile;
class PickDisplayOptions;
struct ProgramContext;

// What reading needs to know of the grid.
struct PickStyleGridShape {
    // Grid columns, the year column included: a width is read and written
    // only for a column that exists.
    int columns = 1;
    int rows = 0;
    // The width fitting the columns gives column 1 (a display style's width default).
    int fittedWidth = 67;
};

namespace PickStyleFile {

// The ranges the editors allow, to which every value read is held: the
// years-per-page and row-height spins, the font dialog's sizes, a column no
// wider than two screens, and the product list's rows.
constexpr int MinYearsPerPage = 10, MaxYearsPerPage = 40;
constexpr int MinRowHeight = 5, MaxRowHeight = 32;
constexpr int MinFontSize = 1, MaxFontSize = 512;
constexpr int MaxColumnWidth = 4096;
constexpr int MaxPlans = 100;

// "" for display styles, "Printer:" for print styles.
std::string Prefix(PickStyleKind kind);
// The style before anything is read: every element in the program's
// starting font ("MS Sans Serif").
PickStyleData Initial(PickStyleKind kind);

// The elements, and for print styles the "Printer:" switches, read into
// style (which holds the current values that missing keys keep); then the
// row heights, and for display styles the product list's rows.
void ReadStyle(const IniFile& ini, PickStyleKind kind, const PickStyleGridShape& grid, PickStyleData& style);
// Whether the style of the kind can be read whole from the ini; when it
// cannot (a folder or an unreadable file in its place, an empty file, one
// cut short, a style with sections missing), says once which file was not
// used. A file without any section of the style holds none yet (the Pick 12
// ini starts as a copy of the program ini) and is no fault, unless the
// agent chose it by name.
bool CheckStyleFile(const IniFile& ini, PickStyleKind kind, bool named);
void WriteStyle(IniFile& ini, const PickStyleData& style, const PickStyleGridShape& grid);

// "Dollars", "Decimals", "HighLightLowest" and "Payments": every missing key
// keeps the option as it is.
void ReadDisplayOptions(const IniFile& ini, PickDisplayOptions& options);
void WriteDisplayOptions(IniFile& ini, const PickDisplayOptions& options);
// "PrintOptions" and the licence setting; "Summary" alone when all is false.
void ReadPrintOptions(const ProgramContext& context, const IniFile& ini, PickPrintOptions& options, bool all);
// With "YearsToPrint_v" of "PrintOpt"; "Summary" is never written here.
void WritePrintOptions(const ProgramContext& context, IniFile& ini, const PickPrintOptions& options,
                       int yearsToPrint);

// A stored colour as red, green and blue parts (0x00BBGGRR); system colours
// by their usual Windows values.
PickColour Rgb(PickColour colour);

}  // namespace PickStyleFile
