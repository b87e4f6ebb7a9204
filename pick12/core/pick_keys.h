#pragma once
// The Pick 12 window's keys: which option or mode each changes, and what the
// window must do next. The window forwards its key presses here.

class PickDisplayOptions;

enum class PickKeyCommand {
    None,
    OpenProduct,     // Enter: the selected product's summary
    Close,           // Esc, Home: menu choice ' ' and close
    SelectStrip,     // Down: the product strip's first row
    Batch,           // B
    Print,           // P
    MainMenu,        // F1..F7: the choice to the main window, close
    SwapColumns,     // F8: the from/to dialog
    DisplayOptions,  // F9
    DeleteAll,       // F10
};

struct PickKeyOutcome {
    PickKeyCommand command = PickKeyCommand::None;
    // The main menu choice ('1'..'7', or ' ').
    char choice = 0;
    // The results must be computed afresh (ClearResultType).
    bool recompute = false;
    bool repaint = true;
};

// The keys the table knows, independent of the toolkit.
enum class PickKey {
    Enter, Escape, Home, Down, Digit4, A, B, H, I, L, M, N, P, Q, V, W, Y, PadPlus, PadMinus,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, FullStop, Other
};

namespace PickKeys {
// yearsToPrint: 20, 40 or 60; the numeric pad's + and - step through them.
PickKeyOutcome Press(PickKey key, PickDisplayOptions& options, int& yearsToPrint);
}  // namespace PickKeys
