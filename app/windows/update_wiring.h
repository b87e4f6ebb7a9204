#pragma once
// Fills the update hooks of the main window and takes the start-up's update
// decision: the warnings about a missing downloader and the hand-over to it
// before any window exists.

#include <string>

class QApplication;

namespace Util {
// Hooks for the offer of waiting archives and their install (choice "&").
void InstallUpdateHooks();
// Steps 2 to 4 of the start: true when the downloader was started and the
// program is to end at once.
bool HandOverToDownloaderAtStart();
}  // namespace Util
