#pragma once
// The single-product window's year-by-year grid: the engine's year lines laid
// into the window's columns as typed cells (ages, premiums, totals years),
// the accumulation years handed to the engine, the totals of the value
// options, and the column headers shortened to fit. A cell becomes text only
// where it is shown or written, through CellText and ShownText.

#include <array>
#include <cstdint>
#include <optional>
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

// The value option letters whose years run on past the quoted ones.
inline bool IsValueLetter(char letter) { return letter == 'A' || letter == 'I' || letter == 'V'; }

// One cell of a year line.
struct SingleYearCell {
    enum class Kind : uint8_t { Empty, Age, Amount, Years };
    Kind kind = Kind::Empty;
    double value = 0;     // the age, the amount or the totals' years
    bool marked = false;  // an age's "#" (a reduced fee), an amount's " *" (projected)

    static SingleYearCell Age(int age, bool feeReduced) { return {Kind::Age, static_cast<double>(age), feeReduced}; }
    static SingleYearCell Amount(double amount, bool projected = false) { return {Kind::Amount, amount, projected}; }
    static SingleYearCell Years(int years) { return {Kind::Years, static_cast<double>(years), false}; }
    bool Empty() const { return kind == Kind::Empty; }
    bool operator==(const SingleYearCell&) const = default;
};

// The cell as the grid writes it: "35#", "1,234.50 *", "10", or empty; an
// amount as MoneyText::SignedAmount at two decimals.
std::string SingleYearCellText(const SingleYearCell& cell);

class SingleYearGrid {
public:
    static constexpr int Columns = 6;
    static constexpr int AccumEntries = 7;
    using Row = std::array<std::string, Columns>;
    using Line = std::array<SingleYearCell, Columns>;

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
    static Row HeaderLabels(const SingleQuoteChoice& choice, std::string col1, std::string col2, bool french);
    // Each long word replaced, in order, while the header does not fit.
    static void ShortenHeaders(Row& headers, const Util::TextWidth& width, const std::array<int, Columns>& widths,
                               bool french);

    // Grid rows: row 0 the headers, row r the line r - 1.
    int RowCount() const { return static_cast<int>(lines.size()) + 1; }
    // A cell as written: the header or the cell's text.
    std::string CellText(int row, int column) const;
    // A cell as the window shows it: a "Year" heading turns the ages into
    // policy years (" 1", "12 #"), and the totals column of a value option
    // ends in " Years".
    std::string ShownText(int row, int column) const;
    // Every row as written, or as shown, the headers first.
    std::vector<Row> Texts() const;
    std::vector<Row> ShownTexts() const;
    // The age of the first line; none without year lines.
    std::optional<int> FirstAge() const;

    Row headers;
    std::vector<Line> lines;
    char letter = 'N';  // the quote value option letter the grid was filled for
    // The number of filled totals rows of options A, I and V.
    int totals = 0;

private:
    int ShowPVOrAccumOrIAI(const TExtraProductInfo& info, bool guaranteedOnly);
};
