/*
 * Lets the user tick categories and choose how many results each one shows. The items are kept
 * twice, as given in items_ and as rows of the list box, matched by position, so both must be
 * filled and cleared together. Ticks made in the dialog live in the rows, and Items() merges them
 * into a copy on request. The caller reads Items() and NumResults() itself, as closing the dialog
 * passes nothing on.
 */
#include "quote/widgets/form_atb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "frame/widgets/shown_text.h"
#include "frame/widgets/xr_spin_edit.h"
#include "engine/base/text_codes.h"

TFormATB::TFormATB(Prompter* prompter) {
    setObjectName("FormATB");
    setWindowTitle(MultipleCategoriesText);
    auto* layout = new QVBoxLayout(this);
    clbxCategory = new QListWidget(this);
    clbxCategory->setObjectName("clbxCategory");
    clbxCategory->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(clbxCategory, 1);

    gbNumResults = new QGroupBox(this);
    gbNumResults->setObjectName("gbNumResults");
    auto* numbers = new QHBoxLayout(gbNumResults);
    auto* lbNumResults = new QLabel("Number of results to display per category", gbNumResults);
    seNumResults = new TxrSpinEdit(prompter, gbNumResults);
    seNumResults->setObjectName("seNumResults");
    // The number of results is limited to 1 to 999 and starts at 1.
    seNumResults->SetMin(1);
    seNumResults->SetMax(999);
    seNumResults->SetFormatString("%d");
    seNumResults->SetValue(1);
    numbers->addWidget(lbNumResults);
    numbers->addWidget(seNumResults);
    layout->addWidget(gbNumResults);

    // Created without a parent; addLayout below hands it to the dialog's layout, which then owns
    // it.
    auto* buttons = new QHBoxLayout;
    AllOn = new QPushButton("All On", this);
    AllOff = new QPushButton("All Off", this);
    OKBtn = new QPushButton("Compare Now", this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    buttons->addWidget(AllOn);
    buttons->addWidget(AllOff);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(AllOn, &QPushButton::clicked, this, [this] { AllOnClick(); });
    connect(AllOff, &QPushButton::clicked, this, [this] { AllOffClick(); });
    // Compare Now and Cancel differ just in the dialog's result code; ticks changed before a
    // Cancel stay in the list.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormATB::SetItems(const std::vector<CategoryListItem>& items) {
    // Both sides are emptied before the refill, or the new rows would be matched with old items.
    clbxCategory->clear();
    items_.clear();
    AppendItems(items);
}

void TFormATB::AppendItems(const std::vector<CategoryListItem>& items) {
    // Row and item are added in the same step to keep the positions equal: after 3 items, the next
    // becomes row 3 and items_[3].
    for (const CategoryListItem& item : items) {
        // Category names from the data files stay plain text.
        auto* row = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(item.name)), clbxCategory);
        // ItemIsUserCheckable lets the user change the tick; the check state set below is what
        // makes the box appear.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
        row->setBackground(FromStored(item.colour));
        row->setForeground(Qt::black);
        items_.push_back(item);
    }
    FitList();
}

std::vector<CategoryListItem> TFormATB::Items() const {
    // Works on a copy, so items_ keeps the ticks it was given. The loop stops at the shorter of
    // the two lists.
    std::vector<CategoryListItem> items = items_;
    for (int i = 0; i < clbxCategory->count() && i < static_cast<int>(items.size()); ++i)
        items[static_cast<size_t>(i)].ticked = clbxCategory->item(i)->checkState() == Qt::Checked;
    return items;
}

void TFormATB::SetTicked(int position, bool ticked) {
    // item() returns null for a position outside the list, so such a call does nothing.
    if (QListWidgetItem* row = clbxCategory->item(position)) row->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFormATB::AllOnClick() {
    for (int i = 0; i < clbxCategory->count(); ++i) SetTicked(i, true);
}

void TFormATB::AllOffClick() {
    for (int i = 0; i < clbxCategory->count(); ++i) SetTicked(i, false);
}

int TFormATB::NumResults() { return seNumResults->GetValue(); }
void TFormATB::SetNumResults(int value) { seNumResults->SetValue(value); }

// As high as its items, within the screen.
void TFormATB::FitList() {
    // An empty list has no row to measure and Qt answers -1, so 18 pixels stand in.
    const int rowHeight = clbxCategory->sizeHintForRow(0) > 0 ? clbxCategory->sizeHintForRow(0) : 18;
    // Ten rows of 18 pixels ask for 184. Forty would ask for 724 and are held at 600, with the
    // rest reached by scrolling.
    clbxCategory->setMinimumHeight(std::min(clbxCategory->count() * rowHeight + 4, 600));
    // Resizes the dialog to the new minimum height of the list.
    adjustSize();
}
