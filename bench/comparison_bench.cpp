// How long the comparison window makes an agent wait, on the largest set the
// product index takes: a whole-category lookup through the window against the
// engine alone with the same inputs; the longest stretch without a repaint
// during that lookup; filling the grid from a combined lookup of every
// category (capped at 6,000 rows) and re-sorting it by a header click. Min and
// median of several runs, on Qt's offscreen platform.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "bench/timing.h"
#include "print/windows/print_windows.h"
#include "bench/window_probe.h"
#include "quote/commands/company_forms.h"
#include "quote/widgets/form_atb.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/windows/multi_zeb_form.h"
#include "tools/demo_data/demo_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 9;
constexpr int kGridRows = 6000;

void Print(const char* what, const Figures& figures) {
    std::printf("  %-44s %9.2f %9.2f ms\n", what, figures.min, figures.median);
}

// The time between repaints of the progress panel while a lookup runs.
class PaintGaps : public QObject {
public:
    void Start() {
        last_ = 0;
        longest_ = 0;
        clock_.start();
    }
    double Stop() {
        Note();
        return longest_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && clock_.isValid()) Note();
        return QObject::eventFilter(watched, event);
    }

private:
    void Note() {
        const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
};

void NoProgress(int16_t, const char*) {}

// The offscreen platform's note on every shown window says nothing here.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints")) return;
    qt_message_output(type, context, message);
}

}  // namespace

// "--probe ..." is one fresh process of the wait bench (window_probe.h).
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--probe") return RunWindowProbe(argc - 1, argv + 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    QApplication application(argc, argv);

    char pattern[] = "/tmp/vellomark-comparison-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    const fs::path folder = pattern;
    fs::current_path(folder);
    DemoOptions options;
    options.largest = true;
    WriteDemoData(options);
    // Settled file times, as an installed set has.
    const time_t when = time(nullptr) - 3600;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    for (const auto& entry : fs::directory_iterator(".")) ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
    ProgramContext context;
    FrameServices services;
    if (Util::ProcessSetUp(context, services, (folder / "vellomark").string()) != 0)
        throw std::runtime_error("the program did not start");

    auto runModal = [](QDialog& dialog) {
        if (auto* atb = dynamic_cast<TFormATB*>(&dialog)) atb->AllOnClick();
        return int{QDialog::Accepted};
    };
    QuoteDialogs dialogs(services, context);
    LibraryCompanyForms forms(context);
    PrintWindowServices printing(context, {nullptr, services.clock, nullptr}, nullptr);
    auto comparison = std::make_unique<TMultiZebForm>(context, services, printing, dialogs,
                                                      ComparisonWindowLinks{}, nullptr, &forms, runModal);
    TMultiZebForm* form = comparison.get();
    form->ShowComparison();
    const int twenty = form->cbxCategory->findText("20", Qt::MatchContains);
    form->cbxCategory->setCurrentIndex(twenty < 0 ? 0 : twenty);
    std::printf("Comparison window, largest data set, category \"%s\": %d results\n",
                form->cbxCategory->currentText().toUtf8().constData(), form->NumProds());
    std::printf("  %-44s %9s %9s\n", "", "min", "median");

    // The engine alone, with the inputs the window hands it.
    const std::string letters(1, form->Category());
    const TOptionSet set = form->GetOptions();
    const Figures engine = Time(kRuns, [&] {
        TDFraggleArray fraggles{};
        Util::LoadFraggles(fraggles);
        THealthLookupRecord health{};
        int16_t count = 0;
        Util::LocF3LookUp(&NoProgress, 0, letters.c_str(), set, &fraggles, &count, 0, 0, "", 0, &health);
    });
    PaintGaps gaps;
    form->Panel1->installEventFilter(&gaps);
    double longestGap = 0;
    const Figures window = Time(kRuns, [&] {
        form->ForceGetResultsNeeded = true;
        gaps.Start();
        form->GetNumProds();
        longestGap = std::max(longestGap, gaps.Stop());
    });
    form->Panel1->removeEventFilter(&gaps);
    Print("lookup, engine alone", engine);
    Print("lookup through the window", window);
    std::printf("  %-44s %9.2f ms (min %+.1f%%)\n", "window's extra", window.min - engine.min,
                100.0 * (window.min - engine.min) / engine.min);
    std::printf("  %-44s %9.2f ms\n", "longest stretch without a repaint", longestGap);

    // A combined lookup of every category, for a grid of many rows.
    const int combined = form->cbxCategory->findText("Combined Category Analysis");
    form->cbxCategory->setCurrentIndex(combined);
    const int rows = std::min(form->NumProds(), kGridRows);
    std::printf("Combined lookup of every category: %d results, grid of %d\n", form->NumProds(), rows);
    Print("lookup and first fill", Time(kRuns, [&] {
              form->ForceGetResultsNeeded = true;
              form->GetZEBResults();
          }));
    Print("  of which reading the engine's rows", Time(kRuns, [&] { ComparisonService::ReadTexts(form->NumProds()); }));
    Print("filling the grid again (rows kept)", Time(kRuns, [&] { form->DisplayResults(); }));
    int column = 0;
    Print("re-sorting by a header click", Time(kRuns, [&] {
              form->HeaderClick(column);
              column = column == 0 ? 1 : 0;
          }));

    comparison.reset();
    fs::current_path("/");
    fs::remove_all(folder);
    return 0;
}
