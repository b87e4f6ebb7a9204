#pragma once
// TfrmPremEntry, the "Premium Entry Form" as the calculators open it: amounts
// by year as ranges in a grid, by years or ages, as present or actual values.
// The ranges' rules live in PremEntryModel; the window shows its rows and
// forwards keys and clicks.

#include <QDialog>

#include "calculators/core/prem_entry_model.h"

class AmountCellDelegate;
class Prompter;
class QButtonGroup;
class QRadioButton;
class QTableWidget;

// The grid keys that run the range rules (Enter and the arrows); false for others.
bool PremEntryGridTrigger(int key, PremEntryModel::Trigger& trigger);

class TfrmPremEntry : public QDialog {
    Q_OBJECT
public:
    // The prompter tells of an amount a cell refuses.
    explicit TfrmPremEntry(Prompter* prompter = nullptr, QWidget* parent = nullptr);

    PremEntryModel& Model() { return model_; }
    QTableWidget& Grid() { return *grid_; }
    QRadioButton& ActualValueChoice() { return *actualValue_; }

    // Before showing: FromIACA off, "Present Value" and "Years" chosen, the
    // amounts by year from the request.
    void SetupForCalculator(const EntryGridRequest& request);
    // SaveGridInfoForIFCA after OK: the amounts by year as present values.
    YearlyAmounts Result();
    // The grid's cells into the model, and the model's rows into the grid.
    void ReadGrid();
    void ShowRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Outside the grid Enter moves to the next control, Ctrl+B to the previous.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Accept();
    // Enter or an arrow in the grid: the range rules, then the move.
    void GridKey(PremEntryModel::Trigger trigger);

    PremEntryModel model_;
    QTableWidget* grid_ = nullptr;
    AmountCellDelegate* amountCells_ = nullptr;
    QButtonGroup* yearAge_ = nullptr;
    QButtonGroup* pvav_ = nullptr;
    QRadioButton* actualValue_ = nullptr;
    bool showing_ = false;
};
