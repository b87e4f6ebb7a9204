#include "pick12/windows/p5_header_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/core/trimmed_text.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_product_list.h"
#include "pick12/core/pick_store.h"

TP5HeaderForm::TP5HeaderForm(Pick12Store& store, ProductListLinks links, QWidget* parent)
    : QWidget(parent, Qt::Tool), store_(store), links_(std::move(links)) {
    setObjectName("P5HeaderForm");
    setWindowTitle("Pick 12 Product List");
    auto* layout = new QVBoxLayout(this);
    sgP5header = new QTableWidget(13, 3, this);
    sgP5header->horizontalHeader()->hide();
    sgP5header->verticalHeader()->hide();
    sgP5header->verticalHeader()->setDefaultSectionSize(18);
    sgP5header->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgP5header->setSelectionMode(QAbstractItemView::SingleSelection);
    sgP5header->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgP5header->setColumnWidth(0, 18);
    sgP5header->setColumnWidth(1, 209);
    sgP5header->setColumnWidth(2, 209);
    layout->addWidget(sgP5header);
    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton("Go to pick 12", this);
    Button3 = new QPushButton("Delete a product", this);
    Button1 = new QPushButton("Delete all", this);
    for (QPushButton* button : {Button2, Button3, Button1}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(480, 330);
    connect(sgP5header, &QTableWidget::cellPressed, this, [this](int row, int) { sgP5headerMouseDown(row); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (links_.goToPick12) links_.goToPick12();
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

int TP5HeaderForm::RowSelected() const { return sgP5header->currentRow() < 0 ? 0 : sgP5header->currentRow(); }

void TP5HeaderForm::SelectRow(int row) {
    rowSelected_ = row;
    sgP5header->setCurrentCell(row, 0);
}

void TP5HeaderForm::ClearPicks() {
    firstOpen_ = -1;
    rowSelected_ = -1;
    sgP5header->setCurrentCell(1, 0);
}

void TP5HeaderForm::Show() {
    FormShowSetup();
    // First shown at the screen's right edge, beside the quote windows rather than over them.
    if (!placed_) {
        placed_ = true;
        if (QScreen* shown = screen()) {
            const QRect free = shown->availableGeometry();
            move(free.right() - frameGeometry().width(), free.top() + 100);
        }
    }
    show();
    raise();
}

void TP5HeaderForm::FormShowSetup() {
    QuickExit = false;
    // A comparison of other clients is of no use to this one.
    if (store_.NeedsRefile()) store_.DeleteAll();
    rowSelected_ = -1;
    const int remembered = firstOpen_ == -1 ? 0 : firstOpen_;
    TPick5Headings headings{};
    if (!store_.Headings(headings)) headings = TPick5Headings{};
    sgP5header->setItem(0, 1, new QTableWidgetItem("Company Name"));
    sgP5header->setItem(0, 2, new QTableWidgetItem("Product Name"));
    for (int row = 1; row <= 12; ++row) {
        sgP5header->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        sgP5header->setItem(row, 1,
                            new QTableWidgetItem(Shown(TrimmedField(headings.CompanyName[row - 1], 81))));
        sgP5header->setItem(row, 2,
                            new QTableWidgetItem(Shown(TrimmedField(headings.ProductName[row - 1], 81))));
    }
    firstOpen_ = PickProductList::FirstOpen(PickProductList::ProductNames(headings), remembered);
    sgP5header->setCurrentCell(firstOpen_ + 1, 0);
}

void TP5HeaderForm::sgP5headerMouseDown(int row) {
    if (row <= 0) {
        rowSelected_ = -1;
        return;
    }
    if (row == rowSelected_) {
        firstOpen_ = row - 1;
        if (links_.fileSelection) links_.fileSelection(tag_);
        return;
    }
    rowSelected_ = row;
    sgP5header->setCurrentCell(row, 0);
}

void TP5HeaderForm::Button3Click() {
    const int row = sgP5header->currentRow();
    if (row >= 1) {
        rowSelected_ = row;
        PickColumns::Delete(store_, row - 1);
    }
    FormShowSetup();
    if (row >= 1) sgP5header->setCurrentCell(row, 0);
}

void TP5HeaderForm::Button1Click() {
    store_.DeleteAll();
    FormShowSetup();
    if (links_.deleteStoreFile) links_.deleteStoreFile();
    rowSelected_ = -1;
}

void TP5HeaderForm::CheckForQuickExit() {
    if (QuickExit && isVisible()) hide();
    QuickExit = false;
}
