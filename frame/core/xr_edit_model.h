#pragma once
// What TXREdit does with its keys: in overwrite mode one character is always
// selected, so typing replaces the text character by character; Insert
// switches to ordinary insert typing and back.

#include <string>

struct EditSelection {
    int start = 0;
    int length = 0;
};

class XREditModel {
public:
    enum class Key { Insert, Home, Left, Right, Other };

    // False is the overwrite mode.
    bool Insert() const { return insert_; }
    void SetInsert(bool insert) { insert_ = insert; }

    // Entering the control: the first character is selected.
    void Enter(EditSelection& selection) const;
    // A key going down over text; true when the key is consumed.
    bool KeyDown(const std::u16string& text, EditSelection& selection, Key key);
    // A character about to be typed: it replaces one character in overwrite mode.
    void KeyPress(EditSelection& selection) const;
    // The text has changed; in overwrite mode the next character is selected.
    void Changed(const std::u16string& text, EditSelection& selection);

private:
    bool insert_ = false;
    std::u16string fstring_;  // the text when the last key went down
};
