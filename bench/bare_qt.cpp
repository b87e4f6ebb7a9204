// The bare platform's side of the window benches, a Qt program and nothing
// more: "main" shows an empty main window and prints the monotonic clock at
// its first paint; "table FILE" shows a plain table view over a model of the
// rows of text in FILE (tab-separated cells) and "labels FILE WIDTH HEIGHT" a
// window of that size with a label for every line of FILE, each printing the
// milliseconds from the start of its work to the paint.

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "bench/window_timing.h"

namespace {

QStringList LinesOf(const char* name) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) std::exit(3);
    QStringList lines = QTextStream(&file).readAll().split('\n');
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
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
        view.resize(800, 600);
        PaintWatch watch(&view, [] { return true; });
        view.show();
        watch.Await();
        std::printf("%.3f\n", MillisecondsSince(start));
        return 0;
    }
    if (mode == "labels" && argc == 5) {
        const QStringList lines = LinesOf(argv[2]);
        const int64_t start = MonotonicNanoseconds();
        QWidget window;
        auto* grid = new QGridLayout(&window);
        for (int i = 0; i < lines.size(); ++i) grid->addWidget(new QLabel(lines[i]), i % 30, i / 30);
        window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
        PaintWatch watch(&window, [] { return true; });
        window.show();
        watch.Await();
        std::printf("%.3f\n", MillisecondsSince(start));
        return 0;
    }
    std::fprintf(stderr, "usage: %s main | table FILE | labels FILE WIDTH HEIGHT\n", argv[0]);
    return 2;
}
