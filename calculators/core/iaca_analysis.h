#pragma once
// The interest-adjusted cost analysis of the two products in the settings
// record: each year's premium difference invested at the after-tax rate, the
// summary at the summary age, and its printout recorded on the preview's
// page recorder.

#include <string>
#include <vector>

#include "calculators/core/calculator_reports.h"

class TPagePrinter;
class TPrintText;
struct TInfoRec;

struct IacaYear {
    int year = 0;
    int age = 0;
    double premium1 = 0;
    double premium2 = 0;
    double difference = 0;  // "1 minus 2"
    double saved = 0;       // "Premiums Saved"
};

class IacaAnalysis {
public:
    // SetupGrid: a band whose to-year is 0 gets premium 0, also in settings.
    IacaAnalysis(TInfoRec& settings, bool showSummary);

    const std::vector<IacaYear>& Years() const { return years_; }
    double AfterTaxRate() const { return afterTax_; }
    double InterestRate() const { return interest_; }
    double TaxRate() const { return tax_; }
    // The after-tax rate is shown beside the others only with a tax rate.
    bool AfterTaxShown() const { return tax_ != 0; }
    double SummaryValue() const { return summaryValue_; }
    bool SummaryShown() const { return showSummary_; }
    // DoRichEditBox's ten lines; empty without the summary.
    const std::vector<std::string>& SummaryLines() const { return summary_; }
    // The summary's amounts: product 0 or 1's cash value at the summary age,
    // their difference, and that difference less the premiums saved.
    double SummaryCashValue(int product) const { return product == 0 ? cash1_ : cash2_; }
    double SummaryDifference() const { return cash1_ - cash2_; }
    double SummaryTotal() const { return SummaryDifference() - summaryValue_; }
    // The grid's header row and one row of texts per year.
    static std::vector<std::string> HeaderRow();
    std::vector<std::string> Row(size_t i) const;
    // Product 0 or 1 as "company  product", both trimmed.
    std::string CompanyAndProduct(int product) const;
    // "Interest Rate: 5.00%"
    static std::string RateLabel(const char* caption, double rate);

    const TInfoRec& Settings() const { return settings_; }

private:
    void DoRichEditBox();

    TInfoRec& settings_;
    bool showSummary_;
    double interest_ = 0, tax_ = 0, afterTax_ = 0, summaryValue_ = 0, cash1_ = 0, cash2_ = 0;
    std::vector<IacaYear> years_;
    std::vector<std::string> summary_;
};

class IacaReport {
public:
    IacaReport(TPagePrinter& printer, CalculatorReportPage page) : printer_(printer), page_(std::move(page)) {}

    // DoThePrinting into the recorder, with the summary page when the
    // analysis has one; the pages recorded.
    int Record(const IacaAnalysis& analysis) { return Record(analysis, analysis.SummaryShown()); }
    // The same, the summary printed only when asked ("&Summary" ticked).
    int Record(const IacaAnalysis& analysis, bool printSummary);
    // Every page's text before it was rendered, control codes kept.
    const std::vector<std::string>& Blocks() const { return blocks_; }

private:
    void PrintHeader(TPrintText& t, const IacaAnalysis& analysis);
    void PrintBody(TPrintText& t, const IacaAnalysis& analysis, size_t rowCount, size_t firstRow);
    void PrintSummary(TPrintText& t, const IacaAnalysis& analysis);
    void PrintFooter(TPrintText& t);
    void NewPage(TPrintText& t);
    void Render(TPrintText& t);

    TPagePrinter& printer_;
    CalculatorReportPage page_;
    std::vector<std::string> blocks_;
    int pageNum_ = 1;
    int ten_ = 10, twelve_ = 12, sixteen_ = 16;
};
