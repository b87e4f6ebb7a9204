/*
 * Edits a table of amounts by passing every user action through the same cycle: ReadGrid copies
 * the cells into the model, the model applies its rules, and ShowRows rebuilds the table from the
 * result. The cells and the model are therefore equal only after one of these two calls, and a
 * model change made without reading first would lose what was typed. A caller runs
 * SetupForCalculator, shows the dialog, and takes Result once it is accepted. Keys and mouse
 * releases come in through eventFilter, which leads to GridKey or straight to the range rules.
 */
#include "calculators/windows/prem_entry_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "calculators/windows/amount_cell_delegate.h"

namespace {

// The years' cells take digits, "." and "," only.
class PremEntryNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line edits get the validator, so an editor of another kind passes through
        // unchanged. The edit owns the validator and deletes it with itself. The pattern checks
        // characters, not form: an empty text or "1.2.3" passes.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), edit));
        return editor;
    }
};

// Builds a titled row of radio buttons whose ids are their positions in items, so the callers can
// read the clicked id as 0 or 1. The list must not be empty, because button 0 is checked at the
// end. When second is given it receives the button at position 1.
QButtonGroup* PremEntryChoices(QWidget* parent, QVBoxLayout* layout, const QString& title, const QStringList& items,
                               QRadioButton** second, const char* name) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* boxLayout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        boxLayout->addWidget(radio);
        if (i == 1 && second) *second = radio;
    }
    group->button(0)->setChecked(true);
    layout->addWidget(box);
    return group;
}

}  // namespace

// Leaves trigger untouched when it returns false, so the caller's initial value stays in place.
// The variable entry grid uses the same mapping.
bool PremEntryGridTrigger(int key, PremEntryModel::Trigger& trigger) {
    using Trigger = PremEntryModel::Trigger;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: trigger = Trigger::Enter; return true;
        case Qt::Key_Left: trigger = Trigger::Left; return true;
        case Qt::Key_Up: trigger = Trigger::Up; return true;
        case Qt::Key_Right: trigger = Trigger::Right; return true;
        case Qt::Key_Down: trigger = Trigger::Down; return true;
        default: return false;
    }
}

