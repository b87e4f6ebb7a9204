#pragma once
// Small data files read whole in as few system calls as the bytes allow: the
// file is opened, read until a read leaves the buffer unfilled, and closed,
// without asking its size first.

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of the file name (Windows form) into bytes. False, bytes empty,
// when no file of that name exists in any case of letters; a file that is
// there but cannot be opened or read (a folder in its place among them)
// throws as xrfile::Open does.
bool ReadWholeFile(const char* name, std::string& bytes);

// Up to count bytes from position of an open file, through interruptions:
// the bytes read, fewer only at the file's end or on a failure.
size_t ReadFileAt(int descriptor, void* buffer, size_t count, int64_t position);
