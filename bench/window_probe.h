#pragma once
// The wait bench's window process, in a data set's folder: "f3 GRID_TEXTS
// WINDOW_TEXTS" (argv[1] on). Makes its own QApplication.
int RunWindowProbe(int argc, char** argv);
