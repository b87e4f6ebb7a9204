#pragma once
// Stand-ins for the desktop in the print tests: a printer with fixed metrics
// whose job records the pages it is sent, a fixed-pitch measurer, a progress
// window that presses Cancel on a chosen page, and image helpers.

#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "print/pages/page_recording_device.h"
#include "print/pages/print_progress.h"
#include "print/pages/printer_device.h"
#include "print/pages/text_measurer.h"

// The texts of a recorded page, in the order they were drawn.
inline std::vector<PageText> TextsOf(const RecordedPage& page) {
    std::vector<PageText> out;
    for (const PageItem& item : page.items) {
        if (const PageText* t = std::get_if<PageText>(&item)) out.push_back(*t);
    }
    return out;
}

// Letter at 300 pixels per inch with quarter-inch gutters, unless changed.
class FixedPrinter : public PrinterDevice {
public:
    PrinterGeometry geometry{300, 300, 2550, 3300, 2400, 3150, 75, 75};
    bool installed = true;
    TPrinterOrientation orientation = TPrinterOrientation::poPortrait;
    std::string title = "Test";
    int copies = 7;

    // What the job received: one page per printed page, and how it ended.
    std::vector<RecordedPage> printed;
    bool ended = false;
    bool aborted = false;

    PrinterGeometry Geometry() const override;
    bool HasPrinter() const override { return installed; }
    std::string PrinterName() const override { return "Fixed"; }
    TPrinterOrientation Orientation() const override { return orientation; }
    void SetOrientation(TPrinterOrientation o) override { orientation = o; }
    std::string Title() const override { return title; }
    void SetTitle(const std::string& t) override { title = t; }
    int Copies() const override { return copies; }
    void SetCopies(int c) override { copies = c; }
    void BeginJob() override;
    QPainter& JobCanvas() override;
    void NewJobPage() override;
    void EndJob() override;
    void AbortJob() override;
    bool JobOpen() const override { return painter_ != nullptr; }
    // The first text run of each printed page.
    std::vector<QString> PrintedTexts() const;

private:
    void StartJobPage();
    std::unique_ptr<PageRecordingDevice> device_;
    std::unique_ptr<QPainter> painter_;
};

// Every character `pitch` pixels wide; the ascent a fixed 30 pixels.
class FixedPitchMeasurer : public TextMeasurer {
public:
    explicit FixedPitchMeasurer(double pitch = 25) : pitch_(pitch) {}
    void SetResolution(int, int) override {}
    double Width(const QFont&, const QString& text) override { return pitch_ * text.size(); }
    double Ascent(const QFont&) override { return 30; }

private:
    double pitch_;
};

// Records what the window would show; presses Cancel when asked for events
// before the page numbered cancelAt (1 = first page sent).
class FakeProgressFactory : public PrintProgressFactory {
public:
    int cancelAt = 0;
    std::vector<std::string> pageTexts;
    std::vector<std::string> statuses;
    int created = 0;
    int open = 0;  // windows not yet gone

    std::unique_ptr<PrintProgress> Create(std::function<void()> onCancel) override;
    void ProcessPendingEvents() override;

private:
    std::function<void()> cancel_;
    int events_ = 0;
};

// The page replayed onto a white image at `dpi`, placed at the gutters (printer
// pixels) like a PDF or printed page of widthInches by heightInches.
QImage ReplayToImage(const RecordedPage& page, int dpi, double widthInches, double heightInches, int gutterLeft,
                     int gutterTop);
// Black where a pixel is darker than mid-grey.
QImage Threshold(const QImage& image);
// Runs a command; its standard output.
std::string RunCommand(const std::string& command, int* status = nullptr);
