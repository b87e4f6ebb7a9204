// The key that closes a message box never reaches the window beneath: its
// repeats and its release are swallowed, a fresh press goes through.

#include "platform/qt/closing_key_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace {

// The window beneath: counts the keys it is given.
class Beneath : public QWidget {
public:
    std::vector<int> pressed, released;

protected:
    void keyPressEvent(QKeyEvent* event) override { pressed.push_back(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override { released.push_back(event->key()); }
};

void Send(QWidget& to, QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(&to, &event);
}

}  // namespace

TEST(ClosingKeyGuard, TheClosingKeysRepeatsAndReleaseStayAwayFromTheWindowBeneath) {
    struct Case {
        const char* what;
        bool closedByKey;
        std::vector<int> pressed, released;
    } cases[] = {
        // Enter closes the box on its press: its repeats and release are the box's.
        {"closed by Enter", true, {Qt::Key_Escape, Qt::Key_Return}, {Qt::Key_Escape, Qt::Key_Return}},
        // Closed with the mouse: every key goes through.
        {"closed by the mouse", false,
         {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Return},
         {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Return}},
    };
    for (const Case& c : cases) {
        Beneath beneath;
        auto box = std::make_unique<QWidget>();
        auto* button = new QPushButton("OK", box.get());
        const QPointer<ClosingKeyGuard> guard = ClosingKeyGuard::Watch(*box);
        if (c.closedByKey) Send(*button, QEvent::KeyPress, Qt::Key_Return);
        box.reset();
        guard->BoxClosed();
        EXPECT_EQ(guard->Guarding(), c.closedByKey) << c.what;
        // The key held on: repeats and the release; another key in between.
        Send(beneath, QEvent::KeyPress, Qt::Key_Return, true);
        Send(beneath, QEvent::KeyRelease, Qt::Key_Return, true);
        Send(beneath, QEvent::KeyPress, Qt::Key_Escape, true);
        Send(beneath, QEvent::KeyRelease, Qt::Key_Escape, true);
        Send(beneath, QEvent::KeyRelease, Qt::Key_Return);
        // Pressed afresh, it is the window's own.
        Send(beneath, QEvent::KeyPress, Qt::Key_Return);
        Send(beneath, QEvent::KeyRelease, Qt::Key_Return);
        EXPECT_EQ(beneath.pressed, c.pressed) << c.what;
        EXPECT_EQ(beneath.released, c.released) << c.what;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << c.what << ": the guard goes when done";
    }
}
