#pragma once
// Whether a file's or folder's times can be trusted to show its next change:
// its modification time some seconds old (file systems keep it as coarsely as
// two seconds), and its inode change time stamped before the current tick of
// the coarse clock the file system takes it from, so that no later change can
// bear the same time.

#include <cstdint>

bool TimesSettled(int64_t modifiedSeconds, int64_t changedSeconds, int64_t changedNanoseconds, int64_t seconds);
