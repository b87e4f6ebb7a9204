#pragma once
// The single-product window's two grids as table models: the year-by-year
// results (one heading line), kept as the typed year lines and formatted where
// shown, and the cash and paid-up values (two heading lines, the first
// spanning three columns). headerData gives each column's
// heading, its lines joined by "\n"; the rows are the figures only. The
// delegate paints every cell, the header view every heading, with
// PaintSingleCell.
//
// Its own functions count grid rows as the window and the printouts do: the
// heading lines first, then the model's rows (grid row r is model row
// r - HeadingRows()).

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "quote/single/single_year_lines.h"
#include "quote/widgets/single_cell_painter.h"

class SingleGridModel : public QAbstractTableModel {
public:
    enum class Kind { Results, Values };
    static constexpr int ColumnCount = 6;
    using Row = std::array<std::string, ColumnCount>;

    explicit SingleGridModel(Kind kind, QObject* parent = nullptr) : QAbstractTableModel(parent), kind_(kind) {}

    // The values grid: Windows-1252 texts, the heading lines first.
    void SetCells(std::vector<Row> cells, char optionLetter);
    // The results grid: the year lines and their headers.
    void SetYearGrid(SingleYearGrid grid);
    const SingleYearGrid& YearGrid() const { return years_; }
    void Clear();
    // One cell's text (of the results grid, a heading's); the whole column
    // repaints (a heading changes its rows).
    void SetCell(int row, int column, std::string text);
    QString CellText(int row, int column) const;
    SingleCellLook CellLook(int row, int column) const;
    // The heading lines and the rows.
    int HeadingRows() const { return kind_ == Kind::Values ? 2 : 1; }
    int GridRowCount() const;
    QModelIndex GridIndex(int gridRow, int column) const { return index(gridRow - HeadingRows(), column); }
    // The first column and the number of columns a heading line's cell covers.
    std::pair<int, int> HeadingSpan(int line, int column) const;
    // A column's heading, one line of text per heading line.
    QString HeadingText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Kind kind_;
    std::vector<Row> cells_;
    char optionLetter_ = 'N';
    SingleYearGrid years_;
    bool hasYears_ = false;
};

// The column headings, drawn as the grid drew its heading rows: one row's
// height per heading line, a spanning cell once over its columns. The area
// past the last column keeps the grid's background.
class SingleHeaderView : public QHeaderView {
public:
    explicit SingleHeaderView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SingleGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
