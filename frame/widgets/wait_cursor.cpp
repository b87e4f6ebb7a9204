#include "frame/widgets/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

TWaitCursor::TWaitCursor() {
    const QCursor* showing = QGuiApplication::overrideCursor();
    FCursor = showing ? showing->shape() : Qt::ArrowCursor;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// Override cursors stack: taking ours off brings back what showed before,
// whatever SetCursor did meanwhile.
TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

void TWaitCursor::SetCursor(Qt::CursorShape cursor) { QGuiApplication::changeOverrideCursor(cursor); }
