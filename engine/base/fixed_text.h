#pragma once
// Copies into the fixed-width, zero-terminated text fields of the records the
// engine hands to the windows.

#include <algorithm>
#include <cstdio>
#include <cstring>

// A zero-terminated text, cut to the buffer; null reads as empty.
template <size_t N>
void CopyText(char (&buffer)[N], const char* text) {
    std::snprintf(buffer, N, "%s", text ? text : "");
}

// A stored field of width characters that need not end in a zero (it may fill its
// whole width); cut to the buffer, the rest of which is zeroed.
template <size_t N>
void CopyField(char (&buffer)[N], const char* field, size_t width) {
    const size_t length = strnlen(field, std::min(width, N - 1));
    std::memcpy(buffer, field, length);
    std::memset(buffer + length, 0, N - length);
}
