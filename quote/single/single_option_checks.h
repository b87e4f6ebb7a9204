#pragma once
// Which Options items of the single-product window are checked when it is
// made (from the quote value options' flags) and when it opens a comparison
// row (from the comparison window's own Options checks), and the client line
// of a joint quote.

#include <string>

#include "engine/base/option_set.h"
#include "quote/comparison/quote_choice.h"

struct _clientinfo;
struct TFraggle;

// The checkable items of the window's Options menu that follow another window.
struct SingleOptionChecks {
    bool annual = false;
    bool monthly = false;
    bool half = false;
    bool quarterly = false;
    bool accum = false;
    bool presentValue = false;
    bool indexes = false;
    bool waivers = false;
    bool spouse = false;
    bool multiLife = false;
};

// At creation one premium mode is checked as the options window's flags say:
// monthly, else half-yearly, else quarterly, else annual.
SingleOptionChecks InitialModeChecks(TOptionSet f3OptionsFlags);

// A comparison row: the items of the comparison's choice, as its lookup
// quoted the row; its annual-and-modal modes check the modal item instead
// of annual; its waivers give "Waivers"; its multi-life kind the multi-life
// item of the same kind.
SingleOptionChecks ChecksFromComparison(const QuoteChoice& comparison);

// What a window opened on a comparison row quotes: the comparison's checks
// taken over, "Annual Payment Discount" as the settings keep it, and both
// lives' total in a multi-life comparison.
QuoteChoice RowWindowChoice(const QuoteChoice& comparison, bool annualDiscount);
// What a comparison row is filed into Pick 12 with: the row window's choice
// in the annual premium mode, for the first client's entry.
QuoteChoice Pick12RowChoice(const QuoteChoice& comparison, bool annualDiscount);

// The client line of a joint quote: sex of the first life, both clients'
// sexes, the joint age with both ages, class of the first life, the rate-class
// text (when the life is not "all clients regular") and both clients' classes.
struct JointLineInput {
    const TFraggle* life = nullptr;
    const _clientinfo* clients = nullptr;  // two
    bool ageNearest = false;
    bool french = false;
    std::string male, female;  // PS_MALE and PS_FEMALE
    std::string rateCategory;  // the rate-class set-up's text
};
std::string JointClientLine(const JointLineInput& input);
