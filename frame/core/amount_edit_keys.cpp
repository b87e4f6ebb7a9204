/*
 * Prepares an amount edit's text, caret and selection just before the edit handles a key itself.
 * Character keys go through PrepareForCharacter; Insert flips the caller's mode, and the arrows
 * only nudge the caret past commas.
 */
#include "frame/core/amount_edit_keys.h"

#include <algorithm>

#include "frame/core/text_routines.h"

namespace Util {

namespace {

constexpr int FullLength = 10;

void PrepareForCharacter(EditState& edit, bool insertMode, AmountKey key) {
    std::string& text = edit.text;
    int caret = std::clamp(edit.selStart, 0, static_cast<int>(text.size()));
    // A full text has no room to insert, so it is overwritten in either mode.
    if (!insertMode || text.size() >= FullLength) {
        // After the tenth character, step back so that the last one is replaced.
        if (caret == FullLength && text.size() == FullLength) --caret;
        edit.selLength = 0;
        bool removed = false;
        // Typing on a comma cuts the rest: "12,345" with the caret at 2 becomes "12".
        if (key == AmountKey::FullStop || (caret < static_cast<int>(text.size()) && text[caret] == ',')) {
            removed = caret < static_cast<int>(text.size());
            text.erase(static_cast<size_t>(caret));
        }
        RemoveLZeros(text, caret);
        if (text == "0") text.clear();
        // Dropping zeros may have shortened the text below the caret.
        caret = std::clamp(caret, 0, static_cast<int>(text.size()));
        edit.selStart = caret;
        edit.selLength = removed ? 0 : std::min(1, static_cast<int>(text.size()) - caret);
        return;
    }
    if (key == AmountKey::FullStop) text.erase(static_cast<size_t>(caret));
    edit.selStart = caret;
    edit.selLength = 0;
}

}  // namespace

void ebGeneralKeyDown(EditState& edit, bool& insertMode, AmountKey key) {
    const std::string& text = edit.text;
    const int caret = edit.selStart;
    switch (key) {
        case AmountKey::Digit:
        case AmountKey::FullStop:
        case AmountKey::Comma:
            PrepareForCharacter(edit, insertMode, key);
            break;
        case AmountKey::Insert:
            insertMode = !insertMode;
            break;
        case AmountKey::Right:
            // In "12,345" the caret goes from 1 to 2 here, then the edit's own move takes it to 3.
            if (caret >= 0 && caret + 1 < static_cast<int>(text.size()) && text[caret + 1] == ',') ++edit.selStart;
            break;
        case AmountKey::Left:
            if (caret >= 1 && caret <= static_cast<int>(text.size()) && text[caret - 1] == ',') --edit.selStart;
            break;
        case AmountKey::Other:
            break;
    }
}

}  // namespace Util
