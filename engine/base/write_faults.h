#pragma once
// Where a test meets the writes of the program's files: before each write to a
// file, and before a file written beside another is renamed over it, the file
// layer asks the hook installed here. The hook lets the write go, fails it as
// a full disk fails it, or ends the process there, as a kill would. Without a
// hook every write goes.

enum class WriteFault { None, DiskFull };

// what: the file about to be written, or about to replace another.
using WriteFaultHook = WriteFault (*)(const char* what);

// Installs hook (null: none) and returns the one installed before.
WriteFaultHook SetWriteFaultHook(WriteFaultHook hook);

// What the hook makes of a write about to happen; None without a hook. A
// DiskFull answer also sets errno to ENOSPC, so the caller fails as it would
// on a full disk.
WriteFault CheckWrite(const char* what);
