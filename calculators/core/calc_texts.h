#pragma once
// The number texts of the calculators: amounts read from their boxes as the
// frame reads stored amounts (commas ignored, capped at 99,999,999.99), shown
// with thousands separators and two decimals, and rates in the "05.00" form.

#include <optional>
#include <string>

namespace CalcText {

// "1,234,567.89", every digit kept however large; negative amounts keep
// their sign, but one that rounds to zero shows "0.00". A value that is no
// number shows "out of range".
std::string Amount(double value);
// "(1,234.56)" for a negative amount, else Amount: never "(0.00)".
std::string TableAmount(double value);
// 6 shows as "06.00".
std::string Rate(double value);
// A box's amount; text that is no number counts as 0.
double ReadAmount(const std::string& text);
// A rate edit's number, or nothing when the text is no number.
std::optional<double> ReadRate(const std::string& text);

}  // namespace CalcText
