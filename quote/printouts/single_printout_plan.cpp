/*
 * Works out the layout of the single-product printout: which table lines print, how they fall into
 * pages, how headers break and how wide the columns are. Lines turns the grid into printed lines,
 * Pages cuts those up, and Make adds up the page counts from the results. The rest supplies texts,
 * the index block line by line and the rating sentence. Nothing here keeps state, so counting
 * first and writing later from the same input agree.
 */
#include "quote/printouts/single_printout_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/base/money_text.h"
#include "frame/core/print_strings.h"
#include "quote/printouts/print_format.h"
#include "frame/core/trimmed_text.h"

namespace {

// Halves go to the even number, as the printed layout always rounded.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string Right16(const std::string& text) {
    return text.size() >= 16 ? text : std::string(16 - text.size(), ' ') + text;
}

bool RowUsed(const SingleYearGrid::Row& row) {
    return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !Trimmed(cell).empty(); });
}

}  // namespace

// Reads the leading digits: "65#" and "65-69" both give 65, and text that does not start with a
// digit gives -1.
int SinglePrintRows::AgeOf(const std::string& cell) {
    const std::string text = Trimmed(cell);
    if (text.empty() || text[0] < '0' || text[0] > '9') return -1;
    int age = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        if (age < 100000) age = age * 10 + (c - '0');
    }
    return age;
}

// Gives 0 without a data row or a leading age, and a negative number when the final age lies below
// the first row's.
int SinglePrintRows::YearsToFinal(const std::vector<SingleYearGrid::Row>& grid, int finalRenAge) {
    if (grid.size() < 2) return 0;
    const int first = AgeOf(grid[1][0]);
    return first < 0 ? 0 : finalRenAge - first;
}

std::vector<SinglePrintLine> SinglePrintRows::Lines(const std::vector<SingleYearGrid::Row>& grid,
                                                    const SingleTableChoice& choice) {
    std::vector<SinglePrintLine> lines;
    const int rows = static_cast<int>(grid.size()) - 1;
    if (!choice.yearByYear) {
        for (int r = 1; r <= rows; ++r)
            if (RowUsed(grid[static_cast<size_t>(r)]))
                lines.push_back({r, 1, Trimmed(grid[static_cast<size_t>(r)][0])});
        return lines;
    }
    for (int r = 1; r <= rows; ++r) {
        const std::string& cell = grid[static_cast<size_t>(r)][0];
        const int age = AgeOf(cell);
        if (age < 0) continue;
        // Each row stands for the years up to the next row's age: rows at 35 and 45 give ten
        // lines, aged 35 to 44. If the next row has no age, this one runs to the final age
        // instead; the last grid row prints once.
        int years = 1;
        if (r < rows) {
            const int next = AgeOf(grid[static_cast<size_t>(r + 1)][0]);
            years = next >= 0 ? next - age : choice.finalRenAge - age;
        }
        // A grid out of order or a final age below the row's prints the row once.
        years = std::clamp(years, 1, 200);
        // AgeOf drops the #, so it is put back on each printed age, where PrintBody looks for it.
        const bool mark = choice.letter == 'S' && cell.find('#') != std::string::npos;
        for (int k = 1; k <= years; ++k) lines.push_back({r, k, std::to_string(age + k - 1) + (mark ? "#" : "")});
    }
    return lines;
}

std::vector<std::vector<SinglePrintLine>> SinglePrintRows::Pages(const std::vector<SinglePrintLine>& lines,
                                                                 const SingleTableChoice& choice) {
    // At least 1, or the loop would not move on.
    const size_t perPage = static_cast<size_t>(std::max(1, choice.maxPerPage));
    std::vector<std::vector<SinglePrintLine>> pages;
    for (size_t at = 0; at < lines.size(); at += perPage) {
        pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                           lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), at + perPage)));
        // Lines beyond the first page are dropped unless secondRenewalPage is set; 70 lines at 32
        // a page then give 32, 32 and 6.
        if (!choice.secondRenewalPage) break;
    }
    // An empty table still gets a page, for its heading and footer.
    if (pages.empty()) pages.emplace_back();
    return pages;
}

TPageCounts SinglePagePlan::Make(const std::vector<int>& tablePagesPerClientPage, bool additionalInfo,
                                 bool multiLife, bool secondDetailPage) {
    TPageCounts counts;
    counts.RatePages = 0;
    for (int pages : tablePagesPerClientPage) counts.RatePages += std::max(1, pages);
    if (counts.RatePages == 0) counts.RatePages = 1;
    counts.CalcdExtraRatePages = true;
    if (!additionalInfo) return counts;
    counts.AdditionalPages = multiLife ? 2 : 1;
    counts.MUExtPages = secondDetailPage ? 1 : 0;
    // The second detail page is counted in both fields: two lives with it give AdditionalPages 3
    // and MUExtPages 1.
    counts.AdditionalPages += counts.MUExtPages;
    return counts;
}

bool SingleTableHeaders::TwoLines(const SingleYearGrid::Row& headers) {
    return std::any_of(headers.begin(), headers.end(),
                       [](const std::string& h) { return static_cast<int>(Trimmed(h).size()) > OneLineLimit; });
}

