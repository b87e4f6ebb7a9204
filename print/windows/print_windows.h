#pragma once
// The printing windows of the running program, each created on first use:
// the preview window with the page recorder every report writes into, the
// margins dialog over that recorder, and the PDF options form. Also the
// frame's PrintingServices over them.

#include "frame/subsystems/printing_services.h"

class TMarginForm;
class TPDFOptions;
class TPrintPreview;
class Pick12StyleEditor;

namespace Printv {
TPrintPreview* PrintPreview();
}
namespace Margins {
TMarginForm* MarginForm();
}
namespace Pdfoption {
TPDFOptions* PDFOptions();
}
// The Pick 12 style editor's orientation and font box that printing reads:
// the installed one, else switches read from the Pick 12 ini.
Pick12StyleEditor& PrintStyleEditor();
// Installed before the first PrintStyleEditor(); the program keeps it alive.
void InstallPrintStyleEditor(Pick12StyleEditor* editor);
// Deletes the windows (at the program's end).
void DestroyPrintWindows();

class PrintWindowServices : public PrintingServices {
public:
    ~PrintWindowServices() override { DestroyPrintWindows(); }
    void ShowPdfOptions() override;
};
