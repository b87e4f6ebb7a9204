/*
 * Maps a key press to an action for each quote window by plain lookup, keeping no state of its
 * own. In the single-product function the order of the tests counts: the first match wins, and a
 * key that no test claims goes to the main window.
 */
#include "quote/commands/quote_window_keys.h"

#include <cstring>

namespace {

bool IsDigitOneToEight(const QuoteKey& key) {
    return key.name == QuoteKeyName::Digit && key.value >= '1' && key.value <= '8';
}

}  // namespace

QuoteKeyAction SingleProductKeyFor(const QuoteKey& key, const SingleProductKeyState& state) {
    using A = QuoteKeyAction;
    // The check for a nonzero value matters: strchr also finds the ending null, so a Letter with
    // value 0 would pass as a shortcut.
    if (key.name == QuoteKeyName::Letter && key.value && std::strchr("DHMNQR", key.value)) return A::ClickShortcut;
    if ((key.name == QuoteKeyName::Up || key.name == QuoteKeyName::Down) && state.comparisonShowing)
        return A::ToComparison;
    if (key.name == QuoteKeyName::Enter) return A::FileToPick12;
    if (key.name == QuoteKeyName::Function && key.value == 4) return A::SwitchClients;
    // Digits 0 and 9 fail this test and end up at the main window.
    if (key.name == QuoteKeyName::Modifier || key.name == QuoteKeyName::Right || IsDigitOneToEight(key))
        return A::PassOn;
    if (key.name == QuoteKeyName::Escape) return A::Close;
    // Up and Down without the comparison, Left and the other keys.
    return A::MainWindow;
}

bool SingleProductKeyStoresChoice(QuoteKeyAction action) {
    return action == QuoteKeyAction::Close || action == QuoteKeyAction::MainWindow;
}

QuoteKeyAction ComparisonKeyFor(const QuoteKey& key) {
    using A = QuoteKeyAction;
    switch (key.name) {
        case QuoteKeyName::Enter: return A::OpenRow;
        case QuoteKeyName::Right: return A::RightArrow;
        case QuoteKeyName::Down: return A::SelectionDown;
        case QuoteKeyName::Up: return A::SelectionUp;
        case QuoteKeyName::Escape: return A::Close;
        case QuoteKeyName::Function:
            if (key.value == 4) return A::SwitchClients;
            return A::MainWindow;
        // Left is passed on here, while the single-product window sends it to the main window.
        case QuoteKeyName::Modifier:
        case QuoteKeyName::Left: return A::PassOn;
        case QuoteKeyName::Digit:
            if (IsDigitOneToEight(key)) return A::PassOn;
            return A::MainWindow;
        default: return A::MainWindow;
    }
}
