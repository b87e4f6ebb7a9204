// The portable-copy program of "Vellomark Mobile Quotes":
//   zebtrans.exe [sd]
// Run in the program folder. Asks for the destination folder (a mounted
// drive); once one is chosen, tells the program to close, waits until it has
// ended, copies program and data there with progress (the memory-card
// edition with "sd"), deletes pell.lck and starts the program again. Cancel
// deletes pell.lck and leaves the program running. While it runs, the
// program's ShowActive brings its window forward.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "updates/core/companion_run.h"
#include "engine/api/exports.h"
#include "platform/launcher.h"
#include "platform/lock_file.h"

namespace {

QProgressDialog* progressWindow = nullptr;

int Progress(int count) {
    if (progressWindow == nullptr) return 0;
    progressWindow->setValue(count);
    QApplication::processEvents();
    return progressWindow->wasCanceled() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool card = argc > 1 && std::string(argv[1]) == "sd";
    ShowActiveListener listener;
    std::unique_ptr<QSocketNotifier> raiseRequests;
    if (listener.Listening()) {
        raiseRequests = std::make_unique<QSocketNotifier>(listener.Fd(), QSocketNotifier::Read);
        QObject::connect(raiseRequests.get(), &QSocketNotifier::activated, [&listener] {
            if (!listener.TakeRaiseRequests()) return;
            QWidget* window = QApplication::activeModalWidget();
            if (!window) window = QApplication::activeWindow();
            if (!window && !QApplication::topLevelWidgets().isEmpty()) window = QApplication::topLevelWidgets().first();
            if (!window) return;
            window->showNormal();
            window->raise();
            window->activateWindow();
        });
    }
    const auto populate = card ? PopulateSDCard : PopulateFlashDrive;
    const QString folder = QFileDialog::getExistingDirectory(
        nullptr, card ? "Choose the memory card" : "Choose the drive for Vellomark Mobile Quotes");
    const bool goAhead = !folder.isEmpty();
    if (goAhead) {
        // The program closes for the transfer; its files are copied once it
        // has ended (its parent gone, or no first copy left when started by hand).
        const pid_t starter = getppid();
        SayGoAhead("pell.lck");
        while (getppid() == starter && LockFile::HeldElsewhere("MyMutex1")) {
            QApplication::processEvents();
            usleep(100 * 1000);
        }
        const std::string destination = folder.toStdString();
        char message[PortableMessageSize] = {};
        const int steps = populate(nullptr, destination.c_str(), message, 1);
        QProgressDialog progress("Copying Vellomark...", "Cancel", 0, steps > 0 ? steps : 1);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progressWindow = &progress;
        message[0] = '\0';
        populate(Progress, destination.c_str(), message, 0);
        progressWindow = nullptr;
        progress.close();
        if (message[0] != '\0') QMessageBox::information(nullptr, "Vellomark Quotation System", QString::fromLatin1(message));
    }
    ProcessLauncher launcher;
    EndPortableTransfer("pell.lck", goAhead, launcher);
    return 0;
}
