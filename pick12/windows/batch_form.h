#pragma once
// "Batch Option": save the current proposal as one of 40 batches, load or
// delete a saved one. Accepted when a batch was loaded.

#include <QDialog>

#include "pick12/core/pick_batches.h"

struct ProgramContext;

class QLineEdit;
class QListWidget;
class QPushButton;
class Prompter;

class TBatchForm : public QDialog {
public:
    TBatchForm(BatchStore& store, Prompter& prompter, const ProgramContext& context, QWidget* parent = nullptr);
    // Reads the batches afresh (the dialog's showing).
    void FormShow();
    void SaveClick();
    void RetrieveClick();
    void DeleteClick();

    QListWidget* Desc;
    QLineEdit* BatchName;
    QPushButton *Save, *Retrieve, *Delete, *Cancel;

protected:
    // Placed where it first shows, unless a stored layout says otherwise; the layout is stored on hiding.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PickBatches batches_;
    Prompter& prompter_;
    const ProgramContext& context_;
};
