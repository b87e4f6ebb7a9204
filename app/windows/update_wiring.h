#pragma once
// Fills the update hooks of the main window and takes the start-up's update
// decision: the warnings about a missing downloader and the hand-over to it
// before any window exists.

#include <memory>
#include <string>
#include <vector>

#include "app/core/update_actions.h"
#include "updates/core/second_copy.h"
#include "updates/core/update_menu_model.h"

struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;
struct UpdateHooks;

// The update work of one run: the guard against a second copy, the companion
// programs' lock, the archives the agent accepted. Made, it fills hooks (the
// offer of waiting archives, their install for choice "&", the update menu,
// the interval); it empties them when it goes.
class UpdateWiring {
public:
    UpdateWiring(ProgramContext& context, const FrameServices& services, const FrameSubsystems& subsystems,
                 UpdateHooks& hooks);
    ~UpdateWiring();
    UpdateWiring(const UpdateWiring&) = delete;
    UpdateWiring& operator=(const UpdateWiring&) = delete;

private:
    std::string Folder() const;
    CompanionRun& Companions();
    UpdateServices Services();
    bool Offer(const std::string& pattern);
    void InstallChosen();
    void UpdateItemChosen(UpdateItem item);
    void MonthEndCheck();

    ProgramContext& context_;
    const FrameServices& services_;
    const FrameSubsystems& subsystems_;
    UpdateHooks& hooks_;
    SecondCopyGuard copies_;
    // Made on first use, in the folder the program works in then.
    std::unique_ptr<CompanionRun> companions_;
    std::vector<std::string> chosen_;
    // A found archive means no month-end check in this run.
    bool netUpdateChecked_ = false;
};

namespace Util {
// Steps 2 to 4 of the start: true when the downloader was started and the
// program is to end at once.
bool HandOverToDownloaderAtStart(const ProgramContext& context, const FrameServices& services);
}  // namespace Util
