#pragma once
// The fonts printouts name, mapped by our own table onto the Liberation fonts,
// so that what is measured on the page is what the PDF and the printer draw,
// whatever the desktop's font set-up. Hinting and kerning are off for the same
// reason: widths then scale exactly with the resolution.

#include <QFont>
#include <QString>

// The family a printout's family stands for ("Courier New" -> "Liberation Mono");
// families the table does not know stay as they are.
QString PrintFontFamily(const QString& family);

// The font as pages record and draw it: family mapped, no hinting, no kerning.
QFont PrintFont(const QFont& font);

// A printout font by name, point size and weight.
QFont PrintFont(const QString& family, double points, bool bold = false, bool italic = false);
