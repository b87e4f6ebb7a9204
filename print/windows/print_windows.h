#pragma once
// The printing windows of the running program, each created on first use:
// the preview window with the page recorder every report writes into, the
// margins dialog over that recorder, and the PDF options form. The program
// makes one PrintWindowServices, which owns them and is the frame's
// PrintingServices over them.

#include <functional>
#include <memory>

#include "frame/subsystems/printing_services.h"

class Clock;
class DesktopOpener;
struct FrameServices;
class IniPick12StyleEditor;
class Pick12StyleEditor;
class Prompter;
class TMarginForm;
class TPDFOptions;
class TPrintPreview;
struct PrintedBy;
struct ProgramContext;

class PrintWindowServices : public PrintingServices {
public:
    struct Services {
        Prompter* prompter = nullptr;
        Clock* clock = nullptr;
        DesktopOpener* opener = nullptr;
        // What the preview's PDF mail goes through.
        const FrameServices* frame = nullptr;
    };
    // style: the Pick 12 window's styles, whose orientation and font box
    // printing reads; without, switches read from the Pick 12 ini.
    PrintWindowServices(ProgramContext& context, Services services, Pick12StyleEditor* style);
    ~PrintWindowServices() override;
    PrintWindowServices(const PrintWindowServices&) = delete;
    PrintWindowServices& operator=(const PrintWindowServices&) = delete;

    TPrintPreview& Preview();
    TMarginForm& Margins();
    TPDFOptions& PdfOptions();
    Pick12StyleEditor& StyleEditor();

    void ShowPdfOptions() override;

    // What the program's windows add to the signature of every page the
    // preview's recorder renders (the client window's filter texts); none
    // clears it.
    void SetSigning(std::function<void(PrintedBy&)> signing) { signing_ = std::move(signing); }

private:
    struct Windows;
    Windows& MadeWindows();

    ProgramContext& context_;
    Services services_;
    Pick12StyleEditor* style_;
    // The style editor when the owner gives none (tests and benches), held
    // apart from the printing windows: choosing the printer (which asks the
    // print system) waits for the first printout.
    std::unique_ptr<IniPick12StyleEditor> ownStyle_;
    std::function<void(PrintedBy&)> signing_;
    std::unique_ptr<Windows> windows_;
};
