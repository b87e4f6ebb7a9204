#pragma once
// Turns a file name as the engine keeps it (Windows form) into one the operating
// system can use: "\\" becomes "/", a drive prefix such as "C:" is dropped, and when
// the name does not exist as given, each component is matched without regard to
// case against what the folder holds. Components that match nothing stay as given,
// so a file about to be created keeps the caller's spelling.

#include <string>

std::string NativePath(const char* name);

// The same translation without looking at the disk.
std::string NativeSeparators(const char* name);

// ASCII letters compared without case.
bool EqualNoCase(const char* a, const char* b);
