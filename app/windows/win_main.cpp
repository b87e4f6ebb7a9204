/*
 * Takes the program from its first window to the end of the engine, steered by the closing flag: 0
 * on entry, tested before the main window is made and again before the loop, and 1 once the loop
 * is over. Exceptions on the way are reported through the prompter, if there is one.
 */
#include "app/windows/win_main.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "app/windows/cat_list_form.h"
#include "forms/windows/forms_windows.h"
#include "app/windows/main_menu_form.h"
#include "frame/core/process_setup.h"
#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "frame/core/frame_services.h"
#include "platform/prompter.h"

int WinMain(QApplication& application, ProgramContext& context, const FrameServices& services,
            FrameSubsystems& subsystems, UpdateHooks& updates, FormsWindows& forms) {
    SetClosingFlag(0);
    // Declared outside the try block, so the window is destroyed on return, after the engine.
    std::unique_ptr<TMainMenuForm> mainWindow;
    try {
        if (GetClosingFlag() == 0) {
            application.setApplicationName(Util::ApplicationTitle);
            mainWindow = std::make_unique<TMainMenuForm>(context, services, subsystems, updates, forms);
        }
        const FrameSubsystems& s = subsystems;
        forms.CreateFormEmail();
        if (s.calculators) s.calculators->CreateTransfer();
        if (mainWindow) mainWindow->CatListForm();
        if (s.quote) {
            s.quote->CreateClientForm();
            s.quote->CreateEditFaceDefaults();
        }
        // Making the windows may have changed the flag, as InstallChosen does with -1; then the
        // loop is skipped and the shutdown follows directly.
        if (GetClosingFlag() == 0 && mainWindow) {
            mainWindow->show();
            application.exec();
        }
        SetClosingFlag(1);
        CallEngineDestructor(1);
        forms.DestroyFormEmail();
    } catch (const std::exception& e) {
        forms.DestroyFormEmail();
        if (Prompter* prompter = services.prompter) prompter->Error(Util::ApplicationTitle, e.what());
    } catch (...) {
        if (Prompter* prompter = services.prompter) prompter->Error(Util::ApplicationTitle, "");
    }
    return 0;
}
