#pragma once
// Copies into the fixed-width, zero-terminated text fields of the records the
// engine hands to the windows.

#include <algorithm>
#include <cstdio>
#include <cstring>

// A text of at most size - 1 characters (fewer where a zero ends it), always
// terminated, the rest of the buffer zeroed; null reads as empty.
inline void CopyText(char* buffer, size_t size, const char* text) {
    if (size == 0) return;
    const char* from = text ? text : "";
    const size_t length = strnlen(from, size - 1);
    std::memcpy(buffer, from, length);
    std::memset(buffer + length, 0, size - length);
}

template <size_t N>
void CopyText(char (&buffer)[N], const char* text) {
    CopyText(buffer, N, text);
}

// A stored field of width characters that need not end in a zero (it may fill its
// whole width); cut to the buffer, the rest of which is zeroed.
template <size_t N>
void CopyField(char (&buffer)[N], const char* field, size_t width) {
    const size_t length = strnlen(field, std::min(width, N - 1));
    std::memcpy(buffer, field, length);
    std::memset(buffer + length, 0, N - length);
}
