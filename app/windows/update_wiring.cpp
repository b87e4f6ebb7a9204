/*
 * Connects the main window's update hooks to the code that finds, offers and starts updates. The
 * constructor stores lambdas that hold this object's address, and the destructor clears them
 * again. An offer fills chosen_ and then calls the installArchives hook, which leads to
 * InstallChosen; menu choices reach UpdateItemChosen. An offer also records that an archive was
 * found, which the month-end check passes on, so the offer has to come first to count there. A
 * free function decides at the start whether the downloader takes over.
 */
#include "app/windows/update_wiring.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "frame/core/frame_services.h"
#include "updates/core/companion_run.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "frame/widgets/main_window_host.h"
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

namespace {

// The interval is asked through the quote windows' integer dialog.
class QuoteIntervalQuestion : public IntervalQuestion {
public:
    explicit QuoteIntervalQuestion(QuoteWindows* quote) : quote_(quote) {}
    bool Ask(const std::string& caption, int& value, int minimum, int maximum) override {
        // Without quote windows the answer is false and value keeps what it held.
        return quote_ && quote_->AskInteger(caption, minimum, maximum, value);
    }

private:
    QuoteWindows* quote_;
};

}  // namespace

UpdateWiring::UpdateWiring(ProgramContext& context, const FrameServices& services, const FrameSubsystems& subsystems,
                           UpdateHooks& hooks)
    : context_(context), services_(services), subsystems_(subsystems), hooks_(hooks) {
    hooks.offerDownloadedUpdateFile = [this] {
        // What the downloader or the installer could not do is told first,
        // so that an archive the agent keeps is not offered again.
        if (Prompter* prompter = services_.prompter) ReportUpdateFailure(Folder(), kUpdateCaption, *prompter);
        // The wildcard is tried when monthly.cmp was absent and also when it was found but not
        // accepted, since Offer returns false for both.
        if (!Offer("monthly.cmp")) Offer("Update*.cmp");
    };
    hooks.installArchives = [this] { InstallChosen(); };
    hooks.showActive = [this] { Companions().ShowActive(); };
    hooks.installMobile = [this] { StartPortableCopy(Services(), false); };
    hooks.monthEndCheck = [this] { MonthEndCheck(); };
    hooks.needForManualMidMonthCheck = [this] {
        const Clock* clock = services_.clock;
        if (!clock) return false;
        const LocalTime now = clock->Now();
        return ManualMidMonthCheckDue(context_, hooks_.menu.AutoDownload(), {now.year, now.month, now.day},
                                      GetNDaysCheck());
    };
    // The question is made on first use, over the main window, and kept for the next time.
    hooks.manualMidMonthQuestion = [this, query = QPointer<TMidMonthQuery>()]() mutable {
        // The QPointer turns null if the main window destroys the question, so the next call makes
        // a new one instead of using a dangling pointer.
        if (!query) {
            query = new (std::nothrow) TMidMonthQuery(Util::MainWindowOwner());
            if (!query) Util::NoResourcesException();
        }
        if (query) CheckForManualMidMonthCheck(Services(), *query, GetMidMonthDate());
    };
    hooks.chooseInterval = [this] {
        QuoteIntervalQuestion question(subsystems_.quote);
        return ChooseUpdateInterval(context_, Services(), question);
    };
    hooks.runProgram = [this](const std::string& name) { return RunProgram(Services(), name); };
    hooks.waitForUnLock = [this] {
        Companions().WaitForUnLock([this](int milliseconds) {
            // The host is looked up at each wait step, so a host set or removed during the wait is
            // noticed. Without one, pending events are handled before the sleep, which lets
            // windows repaint between steps.
            if (UpdateWindowHost* host = hooks_.host) {
                host->ProcessEvents(milliseconds);
            } else {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            }
        });
    };
    hooks.updateMenu = [this] {
        if (!copies_.OnlyOneOpen(services_.prompter)) return;
        QWidget* button = QApplication::focusWidget();
        QWidget* window = QApplication::activeWindow();
        QMenu* menu = BuildUpdateMenu(window, hooks_.menu, [this](UpdateItem item) { UpdateItemChosen(item); });
        // popup returns at once, so no code here can delete the menu after use; it deletes itself
        // on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu opens 64 pixels below the top left corner of the focused widget: a corner at
        // (100, 200) on the screen gives (100, 264). With no focused widget it opens at the mouse.
        const QPoint at = button ? button->mapToGlobal(QPoint(0, 64)) : QCursor::pos();
        menu->popup(at);
    };
}

UpdateWiring::~UpdateWiring() {
    UpdateWindowHost* host = hooks_.host;
    // Replacing the whole struct drops every lambda that holds this object, but it would also lose
    // the host, which is not set here and so is put back.
    hooks_ = UpdateHooks();
    hooks_.host = host;
}

std::string UpdateWiring::Folder() const { return WorkingFolder(context_); }

