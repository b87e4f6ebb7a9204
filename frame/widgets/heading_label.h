#pragma once
// A label of a window's heading: it asks for its text's width on one line,
// and where the window has less room it goes on in a further line, word by
// word, rather than lose the end of its text or widen the window.

#include <QLabel>

class HeadingLabel : public QLabel {
public:
    explicit HeadingLabel(const QString& text, QWidget* parent = nullptr);
    explicit HeadingLabel(QWidget* parent = nullptr) : HeadingLabel(QString(), parent) {}

    QSize sizeHint() const override;
};
