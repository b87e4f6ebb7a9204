/*
 * Shows a download's progress and collects the user's wish to stop. Prepare resets the window for
 * a new download, Update refreshes the bar and texts, and Canceled reports the flag that the
 * button sets. The dialog never aborts anything itself: the downloading code has to poll Canceled.
 */
#include "updates/windows/dl_progress_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "frame/widgets/shown_text.h"

TDLProgressForm::TDLProgressForm(QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar(this)), percent_(new QLabel(this)), status_(new QStatusBar(this)) {
    setObjectName("DLProgressForm");
    percent_->setTextFormat(Qt::PlainText);
    auto* cancel = new QPushButton("Cancel", this);
    connect(cancel, &QPushButton::clicked, this, [this] { canceled = true; });
    status_->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(percent_, 0, Qt::AlignHCenter);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    layout->addWidget(status_);
    resize(420, sizeHint().height());
}

void TDLProgressForm::Prepare(const std::string& caption) {
    // Addresses come from data files: shown as they are, never as markup.
    setWindowTitle(Shown(caption));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    percent_->clear();
    status_->clearMessage();
    // Forgets a press from an earlier download, which would otherwise stop the next one at its
    // first poll.
    canceled = false;
}

void TDLProgressForm::Show() { show(); }

void TDLProgressForm::Hide() { hide(); }

void TDLProgressForm::Update(uint32_t progress, uint32_t maximum, const std::string& percent,
                             const std::string& status) {
    // The bar counts in thousandths so that large files fit an int.
    bar_->setRange(0, 1000);
    // An unknown size of 0 keeps the bar empty and avoids dividing by zero; 512 of 2048 gives 250.
    bar_->setValue(maximum == 0 ? 0 : static_cast<int>(static_cast<double>(progress) / maximum * 1000.0));
    percent_->setText(Shown(percent));
    status_->showMessage(Shown(status));
}

bool TDLProgressForm::Canceled() {
    // Delivers waiting clicks and repaints first; without this a busy download loop would not see
    // the button pressed.
    QCoreApplication::processEvents();
    return canceled;
}
