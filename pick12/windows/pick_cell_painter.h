#pragma once
// How a Pick 12 grid cell looks and its one drawing function, shared by the
// window's grid and the printout.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

#include "pick12/core/pick_grid.h"

class QPainter;
class PickGridModel;

// The fonts and colours of the display style's grid elements.
struct PickStyle {
    QFont value, heading, year, accum, summary, renewal, lowest;
    QColor background = Qt::white, headingBackground = QColor(0xE0, 0xE0, 0xE0), lowestColour = Qt::darkGreen;
    static PickStyle DisplayDefaults();
};

// Draws one cell: background, the year column's frame, the text placed by
// its kind (headings centred or right-aligned, values right-aligned 5 pixels
// in, with room for an asterisk).
void PaintPickCell(QPainter& painter, const QRect& rect, const PickCell& cell, const PickStyle& style, bool yearColumn);

class PickGridDelegate : public QStyledItemDelegate {
public:
    PickGridDelegate(const PickGridModel& model, const PickStyle& style, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), style_(style) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const PickGridModel& model_;
    const PickStyle& style_;
};
