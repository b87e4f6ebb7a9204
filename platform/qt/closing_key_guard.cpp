#include "platform/qt/closing_key_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ClosingKeyGuard* ClosingKeyGuard::Watch(QWidget& box) { return new ClosingKeyGuard(box); }

ClosingKeyGuard::ClosingKeyGuard(QWidget& box) : QObject(QCoreApplication::instance()), box_(&box) {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

ClosingKeyGuard::~ClosingKeyGuard() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void ClosingKeyGuard::BoxClosed() {
    closed_ = true;
    box_ = nullptr;
    if (heldKey_ == 0) Done();
}

void ClosingKeyGuard::Done() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    deleteLater();
}

bool ClosingKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool press = type == QEvent::KeyPress;
    // A held key repeats as a release and a press at the same moment; the
    // platform marks most such pairs as repeats, not every one.
    const bool repeat = key->isAutoRepeat() || (press && key->timestamp() != 0 && key->key() == releasedKey_ &&
                                                key->timestamp() == releasedAt_);
    if (!press) {
        releasedKey_ = key->key();
        releasedAt_ = key->timestamp();
    }
    if (!closed_) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const bool inBox = widget && box_ && (widget == box_ || box_->isAncestorOf(widget));
        if (!inBox) return false;
        if (press) {
            // A key held down since before the box showed (the Enter that
            // opened a comparison row) repeats into it: it answers nothing read.
            if (repeat && key->key() != heldKey_) return true;
            if (!repeat) heldKey_ = key->key();
        } else if (!repeat && key->key() == heldKey_) {
            heldKey_ = 0;
        }
        return false;
    }
    if (heldKey_ == 0) return false;
    if (press && !repeat) {
        // A key pressed afresh belongs to the window beneath.
        heldKey_ = 0;
        Done();
        return false;
    }
    // The closing key's repeats and releases stay here (a release may be one
    // of a repeat's pair), other keys' go through.
    return key->key() == heldKey_;
}
