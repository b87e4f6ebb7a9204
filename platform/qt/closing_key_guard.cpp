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
    if (!closed_) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const bool inBox = widget && box_ && (widget == box_ || box_->isAncestorOf(widget));
        if (!inBox) return false;
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) heldKey_ = key->key();
        if (type == QEvent::KeyRelease && !key->isAutoRepeat() && key->key() == heldKey_) heldKey_ = 0;
        return false;
    }
    if (heldKey_ == 0) return false;
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        // A key pressed afresh belongs to the window beneath.
        heldKey_ = 0;
        Done();
        return false;
    }
    if (key->key() != heldKey_) return false;
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
        heldKey_ = 0;
        Done();
    }
    return true;
}
