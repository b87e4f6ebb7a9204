#pragma once
// How one cell of the comparison grid looks, drawn on any QPainter so that
// the screen grid and a printout draw it alike.

#include <QColor>
#include <QString>

class QFontMetrics;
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

// What the painter gives a cell, also answered by the grid model's roles.
QColor ComparisonCellBackground(const ComparisonCellLook& look);
QColor ComparisonCellTextColour(const ComparisonCellLook& look);
bool ComparisonCellBold(const ComparisonCellLook& look);
// Left, or right for a figure in a premium column (the painter lines it up on its point).
Qt::Alignment ComparisonCellAlignment(const ComparisonCellLook& look);

// The text colour and weight of a class text ("Pf", "R+", "Rg", "P+");
// false for any other text.
bool ClassTextColour(const QString& text, QColor& colour);

// Where a header's sort arrow starts: 32 pixels from the right edge in a
// premium column, 16 left of the middle elsewhere, but never over the text
// that ends at textEnd.
int SortArrowLeft(const QRect& cell, int textEnd, bool premiumColumn);
// The width a premium header needs to show its caption and the arrow.
int SortArrowHeaderWidth(const QFontMetrics& metrics, const QString& caption);
// The width a name column's header needs: its caption to the "V", which
// the arrow stands in for, and the closing bracket.
int NameHeaderWidth(const QFontMetrics& metrics, const QString& caption);
// The width a figure in a premium column needs to be drawn whole at its
// decimal-aligned place; 0 for any other cell (a reason is cut, its hint
// holds it whole).
int ComparisonFigureWidth(const QFontMetrics& metrics, const ComparisonCellLook& look);

void PaintComparisonCell(QPainter& painter, const QRect& cell, const ComparisonCellLook& look);
