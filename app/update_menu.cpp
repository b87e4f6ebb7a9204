/*
 * Builds the update popup and starts the downloader; the menu only reports the chosen kind,
 * leaving launch and shutdown to its caller.
 */
#include "app/update_menu.h"

#include <QMenu>
#include <filesystem>

#include "platform/launcher.h"

bool StartDownloader(const std::string& folder, char kind, Launcher& launcher) {
    const std::string program = (std::filesystem::path(folder) / "zebdown.exe").string();
    return launcher.Start(program, {std::string(" ") + kind}, folder);
}

QMenu* BuildUpdateMenu(QWidget* parent, std::function<void(char)> download) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("UpdateMenu");
    QObject::connect(menu->addAction("Get Monthly Update from Internet"), &QAction::triggered, menu,
                     [download] { download('M'); });
    QObject::connect(menu->addAction("Get Mid-Month Update from Internet"), &QAction::triggered, menu,
                     [download] { download('U'); });
    menu->addSeparator();
    // Needs no handler: choosing any item closes the popup, and this one does nothing more.
    menu->addAction("E&xit");
    return menu;
}
