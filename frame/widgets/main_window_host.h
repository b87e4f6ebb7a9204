#pragma once
// What the other windows ask of the main window. The main window registers
// itself in the frame's subsystems while it lives; windows ask there rather
// than search the top-level windows for it.

#include <Qt>
#include <string>

#include "frame/core/quoting_modes.h"

class QWidget;

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // The owner of the program's dialogs.
    virtual QWidget* Window() = 0;
    // The main window's key handling: true when the key was a menu choice.
    virtual bool KeyDown(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Serves the menu choice stored by another window's function key.
    virtual void ServeStoredChoice() = 0;
    virtual bool Enabled() const = 0;
    // One switch of the quoting mode (the present one starts the engine
    // again) and the main window's look for it; false when refused.
    virtual bool SwitchMode(QuotingMode mode) = 0;
    virtual bool AllowMultipleSingleProducts() const = 0;
    // A mail to support from the About box, its version line ending in text.
    virtual void SupportMail(const std::string& text) = 0;
    // Enables or disables the visible buttons and menus, as while a modal
    // feature window is shown.
    virtual void EnableDisableAllVisible(bool) {}
};

namespace Util {
// Layouts placed beside the main window and dialogs it owns are made deep
// inside routines that hold no subsystems: the main window notes itself here
// too while it lives.
void NoteMainWindow(MainWindowHost* host);
// The noted main window, or nullptr (before it is made, and in tests
// without one).
MainWindowHost* MainWindow();
// Its window as the owner of a dialog, or nullptr.
QWidget* MainWindowOwner();
}  // namespace Util
