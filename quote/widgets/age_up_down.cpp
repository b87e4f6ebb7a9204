/*
 * Stacks two small arrow buttons and turns their clicks into Stepped(1) and Stepped(-1), with a
 * Released signal for either one.
 */
#include "quote/widgets/age_up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

AgeUpDown::AgeUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // A click on an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, 12);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { emit Stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
    // Qt emits released before clicked, so Released arrives ahead of Stepped.
    connect(up_, &QToolButton::released, this, &AgeUpDown::Released);
    connect(down_, &QToolButton::released, this, &AgeUpDown::Released);
}
