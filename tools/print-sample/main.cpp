// Writes the sample printout as PDF files, and with --print sends it to the
// desktop's printer as two collated copies. Run with QT_QPA_PLATFORM=offscreen
// where no screen exists.
//
//   vellomark-print-sample FOLDER [--print]
//     FOLDER/sample.pdf            three portrait letter pages
//     FOLDER/sample-landscape.pdf  one landscape letter page
//
//   vellomark-print-sample --preview [--screenshot FOLDER]
//     shows the sample in the print preview window; with --screenshot saves
//     FOLDER/preview-fit-width-page1.png and FOLDER/preview-200-page2.png
//     (and the margins dialog as FOLDER/margins.png)
//     and prints how long page turns and zoom changes take to repaint
//
//   vellomark-print-sample --report FOLDER [ARCHIVE] [--print] [--screenshot]
//     FOLDER/report.pdf  three pages through the text layer, the third the
//                        guide page of ARCHIVE (default compinf.arc); prints
//                        how long a dense page's render and a 50-page report
//                        with its PDF take; --print also prints it,
//                        --screenshot saves FOLDER/report-preview.png

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "frame/core/program_context.h"
#include "print/windows/margin_form.h"
#include "print/windows/page_preview.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/page_printer.h"
#include "print/windows/print_preview.h"
#include "print/windows/qt_print_dialogs.h"
#include "print/pages/print_progress_dialog.h"
#include "print/pages/qt_printer_device.h"
#include "tools/print-sample/report_document.h"
#include "tools/print-sample/sample_document.h"

namespace {

// A page as full as printouts get: every line of the printable area written
// edge to edge in the 8-point face.
void WriteDensePages(TPagePrinter& printer, int pages) {
    printer.SetOrientation(TPrinterOrientation::poPortrait);
    printer.BeginDoc();
    QFont font = printer.Font();
    font.setPointSizeF(8);
    printer.SetFont(font);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) printer.NewPage();
        while (printer.GetPageNumber() == page) {
            std::string line;
            for (int i = 0; line.size() < 130; ++i) line += "Term 20 " + std::to_string(1000 + i * 37) + ".00 ";
            printer.WriteLine(line.substr(0, 130));
        }
    }
    printer.EndDoc();
}

// Milliseconds a synchronous repaint of the preview takes after change(), best of the runs.
double RepaintMs(TPrintPreview& window, const std::function<void(int)>& change, int runs) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        change(run);
        window.Preview().viewport()->repaint();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void Choose(TPrintPreview& window, const char* zoom) {
    window.ZoomCombo().setCurrentText(zoom);
    window.ApplyZoomChoice();
    QApplication::processEvents();
}

int Preview(int argc, char** argv) {
    std::string folder;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0) folder = argv[i + 1];
    QtPrinterDevice device;
    QtPrintDialogs dialogs(device);
    DialogPrintProgressFactory progress;
    ProgramContext context;
    TPrintPreview window(device, dialogs, context, {}, &progress);
    dialogs.SetParent(&window);
    window.Model().PrinterText = "Windows Printer: " + (device.HasPrinter() ? device.PrinterName() : "none");
    WriteSampleDocument(window.Prn());
    window.PrepareForShow();
    if (folder.empty()) return window.exec() == QDialog::Accepted ? 0 : 0;

    window.show();
    QApplication::processEvents();
    Choose(window, "Fit To Width");
    window.grab().save(QString::fromStdString(folder + "/preview-fit-width-page1.png"));
    window.NextPage();
    Choose(window, "200%");
    window.grab().save(QString::fromStdString(folder + "/preview-200-page2.png"));
    // The margins dialog over the same recorder, a logo width entered.
    IniPick12StyleEditor style("");
    style.SetPortrait(true);
    TMarginForm margins(window.Prn(), nullptr, &style, context);
    margins.show();
    margins.Edit(MarginEdit::TopLeft).setText("1.5");
    margins.Model().SetText(MarginEdit::TopLeft, "1.5");
    margins.ShowModel();
    QApplication::processEvents();
    margins.grab().save(QString::fromStdString(folder + "/margins.png"));
    margins.hide();
    std::printf("wrote %s/preview-fit-width-page1.png, %s/preview-200-page2.png and %s/margins.png\n",
                folder.c_str(), folder.c_str(), folder.c_str());

    WriteDensePages(window.Prn(), 4);
    Choose(window, "Fit To Width");
    const double turn = RepaintMs(window, [&](int run) { window.Preview().Model().SetPageNumber(1 + run % 4); }, 20);
    const double zoom = RepaintMs(window, [&](int run) {
        Choose(window, run % 2 ? "Fit To Width" : "75%");
    }, 20);
    std::printf("dense page at fit to width (zoom %d%%): page turn %.1f ms, zoom change %.1f ms\n",
                window.Preview().Model().GetZoomPercent(), turn, zoom);
    return 0;
}

