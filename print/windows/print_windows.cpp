/*
 * Makes the preview, margins and PDF options windows on the first call that needs them and returns
 * the same objects afterwards. Margins brings in the preview, since the form works on the
 * preview's recorder, and the preview brings in the style editor. The printer, dialogs, progress
 * factory and filing sink sit in one holder made with the first window; the preview is handed
 * these very objects, so they have to outlive it.
 */
#include "print/windows/print_windows.h"

#include "frame/core/program_context.h"
#include "print/pages/print_progress_dialog.h"
#include "print/pages/qt_printer_device.h"
#include "print/windows/margin_form.h"
#include "print/windows/pdf_options_form.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"
#include "print/windows/qt_print_dialogs.h"
#include "print/windows/quote_filing.h"

// dialogs is built from a reference to printer, so printer has to stay declared above it.
struct PrintWindowServices::Windows {
    QtPrinterDevice printer;
    QtPrintDialogs dialogs{printer};
    DialogPrintProgressFactory progress;
    FolderFilingSink filing;
    std::unique_ptr<TPrintPreview> preview;
    std::unique_ptr<TMarginForm> margins;
    std::unique_ptr<TPDFOptions> options;
};

PrintWindowServices::PrintWindowServices(ProgramContext& context, Services services, Pick12StyleEditor* style)
    : context_(context), services_(services), style_(style) {}

// Dependents go first: the margins form was built over the preview's recorder, and the preview
// over the other members. The style editor outlives them, because members are destroyed after this
// body.
PrintWindowServices::~PrintWindowServices() {
    if (windows_) {
        windows_->options.reset();
        windows_->margins.reset();
        windows_->preview.reset();
        windows_.reset();
    }
}

PrintWindowServices::Windows& PrintWindowServices::MadeWindows() {
    if (!windows_) windows_ = std::make_unique<Windows>();
    return *windows_;
}

Pick12StyleEditor& PrintWindowServices::StyleEditor() {
    if (style_) return *style_;
    if (!ownStyle_) ownStyle_ = std::make_unique<IniPick12StyleEditor>(context_.Pick12IniFile);
    return *ownStyle_;
}

TPrintPreview& PrintWindowServices::Preview() {
    Windows& w = MadeWindows();
    if (!w.preview) {
        PrintPreviewModel::Services services{services_.prompter, services_.clock, &w.filing, &StyleEditor(),
                                             nullptr, services_.frame};
        w.preview = std::make_unique<TPrintPreview>(w.printer, w.dialogs, context_, services, &w.progress,
                                                    services_.opener);
        w.dialogs.SetParent(w.preview.get());
        TPagePrinter& recorder = w.preview->Prn();
        // The recorder's earlier callback is captured by value and runs first, so signing_ adds to
        // its result. signing_ is read at call time, so a later SetSigning takes effect on the
        // existing preview.
        recorder.printedBy = [this, signed_ = recorder.printedBy] {
            PrintedBy by = signed_ ? signed_() : PrintedBy{};
            if (signing_) signing_(by);
            return by;
        };
    }
    return *w.preview;
}

TMarginForm& PrintWindowServices::Margins() {
    Windows& w = MadeWindows();
    if (!w.margins) {
        TPrintPreview& preview = Preview();
        w.margins = std::make_unique<TMarginForm>(preview.Prn(), services_.prompter, &StyleEditor(), context_);
        preview.Model().SetMarginModel(&w.margins->Model());
    }
    return *w.margins;
}

TPDFOptions& PrintWindowServices::PdfOptions() {
    Windows& w = MadeWindows();
    if (!w.options) w.options = std::make_unique<TPDFOptions>(context_);
    return *w.options;
}

void PrintWindowServices::ShowPdfOptions() { PdfOptions().exec(); }
