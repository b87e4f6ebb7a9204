#include "calculators/windows/report_preview.h"

#include "calculators/core/calculator_reports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/util_state.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"

TPrintPreview* RecordInPreview(const std::function<TPrintPreview*()>& preview, const Pick12StyleEditor* style,
                               const std::function<void(TPagePrinter&, const CalculatorReportPage&)>& record) {
    TPrintPreview* window = preview ? preview() : nullptr;
    if (!window || Util::PrinterBusy) return nullptr;
    CalculatorReportPage page;
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 0, page.client, state);
    page.stateNum = state;
    page.variableFontSize = style && style->VariableFontSize();
    page.font = QFont("Arial", 10);
    Util::PrinterBusy = true;
    window->Prn().SetPrintToFile(false);
    try {
        record(window->Prn(), page);
    } catch (...) {
        Util::PrinterBusy = false;
        throw;
    }
    Util::PrinterBusy = false;
    window->PrepareForShow();
    return window;
}
