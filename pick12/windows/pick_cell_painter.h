#pragma once
// How a Pick 12 grid cell looks and its one drawing function, shared by the
// window's grid and the printout.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

#include <array>

#include "pick12/core/pick_grid.h"
#include "pick12/core/pick_style_data.h"

class QFontMetrics;
class QPainter;
class PickGridModel;

// One style element as drawn: font, font colour, background, justification.
struct PickCellLook {
    QFont font;
    QColor colour = Qt::black;
    QColor background = Qt::white;
    PickJustify justify = PickJustify::Right;
};

// The looks of the style in force.
struct PickStyle {
    std::array<PickCellLook, Pick5Columns> column, renewal;
    PickCellLook genericHead, grid, lowest, guaranteedCol, currentCol, pvac, accum, index, prodhead;
    // Fonts named as stored, drawn in the families this machine has.
    static PickStyle From(const PickStyleData& data);
    // The display style an empty style file gives.
    static PickStyle DisplayDefaults();
    // The look of a cell of the grid.
    const PickCellLook& LookOf(const PickCell& cell) const;
    // Every grid font at one text height, as a printed page sizes them.
    PickStyle AtPixels(int pixels) const;
};

// A stored colour as drawn: system colours through the application's palette.
QColor PickShownColour(PickColour colour);
// A stored element's font: "Arial", "Times New Roman", "Courier New" and
// "MS Sans Serif" drawn in the Liberation fonts.
QFont PickShownFont(const PickElementStyle& element);

// The room a cell keeps on each side of its text: 5 pixels, or half a blank
// of the text's font where pixels are finer (a printed page), so that the
// texts of two neighbouring cells always stand a blank apart.
constexpr int PickCellInset = 5;
int PickCellInsetFor(const QFontMetrics& metrics);

// Draws one cell: the element's background, the year column's frame, the
// text in the element's font and colour, placed by its justification
// (headings centred or right-aligned; values at the inset, with room for an
// asterisk). A heading wider than that ends inside its cell in an ellipsis
// (the product list names the product whole); any other text starts at the
// inset and is cut at the cell's right edge.
void PaintPickCell(QPainter& painter, const QRect& rect, const PickCell& cell, const PickStyle& style, bool yearColumn);

// The width a cell's text needs to show whole: the text, its insets and a
// right-aligned value's room for an asterisk, measured on the painter's device.
int PickCellWidthNeeded(QPainter& painter, const PickCell& cell, const PickStyle& style, bool yearColumn);

class PickGridDelegate : public QStyledItemDelegate {
public:
    PickGridDelegate(const PickGridModel& model, const PickStyle& style, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), style_(style) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const PickGridModel& model_;
    const PickStyle& style_;
};
