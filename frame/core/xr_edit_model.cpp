/*
 * Keeps one character selected in overwrite mode, so that the next one typed replaces it. KeyDown
 * records the text, and Changed compares against that record to tell a real edit from a
 * notification with the same text.
 */
#include "frame/core/xr_edit_model.h"

void XREditModel::Enter(EditSelection& selection) const { selection = {0, 1}; }

bool XREditModel::KeyDown(const std::u16string& text, EditSelection& selection, Key key) {
    fstring_ = text;
    const int length = static_cast<int>(text.size());
    if (key == Key::Insert) {
        insert_ = !insert_;
        selection.length = insert_ ? 0 : 1;
        return true;
    }
    // In insert mode the other keys are left to the edit itself.
    if (insert_) return false;
    switch (key) {
        case Key::Home:
            selection = {0, 1};
            return true;
        case Key::Left:
            selection = {selection.start > 0 ? selection.start - 1 : 0, 1};
            return true;
        case Key::Right:
            // Already at the end, so the key is not consumed.
            if (selection.start >= length) return false;
            selection = {selection.start + 1, 1};
            return true;
        default:
            return false;
    }
}

void XREditModel::KeyPress(EditSelection& selection) const { selection.length = insert_ ? 0 : 1; }

void XREditModel::Changed(const std::u16string& text, EditSelection& selection) {
    if (text == fstring_ || insert_) return;
    fstring_ = text;
    selection.length = 1;
}
