/*
 * Holds the report window's one analysis and the state of its summary item. Each SetupGrid call
 * replaces the analysis, so it has to run again after a settings change; before the first call the
 * labels show rates of 0 and Record records nothing.
 */
#include "calculators/core/iaca_report_model.h"

void IacaReportModel::SetupGrid(bool showSummary) {
    analysis_.emplace(settings_, showSummary);
    if (!showSummary) {
        summaryEnabled = false;
        summaryChecked = false;
        return;
    }
    // Tested before the flag is set: the tick returns only when the summary was off, and a rebuild
    // with it on keeps the user's choice.
    if (!summaryEnabled) summaryChecked = true;
    summaryEnabled = true;
}

std::string IacaReportModel::InterestLabel() const {
    return IacaAnalysis::RateLabel("Interest Rate: ", analysis_ ? analysis_->InterestRate() : 0);
}

std::string IacaReportModel::TaxLabel() const {
    return IacaAnalysis::RateLabel("Tax Rate: ", analysis_ ? analysis_->TaxRate() : 0);
}

std::string IacaReportModel::AfterTaxLabel() const {
    return IacaAnalysis::RateLabel("After Tax Rate: ", analysis_ ? analysis_->AfterTaxRate() : 0);
}

const std::vector<std::string>& IacaReportModel::SummaryLines() const {
    static const std::vector<std::string> none;
    return analysis_ ? analysis_->SummaryLines() : none;
}

void IacaReportModel::SummaryClick() {
    if (summaryEnabled) summaryChecked = !summaryChecked;
}

int IacaReportModel::Record(TPagePrinter& printer, const CalculatorReportPage& page) const {
    if (!analysis_) return 0;
    return IacaReport(printer, page).Record(*analysis_, SummaryShown());
}
