/*
 * Seeds the style editor's two settings from the Pick 12 ini; later changes stay in memory.
 */
#include "print/windows/pick12_style_editor.h"

#include "platform/ini_file.h"

IniPick12StyleEditor::IniPick12StyleEditor(const std::string& iniPath) {
    if (iniPath.empty()) return;
    const IniFile ini(iniPath);
    portrait_ = ini.ReadBool("Printer:", "Portrait", false);
    variable_ = ini.ReadBool("Printer:", "Variable Font Size", true);
}
