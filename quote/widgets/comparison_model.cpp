/*
 * Serves the comparison results to Qt views and paints them. StoredText finds a cell's text,
 * CellLook adds the flags for its row and column, and both the model roles and the two painting
 * classes start from that look, so they agree. SetResults replaces columns, rows and headings
 * together. Selection() hands out the selection for direct change, which sends no signal, so
 * SelectionChanged has to follow for the views to repaint.
 */
#include "quote/widgets/comparison_model.h"

#include <QBrush>
#include <QPaintEvent>
#include <QPainter>

#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"

// The three parts change between the begin and end of one reset, so a view does not meet new rows
// with old columns. The selection and the sort column are left as they were.
void ComparisonModel::SetResults(const ComparisonColumns& columns, std::vector<ComparisonGridRow> rows,
                                 const std::array<std::string, ComparisonColumns::LogicalCount>& headers) {
    beginResetModel();
    columns_ = columns;
    rows_ = std::move(rows);
    headers_ = headers;
    endResetModel();
}

void ComparisonModel::SetSortCol(int sortCol) {
    sortCol_ = sortCol;
    // The sort column affects nothing but the headings' look, so the rows need no repaint here.
    // Without columns the last section would be -1, hence the test.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ComparisonModel::SelectionChanged() {
    // Reports the whole grid as changed, because the selection does not tell which rows differ. An
    // empty grid has no valid corner indexes to send.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child of a cell; a flat table has none, and Qt expects 0 there.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.ColCount(); }

std::string ComparisonModel::StoredText(int gridRow, int gridColumn) const {
    const int logical = columns_.LogicalAt(gridColumn);
    // gridRow may equal the number of rows because the headings take row 0: with 3 rows, grid row
    // 3 reads rows_[2]. A column without a logical number gives an empty text.
    if (logical < 0 || gridRow < 0 || gridRow > static_cast<int>(rows_.size())) return {};
    if (gridRow == 0) return headers_[static_cast<size_t>(logical)];
    return rows_[static_cast<size_t>(gridRow - 1)].Cell(logical);
}

QString ComparisonModel::CellText(int gridRow, int gridColumn) const { return Shown(StoredText(gridRow, gridColumn)); }

ComparisonCellLook ComparisonModel::CellLook(int gridRow, int gridColumn) const {
    ComparisonCellLook look;
    look.text = CellText(gridRow, gridColumn);
    int logical = columns_.LogicalAt(gridColumn);
    look.premiumColumn = logical == ComparisonColumns::FirstPremium || logical == ComparisonColumns::Premium;
    look.healthColumn = logical == ComparisonColumns::Health;
    if (gridRow == 0) {
        look.headerRow = true;
        // sortCol_ is a sort column number, not a grid position, so it is translated through the
        // current columns each time.
        look.sortHeader = gridColumn == columns_.GridColumnOfSortColumn(sortCol_);
        // The arrow goes to every heading that has text without "AMB", not just to the sort
        // column, which is marked by its colours.
        look.arrow = !look.text.contains("AMB") && !look.text.isEmpty();
        return look;
    }
    // A negative result marks a category or smoker heading row, which carries no result line and
    // so cannot be yellow.
    const int result = GetMappedRow(gridRow);
    look.groupHeader = result < 0;
    look.yellow = result >= 0 && rows_[static_cast<size_t>(gridRow - 1)].line.yellow;
    look.selected = selection_.InRowsSel(gridRow);
    // Relies on the order of the logical column numbers: a selected yellow row turns cyan before
    // ClassText and stays yellow from there on. Renumbering the columns moves that border.
    look.yellowKept = logical >= ComparisonColumns::ClassText;
    return look;
}

namespace {

// The roles the painter computes from a cell's look.
QVariant ComparisonLookRole(const ComparisonCellLook& look, int role) {
    switch (role) {
        case Qt::DisplayRole: return look.text;
        case Qt::TextAlignmentRole: return QVariant::fromValue(ComparisonCellAlignment(look));
        case Qt::BackgroundRole: return QBrush(ComparisonCellBackground(look));
        case Qt::ForegroundRole: return QBrush(ComparisonCellTextColour(look));
        case Qt::FontRole: {
            QFont font;
            font.setBold(ComparisonCellBold(look));
            return font;
        }
        default: return {};
    }
}

}  // namespace

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model row 0 is grid row 1; from here on everything counts in grid rows.
    const int gridRow = index.row() + 1;
    if (role == Qt::ToolTipRole) return Hint(gridRow, index.column());
    // Must be answered before the look roles, which return nothing for a role they do not know.
    if (role == HeadingRowRole) return GetMappedRow(gridRow) < 0;
    return ComparisonLookRole(CellLook(gridRow, index.column()), role);
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return ComparisonLookRole(CellLook(0, section), role);
}

void ComparisonHeaderView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The whole exposed area is filled first, so the part past the last section has a background
    // too.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    for (int visual = 0; visual < count(); ++visual) {
        // Sections are walked in shown order and translated, so moved columns land in their right
        // place.
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical)) continue;
        const QRect rect(sectionViewportPosition(logical), 0, sectionSize(logical), viewport()->height());
        if (rect.intersects(event->rect())) paintSection(&painter, rect, logical);
    }
}

void ComparisonHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The cast is unchecked: this header must be set on a ComparisonModel itself, not on a proxy
    // over it. Without a model nothing is drawn.
    const auto* grid = static_cast<const ComparisonModel*>(model());
    if (grid) PaintComparisonCell(*painter, rect, grid->CellLook(0, logicalIndex));
}

QString ComparisonModel::Hint(int gridRow, int gridColumn) const {
    // The headings and heading rows have no result, so they leave here without a hint.
    if (GetMappedRow(gridRow) < 0) return {};
    const int logical = columns_.LogicalAt(gridColumn);
    const QString text = CellText(gridRow, gridColumn).trimmed();
    // Hints are wrapped in rich text only to keep their lines; the texts
    // from the data files are escaped so they stay plain.
    auto plain = [](const QString& hint) { return "<p style='white-space:pre'>" + hint.toHtmlEscaped() + "</p>"; };
    if (logical == ComparisonColumns::FirstPremium || logical == ComparisonColumns::Premium) {
        // A reason in place of a figure starts with a letter; in a narrow
        // premium column it is cut, and the hint holds it whole.
        const QChar first = text.isEmpty() ? QChar() : text.front();
        // An empty text gives a null QChar, which falls outside both ranges and so yields no hint.
        if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) return plain(text);
    }
    // An unset HealthRejectHint tests false and the cell gets no hint. The callback receives the
    // grid row, not the result index.
    if (logical == ComparisonColumns::Health && (text == "No" || text == "Nc") && HealthRejectHint) {
        const QString reasons = HealthRejectHint(gridRow);
        return reasons.isEmpty() ? QString() : plain(reasons);
    }
    if (logical == ComparisonColumns::Health && text == "?")
        return plain("Don't know.\nVellomark does not have the information necessary to render a decision as\n"
                     "to the availablity of this product at this premium.");
    return {};
}

void ComparisonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Needs a ComparisonModel directly behind the view, as the cast is unchecked.
    const auto* model = static_cast<const ComparisonModel*>(index.model());
    PaintComparisonCell(*painter, option.rect, model->CellLook(index.row() + 1, index.column()));
}
