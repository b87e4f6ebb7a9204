#pragma once
// Text widths on the printed page, in printer pixels. The real measurer asks
// the font's metrics at the printer's resolution, hinting and kerning off, so
// a measured width is what the PDF and the printer draw; tests pass a fixed
// pitch instead.

#include <QFont>
#include <QString>

#include <memory>
#include <string_view>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual void SetResolution(int dpiX, int dpiY) = 0;
    virtual double Width(const QFont& font, const QString& text) = 0;
    virtual double Ascent(const QFont& font) = 0;
    // Height of a line of text; measurers that know only the ascent add a quarter.
    virtual double Height(const QFont& font) { return Ascent(font) * 1.25; }
    // A printout's own text is Windows-1252 bytes, measured as the page draws
    // them: read as Latin-1, the ellipsis and quotes of 0x80-0x9F would be
    // control characters of no width.
    double Cp1252Width(const QFont& font, std::string_view text);
};

std::unique_ptr<TextMeasurer> MakeDeviceTextMeasurer();
