#pragma once
// How one cell of the comparison grid looks, drawn on any QPainter so that
// the screen grid and a printout draw it alike.

#include <QColor>
#include <QString>

class QPainter;
class QRect;

struct ComparisonCellLook {
    QString text;
    bool headerRow = false;    // the grid's column headers
    bool sortHeader = false;   // the header of the sort column
    bool groupHeader = false;  // a category or smoker-split header row
    bool yellow = false;       // the engine marks the row
    bool selected = false;
    bool yellowKept = false;   // a yellow row keeps yellow in this column when selected
    bool premiumColumn = false;
    bool healthColumn = false;
    bool arrow = false;        // the header gets the sort arrow
};

// The text colour and weight of a class text ("Pf", "R+", "Rg", "P+");
// false for any other text.
bool ClassTextColour(const QString& text, QColor& colour);

void PaintComparisonCell(QPainter& painter, const QRect& cell, const ComparisonCellLook& look);
