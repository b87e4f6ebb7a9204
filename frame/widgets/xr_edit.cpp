/*
 * Ties a QLineEdit to an XREditModel that decides where the selection goes. Each handler reads the
 * edit's selection into an EditSelection, lets the model alter it and puts it back with Select.
 */
#include "frame/widgets/xr_edit.h"

#include <QKeyEvent>

TXREdit::TXREdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TXREdit::TextChanged);
}

EditSelection TXREdit::Selection() const {
    if (hasSelectedText()) return {selectionStart(), static_cast<int>(selectedText().size())};
    return {cursorPosition(), 0};
}

void TXREdit::Select(const EditSelection& selection) {
    const int length = static_cast<int>(text().size());
    // Brings a selection inside the present text: with "abc", start 5 and length 1 become start 3
    // and length 0, a bare caret at the end.
    const int start = std::clamp(selection.start, 0, length);
    const int count = std::clamp(selection.length, 0, length - start);
    if (count > 0)
        setSelection(start, count);
    else
        setCursorPosition(start);
}

void TXREdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the base class, which would otherwise select all or place the caret.
    EditSelection selection;
    model_.Enter(selection);
    Select(selection);
}

void TXREdit::keyPressEvent(QKeyEvent* event) {
    XREditModel::Key key = XREditModel::Key::Other;
    // Keypad keys count as plain; with Shift, Ctrl or Alt a key reaches the model as Other.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain) {
        switch (event->key()) {
            case Qt::Key_Insert: key = XREditModel::Key::Insert; break;
            case Qt::Key_Home: key = XREditModel::Key::Home; break;
            case Qt::Key_Left: key = XREditModel::Key::Left; break;
            case Qt::Key_Right: key = XREditModel::Key::Right; break;
            default: break;
        }
    }
    EditSelection selection = Selection();
    const bool consumed = model_.KeyDown(text().toStdU16String(), selection, key);
    Select(selection);
    if (consumed) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    // The base class replaces what is selected, so the model's selection must be in place before
    // it inserts the character.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !isReadOnly()) {
        selection = Selection();
        model_.KeyPress(selection);
        Select(selection);
    }
    QLineEdit::keyPressEvent(event);
}

void TXREdit::TextChanged() {
    EditSelection selection = Selection();
    model_.Changed(text().toStdU16String(), selection);
    // Moving the selection emits no textChanged, so this does not call itself again.
    Select(selection);
    emit OnChange();
}
