/*
 * Measures text with Qt font metrics built on a one-pixel recording device that serves to carry
 * the printer's resolution. Width, Ascent and Height go through MetricsOf, which keeps the metrics
 * of the last font; without an earlier SetResolution it measures at 300 dpi.
 */
#include "print/pages/text_measurer.h"

#include <QFontMetricsF>

#include <optional>

#include "engine/base/text_codes.h"
#include "print/pages/page_recording_device.h"
#include "print/pages/print_fonts.h"

namespace {

class DeviceTextMeasurer : public TextMeasurer {
public:
    void SetResolution(int dpiX, int dpiY) override {
        if (device_ && device_->logicalDpiX() == dpiX && device_->logicalDpiY() == dpiY) return;
        // The kept metrics belong to the old device; without the reset the same font would go on
        // being measured at the old resolution.
        metrics_.reset();
        device_ = std::make_unique<PageRecordingDevice>(1, 1, dpiX, dpiY);
    }
    double Width(const QFont& font, const QString& text) override { return MetricsOf(font).horizontalAdvance(text); }
    double Ascent(const QFont& font) override { return MetricsOf(font).ascent(); }
    double Height(const QFont& font) override { return MetricsOf(font).height(); }

private:
    // Writers measure one font many times in a row; its metrics are kept.
    const QFontMetricsF& MetricsOf(const QFont& font) {
        if (!device_) SetResolution(300, 300);
        // The key is the caller's font, not the PrintFont made from it.
        if (!metrics_ || !(font == font_)) {
            font_ = font;
            metrics_.emplace(PrintFont(font), device_.get());
        }
        return *metrics_;
    }

    std::unique_ptr<PageRecordingDevice> device_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
};

}  // namespace

std::unique_ptr<TextMeasurer> MakeDeviceTextMeasurer() { return std::make_unique<DeviceTextMeasurer>(); }

double TextMeasurer::Cp1252Width(const QFont& font, std::string_view text) {
    return Width(font, QString::fromStdString(Cp1252ToUtf8(text)));
}
