#pragma once
// TfrmVarEntry, the "Variable Entry From" grid of the income analysis options
// window: variable income or deposits as ranges, stored in the settings
// record on "Okay". The rules live in VarEntryModel.

#include <QDialog>

#include <functional>

#include "calculators/core/var_entry_model.h"

class AmountCellDelegate;
class Prompter;
class QTableWidget;
struct TInfoRec;

class TfrmVarEntry : public QDialog {
    Q_OBJECT
public:
    // What the options window lends the grid.
    struct Owner {
        std::function<TInfoRec*()> settings;
        // The index of the retirement or of the income choice list that counts.
        std::function<int(bool doingErc)> choice;
        std::function<void(int years)> setYearsToInvest;
        std::function<void()> fromVariableEntry;
        // Tells of an amount a cell refuses.
        Prompter* prompter = nullptr;
    };

    explicit TfrmVarEntry(Owner owner, QWidget* parent = nullptr);

    VarEntryModel& Model() { return model_; }
    QTableWidget& Grid() { return *grid_; }

    void btnOkayClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadGrid();
    void ShowRows();

    Owner owner_;
    VarEntryModel model_;
    QTableWidget* grid_ = nullptr;
    AmountCellDelegate* amountCells_ = nullptr;
    bool showingRows_ = false;
};
