#pragma once
// An amount box of the calculators being edited: its text from when it was
// entered, so that leaving it with a text the calculators refuse gives that
// text back rather than keeping what was typed.

#include <optional>
#include <string>

class AmountBoxEntry {
public:
    struct Refusal {
        std::string message;
        // The box's text from entering; nothing when it was not seen entered.
        std::optional<std::string> earlier;
    };

    // Entering box number `box`, which shows `text`.
    void Enter(int box, std::string text);
    // Leaving box number `box`, called `field` in messages, with the text it
    // shows: nothing when the text is taken, else why not and what to give
    // back. A text unchanged since entering (a result below zero or past the
    // limit, say) is no entry of the user's and is taken. A box read floored
    // at zero refuses a negative amount.
    std::optional<Refusal> Leave(int box, const std::string& field, const std::string& shown,
                                 bool negativeRefused = false);

private:
    struct Entered {
        int box;
        std::string text;
    };
    std::optional<Entered> entered_;
};
