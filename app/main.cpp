// vellomark: the quoting program. Its data lie in the program's own folder.

#include <QApplication>
#include <exception>

#include "app/frame_services.h"
#include "app/process_setup.h"
#include "app/subsystems/stand_ins.h"
#include "app/subsystems/subsystems.h"
#include "app/win_main.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/quote/document_hook.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/qt/qt_desktop_opener.h"
#include "platform/qt/qt_prompter.h"
#include "quote/client_quote_windows.h"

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

}  // namespace

int main(int argc, char** argv) {
    Application application(argc, argv);
    QtPrompter prompter;
    SystemClock clock;
    QtDesktopOpener opener;
    ProcessLauncher launcher;
    Util::Services() = {&prompter, &clock, &opener, &launcher};
    SetDocumentOpener(OpenEngineDocument);

    if (const int exitCode = Util::ProcessSetUp(QCoreApplication::applicationFilePath().toStdString()))
        return exitCode;
    StandInSubsystems subsystems(&prompter);
    // The client window and its dialogs are real; the other quote windows
    // are still the stand-in's.
    ClientQuoteWindows quoteWindows(subsystems.quote);
    Util::Subsystems().quote = &quoteWindows;
    const int result = WinMain(application);
    Util::ProcessTearDown();
    return result;
}
