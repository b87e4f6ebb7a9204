#pragma once
// The key-down handling of the 10-character face amount edits ("NN,NNN,NNN"):
// overwrite typing over one selected character, a full stop that cuts the
// cents, leading zeros dropped, and arrows that step over the commas.

#include <string>

namespace Util {

// What the edit holds when a key goes down; the caret is the selection start.
struct EditState {
    std::string text;
    int selStart = 0;
    int selLength = 0;
};

enum class AmountKey { Digit, FullStop, Comma, Insert, Left, Right, Other };

// Changes the edit for the key before the edit's own handling runs (the typed
// character still arrives and replaces the selection); the Insert key toggles
// insertMode.
void ebGeneralKeyDown(EditState& edit, bool& insertMode, AmountKey key);

}  // namespace Util
