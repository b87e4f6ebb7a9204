#pragma once
// Tintdialog: one whole number within a range, for several settings; the
// caller sets the caption, the range and the value and reads the value back
// after OK.

#include <QDialog>
#include <optional>
#include <string>

class QPushButton;
class TxrSpinEdit;

class Tintdialog : public QDialog {
public:
    Tintdialog();

    TxrSpinEdit* clSpinEdit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

namespace Intdial {
Tintdialog* intdialog();
void FreeIntDialog();
// Shows the dialog modally; the value after OK, nothing after Cancel.
std::optional<int> AskInteger(const std::string& caption, int minimum, int maximum, int value);
}  // namespace Intdial
