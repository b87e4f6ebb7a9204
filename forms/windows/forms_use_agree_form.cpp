/*
 * Shows a read-only text over two buttons that end the dialog as accepted or rejected; the text
 * comes separately, through SetLines.
 */
#include "forms/windows/forms_use_agree_form.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/base/text_codes.h"

TFormsUseAgreement::TFormsUseAgreement(QWidget* parent) : QDialog(parent) {
    setObjectName("FormsUseAgreement");
    setWindowTitle("FORMS USE AGREEMENT");
    auto* layout = new QVBoxLayout(this);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);
    layout->addWidget(memo1_);
    auto* buttons = new QHBoxLayout;
    auto* agree = new QPushButton("I Agree", this);
    auto* disagree = new QPushButton("I Do Not Agree", this);
    buttons->addWidget(agree);
    buttons->addWidget(disagree);
    layout->addLayout(buttons);
    // This button is the one way here to an accepted result: Escape and the title bar's close also
    // reject.
    connect(agree, &QPushButton::clicked, this, &QDialog::accept);
    connect(disagree, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 300);
}

void TFormsUseAgreement::SetLines(const std::vector<std::string>& lines) {
    QStringList shown;
    // fromStdString expects UTF-8, so accented Windows-1252 bytes must be converted first.
    for (const std::string& line : lines) shown << QString::fromStdString(Cp1252ToUtf8(line));
    memo1_->setPlainText(shown.join('\n'));
}
