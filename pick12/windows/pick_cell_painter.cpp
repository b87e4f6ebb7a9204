/*
 * Turns stored style elements into fonts and colours, and draws and measures grid cells with them.
 * PickStyle::From converts a whole stored style once; LookOf then picks the one look that applies
 * to a cell. Painting and measuring both go through LookOf and share the same inset and asterisk
 * room, so a column given the measured width shows its text whole. The screen grid arrives here
 * through the delegate, while a printed page first sizes the style with AtPixels.
 */
#include "pick12/windows/pick_cell_painter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

#include "frame/widgets/shown_text.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_style_file.h"
#include "platform/ini_file.h"
#include "print/pages/print_fonts.h"

namespace {

PickCellLook LookFrom(const PickElementStyle& e) {
    PickCellLook look;
    look.font = PickShownFont(e);
    look.colour = PickShownColour(e.colour);
    look.background = PickShownColour(e.background);
    look.justify = e.justify;
    return look;
}

// The palette role of a Windows system colour; the rest by their usual value.
bool PaletteRoleOf(int systemColour, QPalette::ColorRole& role) {
    // The role is written only when the answer is true; for other indexes the caller has to find
    // the colour another way.
    switch (systemColour) {
        case 5: role = QPalette::Base; return true;              // window
        case 8: role = QPalette::Text; return true;              // window text
        case 13: role = QPalette::Highlight; return true;        // highlight
        case 14: role = QPalette::HighlightedText; return true;  // highlighted text
        case 15: role = QPalette::Button; return true;           // button face
        case 18: role = QPalette::ButtonText; return true;       // button text
        case 23: role = QPalette::ToolTipText; return true;      // tool tip text
        case 24: role = QPalette::ToolTipBase; return true;      // tool tip background
        default: return false;
    }
}

}  // namespace

// A non-zero top byte marks a system colour whose index is the low byte: 0x8000000F gives index
// 15, the palette's Button role. An index without a role is first turned into a plain colour by
// PickStyleFile::Rgb. The test is made on unsigned bits, so the sign of the stored value plays no
// part.
QColor PickShownColour(PickColour colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    if (bits & 0xFF000000u) {
        QPalette::ColorRole role{};
        // The palette is read now, and From stores the resulting colour, so a later palette change
        // does not show until the style is built again.
        if (PaletteRoleOf(static_cast<int>(bits & 0xFF), role)) return QGuiApplication::palette().color(role);
        colour = PickStyleFile::Rgb(colour);
    }
    return FromStored(static_cast<std::uint32_t>(colour));
}

QFont PickShownFont(const PickElementStyle& e) {
    QFont font(PrintFontFamily(Shown(e.fontName)));
    // Qt accepts only point sizes above zero, so a missing or negative size becomes 8.
    font.setPointSize(e.size > 0 ? e.size : 8);
    font.setBold(e.bold);
    font.setItalic(e.italic);
    font.setUnderline(e.underline);
    font.setStrikeOut(e.strikeOut);
    return font;
}

PickStyle PickStyle::From(const PickStyleData& data) {
    PickStyle style;
    // One index runs through four arrays, so renewal must be as long as column in the stored data,
    // and neither may exceed Pick5Columns.
    for (size_t c = 0; c < data.column.size(); ++c) {
        style.column[c] = LookFrom(data.column[c]);
        style.renewal[c] = LookFrom(data.renewal[c]);
    }
    style.genericHead = LookFrom(data.genericHead);
    style.grid = LookFrom(data.grid);
    style.lowest = LookFrom(data.highlightLowest);
    style.guaranteedCol = LookFrom(data.guaranteedCol);
    style.currentCol = LookFrom(data.currentCol);
    style.pvac = LookFrom(data.pvac);
    style.accum = LookFrom(data.accum);
    style.index = LookFrom(data.index);
    style.prodhead = LookFrom(data.prodhead);
    return style;
}

PickStyle PickStyle::DisplayDefaults() {
    PickStyleData data = PickStyleFile::Initial(PickStyleKind::Display);
    PickStyleFile::ReadStyle(IniFile(""), PickStyleKind::Display, PickStyleGridShape{}, data);
    return From(data);
}

// Works on a copy and leaves this style as it was. A pixel size replaces the point size in a
// QFont, so all looks end up at one height. The height must be above zero; the print hooks return
// the unsized style before getting here otherwise. A look added to PickStyle has to be added to
// this list and to From.
PickStyle PickStyle::AtPixels(int pixels) const {
    PickStyle style = *this;
    for (auto* looks : {&style.column, &style.renewal})
        for (PickCellLook& look : *looks) look.font.setPixelSize(pixels);
    for (PickCellLook* look : {&style.genericHead, &style.grid, &style.lowest, &style.guaranteedCol, &style.currentCol,
                               &style.pvac, &style.accum, &style.index, &style.prodhead})
        look->font.setPixelSize(pixels);
    return style;
}

