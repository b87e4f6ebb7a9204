#pragma once
// What a key does in the two quote windows, without widgets. The window turns
// its key event into a QuoteKey, asks here and carries the action out; keys
// for the main window go to its key handler (TMainMenuForm::FormKeyDown),
// which turns F1 to F9 into menu choices.

enum class QuoteKeyName { Letter, Digit, Enter, Escape, Up, Down, Left, Right, Modifier, Function, Other };

struct QuoteKey {
    QuoteKeyName name = QuoteKeyName::Other;
    // The upper-case letter, the digit character, or 1 to 12 for F1 to F12.
    int value = 0;
    bool ctrl = false;
};

enum class QuoteKeyAction {
    PassOn,          // the grid or control handles the key itself
    ClickShortcut,   // click the menu item whose shortcut is Ctrl with the letter
    ToComparison,    // the comparison window's key handler takes it
    FileToPick12,
    OpenRow,         // as a double click on the last selected row
    RightArrow,      // file the last selected row when the product list shows, else show it
    SelectionDown,
    SelectionUp,
    SwitchClients,   // swap the clients and quote again
    Close,
    MainWindow,      // the main window's key handler
};

// The function keys the quote windows' commands pass to the main window's key
// handler to go to another feature.
inline constexpr int Pick12WindowKey = 5;  // the Pick 12 window, after filing
inline constexpr int IacaKey = 6;          // "Go to IACA"
inline constexpr int RopAnalysisKey = 9;   // "Go to Return of Premium Analysis"

struct SingleProductKeyState {
    // The comparison window is showing and its grid can take the focus.
    bool comparisonShowing = false;
};

// TSingleZEBForm::FormKeyDown. D, H, M, N, Q and R act as Ctrl with the
// letter (annual discount, half, monthly, annual, quarterly, rate class).
QuoteKeyAction SingleProductKeyFor(const QuoteKey& key, const SingleProductKeyState& state);
// Whether the single-product window stores its company and product choice
// before the action (every key that reaches the end of its key handler).
bool SingleProductKeyStoresChoice(QuoteKeyAction action);
// TMultiZebForm::FormKeyDown.
QuoteKeyAction ComparisonKeyFor(const QuoteKey& key);
