#pragma once
// The wait bench's engine process, in the current folder; argv[1] names what
// it does: "start" starts the engine and exits; "lookup LETTER" also looks up
// that category; "read FILE..." only reads the files, as the baseline; "rows"
// prints every single-life category's letter and number of rows. The exit
// code: 0 when it did so.
int RunEngineProbe(int argc, char** argv);
