#pragma once
// The calculators' year-by-year reports: "Income Replacement", "Income From
// Capital Analysis", "Retirement Calculator" and "Retirement Investment
// Analysis", each one text document recorded on the preview window's page
// recorder from the calculators window's values and its _PVAC.

#include <QFont>

#include <string>

#include "engine/base/quote_records.h"

class IfcaRiaModel;
class TPagePrinter;
class TPrintText;

// What every report's page block needs besides the text.
struct CalculatorReportPage {
    _clientinfo client{};
    int stateNum = 0;
    // "Allow Variable Font Size" of the Pick 12 style editor.
    bool variableFontSize = false;
    QFont font;
    // The printout language of the page numbers.
    bool french = false;
};

class CalculatorReport {
public:
    enum Kind { IncomeReplacement, CapitalIncomeAnalysis, RetirementCalculator, RetirementInvestment };

    CalculatorReport(TPagePrinter& printer, CalculatorReportPage page) : printer_(printer), page_(std::move(page)) {}

    // The button's preparation, then the document on the recorder; the pages
    // recorded.
    int Record(Kind kind, IfcaRiaModel& model);
    // The text of the last block before it was rendered, control codes kept.
    const std::string& LastBlock() const { return lastBlock_; }

private:
    void IncomeReplacementBody(TPrintText& t, const IfcaRiaModel& model);
    void RetirementCalculatorBody(TPrintText& t, const IfcaRiaModel& model);
    void WriteCapitalIncomeTable(TPrintText& t, const IfcaRiaModel& model);
    // 1, or 2 when it rendered a first page itself.
    int WriteInvestmentTable(TPrintText& t, const IfcaRiaModel& model, int& ten, int& twelve, int& sixteen);
    void Render(TPrintText& t, int pageNum, int pages, bool variableFontSize, int& ten, int& twelve, int& sixteen);

    TPagePrinter& printer_;
    CalculatorReportPage page_;
    std::string lastBlock_;
};
