#include "calculators/core/calc_texts.h"

#include <charconv>

#include "engine/base/money_text.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"

namespace CalcText {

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

std::optional<double> ShownAmount(const std::string& text) {
    // The frame's reading decides what counts as a number; the value is
    // then taken without its cap and its floor at zero.
    if (!ReadRate(text)) return std::nullopt;
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    std::string number = TrimmedWhite(digits);
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double value = 0;
    if (number.empty()) return value;
    std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    return value;
}

std::optional<std::string> AmountRefusal(const std::string& field, const std::string& text, bool negativeRefused) {
    const std::optional<double> value = ShownAmount(text);
    if (!value || (negativeRefused && *value < 0)) return field + ": '" + text + "' is not a valid amount. Enter a number such as 50,000.";
    if (*value > HighestAmount)
        return field + ": '" + text + "' is more than " + MoneyText::Amount(HighestAmount, 2) +
               ", the largest amount the calculators take.";
    return std::nullopt;
}

std::string GroupedAmount(const std::string& text) {
    const std::optional<double> value = ShownAmount(text);
    return value ? MoneyText::Amount(*value, 2) : text;
}

}  // namespace CalcText
