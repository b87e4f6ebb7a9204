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
// The main window's update check of one archive against the running edition
// (VerifyUpdateArchive); the disk search passes searching = true.
int VerifyUpdateFile(const std::string& path, bool searching);
}  // namespace Util
