/*
 * Runs the dialog that edits the list of default face amounts. Every edit goes to list_, and
 * ShowList then rebuilds the list box from it, so a row in the box has the same position in list_.
 * DelClick depends on that match. SaveClick writes the list to the ini file and closes the dialog,
 * while SaveGrid hands out the current values whether or not they were stored.
 */
#include "quote/widgets/edit_face_defaults.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

// The prompter and the context are kept by pointer and reference, so both must outlive the dialog.
// The widgets are children of the dialog and are deleted with it.
TEditFaceDefaults::TEditFaceDefaults(Prompter* prompter, const ProgramContext& context, QWidget* parent)
    : QDialog(parent), prompter_(prompter), context_(context) {
    setObjectName("EditFaceDefaults");
    setWindowTitle("Edit Face Amount Default Values");
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel("Edit Default Values Used for Face Amounts", this);
    heading->setTextFormat(Qt::PlainText);
    grid->addWidget(heading, 0, 0, 1, 2);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(ListBox1, 1, 0, 5, 1);

    Edit1 = new QLineEdit("125,000", this);
    Edit1->setObjectName("Edit1");
    Edit1->setAlignment(Qt::AlignRight);
    grid->addWidget(Edit1, 1, 1);
    Add = new QPushButton("&Add new Value", this);
    Del = new QPushButton("&Delete Selected Value", this);
    Restore = new QPushButton("&Restore Factory Defaults", this);
    Save = new QPushButton("OK", this);
    Add->setObjectName("Add");
    Del->setObjectName("Del");
    Restore->setObjectName("Restore");
    Save->setObjectName("Save");
    Save->setDefault(true);
    grid->addWidget(Add, 2, 1);
    grid->addWidget(Del, 3, 1);
    grid->addWidget(Restore, 4, 1);
    grid->addWidget(Save, 5, 1);

    connect(Add, &QPushButton::clicked, this, &TEditFaceDefaults::AddClick);
    connect(Del, &QPushButton::clicked, this, &TEditFaceDefaults::DelClick);
    connect(Restore, &QPushButton::clicked, this, &TEditFaceDefaults::RestoreClick);
    connect(Save, &QPushButton::clicked, this, &TEditFaceDefaults::SaveClick);
    // Pressing a row copies its value to the edit field, where it can be altered and added as a
    // new one.
    connect(ListBox1, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (item) Edit1->setText(item->text().trimmed());
    });
}

void TEditFaceDefaults::Tell(const std::string& text) {
    // Without a prompter the message is dropped, but the refusal that led to it still stands.
    if (prompter_) prompter_->Message(Util::ApplicationTitle, text);
}

void TEditFaceDefaults::ShowList() {
    // Rebuilding from scratch also drops the selection. Call this after each change of list_, or
    // rows and values no longer match.
    ListBox1->clear();
    for (const std::string& value : list_.Values()) {
        auto* item = new QListWidgetItem(QString::fromStdString(value), ListBox1);
        // Right-aligned, so the numeric order reads as the sorted order.
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool TEditFaceDefaults::ListBoxAdd(const std::string& value) {
    // A refused value leaves both the list and the box as they were.
    if (!list_.Add(value)) {
        Tell("Face amounts may have at most 8 digits");
        return false;
    }
    ShowList();
    return true;
}

void TEditFaceDefaults::LoadGrid(const std::vector<std::string>& values) {
    // Values that list_ refuses are passed over without a message, unlike in ListBoxAdd. The box
    // is redrawn once at the end.
    for (const std::string& value : values) list_.Add(value);
    ShowList();
}

std::vector<std::string> TEditFaceDefaults::SaveGrid() const { return list_.Values(); }

bool TEditFaceDefaults::CheckEdit() const { return CheckFaceEdit(Edit1->text().toStdString()); }

void TEditFaceDefaults::AddClick() {
    // The characters are checked first; the limit on digits is left to ListBoxAdd, which has its
    // own message.
    if (!CheckEdit()) {
        Tell("Only digits, or commas are allowed");
        return;
    }
    ListBoxAdd(Edit1->text().toStdString());
}

void TEditFaceDefaults::DelClick() {
    std::vector<int> rows;
    for (const QListWidgetItem* item : ListBox1->selectedItems()) rows.push_back(ListBox1->row(item));
    // Highest row first, since each removal shifts the rows below it up. With rows 1 and 3
    // selected, removing 1 first would put the other at 2 and the wrong value would go.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) list_.RemoveAt(row);
    ShowList();
}

void TEditFaceDefaults::RestoreClick() {
    list_.RestoreFactoryDefaults();
    ShowList();
    // Restoring also stores the list and closes the dialog, by the same path as OK.
    SaveClick();
}

void TEditFaceDefaults::SaveClick() {
    // With DelIni set the dialog closes without writing, and the test for too few values is
    // skipped. The changes remain in list_.
    if (context_.DelIni) {
        accept();
        return;
    }
    // At least two values must remain. Otherwise nothing is written and the dialog stays open.
    if (list_.Count() < 2) {
        Tell("You have deleted all your values, maybe you should restore factory defaults instead.");
        return;
    }
    ::IniFile ini(context_.IniFile);
    WriteFaceList(list_.Values(), ini);
    accept();
}
