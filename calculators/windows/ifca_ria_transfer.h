#pragma once
// TIFCARIAXFer: the small dialog through which the calculators window moves
// a result from one analysis to the other. The window fills its values and
// reads them back after OK.

#include <QDialog>

#include "calculators/core/ifca_ria_model.h"

class AmountBoxGuard;
class QComboBox;
class QLabel;
class Prompter;
class TxrSpinEdit;

class TIFCARIAXFer : public QDialog {
    Q_OBJECT
public:
    // The prompter tells of a typed age or amount that is refused.
    explicit TIFCARIAXFer(Prompter* prompter, QWidget* parent = nullptr);

    void SetValues(const TransferValues& values);
    TransferValues Values();

    TxrSpinEdit& Spin() { return *spin_; }
    QComboBox& Combo() { return *combo_; }

private:
    void ShowYears();
    // OK: closes the dialog unless its amount is refused.
    void OkClick();

    TransferValues values_;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* retirementAge_ = nullptr;
    QLabel* years_ = nullptr;
    QComboBox* combo_ = nullptr;
    TxrSpinEdit* spin_ = nullptr;
    Prompter* prompter_;
    AmountBoxGuard* guard_ = nullptr;
};
