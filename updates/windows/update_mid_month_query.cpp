/*
 * Asks a yes-or-no question about looking for a newer mid-month update, above which it shows up to
 * two values. The constructor builds the fixed texts and the layout once; Fill puts in the values
 * and can be used without showing the window, and Ask calls Fill before running the dialog.
 */
#include "updates/windows/update_mid_month_query.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"

namespace {

// Makes the bold red label used for both values. Plain text format keeps characters such as "<" in
// a value from being read as markup.
QLabel* Value(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TMidMonthQuery::TMidMonthQuery(QWidget* parent)
    : QDialog(parent), lastCheck_(Value(this)), processedLabel_(new QLabel(this)), processed_(Value(this)) {
    setObjectName("MidMonthQuery");
    setWindowTitle(Util::ApplicationTitle);
    processedLabel_->setText("The last update that you have received and processed was:");
    auto* yes = new QPushButton("&Yes", this);
    auto* no = new QPushButton("&No", this);
    yes->setObjectName("Yes");
    no->setObjectName("No");
    // Pressing Enter answers Yes.
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    // Closing the window or pressing Escape also rejects a QDialog, so both count as No.
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("The date you last checked for a midmonth update was", this));
    layout->addWidget(lastCheck_, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(processedLabel_);
    layout->addWidget(processed_, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(new QLabel("Do you want to check for a newer midmonth update?", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void TMidMonthQuery::Fill(const MidMonthQueryText& text) {
    lastCheck_->setText(QString::fromStdString(text.lastCheck));
    processed_->setText(QString::fromStdString(text.processed));
    // The heading and its value are shown or hidden together, so that no heading stands without a
    // value.
    processedLabel_->setVisible(text.showProcessed);
    processed_->setVisible(text.showProcessed);
    // Fits the window to the labels now visible, as the dialog may be filled again with other
    // text.
    adjustSize();
}

bool TMidMonthQuery::Ask(const MidMonthQueryText& text) {
    Fill(text);
    return exec() == QDialog::Accepted;
}
