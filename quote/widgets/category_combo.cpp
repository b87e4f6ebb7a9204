/*
 * Gives the entries of a combo box the colours and font of their category and draws them in its
 * drop-down list. FillCategoryCombo stores each look in the item data roles,
 * CategoryComboDelegate::paint reads those roles back, and FitDropDownToEntries measures with the
 * stored fonts, so it must run after they are set.
 */
#include "quote/widgets/category_combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstring>

#include "frame/widgets/shown_text.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"

namespace {

// White stands in for an entry without a colour, so two such neighbours count as one group in
// paint.
QColor BackOf(const QModelIndex& index) {
    const QVariant back = index.data(Qt::BackgroundRole);
    return back.isValid() ? back.value<QBrush>().color() : QColor(Qt::white);
}

}  // namespace

CategoryLook LookOf(const TWinCat& category, const QFont& base) {
    CategoryLook look;
    look.back = FromStored(category.BackColor);
    look.pen = FromStored(category.FontColor);
    look.font = base;
    // strnlen stops at the field's end, so a name that fills it without a closing zero is still
    // read within bounds.
    const std::string family(category.FontName, strnlen(category.FontName, sizeof category.FontName));
    if (!family.empty()) look.font.setFamily(QString::fromStdString(Cp1252ToUtf8(family)));
    // FontStyle is a set of bits: 5, for instance, is 1 + 4 and gives bold and underlined.
    look.font.setBold(category.FontStyle & 1);
    look.font.setItalic(category.FontStyle & 2);
    look.font.setUnderline(category.FontStyle & 4);
    look.font.setStrikeOut(category.FontStyle & 8);
    return look;
}

void CategoryComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    painter->save();
    const QColor back = BackOf(index);
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected) {
        // The category's background goes under the highlight because the rounded corners leave it
        // showing.
        painter->fillRect(rect, back);
        painter->setPen(back);
        painter->setBrush(option.palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawRoundedRect(rect.adjusted(0, 0, -1, -1), 4, 4);
        painter->setPen(option.palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        painter->fillRect(rect, back);
        const QVariant pen = index.data(Qt::ForegroundRole);
        painter->setPen(pen.isValid() ? pen.value<QBrush>().color() : QColor(Qt::black));
    }
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) painter->setFont(font.value<QFont>());
    painter->drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    // A line between groups of one background.
    painter->setPen(Qt::black);
    // The first and last rows have an invalid sibling on one side and so get no line there.
    const QModelIndex previous = index.sibling(index.row() - 1, index.column());
    const QModelIndex next = index.sibling(index.row() + 1, index.column());
    if (previous.isValid() && BackOf(previous) != back) painter->drawLine(rect.topLeft(), rect.topRight());
    if (next.isValid() && BackOf(next) != back) painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void FillCategoryCombo(QComboBox& combo, const std::vector<QString>& names, const std::vector<int>& indexes) {
    combo.clear();
    const bool records = GetWinCatCount() > 0;
    for (size_t i = 0; i < names.size(); ++i) {
        combo.addItem(names[i]);
        // An entry with no index of its own, or whose category is not found, stays in the list
        // with the combo's plain look.
        const TWinCat* category = records && i < indexes.size() ? GetWinCat(indexes[i]) : nullptr;
        if (!category) continue;
        const CategoryLook look = LookOf(*category, combo.font());
        const int row = static_cast<int>(i);
        combo.setItemData(row, QBrush(look.back), Qt::BackgroundRole);
        combo.setItemData(row, QBrush(look.pen), Qt::ForegroundRole);
        combo.setItemData(row, look.font, Qt::FontRole);
    }
    FitDropDownToEntries(combo);
}

void FitDropDownToEntries(QComboBox& combo) {
    // Each entry measured in its own font (a category's, or bold), with the
    // room the list's items keep around their texts.
    constexpr int kItemMargins = 30;
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        const QVariant font = combo.itemData(i, Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : combo.font());
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
    }
    QAbstractItemView* list = combo.view();
    int width = widest + kItemMargins + 2 * list->frameWidth();
    // Past maxVisibleItems the list scrolls, and its bar takes room from the texts. A widest text
    // of 120 and a frame of 1 give 152 before the bar is added.
    if (combo.count() > combo.maxVisibleItems()) width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    list->setMinimumWidth(width);
}
