#pragma once
// Character code tables. Engine text is single-byte Windows-1252; product and rate
// files carry DOS code page 437; the windows show UTF-8.

#include <string>
#include <string_view>

// The Windows-1252 byte shown for a code page 437 byte of the product and rate files.
unsigned char OemToAnsiChar(unsigned char oem);

// The character a byte stands for in a wide copy of engine text: bytes 128-167 are
// read as the code page 437 letters, every other byte as itself.
char16_t WideCharOf(unsigned char byte);

// Windows-1252 case mapping, locale independent.
char Cp1252ToUpper(char c);
char Cp1252ToLower(char c);

// A-Z only, as names of files and folders compare.
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Conversions at the boundary to the windows. The five bytes Windows-1252 leaves
// undefined stand for the C1 controls of the same value, so every byte survives a
// round trip. Characters with no Windows-1252 form become '?', and so does each
// malformed piece of UTF-8 (its longest valid beginning, or a single stray byte).
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);
