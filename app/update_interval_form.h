#pragma once
// The integer dialog of the update interval: one spin edit with its bounds,
// OK and Cancel; caption, range and value are set by the caller.

#include <QDialog>

#include "app/update_actions.h"

class TxrSpinEdit;

class UpdateIntervalDialog : public QDialog, public IntervalQuestion {
    Q_OBJECT
public:
    explicit UpdateIntervalDialog(QWidget* parent = nullptr);

    bool Ask(const std::string& caption, int& value, int minimum, int maximum) override;
    // Sets caption, bounds and value without showing.
    void Prepare(const std::string& caption, int value, int minimum, int maximum);
    int Value() const;
    TxrSpinEdit* SpinEdit() const { return spin_; }

private:
    TxrSpinEdit* spin_;
};
