#pragma once
// The up-down button beside an age edit: two arrows, one step per click.

#include <QWidget>

class QToolButton;

class AgeUpDown : public QWidget {
    Q_OBJECT
public:
    explicit AgeUpDown(QWidget* parent = nullptr);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }

signals:
    void Stepped(int delta);
    // The mouse was released on either arrow.
    void Released();

private:
    QToolButton* up_;
    QToolButton* down_;
};
