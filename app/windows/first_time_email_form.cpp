/*
 * Asks one question with two radio buttons and lets the caller read the answer through Choice once
 * the dialog is closed.
 */
#include "app/windows/first_time_email_form.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFirstTimeEmailForm::TFirstTimeEmailForm(QWidget* parent) : QDialog(parent) {
    setObjectName("FirstTimeEmailForm");
    setWindowTitle("Email Configuration");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        "The Vellomark program permits you to email pdf quotes to your prospects/clients. Different email systems \n"
        "use different methods.  Please identify the email method closest to your email program.",
        this);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    auto* method = new QGroupBox("Email Method", this);
    auto* methodLayout = new QVBoxLayout(method);
    items_[0] = new QRadioButton("Outlook", method);
    items_[1] = new QRadioButton("Outlook Express or something else", method);
    // The second answer is preset, so a dialog left without a choice, even by Escape, gives 1.
    // Both buttons have the group box as parent, so checking one clears the other.
    items_[1]->setChecked(true);
    methodLayout->addWidget(items_[0]);
    methodLayout->addWidget(items_[1]);
    layout->addWidget(method);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Focus on the checked button lets the arrow keys change the answer at once.
    items_[1]->setFocus();
}

int TFirstTimeEmailForm::Choice() const { return items_[0]->isChecked() ? 0 : 1; }
