/*
 * Wraps one spin edit in a modal OK and Cancel dialog that can be set up again for each use.
 * Prepare must run before the dialog is shown, and Value reads the spin edit, which keeps its
 * number after the dialog closes.
 */
#include "quote/widgets/int_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/widgets/xr_spin_edit.h"
#include "engine/base/text_codes.h"

Tintdialog::Tintdialog(Prompter* prompter) {
    setObjectName("intdialog");
    auto* layout = new QVBoxLayout(this);
    clSpinEdit1 = new TxrSpinEdit(prompter, this);
    clSpinEdit1->setObjectName("clSpinEdit1");
    clSpinEdit1->SetFormatString("%d");
    layout->addWidget(clSpinEdit1);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    CancelBtn = new QPushButton("Cancel", this);
    // Enter presses OK unless another button has the focus.
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(208, 127);
}

void Tintdialog::Prepare(const std::string& caption, int minimum, int maximum, int value) {
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(caption)));
    // The limits go in before the value, so the control no longer holds the range of an earlier
    // use when the new value arrives.
    clSpinEdit1->SetMin(minimum);
    clSpinEdit1->SetMax(maximum);
    clSpinEdit1->SetValue(value);
}

void Tintdialog::Prepare(const IntegerDialogSpec& spec, int value) {
    Prepare(spec.caption, spec.minimum, spec.maximum, value);
}

int Tintdialog::Value() const { return clSpinEdit1->GetValue(); }
