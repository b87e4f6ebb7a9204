#pragma once
// TfrmHealth ("Health Form Questionaire"): the wizard that asks one client's
// health questions, only of the sections ticked on its first page. The walk
// is QuestionnaireFlow's, the questions QuestionnairePages'; Finish hands the
// answers to HealthAnalysis::Finish.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "health/core/questionnaire_flow.h"
#include "health/core/questionnaire_pages.h"

class HealthAnalysis;
class QGridLayout;
class QPushButton;
class QWidget;
struct ProgramContext;

class TfrmHealth : public QDialog {
    Q_OBJECT
public:
    TfrmHealth(ProgramContext& context, HealthAnalysis& analysis, QWidget* parent = nullptr);
    ~TfrmHealth() override;

    // Asks client slot n's questions modally; true when it ended with Finish.
    bool ShowQuestionnaire(int n, const std::string& caption);
    // Starts the walk for slot n without showing the window (ShowQuestionnaire
    // does this first).
    void SetInitialState(int n);

    TQuestionnaireState State() const;
    bool JustDoneAll() const { return justDoneAll_; }
    // The control of the shown page's row with this label (null when none).
    QWidget* RowControl(const std::string& label) const;
    QPushButton* NextButton() const { return btnNext_; }
    QPushButton* BackButton() const { return btnBack_; }

    void btnNextClick();
    void btnBackClick();

protected:
    void done(int result) override;

private:
    void SetQuestionnaireState();
    void RowChanged(size_t row, double value);
    void RefreshRows(size_t changed);
    QWidget* MakeControl(const QuestionRow& row, size_t index);
    void Finish();

    ProgramContext& context_;
    HealthAnalysis& analysis_;
    int client_ = 0;
    std::unique_ptr<QuestionnaireFlow> flow_;
    std::vector<QuestionRow> rows_;
    std::vector<QWidget*> controls_;
    std::vector<QWidget*> labels_;
    QWidget* page_ = nullptr;
    QGridLayout* pageLayout_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    bool justDoneAll_ = false;
    bool removeRedX_ = false;

public:
    // "Remove Red Xs from the Comparison" unticked, as a reset client's
    // questionnaire starts.
    void ClearRemoveRedX();
};

class QLabel;

namespace Hutil {
// A rate label green when its rate is stored, red when not.
void SetLabelRateStoredFontColor(QLabel& label, bool stored);
}  // namespace Hutil
