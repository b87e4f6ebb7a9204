#pragma once
// The window benches' clock and paint watch: both sides of a comparison time
// their windows the same way, from a call to the end of the paint that shows
// the result.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <functional>

// The monotonic clock in nanoseconds, the same in every process.
inline int64_t MonotonicNanoseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Notes a paint of a widget that counts (by default any widget of a window,
// once that window's content is in).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QWidget* painted)> counts) : counts_(std::move(counts)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    PaintWatch(QWidget* window, const std::function<bool()>& ready)
        : PaintWatch([window, ready](QWidget* painted) { return painted->window() == window && ready(); }) {}
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Runs the events until such a paint has happened and is flushed.
    void Await() {
        while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && counts_(static_cast<QWidget*>(watched)))
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QWidget* painted)> counts_;
    bool painted_ = false;
};

inline double MillisecondsSince(int64_t start) { return static_cast<double>(MonotonicNanoseconds() - start) / 1e6; }
