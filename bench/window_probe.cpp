// The program's side of the window benches, one fresh process in a data
// set's folder (the comparison bench's program): "f3 GRID_TEXTS WINDOW_TEXTS"
// opens the comparison window as the session's first F3 does, times it to
// the grid painted with its rows and writes the grid's texts (tab-separated
// cells, a line a row); then opens the first row in a single-product window,
// times it to its first paint and writes that window's texts (a line each).
// Prints "f3 MS ROWS PEAK_KB CATEGORY" (spaces as underscores) and
// "single MS WIDTH HEIGHT".

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTextStream>
#include <cstdio>
#include <filesystem>

#include "bench/window_probe.h"
#include "bench/window_timing.h"
#include "frame/core/process_setup.h"
#include "quote/widgets/form_atb.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_windows.h"

namespace {

// The offscreen platform's note on every shown window says nothing here.
void QuietProbeMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints")) return;
    qt_message_output(type, context, message);
}

void WriteGridTexts(const QAbstractItemModel& model, const char* name) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&file);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            out << (column ? "\t" : "") << model.data(model.index(row, column)).toString().replace('\n', ' ');
        out << '\n';
    }
}

// Every text the window shows in labels, buttons, edits and combos.
void WriteWindowTexts(const QWidget& window, const char* name) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&file);
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(child)) text = edit->text();
        if (const auto* combo = qobject_cast<const QComboBox*>(child)) text = combo->currentText();
        if (!text.isEmpty()) out << text.replace('\n', ' ') << '\n';
    }
}

}  // namespace

int RunWindowProbe(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietProbeMessages);
    QApplication application(argc, argv);
    if (argc != 4 || QString(argv[1]) != "f3") {
        std::fputs("usage: --probe f3 GRID_TEXTS WINDOW_TEXTS\n", stderr);
        return 2;
    }
    if (Util::ProcessSetUp((std::filesystem::current_path() / "vellomark").string()) != 0) return 1;
    TMultiZebForm::RunModal = [](QDialog& dialog) {
        if (auto* atb = dynamic_cast<TFormATB*>(&dialog)) atb->AllOnClick();
        return int{QDialog::Accepted};
    };

    // The window is made on the first F3 of a session, on the category a new
    // session opens it on.
    int64_t start = MonotonicNanoseconds();
    TMultiZebForm* form = Zebf3frm::MultiZEBForm();
    {
        PaintWatch watch(form, [form] { return !form->Busy() && form->sgResults->model()->rowCount() > 0; });
        form->ShowComparison();
        watch.Await();
    }
    const double f3 = MillisecondsSince(start);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("f3 %.3f %d %ld %s\n", f3, form->NumProds(), usage.ru_maxrss,
                form->cbxCategory->currentText().replace(' ', '_').toUtf8().constData());
    WriteGridTexts(*form->sgResults->model(), argv[2]);

    QSet<QWidget*> before;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) before.insert(window);
    QWidget* opened = nullptr;
    start = MonotonicNanoseconds();
    {
        PaintWatch watch([&](QWidget* window) {
            if (before.contains(window) || !window->isVisible()) return false;
            opened = window;
            return true;
        });
        // The grid counts its rows from 1, under the fixed header row.
        form->NewSingleForm(1);
        watch.Await();
    }
    std::printf("single %.3f %d %d\n", MillisecondsSince(start), opened->width(), opened->height());
    WriteWindowTexts(*opened, argv[3]);
    std::fflush(stdout);
    Zebf2frm::FreeAll();
    Zebf3frm::FreeMultiZEBForm();
    Util::ProcessTearDown();
    return 0;
}
