// The agent's ini files (the program's settings, the Pick 12 ini and named
// styles): read as Windows profile files, a key written back, and a style of
// either kind read from them. What is read is held to its editor's ranges;
// a key written reads back, and the keys around it stay.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_style_file.h"
#include "platform/ini_file.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void ReadStyleOfKind(const IniFile& ini, PickStyleKind kind) {
    PickStyleGridShape grid;
    grid.columns = 13;
    grid.rows = 6;
    PickStyleData style = PickStyleFile::Initial(kind);
    PickStyleFile::ReadStyle(ini, kind, grid, style);
    Check(style.printer.yearsPerPage >= PickStyleFile::MinYearsPerPage &&
          style.printer.yearsPerPage <= PickStyleFile::MaxYearsPerPage);
    for (int height : style.rowHeights)
        Check(height >= PickStyleFile::MinRowHeight && height <= PickStyleFile::MaxRowHeight);
    for (int width : style.widths) Check(width >= 0 && width <= std::max(PickStyleFile::MaxColumnWidth, 1023));
    for (const PickElementStyle& e : style.column)
        Check(e.size >= PickStyleFile::MinFontSize && e.size <= PickStyleFile::MaxFontSize);
    PickDisplayOptions display;
    PickStyleFile::ReadDisplayOptions(ini, display);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("Pick12.prm", data, size);
    IniFile ini("Pick12.prm");
    ReadStyleOfKind(ini, PickStyleKind::Display);
    ReadStyleOfKind(ini, PickStyleKind::Print);

    // Whatever the file holds, a key written reads back and an unrelated
    // key read before stays.
    const std::string before = ini.ReadString("Pick5", "Style", "\x01");
    const std::vector<std::string> keys = ini.ReadSection("Printer:");
    Check(ini.WriteInteger("Printer:", "Years Per Page", 25));
    Check(IniFile("Pick12.prm").ReadInteger("Printer:", "Years Per Page", 0) == 25);
    Check(IniFile("Pick12.prm").ReadString("Pick5", "Style", "\x01") == before);
    for (const std::string& key : keys)
        if (!key.empty()) Check(IniFile("Pick12.prm").ValueExists("Printer:", key));
    {
        IniFile::Batch batch(ini);
        ini.DeleteKey("Printer:", "Years Per Page");
        ini.EraseSection("Grid");
        Check(batch.Commit());
    }
    Check(!IniFile("Pick12.prm").SectionExists("Grid"));
    return 0;
}