TfrmPremEntry::TfrmPremEntry(Prompter* prompter, QWidget* parent) : QDialog(parent) {
    setObjectName("frmPremEntry");
    setWindowTitle("Premium Entry Form");
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    file->addAction("&Delete rows below current row", this, [this] {
        // Reads the cells and the current row first: the deletion counts from the model's
        // currentRow, and ShowRows would otherwise overwrite newly typed cells with old rows.
        ReadGrid();
        model_.DeleteRowsBelowCurrent();
        ShowRows();
    });
    file->addAction("E&xit", this, &QDialog::reject);
    layout->setMenuBar(menu);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName("sgPremEntry");
    grid_->setItemDelegate(new PremEntryNumberDelegate(grid_));
    // A delegate set for a column takes precedence over the table's general one, so the amount
    // column uses this one and the other two keep the number delegate. The rule is fetched through
    // a callback because the model can change while the grid is open.
    amountCells_ = new AmountCellDelegate([this] { return model_.AmountRule(); }, prompter, grid_);
    grid_->setItemDelegateForColumn(PremEntryModel::AmountColumn, amountCells_);
    grid_->verticalHeader()->hide();
    // Key presses arrive at the table itself but mouse events at its viewport, so the filter has
    // to sit on both.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_);
    yearAge_ = PremEntryChoices(this, layout, "", {"Years", "Age"}, nullptr, "YearAge");
    // idClicked reports user clicks only, so the setChecked calls in ShowRows do not come back
    // here and start the cycle again.
    connect(yearAge_, &QButtonGroup::idClicked, this, [this](int id) {
        ReadGrid();
        model_.YearAgeClick(id == 1);
        ShowRows();
    });
    pvav_ = PremEntryChoices(this, layout, "", {"Present Value", "Actual Value"}, &actualValue_, "PVAV");
    connect(pvav_, &QButtonGroup::idClicked, this, [this](int id) {
        ReadGrid();
        model_.PVAVClick(id);
        ShowRows();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmPremEntry::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter moves between the controls; only a click or Space presses a button.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    layout->addWidget(buttons);
    resize(420, 460);
}

void TfrmPremEntry::SetupForCalculator(const EntryGridRequest& request) {
    // The same dialog can be set up more than once, so the mode, the choice and the limits from an
    // earlier use are replaced before the rows are built from the request.
    model_.FromIACA = false;
    model_.ageMode = false;
    model_.pvavChoice = 0;
    model_.Inf = request.inflation;
    model_.MaxYearsConsidered = request.maxYears;
    model_.FirstAge = request.firstAge;
    model_.SetupGridForIFCA(request.firstYear, request.lastYear, request.values);
    yearAge_->button(0)->setChecked(true);
    pvav_->button(0)->setChecked(true);
    actualValue_->setText(QString::fromStdString(request.actualValueCaption));
    setWindowTitle(QString::fromStdString(request.caption));
    ShowRows();
    grid_->setFocus();
}

void TfrmPremEntry::Accept() {
    // The click that left a cell with an amount it refuses keeps the grid
    // open: the message and the cell follow.
    if (amountCells_->RefusalPending()) return;
    // The last edit may not have been followed by a key or click that ran the range rules, so they
    // run once more here before the dialog closes.
    ReadGrid();
    model_.DropUntouchedRangeToFill();
    model_.HandleToYearChange(PremEntryModel::Trigger::Other);
    ShowRows();
    accept();
}

// Converts the model itself, not a copy: afterwards it stands in present values and years, while
// the table still shows the user's choice until the next ShowRows. The cells must be read before
// the two switches, since they hold values in the mode still displayed.
YearlyAmounts TfrmPremEntry::Result() {
    ReadGrid();
    // The calculators keep present values by year.
    model_.PVAVClick(0);
    model_.YearAgeClick(false);
    return model_.SaveGridInfoForIFCA();
}

void TfrmPremEntry::ReadGrid() {
    // While ShowRows is filling the table some cells are still old or missing, and reading them
    // back would damage the model's rows.
    if (showing_) return;
    model_.rows.resize(static_cast<size_t>(grid_->rowCount()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        PremEntryModel::Row& row = model_.rows[static_cast<size_t>(r)];
        std::string* cells[] = {&row.from, &row.to, &row.amount};
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = grid_->item(r, c);
            *cells[c] = item ? item->text().toStdString() : std::string();
        }
    }
    // Qt reports -1 when there is no current cell; the model then keeps its last position instead
    // of taking an invalid index.
    if (grid_->currentRow() >= 0) model_.currentRow = grid_->currentRow();
    if (grid_->currentColumn() >= 0) model_.currentColumn = grid_->currentColumn();
}

void TfrmPremEntry::ShowRows() {
    showing_ = true;
    grid_->setHorizontalHeaderLabels({QString::fromStdString(model_.Heading(0)),
                                      QString::fromStdString(model_.Heading(1)),
                                      QString::fromStdString(model_.Heading(2))});
    grid_->setRowCount(static_cast<int>(model_.rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const PremEntryModel::Row& row = model_.rows[static_cast<size_t>(r)];
        const std::string* cells[] = {&row.from, &row.to, &row.amount};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the new item and deletes the one it replaces, so no
            // pointer to an item may be kept across ShowRows.
            grid_->setItem(r, c, item);
        }
    }
    // The rows may have become fewer than the remembered position: with currentRow 7 and 5 rows
    // left, min(7, 4) selects row 4. An empty grid has no cell to select.
    if (!model_.rows.empty())
        grid_->setCurrentCell(std::min(model_.currentRow, grid_->rowCount() - 1), model_.currentColumn);
    yearAge_->button(model_.ageMode ? 1 : 0)->setChecked(true);
    pvav_->button(model_.pvavChoice == 1 ? 1 : 0)->setChecked(true);
    // The analysis keeps its premiums as entered: no present/actual switch.
    if (QWidget* box = pvav_->button(0)->parentWidget()) box->setVisible(!model_.FromIACA);
    showing_ = false;
}

void TfrmPremEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without calling QDialog keeps its own Enter handling, which looks for a
        // default button to press, from running.
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_B && event->modifiers() == Qt::ControlModifier) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmPremEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        ReadGrid();
        model_.HandleToYearChange(PremEntryModel::Trigger::Mouse);
        ShowRows();
        // False lets the table handle the release as well; the range rules have already run by
        // then.
        return false;
    }
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    using Trigger = PremEntryModel::Trigger;
    Trigger trigger = Trigger::Other;
    if (!PremEntryGridTrigger(static_cast<QKeyEvent*>(event)->key(), trigger))
        return QDialog::eventFilter(watched, event);
    if (trigger == Trigger::Enter && grid_->indexWidget(grid_->currentIndex())) {
        // The delegate commits the open cell's text only once this key is
        // handled: the move runs after it, so that the typed value counts.
        QTimer::singleShot(0, this, [this] { GridKey(Trigger::Enter); });
        return true;
    }
    GridKey(trigger);
    // True stops the table's own cursor movement; otherwise an arrow would move once here and once
    // more in the table.
    return true;
}

// Reads the cells, applies the range rules if the cursor is outside the amount column, and only
// then moves. The column is tested before the move, so it is the cell being left that decides.
// Enter leaves the move to the model's EnterKey, while the arrows move by one here.
void TfrmPremEntry::GridKey(PremEntryModel::Trigger trigger) {
    using Trigger = PremEntryModel::Trigger;
    ReadGrid();
    if (model_.currentColumn != PremEntryModel::AmountColumn) model_.HandleToYearChange(trigger);
    if (trigger == Trigger::Enter) {
        model_.EnterKey();
        ShowRows();
        return;
    }
    // Counted after the range rules, so the limit fits the rows as they left them. With 5 rows,
    // Down on row 4 stays there because 4 + 1 < 5 is false.
    const int rows = static_cast<int>(model_.rows.size());
    if (trigger == Trigger::Down && model_.currentRow + 1 < rows) ++model_.currentRow;
    if (trigger == Trigger::Up && model_.currentRow > 0) --model_.currentRow;
    if (trigger == Trigger::Left && model_.currentColumn > 0) --model_.currentColumn;
    if (trigger == Trigger::Right && model_.currentColumn < 2) ++model_.currentColumn;
    ShowRows();
}
