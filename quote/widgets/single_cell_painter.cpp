/*
 * Paints one grid cell from its look in layers: background, text, the optional mark, then the cell
 * lines, which so lie over the fill. The look's alignment decides only where the text starts; the
 * drawing itself runs left-aligned from that point. The painter's state is saved first and
 * restored last, so the pen, brush and italic font set here don't carry over into whatever the
 * caller draws next.
 */
#include "quote/widgets/single_cell_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "frame/widgets/edit_box_routines.h"

namespace {
constexpr int kSingleTextLeft = 5;
constexpr int kSingleTextTop = 3;
}  // namespace

QColor SingleCellTextColour(const SingleCellLook& look) {
    return look.text.contains('#') ? QColor(255, 0, 0) : look.textColour;
}

Qt::Alignment SingleCellAlignment(const SingleCellLook& look) {
    switch (look.align) {
        case SingleCellLook::Align::Right:
        case SingleCellLook::Align::Decimal:
        case SingleCellLook::Align::Integer:
            return Qt::AlignRight | Qt::AlignTop;
        case SingleCellLook::Align::Centre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SingleCellLook::Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void PaintSingleCell(QPainter& painter, const QRect& cell, const SingleCellLook& look) {
    painter.save();
    painter.fillRect(cell, look.background);
    QString text = look.text;
    // Noted before the text is stripped. The mark is drawn once, at the end, wherever it stood:
    // "1#2" shows as "12" followed by "#".
    const bool marked = text.contains('#');
    text.remove('#');
    const QFontMetrics metrics(painter.font());
    int left = cell.left() + kSingleTextLeft;
    switch (look.align) {
        case SingleCellLook::Align::Right:
            // The mark's width isn't counted, so marked and unmarked figures end at the same
            // place. In a cell from 0 to 99, a text 30 wide starts at 99 - 5 - 30 = 64.
            left = cell.right() - 5 - metrics.horizontalAdvance(text);
            break;
        case SingleCellLook::Align::Decimal:
            // An answer of zero or less keeps the plain left start.
            if (int aligned = Util::DecimalAlign(text, metrics, cell); aligned > 0) left = aligned - 5;
            break;
        case SingleCellLook::Align::Integer:
            if (int aligned = Util::DecimalAlignNoDec(text, metrics, cell); aligned > 0) left = aligned - 5;
            break;
        case SingleCellLook::Align::Centre:
            left = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
            break;
        case SingleCellLook::Align::Left:
            break;
    }
    painter.setPen(SingleCellTextColour(look));
    const QRect textRect(left, cell.top() + kSingleTextTop, cell.right() - left + 1, cell.height() - kSingleTextTop);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    if (marked) {
        QFont italic = painter.font();
        italic.setItalic(true);
        painter.setFont(italic);
        painter.drawText(textRect.translated(metrics.horizontalAdvance(text), 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "#");
    }
    painter.setPen(look.border ? QColor(0, 0, 0) : look.lineColour);
    painter.setBrush(Qt::NoBrush);
    // Right and bottom lines only, so that neighbouring cells don't double them.
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    if (look.border) {
        painter.drawLine(cell.topLeft(), cell.topRight());
        painter.drawLine(cell.topLeft(), cell.bottomLeft());
    }
    painter.restore();
}
