#pragma once
// The GUI entry point: creates the main window and the windows made at
// start, runs the message loop while nothing asked to close, and destroys
// the engine at the end. Always returns 0.

class FormsWindows;
class QApplication;
struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;
struct UpdateHooks;

int WinMain(QApplication& application, ProgramContext& context, const FrameServices& services,
            FrameSubsystems& subsystems, UpdateHooks& updates, FormsWindows& forms);
