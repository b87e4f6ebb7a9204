#pragma once
// Small good files written by the project's own writers: the starting points of
// the fuzz corpora (make_corpus) and the good data set the product target
// damages one file of.

namespace seed_data {

// Category 'A' (ZEB.PRM), two companies' products in COMP.D0A and RATE.D0A, and
// PELL.PRM with the settings record and the product index rebuilt over them,
// all in folder (Windows form, ending in a backslash).
void WriteProductDataSet(const char* folder);

// What an engine needs to start in the working folder (settings, categories
// 'A' and 'B', two companies, "index.tmp" so that the first engine rebuilds the
// product index) and one ten-year term product of ACME in COMP.D0A whose block
// in RATE.D0A has every part a quote reads: current, smoker and waiver rates in
// two bands, extra digits, a comment and class names.
void WriteQuoteDataSet();

}  // namespace seed_data
