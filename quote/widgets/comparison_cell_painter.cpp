/*
 * Turns a ComparisonCellLook into colours, weight, alignment, widths and finally the drawn cell.
 * PaintComparisonCell asks the same rules for background, text colour, weight and alignment that
 * callers can query, so a queried answer matches what is drawn. The width functions reckon with
 * the margins the drawing uses, so a changed margin moves both together. Their metrics must belong
 * to the font the cell is drawn in, bold included, or the widths come out wrong.
 */
#include "quote/widgets/comparison_cell_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "frame/widgets/edit_box_routines.h"

namespace {

constexpr int kTextLeft = 5;
constexpr int kTextTop = 3;
constexpr int kArrowWidth = 8;
constexpr int kArrowGap = 3;
// A decimal-aligned figure ends this far from the cell's right edge.
constexpr int kFigureRight = 5;

// The first match wins, so the order is the precedence: headers and group rows come before
// selection and show no selection colour. A selected yellow cell turns cyan unless yellowKept is
// set, in which case it stays yellow.
QColor CellBackground(const ComparisonCellLook& look) {
    if (look.sortHeader) return QColor(0, 0, 255);
    if (look.headerRow) return QColor(240, 240, 240);
    if (look.groupHeader) return QColor(255, 128, 128);
    if (look.yellow && (!look.selected || look.yellowKept)) return QColor(255, 255, 0);
    if (look.selected) return QColor(0, 255, 255);
    return QColor(255, 255, 255);
}

// A triangle pointing down, 8 pixels wide and 5 high. It leaves the painter's pen and brush
// changed, so the caller must set its own again afterwards.
void DrawArrow(QPainter& painter, int left, int middle, const QColor& colour) {
    QPolygon arrow;
    arrow << QPoint(left, middle - 2) << QPoint(left + kArrowWidth, middle - 2) << QPoint(left + kArrowWidth / 2, middle + 3);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(arrow);
}

}  // namespace

// For a cell from x 0 to 99, a premium header wants its arrow at 67 and another header at 33. If
// the text ends at 80, both give way to 83.
int SortArrowLeft(const QRect& cell, int textEnd, bool premiumColumn) {
    const int wanted = premiumColumn ? cell.right() - 32 : cell.center().x() - 16;
    return std::max(wanted, textEnd + kArrowGap);
}

// The fixed parts add up to 19 pixels, so a caption 60 wide needs 79. The gap before the arrow is
// the one SortArrowLeft keeps, which is what makes the arrow fit.
int SortArrowHeaderWidth(const QFontMetrics& metrics, const QString& caption) {
    return kTextLeft + metrics.horizontalAdvance(caption) + kArrowGap + kArrowWidth + kArrowGap;
}

namespace {

// "(Click to sort V)" is cut at the V, the arrow drawn in its place.
QString ShownHeader(const QString& caption) {
    // The first capital V anywhere in the caption is taken as the arrow's place, and what follows
    // it is dropped except for a closing bracket. The blanks before the bracket leave room for the
    // arrow.
    const int v = caption.indexOf('V');
    return v < 0 ? caption : caption.left(v) + (caption.contains(')') ? "   )" : "");
}

}  // namespace

int NameHeaderWidth(const QFontMetrics& metrics, const QString& caption) {
    return kTextLeft + metrics.horizontalAdvance(ShownHeader(caption)) + kTextLeft;
}

// The text a figure's decimal point is aligned by: its whole part and ".00".
QString AlignedFigure(const QString& text) {
    // "1,234.50*" becomes "1,234.00" and "87" becomes "87.00", so decimals and trailing marks do
    // not shift the point.
    const int point = text.indexOf('.');
    return (point < 0 ? text : text.left(point)) + ".00";
}

int ComparisonFigureWidth(const QFontMetrics& metrics, const ComparisonCellLook& look) {
    if (!(ComparisonCellAlignment(look) & Qt::AlignRight)) return 0;
    // The larger of two needs: the aligned figure with its right margin, or the whole text with
    // any trailing mark. With 40 and 48 pixels that is max(45, 48), and the left margin makes it
    // 53.
    const int figure = std::max(metrics.horizontalAdvance(AlignedFigure(look.text)) + kFigureRight,
                                metrics.horizontalAdvance(look.text));
    return kTextLeft + figure;
}

