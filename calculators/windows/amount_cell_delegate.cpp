/*
 * Edits the amount cells of a grid and judges a text only when the editor hands it back.
 * createEditor drops unwanted keys as they are typed; setModelData then either writes the amount
 * as the rule shows it, or leaves the model alone and queues the message. The rule is fetched anew
 * for each judgement, so it follows the grid's present state.
 */
#include "calculators/windows/amount_cell_delegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include "calculators/windows/amount_box_guard.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "platform/prompter.h"

AmountCellDelegate::AmountCellDelegate(std::function<AmountBoxRule()> rule, Prompter* prompter, QObject* parent)
    : QStyledItemDelegate(parent), rule_(std::move(rule)), prompter_(prompter) {}

QWidget* AmountCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        AmountBoxGuard::FilterKeys(*edit, AmountBoxGuard::Keys::Numbers);
    return editor;
}

void AmountCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const std::string earlier = Kept(index.data(Qt::EditRole).toString());
    const std::string shown = Kept(edit->text());
    // An untouched cell is neither judged nor regrouped, so an amount stored in another form stays
    // as it was.
    if (shown == earlier) return;
    const AmountBoxRule rule = rule_();
    const std::optional<std::string> refusal = CalcText::AmountRefusal(rule.field, shown, rule.limit);
    if (!refusal) {
        model->setData(index, Shown(rule.Shown(shown)), Qt::EditRole);
        return;
    }
    // The cell keeps its amount; the message and the cell follow once the
    // editor is closed.
    pending_ = true;
    // The editor's parent is the viewport, whose parent is the view. The QPointer turns null if
    // the view is gone before the timer fires.
    QPointer<QAbstractItemView> view = qobject_cast<QAbstractItemView*>(editor->parentWidget()
                                                                          ? editor->parentWidget()->parentWidget()
                                                                          : nullptr);
    // A plain index could go stale if rows came or went before the timer fires; this one follows
    // its cell or turns invalid.
    const QPersistentModelIndex cell(index);
    QTimer::singleShot(0, this, [this, view, cell, message = *refusal] {
        pending_ = false;
        if (prompter_) prompter_->Error(Util::ApplicationTitle, message);
        if (view && cell.isValid()) {
            view->setCurrentIndex(cell);
            view->activateWindow();
            view->setFocus();
        }
    });
}
