#pragma once
// The comparison grid as a table model: headerData gives the column headings,
// the rows are the laid-out results and the category or smoker heading rows
// (HeadingRowRole). The delegate paints every cell, the header view every
// heading, with PaintComparisonCell.
//
// Its own functions count grid rows as the window does: grid row 0 is the
// headings, grid row r the model's row r - 1.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "quote/widgets/comparison_cell_painter.h"
#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/comparison/comparison_selection.h"

class ComparisonModel : public QAbstractTableModel {
public:
    // True for a category or smoker-split heading row.
    static constexpr int HeadingRowRole = Qt::UserRole + 1;

    explicit ComparisonModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Replace the whole grid.
    void SetResults(const ComparisonColumns& columns, std::vector<ComparisonGridRow> rows,
                    const std::array<std::string, ComparisonColumns::LogicalCount>& headers);
    void SetSortCol(int sortCol);
    ComparisonSelection& Selection() { return selection_; }
    const ComparisonColumns& Columns() const { return columns_; }
    const std::vector<ComparisonGridRow>& Rows() const { return rows_; }
    // The headings and the rows.
    int GridRowCount() const { return static_cast<int>(rows_.size()) + 1; }
    QModelIndex GridIndex(int gridRow, int gridColumn) const { return index(gridRow - 1, gridColumn); }
    // Grid row to result index, -1 for the header and header rows.
    int GetMappedRow(int gridRow) const { return ComparisonRows::GetMappedRow(rows_, gridRow); }
    // The result a grid row shows; null for the headings and heading rows.
    const ComparisonRow* Result(int gridRow) const {
        return GetMappedRow(gridRow) < 0 ? nullptr : &rows_[static_cast<size_t>(gridRow - 1)].line;
    }
    QString CellText(int gridRow, int gridColumn) const;
    // A cell's text as stored (Windows-1252): row 0 the column heading.
    std::string StoredText(int gridRow, int gridColumn) const;
    ComparisonCellLook CellLook(int gridRow, int gridColumn) const;
    // The hint over a cell: the reject reason of the first premium column,
    // or the health column's "Don't know."; empty for none.
    QString Hint(int gridRow, int gridColumn) const;
    // Repaint after the selection changed.
    void SelectionChanged();
    // The health rejection reasons of a row showing "No" or "Nc"; none when unset.
    std::function<QString(int gridRow)> HealthRejectHint;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ComparisonColumns columns_;
    std::vector<ComparisonGridRow> rows_;
    std::array<std::string, ComparisonColumns::LogicalCount> headers_{};
    ComparisonSelection selection_;
    int sortCol_ = ComparisonColumns::Premium;
};

// The column headings, drawn as the grid draws its cells; the area past the
// last column keeps the grid's background.
class ComparisonHeaderView : public QHeaderView {
public:
    explicit ComparisonHeaderView(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class ComparisonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
