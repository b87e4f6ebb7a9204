#pragma once
// Records one of the analyses' reports on the print preview's page recorder,
// one printout at a time, with the page block of the engine's first client;
// and the report windows' print, preview, PDF and PDF mail commands over it.

#include <functional>

class Pick12StyleEditor;
class Prompter;
class QDialog;
class TPagePrinter;
class TPrintPreview;
struct CalculatorReportPage;

// The preview with the report recorded and prepared for showing; null when
// there is no preview or another printout runs.
TPrintPreview* RecordInPreview(const std::function<TPrintPreview*()>& preview, const Pick12StyleEditor* style,
                               const std::function<void(TPagePrinter&, const CalculatorReportPage&)>& record);

enum class ReportTarget { Printer, Preview, Pdf, PdfMail };

struct ReportPrinting {
    // The print preview, made on first use; null leaves the report unrecorded.
    std::function<TPrintPreview*()> preview;
    Pick12StyleEditor* style = nullptr;
    // The margins dialog's messages.
    Prompter* prompter = nullptr;
    // Shows a dialog modally; tests answer in its place.
    std::function<int(QDialog&)> runModal;
};

// The stored margins, print style and gutter choice in portrait, the print
// dialog for the printer, then record (which returns the pages it recorded)
// and the target: the preview shown modally and cleared, the printer, a PDF
// file, or a PDF mailed through the preview's one mail command. Nothing
// happens while another printout runs; false when nothing was recorded or
// the user cancelled.
bool PrintReport(ReportTarget target, const ReportPrinting& printing,
                 const std::function<int(TPagePrinter&, const CalculatorReportPage&)>& record);
