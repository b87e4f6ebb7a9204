#pragma once
// Restoring and storing a window's layout in its own section of an ini: the
// window's position, size and maximised state, its grids' column widths, its
// combo boxes', masked edits' and spin edits' values, and the fonts of its
// controls in normal or small-font mode. The section is the window's object
// name ("SingleProduct_" and the tag for a single-product window, which
// carries its tag in the property "singleProductTag"); a dialog keeps its
// designed size; "right of main" windows go to the main window's right edge.
// The client window's face-amount list (its combo box "TestFace") is filled
// from its section.

class QFont;
class QWidget;
class IniFile;
struct ProgramContext;

namespace Util {

// The small-fonts switch is read into the context with the first layout.
void LoadFormIni(ProgramContext& context, QWidget& form, const ::IniFile& ini);
void SaveFormIni(QWidget& form, ::IniFile& ini);
// On the context's program ini, unless it is switched off (and, for the save,
// unless the program is closing).
void LoadDefaultFormIni(ProgramContext& context, QWidget& form);
void SaveDefaultFormIni(const ProgramContext& context, QWidget& form);
void LoadSaveDefaultFormIni(ProgramContext& context, QWidget& form, bool load);
// The same on Pick12.prm, unless the program ini is switched off.
void LoadDefaultPick12FormIni(ProgramContext& context, QWidget& form);
void SaveDefaultPick12FormIni(const ProgramContext& context, QWidget& form);

// A font chooser's font in the window's section: "Font Size" (default 10, or
// 8 in small-font mode) and "Font Name" (default "Arial").
void LoadSaveIniFontTypeIni(const ProgramContext& context, ::IniFile& ini, const QWidget& form, QFont& font, bool load);
// The same on the program ini, unless it is switched off.
void LoadSaveFontTypeIni(const ProgramContext& context, const QWidget& form, QFont& font, bool load);

}  // namespace Util
