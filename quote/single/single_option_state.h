#pragma once
// The checks of the single-product window's Options menu and the option
// letter they give, as the quote reads them. The window shows these checks
// and hands each change of an item here; the rules of a chosen item (which
// other items it clears) and the engine's option set live here.

#include <array>

#include "engine/base/option_set.h"
#include "quote/single/single_option_checks.h"

// The checkable items of the Options menu.
enum class SingleOption {
    Annual,
    Monthly,
    Half,
    Quarterly,
    Accum,
    PresentValue,
    Indexes,
    Waivers,
    Spouse,
    MultiLife,
    TableRating,
    AnnualDiscount,
};
inline constexpr int SingleOptionCount = 12;

class SingleOptionState {
public:
    SingleOptionState();

    bool Checked(SingleOption item) const { return checked_[static_cast<size_t>(item)]; }
    void SetChecked(SingleOption item, bool checked) { checked_[static_cast<size_t>(item)] = checked; }
    // Either multi-life item.
    bool MultiLife() const { return Checked(SingleOption::Spouse) || Checked(SingleOption::MultiLife); }

    // The quote value option letter: N, M, H, Q (modes), W (waivers), S
    // (multi-life), A, V, I (value options).
    char Letter() const { return letter_; }
    void SetLetter(char letter) { letter_ = letter; }

    // The engine's option set for the checks. Unless a value option is
    // checked, the letter follows the checks: the mode, then waivers, then
    // multi-life.
    TOptionSet Options(bool joint, bool french);

    // An item chosen with its letter: multi-life and waivers clear the value
    // options (annual when no mode is left); a value option clears waivers
    // and multi-life and keeps annual beside it; any other item clears the
    // modes and value options but itself.
    void Choose(SingleOption item, char letter);

    // The checks another window gives (annual when no mode is among them);
    // a checked value option sets its letter.
    void Apply(const SingleOptionChecks& checks);

private:
    std::array<bool, SingleOptionCount> checked_{};
    char letter_ = 'N';
};
