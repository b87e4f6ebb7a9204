/*
 * Builds printed text from a pattern and a list of arguments, much as printf does. PrintFormat
 * walks the pattern once, reads each % item into a Spec and hands it with the next argument to
 * Convert, which makes the text and pads it to the width. Arguments are taken strictly in order,
 * one for each known conversion. NumberWithSeparators does the comma grouping for %n and can also
 * be called alone.
 */
#include "quote/print_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Spec {
    bool left = false;
    int width = 0;
    // -1 means the pattern gave no precision: %n and %f then show two decimals and %s keeps its
    // whole text. A point with no digits after it sets 0.
    int precision = -1;
    char conversion = 0;
};

// The width is a minimum: longer text comes back whole, so a large amount widens its column
// instead of losing digits.
std::string Padded(const std::string& text, const Spec& spec) {
    if (static_cast<int>(text.size()) >= spec.width) return text;
    std::string pad(static_cast<size_t>(spec.width) - text.size(), ' ');
    return spec.left ? text + pad : pad + text;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

double AsNumber(const PrintArg& arg) {
    if (const double* d = std::get_if<double>(&arg)) return *d;
    if (const long long* n = std::get_if<long long>(&arg)) return static_cast<double>(*n);
    return 0;
}

// The argument's own type decides first: text prints as text under any conversion. A null argument
// gives blanks of the full width, so the columns after it keep their place.
std::string Convert(const Spec& spec, const PrintArg* arg) {
    if (!arg) return Padded("", spec);
    if (const std::string* text = std::get_if<std::string>(arg)) {
        std::string shown = *text;
        if (spec.conversion == 's' && spec.precision >= 0 && static_cast<int>(shown.size()) > spec.precision)
            shown.resize(static_cast<size_t>(spec.precision));
        return Padded(shown, spec);
    }
    const double value = AsNumber(*arg);
    switch (spec.conversion) {
        case 'n': return Padded(NumberWithSeparators(value, spec.precision < 0 ? 2 : spec.precision), spec);
        case 'f': return Padded(Fixed(value, spec.precision < 0 ? 2 : spec.precision), spec);
        case 'd': return Padded(Fixed(std::trunc(value), 0), spec);
        default: return Padded(Fixed(value, 2), spec);
    }
}

}  // namespace

std::string NumberWithSeparators(double value, int decimals) {
    std::string digits = Fixed(std::fabs(value), decimals);
    // A value that rounds to zero prints without a minus sign.
    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + fraction;
}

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
        Spec spec;
        if (j < pattern.size() && pattern[j] == '-') {
            spec.left = true;
            ++j;
        }
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && spec.width < 1000)
            spec.width = spec.width * 10 + (pattern[j++] - '0');
        if (j < pattern.size() && pattern[j] == '.') {
            spec.precision = 0;
            ++j;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && spec.precision < 100)
                spec.precision = spec.precision * 10 + (pattern[j++] - '0');
        }
        const char c = j < pattern.size() ? pattern[j] : 0;
        if (c != 'n' && c != 'f' && c != 's' && c != 'd') {
            // Not a conversion we know: the text stays as written.
            out += pattern.substr(i, j - i);
            // Stops one short because the loop adds one, so scanning resumes at the unknown
            // letter: %5x puts out %5 here and x on the next turn, using up no argument.
            i = j - 1;
            continue;
        }
        spec.conversion = c;
        out += Convert(spec, next < list.size() ? list[next] : nullptr);
        ++next;
        i = j;
    }
    return out;
}
