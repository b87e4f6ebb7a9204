#pragma once
// The table rating dialog's rules: which controls a percentage or a flat
// extra shows, the amount typed, and the rounding letter handed to the engine.

#include <optional>
#include <string>

struct TableRatingLook {
    std::string amountLabel;   // "Percentage to add " or "Flat extra to add"
    bool percentSign = true;   // "%"
    bool dollarSign = false;   // "$"
    bool tableName = true;     // "Rating Table Name"
    bool appliesToWaiver = true;
    bool years = false;        // "Years flat extra applies"
};

TableRatingLook TableRatingLookFor(bool flatExtra);

// The amount typed; nothing for a text that is no number ("Valid number
// needed").
std::optional<double> ReadTableRatingAmount(const std::string& text);

// 'D' for "Down", 'U' for "Up", else 'N'.
char TableRatingRounding(bool up, bool down);

// The rating the dialog was accepted with: what the engine quotes with and
// the printout names.
struct TableRatingTerms {
    bool percentage = true;   // else a flat extra
    double amount = 0;        // percent, or dollars
    bool usePremium = true;   // applies to the premium, else to the rate per thousand
    char rounding = 'N';
    int years = 99;           // of a flat extra
    bool waiver = false;      // applies to the waiver
    std::string tableName;    // Windows-1252
};
