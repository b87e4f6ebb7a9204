/*
 * Fills a table and an HTML text from the engine's categories each time the dialog is shown.
 * showEvent calls FormShow, which fetches the categories, has BuildCategoryListing turn them into
 * rows and lines, and puts both into the widgets. rowMap_ is rebuilt along with the table, so the
 * two stay in step. selectedOnce_ is reset there too and lets eventFilter take one click per
 * showing.
 */
#include "app/windows/cat_list_form.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"

namespace {

QFont CategoryFont(const TWinCat& category, const QFont& base) {
    QFont font = base;
    // The name sits in a fixed array and may fill it without a terminator, so strnlen stops at the
    // array's size.
    const std::string family(category.FontName, strnlen(category.FontName, sizeof category.FontName));
    if (!family.empty()) font.setFamily(Shown(family));
    // The style bits add up: 5 is 1 + 4, bold and underlined.
    font.setBold(category.FontStyle & 1);
    font.setItalic(category.FontStyle & 2);
    font.setUnderline(category.FontStyle & 4);
    font.setStrikeOut(category.FontStyle & 8);
    return font;
}

}  // namespace

TCatListForm::TCatListForm(Prompter* prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName("CatListForm");
    setWindowTitle("Category List");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    catList_ = new QTableWidget(0, 2, pages_);
    catList_->setObjectName("CatList");
    catList_->setHorizontalHeaderLabels({"Category", "Letter/Number Key"});
    catList_->setColumnWidth(0, 517);
    catList_->setColumnWidth(1, 165);
    catList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    catList_->verticalHeader()->hide();
    catList_->setShowGrid(true);
    // Rows show the categories' colours: no selection covers them.
    catList_->setSelectionMode(QAbstractItemView::NoSelection);
    catList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pages_->addTab(catList_, "Category List");

    memo_ = new QPlainTextEdit(pages_);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A scroll area gets its mouse events at the viewport, so a filter on memo_ itself would miss
    // them.
    memo_->viewport()->installEventFilter(this);
    pages_->addTab(memo_, "Html Drop Down List Code");
    resize(740, 420);
}

void TCatListForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TCatListForm::FormShow() {
    selectedOnce_ = false;
    bool french = false;
    const std::vector<const TWinCat*> categories = EngineCategories(french);
    if (categories.empty()) {
        // Table, row map and text keep what an earlier showing left, and the dialog still opens.
        if (prompter_) prompter_->Message(Util::ApplicationTitle, "ZEB.PRM is not present");
        return;
    }
    const CategoryListing listing = BuildCategoryListing(categories, french);
    catList_->setRowCount(0);
    rowMap_.clear();
    // The rows are made before the loop because setItem needs an existing row.
    catList_->setRowCount(static_cast<int>(listing.rows.size()));
    for (size_t r = 0; r < listing.rows.size(); ++r) {
        const CategoryListRow& row = listing.rows[r];
        rowMap_.push_back(row.category);
        // A row names its category by index: if row 0 holds category 7, rowMap_[0] is 7 and the
        // colour and font come from categories[7].
        const TWinCat& category = *categories[static_cast<size_t>(row.category)];
        const QString texts[2] = {Shown(row.name), Shown(row.key)};
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setBackground(FromStored(category.BackColor));
            item->setFont(CategoryFont(category, catList_->font()));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The table owns the item from here on.
            catList_->setItem(static_cast<int>(r), column, item);
        }
    }
    QStringList lines;
    for (const std::string& line : listing.html) lines << Shown(line);
    memo_->setPlainText(lines.join('\n'));
}

bool TCatListForm::eventFilter(QObject* watched, QEvent* event) {
    // The first click after a show takes the whole code for copying.
    if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonRelease && !selectedOnce_) {
        // Acting on the release lets the press place the cursor first; after a selectAll on the
        // press, that step would clear the selection. Later clicks pass through, so a part of the
        // code can be selected by hand.
        selectedOnce_ = true;
        memo_->selectAll();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
