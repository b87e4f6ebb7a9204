/*
 * Keeps a face amount well formed while it is typed. KeyDown sets the caret and selection before
 * the control applies the key, and Refresh restores the commas afterwards; both go through
 * Normalise. FaceAmountToStore turns the shown text into the stored form.
 */
#include "quote/client/face_amount_field.h"

#include <cstdlib>

#include "engine/base/money_text.h"
#include "frame/core/text_routines.h"

namespace {

// The caret is clamped last, because the removals can leave it beyond the shortened text.
void Normalise(std::string& text, int& caret) {
    Util::RemoveCommas(text, caret);
    Util::InsertCommas(text, caret);
    Util::RemoveLZeros(text, caret);
    if (caret > static_cast<int>(text.size())) caret = static_cast<int>(text.size());
    if (caret < 0) caret = 0;
}

}  // namespace

char FaceAmountField::FilterTyped(char c, const std::string& text) {
    if (c >= '0' && c <= '9') return c;
    if (c == '\b') return c;
    if (c == ' ') return static_cast<int>(text.size()) >= MaxLength ? 0 : '0';
    return 0;
}

void FaceAmountField::KeyDown(FaceFieldState& state, Key key) {
    const int size = static_cast<int>(state.text.size());
    int& caret = state.selStart;
    switch (key) {
        case Key::Digit: {
            const bool full = size >= MaxLength;
            // A full field falls through to overwriting even in insert mode.
            if (insert_ && !full) {
                state.selLength = 0;
                return;
            }
            // At the end of a full field the last digit is replaced: in "12,345,678" caret 10
            // becomes 9 and the 8 is selected.
            if (full && caret >= size) caret = size - 1;
            state.selLength = 0;
            Normalise(state.text, caret);
            if (state.text == "0") {
                state.text.clear();
                caret = 0;
            }
            // As the refresh does: a digit never lands on a comma.
            if (caret < static_cast<int>(state.text.size()) && state.text[static_cast<size_t>(caret)] == ',') ++caret;
            // At the end of the text nothing is selected, so the digit is appended.
            state.selLength = caret < static_cast<int>(state.text.size()) ? 1 : 0;
            return;
        }
        case Key::Insert:
            insert_ = !insert_;
            return;
        case Key::Right:
            // Steps onto the comma so that the key's own move then passes it.
            if (caret + 1 < size && state.text[static_cast<size_t>(caret + 1)] == ',') ++caret;
            return;
        case Key::Left:
        case Key::Backspace:
            // Steps before the comma, so Backspace takes the digit left of it: in "1,234" caret 2
            // becomes 1.
            if (caret > 0 && caret <= size && state.text[static_cast<size_t>(caret - 1)] == ',') --caret;
            return;
        case Key::Other:
            return;
    }
}

bool FaceAmountField::Refresh(FaceFieldState& state) {
    std::string text = state.text;
    int caret = state.selStart;
    Normalise(text, caret);
    const bool changed = text != state.text;
    if (changed) {
        state.text = text;
        state.selStart = caret > 0 ? caret : 0;
        state.selLength = 0;
    }
    // Done for unchanged text too, and not reported in the result.
    if (state.selStart < static_cast<int>(state.text.size()) && state.text[static_cast<size_t>(state.selStart)] == ',')
        ++state.selStart;
    return changed;
}

std::string FaceAmountToStore(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c != ',') digits += c;
    if (digits.empty() || std::strtod(digits.c_str(), nullptr) < 1) return MoneyText::FaceField(0);
    // Nine digits "123456789" are stored as 23456789.
    if (digits.size() > 8) digits.erase(0, digits.size() - 8);
    return MoneyText::FaceField(std::strtod(digits.c_str(), nullptr));
}
