/*
 * Shows the product columns of the store in a grid and turns clicks and drops on it into filing
 * requests, which go out through the callbacks in links_. Grid row 0 holds the headings, so row n
 * stands for column n - 1. firstOpen_ carries the target column and rowSelected_ the row a first
 * click picked, both using -1 for none. FormShowSetup rebuilds the grid from the store and resets
 * the pick, and it runs again after each deletion.
 */
#include "pick12/windows/p5_header_form.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"
#include "frame/core/trimmed_text.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_product_list.h"
#include "pick12/core/pick_store.h"

TP5HeaderForm::TP5HeaderForm(Pick12Store& store, ProductListLinks links, ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool), store_(store), links_(std::move(links)), context_(context) {
    setObjectName("P5HeaderForm");
    setWindowTitle("Pick 12 Product List");
    auto* layout = new QVBoxLayout(this);
    // One heading row plus twelve product rows; the columns hold the row number, the company and
    // the product.
    sgP5header = new QTableWidget(13, 3, this);
    sgP5header->setObjectName("sgP5header");
    sgP5header->horizontalHeader()->hide();
    sgP5header->verticalHeader()->hide();
    sgP5header->verticalHeader()->setDefaultSectionSize(18);
    sgP5header->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgP5header->setSelectionMode(QAbstractItemView::SingleSelection);
    sgP5header->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drag events over a table reach its viewport, not the table itself, so both the drop
    // permission and the event filter belong there.
    sgP5header->viewport()->setAcceptDrops(true);
    sgP5header->viewport()->installEventFilter(this);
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
    // First placed at the screen's right edge, beside the quote windows
    // rather than over them, unless a placement is stored.
    if (QScreen* shown = screen()) {
        // With a free area spanning 0 to 1919 and a width of 480, the left edge lands at 1439. The
        // stored layout is loaded after this move so that it can override it.
        const QRect free = shown->availableGeometry();
        move(free.right() - width(), free.top() + 100);
    }
    Util::LoadDefaultFormIni(context_, *this);
    sgP5header->setColumnWidth(0, 18);
    sgP5header->setColumnWidth(1, Util::LoadPrmInt(context_, 1, Util::P5HEADER, 209));
    sgP5header->setColumnWidth(2, Util::LoadPrmInt(context_, 2, Util::P5HEADER, 209));
}

// The grid is a child widget and is still alive while this body runs, so its column widths can be
// read here.
TP5HeaderForm::~TP5HeaderForm() {
    Util::SaveDefaultFormIni(context_, *this);
    Util::SavePrmInt(context_, 1, Util::P5HEADER, sgP5header->columnWidth(1));
    Util::SavePrmInt(context_, 2, Util::P5HEADER, sgP5header->columnWidth(2));
}

void TP5HeaderForm::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QWidget::hideEvent(event);
}

void TP5HeaderForm::mouseReleaseEvent(QMouseEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QWidget::mouseReleaseEvent(event);
}

// Handles drags over the grid itself and returns true for them, which keeps the table's own drag
// handling from seeing them. Other events and other objects take the normal route.
bool TP5HeaderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sgP5header->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            const QByteArray text = drag->mimeData()->data(Pick12RowDragType);
            if (sgP5headerDragOver(text.toStdString()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QByteArray text = drop->mimeData()->data(Pick12RowDragType);
            if (!sgP5headerDragOver(text.toStdString())) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // rowAt gives -1 below the last row; that is turned into row 0, which
            // sgP5headerDragDrop treats as no particular column.
            const int row = sgP5header->rowAt(drop->position().toPoint().y());
            sgP5headerDragDrop(std::max(row, 0), text.toStdString());
            return true;
        }
        default: return QWidget::eventFilter(watched, event);
    }
}

bool TP5HeaderForm::sgP5headerDragOver(const std::string& dragText) {
    return Pick12RowDrag::Read(dragText).has_value();
}

