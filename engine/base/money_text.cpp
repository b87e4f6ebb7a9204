#include "engine/base/money_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MoneyText {

namespace {

constexpr int kMaxDecimals = 30;
constexpr const char* kOutOfRange = "out of range";
// The engine's premium field holds ten places and the point.
constexpr size_t kPremiumFieldLength = 11;
constexpr const char* kEmptyFace = "00,000,000";

// printf's digits of |value|: "1234.50". A double has at most 309 whole digits.
std::string Digits(double value, int decimals) {
    char text[309 + 1 + kMaxDecimals + 1];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, kMaxDecimals), std::fabs(value));
    return text;
}

bool AnyDigitSet(const std::string& digits) { return digits.find_first_not_of("0.") != std::string::npos; }

// Separators into the first end characters of text, counted back from end;
// a leading minus never stands before a separator.
std::string Grouped(std::string text, size_t end) {
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    for (; end > first + 3; end -= 3) text.insert(end - 3, 1, ',');
    return text;
}

std::string Grouped(const std::string& text) { return Grouped(text, std::min(text.find('.'), text.size())); }

// The plain text of SignedAmount: the sign stays unless no digit is left
// once the whole part's leading zeros go, which is only a zero at no decimals.
std::string SignedPlain(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string digits = Digits(value, decimals);
    const bool signless = digits == "0";
    return (value < 0 && !signless ? "-" : "") + digits;
}

}  // namespace

std::string Amount(double value, int decimals) {
    if (!std::isfinite(value)) return kOutOfRange;
    const std::string digits = Digits(value, decimals);
    return Grouped((value < 0 && AnyDigitSet(digits) ? "-" : "") + digits);
}

std::string Dollars(double value, int decimals) {
    const std::string text = Amount(value, decimals);
    if (!std::isfinite(value)) return text;
    return text[0] == '-' ? "-$" + text.substr(1) : "$" + text;
}

std::string Bracketed(double value) {
    const std::string text = Amount(value, 2);
    return text[0] == '-' ? "(" + text.substr(1) + ")" : text;
}

std::string SignedAmount(double value, int decimals) {
    const std::string text = SignedPlain(value, decimals);
    return std::isfinite(value) ? Grouped(text) : text;
}

std::string PremiumField(double value) {
    std::string text = SignedPlain(value, 2);
    if (!std::isfinite(value)) return text;
    if (text.size() > kPremiumFieldLength) text.resize(kPremiumFieldLength);
    return Grouped(text, text.size() - 3);
}

std::string FaceField(double wholeAmount) {
    const std::string amount = SignedAmount(wholeAmount, 0);
    std::string text = kEmptyFace;
    const size_t shown = std::min(amount.size(), text.size());
    text.replace(text.size() - shown, shown, amount, amount.size() - shown, shown);
    return text;
}

}  // namespace MoneyText
