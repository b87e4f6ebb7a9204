// The program's side of the window benches, one fresh process in a data
// set's folder (the comparison bench's program): "f3 GRID_TEXTS WINDOW_TEXTS"
// opens the comparison window as the session's first F3 does, times it to
// the grid painted with its rows and writes the grid's texts (tab-separated
// cells, a line a row); then opens the first row in a single-product window,
// times it to its first paint and writes that window's texts (a line each).
// Prints "f3 MS ROWS PEAK_KB CATEGORY" (spaces as underscores) and
// "single MS WIDTH HEIGHT".
// "print FOLDER" opens the comparison the same way, untimed, asks for a
// printout of three comparison pages and seven list pages and times its
// print preview from the command to the first page painted, then the
// printout saved as PDF from the command to the file written. It writes the
// preview's first page as painted (FOLDER/preview.pic) and every PDF page as
// drawn on the PDF's painter (FOLDER/page-N.pic), as QPicture files, and
// prints "preview MS PAGES WIDTH HEIGHT" (the page widget's size) and
// "pdf MS PAGES ORIENTATION".

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QSet>
#include <QTableView>
#include <QTextStream>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/window_probe.h"
#include "bench/window_timing.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "print/pages/page_printer.h"
#include "print/pages/recorded_page.h"
#include "print/windows/page_preview.h"
#include "print/windows/print_preview.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_windows.h"
#include "quote/commands/company_forms.h"
#include "quote/widgets/form_atb.h"
#include "quote/widgets/quote_dialogs.h"
#include "quote/windows/comparison_print_window.h"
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

// Opens the grid's first row in a single-product window, timed to its first
// paint, and writes that window's texts.
void ProbeSingleWindow(TMultiZebForm& form, const char* windowTexts) {
    QSet<QWidget*> before;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) before.insert(window);
    QWidget* opened = nullptr;
    const int64_t start = MonotonicNanoseconds();
    {
        PaintWatch watch([&](QWidget* painted) {
            QWidget* window = painted->window();
            if (before.contains(window) || !window->isVisible()) return false;
            opened = window;
            return true;
        });
        // The grid counts its rows from 1, under the fixed header row.
        form.NewSingleForm(1);
        watch.Await();
    }
    std::printf("single %.3f %d %d\n", MillisecondsSince(start), opened->width(), opened->height());
    WriteWindowTexts(*opened, windowTexts);
}

// The PDF's units per inch, as the program writes it.
constexpr int kProbePdfResolution = 100;

// Times the printout's preview and PDF; false when either showed nothing.
bool ProbePrintout(TMultiZebForm& form, TPrintPreview& preview, const QString& folder) {
    Util::SavePrmInt(form.Context(), -1, Util::COMP_PRINT, 3);
    Util::SavePrmInt(form.Context(), -1, Util::SUM_PRINT, 7);
    QWidget* page = preview.Preview().viewport();
    double previewTime = 0;
    int previewPages = 0;
    int64_t start = MonotonicNanoseconds();
    const std::unique_ptr<ComparisonPrintCommands> commands =
        MakeComparisonPrintCommands(form, preview.Prn(), preview.Model(), [&] {
            {
                PaintWatch watch([page](QWidget* painted) { return painted == page; });
                preview.PrepareForShow();
                preview.show();
                watch.Await();
            }
            previewTime = MillisecondsSince(start);
            previewPages = preview.Prn().GetPageCount();
            QPicture picture;
            page->render(&picture);
            picture.save(folder + "/preview.pic");
            preview.hide();
        });
    if (!commands->PrintPreview() || previewPages == 0) return false;
    std::printf("preview %.3f %d %d %d\n", previewTime, previewPages, page->width(), page->height());

    preview.Model().DefaultFile = (folder + "/ours.pdf").toStdString();
    preview.Model().SaveAsDefaultFile = true;
    start = MonotonicNanoseconds();
    if (!commands->SavePdf()) return false;
    const double pdfTime = MillisecondsSince(start);
    preview.Model().SaveAsDefaultFile = false;
    // The pages as the PDF's painter drew them: page pixels to PDF units,
    // placed at the printer's gutters.
    TPagePrinter& prn = preview.Prn();
    const double sx = static_cast<double>(kProbePdfResolution) / prn.GetDotsPerInchHorz();
    const double sy = static_cast<double>(kProbePdfResolution) / prn.GetDotsPerInchVert();
    const QTransform toPdf(sx, 0, 0, sy, prn.MeasureUnitsToPixelsH(prn.GetGutterLeft()) * sx,
                           prn.MeasureUnitsToPixelsV(prn.GetGutterTop()) * sy);
    for (int n = 1; n <= prn.GetPageCount(); ++n) {
        QPicture picture;
        QPainter painter(&picture);
        ReplayPage(prn.GetPages(n), painter, toPdf);
        painter.end();
        picture.save(folder + QString("/page-%1.pic").arg(n));
    }
    std::printf("pdf %.3f %d %s\n", pdfTime, prn.GetPageCount(),
                prn.GetOrientation() == TPrinterOrientation::poLandscape ? "landscape" : "portrait");
    prn.Clear();
    return true;
}

