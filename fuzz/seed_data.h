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
// product index) and two products of ACME whose rate blocks have every part a
// quote reads: in COMP.D0A and RATE.D0A (term layout) a ten-year term A10N with
// current, smoker and waiver rates in two bands, extra digits, a comment and
// class names; in COMP.D0B and RATE.D0B A20V, issue ages 20 to 30, with
// premium-duration digits and value tables.
void WriteQuoteDataSet();

}  // namespace seed_data
