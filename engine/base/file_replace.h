#pragma once
// Replaces a file's whole content safely: the bytes go to a temporary file beside
// it, which is flushed to disk and renamed over the old one, so a failure at any
// point leaves either the old file or the new one, never a mixture. The old file's
// permission bits are kept. Failures throw ExceptionError naming the file.

#include <cstddef>

void ReplaceFileContents(const char* name, const void* bytes, size_t count);
