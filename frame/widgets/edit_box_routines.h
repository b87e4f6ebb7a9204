#pragma once
// The shared text routines on Qt's controls: amount edit boxes, list boxes
// and grid cells. The rules themselves live in text_routines and
// amount_edit_keys.

#include <QString>

class QFontMetrics;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QRect;

namespace Util {

// The edit's text becomes "0" when it is empty, ",", "." or a zero amount.
// A text that is no number is reported with the support line and left.
void ebZeroOutInvalid(QLineEdit* edit, int width);
// Prepares a 10-character amount edit for the key before the edit handles it.
void ebGeneralKeyDown(QLineEdit* edit, bool& insertMode, const QKeyEvent& key);
// Drops the empty items and those beginning with character 26.
void CleanUpWemb(QListWidget* list);
// Left offsets in a grid cell for the cell's font (see text_routines.h).
int DecimalAlign(const QString& text, const QFontMetrics& metrics, const QRect& cell);
int DecimalAlignNoDec(const QString& text, const QFontMetrics& metrics, const QRect& cell);

}  // namespace Util
