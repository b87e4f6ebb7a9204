#include "frame/widgets/heading_label.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QSize HeadingLabel::sizeHint() const {
    // A wrapping label would offer a few words a line even with room to spare.
    const QSize wrapped = QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    // Glyphs are placed at fractions of a pixel: a whole line wants the width rounded up.
    const int text = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(this->text()))) + 1;
    const int line = text + margins.left() + margins.right() + 2 * margin();
    return {std::max(wrapped.width(), line), wrapped.height()};
}
