#pragma once
// The return-of-premium analysis's printout: the summary of the inputs, the
// rate and the year-by-year table of the engine's calculation, with the
// closing notes, on one page or two, recorded on the preview's page recorder.

#include <string>

#include "calculators/core/calculator_reports.h"

class RopAnalysisModel;
class TPagePrinter;
class TPrintText;

class RopAnalysisReport {
public:
    // The last line a page may reach before the notes move to a second one.
    static constexpr int LastLine = 69;

    RopAnalysisReport(TPagePrinter& printer, CalculatorReportPage page) : printer_(printer), page_(std::move(page)) {}

    // The document on the recorder from the model's values and the engine's
    // last calculation; the pages recorded.
    int Record(const RopAnalysisModel& model);
    // The text of the last page before it was rendered, control codes kept.
    const std::string& LastBlock() const { return lastBlock_; }

private:
    // Starts the second page when lines more would pass the last line.
    void BreakBefore(TPrintText& t, int lines);
    void Render(TPrintText& t, int pages);

    TPagePrinter& printer_;
    CalculatorReportPage page_;
    std::string lastBlock_;
    int pageNum_ = 1;
    bool broken_ = false;
    int ten_ = 10, twelve_ = 12, sixteen_ = 16;
};