const PickCellLook& PickStyle::LookOf(const PickCell& cell) const {
    // Column 0 is the year column and data columns count from 1, so column 1 uses index 0. The
    // range check guards both arrays below.
    const int c = cell.column - 1;
    const bool dataColumn = c >= 0 && c < Pick5Columns;
    switch (cell.kind) {
        case PickCellKind::ColumnHeading:
        case PickCellKind::Waiver: return genericHead;
        case PickCellKind::AccumLabel:
        case PickCellKind::AccumValue: return accum;
        case PickCellKind::SummaryLabel:
        case PickCellKind::SummaryValue: return cell.index ? index : pvac;
        case PickCellKind::Premium:
            // The lowest premium's look wins over the renewal look, which in turn wins over the
            // column's own.
            if (cell.lowest) return lowest;
            if (dataColumn) return cell.renewal ? renewal[static_cast<size_t>(c)] : column[static_cast<size_t>(c)];
            return grid;
        case PickCellKind::YearHeading:
        case PickCellKind::YearNumber:
        case PickCellKind::Blank: break;
    }
    // Reached by year headings, year numbers and blanks. Column 3 gives column[2]; a column past
    // the last one gets the general grid look.
    if (cell.column == 0) return cell.guaranteed ? guaranteedCol : currentCol;
    return dataColumn ? column[static_cast<size_t>(c)] : grid;
}

namespace {

bool PickHeadingCell(const PickCell& cell) {
    return cell.kind == PickCellKind::ColumnHeading || cell.kind == PickCellKind::Waiver;
}

// A right-aligned value without an asterisk leaves room for one, so the figures line up.
int PickAsteriskRoom(const QFontMetrics& metrics, const PickCell& cell, const PickCellLook& look, bool yearColumn,
                     const QString& text) {
    // With this, "1,234" and "1,234*" both end their last digit at the same place: the first is
    // given an asterisk's width of room, the second none, as it brings its own.
    if (yearColumn || look.justify != PickJustify::Right || text.endsWith('*') || PickHeadingCell(cell)) return 0;
    return metrics.horizontalAdvance('*');
}

}  // namespace

int PickCellInsetFor(const QFontMetrics& metrics) {
    // Half the blank is rounded up: a blank 4 pixels wide gives 2, so the minimum of 5 holds,
    // while one of 25 gives 13.
    return std::max(PickCellInset, (metrics.horizontalAdvance(' ') + 1) / 2);
}

int PickCellWidthNeeded(QPainter& painter, const PickCell& cell, const PickStyle& style, bool yearColumn) {
    const PickCellLook& look = style.LookOf(cell);
    const QFontMetrics metrics(look.font, painter.device());
    const QString text = Shown(cell.text);
    // An empty cell asks for no width at all, not even its insets. Otherwise text of 60, insets of
    // 5 and an asterisk of 7 make 60 + 10 + 7 = 77.
    if (text.isEmpty()) return 0;
    return metrics.horizontalAdvance(text) + 2 * PickCellInsetFor(metrics) +
           PickAsteriskRoom(metrics, cell, look, yearColumn, text);
}

void PaintPickCell(QPainter& painter, const QRect& rect, const PickCell& cell, const PickStyle& style,
                   bool yearColumn) {
    painter.save();
    const PickCellLook& look = style.LookOf(cell);
    painter.fillRect(rect, look.background);
    // The frame is drawn after the fill, which would cover it, and has no line on the left.
    if (yearColumn) {
        painter.setPen(Qt::black);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    painter.setFont(look.font);
    painter.setPen(look.colour);
    QString text = Shown(cell.text);
    // Has to follow setFont, as it measures the font the painter holds at that moment.
    const QFontMetrics metrics = painter.fontMetrics();
    const int inset = PickCellInsetFor(metrics);
    const QRect inner = rect.adjusted(inset, 0, -inset, 0);
    int flags = Qt::AlignVCenter;
    if (PickHeadingCell(cell)) {
        flags |= cell.centred ? Qt::AlignHCenter : Qt::AlignRight;
    } else {
        switch (look.justify) {
            case PickJustify::Left: flags |= Qt::AlignLeft; break;
            case PickJustify::Centre: flags |= Qt::AlignHCenter; break;
            case PickJustify::Right: flags |= Qt::AlignRight; break;
        }
    }
    QRect place = inner;
    place.setRight(place.right() - PickAsteriskRoom(metrics, cell, look, yearColumn, text));
    // In a cell 60 wide with insets of 5 and an asterisk of 7, about 43 remains. A value 46 wide
    // no longer fits there, so it starts at the left inset and may use the space up to the cell's
    // right edge.
    if (metrics.horizontalAdvance(text) > place.width()) {
        // Too wide to place by its justification: it starts at the inset,
        // never losing its first characters. A heading ends in an ellipsis
        // inside its own cell, so headings side by side never run together.
        flags = Qt::AlignVCenter | Qt::AlignLeft;
        if (PickHeadingCell(cell)) {
            text = metrics.elidedText(text, Qt::ElideRight, inner.width());
            place = inner;
        } else {
            place = QRect(QPoint(inner.left(), rect.top()), rect.bottomRight());
        }
    }
    painter.drawText(place, flags, text);
    painter.restore();
}

// The base class's paint is not called, so no selection or focus is drawn. Cell takes the column
// before the row. The model and style are held by reference and must outlive the delegate.
void PickGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    PaintPickCell(*painter, option.rect, model_.Cell(index.column(), index.row()), style_, index.column() == 0);
}
