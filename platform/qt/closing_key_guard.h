#pragma once
// A message box closes on the press of a key; that key's release and its
// repeats would then reach the window beneath, which may act on them (Enter
// opens a comparison row, files a product). The guard watches the keys the box
// takes while it runs and, once it has closed, swallows the rest of the key
// that closed it: its repeats and its releases, until a fresh press of any key
// ends the guard. A key held down since before the box showed does not answer
// it: its repeats are swallowed while the box runs. A repeat is what the
// platform marks as one, or a press at the very moment of the same key's
// release (a repeat's pair the platform left unmarked).

#include <QObject>
#include <cstdint>

class QWidget;

class ClosingKeyGuard : public QObject {
public:
    // Watches the box's keys from now on, through the application's events.
    // The application owns the guard; it goes once its work is done.
    static ClosingKeyGuard* Watch(QWidget& box);
    ~ClosingKeyGuard() override;
    ClosingKeyGuard(const ClosingKeyGuard&) = delete;
    ClosingKeyGuard& operator=(const ClosingKeyGuard&) = delete;

    // The box has closed: the guard swallows the key that closed it, if one
    // was pressed in it, and goes at the next fresh press.
    void BoxClosed();
    // Still swallowing the closing key.
    bool Guarding() const { return closed_ && heldKey_ != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClosingKeyGuard(QWidget& box);
    void Done();

    QWidget* box_;
    bool closed_ = false;
    // The key last pressed inside the box and not yet released.
    int heldKey_ = 0;
    // The last key released and when (the event's time stamp, 0 when unknown).
    int releasedKey_ = 0;
    uint64_t releasedAt_ = 0;
};