int Report(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s --report FOLDER [ARCHIVE] [--print] [--screenshot]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2];
    std::string archive = "compinf.arc";
    bool print = false, screenshot = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0) {
            print = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            screenshot = true;
        } else {
            archive = argv[i];
        }
    }
    QtPrinterDevice device;
    QtPrintDialogs dialogs(device);
    DialogPrintProgressFactory progress;
    ProgramContext context;
    TPrintPreview window(device, dialogs, context, {}, &progress);
    TPagePrinter& printer = window.Prn();
    printer.SetTitle("Vellomark report");
    printer.SetShowProgress(false);
    printer.SetMarginLeft(0.5);
    printer.SetMarginRight(0.5);
    printer.SetMarginTop(0.5);
    printer.SetMarginBottom(0.5);
    WriteTextReport(printer, archive);
    printer.PrntToPdf = true;
    printer.SetFileName(folder + "/report.pdf");
    printer.Print();
    std::printf("wrote %s/report.pdf (%d pages)\n", folder.c_str(), printer.GetPageCount());
    if (print) {
        printer.PrntToPdf = false;
        printer.Print();
        printer.PrntToPdf = true;
    }
    if (screenshot) {
        dialogs.SetParent(&window);
        window.PrepareForShow();
        window.show();
        QApplication::processEvents();
        Choose(window, "Fit To Width");
        window.grab().save(QString::fromStdString(folder + "/report-preview.png"));
        std::printf("wrote %s/report-preview.png\n", folder.c_str());
    }
    const double densePage = WriteDenseTextReport(printer, 1);
    QElapsedTimer timer;
    timer.start();
    WriteDenseTextReport(printer, 50);
    printer.SetFileName(folder + "/report-50.pdf");
    printer.Print();
    std::printf("dense page render %.1f ms; 50 dense pages with their PDF %.2f s\n", densePage,
                timer.nsecsElapsed() / 1e9);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--report") == 0) {
        try {
            return Report(argc, argv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (argc > 1 && std::strcmp(argv[1], "--preview") == 0) {
        try {
            return Preview(argc, argv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--print]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    bool print = argc > 2 && std::strcmp(argv[2], "--print") == 0;
    try {
        QtPrinterDevice device;
        DialogPrintProgressFactory progress;
        TPagePrinter printer(device, &progress);
        printer.SetTitle("Vellomark sample");
        std::printf("printer: %s%s\n", device.HasPrinter() ? device.PrinterName().c_str() : "none",
                    printer.UsingFallbackMetrics() ? " (fixed letter page)" : "");

        WriteSampleDocument(printer);
        printer.PrntToPdf = true;
        printer.SetFileName(folder + "/sample.pdf");
        printer.Print();
        if (print) {
            printer.PrntToPdf = false;
            printer.SetCopies(2);
            printer.SetCollate(true);
            printer.Print();
            printer.SetCopies(1);
            printer.PrntToPdf = true;
        }
        WriteSampleLandscape(printer);
        printer.SetFileName(folder + "/sample-landscape.pdf");
        printer.Print();
        std::printf("wrote %s/sample.pdf and %s/sample-landscape.pdf\n", folder.c_str(), folder.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
