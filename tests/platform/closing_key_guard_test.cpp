// The key that closes a message box never reaches the window beneath: its
// repeats and its releases are swallowed until a fresh press, which goes
// through. A key held down since before the box showed does not answer it with
// its repeats. A repeat is one the platform marks, or a release and a press of
// the key at the same moment (a pair the platform left unmarked).

#include "platform/qt/closing_key_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The window beneath, or the box's answer: counts the keys it is given.
class Beneath : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<int> pressed, released;

protected:
    void keyPressEvent(QKeyEvent* event) override { pressed.push_back(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override { released.push_back(event->key()); }
};

// One key event: press or release, its key, marked as a repeat, its time.
struct Key {
    bool press;
    int key;
    bool repeat;
    uint64_t at;
};

void Send(QWidget& to, const Key& k) {
    QKeyEvent event(k.press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, Qt::NoModifier, QString(), k.repeat);
    event.setTimestamp(k.at);
    QApplication::sendEvent(&to, &event);
}

constexpr int Enter = Qt::Key_Return;
constexpr int Esc = Qt::Key_Escape;

}  // namespace

TEST(ClosingKeyGuard, TheClosingKeyStaysAwayFromTheWindowBeneath) {
    // After the box, the key held on: its repeats, another key's repeats in
    // between, an unmarked repeat pair, its release; then pressed afresh.
    const std::vector<Key> heldOn = {
        {true, Enter, true, 110}, {false, Enter, true, 120}, {true, Esc, true, 130},   {false, Esc, true, 140},
        {false, Enter, false, 150}, {true, Enter, false, 150}, {false, Enter, false, 160},
        {true, Enter, false, 300}, {false, Enter, false, 310},
    };
    struct Case {
        const char* what;
        std::vector<Key> inBox;
        bool closedByKey;
        std::vector<int> boxPressed, pressed, released;
    } cases[] = {
        // Enter closes the box on its press: its repeats and releases are the box's.
        {"closed by Enter", {{true, Enter, false, 100}}, true, {Enter}, {Esc, Enter}, {Esc, Enter}},
        // Closed with the mouse: every key goes through.
        {"closed by the mouse", {}, false, {}, {Enter, Esc, Enter, Enter}, {Enter, Esc, Enter, Enter, Enter}},
        // The Enter that opened a comparison row, still held, repeats into the
        // box (marked, then an unmarked pair): only a fresh press answers it.
        {"Enter held from beneath, then pressed",
         {{true, Enter, true, 50}, {false, Enter, false, 60}, {true, Enter, false, 60}, {false, Enter, false, 70},
          {true, Enter, false, 100}},
         true, {Enter}, {Esc, Enter}, {Esc, Enter}},
    };
    for (const Case& c : cases) {
        Beneath beneath;
        auto box = std::make_unique<QWidget>();
        auto* answer = new Beneath(box.get());
        const QPointer<ClosingKeyGuard> guard = ClosingKeyGuard::Watch(*box);
        for (const Key& k : c.inBox) Send(*answer, k);
        EXPECT_EQ(answer->pressed, c.boxPressed) << c.what;
        box.reset();
        guard->BoxClosed();
        EXPECT_EQ(guard->Guarding(), c.closedByKey) << c.what;
        for (const Key& k : heldOn) Send(beneath, k);
        EXPECT_EQ(beneath.pressed, c.pressed) << c.what;
        EXPECT_EQ(beneath.released, c.released) << c.what;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << c.what << ": the guard goes when done";
    }
}
