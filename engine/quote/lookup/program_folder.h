#pragma once
// The folder of the program's own file, which the engine takes as its program
// folder when the caller names none.

// A module is named by any address inside it (a function or object of the
// module); null names the main program. On return the buffer holds the module's
// file name in the engine's Windows form ("\\opt\\vellomark\\") cut after its
// last backslash, so the folder keeps its trailing backslash. The result is the
// length of that text, or 0, with an empty buffer, when the system gives no file
// name for the module or the name does not fit in size bytes.
int GetProgramFolder(const void* module, char* buffer, int size);
