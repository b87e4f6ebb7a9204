#include "print/windows/print_windows.h"

#include <memory>

#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "print/windows/margin_form.h"
#include "print/windows/pdf_options_form.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "print/pages/print_progress_dialog.h"
#include "print/windows/qt_print_dialogs.h"
#include "print/pages/qt_printer_device.h"
#include "print/windows/quote_filing.h"

namespace {

struct PrintWindows {
    QtPrinterDevice printer;
    QtPrintDialogs dialogs{printer};
    DialogPrintProgressFactory progress;
    FolderFilingSink filing;
    std::unique_ptr<TPrintPreview> preview;
    std::unique_ptr<TMarginForm> margins;
    std::unique_ptr<TPDFOptions> options;
};

std::unique_ptr<PrintWindows>& Held() {
    static std::unique_ptr<PrintWindows> windows;
    return windows;
}

std::unique_ptr<PrintWindows>& Windows() {
    if (!Held()) Held() = std::make_unique<PrintWindows>();
    return Held();
}

// Held apart from the printing windows: the calculators take it at the
// program's start, and choosing the printer (which asks the print system)
// waits for the first printout.
std::unique_ptr<IniPick12StyleEditor>& HeldStyle() {
    static std::unique_ptr<IniPick12StyleEditor> style;
    return style;
}

// The Pick 12 window's styles, once the program installs them.
Pick12StyleEditor*& InstalledStyle() {
    static Pick12StyleEditor* installed = nullptr;
    return installed;
}

}  // namespace

void InstallPrintStyleEditor(Pick12StyleEditor* editor) { InstalledStyle() = editor; }

Pick12StyleEditor& PrintStyleEditor() {
    if (Pick12StyleEditor* installed = InstalledStyle()) return *installed;
    auto& style = HeldStyle();
    if (!style) style = std::make_unique<IniPick12StyleEditor>(Util::Context().Pick12IniFile);
    return *style;
}

TPrintPreview* Printv::PrintPreview() {
    auto& w = Windows();
    if (!w->preview) {
        PrintPreviewModel::Services services{Util::Services().prompter, Util::Services().clock, &w->filing,
                                             &PrintStyleEditor(), nullptr};
        w->preview = std::make_unique<TPrintPreview>(w->printer, w->dialogs, services, &w->progress,
                                                     Util::Services().opener);
        w->dialogs.SetParent(w->preview.get());
    }
    return w->preview.get();
}

TMarginForm* Margins::MarginForm() {
    auto& w = Windows();
    if (!w->margins) {
        TPrintPreview* preview = Printv::PrintPreview();
        w->margins = std::make_unique<TMarginForm>(preview->Prn(), Util::Services().prompter, &PrintStyleEditor());
        preview->Model().SetMarginModel(&w->margins->Model());
    }
    return w->margins.get();
}

TPDFOptions* Pdfoption::PDFOptions() {
    auto& w = Windows();
    if (!w->options) w->options = std::make_unique<TPDFOptions>();
    return w->options.get();
}

void DestroyPrintWindows() {
    if (auto& w = Held()) {
        w->options.reset();
        w->margins.reset();
        w->preview.reset();
        w.reset();
    }
    // The preview and the margins dialog read it to the end.
    HeldStyle().reset();
}

void PrintWindowServices::ShowPdfOptions() { Pdfoption::PDFOptions()->exec(); }
