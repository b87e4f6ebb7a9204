#pragma once
// The number texts of the calculators: amounts read from their boxes as the
// frame reads stored amounts (commas ignored, capped at 99,999,999.99), and
// rates in the "05.00" form. Amounts show as MoneyText::Amount at two
// decimals ("out of range" for no number), in tables MoneyText::Bracketed.

#include <optional>
#include <string>

namespace CalcText {

// 6 shows as "06.00".
std::string Rate(double value);
// A box's amount; text that is no number counts as 0.
double ReadAmount(const std::string& text);
// A rate edit's number, or nothing when the text is no number.
std::optional<double> ReadRate(const std::string& text);

}  // namespace CalcText
