/*
 * Adapts the toolkit-free text and amount-editing rules to Qt's edits, lists and grid cells. Each
 * routine turns Qt's text into Windows-1252 strings with Inside, calls the overload that works on
 * plain values, and brings the result back through Shown. CleanUpWemb works on the list directly.
 */
#include "frame/widgets/edit_box_routines.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "frame/core/amount_edit_keys.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "frame/core/text_routines.h"
#include "engine/base/text_codes.h"

namespace Util {

namespace {

std::string Inside(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

AmountKey KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_0: case Qt::Key_1: case Qt::Key_2: case Qt::Key_3: case Qt::Key_4:
        case Qt::Key_5: case Qt::Key_6: case Qt::Key_7: case Qt::Key_8: case Qt::Key_9:
            return AmountKey::Digit;
        case Qt::Key_Period: return AmountKey::FullStop;
        case Qt::Key_Comma: return AmountKey::Comma;
        case Qt::Key_Insert: return AmountKey::Insert;
        case Qt::Key_Left: return AmountKey::Left;
        case Qt::Key_Right: return AmountKey::Right;
        default: return AmountKey::Other;
    }
}

}  // namespace

void ebZeroOutInvalid(QLineEdit* edit, int width) {
    try {
        edit->setText(Shown(ebZeroOutInvalid(Inside(edit->text()), width)));
    } catch (const ConversionError& e) {
        // Conversion failed before setText ran, so the edit still holds what the user typed.
        VellomarkCallError(e.what(), 0);
    }
}

void ebGeneralKeyDown(QLineEdit* edit, bool& insertMode, const QKeyEvent& key) {
    // With nothing selected, selectionStart() is -1, so the cursor position stands in.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    EditState state{Inside(edit->text()), selStart, static_cast<int>(edit->selectedText().size())};
    ebGeneralKeyDown(state, insertMode, KeyOf(key));
    const QString text = Shown(state.text);
    // setText moves the cursor to the end and clears the undo history, so it runs only on a real
    // change and before the cursor is placed.
    if (text != edit->text()) edit->setText(text);
    if (state.selLength > 0)
        edit->setSelection(state.selStart, state.selLength);
    else
        edit->setCursorPosition(state.selStart);
}

void CleanUpWemb(QListWidget* list) {
    // Runs from the bottom up, so that removing a row does not shift those still to be visited.
    for (int row = list->count() - 1; row >= 0; --row) {
        const QString text = list->item(row)->text();
        // takeItem hands the item over to the caller, who has to delete it.
        if (text.isEmpty() || text.at(0) == QChar(26)) delete list->takeItem(row);
    }
}

int DecimalAlign(const QString& text, const QFontMetrics& metrics, const QRect& cell) {
    const TextWidth width = [&](const std::string& s) { return metrics.horizontalAdvance(Shown(s)); };
    // QRect::right() is the last pixel inside: a cell at 100 that is 50 wide gives 149, and the +
    // 1 makes it the edge, 150.
    return DecimalAlign(Inside(text), width, {cell.left(), cell.right() + 1});
}

int DecimalAlignNoDec(const QString& text, const QFontMetrics& metrics, const QRect& cell) {
    const TextWidth width = [&](const std::string& s) { return metrics.horizontalAdvance(Shown(s)); };
    return DecimalAlignNoDec(Inside(text), width, {cell.left(), cell.right() + 1});
}

}  // namespace Util
