/*
 * Reads typed ages and keeps the nearest age at the actual age or one above. Text is cut before it
 * is read and clamped after, so "100" survives the cut and ends as 99.
 */
#include "quote/client/client_ages.h"

#include <algorithm>

namespace {

std::optional<int> Number(const std::string& text) {
    if (text.empty()) return 0;
    // Nine digits fit an int, so the sum below cannot overflow.
    if (text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string CutAgeText(std::string text) {
    while (text.size() > 2 && text != "100") text.pop_back();
    return text;
}

std::optional<int> ActualAgeFromText(std::string text) {
    const std::optional<int> value = Number(CutAgeText(std::move(text)));
    if (!value) return std::nullopt;
    return std::clamp(*value, 0, MaxAge);
}

int PairNearestAge(int actual, int nearest) {
    // With actual 40, 41 stays but 42 falls back to 40; a typed 42 is clamped to 41 in
    // NearestAgeFromText instead.
    if (nearest > actual + 1 || nearest < actual) return actual;
    return nearest;
}

std::optional<int> NearestAgeFromText(const std::string& text, int actual) {
    const std::optional<int> value = Number(text);
    if (!value) return std::nullopt;
    return std::clamp(*value, actual, actual + 1);
}
