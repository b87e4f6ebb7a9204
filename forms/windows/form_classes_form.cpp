/*
 * Shows the form classes as a coloured, tickable list and writes the ticks back to the class
 * table, which holds the real state. ShowTable copies table to list and TakeTicks copies list to
 * table, matched by row number, so the rows must keep the table's order. Ticks reach the forms ini
 * only through the save button.
 */
#include "forms/windows/form_classes_form.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "platform/ini_file.h"

TClassesForm::TClassesForm(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("ClassesForm");
    setWindowTitle("Classes");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("Formscls");
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    save_ = buttons->addButton("Save as default", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The action role neither accepts nor rejects, so the dialog stays open after saving.
    connect(save_, &QPushButton::clicked, this, [this] {
        TakeTicks();
        IniFile ini(context_.formsiniFile);
        table_.SaveDefaults(ini);
    });
    // Each tick reaches the table at once, so OK and Cancel differ only in the dialog's result.
    connect(list_, &QListWidget::itemChanged, this, [this] { TakeTicks(); });
    resize(300, 320);
}

void TClassesForm::ShowTable() {
    // Without the block, setFlags would raise itemChanged while the new row is still unticked, and
    // TakeTicks would clear the class's tick before setCheckState reads it.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const FormClass& c : table_.Classes()) {
        auto* item = new QListWidgetItem(QString::fromStdString("   " + Cp1252ToUtf8(c.name) + " "), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.ticked ? Qt::Checked : Qt::Unchecked);
        item->setForeground(FromStored(c.foreground));
        item->setBackground(FromStored(c.background));
        item->setSizeHint(QSize(0, 18));
    }
}

void TClassesForm::TakeTicks() {
    std::vector<FormClass>& classes = table_.Classes();
    // Stops at the shorter of the two: with 3 rows and 5 classes, the last two classes keep their
    // ticks.
    for (int i = 0; i < list_->count() && i < static_cast<int>(classes.size()); ++i)
        classes[static_cast<size_t>(i)].ticked = list_->item(i)->checkState() == Qt::Checked;
}

bool TClassesForm::GetDefaults() {
    const bool any = table_.GetDefaults(IniFile(context_.formsiniFile));
    ShowTable();
    return any;
}

void TClassesForm::showEvent(QShowEvent* event) {
    Util::LoadDefaultFormIni(context_, *this);
    // Drawn again at each show, as callers can change the table through Table() in between.
    ShowTable();
    QDialog::showEvent(event);
}

void TClassesForm::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
