#pragma once
// The texts above the single-product grid, in the printout's language: the
// premium mode shown, the product's renewal and conversion terms and the kind
// of a joint quote. The window shows them and the printout prints the same
// values.

#include <optional>
#include <string>

#include "engine/base/quote_records.h"

class SingleOptionState;

// A term product renews (to age 121 when its category says so) and may
// convert; a permanent one names its premium-paying years and, with waivers,
// the waiver's years or renewal age.
struct SingleProductTerms {
    std::string renewableTo;
    std::string convertibleTo;  // empty when the product does not convert
    // As the window shows them: both, separated by ", ".
    std::string Label() const;
};
SingleProductTerms ProductTermsOf(const TExtraProductInfo& info, bool toAge121, bool waivers, bool french);

// "Showing Yearly" and the other modes, the checked mode's; in English
// without its last character, and " W/Disability" with waivers.
std::string ShowingText(const SingleOptionState& checks, bool french);

// The kind of a joint quote by the record's first-to-die code; none for a
// code the engine never gives.
std::optional<std::string> FirstToDieText(char code);
