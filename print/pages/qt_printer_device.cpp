/*
 * Drives a real printer through a QPrinter, with one QPainter as the job: while the painter is
 * active a job is running. Selecting a printer builds a new QPrinter and carries orientation and
 * title over to it. A QPrinter exists even when no printer is installed, so those settings still
 * work, while Geometry and BeginJob throw EPrinter.
 */
#include "print/pages/qt_printer_device.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "engine/base/text_codes.h"
#include "print/pages/page_printer_errors.h"

QtPrinterDevice::QtPrinterDevice(const QString& printerName) { SelectPrinter(printerName); }

// A job still open is dropped, not printed, and the painter ends while the printer it draws on
// still exists.
QtPrinterDevice::~QtPrinterDevice() {
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
}

void QtPrinterDevice::SelectPrinter(const QString& printerName) {
    // The painter draws on the current QPrinter, which is destroyed below, so no switch may happen
    // during a job.
    if (painter_.isActive()) throw EPrinter("Printing in progress");
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // An unknown name, or no default printer, falls back to the first one available; a null info
    // remains only when there is none.
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    hasPrinter_ = !info.isNull();
    // Read before printer_ is replaced; on the first call there is no printer yet and portrait
    // applies.
    TPrinterOrientation orientation = printer_ ? Orientation() : TPrinterOrientation::poPortrait;
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // With full page off, the painter's origin is the corner of the printable area, as JobCanvas
    // promises.
    printer_->setFullPage(false);
    QPageSize paper = hasPrinter_ ? info.defaultPageSize() : QPageSize();
    if (!paper.isValid()) paper = QPageSize(QPageSize::Letter);
    printer_->setPageSize(paper);
    // The printable area is what the printer reaches: its minimum margins.
    QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());
    SetOrientation(orientation);
    printer_->setDocName(QString::fromStdString(Cp1252ToUtf8(title_)));
}

// Offsets are the distance from the paper's edge to the printable area. Letter paper at 600 dpi is
// 5100 x 6600 pixels; with margins of 150 all round, 4800 x 6300 are printable and both offsets
// are 150.
PrinterGeometry QtPrinterDevice::Geometry() const {
    if (!hasPrinter_) throw EPrinter("There is no default printer currently selected");
    PrinterGeometry g;
    g.dpiX = g.dpiY = printer_->resolution();
    QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    g.physicalWidth = qRound(paper.width());
    g.physicalHeight = qRound(paper.height());
    g.printableWidth = qRound(page.width());
    g.printableHeight = qRound(page.height());
    g.offsetLeft = qRound(page.left() - paper.left());
    g.offsetTop = qRound(page.top() - paper.top());
    return g;
}

std::string QtPrinterDevice::PrinterName() const { return Utf8ToCp1252(printer_->printerName().toStdString()); }

TPrinterOrientation QtPrinterDevice::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                         : TPrinterOrientation::poPortrait;
}

void QtPrinterDevice::SetOrientation(TPrinterOrientation orientation) {
    printer_->setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

void QtPrinterDevice::SetTitle(const std::string& title) {
    // Kept as well as passed on, so that SelectPrinter can give it to the next QPrinter.
    title_ = title;
    printer_->setDocName(QString::fromStdString(Cp1252ToUtf8(title)));
}

int QtPrinterDevice::Copies() const { return printer_->copyCount(); }

void QtPrinterDevice::SetCopies(int copies) { printer_->setCopyCount(copies); }

void QtPrinterDevice::BeginJob() {
    if (!hasPrinter_) throw EPrinter("There is no default printer currently selected");
    if (!painter_.begin(printer_.get())) throw EPrinter("Printer selected is not valid");
}

void QtPrinterDevice::NewJobPage() {
    if (!printer_->newPage()) throw EPrinter("Printer selected is not valid");
}

// Does nothing without an open job; ending the painter is what completes the job.
void QtPrinterDevice::EndJob() {
    if (painter_.isActive() && !painter_.end()) throw EPrinter("Printer selected is not valid");
}

void QtPrinterDevice::AbortJob() {
    if (!painter_.isActive()) return;
    // Aborting has to come first, since ending the painter would otherwise finish the job
    // normally.
    printer_->abort();
    painter_.end();
}
