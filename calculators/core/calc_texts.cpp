/*
 * Turns the text of amount and rate boxes into numbers, numbers back into text, and words the
 * refusal of an amount a box may not take. Two readings are kept apart. ReadAmount and ReadRate
 * give the frame's own reading, while ShownAmount uses that reading only to accept the text and
 * then parses it again, so that AmountRefusal still sees a sign or an excess over the cap.
 */
#include "calculators/core/calc_texts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/money_text.h"
#include "frame/core/text_routines.h"
#include "frame/core/trimmed_text.h"

namespace CalcText {

std::string Rate(double value) { return Util::GetMaskEditString(value); }

double ReadAmount(const std::string& text) {
    try {
        return Util::StrippedTextToDouble(text, 8);
    } catch (const ConversionError&) {
        // A typed zero and an unreadable text give the same result here; callers that must tell
        // them apart need ReadRate or ShownAmount.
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

namespace {

// Commas only between groups of three digits before the point: "1,234,567",
// "00,250,000"; a text without commas is grouped too.
bool WellGrouped(const std::string& number) {
    const size_t point = number.find('.');
    const std::string whole = number.substr(0, point);
    if (point != std::string::npos && number.find(',', point) != std::string::npos) return false;
    // The first group has one to three digits, each later one exactly three. In "9,99" the comma
    // is at 1 and the text ends at 4, so 4 - 1 - 1 = 2 digits follow and it fails.
    const size_t first = whole.find(',');
    if (first == std::string::npos) return true;
    if (first == 0 || first > 3) return false;
    for (size_t at = first; at != std::string::npos;) {
        const size_t next = whole.find(',', at + 1);
        if ((next == std::string::npos ? whole.size() : next) - at - 1 != 3) return false;
        at = next;
    }
    return true;
}

}  // namespace

std::optional<double> ShownAmount(const std::string& text) {
    // The frame's reading decides what counts as a number; the value is
    // then taken without its cap and its floor at zero.
    if (!ReadRate(text)) return std::nullopt;
    const std::string number = TrimmedWhite(text);
    // The sign would count as a digit of the first group: in "-123,456" the comma stands at 4,
    // past the three allowed.
    const bool sign = !number.empty() && (number.front() == '+' || number.front() == '-');
    if (!WellGrouped(sign ? number.substr(1) : number)) return std::nullopt;
    std::string digits;
    for (char c : number)
        if (c != ',') digits += c;
    // std::from_chars reads a leading minus but no plus.
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    double value = 0;
    if (digits.empty()) return value;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    return value;
}

std::string AmountLimit::HighestText() const { return MoneyText::Amount(highest, cents ? 2 : 0); }

std::optional<std::string> AmountRefusal(const std::string& field, const std::string& text,
                                         const AmountLimit& limit) {
    const std::string named = field + ": '" + text + "' ";
    const std::optional<double> value = ShownAmount(text);
    if (!value || (!limit.cents && text.find('.') != std::string::npos))
        return named + "is not a valid amount. Enter " + (limit.cents ? "a number" : "a whole number") +
               " such as 50,000.";
    if (*value < 0) return named + "is less than 0, the smallest amount the box takes.";
    if (*value > limit.highest)
        return named + "is more than " + limit.HighestText() + ", the largest amount the box takes.";
    // 16,777,217 becomes 16,777,216 as a float, so it is refused and the neighbours offered are
    // 16,777,216 and 16,777,218.
    if (limit.storedAsSingle && static_cast<double>(static_cast<float>(*value)) != *value) {
        // The stored amounts on either side of the one typed, within the limit.
        const float nearest = static_cast<float>(*value);
        const float below = static_cast<double>(nearest) < *value ? nearest : std::nextafter(nearest, 0.0f);
        const float above = std::nextafter(below, std::numeric_limits<float>::max());
        const std::string stored = named + "cannot be stored as typed; the nearest ";
        // With a highest of 99,999,999, typing just that gives 99,999,992 below and 100,000,000
        // above; the upper one is over the limit, so only the lower is named.
        if (static_cast<double>(above) > limit.highest)
            return stored + "amount the box stores is " + MoneyText::Amount(below, 0) + ".";
        return stored + "amounts the box stores are " + MoneyText::Amount(below, 0) + " or " +
               MoneyText::Amount(above, 0) + ".";
    }
    return std::nullopt;
}

std::string GroupedAmount(const std::string& text, bool cents) {
    const std::optional<double> value = ShownAmount(text);
    return value ? MoneyText::Amount(*value, cents ? 2 : 0) : text;
}

}  // namespace CalcText
