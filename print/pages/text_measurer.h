#pragma once
// Text widths on the printed page, in printer pixels. The real measurer asks
// the font's metrics at the printer's resolution, hinting and kerning off, so
// a measured width is what the PDF and the printer draw; tests pass a fixed
// pitch instead.

#include <QFont>
#include <QString>

#include <memory>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual void SetResolution(int dpiX, int dpiY) = 0;
    virtual double Width(const QFont& font, const QString& text) = 0;
    virtual double Ascent(const QFont& font) = 0;
    // Height of a line of text; measurers that know only the ascent add a quarter.
    virtual double Height(const QFont& font) { return Ascent(font) * 1.25; }
};

std::unique_ptr<TextMeasurer> MakeDeviceTextMeasurer();
