#pragma once
// What the client window's face amount field does with its keys: the text
// keeps the form "99,999,999" (at most 10 characters); in overwrite mode, the
// default, one character after the caret is selected before a digit arrives
// so that the digit replaces it; Insert switches to insert typing.

#include <string>

struct FaceFieldState {
    std::string text;
    int selStart = 0;  // the caret
    int selLength = 0;
};

class FaceAmountField {
public:
    static constexpr int MaxLength = 10;
    enum class Key { Digit, Insert, Left, Right, Backspace, Other };

    bool InsertMode() const { return insert_; }
    void SetInsertMode(bool insert) { insert_ = insert; }

    // A typed character: digits and Backspace pass, a blank becomes '0' (or
    // is dropped in a full field); anything else gives 0 (refused).
    static char FilterTyped(char c, const std::string& text);
    // A key going down, before the typed character (if any) replaces the selection.
    void KeyDown(FaceFieldState& state, Key key);
    // Re-normalises the text with the caret carried along; true when the text changed.
    static bool Refresh(FaceFieldState& state);

private:
    bool insert_ = false;
};

// The stored form of a shown face amount: "NN,NNN,NNN", zero for an empty
// text or one below 1; a longer text keeps its last 8 digits.
std::string FaceAmountToStore(const std::string& shown);
