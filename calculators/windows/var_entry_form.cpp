/*
 * Lets the user enter amounts by range in a grid whose rows belong to the model, and hands the
 * outcome to the owner through callbacks. Showing the window loads the rows from the settings, and
 * Okay stores them back. In between, each navigation key or mouse release reads the cells, updates
 * the ranges and redraws. The owner's callbacks may be unset, so each is tested before it is
 * called.
 */
#include "calculators/windows/var_entry_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calculators/windows/amount_cell_delegate.h"
#include "calculators/windows/prem_entry_form.h"
#include "engine/base/info_rec.h"

TfrmVarEntry::TfrmVarEntry(Owner owner, QWidget* parent) : QDialog(parent), owner_(std::move(owner)) {
    setObjectName("frmVarEntry");
    setWindowTitle("Variable Entry From");
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName("sgVarEntry");
    // Takes the prompter from owner_, since the parameter has already been moved from.
    amountCells_ = new AmountCellDelegate([this] { return model_.AmountRule(); }, owner_.prompter, grid_);
    grid_->setItemDelegateForColumn(PremEntryModel::AmountColumn, amountCells_);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    auto* okay = new QPushButton("Okay", this);
    okay->setObjectName("btnOkay");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("btnCancel");
    connect(okay, &QPushButton::clicked, this, &TfrmVarEntry::btnOkayClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(360, 420);
}

void TfrmVarEntry::showEvent(QShowEvent* event) {
    // Loads the rows on every showing, which discards edits left over from a cancelled session.
    // Without settings the model's present rows are shown. This comes before the base call so the
    // grid is filled when the dialog's own show handling runs.
    if (TInfoRec* settings = owner_.settings ? owner_.settings() : nullptr) model_.SetupGrid(*settings);
    ShowRows();
    QDialog::showEvent(event);
}

void TfrmVarEntry::btnOkayClick() {
    // The click that left a cell with an amount it refuses keeps the grid
    // open: the message and the cell follow.
    if (amountCells_->RefusalPending()) return;
    ReadGrid();
    TInfoRec* settings = owner_.settings ? owner_.settings() : nullptr;
    if (settings) {
        // Stands in as -1 when the owner offers no choice callback.
        const int choice = owner_.choice ? owner_.choice(model_.DoingERC) : -1;
        // The years go to the owner only when the model returns a number, and before
        // fromVariableEntry, so that the owner's follow-up already works with the new period.
        if (std::optional<int> years = model_.Okay(choice, *settings); years && owner_.setYearsToInvest)
            owner_.setYearsToInvest(*years);
    }
    if (owner_.fromVariableEntry) owner_.fromVariableEntry();
    accept();
}

void TfrmVarEntry::ReadGrid() {
    // ShowRows sets this flag while the table is partly filled; reading then would replace good
    // rows with missing or outdated cells.
    if (showingRows_) return;
    auto& rows = model_.Rows();
    rows.resize(static_cast<size_t>(grid_->rowCount()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        VarEntryModel::Row& row = rows[static_cast<size_t>(r)];
        std::string* cells[] = {&row.from, &row.to, &row.amount};
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = grid_->item(r, c);
            *cells[c] = item ? item->text().toStdString() : std::string();
        }
    }
    // With no current cell Qt gives -1, and the model's last position is kept.
    if (grid_->currentRow() >= 0) model_.CurrentRow() = grid_->currentRow();
    if (grid_->currentColumn() >= 0) model_.CurrentColumn() = grid_->currentColumn();
}

void TfrmVarEntry::ShowRows() {
    showingRows_ = true;
    grid_->setHorizontalHeaderLabels({QString::fromStdString(VarEntryModel::Heading(0)),
                                      QString::fromStdString(VarEntryModel::Heading(1)),
                                      QString::fromStdString(VarEntryModel::Heading(2))});
    const auto& rows = model_.Rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const VarEntryModel::Row& row = rows[static_cast<size_t>(r)];
        const std::string* cells[] = {&row.from, &row.to, &row.amount};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    // Limits the row to the last one: position 4 with 3 rows becomes min(4, 2) = 2. An empty grid
    // is left without a selection.
    if (!rows.empty()) grid_->setCurrentCell(std::min(model_.CurrentRow(), grid_->rowCount() - 1), model_.CurrentColumn());
    showingRows_ = false;
}

bool TfrmVarEntry::eventFilter(QObject* watched, QEvent* event) {
    using Trigger = VarEntryModel::Trigger;
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        ReadGrid();
        model_.UpdateChange(Trigger::Mouse);
        ShowRows();
        // The table still gets the release; only the range update is added in front of it.
        return false;
    }
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only number keys reach the cells.
    const QString text = key->text();
    // Swallows a printable character such as "a" or "-" before the table can start an edit with
    // it. Control characters such as Backspace or Enter are not printable and pass on to the tests
    // below.
    if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text != "." && text != ",") return true;
    Trigger trigger = Trigger::Other;
    if (!PremEntryGridTrigger(key->key(), trigger)) return QDialog::eventFilter(watched, event);
    ReadGrid();
    model_.UpdateChange(trigger);
    const int rows = static_cast<int>(model_.Rows().size());
    // References into the model, so the steps below move its position directly and ShowRows then
    // selects that cell.
    int& row = model_.CurrentRow();
    int& column = model_.CurrentColumn();
    if (trigger == Trigger::Down && row + 1 < rows) ++row;
    if (trigger == Trigger::Up && row > 0) --row;
    if (trigger == Trigger::Left && column > 0) --column;
    // Enter acts as Right here and stops in the last column: from column 1 it goes to 2, and from
    // 2 it stays.
    if ((trigger == Trigger::Right || trigger == Trigger::Enter) && column < 2) ++column;
    ShowRows();
    return true;
}
