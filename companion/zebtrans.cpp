// The portable-copy program of "Vellomark Mobile Quotes":
//   zebtrans.exe [sd]
// Run in the program folder. Asks for the destination folder (a mounted
// drive), copies program and data there with progress (the memory-card
// edition with "sd"), deletes pell.lck and starts the program again. While
// it runs, the program's ShowActive brings its window forward.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "updates/core/companion_run.h"
#include "engine/api/exports.h"
#include "platform/launcher.h"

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
    if (!folder.isEmpty()) {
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
    std::error_code error;
    std::filesystem::remove("pell.lck", error);
    ProcessLauncher launcher;
    launcher.Start("./vellomark", {}, ".");
    return 0;
}
