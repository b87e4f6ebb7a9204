#pragma once
// Engine text (Windows-1252) as the windows show it and back, and colours as
// the settings store them.

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>

#include "engine/base/text_codes.h"

inline QString Shown(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline std::string Kept(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// A stored colour is 0x00BBGGRR.
inline QColor FromStored(uint32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
