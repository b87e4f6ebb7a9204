#pragma once
// Where the data-update work plugs into the main window: the offer of a
// waiting archive, the month-end check, the manual mid-month question, the
// install of chosen archives (choice "&"), the update menu, the companion
// programs. Empty hooks do nothing until that work fills them.

#include <functional>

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
};

namespace Util {
UpdateHooks& Updates();
}
