/*
 * Writes a launcher for the running program to the desktop or to a folder in the applications
 * menu. Folders come from the XDG variables, with the home folder as fallback. SaveShortCut finds
 * the program, has DesktopEntry compose the text, writes it to a temporary file and renames that
 * into place. SaveStartMenu first makes sure of its folder, then uses the same path.
 */
#include "app/core/shortcuts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/core/process_setup.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace Util {

namespace {

// An unset variable and an empty one look the same to the callers, which then take their fallback.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Without HOME the paths become relative to the current directory.
std::string Home() {
    std::string home = Environment("HOME");
    return home.empty() ? "." : home;
}

// The program's own file; the shortcut starts the very program that made it.
std::string ProgramFile() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminator, so the length it returns bounds the string. Failure or an
    // empty result gives an empty path, on which SaveShortCut gives up.
    if (length <= 0) return {};
    return std::string(path, static_cast<size_t>(length));
}

// A value of the Exec key: quoted, with the characters the format reserves escaped.
std::string ExecArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        // A field code would be expanded by the desktop.
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

// Line breaks would start new keys.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

}  // namespace

std::string DesktopFolder() {
    std::string folder = Environment("XDG_DESKTOP_DIR");
    return folder.empty() ? Home() + "/Desktop" : folder;
}

std::string StartMenuFolder(const std::string& appIniFile) {
    std::string data = Environment("XDG_DATA_HOME");
    if (data.empty()) data = Home() + "/.local/share";
    std::string name = "Vellomark";
    if (!appIniFile.empty()) name = ::IniFile(appIniFile).ReadString("Shortcuts", "Menu Folder", name);
    // One folder below the menu, never elsewhere.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        name = "Vellomark";
    return data + "/applications/" + name;
}

std::string DesktopEntry(const std::string& program, const std::string& folder) {
    // The Escape of the Exec key's quoting, then the general string escape.
    std::string exec;
    // Doubles the backslashes ExecArgument put in: a $ in the path leaves there as \$ and is
    // written as \\$. A reader undoes the two layers in reverse order, so both are needed.
    for (char c : ExecArgument(program)) {
        if (c == '\\') exec += '\\';
        exec += c;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" + std::string(ApplicationTitle) + "\n"
           "Exec=" + OneLine(exec) + "\n"
           "Path=" + OneLine(folder) + "\n"
           "Terminal=false\n"
           "Categories=Office;Finance;\n";
}

// An empty folder means the desktop. Returns false when the program's path is unknown or the
// launcher cannot be written or renamed.
bool SaveShortCut(const std::string& folder) {
    const std::string where = folder.empty() ? DesktopFolder() : folder;
    const std::string program = ProgramFile();
    if (program.empty()) return false;
    const std::string programFolder = std::filesystem::path(program).parent_path().string();
    const std::string path = where + "/" + ShortcutFileName;
    const std::string temporary = path + ".tmp";
    {
        // The block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << DesktopEntry(program, programFolder);
        if (!out.flush()) return false;
    }
    // Both names lie in the same folder, so the rename replaces an older launcher in one step, and
    // a failed write leaves that one untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // Desktops start only launchers marked executable.
    ::chmod(path.c_str(), 0755);
    return true;
}

void SaveStartMenu(const std::string& appIniFile, Prompter* prompter) {
    const std::string folder = StartMenuFolder(appIniFile);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder's presence decides, not the error of the creation, so one that already exists is
    // fine.
    if (!std::filesystem::is_directory(folder, error)) {
        if (prompter) prompter->Message(ApplicationTitle, "Unable to create Directory");
        return;
    }
    SaveShortCut(folder);
}

}  // namespace Util
