#pragma once
// The printer the page recorder measures against and prints on: its metrics in
// its own pixels, its orientation and job title, and one print job at a time.
// The real one is QtPrinterDevice; tests pass fixed metrics and a job log.

#include <string>

class QPainter;

enum class TPrinterOrientation { poPortrait, poLandscape };

inline constexpr double kMillimetresPerInch = 25.4;

// A printer's page in its own pixels. The printable area starts offsetLeft,
// offsetTop pixels into the physical page; what the printer cannot reach around
// it are the gutters.
struct PrinterGeometry {
    int dpiX = 0;
    int dpiY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int offsetLeft = 0;
    int offsetTop = 0;
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // Throws EPrinter when no printer is installed; the recorder then falls
    // back to its fixed letter page.
    virtual PrinterGeometry Geometry() const = 0;
    virtual bool HasPrinter() const = 0;
    virtual std::string PrinterName() const = 0;

    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation orientation) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual int Copies() const = 0;
    virtual void SetCopies(int copies) = 0;

    // The print job: its canvas draws in the printer's pixels from the top-left
    // corner of the printable area. Failures throw EPrinter.
    virtual void BeginJob() = 0;
    virtual QPainter& JobCanvas() = 0;
    virtual void NewJobPage() = 0;
    virtual void EndJob() = 0;
    virtual void AbortJob() = 0;
    virtual bool JobOpen() const = 0;
};
