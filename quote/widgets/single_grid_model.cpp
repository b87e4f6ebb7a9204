/*
 * Keeps the contents of one grid, either year lines or ready texts as fixed by the kind given at
 * construction, and turns them into cell looks. CellText fetches and converts the text, CellLook
 * adds colours and alignment, and both the model roles and the two painting classes draw on
 * CellLook, so screen and roles agree. Functions of the model's own take grid rows with the
 * headings counted, while Qt's overrides take model rows, so each crossing between them has to add
 * or subtract HeadingRows(). Replacing or clearing the contents resets the model; SetCell
 * announces a single column.
 */
#include "quote/widgets/single_grid_model.h"

#include <QBrush>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "engine/base/text_codes.h"

namespace {

const QColor kAqua(0, 255, 255);
const QColor kButtonFace(240, 240, 240);

}  // namespace

void SingleGridModel::SetCells(std::vector<Row> cells, char optionLetter) {
    beginResetModel();
    cells_ = std::move(cells);
    optionLetter_ = optionLetter;
    endResetModel();
}

void SingleGridModel::SetYearGrid(SingleYearGrid grid) {
    beginResetModel();
    // Read before the grid is moved into years_ on the next line.
    optionLetter_ = grid.letter;
    years_ = std::move(grid);
    hasYears_ = true;
    endResetModel();
}

// The option letter stays as it was until new contents are set.
void SingleGridModel::Clear() {
    beginResetModel();
    cells_.clear();
    years_ = SingleYearGrid();
    hasYears_ = false;
    endResetModel();
}

int SingleGridModel::GridRowCount() const {
    // Without a year grid the count is 0, whatever an empty SingleYearGrid would answer.
    if (kind_ == Kind::Results) return hasYears_ ? years_.RowCount() : 0;
    return static_cast<int>(cells_.size());
}

void SingleGridModel::SetCell(int row, int column, std::string text) {
    if (row < 0 || row >= GridRowCount() || column < 0 || column >= ColumnCount) return;
    if (kind_ == Kind::Results) {
        // Figures of the results grid are formatted from the typed year lines, so there is no text
        // to replace; such a call changes nothing.
        if (row != 0) return;
        years_.headers[static_cast<size_t>(column)] = std::move(text);
    } else {
        cells_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
    }
    if (row < HeadingRows()) {
        // A spanning heading announces its whole span: row 0, column 4 of the values grid reports
        // sections 3 to 5.
        const auto [first, span] = HeadingSpan(row, column);
        emit headerDataChanged(Qt::Horizontal, first, first + span - 1);
    }
    // With no figure rows the two indexes would be invalid, so nothing is announced.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int SingleGridModel::rowCount(const QModelIndex& parent) const {
    // An empty values grid would count 0 - 2 = -2 rows; the floor makes that 0. With 12 grid rows
    // the answer is 10.
    return parent.isValid() ? 0 : std::max(0, GridRowCount() - HeadingRows());
}

std::pair<int, int> SingleGridModel::HeadingSpan(int line, int column) const {
    // Integer division finds the start of the group of three: for column 4, 4 / 3 * 3 = 3.
    if (kind_ == Kind::Values && line == 0) return {column / 3 * 3, 3};
    return {column, 1};
}

QString SingleGridModel::HeadingText(int column) const {
    QStringList lines;
    // Columns under one span repeat its text: in the values grid, column 4 joins the first line's
    // text from column 3 with its own from the second line.
    for (int line = 0; line < HeadingRows(); ++line) lines << CellText(line, HeadingSpan(line, column).first);
    return lines.join('\n');
}

int SingleGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString SingleGridModel::CellText(int row, int column) const {
    // Outside the grid the text is empty. Headings asked of an empty grid end here instead of
    // indexing into an empty vector.
    if (row < 0 || row >= GridRowCount() || column < 0 || column >= ColumnCount) return {};
    const std::string text = kind_ == Kind::Results ? years_.ShownText(row, column)
                                                    : cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // QString::fromStdString expects UTF-8, so the stored Windows-1252 bytes are converted first.
    return QString::fromStdString(Cp1252ToUtf8(text));
}

