#pragma once
// TTableRating: a substandard rating as a percentage or a flat extra, for the
// single-product window's "Table Rating". The owner of the single-product
// windows makes one for them all. The rules are in table_rating_choice.

#include <QDialog>

#include "quote/single/table_rating_choice.h"

class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TxrSpinEdit;
struct ProgramContext;

class TTableRating : public QDialog {
public:
    // The context keeps the dialog's place between showings; prompter: the
    // "Valid number needed" box.
    TTableRating(ProgramContext& context, Prompter& prompter);

    bool GetUsePremium() const;
    // 'D', 'U' or 'N'.
    char Rounding() const;
    // The rating as the controls hold it (the amount as last accepted).
    TableRatingTerms Terms() const;

    QRadioButton* rbPercentage = nullptr;
    QRadioButton* rbFlatExtra = nullptr;
    QRadioButton* rbPremium = nullptr;
    QRadioButton* rbRatePerThousand = nullptr;
    QRadioButton* rbRoundUp = nullptr;
    QRadioButton* rbRoundNearest = nullptr;
    QRadioButton* rbRoundDown = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lbPer = nullptr;
    QLabel* lbDol = nullptr;
    QLineEdit* edPercent = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edRatingTableName = nullptr;
    QLabel* lbFlatExtra = nullptr;
    TxrSpinEdit* seFlatExtra = nullptr;
    QCheckBox* AppliesToWaiver = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // Cancel
    QPushButton* BitBtn2 = nullptr;  // OK

    double Percent = 0;

    void rbFlatExtraClick();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    ProgramContext& context_;
    Prompter& prompter_;
};
