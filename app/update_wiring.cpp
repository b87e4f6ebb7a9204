/*
 * Fills the update hooks of the main window and makes the start-up handover to the downloader. An
 * accepted offer puts its archives into Chosen, and the installArchives hook then reads them from
 * there, starts the installer and quits. The paths that quit for another program set the closing
 * flag first, which stops the main window's ticks and layout saving. Prompter, launcher and clock
 * come from Util::Services() at the time of each call, so hooks may be installed before these are
 * set.
 */
#include "app/update_wiring.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/frame_services.h"
#include "app/companion_run.h"
#include "app/engine_wrappers.h"
#include "app/named_settings.h"
#include "app/process_setup.h"
#include "app/second_copy.h"
#include "app/start_up_switch.h"
#include "app/update_hooks.h"
#include "app/update_launch.h"
#include "app/update_menu.h"
#include "app/update_offer.h"
#include "app/update_verify.h"
#include "app/util_state.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/launcher.h"
#include "platform/prompter.h"

namespace Util {

namespace {

std::string Folder() {
    // Trailing slashes go, but a lone "/" stays: "/opt/app/" becomes "/opt/app".
    std::string folder = NativePath(Util::cwd);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

ArchiveKey PublicKey() {
    ::IniFile settings(Util::IniFile);
    if (const auto key = KeyFromHex(settings.ReadString("Updates", "PublicKey", DefaultArchivePublicKey))) return *key;
    // There is no further fallback, so DefaultArchivePublicKey has to be readable by KeyFromHex.
    return *KeyFromHex(DefaultArchivePublicKey);
}

SecondCopyGuard& Copies() {
    static SecondCopyGuard guard;
    return guard;
}

CompanionRun& Companions() {
    // The name is appended without a separator, so Util::cwd has to end in one.
    static CompanionRun run(NativePath((std::string(Util::cwd) + "pell.lck").c_str()));
    return run;
}

std::vector<std::string>& Chosen() {
    static std::vector<std::string> archives;
    return archives;
}

// True means that archives were accepted, not that they were installed; without a settings record
// or prompter nothing is offered.
bool Offer(const std::string& pattern) {
    const TInfoRec* record = Util::InfoRec();
    Prompter* prompter = Util::Services().prompter;
    if (!record || !prompter) return false;
    UpdateOfferContext context{Folder(), Util::CommandArguments(), record->xtop_date, PublicKey(), prompter, &Copies()};
    // Replaces the earlier choice even when nothing is accepted, so InstallChosen never sees
    // archives from an older offer.
    Chosen() = AcceptedArchives(context, pattern);
    if (Chosen().empty()) return false;
    if (Util::Updates().installArchives) Util::Updates().installArchives();
    return true;
}

void InstallChosen() {
    Prompter* prompter = Util::Services().prompter;
    Launcher* launcher = Util::Services().launcher;
    if (!prompter || !launcher || Chosen().empty()) return;
    // Asked before anything is saved or torn down, so a refusal leaves the program running as
    // before.
    if (!Copies().OnlyOneOpen(prompter)) return;
    const bool bulletin = InstallShowsBulletin(Chosen());
    Util::SavePrmBool(-1, bulletin ? Util::SHOWBULLETIN : Util::SHOWMIDMONTH, true);
    SetClosingFlag(-1);
    CallEngineDestructor(-1);
    StartInstaller(Folder(), Chosen(), *launcher, *prompter);
    // Quits whatever became of the installer, since the engine is already torn down by now.
    QCoreApplication::quit();
}

}  // namespace

void InstallUpdateHooks() {
    Copies();
    UpdateHooks& hooks = Util::Updates();
    hooks.offerDownloadedUpdateFile = [] {
        // The mid-month pattern is tried only when no monthly archive was accepted, so one call
        // installs from one pattern at most.
        if (!Offer("monthly.cmp")) Offer("Update*.cmp");
    };
    hooks.installArchives = InstallChosen;
    hooks.showActive = [] { Companions().ShowActive(); };
    hooks.installMobile = [] {
        Launcher* launcher = Util::Services().launcher;
        Prompter* prompter = Util::Services().prompter;
        if (!launcher) return;
        const std::string program = (std::filesystem::path(Folder()) / "zebtrans.exe").string();
        // The closing flag waits for a successful start; after a failure the program reports it
        // and carries on.
        if (!launcher->Start(program, {}, Folder())) {
            if (prompter) prompter->Error(ApplicationTitle, "could not execute " + program);
            return;
        }
        SetClosingFlag(-1);
        QCoreApplication::quit();
    };
    hooks.monthEndCheck = [] {
        static bool netUpdateChecked = false;
        Clock* clock = Util::Services().clock;
        Launcher* launcher = Util::Services().launcher;
        if (!clock || !launcher) return;
        // The interval check is passed as a function, so it runs only if MonthEndCheckLaunches
        // calls it.
        if (MonthEndCheckLaunches(netUpdateChecked, Util::AutoDown, Util::CommandArguments(), clock->Now().day,
                                  [] { return DoNDaysCheck(0) != 0; })) {
            SetClosingFlag(-1);
            launcher->Start((std::filesystem::path(Folder()) / "zebdown.exe").string(), {"cm"}, Folder());
            QCoreApplication::quit();
        }
    };
    hooks.updateMenu = [] {
        if (!Copies().OnlyOneOpen(Util::Services().prompter)) return;
        // Both are read before the popup opens and can change them.
        QWidget* button = QApplication::focusWidget();
        QWidget* window = QApplication::activeWindow();
        QMenu* menu = BuildUpdateMenu(window, [](char kind) {
            Launcher* launcher = Util::Services().launcher;
            if (!launcher) return;
            SetClosingFlag(-1);
            StartDownloader(Folder(), kind, *launcher);
            QCoreApplication::quit();
        });
        // popup() returns at once, so the menu has to outlive this call; it deletes itself on
        // closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Opens 64 pixels below the top edge of the focused widget, or at the mouse when nothing
        // has the focus.
        const QPoint at = button ? button->mapToGlobal(QPoint(0, 64)) : QCursor::pos();
        menu->popup(at);
    };
}

// Returns true only if the downloader was really started. A missing downloader brings the
// warnings, if there is a prompter, and then false.
bool HandOverToDownloaderAtStart() {
    const std::string folder = Folder();
    const std::string downloader = NativePath((std::string(Util::cwd) + "zebdown.exe").c_str());
    std::error_code error;
    const bool present = std::filesystem::exists(downloader, error);
    Prompter* prompter = Util::Services().prompter;
    if (!present && prompter) {
        for (const std::string& text : MissingDownloaderMessages(folder)) prompter->Message(ApplicationTitle, text);
    }
    const TInfoRec* record = Util::InfoRec();
    UpdateLaunchInputs in;
    in.arguments = Util::CommandArguments();
    in.downloaderPresent = present;
    in.network = record ? record->Network : 0;
    in.archiveWaiting = UpdateArchiveWaiting(folder);
    // Repeats the conditions that rule out a launch in DecideUpdateLaunch, so the date checks are
    // not called when their answer cannot matter. The two places have to change together.
    if (!Util::CommandLineSwitch(in.arguments) && in.network == 0 && present && !in.archiveWaiting) {
        in.after27Days = After27Days() != 0;
        // Skipped after day 27, because "d" would win over "cu" anyway.
        in.intervalDue = !in.after27Days && DoNDaysCheck(1) != 0;
    }
    const std::string argument = DecideUpdateLaunch(in);
    Launcher* launcher = Util::Services().launcher;
    if (argument.empty() || !launcher) return false;
    return launcher->Start(downloader, {argument}, folder);
}

int VerifyUpdateFile(const std::string& path, bool searching) {
    const TInfoRec* record = Util::InfoRec();
    Prompter* prompter = Util::Services().prompter;
    // Without a record there is no xtop_date to check against, so the answer is -1 before the file
    // is looked at.
    if (!record || !prompter) return -1;
    return VerifyUpdateArchive(path, record->xtop_date, PublicKey(), searching, *prompter);
}

}  // namespace Util
