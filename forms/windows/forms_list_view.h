#pragma once
// The forms list on screen: a list model over FormsList (text, tick, class
// colours) and the delegate that draws its rows, heading rows as class tabs.

#include <QAbstractListModel>
#include <QStyledItemDelegate>

class FormsList;
class FormClassTable;

class FormsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    FormsListModel(FormsList& list, const FormClassTable& classes, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // After the list changed.
    void Refresh();

    const FormsList& List() const { return list_; }
    const FormClassTable& Classes() const { return classes_; }

private:
    FormsList& list_;
    const FormClassTable& classes_;
};

// Column measures of the rows, from the window's headings.
struct FormsColumns {
    int description = 400;  // the description column's end
    int comment = 80;       // the "Comment" heading's width
    bool sorted = false;
};

class FormsListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int HeadingHeight = 30;
    static constexpr int FormHeight = 17;

    explicit FormsListDelegate(const FormsColumns& columns, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), columns_(columns) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const FormsColumns& columns_;
};
