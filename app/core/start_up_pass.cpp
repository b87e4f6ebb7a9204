/*
 * Brings the program from its first painted window to a state ready for work: log-in on a network
 * record, the client window, the mid-month question, then the tasks left as marker files.
 * FormPaint may be called again later, so member flags and the deletion of the markers keep
 * one-time work from repeating. The closing flag is read between steps, because a hook or dialog
 * may have set it and the remaining steps must then not run.
 */
#include "app/core/start_up_pass.h"

#include <functional>

#include "frame/core/program_context.h"
#include "frame/subsystems/client_hand_over.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "frame/core/frame_services.h"
#include "app/core/menu_dispatch.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "app/core/shortcuts.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "updates/core/update_hooks.h"
#include "engine/api/exports.h"
#include "platform/desktop_opener.h"
#include "platform/ini_file.h"

namespace {

// An unset hook is skipped; calling an empty std::function would throw std::bad_function_call.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

bool Closing() { return GetClosingFlag() != 0; }

}  // namespace

void StartUpPass::FormPaint() {
    // The log-in and the hooks can run dialogs whose event loop paints again, and such a nested
    // call must not start a second pass.
    if (busyPainting_) return;
    busyPainting_ = true;
    // The destructor clears the flag on every early return below and when an exception leaves the
    // pass.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busyPainting_};

    const UpdateHooks& updates = updates_;
    Run(updates.showActive);
    const TInfoRec* record = Util::InfoRec();
    if (!record) return;
    if (record->Network == 0) {
        Run(updates.offerDownloadedUpdateFile);
    } else if (!loggedIn_) {
        LogInAtStartUp();
        if (Closing()) return;
        host_.TakeFocus();
    }
    QuoteWindows* quote = subsystems_.quote;
    if (!clientFormShown_) {
        if (quote) quote->ShowClientForm();
        clientFormShown_ = true;
    }
    Run(updates.showActive);
    if (manualMidMonthCheck) {
        Run(updates.manualMidMonthQuestion);
        manualMidMonthCheck = false;
        if (Closing()) return;
    }
    if (host_.EnabledAndVisible()) host_.TakeFocus();

    if (Closing()) return;
    CreatePendingShortcut();
    if (Closing()) return;
    RebuildPendingIndex();
    if (Closing()) return;
    Util::LoadClientIni(context_, subsystems_.quote);
    ShowPendingBulletin();
    FirstTimeEmailQuestion();
}

void StartUpPass::LogInAtStartUp() {
    QuoteWindows* quote = subsystems_.quote;
    if (quote) quote->HideClientForm();
    host_.SetCaption(std::string(Util::ApplicationTitle) + " (Login)");
    std::string caption;
    if (!host_.RunLoginDialog(context_.arguments, caption)) {
        host_.EndProgram();
        return;
    }
    loggedIn_ = true;
    host_.ReCreate();
    if (!caption.empty()) host_.SetCaption(caption);
    if (quote) quote->RestoreClientFormLayout();
    const TInfoRec* record = Util::InfoRec();
    if (record && record->Master) {
        Run(updates_.monthEndCheck);
        Run(updates_.offerDownloadedUpdateFile);
    } else {
        // Only a log-in without Master comes here; the data path is switched before the client
        // settings are loaded.
        SetDataPathAsUser();
        host_.DisableUpdateControls();
        Util::LoadClientIni(context_, subsystems_.quote);
    }
    CallEngineDestructor(0);
    Util::LocWinInit(context_, '0');
}

void StartUpPass::CreatePendingShortcut() {
    if (shortCutChecked_) return;
    // Set before the marker is looked for, so a marker that appears later in this run waits for
    // the next start.
    shortCutChecked_ = true;
    if (!FrameFiles::Exists("shortcut.tmp")) return;
    Util::SaveShortCut("");
    Util::SaveStartMenu(context_.AppInifile, services_.prompter);
    FrameFiles::Delete("shortcut.tmp");
}

void StartUpPass::RebuildPendingIndex() {
    if (reindexChecked_) return;
    reindexChecked_ = true;
    if (!FrameFiles::Exists("index.tmp")) return;
    if (QuoteWindows* quote = subsystems_.quote) quote->RebuildPendingIndex();
    FrameFiles::Delete("index.tmp");
}

void StartUpPass::ShowPendingBulletin() {
    if (bulletinChecked_) return;
    bulletinChecked_ = true;
    if (!FrameFiles::Exists("bull.tmp")) return;
    // Deleted before the bulletin is opened, so one that fails to open is not tried again.
    FrameFiles::Delete("bull.tmp");
    if (DesktopOpener* opener = services_.opener) opener->open(BulletinName(context_));
}

void StartUpPass::FirstTimeEmailQuestion() {
    if (Closing() || !FrameFiles::Exists("Email.tmp")) return;
    FrameFiles::Delete("Email.tmp");
    host_.AskFirstTimeEmail([this](int choice) {
        // The answer may arrive after the pass has gone on, so the closing flag is read afresh.
        // Choices other than 0 and 1 store nothing.
        if (context_.DelIni || GetClosingFlag() != 0) return;
        ::IniFile ini(context_.IniFile);
        if (choice == 1) Util::SavePrmIniBool(context_, -1, Util::FORCENOTOUTLOOK, true, ini);
        if (choice == 0) Util::SavePrmIniBool(context_, -1, Util::FORCEOUTLOOK, true, ini);
    });
}
