/*
 * Provides a list of checkable texts and a delegate that can draw checked rows with a red cross.
 * The delegate reads text and check through the model's roles and toggles through setData, which
 * stores the value, announces the change to the views and then emits CheckToggled. SetChecked and
 * SetChecks change checks from code without that last signal. With redCross_ off, the delegate
 * leaves everything to the standard one.
 */
#include "quote/widgets/red_cross_check_list.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kItemHeight = 15;
constexpr int kBoxRoom = 18;  // the check box left of the text
constexpr int kCross = 10;
}  // namespace

void CheckListModel::SetEntries(const std::vector<QString>& texts, const std::vector<bool>& checks) {
    beginResetModel();
    texts_ = texts;
    checks_ = checks;
    // Keeps one check for each text: missing checks become unchecked and surplus ones are dropped.
    // data indexes both vectors with the same row and relies on this.
    checks_.resize(texts_.size(), false);
    endResetModel();
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const size_t row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole) return texts_[row];
    if (role == Qt::CheckStateRole) return checks_[row] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    // SetChecked already sends dataChanged, so only the user's toggle remains to be announced.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    emit CheckToggled(index.row());
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void CheckListModel::SetChecked(int row, bool checked) {
    // A row outside the list is ignored and sends no signal.
    if (row < 0 || row >= rowCount()) return;
    checks_[static_cast<size_t>(row)] = checked;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void CheckListModel::SetChecks(const std::vector<bool>& checks) {
    // A shorter list leaves the remaining checks as they were; extra values are ignored.
    for (size_t row = 0; row < checks_.size() && row < checks.size(); ++row) checks_[row] = checks[row];
    // One signal covers all rows. An empty list has no first or last row to name, so nothing is
    // sent.
    if (!texts_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

void PaintRedCrossEntry(QPainter& painter, const QRect& rect, const QString& text, bool checked, bool selected,
                        bool focused) {
    // The painter is shared with the view's other drawing, so pen and brush are put back at the
    // end.
    painter.save();
    // Selection or focus wins over the check's colour, so a checked row that is selected shows
    // cyan and only its cross tells that it is checked.
    const QColor fill = selected || focused ? QColor(Qt::cyan) : checked ? QColor(RedCrossFill) : QColor(Qt::white);
    painter.fillRect(rect, fill);
    const int textLeft = rect.left() + kBoxRoom + 2;
    // For a row at 0,0 with height 15, the text starts at 20 and the box at x 5, y 2, which leaves
    // 5 pixels between box and text.
    const QRect box(textLeft - 15, rect.top() + (rect.height() - kCross) / 2, kCross, kCross);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // A one pixel outline reaches one pixel past the rectangle's width and height, so the size is
    // reduced by one to stay within the 10 pixel box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
    if (focused) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Without this the white brush from the check box would fill the row and cover the text
        // just drawn.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void RedCrossDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!redCross_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    PaintRedCrossEntry(*painter, option.rect, index.data(Qt::DisplayRole).toString(), checked,
                       option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus);
}

QSize RedCrossDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    if (!redCross_) return natural;
    // The standard width gets room for the box added, while the height is fixed whatever the font
    // asks for.
    return {natural.width() + kBoxRoom, kItemHeight};
}

// A click on the box or the space bar toggles the check, as with ordinary ticks.
bool RedCrossDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (!redCross_) return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the strip holding the box counts, 18 pixels from the row's left edge. A release
        // over the text toggles nothing.
        if (mouse->button() == Qt::LeftButton && mouse->position().x() < option.rect.left() + kBoxRoom) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // Going through setData rather than SetChecked makes the model emit CheckToggled.
            return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    // Other events are reported as not handled.
    return false;
}
