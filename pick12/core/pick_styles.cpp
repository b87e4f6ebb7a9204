/*
 * Reads the style of the kind in force from an ini and writes it back, leaving the keys themselves
 * to PickStyleFile. A load must come before a save: until one has run, a save returns false, so
 * the starting values built by the constructor never replace a stored style. The display and print
 * options travel with a save only when their flag asks for it.
 */
#include "pick12/core/pick_styles.h"

#include "frame/core/program_context.h"
#include "pick12/core/pick_display_options.h"
#include "platform/ini_file.h"

PickStyles::PickStyles() : style(PickStyleFile::Initial(PickStyleKind::Display)) {}

void PickStyles::LoadIniStyle(const ProgramContext& context, const IniFile& ini, const PickStyleGridShape& grid,
                              PickDisplayOptions& display, PickPrintOptions& print, bool loadingDefault) {
    const IniFile::Batch batch(ini);
    PickStyleFile::CheckStyleFile(ini, Kind(), ini.FileName() != context.Pick12IniFile);
    PickStyleFile::ReadStyle(ini, Kind(), grid, style);
    if (!printerStyle) {
        PickStyleFile::ReadDisplayOptions(ini, display);
        // Both calls run for the default display style: this one fills every print option, the one
        // below only the summary switch.
        if (loadingDefault) PickStyleFile::ReadPrintOptions(context, ini, print, true);
    }
    PickStyleFile::ReadPrintOptions(context, ini, print, false);
    StyleSuccessfullyLoaded = true;
}

bool PickStyles::SaveIniStyle(const ProgramContext& context, IniFile& ini, const PickStyleGridShape& grid,
                              const PickDisplayOptions& display, const PickPrintOptions& print, int yearsToPrint) {
    if (!StyleSuccessfullyLoaded) return false;
    PickStyleFile::WriteStyle(ini, style, grid);
    if (PrintOptionsSaveAsDefault) {
        // Cleared before writing, so one request leads to one write and later saves leave the
        // stored options alone.
        PrintOptionsSaveAsDefault = false;
        PickStyleFile::WritePrintOptions(context, ini, print, yearsToPrint);
    }
    if (DisplayOptionsSaveAsDefault) {
        DisplayOptionsSaveAsDefault = false;
        PickStyleFile::WriteDisplayOptions(ini, display);
    }
    return true;
}

void PickStyles::LoadPrinterSwitches(const IniFile& ini) {
    const IniFile::Batch batch(ini);
    style.printer.portrait = ini.ReadBool("Printer:", "Portrait", false);
    style.printer.variableFontSize = ini.ReadBool("Printer:", "Variable Font Size", true);
}
