#include "frame/widgets/main_window_host.h"

#include "frame/subsystems/subsystems.h"

namespace Util {

MainWindowHost* MainWindow() { return Subsystems().mainWindow; }

QWidget* MainWindowOwner() {
    MainWindowHost* host = MainWindow();
    return host ? host->Window() : nullptr;
}

}  // namespace Util