CompanionRun& UpdateWiring::Companions() {
    // The file name is appended to cwd without a separator, so cwd has to end with one: "C:/a/"
    // gives "C:/a/pell.lck".
    if (!companions_)
        companions_ = std::make_unique<CompanionRun>(NativePath((std::string(context_.cwd) + "pell.lck").c_str()));
    return *companions_;
}

UpdateServices UpdateWiring::Services() {
    // The values are matched by position, so their order must follow UpdateServices. The result
    // points into this object and the hooks and must not outlive them.
    return {Folder(),          hooks_.host,  services_.prompter, services_.launcher, services_.opener,
            services_.clock,   &Companions(), context_.AppInifile, context_, &hooks_.menu};
}

bool UpdateWiring::Offer(const std::string& pattern) {
    const TInfoRec* record = Util::InfoRec();
    Prompter* prompter = services_.prompter;
    if (!record || !prompter) return false;
    // Set before the agent answers, so a refused archive counts as found too.
    if (!OfferableArchives(Folder(), pattern).empty()) netUpdateChecked_ = true;
    UpdateOfferContext context{Folder(), context_.arguments, record->xtop_date, Util::ConfiguredArchiveKey(context_.IniFile),
                               prompter, &copies_};
    // Each call replaces the earlier choice, so a refusal leaves chosen_ empty and InstallChosen
    // then does nothing.
    chosen_ = AcceptedArchives(context, pattern);
    if (chosen_.empty()) return false;
    // True means that archives were accepted, not that the installer runs: InstallChosen can still
    // return early, for instance when a second copy is open.
    if (hooks_.installArchives) hooks_.installArchives();
    return true;
}

void UpdateWiring::InstallChosen() {
    Prompter* prompter = services_.prompter;
    Launcher* launcher = services_.launcher;
    if (!prompter || !launcher || chosen_.empty()) return;
    if (!copies_.OnlyOneOpen(prompter)) return;
    const bool bulletin = InstallShowsBulletin(chosen_);
    // Just one of the two settings is written; the other keeps its value.
    Util::SavePrmBool(context_, -1, bulletin ? Util::SHOWBULLETIN : Util::SHOWMIDMONTH, true);
    // quit ends only a running event loop. If none runs yet, this nonzero flag is what keeps
    // WinMain from entering its own.
    SetClosingFlag(-1);
    CallEngineDestructor(-1);
    StartInstaller(Folder(), chosen_, *launcher, *prompter);
    QCoreApplication::quit();
}

void UpdateWiring::UpdateItemChosen(UpdateItem item) {
    const UpdateServices s = Services();
    switch (item) {
        case UpdateItem::GetMonthly:
            context_.AutoDown = false;
            DownloadAndInstall(s, 'M');
            break;
        case UpdateItem::GetMidMonth:
            context_.AutoDown = false;
            DownloadAndInstall(s, 'U');
            break;
        case UpdateItem::ManualMonthly: ManualMonthlyUpdate(s); break;
        case UpdateItem::ManualMidMonth: ManualMidMonthUpdate(s); break;
        case UpdateItem::PalmSdCard: StartPortableCopy(s, true); break;
        default: break;
    }
}

void UpdateWiring::MonthEndCheck() {
    // The interval check is handed over as a function, so it runs only if the callee asks for it.
    CheckMonthEndAutoDownload(Services(), netUpdateChecked_, context_.AutoDown, context_.arguments,
                              [] { return DoNDaysCheck(0) != 0; });
}

namespace Util {

bool HandOverToDownloaderAtStart(const ProgramContext& context, const FrameServices& services) {
    const std::string folder = WorkingFolder(context);
    const std::string downloader = NativePath((std::string(context.cwd) + "zebdown.exe").c_str());
    std::error_code error;
    // With the error_code overload a failed lookup does not throw; it counts as a missing
    // downloader.
    const bool present = std::filesystem::exists(downloader, error);
    Prompter* prompter = services.prompter;
    if (!present && prompter) {
        for (const std::string& text : MissingDownloaderMessages(folder)) prompter->Message(ApplicationTitle, text);
    }
    const TInfoRec* record = Util::InfoRec();
    UpdateLaunchInputs in;
    in.arguments = context.arguments;
    in.downloaderPresent = present;
    in.network = record ? record->Network : 0;
    in.archiveWaiting = UpdateArchiveWaiting(folder);
    // The day checks run only when nothing already rules them out; otherwise both fields keep
    // their defaults.
    if (!Util::CommandLineSwitch(in.arguments) && in.network == 0 && present && !in.archiveWaiting) {
        in.after27Days = After27Days() != 0;
        // The interval is checked only if After27Days returned 0; a result of 1 leaves intervalDue
        // false without calling DoNDaysCheck.
        in.intervalDue = !in.after27Days && DoNDaysCheck(1) != 0;
    }
    const std::string argument = DecideUpdateLaunch(in);
    Launcher* launcher = services.launcher;
    // An empty argument means no hand-over. False, here or from a failed start, lets the program
    // continue.
    if (argument.empty() || !launcher) return false;
    return launcher->Start(downloader, {argument}, folder);
}

}  // namespace Util
