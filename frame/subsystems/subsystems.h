#pragma once
// The neighbouring subsystems the frame calls, one interface each. The
// program installs the real ones at its start (app/main.cpp); tests install
// recorders.

class PrintingServices;
class QuoteWindows;
class Pick12Windows;
class HealthServices;
class CalculatorWindows;
class MainWindowHost;

struct FrameSubsystems {
    PrintingServices* printing = nullptr;
    QuoteWindows* quote = nullptr;
    Pick12Windows* pick12 = nullptr;
    HealthServices* health = nullptr;
    CalculatorWindows* calculators = nullptr;
    // The main window while it lives (frame/widgets/main_window_host.h).
    MainWindowHost* mainWindow = nullptr;
};
