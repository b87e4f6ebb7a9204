/*
 * Lets the user pick either a scale or one cash value, on two panels of which Prepare shows
 * exactly one. SetCells fills the grid and, beside it, entries_, a table of the same shape that
 * maps each cell to its entry or to -1. A click moves the chosen cell only onto a cell with an
 * entry, and Repaint colours it. After the dialog is accepted, the caller reads RadioIndex or
 * SelectedEntry.
 */
#include "calculators/windows/file2iaca_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/widgets/shown_text.h"

namespace {

// Rows below this number are centred and painted as headings; whether a cell can be chosen depends
// on its entry alone.
constexpr int File2IacaHeadingRows = 2;
// The columns a heading of row 0 stands over: the age and the set's two values.
constexpr int kHeadingGroup = 3;

// Each panel gets its own pair of buttons, since the other panel's pair is hidden along with it.
QDialogButtonBox* File2IacaButtons(QDialog& dialog, QWidget* parent) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

TFile2IACAForm::TFile2IACAForm(QWidget* parent) : QDialog(parent) {
    setObjectName("File2IACAForm");
    setWindowTitle("File to IACA");
    auto* layout = new QVBoxLayout(this);

    scalePanel_ = new QWidget(this);
    auto* scaleLayout = new QVBoxLayout(scalePanel_);
    scale_ = new QButtonGroup(this);
    int id = 0;
    // The ids run 0, 1 in this order, and RadioIndex returns them, so the captions must not change
    // places.
    for (const char* caption : {"File Low Side (Current Values)", "File High Side (Guar. Values)"}) {
        auto* choice = new QRadioButton(caption, scalePanel_);
        scale_->addButton(choice, id++);
        scaleLayout->addWidget(choice);
    }
    scale_->button(0)->setChecked(true);
    scaleLayout->addWidget(File2IacaButtons(*this, scalePanel_));
    layout->addWidget(scalePanel_);

    valuePanel_ = new QWidget(this);
    auto* valueLayout = new QVBoxLayout(valuePanel_);
    grid_ = new QTableWidget(valuePanel_);
    grid_->setObjectName("sgCSVPUV");
    grid_->setColumnCount(3);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off because the chosen cell is kept in CSVPUVSelRow and CSVPUVSelCol
    // and shown by its background.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    valueLayout->addWidget(grid_);
    valueLayout->addWidget(File2IacaButtons(*this, valuePanel_));
    layout->addWidget(valuePanel_);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { CellClicked(row, column); });
    valuePanel_->hide();
}

// With neither flag set the scale panel is shown, so the dialog is never empty. The chosen cell
// goes back to the first value, dropping an earlier click, while the radio buttons keep their
// state.
void TFile2IACAForm::Prepare(bool showChoice, bool cashValues, const std::string& caption) {
    setWindowTitle(Shown(caption));
    scalePanel_->setVisible(showChoice || !cashValues);
    valuePanel_->setVisible(!showChoice && cashValues);
    CSVPUVSelRow = FirstRow;
    CSVPUVSelCol = FirstCol;
    Repaint();
}

void TFile2IACAForm::SetCells(const std::vector<std::vector<std::string>>& rows,
                              const std::vector<std::vector<int>>& entries) {
    grid_->setRowCount(static_cast<int>(rows.size()));
    // Starting from -1 makes every cell unchoosable until an entry is copied in, and gives
    // CellClicked and SelectedEntry rows as wide as the grid.
    entries_.assign(rows.size(), std::vector<int>(static_cast<size_t>(grid_->columnCount()), -1));
    FirstRow = FirstCol = -1;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const std::vector<std::string>& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const auto rc = static_cast<size_t>(r);
            const auto cc = static_cast<size_t>(c);
            const std::string text = cc < cells.size() ? cells[cc] : "";
            auto* item = new QTableWidgetItem(Shown(text));
            item->setTextAlignment(r < File2IacaHeadingRows ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
            // Short or missing entry rows are allowed, and an empty cell stays at -1 even when an
            // entry is given for it.
            if (rc < entries.size() && cc < entries[rc].size() && !text.empty()) entries_[rc][cc] = entries[rc][cc];
            // The scan goes row by row, so the first value is the leftmost one of the topmost row
            // that has any. If row 2 is the first with entries and they are -1, 4, 5, the choice
            // starts at row 2, column 1, and SelectedEntry gives 4.
            if (FirstRow < 0 && entries_[rc][cc] >= 0) {
                FirstRow = r;
                FirstCol = c;
            }
        }
    }
    SpanHeadingRow();
    // Every value in sight, none behind a scroll bar.
    int height = 2 * grid_->frameWidth();
    for (int r = 0; r < grid_->rowCount(); ++r) height += grid_->rowHeight(r);
    // Both headers are hidden, so the rows and the frame's two edges make up the whole height.
    grid_->setMinimumHeight(height);
    CSVPUVSelRow = FirstRow;
    CSVPUVSelCol = FirstCol;
    Repaint();
}

// Row 0 names each group of three columns once, over the whole group, as the
// value grid draws it.
void TFile2IACAForm::SpanHeadingRow() {
    // Spans outlive a change of cells, so the old ones go first. Three columns give one span from
    // column 0; a single column left over would need none.
    grid_->clearSpans();
    if (grid_->rowCount() == 0) return;
    for (int column = 0; column < grid_->columnCount(); column += kHeadingGroup)
        if (const int span = std::min(kHeadingGroup, grid_->columnCount() - column); span > 1)
            grid_->setSpan(0, column, 1, span);
}

// No checked button gives an id of -1, which counts as 0 here.
int TFile2IACAForm::RadioIndex() const { return scale_->checkedId() == 1 ? 1 : 0; }

int TFile2IACAForm::CashValueRowCount() const { return grid_->rowCount(); }

// The two position fields are public, so they are checked against entries_ before use; a position
// outside it gives -1, as does a grid without values.
int TFile2IACAForm::SelectedEntry() const {
    if (CSVPUVSelRow < 0 || CSVPUVSelCol < 0 || CSVPUVSelRow >= static_cast<int>(entries_.size())) return -1;
    const std::vector<int>& row = entries_[static_cast<size_t>(CSVPUVSelRow)];
    return CSVPUVSelCol < static_cast<int>(row.size()) ? row[static_cast<size_t>(CSVPUVSelCol)] : -1;
}

// A click on a heading, an empty cell or a cell without an entry changes nothing, so a choice once
// made cannot be lost by a stray click.
void TFile2IACAForm::CellClicked(int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(entries_.size()) ||
        column >= static_cast<int>(entries_[static_cast<size_t>(row)].size()) ||
        entries_[static_cast<size_t>(row)][static_cast<size_t>(column)] < 0)
        return;
    CSVPUVSelRow = row;
    CSVPUVSelCol = column;
    Repaint();
}

// Repaints all cells, which also clears the colour of the cell chosen before. The heading test
// comes first, so a heading row keeps the button colour in any case.
void TFile2IACAForm::Repaint() {
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c)
            if (QTableWidgetItem* item = grid_->item(r, c)) {
                const bool heading = r < File2IacaHeadingRows;
                const bool chosen = r == CSVPUVSelRow && c == CSVPUVSelCol;
                item->setBackground(heading  ? palette().button()
                                    : chosen ? QBrush(Qt::cyan)
                                             : QBrush(Qt::white));
            }
}