QColor ComparisonCellBackground(const ComparisonCellLook& look) { return CellBackground(look); }

QColor ComparisonCellTextColour(const ComparisonCellLook& look) {
    QColor colour = look.sortHeader ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // ClassTextColour writes the colour just when it knows the text, so the black or white chosen
    // above survives for other texts.
    if (!look.headerRow) ClassTextColour(look.text, colour);
    return colour;
}

bool ComparisonCellBold(const ComparisonCellLook& look) {
    QColor classColour;
    return look.groupHeader || (!look.headerRow && (look.healthColumn || ClassTextColour(look.text, classColour)));
}

Qt::Alignment ComparisonCellAlignment(const ComparisonCellLook& look) {
    // The empty test must come before front(), which needs at least one character. "12.50" counts
    // as a figure, while a reason starting with a letter stays left-aligned.
    const bool figure = !look.headerRow && look.premiumColumn && !look.text.isEmpty() && !look.text.front().isLetter();
    return (figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
}

// The match is exact and case-sensitive. On false the colour is left as the caller set it, which
// ComparisonCellTextColour relies on.
bool ClassTextColour(const QString& text, QColor& colour) {
    if (text == "Pf") colour = QColor(0, 0, 255);
    else if (text == "R+") colour = QColor(255, 0, 255);
    else if (text == "Rg") colour = QColor(0, 128, 0);
    else if (text == "P+") colour = QColor(255, 0, 0);
    else return false;
    return true;
}

void PaintComparisonCell(QPainter& painter, const QRect& cell, const ComparisonCellLook& look) {
    painter.save();
    painter.fillRect(cell, CellBackground(look));

    QFont font = painter.font();
    const QColor textColour = ComparisonCellTextColour(look);
    // The weight is set before the metrics are made, because bold text is wider and both alignment
    // and eliding measure with them.
    font.setBold(ComparisonCellBold(look));
    painter.setFont(font);
    const QFontMetrics metrics(font);

    QString text = look.text;
    // A "?" is the health column's own mark; elsewhere it stays undrawn.
    if (!look.healthColumn && text == "?") text.clear();
    // For a cell 100 pixels wide starting at 0, a figure 30 wide with its aligned place at 75 is
    // pulled back to 70, so its end stays inside. It does not start left of this margin either.
    int left = cell.left() + kTextLeft;
    if (look.headerRow) {
        text = ShownHeader(text);
    } else if (ComparisonCellAlignment(look) & Qt::AlignRight) {
        // 0 when the figure does not fit: it then starts at the usual place.
        // A mark after the decimals ("*") may take the room right of them.
        if (int aligned = Util::DecimalAlign(text, metrics, cell); aligned > 0)
            left = std::max(left, std::min(aligned, cell.right() + 1 - metrics.horizontalAdvance(text)));
    }
    painter.setPen(textColour);
    // QRect::right() is the last pixel inside the cell, hence the + 1 to get the full remaining
    // width.
    const QRect textRect(left, cell.top() + kTextTop, cell.right() + 1 - left, cell.height() - kTextTop);
    // A text wider than its cell (a reason in a premium column) ends in an
    // ellipsis; its hint holds the whole text.
    if (!look.headerRow) text = metrics.elidedText(text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);

    // A caption with a V is measured up to it in look.text, since text was already shortened by
    // ShownHeader. Other captions get their arrow beside or after the text.
    if (look.headerRow && look.arrow) {
        int arrowLeft;
        if (look.text.contains('V'))
            arrowLeft = left + metrics.horizontalAdvance(look.text.left(look.text.indexOf('V')));
        else
            arrowLeft = SortArrowLeft(cell, left + metrics.horizontalAdvance(text), look.premiumColumn);
        DrawArrow(painter, arrowLeft, cell.top() + cell.height() / 2, textColour);
    }

    // The grid lines come last so that fill and text cannot cover them. Just the right and bottom
    // edges are drawn; the neighbouring cells supply the other two.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.restore();
}
