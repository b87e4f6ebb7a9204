#pragma once
// The integer entry dialog: one number within a range, for the settings the
// menus keep as counts ("Number of Comparison Pages To Print" and others).
// The caller sets caption, range and value, shows it modally and reads the
// value after OK.

#include <QDialog>

#include "quote/print_option_settings.h"

class TxrSpinEdit;

class Tintdialog : public QDialog {
public:
    Tintdialog();
    // Caption, range and the current value.
    void Prepare(const IntegerDialogSpec& spec, int value);
    int Value() const;
    TxrSpinEdit* clSpinEdit1 = nullptr;
};

namespace Intdial {
// The dialog, made on first use.
Tintdialog* intdialog();
void FreeIntDialog();
}  // namespace Intdial
