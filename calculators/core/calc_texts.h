#pragma once
// The number texts of the calculators: amounts read from their boxes as the
// frame reads stored amounts (commas ignored, capped at 99,999,999.99), and
// rates in the "05.00" form. Amounts show as MoneyText::Amount at two
// decimals ("out of range" for no number), in tables MoneyText::Bracketed.

#include <optional>
#include <string>

namespace CalcText {

// The largest amount the calculators' solvers take.
inline constexpr double HighestAmount = 99999999.99;

// 6 shows as "06.00".
std::string Rate(double value);
// A box's amount; text that is no number counts as 0.
double ReadAmount(const std::string& text);
// A rate edit's number, or nothing when the text is no number.
std::optional<double> ReadRate(const std::string& text);

// The amount a box shows, whole and with its sign (empty is 0), or nothing
// when the text is no number. Commas may only stand between groups of
// thousands: "9,99" could mean 9.99 as well as 999, and is no number.
std::optional<double> ShownAmount(const std::string& text);

// What an amount box takes: amounts from 0 up to its highest, with cents or
// whole ("." refused).
struct AmountLimit {
    double highest = HighestAmount;
    bool cents = true;
    // The amount is stored in a 4-byte floating field, which holds whole
    // amounts past 16,777,216 only in steps: one it would store as another
    // is refused.
    bool storedAsSingle = false;
    // The highest as the box writes amounts, "99,999,999.99" or "99,999,999".
    std::string HighestText() const;
};
// Why an amount typed into the box named field is refused: no number, below
// zero (the calculators read a negative amount as 0), more than the highest
// (read capped, or too long for the box), cents in a box of whole amounts, or
// an amount its field would store as another. Nothing when it is taken.
std::optional<std::string> AmountRefusal(const std::string& field, const std::string& text,
                                         const AmountLimit& limit = {});
// A box's amount as the calculators show amounts, "740,000.00", or whole,
// "740,000"; a text that is no number stays as it is.
std::string GroupedAmount(const std::string& text, bool cents = true);

}  // namespace CalcText
