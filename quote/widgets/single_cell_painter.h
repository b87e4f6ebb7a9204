#pragma once
// How one cell of the single-product window's grids looks, drawn on any
// QPainter so that the screen grids and a printout draw it alike.

#include <QColor>
#include <QString>

class QPainter;
class QRect;

struct SingleCellLook {
    enum class Align { Left, Right, Decimal, Integer, Centre };
    QString text;
    QColor background = Qt::white;
    QColor textColour = Qt::black;
    Align align = Align::Left;
    bool border = false;        // black cell border (heading rows of the value grid)
    QColor lineColour = QColor(192, 192, 192);
};

// What the painter gives a cell, also answered by the grid models' roles.
// The text colour is red for a text with a "#" mark.
QColor SingleCellTextColour(const SingleCellLook& look);
// Figures (decimal or whole, lined up on their point) answer right.
Qt::Alignment SingleCellAlignment(const SingleCellLook& look);

// A "#" in the text is drawn red and the mark itself in italic after it.
void PaintSingleCell(QPainter& painter, const QRect& cell, const SingleCellLook& look);
