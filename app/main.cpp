// vellomark: the quoting program. Its data lie in the program's own folder.

#include <QApplication>
#include <exception>
#include <string>

#include "calculators/windows/file2iaca_form.h"
#include "calculators/windows/income_calculator_windows.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/stand_ins.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/util_state.h"
#include "updates/windows/dl_progress_form.h"
#include "app/windows/iaca_dialog_link.h"
#include "app/windows/update_wiring.h"
#include "app/windows/win_main.h"
#include "frame/core/email_routines.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/quote/lookup/document_hook.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/mail_hand_off.h"
#include "platform/qt/qt_desktop_opener.h"
#include "platform/qt/qt_prompter.h"
#include "platform/ini_file.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/single_zeb_form.h"

namespace {

// Exceptions that leave an event handler end up here, as the window
// framework's exception display would show them.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (Prompter* prompter = Util::Services().prompter) prompter->Error(Util::ApplicationTitle, e.what());
        }
        return false;
    }
};

// The first client's actual age, as the engine keeps it.
int FirstClientActualAge() {
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 0, client, state);
    return client.ActualAge;
}

// The engine's company pages go to the desktop's handler.
bool OpenEngineDocument(const char* path) {
    DesktopOpener* opener = Util::Services().opener;
    return opener && opener->open(NativePath(path));
}

}  // namespace

int main(int argc, char** argv) {
    Application application(argc, argv);
    QtPrompter prompter;
    SystemClock clock;
    QtDesktopOpener opener;
    ProcessLauncher launcher;
    Util::Services() = {&prompter, &clock, &opener, &launcher};
    for (int i = 1; i < argc; ++i) Util::CommandArguments().emplace_back(argv[i]);
    SetDocumentOpener(OpenEngineDocument);

    if (const int exitCode = Util::ProcessSetUp(QCoreApplication::applicationFilePath().toStdString()))
        return exitCode;
    // Mail drafts stay in the program folder's "Mail" for the user to find again.
    std::string folder = NativePath(Util::cwd);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    DesktopMailHandOff mail(launcher, folder + "/Mail");
    // A mail program that gives up later is reported on the GUI thread.
    mail.failedLater = [&prompter](const MailMessage& message, const std::string& draft) {
        const std::string text = Util::MailFailureText(message, draft);
        if (!qApp) return;
        QMetaObject::invokeMethod(qApp, [&prompter, text] { prompter.Error(Util::ApplicationTitle, text); },
                                  Qt::QueuedConnection);
    };
    Util::Services().mail = &mail;
    StandInSubsystems subsystems(&prompter);
    PrintWindowServices printing;
    Util::Subsystems().printing = &printing;
    ClientQuoteWindows quoteWindows;
    Util::Subsystems().quote = &quoteWindows;
    // The calculators, the interest-adjusted cost analysis and the
    // return-of-premium analysis.
    IncomeCalculatorWindows calculators(subsystems.calculators,
                                        {[] { return Util::InfoRec(); }, FirstClientActualAge,
                                         [] { return Printv::PrintPreview(); }, &PrintStyleEditor(),
                                         [] { return Util::CreateMyIni(""); }, &prompter,
                                         [] { return std::make_unique<IniFile>(Util::IniFile); }});
    Util::Subsystems().calculators = &calculators;
    // The quote windows file into the interest-adjusted analysis through its dialog.
    TFile2IACAForm fileToIaca;
    IacaDialogLink iacaDialog(fileToIaca);
    TSingleZEBForm::Links().iacaDialog = &iacaDialog;
    // Steps 2 to 4 of the start: the downloader may take over before any window.
    if (Util::HandOverToDownloaderAtStart()) {
        Util::ProcessTearDown();
        return 0;
    }
    Util::InstallUpdateHooks();
    TDLProgressForm downloadProgress;
    Util::DownloadProgressWindow() = &downloadProgress;
    const int result = WinMain(application);
    TSingleZEBForm::Links().iacaDialog = nullptr;
    Util::ProcessTearDown();
    return result;
}
