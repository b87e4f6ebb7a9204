// vellomark: the quoting program. Its data lie in the program's own folder.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/stand_ins.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/util_state.h"
#include "updates/windows/dl_progress_form.h"
#include "app/windows/update_wiring.h"
#include "app/windows/win_main.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/quote/lookup/document_hook.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/mail_hand_off.h"
#include "platform/qt/qt_desktop_opener.h"
#include "platform/qt/qt_prompter.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"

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

// The engine's company pages go to the desktop's handler.
bool OpenEngineDocument(const char* path) {
    DesktopOpener* opener = Util::Services().opener;
    return opener && opener->open(NativePath(path));
}

// With VELLOMARK_NOTE_SHOWN set, the program prints the monotonic clock once
// the main window's first paint is done and ends: the wait bench times the
// start so, against a bare program that shows an empty main window.
class ShownNote : public QObject {
public:
    static void InstallIfAsked() {
        if (!qEnvironmentVariableIsEmpty("VELLOMARK_NOTE_SHOWN"))
            QCoreApplication::instance()->installEventFilter(new ShownNote);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !noted_ && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            noted_ = true;
            QTimer::singleShot(0, [] {
                struct timespec now {};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool noted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Application application(argc, argv);
    ShownNote::InstallIfAsked();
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
    Util::Services().mail = &mail;
    StandInSubsystems subsystems(&prompter);
    PrintWindowServices printing;
    Util::Subsystems().printing = &printing;
    // The client window and its dialogs are real; the other quote windows
    // are still the stand-in's.
    ClientQuoteWindows quoteWindows(subsystems.quote);
    Util::Subsystems().quote = &quoteWindows;
    // Steps 2 to 4 of the start: the downloader may take over before any window.
    if (Util::HandOverToDownloaderAtStart()) {
        Util::ProcessTearDown();
        return 0;
    }
    Util::InstallUpdateHooks();
    TDLProgressForm downloadProgress;
    Util::DownloadProgressWindow() = &downloadProgress;
    const int result = WinMain(application);
    Util::ProcessTearDown();
    return result;
}
