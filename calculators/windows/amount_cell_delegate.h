#pragma once
// The amount cells of the entry grids under the amount boxes' rule: a typed
// key other than a digit, "." or "," is dropped; a cell left with a text the
// rule refuses keeps its earlier amount and the message says why; a taken
// amount is written grouped, "1,250.00".

#include <QStyledItemDelegate>

#include <functional>

#include "calculators/core/amount_box_entry.h"

class Prompter;

class AmountCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // rule: the column's rule as it stands (its heading names the cells).
    AmountCellDelegate(std::function<AmountBoxRule()> rule, Prompter* prompter, QObject* parent);

    AmountBoxRule Rule() const { return rule_(); }
    // A refusal whose message is still to be shown.
    bool RefusalPending() const { return pending_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<AmountBoxRule()> rule_;
    Prompter* prompter_;
    mutable bool pending_ = false;
};
