#pragma once
// The needs analysis report's printout: heading, the year-by-year tables
// (split over pages as they need), the hypothetical note or the retirement
// tables both, and the optional summary page, recorded on the preview
// window's page recorder. Printing a retirement analysis recalculates through
// the options window and leaves the same table on screen.

#include <string>
#include <vector>

#include "calculators/core/calculator_reports.h"

class AnalysisReportModel;
class IfcaOptionsModel;
class TPagePrinter;
class TPrintText;
struct ProgramContext;

// Sets the context's busy flag for one print request, cleared however it
// ends; a request while another runs is not entered.
class AnalysisPrinting {
public:
    explicit AnalysisPrinting(ProgramContext& context);
    ~AnalysisPrinting();
    AnalysisPrinting(const AnalysisPrinting&) = delete;
    AnalysisPrinting& operator=(const AnalysisPrinting&) = delete;
    bool Entered() const { return entered_; }

private:
    ProgramContext& context_;
    bool entered_;
};

class AnalysisReportPrint {
public:
    // The report prints in a fixed font of the page's size, whatever font
    // the page names.
    AnalysisReportPrint(TPagePrinter& printer, CalculatorReportPage page, AnalysisReportModel& report,
                        IfcaOptionsModel& options);

    // The document on the recorder; the pages recorded.
    int Record();
    // The text of each page's block before it was rendered, control codes kept.
    const std::vector<std::string>& Blocks() const { return blocks_; }

    // The overview and footer lines of the summary page (kind 0 income
    // replacement, 1 and 2 retirement, 3 the hypothetical note).
    std::vector<std::string> OverviewLines(int kind, bool detailed) const;
    static std::vector<std::string> FooterLines(int kind, bool detailed);

private:
    void PrintHeader(TPrintText& t);
    void PrintBody(TPrintText& t);
    void PrintRows(TPrintText& t, size_t first, size_t last);
    void PrintSummary(TPrintText& t);
    void NewPage(TPrintText& t);
    void Render(TPrintText& t);

    TPagePrinter& printer_;
    CalculatorReportPage page_;
    AnalysisReportModel& report_;
    IfcaOptionsModel& options_;
    std::vector<std::string> blocks_;
    int pageNum_ = 1;
    int ten_ = 10, twelve_ = 12, sixteen_ = 16;
};
