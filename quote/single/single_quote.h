#pragma once
// One single-product quote as a value: whom and how it quoted, the engine's
// year lines and product facts as numbers, and the texts printed from it
// (the lives' names, ages, faces and classes, the renewal and conversion
// terms, the comments). The single-product service makes it; the window's
// grid and labels, its printout, the product detail pages, the filings and
// the CSV export all render from it.

#include <array>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "frame/core/text_routines.h"
#include "quote/comparison/quote_choice.h"
#include "quote/single/single_cash_values.h"
#include "quote/single/single_header_texts.h"
#include "quote/single/single_year_lines.h"

// One life of a quote as the client records hold it.
struct QuotedLife {
    std::string name;  // trimmed, Windows-1252
    bool male = true;
    int actualAge = 0;
    int nearestAge = 0;
    double faceAmount = 0;
    // The life's rate class as the rate-class popup names it, with its code
    // (" (RgNS) "); empty until the class was read for the life.
    std::string classText;
};

// What the engine was asked for a quote: the company and product, the lives
// as the engine settled them and the two flags of its single-product quote.
// The engine files only what it quoted last, so a filing asks it again.
struct QuoteRequest {
    TDCompProdIndexes indexes{};
    TDFraggleArray lives{};
    bool xrayed = false;
    bool bestFit = false;
};

struct SingleQuote {
    QuoteChoice choice;
    QuoteRequest request;
    // The year lines quoted: 0 premiums not illustrated, negative no rates.
    int lineCount = 0;
    std::vector<TRowResult> lines;
    TExtraProductInfo info{};
    bool guaranteedOnly = false;
    // The product counts ages from the nearest birthday.
    bool ageNearest = false;
    // The company and product as the window's lists name them (Windows-1252),
    // and their codes, also for a product that was not quoted (rejected).
    std::string companyName;
    std::string productName;
    std::string companyCode;
    std::string productCode;
    char category = 0;
    std::array<QuotedLife, 2> lives;
    SingleProductTerms terms;
    // The comment lines (the multi-life fee note first when a line carries
    // the discount).
    std::vector<std::string> comments;

    bool Quoted() const { return lineCount > 0; }
    // The cash and paid-up values under the year lines: a life's, never a
    // total's; laid as the window lays them (false when none).
    bool CashValues(SingleCashValues& values) const;
    // The life whose face and class a page of this quote names: the life
    // quoted alone, the first one for a total.
    const QuotedLife& Life() const { return lives[static_cast<size_t>(choice.Life())]; }
    // What the grid is filled for.
    SingleQuoteChoice GridChoice() const;
    // The year lines laid into the grid's cells; headers shortened to the
    // widths when a width function is given.
    SingleYearGrid Grid(const Util::TextWidth& headerWidth = {}, const std::array<int, SingleYearGrid::Columns>&
                                                                     columnWidths = {}) const;
};
