#pragma once
// "Email Configuration": asked once, at the first start, which kind of mail
// program the agent uses.

#include <QDialog>

class QRadioButton;

class TFirstTimeEmailForm : public QDialog {
    Q_OBJECT
public:
    explicit TFirstTimeEmailForm(QWidget* parent = nullptr);
    // 0 "Outlook", 1 "Outlook Express or something else".
    int Choice() const;
    QRadioButton* Item(int index) const { return items_[index]; }

private:
    QRadioButton* items_[2] = {};
};
