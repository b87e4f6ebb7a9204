/*
 * Writes a pattern and its arguments out as text. PrintFormat walks the pattern once, fills a
 * Conversion from each sequence it recognises and hands it to Convert with the next argument.
 * Convert looks at the argument's type before the conversion letter, and Padded brings the result
 * to its width. Arguments go straight to the output and are not scanned again.
 */
#include "quote/printouts/print_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/money_text.h"

namespace {

constexpr int kMaxDecimals = 20;

struct Conversion {
    bool left = false;
    int width = 0;
    // -1 means the pattern gave no precision: numbers then take two decimals and a text is not
    // cut.
    int precision = -1;
    char conversion = 0;
};

std::string Padded(const std::string& text, const Conversion& conv) {
    // A text that fills the width or exceeds it is returned whole, so a long figure shifts what
    // follows instead of losing digits.
    if (static_cast<int>(text.size()) >= conv.width) return text;
    std::string pad(static_cast<size_t>(conv.width) - text.size(), ' ');
    return conv.left ? text + pad : pad + text;
}

std::string Fixed(double value, int decimals) {
    // Room for the largest double with the most decimals a pattern may ask.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(decimals, kMaxDecimals), value);
    return buffer;
}

double AsNumber(const PrintArg& arg) {
    if (const double* d = std::get_if<double>(&arg)) return *d;
    if (const long long* n = std::get_if<long long>(&arg)) return static_cast<double>(*n);
    return 0;
}

std::string Convert(const Conversion& conv, const PrintArg* arg) {
    // A missing argument still fills its width: "%5s" gives five blanks, which keeps later columns
    // in place.
    if (!arg) return Padded("", conv);
    if (const std::string* text = std::get_if<std::string>(arg)) {
        std::string shown = *text;
        if (conv.conversion == 's' && conv.precision >= 0 && static_cast<int>(shown.size()) > conv.precision)
            shown.resize(static_cast<size_t>(conv.precision));
        return Padded(shown, conv);
    }
    const double value = AsNumber(*arg);
    switch (conv.conversion) {
        case 'n':
            return Padded(MoneyText::Amount(value, conv.precision < 0 ? 2 : std::min(conv.precision, kMaxDecimals)),
                          conv);
        case 'f': return Padded(Fixed(value, conv.precision < 0 ? 2 : conv.precision), conv);
        // Truncated first because "%.0f" would round: 2.9 prints as 2, not 3.
        case 'd': return Padded(Fixed(std::trunc(value), 0), conv);
        default: return Padded(Fixed(value, 2), conv);
    }
}

}  // namespace

std::string PrintFormat(std::string_view pattern, std::initializer_list<PrintArg> args) {
    std::vector<const PrintArg*> list;
    for (const PrintArg& arg : args) list.push_back(&arg);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        Conversion conv;
        if (j < pattern.size() && pattern[j] == '-') {
            conv.left = true;
            ++j;
        }
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && conv.width < 1000)
            conv.width = conv.width * 10 + (pattern[j++] - '0');
        if (j < pattern.size() && pattern[j] == '.') {
            // A dot without digits means precision 0, so "%.f" prints no decimals where "%f"
            // prints two.
            conv.precision = 0;
            ++j;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && conv.precision < 100)
                conv.precision = conv.precision * 10 + (pattern[j++] - '0');
        }
        const char c = j < pattern.size() ? pattern[j] : 0;
        if (c != 'n' && c != 'f' && c != 's' && c != 'd') {
            // Not a conversion we know: the text stays as written.
            out += pattern.substr(i, j - i);
            // One back, so that the loop's own step lands on j and reads that character afresh; no
            // argument is used up.
            i = j - 1;
            continue;
        }
        conv.conversion = c;
        out += Convert(conv, next < list.size() ? list[next] : nullptr);
        ++next;
        i = j;
    }
    return out;
}