SingleCellLook SingleGridModel::CellLook(int row, int column) const {
    SingleCellLook look;
    look.text = CellText(row, column);
    if (kind_ == Kind::Results) {
        const bool values = IsValueLetter(optionLetter_);
        if (row == 0) {
            look.background = column == 0 ? QColor(0, 0, 255) : kButtonFace;
            if (column == 0) look.textColour = Qt::white;
            if (values && column == 3) look.align = SingleCellLook::Align::Right;
        } else {
            // For a value letter, columns 3 to 5 are aqua in rows 1 to 6, and in row 7 only if
            // that row has text in column 3. So an empty cell at row 7, column 5 still turns aqua
            // when column 3 is filled; row 8 stays white.
            const bool totals = values && column >= 3 &&
                                (row <= 6 || (row == 7 && !years_.CellText(7, 3).empty()));
            look.background = totals ? kAqua : Qt::white;
            look.align = values && column == 3 ? SingleCellLook::Align::Right : SingleCellLook::Align::Decimal;
        }
    } else {
        // Rows 0 and 1 are the heading lines. Row 1 keeps the default left alignment, as neither
        // case below covers it.
        look.background = row <= 1 ? kButtonFace : Qt::white;
        look.border = row <= 1;
        look.lineColour = kButtonFace;
        if (row == 0)
            look.align = SingleCellLook::Align::Centre;
        else if (row > 1)
            look.align = SingleCellLook::Align::Integer;
    }
    return look;
}

namespace {

// The roles the painter computes from a cell's look.
QVariant SingleLookRole(const SingleCellLook& look, int role) {
    switch (role) {
        case Qt::DisplayRole: return look.text;
        case Qt::TextAlignmentRole: return QVariant::fromValue(SingleCellAlignment(look));
        case Qt::BackgroundRole: return QBrush(look.background);
        case Qt::ForegroundRole: return QBrush(SingleCellTextColour(look));
        case Qt::FontRole: return QFont();  // the grid's own font, neither bold nor italic
        default: return {};
    }
}

}  // namespace

QVariant SingleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    return SingleLookRole(CellLook(index.row() + HeadingRows(), index.column()), role);
}

QVariant SingleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return HeadingText(section);
    // The colours and placing of the first line's cell.
    return SingleLookRole(CellLook(0, HeadingSpan(0, section).first), role);
}

SingleHeaderView::SingleHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // The widths are the window's: no dragging, no highlighted or pressed headings.
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
}

void SingleHeaderView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    // The cast is unchecked: this view must be given a SingleGridModel directly, not a proxy
    // around one.
    const auto* grid = static_cast<const SingleGridModel*>(model());
    if (!grid) return;
    // An empty grid draws no headings, as it drew no heading rows.
    const int lines = std::min(grid->HeadingRows(), grid->GridRowCount());
    // Whole pixels per line: a height of 41 over two lines gives 20 each, and the last pixel row
    // keeps the background.
    const int lineHeight = viewport()->height() / grid->HeadingRows();
    for (int line = 0; line < lines; ++line) {
        for (int visual = 0; visual < count(); ++visual) {
            const int column = logicalIndex(visual);
            const auto [first, span] = grid->HeadingSpan(line, column);
            // A spanning cell is drawn from its first column only. If that column is hidden, the
            // whole heading is left out.
            if (isSectionHidden(column) || column != first) continue;
            int width = 0;
            // Hidden sections have size 0, so a span covers just its visible columns: 60 + 0 + 60
            // gives 120.
            for (int c = first; c < first + span && c < count(); ++c) width += sectionSize(c);
            const QRect cell(sectionViewportPosition(column), line * lineHeight, width, lineHeight);
            if (cell.intersects(event->rect())) PaintSingleCell(painter, cell, grid->CellLook(line, column));
        }
    }
}

void SingleGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // As in the header view, the index must come straight from a SingleGridModel; a proxy's rows
    // would also not match the grid rows.
    const auto* model = static_cast<const SingleGridModel*>(index.model());
    PaintSingleCell(*painter, option.rect, model->CellLook(index.row() + model->HeadingRows(), index.column()));
}
