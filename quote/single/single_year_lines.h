#pragma once
// The single-product window's year-by-year grid as texts: the cells made from
// the engine's year lines, the accumulation years handed to the engine, the
// totals of the value options, and the column headers shortened to fit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/core/text_routines.h"
#include "engine/base/option_set.h"
#include "engine/base/quote_records.h"

// What the window's Options menu says when the grid is filled.
struct SingleQuoteChoice {
    TOptionSet options = 0;
    char letter = 'N';    // the quote value option letter
    bool waivers = false; // "Waivers" is checked
    bool annual = true;   // "A&nnual Premium" is checked
};

// The amount with thousands separators and two decimals.
std::string AmountText(double value);

class SingleYearGrid {
public:
    static constexpr int Columns = 6;
    static constexpr int AccumEntries = 7;
    using Row = std::array<std::string, Columns>;

    // The years the engine accumulates to: 5 to 30 by 5, with the total years
    // in place of the first year past them for option V; -1 ends the list.
    static std::array<int16_t, AccumEntries> AccumYears(char letter, int totalYears);

    struct Input {
        SingleQuoteChoice choice;
        TExtraProductInfo info{};
        bool guaranteedOnly = false;
        int numLinesToShow = 0;
        // One line per data row, from row 1 on.
        std::vector<TRowResult> lines;
        // The header widths: the width of a text in the grid's font and each
        // column's width. Without a width function headers stay whole (a
        // printout is running).
        Util::TextWidth headerWidth;
        std::array<int, Columns> columnWidths{};
        bool french = false;
    };
    static SingleYearGrid Fill(const Input& input);

    // Headers 0 to 5 before the empty columns lose theirs.
    static Row HeaderLabels(const SingleQuoteChoice& choice, std::string col1, std::string col2);
    // Each long word replaced, in order, while the header does not fit.
    static void ShortenHeaders(Row& headers, const Util::TextWidth& width, const std::array<int, Columns>& widths,
                               bool french);

    // Row 0 holds the headers.
    std::vector<Row> cells;
    bool feeReducedFound = false;
    // The number of filled totals rows of options A, I and V.
    int totals = 0;

private:
    int ShowPVOrAccumOrIAI(const TExtraProductInfo& info, bool guaranteedOnly);
};
