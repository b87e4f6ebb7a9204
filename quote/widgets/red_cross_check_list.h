#pragma once
// The check lists of the product database and state windows: a list model of
// texts with checks, and the delegate that fills a checked entry light red
// with a red cross over its box (entries disabled or not offered).

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

class CheckListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void SetEntries(const std::vector<QString>& texts, const std::vector<bool>& checks);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool Checked(int row) const { return checks_[static_cast<size_t>(row)]; }
    void SetChecked(int row, bool checked);
    const std::vector<bool>& Checks() const { return checks_; }
    void SetChecks(const std::vector<bool>& checks);
    QString Text(int row) const { return texts_[static_cast<size_t>(row)]; }

signals:
    void CheckToggled(int row);

private:
    std::vector<QString> texts_;
    std::vector<bool> checks_;
};

// The light red of a checked entry: red F9, green and blue 6A.
inline constexpr QRgb RedCrossFill = qRgb(0xF9, 0x6A, 0x6A);

// Paints one entry: checked light red with the 10 by 10 red cross from 15 to
// 4 pixels left of the text, unchecked white, selected or focused aqua with
// black text and a focus rectangle; the text starts 2 pixels in.
void PaintRedCrossEntry(QPainter& painter, const QRect& rect, const QString& text, bool checked, bool selected,
                        bool focused);

class RedCrossDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Off: the list draws ordinary ticks.
    void SetRedCross(bool on) { redCross_ = on; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool redCross_ = true;
};
