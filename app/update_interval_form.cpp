/*
 * Asks for one whole number in a modal dialog: Ask fills the spin edit through Prepare, runs the
 * dialog and hands the number back on OK.
 */
#include "app/update_interval_form.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/xr_spin_edit.h"

UpdateIntervalDialog::UpdateIntervalDialog(QWidget* parent) : QDialog(parent), spin_(new TxrSpinEdit(this)) {
    setObjectName("intdialog");
    spin_->SetFormatString("%d");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spin_);
    layout->addWidget(buttons);
    // The width is the layout's wish but at least 320: a hint of 250 gives 320, one of 400 stays.
    resize(std::max(320, sizeHint().width()), sizeHint().height());
}

void UpdateIntervalDialog::Prepare(const std::string& caption, int value, int minimum, int maximum) {
    setWindowTitle(QString::fromStdString(caption));
    spin_->SetMin(minimum);
    spin_->SetMax(maximum);
    spin_->SetValue(value);
    spin_->SetFocus();
}

int UpdateIntervalDialog::Value() const { return spin_->GetValue(); }

// Cancel, Escape or closing the window returns false and leaves value as the caller passed it.
bool UpdateIntervalDialog::Ask(const std::string& caption, int& value, int minimum, int maximum) {
    Prepare(caption, value, minimum, maximum);
    if (exec() != QDialog::Accepted) return false;
    value = Value();
    return true;
}
