/*
 * Sets the labels and fields for a percentage or a flat extra, turns the typed text into a number
 * and the two rounding choices into one letter.
 */
#include "quote/single/table_rating_choice.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

TableRatingLook TableRatingLookFor(bool flatExtra) {
    TableRatingLook look;
    if (flatExtra) {
        look.amountLabel = "Flat extra to add";
        look.percentSign = false;
        look.dollarSign = true;
        look.tableName = false;
        look.appliesToWaiver = false;
        look.years = true;
    } else {
        // A new look already holds the percentage's flags.
        look.amountLabel = "Percentage to add ";
    }
    return look;
}

std::optional<double> ReadTableRatingAmount(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    const std::string trimmed = text.substr(first, last - first + 1);
    // strtod sets errno only on failure, so an old value is cleared first or a good number could
    // be refused as out of range.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    // Only plain decimal numbers: no hexadecimal or exponent forms.
    for (char c : trimmed)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')) return std::nullopt;
    return value;
}

// Down wins when both are set.
char TableRatingRounding(bool up, bool down) { return down ? 'D' : up ? 'U' : 'N'; }
