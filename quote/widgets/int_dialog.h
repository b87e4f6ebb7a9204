#pragma once
// Tintdialog: one whole number within a range, for several settings (the
// update interval, the page counts the menus keep); the caller sets the
// caption, the range and the value and reads the value back after OK.

#include <QDialog>
#include <string>

#include "quote/commands/print_option_settings.h"

class Prompter;
class QPushButton;
class TxrSpinEdit;

class Tintdialog : public QDialog {
public:
    // prompter: told of a text that is no integer (null: nobody).
    explicit Tintdialog(Prompter* prompter);
    // Caption (Windows-1252), range and the current value.
    void Prepare(const std::string& caption, int minimum, int maximum, int value);
    void Prepare(const IntegerDialogSpec& spec, int value);
    int Value() const;

    TxrSpinEdit* clSpinEdit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
