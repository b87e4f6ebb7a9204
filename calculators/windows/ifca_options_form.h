#pragma once
// TfrmIFCAOptions, the income analysis options window: the income replacement
// and easy retirement calculators and the two analysis tabs. Its behaviour
// lives in IfcaOptionsModel; the window writes what the user changed into it,
// runs the handler, shows the values again and refreshes the report.

#include <QDialog>

#include <functional>
#include <vector>

#include "calculators/core/ifca_options_model.h"

class Prompter;
class QLineEdit;
class QTabWidget;
class TfrmVarEntry;
struct ProgramContext;

class TfrmIFCAOptions : public QDialog {
    Q_OBJECT
public:
    struct Services {
        Prompter* prompter = nullptr;
        TfrmVarEntry* varEntry = nullptr;
        // Shows a dialog modally; tests answer in its place.
        std::function<int(QDialog&)> runModal;
        // The report: shown, or refreshed after a calculation.
        std::function<void()> showReport;
        std::function<void()> refreshReport;
        std::function<void()> closeReport;
    };

    TfrmIFCAOptions(ProgramContext& context, IfcaOptionsModel& model, Services services, QWidget* parent = nullptr);

    IfcaOptionsModel& Model() { return model_; }
    QTabWidget& Pages() { return *pages_; }
    // The model's values into the controls.
    void ShowValues();
    // Runs a model handler on the values the user entered; a text that is no
    // number shows the conversion message and stops the handler.
    void Run(const std::function<void()>& handler);

    // The insert flag of the amount boxes, for the whole run.
    static bool KeyInsertMode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Binding {
        std::function<void()> push;
        std::function<void()> pull;
    };
    void BuildCalculatorTabs();
    void BuildAnalysisTab(int index);
    void PullAll();
    void IncomeChoiceClick(int index);

    ProgramContext& context_;
    IfcaOptionsModel& model_;
    Services services_;
    QTabWidget* pages_ = nullptr;
    std::vector<Binding> bindings_;
    std::vector<QLineEdit*> calculatorRates_, calculatorAmounts_, analysisBoxes_;
    QLineEdit* percentage_ = nullptr;
    QLineEdit* currentAge_ = nullptr;
    std::vector<QWidget*> analysisPages_;
    bool pushing_ = false;
};
