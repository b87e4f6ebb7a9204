/*
 * Plays a print job in memory: drawing goes to a recording device, and each finished page is
 * collected in printed. A job runs from BeginJob through drawing on JobCanvas, with NewJobPage
 * between pages, to EndJob or AbortJob; device_ and painter_ are replaced together for each page.
 * The progress window reports into its factory, so the counts and texts can still be read once the
 * window is gone. The free functions turn a recorded page into pixels and run shell commands.
 */
#include "tests/print/pages/print_test_support.h"

#include <QPainter>

#include <cstdio>
#include <sys/wait.h>

#include "print/pages/page_printer_errors.h"

PrinterGeometry FixedPrinter::Geometry() const {
    if (!installed) throw EPrinter("There is no default printer currently selected");
    PrinterGeometry g = geometry;
    // Turning the paper swaps each pair, so 2550 by 3300 becomes 3300 by 2550; the resolutions
    // stay as they are. The swap works on a copy, leaving the portrait numbers in geometry.
    if (orientation == TPrinterOrientation::poLandscape) {
        std::swap(g.physicalWidth, g.physicalHeight);
        std::swap(g.printableWidth, g.printableHeight);
        std::swap(g.offsetLeft, g.offsetTop);
    }
    return g;
}

void FixedPrinter::StartJobPage() {
    PrinterGeometry g = Geometry();
    device_ = std::make_unique<PageRecordingDevice>(g.physicalWidth, g.physicalHeight, g.dpiX, g.dpiY);
    painter_ = std::make_unique<QPainter>(device_.get());
}

void FixedPrinter::BeginJob() {
    printed.clear();
    ended = aborted = false;
    StartJobPage();
}

QPainter& FixedPrinter::JobCanvas() { return *painter_; }

void FixedPrinter::NewJobPage() {
    // The painter must finish before its page is taken and before StartJobPage replaces the device
    // under it. References from JobCanvas end here too.
    painter_->end();
    printed.push_back(device_->TakePage());
    StartJobPage();
}

void FixedPrinter::EndJob() {
    painter_->end();
    printed.push_back(device_->TakePage());
    painter_.reset();
    ended = true;
}

void FixedPrinter::AbortJob() {
    // The unfinished page is dropped, while pages completed earlier stay in printed. Resetting the
    // painter is what makes JobOpen false.
    painter_->end();
    painter_.reset();
    aborted = true;
}

std::vector<QString> FixedPrinter::PrintedTexts() const {
    std::vector<QString> texts;
    for (const RecordedPage& page : printed) texts.push_back(page.Text());
    return texts;
}

namespace {

class FakeProgress : public PrintProgress {
public:
    explicit FakeProgress(FakeProgressFactory& owner) : owner_(owner) { ++owner_.open; }
    ~FakeProgress() override { --owner_.open; }
    void Show(const std::string&) override { showing_ = true; }
    void HideCancel() override {}
    void SetStatus(const std::string& text) override { owner_.statuses.push_back(text); }
    void SetPageText(const std::string& text) override { owner_.pageTexts.push_back(text); }
    void SetMaximum(int) override {}
    void Step() override {}
    bool IsShowing() const override { return showing_; }
    void Repaint() override {}
    // Closing only hides the window; the owner's open count falls when the object is destroyed.
    void Close() override { showing_ = false; }

private:
    FakeProgressFactory& owner_;
    bool showing_ = false;
};

}  // namespace

std::unique_ptr<PrintProgress> FakeProgressFactory::Create(std::function<void()> onCancel) {
    ++created;
    cancel_ = std::move(onCancel);
    return std::make_unique<FakeProgress>(*this);
}

void FakeProgressFactory::ProcessPendingEvents() {
    ++events_;
    // Counting starts at 1, so a cancelAt of 0 presses nothing. Create does not restart the count.
    if (events_ == cancelAt && cancel_) cancel_();
}

QImage ReplayToImage(const RecordedPage& page, int dpi, double widthInches, double heightInches, int gutterLeft,
                     int gutterTop) {
    QImage image(qRound(widthInches * dpi), qRound(heightInches * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A 300 dpi page replayed at 100 dpi shrinks to a third, and a 75-pixel gutter becomes 25.
    double sx = static_cast<double>(dpi) / page.dpiX;
    double sy = static_cast<double>(dpi) / page.dpiY;
    ReplayPage(page, painter, QTransform(sx, 0, 0, sy, gutterLeft * sx, gutterTop * sy));
    painter.end();
    return image;
}

QImage Threshold(const QImage& image) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QImage out(gray.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* in = gray.constScanLine(y);
        uchar* o = out.scanLine(y);
        // Grey 127 turns black and 128 white.
        for (int x = 0; x < gray.width(); ++x) o[x] = in[x] < 128 ? 0 : 255;
    }
    return out;
}

std::string RunCommand(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int rc = pclose(pipe);
    // A command ended by a signal has no exit code and reports -1.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}
