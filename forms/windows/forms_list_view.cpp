/*
 * Feeds the forms list to a Qt view and paints its rows by hand. The model answers the view's
 * roles from a FormsList and a class table that it only references, so both must outlive it. The
 * delegate takes the row and the class table straight from the model rather than through the
 * roles, which ties it to FormsListModel with no proxy between. Heights come from sizeHint and
 * column positions from the shared FormsColumns. Whoever changes the list calls Refresh
 * afterwards.
 */
#include "forms/windows/forms_list_view.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "forms/core/form_classes.h"
#include "forms/core/forms_list.h"
#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"

namespace {

// The defaults, black on white, are what a token without a class gets.
struct Colours {
    QColor foreground = Qt::black;
    QColor background = Qt::white;
};

Colours ColoursOf(const FormClassTable& classes, char token) {
    if (const FormClass* c = classes.Find(token)) return {FromStored(c->foreground), FromStored(c->background)};
    return {};
}

constexpr int TickBox = 13;

// Centres the box in the row's height: a 17-pixel row leaves (17 - 13) / 2 = 2 pixels above it.
void DrawTick(QPainter& painter, const QRect& row, bool ticked) {
    const QRect box(row.left() + 3, row.top() + (row.height() - TickBox) / 2, TickBox, TickBox);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (ticked) {
        // Two strokes make the mark. In a box from 0 to 12 they run from (3,6) down to (6,9), then
        // up to (10,3).
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
        painter.drawLine(box.center().x(), box.bottom() - 3, box.right() - 2, box.top() + 3);
    }
}

}  // namespace

FormsListModel::FormsListModel(FormsList& list, const FormClassTable& classes, QObject* parent)
    : QAbstractListModel(parent), list_(list), classes_(classes) {}

// A flat list has no children, so a valid parent gets 0.
int FormsListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.Count(); }

QVariant FormsListModel::data(const QModelIndex& index, int role) const {
    // A view can still hold indexes from before the list shrank; they get an empty value until
    // Refresh resets it.
    if (!index.isValid() || index.row() >= list_.Count()) return {};
    const FormsRow& row = list_.Row(index.row());
    switch (role) {
        case Qt::DisplayRole: return Shown(row.text);
        case Qt::CheckStateRole: return row.ticked ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole: return Shown(row.Comment());
        case Qt::ForegroundRole: return ColoursOf(classes_, row.Token()).foreground;
        case Qt::BackgroundRole: return ColoursOf(classes_, row.Token()).background;
        default: return {};
    }
}

// The list has already changed when this runs. The empty reset makes views drop their indexes,
// selection included, and ask for every row count and value again.
void FormsListModel::Refresh() {
    beginResetModel();
    endResetModel();
}

// The index must come from FormsListModel itself, since the static_cast is unchecked, and must
// name an existing row.
QSize FormsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const FormsListModel*>(index.model());
    const bool heading = model->List().Row(index.row()).Heading();
    return {option.rect.width(), heading ? HeadingHeight : FormHeight};
}

void FormsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const FormsListModel*>(index.model());
    const FormsList& list = model->List();
    const FormsRow& row = list.Row(index.row());
    const QRect r = option.rect;
    // The view uses one painter for many rows, so both ways out of this method must restore it.
    painter->save();
    Colours colours = ColoursOf(model->Classes(), row.Token());
    if (row.Heading()) {
        // The band shows the class of the row above; the tab the heading's own.
        const QColor band = index.row() == 0 ? QApplication::palette().color(QPalette::Button)
                                             : ColoursOf(model->Classes(), list.Row(index.row() - 1).Token()).background;
        painter->fillRect(r, band);
        painter->setPen(Qt::gray);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        // The tab is at least 60 pixels wide, however narrow the description column.
        const int tabEnd = std::max(r.left() + 60, r.left() + columns_.description);
        // The outline climbs the left edge with a cut corner, slopes down at tabEnd and goes on as
        // a 6-pixel strip to the right edge. The band stays visible above that strip.
        QPainterPath tab;
        tab.moveTo(r.left() + 1, r.bottom());
        tab.lineTo(r.left() + 1, r.top() + 7);
        tab.lineTo(r.left() + 6, r.top() + 2);
        tab.lineTo(tabEnd - 10, r.top() + 2);
        tab.lineTo(tabEnd, r.bottom() - 6);
        tab.lineTo(r.right(), r.bottom() - 6);
        tab.lineTo(r.right(), r.bottom());
        tab.closeSubpath();
        painter->setBrush(colours.background);
        painter->setPen(colours.foreground);
        painter->drawPath(tab);
        QFont font = option.font;
        font.setPointSize(12);
        font.setBold(true);
        painter->setFont(font);
        painter->drawText(QRect(r.left() + 32, r.top() + 2, r.width() - 32, r.height() - 6),
                          Qt::AlignVCenter | Qt::AlignLeft, Shown(row.name));
        DrawTick(*painter, QRect(r.left(), r.top() + 4, 20, r.height() - 8), row.ticked);
        painter->restore();
        return;
    }
    const bool highlighted = (option.state & QStyle::State_Selected) != 0;
    if (highlighted) colours = {Qt::white, QColor(0, 0, 128)};
    painter->fillRect(r, colours.background);
    QFont font = option.font;
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(colours.foreground);
    // Sorted rows put the name in a 150-pixel column on the left and move the other columns right
    // by as much.
    const int shift = columns_.sorted ? 150 : 0;
    const int left = r.left() + 22;
    // With description 400, comment 80 and r.left() 0, an unsorted row has its comment cell from
    // 415 to 509 and its name from 524. Sorted, the cell starts at 565.
    const int descriptionEnd = r.left() + columns_.description + shift;
    const int commentLeft = descriptionEnd + 15;
    const int commentWidth = columns_.comment + 15;
    if (columns_.sorted)
        painter->drawText(QRect(left, r.top(), 150 - 4, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          Shown(row.name));
    // The row's number and description; its class shows in the colours.
    const std::string numbered = row.text.size() > 2 ? row.text.substr(2) : std::string();
    // Without a '|', find gives npos and the whole rest is taken. "A 12 Claim|x" shows as "12
    // Claim".
    const QString description = Shown(numbered.substr(0, numbered.find('|')));
    painter->drawText(QRect(left + shift, r.top(), std::max(0, descriptionEnd - 15 - left - shift), r.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, description);
    const QRect commentCell(commentLeft, r.top(), commentWidth, r.height());
    painter->drawText(commentCell.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Shown(row.Comment()));
    if (!columns_.sorted) {
        const int nameLeft = commentCell.right() + 15;
        const int nameRight = r.right() - 30;
        // In a narrow window the name is left out rather than drawn over the comment.
        if (nameRight > nameLeft)
            painter->drawText(QRect(nameLeft, r.top(), nameRight - nameLeft, r.height()),
                              Qt::AlignVCenter | Qt::AlignRight, Shown(row.name));
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Qt::gray);
    painter->drawRect(commentCell.adjusted(0, 0, -1, -1));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    // Replaces the bottom edge of the grey outline with a slightly darker class colour, so it has
    // to follow the drawRect calls.
    if (!highlighted) {
        const QColor line = colours.background.darker(106);
        painter->setPen(line);
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    DrawTick(*painter, r, row.ticked);
    painter->restore();
}
