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

namespace Util {

void LoadFormIni(QWidget& form, const ::IniFile& ini);
void SaveFormIni(QWidget& form, ::IniFile& ini);
// On the program ini, unless it is switched off (and, for the save, unless
// the program is closing).
void LoadDefaultFormIni(QWidget& form);
void SaveDefaultFormIni(QWidget& form);
void LoadSaveDefaultFormIni(QWidget& form, bool load);
// The same on Pick12.prm, unless the program ini is switched off.
void LoadDefaultPick12FormIni(QWidget& form);
void SaveDefaultPick12FormIni(QWidget& form);

// A font chooser's font in the window's section: "Font Size" (default 10, or
// 8 in small-font mode) and "Font Name" (default "Arial").
void LoadSaveIniFontTypeIni(::IniFile& ini, const QWidget& form, QFont& font, bool load);
// The same on the program ini, unless it is switched off.
void LoadSaveFontTypeIni(const QWidget& form, QFont& font, bool load);

}  // namespace Util
