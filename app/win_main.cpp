/*
 * Builds the main window and its helper forms, runs the Qt event loop, then shuts the engine and
 * takes the forms down. The closing flag, 0 at the start and 1 after the loop, steers this path;
 * an exception leaves it early.
 */
#include "app/win_main.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "app/cat_list_form.h"
#include "app/form_email_form.h"
#include "app/main_menu_form.h"
#include "app/process_setup.h"
#include "app/subsystems/calculator_windows.h"
#include "app/subsystems/quote_windows.h"
#include "app/subsystems/subsystems.h"
#include "app/util_state.h"
#include "engine/api/exports.h"
#include "app/frame_services.h"
#include "platform/prompter.h"

int WinMain(QApplication& application) {
    SetClosingFlag(0);
    // Declared outside the try so that the window outlives the handlers and goes only when the
    // function returns.
    std::unique_ptr<TMainMenuForm> mainWindow;
    try {
        if (GetClosingFlag() == 0) {
            application.setApplicationName(Util::ApplicationTitle);
            mainWindow = std::make_unique<TMainMenuForm>();
        }
        const FrameSubsystems& s = Util::Subsystems();
        Formemail::CreateFormEmail1();
        if (s.calculators) s.calculators->CreateTransfer();
        GetCatListForm();
        if (s.quote) {
            s.quote->CreateClientForm();
            s.quote->CreateEditFaceDefaults();
        }
        // A flag raised while the forms were being built skips the event loop, but the shutdown
        // below still runs.
        if (GetClosingFlag() == 0 && mainWindow) {
            mainWindow->show();
            application.exec();
        }
        SetClosingFlag(1);
        CallEngineDestructor(1);
        DestroyCatListForm();
        Formemail::DestroyFormEmail1();
    } catch (const std::exception& e) {
        DestroyCatListForm();
        Formemail::DestroyFormEmail1();
        if (Prompter* prompter = Util::Services().prompter) prompter->Error(Util::ApplicationTitle, e.what());
    } catch (...) {
        if (Prompter* prompter = Util::Services().prompter) prompter->Error(Util::ApplicationTitle, "");
    }
    return 0;
}
