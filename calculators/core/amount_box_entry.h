#pragma once
// An amount box of the calculators being edited: its text from when it was
// entered, so that leaving it with a text the calculators refuse gives that
// text back rather than keeping what was typed.

#include <optional>
#include <string>

#include "calculators/core/calc_texts.h"

// What one amount box takes and how it writes what it took.
struct AmountBoxRule {
    // The box's name in messages.
    std::string field;
    CalcText::AmountLimit limit;
    // A taken amount is written grouped, "740,000.00"; a percentage stays as typed.
    bool grouped = true;

    // The text the box shows for a text it took: empty is "0".
    std::string Shown(const std::string& taken) const;
};

class AmountBoxEntry {
public:
    struct Refusal {
        std::string message;
        // The box's text from entering; nothing when it was not seen entered.
        std::optional<std::string> earlier;
    };

    // Entering box number `box`, which shows `text`.
    void Enter(int box, std::string text);
    // Leaving box number `box` with the text it shows: nothing when the text
    // is taken, else why not and what to give back. A text unchanged since
    // entering (a result below zero or past the limit, say) is no entry of
    // the user's and is taken.
    std::optional<Refusal> Leave(int box, const AmountBoxRule& rule, const std::string& shown);

private:
    struct Entered {
        int box;
        std::string text;
    };
    std::optional<Entered> entered_;
};
