#pragma once
// The single-product window's two grids as table models: the year-by-year
// results (row 0 the headers) and the cash and paid-up values (rows 0 and 1
// the headings). The delegate paints each cell with PaintSingleCell.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <array>
#include <string>
#include <vector>

#include "quote/widgets/single_cell_painter.h"

class SingleGridModel : public QAbstractTableModel {
public:
    enum class Kind { Results, Values };
    static constexpr int ColumnCount = 6;
    using Row = std::array<std::string, ColumnCount>;

    explicit SingleGridModel(Kind kind, QObject* parent = nullptr) : QAbstractTableModel(parent), kind_(kind) {}

    // Windows-1252 texts.
    void SetCells(std::vector<Row> cells, char optionLetter);
    void Clear() { SetCells({}, optionLetter_); }
    // One cell's text; the whole column repaints (a heading changes its rows).
    void SetCell(int row, int column, std::string text);
    QString CellText(int row, int column) const;
    SingleCellLook CellLook(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Kind kind_;
    std::vector<Row> cells_;
    char optionLetter_ = 'N';
};

class SingleGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
