#pragma once
// Texts of the records and the engine's answers as the quote windows and pages
// show them.

#include <cstring>
#include <string>

// The text without the blanks at either end.
inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A stored field of size characters, cut at its first zero.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The same without the blanks at either end.
inline std::string TrimmedField(const char* field, size_t size) { return Trimmed(FieldText(field, size)); }
