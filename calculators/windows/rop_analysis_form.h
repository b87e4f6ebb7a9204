#pragma once
// TRopAnalysis, "Return Of Premium": the return-of-premium analysis. The
// window builds the controls, writes what the user changed into
// RopAnalysisModel, runs its handler and shows the values again; the
// prompter, the program ini and the print preview come through the
// constructor.

#include <QDialog>

#include <functional>
#include <memory>

#include "calculators/core/rop_analysis_model.h"

class IniFile;
class Pick12StyleEditor;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPrintPreview;

class TRopAnalysis : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The program ini with the "ROP" section.
        std::function<std::unique_ptr<IniFile>()> ini;
        // The print preview, made on first use; null leaves the report unrecorded.
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        // Shows a dialog modally; tests answer in its place.
        std::function<int(QDialog&)> runModal;
    };

    TRopAnalysis(Prompter& prompter, Services services, QWidget* parent = nullptr);
    ~TRopAnalysis() override;

    RopAnalysisModel& Model() { return model_; }
    void ShowValues();
    void btnROPRecalculateClick();
    void btnViewDetailsClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PullAll();
    void Changed(const std::function<void()>& handler);

    Services services_;
    RopAnalysisModel model_;
    bool pushing_ = false;
    QSpinBox* seRopAge = nullptr;
    QComboBox* cbxRopLevelPeriod = nullptr;
    QLineEdit* ebROPPremRider = nullptr;
    QLineEdit* ebROPBasicPrem = nullptr;
    QLabel* lbCostDiff = nullptr;
    QLabel* lbROPIntRate = nullptr;
    QComboBox* cbxROPYears = nullptr;
    QLabel* lbROPTotalPrem = nullptr;
    QLineEdit* ebROPTotalPremiums = nullptr;
    QPushButton* btnROPRecalculate = nullptr;
};
