#pragma once
// TAnalysisReport, the needs analysis report window: the sentences, labels
// and year-by-year grid of AnalysisReportModel, the pre/post retirement
// switch, and printing through the preview window's page recorder.

#include <QDialog>

#include <functional>

#include "calculators/core/analysis_report_model.h"
#include "calculators/windows/report_preview.h"

class IfcaOptionsModel;
class Pick12StyleEditor;
class Prompter;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QWidget;
class TPrintPreview;
struct ProgramContext;

class TAnalysisReport : public QDialog {
    Q_OBJECT
public:
    struct Services {
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        Prompter* prompter = nullptr;
        std::function<int(QDialog&)> runModal;
        // "Edit Values" shows the options window; a recalculation asks it to
        // show its values again.
        std::function<void()> editValues;
        std::function<void()> refreshOptions;
    };
    using PrintTarget = ReportTarget;

    TAnalysisReport(ProgramContext& context, AnalysisReportModel& model, IfcaOptionsModel& options, Services services,
                    QWidget* parent = nullptr);

    AnalysisReportModel& Model() { return model_; }
    QTableWidget& Grid() { return *grid_; }
    QPushButton& PrePost() { return *prePost_; }
    // The model's values into the controls.
    void ShowValues();
    void btnPrePostClick();
    // DoSetupForPrint and the PDF commands; false when nothing was recorded.
    bool Print(PrintTarget target);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgramContext& context_;
    AnalysisReportModel& model_;
    IfcaOptionsModel& options_;
    Services services_;
    QWidget* panel_ = nullptr;
    QTextEdit* text_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* labels_[6]{};
    QPushButton* prePost_ = nullptr;
    QAction* summary_ = nullptr;
    QAction* includeSummary_ = nullptr;
};