// The target is set before the callback so that the filing code can read it through FirstOpen: a
// drop on row 4 gives column 3, and one on row 0 gives -1, the value for none.
void TP5HeaderForm::sgP5headerDragDrop(int row, const std::string& dragText) {
    const std::optional<Pick12RowDrag> drag = Pick12RowDrag::Read(dragText);
    if (!drag) return;
    sgP5header->setCurrentCell(row, 0);
    firstOpen_ = row - 1;
    if (links_.fileDrop) links_.fileDrop(drag->tag, drag->slot);
}

// Reads the grid's current row, not rowSelected_, so it also reflects rows made current by code.
// No current row counts as 0, the heading row.
int TP5HeaderForm::RowSelected() const { return sgP5header->currentRow() < 0 ? 0 : sgP5header->currentRow(); }

// Setting rowSelected_ too makes this equal to a first click: the next press on the same row
// files.
void TP5HeaderForm::SelectRow(int row) {
    rowSelected_ = row;
    sgP5header->setCurrentCell(row, 0);
}

// Row 1 becomes current but is not picked, so a press on it afterwards picks it and does not file
// yet.
void TP5HeaderForm::ClearPicks() {
    firstOpen_ = -1;
    rowSelected_ = -1;
    sgP5header->setCurrentCell(1, 0);
}

void TP5HeaderForm::Show() {
    FormShowSetup();
    show();
    raise();
}

// Refills the grid and moves to the column the store's names and the remembered column lead to.
// The refile check comes first because it may empty the store that the headings are read from.
void TP5HeaderForm::FormShowSetup() {
    QuickExit = false;
    // A comparison of other clients is of no use to this one.
    if (store_.NeedsRefile()) store_.DeleteAll();
    rowSelected_ = -1;
    const int remembered = firstOpen_ == -1 ? 0 : firstOpen_;
    TPick5Headings headings{};
    // A failed read may leave the structure partly filled, so it is blanked and the rows show
    // empty names.
    if (!store_.Headings(headings)) headings = TPick5Headings{};
    sgP5header->setItem(0, 1, new QTableWidgetItem("Company Name"));
    sgP5header->setItem(0, 2, new QTableWidgetItem("Product Name"));
    for (int row = 1; row <= 12; ++row) {
        // setItem takes ownership and deletes the item it replaces, so repeated refills do not
        // pile up items.
        sgP5header->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        sgP5header->setItem(row, 1,
                            new QTableWidgetItem(Shown(TrimmedField(headings.CompanyName[row - 1], 81))));
        sgP5header->setItem(row, 2,
                            new QTableWidgetItem(Shown(TrimmedField(headings.ProductName[row - 1], 81))));
    }
    firstOpen_ = PickProductList::FirstOpen(PickProductList::ProductNames(headings), remembered);
    // firstOpen_ counts from 0 and the grid's products from 1, so column 2 selects row 3.
    // setCurrentCell does not raise cellPressed, so rowSelected_ stays at -1.
    sgP5header->setCurrentCell(firstOpen_ + 1, 0);
}

// Files on the second press of the same row. Pressing row 5 sets rowSelected_ to 5; pressing it
// again sets firstOpen_ to 4 and calls fileSelection with the current tag. Another row just moves
// the pick, and the heading row drops it.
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
    // Taken before the refresh, which moves the current cell elsewhere; the row is put back at the
    // end. On the heading row, or with none current, the grid is only refreshed.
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
    // The grid is refilled from the emptied store before the callback is asked to delete the file.
    FormShowSetup();
    if (links_.deleteStoreFile) links_.deleteStoreFile();
    rowSelected_ = -1;
}

// Acts once per request: the flag is dropped whether or not the list was visible, so an old
// request cannot hide it later.
void TP5HeaderForm::CheckForQuickExit() {
    if (QuickExit && isVisible()) hide();
    QuickExit = false;
}
