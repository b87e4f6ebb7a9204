#pragma once
// The desktop's printer through QPrinter: a CUPS queue chosen by name, else the
// default one. Its page is the queue's default paper (letter when it names
// none), its printable area what the queue reports it can reach. With no queue
// at all the metrics raise EPrinter and the recorder uses its fixed page.

#include <QPainter>
#include <QString>

#include <memory>

#include "print/pages/printer_device.h"

class QPrinter;

class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(const QString& printerName = QString());
    ~QtPrinterDevice() override;

    // Switches to another queue (empty: the default one).
    void SelectPrinter(const QString& printerName);
    QPrinter& Printer() { return *printer_; }

    PrinterGeometry Geometry() const override;
    bool HasPrinter() const override { return hasPrinter_; }
    std::string PrinterName() const override;
    TPrinterOrientation Orientation() const override;
    void SetOrientation(TPrinterOrientation orientation) override;
    std::string Title() const override { return title_; }
    void SetTitle(const std::string& title) override;
    int Copies() const override;
    void SetCopies(int copies) override;

    void BeginJob() override;
    QPainter& JobCanvas() override { return painter_; }
    void NewJobPage() override;
    void EndJob() override;
    void AbortJob() override;
    bool JobOpen() const override { return painter_.isActive(); }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool hasPrinter_ = false;
    std::string title_;
};
