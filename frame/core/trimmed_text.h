#pragma once
// Texts of the records and the engine's answers as the quote windows and pages
// show them.

#include <cstring>
#include <string>
#include <string_view>

// The text without the blanks at either end.
inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text without blanks or control characters (line ends, tabs) at
// either end.
inline std::string TrimmedWhite(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

// The text without the blanks at its end.
inline std::string RightTrimmed(std::string text) {
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// A stored field of size characters, cut at its first zero.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The same without the blanks at either end.
inline std::string TrimmedField(const char* field, size_t size) { return Trimmed(FieldText(field, size)); }

// A stored field cut at its first zero, without the blanks at its end.
inline std::string RightTrimmedField(const char* field, size_t size) { return RightTrimmed(FieldText(field, size)); }
