#pragma once
// "MidMonthQuery": whether to check for a newer mid-month update, with the
// date of the last check and of the last processed mid-month update.

#include <QDialog>

#include "updates/checks/update_mid_month.h"

class QLabel;

class TMidMonthQuery : public QDialog, public MidMonthQuestion {
    Q_OBJECT
public:
    explicit TMidMonthQuery(QWidget* parent = nullptr);

    // Fills the labels and shows the dialog modally; true for Yes.
    bool Ask(const MidMonthQueryText& text) override;
    // Fills the labels without showing.
    void Fill(const MidMonthQueryText& text);

    QLabel* LastCheckValue() const { return lastCheck_; }
    QLabel* ProcessedLabel() const { return processedLabel_; }
    QLabel* ProcessedValue() const { return processed_; }

private:
    QLabel* lastCheck_;
    QLabel* processedLabel_;
    QLabel* processed_;
};
