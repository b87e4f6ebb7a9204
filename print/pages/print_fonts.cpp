/*
 * Replaces font families by fixed substitutes and builds the fonts that pages are measured and
 * drawn with. Both PrintFont overloads end in the same settings, so a font made from a name equals
 * one converted from a QFont.
 */
#include "print/pages/print_fonts.h"

#include <array>

namespace {

struct FontMapping {
    const char* family;
    const char* printed;
};

// The metric-compatible substitutes shipped in fonts-liberation.
constexpr std::array<FontMapping, 8> kFontMappings{{
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
}};

}  // namespace

// Whole names are compared, ignoring case: "arial" is mapped, "Arial Narrow" is returned
// unchanged.
QString PrintFontFamily(const QString& family) {
    for (const FontMapping& m : kFontMappings) {
        if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0) return QString::fromLatin1(m.printed);
    }
    return family;
}

// Applying this twice changes nothing more, since no substitute is itself a key in the table; the
// recording engine relies on that when it compares fonts.
QFont PrintFont(const QFont& font) {
    QFont printed(font);
    QString family = PrintFontFamily(font.family());
    if (family != font.family()) printed.setFamily(family);
    printed.setHintingPreference(QFont::PreferNoHinting);
    printed.setKerning(false);
    printed.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoSubpixelAntialias));
    return printed;
}

QFont PrintFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return PrintFont(font);
}
