#pragma once
// The Pick 12 style in force, display or print, as the window, the style
// editor and the printout share it: which kind is in force, whether one was
// read yet (nothing is written before), and the "Save as default" requests
// of the display and print options that ride on the next write. Also the
// style editor's orientation and variable-font switches that the other
// printouts read.

#include "pick12/core/pick_style_file.h"
#include "print/windows/pick12_style_editor.h"

class PickStyles : public Pick12StyleEditor {
public:
    PickStyles();

    // The style in force; its printer switches stay from the last print style.
    PickStyleData style;
    // The print style is in force (the print preview's style flag).
    bool printerStyle = false;
    bool StyleSuccessfullyLoaded = false;
    bool DisplayOptionsSaveAsDefault = false;
    bool PrintOptionsSaveAsDefault = false;

    PickStyleKind Kind() const { return printerStyle ? PickStyleKind::Print : PickStyleKind::Display; }

    // The style of the kind in force from the ini; a display style also sets
    // the display options, and, when the window loads its default style, the
    // print options; "Summary" always. The context names the licence setting.
    void LoadIniStyle(const ProgramContext& context, const IniFile& ini, const PickStyleGridShape& grid,
                      PickDisplayOptions& display, PickPrintOptions& print, bool loadingDefault);
    // Writes the style in force and the options asked for; false (nothing
    // written) before a style was read.
    bool SaveIniStyle(const ProgramContext& context, IniFile& ini, const PickStyleGridShape& grid,
                      const PickDisplayOptions& display, const PickPrintOptions& print, int yearsToPrint);
    // "Portrait" and "Variable Font Size" of "Printer:" (the program's start).
    void LoadPrinterSwitches(const IniFile& ini);

    // Pick12StyleEditor
    bool Portrait() const override { return style.printer.portrait; }
    void SetPortrait(bool portrait) override { style.printer.portrait = portrait; }
    bool VariableFontSize() const override { return style.printer.variableFontSize; }
    void SetVariableFontSize(bool variable) override { style.printer.variableFontSize = variable; }
};
