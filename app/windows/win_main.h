#pragma once
// The GUI entry point: creates the main window and the windows made at
// start, runs the message loop while nothing asked to close, and destroys
// the engine at the end. Always returns 0.

class QApplication;

int WinMain(QApplication& application);
