#pragma once
// Small good files written by the project's own writers: the starting points of
// the fuzz corpora (make_corpus) and the good data set the product target
// damages one file of.

namespace seed_data {

// Category 'A' (ZEB.PRM), two companies' products in COMP.D0A and RATE.D0A, and
// PELL.PRM with the settings record and the product index rebuilt over them,
// all in folder (Windows form, ending in a backslash).
void WriteProductDataSet(const char* folder);

}  // namespace seed_data
