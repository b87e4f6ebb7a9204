/*
 * Runs a dialog over a list of batches: FormShow reads them into the list, and the row picked
 * there is the index handed to the store for each action. Saving takes two passes through
 * SaveClick, told apart by whether Delete is still enabled. A successful load ends in accept,
 * saving and cancelling end in reject, and a deletion leaves the dialog open.
 */
#include "pick12/windows/batch_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/core/process_setup.h"
#include "frame/core/trimmed_text.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "platform/prompter.h"
#include "pick12/windows/pick12_dialogs.h"

TBatchForm::TBatchForm(BatchStore& store, Prompter& prompter, ProgramContext& context, QWidget* parent)
    : QDialog(parent), batches_(store), prompter_(prompter), context_(context) {
    setObjectName("BatchForm");
    setWindowTitle("Batch Option");
    auto* layout = new QVBoxLayout(this);
    Desc = new QListWidget(this);
    BatchName = new QLineEdit(this);
    BatchName->setMaxLength(66);
    BatchName->hide();
    layout->addWidget(Desc);
    layout->addWidget(BatchName);
    auto* buttons = new QHBoxLayout;
    Save = new QPushButton("&Save Current Proposal as Batch", this);
    Retrieve = new QPushButton("&Load a Saved Batch", this);
    Delete = new QPushButton("Delete a Saved Batch", this);
    Cancel = new QPushButton("Cancel", this);
    for (QPushButton* button : {Save, Retrieve, Delete, Cancel}) {
        // With auto-default on, Enter in the name field would also press a button, on top of the
        // returnPressed connection below.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(Desc, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list can report row -1, for which item() returns null, so only real rows
        // are copied into the name field.
        if (row >= 0) BatchName->setText(Desc->item(row)->text());
    });
    connect(Desc, &QListWidget::itemDoubleClicked, this, [this] { RetrieveClick(); });
    connect(BatchName, &QLineEdit::returnPressed, this, [this] { SaveClick(); });
    connect(Save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(Retrieve, &QPushButton::clicked, this, [this] { RetrieveClick(); });
    connect(Delete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the connections, so selecting the first row already fills the name field.
    FormShow();
}

void TBatchForm::FormShow() {
    BatchName->hide();
    const bool ok = batches_.Load();
    for (QPushButton* button : {Save, Retrieve, Delete}) button->setEnabled(ok);
    Desc->clear();
    if (!ok) return;
    for (const std::string& line : batches_.Lines()) Desc->addItem(Shown(line));
    Desc->setCurrentRow(0);
}

void TBatchForm::SaveClick() {
    // Delete enabled means the first pass: show the name field, lock the other two actions and
    // wait. The next click or Enter finds Delete disabled and goes on to save.
    if (Delete->isEnabled()) {
        BatchName->show();
        Delete->setEnabled(false);
        Retrieve->setEnabled(false);
        BatchName->setFocus();
        return;
    }
    const std::string name = Kept(BatchName->text());
    if (Trimmed(name).empty()) {
        prompter_.Message(Util::ApplicationTitle, PickBatches::BlankEntry);
        BatchName->setFocus();
        return;
    }
    // Closing with reject keeps Accepted reserved for a loaded batch. It only hides the dialog, so
    // the current row can still be read below.
    reject();
    batches_.Save(Desc->currentRow(), name);
}

void TBatchForm::RetrieveClick() {
    bool loaded = false;
    const std::string message = batches_.Retrieve(Desc->currentRow(), loaded);
    if (!message.empty()) prompter_.Message(Util::ApplicationTitle, message);
    if (loaded) accept();
}

void TBatchForm::DeleteClick() {
    const int row = Desc->currentRow();
    const std::string message = batches_.Delete(row);
    if (!message.empty()) {
        prompter_.Message(Util::ApplicationTitle, message);
        return;
    }
    // Reloading matches the rows to the store again and moves the selection to the first one.
    FormShow();
}

void TBatchForm::showEvent(QShowEvent* event) {
    PlaceSmallDialog(*this, {70, 1}, context_);
    QDialog::showEvent(event);
}

void TBatchForm::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
