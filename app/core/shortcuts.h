#pragma once
// Launchers for the program: freedesktop desktop entries named
// "Vellomark Quotation System.desktop" that start the program in its own
// folder, on the desktop and in the applications menu.

#include <string>

class Prompter;

namespace Util {

inline constexpr const char* ShortcutFileName = "Vellomark Quotation System.desktop";

// The desktop folder: XDG_DESKTOP_DIR, else $HOME/Desktop.
std::string DesktopFolder();
// The applications menu's folder for the program: XDG_DATA_HOME (or
// $HOME/.local/share) + "/applications/" + the setting "Menu Folder" of
// app.prm's section "Shortcuts" (default "Vellomark"; appIniFile empty: none).
std::string StartMenuFolder(const std::string& appIniFile);

// The launcher's text for the program file in its folder.
std::string DesktopEntry(const std::string& program, const std::string& folder);
// Writes the launcher into folder (native; empty: the desktop). False when it
// could not be written.
bool SaveShortCut(const std::string& folder);
// The applications menu entry; "Unable to create Directory" to prompter when
// its folder cannot be made.
void SaveStartMenu(const std::string& appIniFile, Prompter* prompter);

}  // namespace Util
