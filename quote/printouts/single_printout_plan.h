#pragma once
// The plain rules of the single-product printout: which grid rows become
// printed lines (year by year for term products), how they split into pages,
// the page counts of the document, the two-line headers, the column widths,
// the interest-adjusted index block and the table-rating sentence.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quote/single/single_year_lines.h"

// The page plan of one printout, counted before any page is written.
struct TPageCounts {
    int RatePages = 1;        // pages of the premium tables, continuation pages included
    int AdditionalPages = 0;  // product detail pages
    int MUExtPages = 0;       // 1 when the second detail page is printed
    int CurrentPage = 1;
    bool CalcdExtraRatePages = false;
    int Total() const { return RatePages + AdditionalPages; }
};

// One printed data line of the premium table.
struct SinglePrintLine {
    int gridRow = 1;  // the grid row its cells come from
    int year = 1;     // year k of the row, year by year; else 1
    std::string age;  // column 0 as printed
};

struct SingleTableChoice {
    bool yearByYear = false;  // year by year asked and the product is a term product
    int finalRenAge = 0;      // FinalRenAgeForPrint
    char letter = 'N';
    int maxPerPage = 32;
    bool secondRenewalPage = false;
};

class SinglePrintRows {
public:
    // Every data line of the table, before the page limit.
    static std::vector<SinglePrintLine> Lines(const std::vector<SingleYearGrid::Row>& grid,
                                              const SingleTableChoice& choice);
    // The lines in pages of maxPerPage; without the second renewal page only
    // the first page is printed. At least one page, maybe empty.
    static std::vector<std::vector<SinglePrintLine>> Pages(const std::vector<SinglePrintLine>& lines,
                                                           const SingleTableChoice& choice);
    // Year by year: the final renewal age less the age of grid row 1.
    static int YearsToFinal(const std::vector<SingleYearGrid::Row>& grid, int finalRenAge);
    // The whole number at the start of a cell ("35#" is 35); -1 for none.
    static int AgeOf(const std::string& cell);
};

class SinglePagePlan {
public:
    // Rate pages: the table pages of each client page (1, or 3 with the
    // individual client pages). Detail pages: none without "Print Additional
    // product Information"; else one per life (two with a multi-life item)
    // and one more for the second page.
    static TPageCounts Make(const std::vector<int>& tablePagesPerClientPage, bool additionalInfo, bool multiLife,
                            bool secondDetailPage);
};

// Headers over 14 characters put every header on two lines.
class SingleTableHeaders {
public:
    static constexpr int OneLineLimit = 14;
    static bool TwoLines(const SingleYearGrid::Row& headers);
    // The text up to the first blank and the text after it ("(Wp)" prints empty).
    static std::pair<std::string, std::string> Split(const std::string& header);
    // The part a two-line header counts for its column's width.
    static std::string WidthPart(const std::string& header);
};

class SingleColumnWidths {
public:
    using Measure = std::function<double(const std::string&)>;  // pixels at the print font's 10 points
    // Six widths in 2400ths of the printable width W.
    static std::array<int, 10> Compute(const std::vector<SingleYearGrid::Row>& printed, bool twoLineHeaders,
                                       bool indexes, int printWidth, const Measure& measure);
    static std::array<int, 10> CashValueWidths() { return {150, 400, 400, 400, 400, 400, 0, 0, 0, 0}; }
    static std::array<int, 10> LeftStarts() { return {40, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }
    // The sample a column of L characters is measured by: " 000,000 ".
    static std::string Sample(int length);
};

// The 10- and 20-year interest-adjusted payment indexes: the first value
// current, the second guaranteed.
struct SingleIndexValues {
    double first10 = 0, second10 = 0, first20 = 0, second20 = 0;
};

class SingleIndexBlock {
public:
    static constexpr int FirstLine = 21;
    static constexpr int LastLine = 27;
    // The text of block line i (empty for lines without text); "*" marks
    // a projected value.
    static std::string Line(int i, const SingleIndexValues& values, bool french);
};

struct SingleTableRating {
    enum Kind { None, Percentage, FlatExtra, FlatExtraPerThousand };
    Kind kind = None;
    std::string tableName;
    double amount = 0;  // percent, or dollars (per thousand)
    bool waiver = false;
    int years = 0;
};

// "The above premiums are based on ..." for the face amount of the client
// printed; empty without a rating.
std::string TableRatingSentence(const SingleTableRating& rating, double faceAmount);
