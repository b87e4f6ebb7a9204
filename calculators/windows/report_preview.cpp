/*
 * Turns a report into recorded pages by handing the caller's record function the preview's printer
 * and a page block with the client's data. RecordInPreview only records and leaves showing to the
 * caller. PrintReport runs the whole command, from loading the print settings to delivering the
 * pages to the chosen target. Both refuse to start while the preview's context is busy with
 * another printout.
 */
#include "calculators/windows/report_preview.h"

#include <algorithm>

#include "calculators/core/analysis_report_print.h"
#include "calculators/core/calculator_reports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/printer_busy.h"
#include "frame/core/trimmed_text.h"
#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/windows/margin_form_model.h"
#include "print/windows/pick12_style_editor.h"
#include "print/windows/print_preview.h"

namespace {

// Without a style editor the variable font size counts as off. The client data is fetched anew on
// each call, so a page block belongs to one printout.
CalculatorReportPage FirstClientPage(const Pick12StyleEditor* style, const ProgramContext& context) {
    CalculatorReportPage page;
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 0, page.client, state);
    page.stateNum = state;
    page.variableFontSize = style && style->VariableFontSize();
    page.font = QFont("Arial", 10);
    page.french = context.IsFrench != 0;
    return page;
}

}  // namespace

TPrintPreview* RecordInPreview(const std::function<TPrintPreview*()>& preview, const Pick12StyleEditor* style,
                               const std::function<void(TPagePrinter&, const CalculatorReportPage&)>& record) {
    TPrintPreview* window = preview ? preview() : nullptr;
    if (!window || window->Model().Context().PrinterBusy) return nullptr;
    const CalculatorReportPage page = FirstClientPage(style, window->Model().Context());
    {
        // The inner braces end the busy state once recording is done, before the window is
        // prepared and returned to the caller.
        const PrinterBusyScope busy(window->Model().Context());
        window->Prn().SetPrintToFile(false);
        record(window->Prn(), page);
    }
    window->PrepareForShow();
    return window;
}

bool PrintReport(ReportTarget target, const ReportPrinting& printing,
                 const std::function<int(TPagePrinter&, const CalculatorReportPage&)>& record) {
    TPrintPreview* preview = printing.preview ? printing.preview() : nullptr;
    if (!preview) return false;
    // Busy until the preview or the printer is done with the pages.
    AnalysisPrinting printingNow(preview->Model().Context());
    if (!printingNow.Entered()) return false;
    TPagePrinter& prn = preview->Prn();
    PrintPreviewModel& output = preview->Model();
    // The stored margins and gutter choice, whatever the last printout left.
    MarginFormModel margins(prn, printing.prompter, printing.style, output.Context());
    margins.LoadDefaultFormIni();
    output.LoadDefaultPrintStyle();
    prn.SetOrientation(TPrinterOrientation::poPortrait);
    prn.ForceGutter = margins.ForceGutter;
    prn.SetPrintToFile(false);
    const CalculatorReportPage page = FirstClientPage(printing.style, output.Context());
    // The PDF's proposed name is this client's, not the last printout's.
    output.ClientName = FieldText(page.client.Name, sizeof page.client.Name);
    // The print dialog comes before recording, so cancelling leaves no new pages behind. The page
    // count is raised to at least 1: a recorder holding 0 pages still offers the range 1 to 1.
    if (target == ReportTarget::Printer &&
        !output.PrintSetupWindows1Click(output.ClientName, 1, std::max(prn.GetPageCount(), 1), true))
        return false;
    // A report that records no pages ends the command before a preview, print job or PDF is
    // started.
    if (record(prn, page) == 0) return false;
    switch (target) {
        case ReportTarget::Preview:
            preview->PrepareForShow();
            if (printing.runModal)
                printing.runModal(*preview);
            else
                preview->exec();
            // Clearing waits until the modal call has returned, because the preview shows these
            // pages while it is open.
            prn.Clear();
            return true;
        case ReportTarget::Printer: return output.prnPrint();
        case ReportTarget::Pdf: return output.CreatePdfFile();
        case ReportTarget::PdfMail: return output.CreatePdfAndEmail();
    }
    return false;
}
