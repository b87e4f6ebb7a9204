/*
 * Translates a Qt key code and its modifiers into a QuoteKey, sorting it into letters, digits,
 * function keys and a few named keys. Of the modifiers only Ctrl is carried over.
 */
#include "quote/widgets/quote_key_event.h"

QuoteKey QuoteKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    QuoteKey quoteKey;
    quoteKey.ctrl = modifiers & Qt::ControlModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        quoteKey.name = QuoteKeyName::Letter;
        // Qt numbers the letter keys in sequence and alike with or without Shift, so Key_C gives
        // 'C' in either case.
        quoteKey.value = 'A' + (key - Qt::Key_A);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        quoteKey.name = QuoteKeyName::Digit;
        quoteKey.value = '0' + (key - Qt::Key_0);
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        quoteKey.name = QuoteKeyName::Function;
        // Counts from 1: Key_F1 gives 1 and Key_F12 gives 12.
        quoteKey.value = key - Qt::Key_F1 + 1;
    } else {
        switch (key) {
            // Return is the main key, Enter the one on the keypad; both count as the same key.
            case Qt::Key_Return: case Qt::Key_Enter: quoteKey.name = QuoteKeyName::Enter; break;
            case Qt::Key_Escape: quoteKey.name = QuoteKeyName::Escape; break;
            case Qt::Key_Up: quoteKey.name = QuoteKeyName::Up; break;
            case Qt::Key_Down: quoteKey.name = QuoteKeyName::Down; break;
            case Qt::Key_Left: quoteKey.name = QuoteKeyName::Left; break;
            case Qt::Key_Right: quoteKey.name = QuoteKeyName::Right; break;
            // A modifier pressed by itself gets its own name, which keeps it apart from Other.
            case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta:
                quoteKey.name = QuoteKeyName::Modifier;
                break;
            default: quoteKey.name = QuoteKeyName::Other;
        }
    }
    return quoteKey;
}
