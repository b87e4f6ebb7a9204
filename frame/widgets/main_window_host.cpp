/*
 * Keeps one unowned pointer for the process: the last host noted wins, and noting nullptr clears
 * it.
 */
#include "frame/widgets/main_window_host.h"

namespace Util {

namespace {
MainWindowHost* noted = nullptr;
}  // namespace

void NoteMainWindow(MainWindowHost* host) { noted = host; }

MainWindowHost* MainWindow() { return noted; }

QWidget* MainWindowOwner() {
    MainWindowHost* host = MainWindow();
    return host ? host->Window() : nullptr;
}

}  // namespace Util
