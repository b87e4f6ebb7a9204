#pragma once
// Replaces a file's whole content safely: the bytes go to a temporary file beside
// it, which is flushed to disk and renamed over the old one, so a failure at any
// point leaves either the old file or the new one, never a mixture. The old file's
// permission bits are kept. Failures throw ExceptionError naming the file.

#include <cstddef>
#include <string>

void ReplaceFileContents(const char* name, const void* bytes, size_t count);

// Copies written beside a file and renamed over it, so that no reader meets
// half a file, are named "<file>.<process>-<n>.new~". A program killed between
// writing its copy and renaming it leaves the copy behind; the next change of
// that file removes what programs no longer running left.

// A name for this process's next copy of the file at path (a native path).
std::string WorkCopyName(const std::string& path);

// Removes the copies of the file at path (any case of its name) whose
// process is no longer running. The caller holds the lock under which
// copies of the file are made, so no live change is touched.
void RemoveDeadWorkCopies(const std::string& path);