// The probe shows no box: a rejected product is quoted.
class SilentPrompter : public Prompter {
public:
    void Message(const std::string&, const std::string&) override {}
    void Error(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
};

}  // namespace

int RunWindowProbe(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietProbeMessages);
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? argv[1] : "";
    if (!(mode == "f3" && argc == 4) && !(mode == "print" && argc == 3)) {
        std::fputs("usage: --probe f3 GRID_TEXTS WINDOW_TEXTS | --probe print FOLDER\n", stderr);
        return 2;
    }
    // The program's clock, which paces the lookup's progress.
    SystemClock clock;
    ProgramContext context;
    FrameServices services;
    services.clock = &clock;
    if (Util::ProcessSetUp(context, services, (std::filesystem::current_path() / "vellomark").string()) != 0) return 1;
    auto printing = std::make_unique<PrintWindowServices>(
        context, PrintWindowServices::Services{nullptr, &clock, nullptr}, nullptr);
    auto runModal = [](QDialog& dialog) {
        if (auto* atb = dynamic_cast<TFormATB*>(&dialog)) atb->AllOnClick();
        return int{QDialog::Accepted};
    };
    QuoteDialogs dialogs(services, context);
    // A row opens in a single-product window, whose comparison is the probe's.
    TMultiZebForm* form = nullptr;
    SilentPrompter prompter;
    SingleProductWindowLinks singleLinks;
    singleLinks.comparison = [&form](bool) { return form; };
    SingleProductWindows singleWindows({context, prompter, clock, services, *printing, dialogs},
                                       std::move(singleLinks));
    ComparisonWindowLinks links;
    links.openRow = [&singleWindows](int resultIndex) { singleWindows.OpenComparisonRow(resultIndex); };

    // The window is made on the first F3 of a session, on the category a new
    // session opens it on.
    int64_t start = MonotonicNanoseconds();
    LibraryCompanyForms forms(context);
    auto window = std::make_unique<TMultiZebForm>(context, services, *printing, dialogs,
                                                  std::move(links), nullptr, &forms, runModal);
    form = window.get();
    {
        PaintWatch watch(form, [form] { return !form->Busy() && form->sgResults->model()->rowCount() > 0; });
        form->ShowComparison();
        watch.Await();
    }
    const double f3 = MillisecondsSince(start);
    int result = 0;
    if (mode == "print") {
        result = ProbePrintout(*form, printing->Preview(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    } else {
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("f3 %.3f %d %ld %s\n", f3, form->NumProds(), usage.ru_maxrss,
                    form->cbxCategory->currentText().replace(' ', '_').toUtf8().constData());
        WriteGridTexts(*form->sgResults->model(), argv[2]);
        ProbeSingleWindow(*form, argv[3]);
    }
    std::fflush(stdout);
    singleWindows.FreeAll();
    window.reset();
    printing.reset();
    Util::ProcessTearDown(context);
    return result;
}
