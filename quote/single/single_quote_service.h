#pragma once
// The single-product quote's year lines without widgets. After the engine has
// quoted the product (Do1WorkF2), it asks for the product's columns and reads
// the year lines typed. It is the one place that calls the engine's year-line
// exports; the window's grid, its printout, its CSV export and the comparison
// printout lay the lines into cells with SingleYearGrid and write them there.

#include <array>
#include <vector>

#include "engine/base/quote_records.h"

struct SingleQuoteColumns {
    TExtraProductInfo info{};     // the product's facts and its totals
    bool guaranteedOnly = false;  // one premium scale, given as the current one
    int valueLines = 0;           // the lines the value options' totals take
};

class SingleQuoteService {
public:
    // The columns for the life client (0 or 1) of lives. info comes with the
    // window's earlier facts; its accumulation years are set here for the
    // value option letter (totalYears: the present-value years of 'V').
    static SingleQuoteColumns Columns(TDFraggleArray& lives, int client, char letter, int totalYears, bool waivers,
                                      const TExtraProductInfo& info = {});
    // How many year lines the grid reads: the quoted ones, or the totals'
    // lines of a value option when they are more.
    static int LineCount(char letter, int quotedLines, int valueLines);
    // The first count year lines of the life.
    static std::vector<TRowResult> Lines(int client, int count);
    // The interest-adjusted index totals at 10 and 20 years of a quote whose
    // first line is firstAge: current and guaranteed at 10, then at 20.
    static std::array<double, 4> IndexTotals(int firstAge, TExtraProductInfo info);
};
