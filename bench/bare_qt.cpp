// The bare platform's side of the window benches, a Qt program and nothing
// more: "main" shows an empty main window and prints the monotonic clock at
// its first paint; "table FILE" shows a plain table view over a model of the
// rows of text in FILE (tab-separated cells) and "labels FILE WIDTH HEIGHT" a
// window of that size with a label for every line of FILE; "page PICTURE
// WIDTH HEIGHT" paints a recorded page (a QPicture file) with a bare QPainter
// on a widget of that size; each prints the milliseconds from the start of
// its work to the paint. "pdf FILE ORIENTATION PICTURE..." writes a letter
// PDF with QPdfWriter, each picture drawn by a bare QPainter on a page of its
// own, and prints the milliseconds to the file written.

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/window_timing.h"

namespace {

QStringList LinesOf(const char* name) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) std::exit(3);
    QStringList lines = QTextStream(&file).readAll().split('\n');
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

QPicture PictureOf(const char* name) {
    QPicture picture;
    if (!picture.load(QString::fromLocal8Bit(name))) std::exit(3);
    return picture;
}

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(const QPicture& picture) : picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPicture(0, 0, picture_);
    }

private:
    const QPicture& picture_;
};

// Shows a widget at its size and prints the milliseconds from start to its
// first paint.
int ShowTimed(QWidget& widget, int width, int height, int64_t start) {
    widget.resize(width, height);
    PaintWatch watch(&widget, [] { return true; });
    widget.show();
    watch.Await();
    std::printf("%.3f\n", MillisecondsSince(start));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? argv[1] : "";
    if (mode == "main") {
        QMainWindow window;
        window.resize(304, 455);
        PaintWatch watch(&window, [] { return true; });
        window.show();
        watch.Await();
        std::printf("%lld\n", static_cast<long long>(MonotonicNanoseconds()));
        return 0;
    }
    if (mode == "table" && argc == 3) {
        const QStringList lines = LinesOf(argv[2]);
        const int64_t start = MonotonicNanoseconds();
        QStandardItemModel model;
        for (const QString& line : lines) {
            QList<QStandardItem*> row;
            for (const QString& cell : line.split('\t')) row.append(new QStandardItem(cell));
            model.appendRow(row);
        }
        QTableView view;
        view.setModel(&model);
        return ShowTimed(view, 800, 600, start);
    }
    if (mode == "labels" && argc == 5) {
        const QStringList lines = LinesOf(argv[2]);
        const int64_t start = MonotonicNanoseconds();
        QWidget window;
        auto* grid = new QGridLayout(&window);
        for (int i = 0; i < lines.size(); ++i) grid->addWidget(new QLabel(lines[i]), i % 30, i / 30);
        return ShowTimed(window, std::atoi(argv[3]), std::atoi(argv[4]), start);
    }
    if (mode == "page" && argc == 5) {
        const QPicture picture = PictureOf(argv[2]);
        const int64_t start = MonotonicNanoseconds();
        PictureWidget widget(picture);
        return ShowTimed(widget, std::atoi(argv[3]), std::atoi(argv[4]), start);
    }
    if (mode == "pdf" && argc >= 5) {
        std::vector<QPicture> pages;
        for (int i = 4; i < argc; ++i) pages.push_back(PictureOf(argv[i]));
        const int64_t start = MonotonicNanoseconds();
        {
            QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
            writer.setResolution(100);
            QPageLayout layout(QPageSize(QPageSize::Letter),
                               QString(argv[3]) == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait,
                               QMarginsF(0, 0, 0, 0));
            layout.setMode(QPageLayout::FullPageMode);
            writer.setPageLayout(layout);
            QPainter painter(&writer);
            for (size_t i = 0; i < pages.size(); ++i) {
                if (i > 0) writer.newPage();
                painter.drawPicture(0, 0, pages[i]);
            }
            if (!painter.end()) return 4;
        }
        std::printf("%.3f\n", MillisecondsSince(start));
        return 0;
    }
    std::fprintf(stderr, "usage: %s main | table FILE | labels FILE WIDTH HEIGHT | page PICTURE WIDTH HEIGHT | "
                 "pdf FILE ORIENTATION PICTURE...\n", argv[0]);
    return 2;
}
