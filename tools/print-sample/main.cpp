// Writes the sample printout as PDF files, and with --print sends it to the
// desktop's printer as two collated copies. Run with QT_QPA_PLATFORM=offscreen
// where no screen exists.
//
//   vellomark-print-sample FOLDER [--print]
//     FOLDER/sample.pdf            three portrait letter pages
//     FOLDER/sample-landscape.pdf  one landscape letter page

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "print/page_printer.h"
#include "print/print_progress_dialog.h"
#include "print/qt_printer_device.h"
#include "tools/print-sample/sample_document.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