std::pair<std::string, std::string> SingleTableHeaders::Split(const std::string& header) {
    const std::string text = Trimmed(header);
    if (text == "(Wp)") return {};
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, {}};
    return {text.substr(0, blank), Trimmed(text.substr(blank + 1))};
}

std::string SingleTableHeaders::WidthPart(const std::string& header) {
    const std::string text = Trimmed(header);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return text;
    // Takes the longer side, judged by where the first blank falls: in "Guaranteed Premium" it is
    // at 10 of 18, so "Guaranteed"; in "Age Nearest" at 3 of 11, so "Nearest".
    return blank >= text.size() / 2 ? text.substr(0, blank) : text.substr(blank + 1);
}

// One character more than length, with a comma at each fourth place and a blank at both ends: 5
// gives " 000,00 ".
std::string SingleColumnWidths::Sample(int length) {
    std::string sample = " ";
    for (int k = 0; k <= length; ++k) sample += k % 4 == 3 ? ',' : '0';
    return sample + " ";
}

std::array<int, 10> SingleColumnWidths::Compute(const std::vector<SingleYearGrid::Row>& printed, bool twoLineHeaders,
                                                bool indexes, int printWidth, const Measure& measure) {
    std::array<int, 10> widths{};
    if (printed.empty() || printWidth <= 0) return widths;
    std::array<int, SingleYearGrid::Columns> lengths{};
    int sum = 0;
    for (size_t c = 0; c < SingleYearGrid::Columns; ++c) {
        const std::string& header = printed[0][c];
        int length = static_cast<int>((twoLineHeaders ? SingleTableHeaders::WidthPart(header) : Trimmed(header)).size());
        for (size_t r = 1; r < printed.size(); ++r)
            length = std::max(length, static_cast<int>(Trimmed(printed[r][c]).size()));
        lengths[c] = length;
        sum += length;
    }
    // Widths are in 1/2400 of the print width. At 4800 pixels unit is 2 and pad 60; a sample
    // measuring 300 then gives (300 + 60) / 2 = 180.
    const double unit = printWidth / 2400.0;
    int pad = RoundEven(unit * 30);
    const int room = indexes ? 50 : 80;
    // Narrow tables get more air: without indexes, under 60 characters triple the pad and 60 to 79
    // double it; with indexes the limits are 30 and 50.
    if (sum < room - 20)
        pad *= 3;
    else if (sum < room)
        pad *= 2;
    for (size_t c = 0; c < SingleYearGrid::Columns; ++c) {
        const int length = lengths[c];
        double width = length == 1 ? pad / unit : (measure(Sample(length)) + pad) / unit;
        if (!twoLineHeaders) width = std::max(width, (measure(Trimmed(printed[0][c])) + pad) / unit);
        widths[c] = RoundEven(width);
    }
    return widths;
}

std::string SingleIndexBlock::Line(int i, const SingleIndexValues& v, bool french) {
    const bool noSecond = v.second10 == 0 && v.second20 == 0;
    const std::string mark = noSecond ? "" : " *";
    // The cases are table line numbers. The French letters are single-byte codes; a hex escape
    // swallows any hex digit that follows, so a letter a to f right after one needs a split
    // literal.
    switch (i) {
        case 21: return french ? "indices d'int\xE9r\xEAt-ajust\xE9" : "Interest Adjusted Payment Index";
        case 22: return french ? "co\xFBt en moyenne par mille" : "Average Cost per Thousand based";
        case 23: return french ? "avec un taux d'int\xE9r\xEAt de 5%" : "upon an interest rate of 5%    ";
        case 25: {
            std::string line(8, ' ');
            if (!noSecond) line += Util::GetPrintString(french, PS_CURRENT) + "    ";
            return line + Util::GetPrintString(french, PS_GUAR);
        }
        case 26: {
            std::string line = french ? "10 ans " : "10 Yrs ";
            // Equal values leave the first column blank but 16 wide, so a second column stays in
            // place.
            line += Right16(v.first10 != v.second10 ? MoneyText::Amount(v.first10, 2) + mark : std::string());
            if (!noSecond) line += Right16(MoneyText::Amount(v.second10, 2));
            return line;
        }
        case 27: {
            std::string line = french ? "20 ans " : "20 Yrs ";
            line += Right16(MoneyText::Amount(v.first20, 2) + mark);
            if (!noSecond) line += Right16(MoneyText::Amount(v.second20, 2));
            return line;
        }
        default: return {};
    }
}

std::string TableRatingSentence(const SingleTableRating& rating, double faceAmount) {
    switch (rating.kind) {
        case SingleTableRating::Percentage:
            return PrintFormat("The above premiums are based on a rating table %s which has added %f%% to the premium",
                               {rating.tableName, rating.amount}) +
                   (rating.waiver ? " and the Waiver." : ".");
        case SingleTableRating::FlatExtra:
        case SingleTableRating::FlatExtraPerThousand: {
            // Per thousand, a rate of 2.50 on a face amount of 250,000 gives 625; the plain flat
            // extra ignores the face amount.
            const double amount = rating.kind == SingleTableRating::FlatExtra ? rating.amount
                                                                               : rating.amount * faceAmount / 1000;
            return PrintFormat(
                "The above premiums are based on a flat extra rating which has added $%f to the premium for %d years.",
                {amount, static_cast<long long>(rating.years)});
        }
        case SingleTableRating::None: break;
    }
    return {};
}
