#pragma once
// Where the data-update work plugs into the main window: the offer of a
// waiting archive, the month-end check, the manual mid-month question, the
// install of chosen archives (choice "&"), the update menu, the companion
// programs. The program fills every hook at its start (app's update
// wiring); an empty hook does nothing, as in a test of the main window alone.

#include <functional>
#include <string>

#include "updates/core/update_menu_model.h"

class UpdateWindowHost;

struct UpdateHooks {
    std::function<void()> offerDownloadedUpdateFile;
    std::function<void()> monthEndCheck;
    // Set by the main window's show step; asked once in the start-up pass.
    std::function<bool()> needForManualMidMonthCheck;
    std::function<void()> manualMidMonthQuestion;
    std::function<void()> installArchives;
    std::function<void()> updateMenu;
    std::function<void()> installMobile;
    std::function<void()> showActive;
    // "Number of days between midmonth checks": the new interval, or -1.
    std::function<int()> chooseInterval;
    // A companion program of the shared data folder, the main window
    // disabled until it ends (TMainMenuForm::RunProgram).
    std::function<bool(const std::string&)> runProgram;
    // Keeps the windows going until a companion program's lock is gone
    // (Util::WaitForUnLock; the Pick 12 window waits so before it refiles).
    std::function<void()> waitForUnLock;
    // The main window while it exists.
    UpdateWindowHost* host = nullptr;
    // The update menu's items, as the main window shows them for the run.
    UpdateMenuModel menu;
};
