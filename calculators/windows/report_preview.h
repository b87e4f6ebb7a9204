#pragma once
// Records one of the analyses' reports on the print preview's page recorder,
// one printout at a time, with the page block of the engine's first client.

#include <functional>

class Pick12StyleEditor;
class TPagePrinter;
class TPrintPreview;
struct CalculatorReportPage;

// The preview with the report recorded and prepared for showing; null when
// there is no preview or another printout runs.
TPrintPreview* RecordInPreview(const std::function<TPrintPreview*()>& preview, const Pick12StyleEditor* style,
                               const std::function<void(TPagePrinter&, const CalculatorReportPage&)>& record);
