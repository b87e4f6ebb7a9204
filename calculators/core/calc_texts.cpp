#include "calculators/core/calc_texts.h"

#include <cmath>
#include <cstdio>

#include "frame/core/text_routines.h"

namespace CalcText {

namespace {

constexpr const char* OutOfRange = "out of range";

}  // namespace

std::string Amount(double value) {
    if (!std::isfinite(value)) return OutOfRange;
    // Every digit is kept, however wide: a field too narrow must not drop or
    // move digits. An amount rounding to zero carries no sign.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string digits = buffer;
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (digits == "0.00") return digits;
    for (int at = static_cast<int>(digits.find('.')) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

std::string TableAmount(double value) {
    const std::string text = Amount(value);
    return !text.empty() && text[0] == '-' ? "(" + text.substr(1) + ")" : text;
}

std::string Rate(double value) { return Util::GetMaskEditString(value); }

double ReadAmount(const std::string& text) {
    try {
        return Util::StrippedTextToDouble(text, 8);
    } catch (const ConversionError&) {
        return 0;
    }
}

std::optional<double> ReadRate(const std::string& text) {
    try {
        return Util::StrippedTextToDouble(text, 8);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace CalcText
