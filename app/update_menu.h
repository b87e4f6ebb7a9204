#pragma once
// The update menu of "&Install Next Update": fetching the monthly or the
// mid-month update hands over to the downloader.

#include <functional>
#include <string>

class Launcher;
class QMenu;
class QWidget;

// Starts zebdown.exe of the folder with " " and the kind ('M' or 'U').
bool StartDownloader(const std::string& folder, char kind, Launcher& launcher);

// The menu's items; download is called with 'M' or 'U'.
QMenu* BuildUpdateMenu(QWidget* parent, std::function<void(char)> download);
