#pragma once
// The category combos of the product database window drawn in each
// category's own look: its background, pen, font and style, a rounded
// highlight for the chosen entry, and a line where the background changes;
// and, for every category box, a list as wide as its longest entry.

#include <QStyledItemDelegate>

#include <vector>

#include "engine/base/quote_records.h"

class QComboBox;

// The look of one entry, from its category record.
struct CategoryLook {
    QColor back = Qt::white;
    QColor pen = Qt::black;
    QFont font;
};
// Stored colours are 0x00BBGGRR.
CategoryLook LookOf(const TWinCat& category, const QFont& base);

class CategoryComboDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Fills the combo with the names and, where the engine has category records,
// each entry's look (indexes: the engine's category index of each entry).
void FillCategoryCombo(QComboBox& combo, const std::vector<QString>& names, const std::vector<int>& indexes);

// The list drops down as wide as its longest entry, in that entry's own font,
// however narrow the box itself is.
void FitDropDownToEntries(QComboBox& combo);
