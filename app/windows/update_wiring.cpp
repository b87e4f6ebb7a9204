#include "app/windows/update_wiring.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "frame/core/frame_services.h"
#include "updates/core/companion_run.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "updates/core/second_copy.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "app/core/update_actions.h"
#include "updates/core/update_failure.h"
#include "updates/core/update_hooks.h"
#include "updates/core/update_launch.h"
#include "app/windows/update_menu.h"
#include "updates/windows/update_mid_month_query.h"
#include "updates/core/update_offer.h"
#include "updates/core/update_verify.h"
#include "updates/checks/running_edition_check.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/launcher.h"
#include "platform/prompter.h"

namespace Util {

namespace {

std::string Folder() { return WorkingFolder(); }

// The interval is asked through the quote windows' integer dialog.
class QuoteIntervalQuestion : public IntervalQuestion {
public:
    bool Ask(const std::string& caption, int& value, int minimum, int maximum) override {
        QuoteWindows* quote = Util::Subsystems().quote;
        return quote && quote->AskInteger(caption, minimum, maximum, value);
    }
};

SecondCopyGuard& Copies() {
    static SecondCopyGuard guard;
    return guard;
}

CompanionRun& Companions() {
    static CompanionRun run(NativePath((std::string(Util::Context().cwd) + "pell.lck").c_str()));
    return run;
}

UpdateServices UpdateContext() {
    const FrameServices& frame = Util::Services();
    return {Folder(),        Util::Updates().host, frame.prompter, frame.launcher,
            frame.opener,    frame.clock,          &Companions()};
}

std::vector<std::string>& Chosen() {
    static std::vector<std::string> archives;
    return archives;
}

// A found archive means no month-end check in this run.
bool& NetUpdateChecked() {
    static bool checked = false;
    return checked;
}

bool Offer(const std::string& pattern) {
    const TInfoRec* record = Util::InfoRec();
    Prompter* prompter = Util::Services().prompter;
    if (!record || !prompter) return false;
    if (!OfferableArchives(Folder(), pattern).empty()) NetUpdateChecked() = true;
    UpdateOfferContext context{Folder(), Util::CommandArguments(), record->xtop_date, Util::ConfiguredArchiveKey(), prompter, &Copies()};
    Chosen() = AcceptedArchives(context, pattern);
    if (Chosen().empty()) return false;
    if (Util::Updates().installArchives) Util::Updates().installArchives();
    return true;
}

void InstallChosen() {
    Prompter* prompter = Util::Services().prompter;
    Launcher* launcher = Util::Services().launcher;
    if (!prompter || !launcher || Chosen().empty()) return;
    if (!Copies().OnlyOneOpen(prompter)) return;
    const bool bulletin = InstallShowsBulletin(Chosen());
    Util::SavePrmBool(-1, bulletin ? Util::SHOWBULLETIN : Util::SHOWMIDMONTH, true);
    SetClosingFlag(-1);
    CallEngineDestructor(-1);
    StartInstaller(Folder(), Chosen(), *launcher, *prompter);
    QCoreApplication::quit();
}

void UpdateItemChosen(UpdateItem item) {
    const UpdateServices s = UpdateContext();
    switch (item) {
        case UpdateItem::GetMonthly:
            Util::Context().AutoDown = false;
            DownloadAndInstall(s, 'M');
            break;
        case UpdateItem::GetMidMonth:
            Util::Context().AutoDown = false;
            DownloadAndInstall(s, 'U');
            break;
        case UpdateItem::ManualMonthly: ManualMonthlyUpdate(s); break;
        case UpdateItem::ManualMidMonth: ManualMidMonthUpdate(s); break;
        case UpdateItem::PalmSdCard: StartPortableCopy(s, true); break;
        default: break;
    }
}

void MonthEndCheck() {
    CheckMonthEndAutoDownload(UpdateContext(), NetUpdateChecked(), Util::Context().AutoDown, Util::CommandArguments(),
                              [] { return DoNDaysCheck(0) != 0; });
}

}  // namespace

void InstallUpdateHooks() {
    Copies();
    UpdateHooks& hooks = Util::Updates();
    hooks.offerDownloadedUpdateFile = [] {
        // What the downloader or the installer could not do is told first,
        // so that an archive the agent keeps is not offered again.
        if (Prompter* prompter = Util::Services().prompter) ReportUpdateFailure(Folder(), kUpdateCaption, *prompter);
        if (!Offer("monthly.cmp")) Offer("Update*.cmp");
    };
    hooks.installArchives = InstallChosen;
    hooks.showActive = [] { Companions().ShowActive(); };
    hooks.installMobile = [] { StartPortableCopy(UpdateContext(), false); };
    hooks.monthEndCheck = MonthEndCheck;
    hooks.needForManualMidMonthCheck = [] {
        const Clock* clock = Util::Services().clock;
        if (!clock) return false;
        const LocalTime now = clock->Now();
        return ManualMidMonthCheckDue(Util::UpdateMenu().AutoDownload(), {now.year, now.month, now.day},
                                      GetNDaysCheck());
    };
    hooks.manualMidMonthQuestion = [] {
        if (TMidMonthQuery* query = Midmonthcheckunit::MidMonthQuery())
            CheckForManualMidMonthCheck(UpdateContext(), *query, GetMidMonthDate());
    };
    hooks.chooseInterval = [] {
        QuoteIntervalQuestion question;
        return ChooseUpdateInterval(UpdateContext(), question);
    };
    hooks.runProgram = [](const std::string& name) { return RunProgram(UpdateContext(), name); };
    hooks.waitForUnLock = [] {
        Companions().WaitForUnLock([](int milliseconds) {
            if (UpdateWindowHost* host = Util::Updates().host) {
                host->ProcessEvents(milliseconds);
            } else {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            }
        });
    };
    hooks.updateMenu = [] {
        if (!Copies().OnlyOneOpen(Util::Services().prompter)) return;
        QWidget* button = QApplication::focusWidget();
        QWidget* window = QApplication::activeWindow();
        QMenu* menu = BuildUpdateMenu(window, Util::UpdateMenu(), UpdateItemChosen);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QPoint at = button ? button->mapToGlobal(QPoint(0, 64)) : QCursor::pos();
        menu->popup(at);
    };
}

bool HandOverToDownloaderAtStart() {
    const std::string folder = Folder();
    const std::string downloader = NativePath((std::string(Util::Context().cwd) + "zebdown.exe").c_str());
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
    if (!Util::CommandLineSwitch(in.arguments) && in.network == 0 && present && !in.archiveWaiting) {
        in.after27Days = After27Days() != 0;
        in.intervalDue = !in.after27Days && DoNDaysCheck(1) != 0;
    }
    const std::string argument = DecideUpdateLaunch(in);
    Launcher* launcher = Util::Services().launcher;
    if (argument.empty() || !launcher) return false;
    return launcher->Start(downloader, {argument}, folder);
}

}  // namespace Util
