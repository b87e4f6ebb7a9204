#pragma once
// TfrmIACAReport, "Interest Adjusted Cost Analysis - Analysis": the year by
// year grid, the summary and the labels of IacaReportModel, and the print,
// preview, PDF and PDF mail commands through the print preview. The input
// window rebuilds the model and shows this window modally over itself.

#include <QDialog>

#include "calculators/core/iaca_report_model.h"
#include "calculators/windows/report_preview.h"

class QAction;
class QLabel;
class QTableWidget;
class QTextEdit;
class QWidget;
struct ProgramContext;

class TfrmIACAReport : public QDialog {
    Q_OBJECT
public:
    // The result when "Close" or "E&xit" ends this window: the input window
    // closes too. "Edit Values" and Escape only return to it.
    static constexpr int CloseBoth = 2;

    TfrmIACAReport(ProgramContext& context, TInfoRec& settings, ReportPrinting printing, QWidget* parent = nullptr);

    IacaReportModel& Model() { return model_; }
    QTableWidget& Grid() { return *grid_; }
    // The model's values into the controls.
    void ShowValues();
    // The menu's and toolbar's print commands; false when nothing was recorded.
    bool Print(ReportTarget target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgramContext& context_;
    IacaReportModel model_;
    ReportPrinting printing_;
    QAction* summary_ = nullptr;
    QWidget* summaryPanel_ = nullptr;
    QTextEdit* summaryText_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* product1_ = nullptr;
    QLabel* product2_ = nullptr;
    QLabel* interest_ = nullptr;
    QLabel* tax_ = nullptr;
    QLabel* afterTax_ = nullptr;
};
