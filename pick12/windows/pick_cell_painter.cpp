#include "pick12/windows/pick_cell_painter.h"

#include <QPainter>

#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_grid_model.h"

PickStyle PickStyle::DisplayDefaults() {
    PickStyle style;
    QFont base("Arial", 9);
    style.value = style.year = style.renewal = base;
    style.heading = base;
    style.heading.setBold(true);
    style.accum = base;
    style.accum.setItalic(true);
    style.summary = style.accum;
    style.renewal.setItalic(true);
    style.lowest = base;
    style.lowest.setBold(true);
    return style;
}

void PaintPickCell(QPainter& painter, const QRect& rect, const PickCell& cell, const PickStyle& style,
                   bool yearColumn) {
    painter.save();
    const bool heading = cell.kind == PickCellKind::ColumnHeading || cell.kind == PickCellKind::YearHeading;
    painter.fillRect(rect, heading ? style.headingBackground : style.background);
    if (yearColumn) {
        painter.setPen(Qt::black);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    QFont font = style.value;
    QColor colour = Qt::black;
    switch (cell.kind) {
        case PickCellKind::ColumnHeading:
        case PickCellKind::YearHeading:
        case PickCellKind::Waiver: font = style.heading; break;
        case PickCellKind::YearNumber: font = style.year; break;
        case PickCellKind::AccumLabel:
        case PickCellKind::AccumValue: font = style.accum; break;
        case PickCellKind::SummaryLabel:
        case PickCellKind::SummaryValue: font = style.summary; break;
        case PickCellKind::Premium:
            font = cell.renewal ? style.renewal : style.value;
            if (cell.lowest) {
                font = style.lowest;
                colour = style.lowestColour;
            }
            break;
        case PickCellKind::Blank: break;
    }
    painter.setFont(font);
    painter.setPen(colour);
    const QString text = Shown(cell.text);
    const QRect inner = rect.adjusted(5, 0, -5, 0);
    int flags = Qt::AlignVCenter;
    if (heading || yearColumn || cell.kind == PickCellKind::Waiver)
        flags |= cell.centred || yearColumn ? Qt::AlignHCenter : Qt::AlignRight;
    else
        flags |= Qt::AlignRight;
    // A value without an asterisk leaves room for one, so the figures line up.
    QRect place = inner;
    if (!heading && !yearColumn && !text.endsWith('*'))
        place.setRight(place.right() - painter.fontMetrics().horizontalAdvance('*'));
    painter.drawText(place, flags, text);
    painter.restore();
}

void PickGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    PaintPickCell(*painter, option.rect, model_.Cell(index.column(), index.row()), style_, index.column() == 0);
}
