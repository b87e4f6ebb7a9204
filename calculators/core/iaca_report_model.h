#pragma once
// The behaviour of TfrmIACAReport, "Interest Adjusted Cost Analysis -
// Analysis": the analysis rebuilt from the settings record, the texts of its
// grid, product and rate labels, the "&Summary" item, and its printout.

#include <optional>
#include <string>
#include <vector>

#include "calculators/core/iaca_analysis.h"

class IacaReportModel {
public:
    explicit IacaReportModel(TInfoRec& settings) : settings_(settings) {}

    // SetupGrid: the analysis again from the settings record. Without the
    // summary "&Summary" is disabled and unticked; when the summary comes
    // back it is ticked again.
    void SetupGrid(bool showSummary);

    // The grid: the header row, then one row per year.
    size_t RowCount() const { return analysis_ ? analysis_->Years().size() : 0; }
    std::vector<std::string> Row(size_t i) const { return analysis_->Row(i); }
    // "company  product" of product 0 or 1.
    std::string Product(int product) const { return analysis_ ? analysis_->CompanyAndProduct(product) : ""; }
    std::string InterestLabel() const;
    std::string TaxLabel() const;
    std::string AfterTaxLabel() const;
    bool AfterTaxShown() const { return analysis_ && analysis_->AfterTaxShown(); }
    const std::vector<std::string>& SummaryLines() const;

    bool summaryEnabled = false;
    bool summaryChecked = false;
    // "&Summary": shows or hides the summary panel.
    void SummaryClick();
    // The panel shows and the printout carries the summary.
    bool SummaryShown() const { return summaryEnabled && summaryChecked; }

    // DoThePrinting on the recorder; the pages recorded, 0 before SetupGrid.
    int Record(TPagePrinter& printer, const CalculatorReportPage& page) const;

private:
    TInfoRec& settings_;
    std::optional<IacaAnalysis> analysis_;
};
