#pragma once
// Restoring and storing a window's layout (position, size, maximised) in its
// own section of an ini: the section is the window's object name, a dialog
// keeps its designed size, and the main window's right edge is where
// "right of main" windows go.

class QWidget;
class IniFile;

namespace Util {

void LoadFormIni(QWidget& form, const IniFile& ini);
void SaveFormIni(QWidget& form, IniFile& ini);
// On the program ini, unless it is switched off (and, for the save, unless
// the program is closing).
void LoadDefaultFormIni(QWidget& form);
void SaveDefaultFormIni(QWidget& form);
void LoadSaveDefaultFormIni(QWidget& form, bool load);
// The same on Pick12.prm, unless the program ini is switched off.
void LoadDefaultPick12FormIni(QWidget& form);
void SaveDefaultPick12FormIni(QWidget& form);

}  // namespace Util
