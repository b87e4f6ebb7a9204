/*
 * Turns the engine's year lines into six columns of typed cells under a header row, and those
 * cells into text. Fill builds in a fixed order: cells line by line, then for a value letter the
 * totals over columns 3 to 5, then the header names, their shortening, and last the clearing of
 * headers above empty columns. That last step looks at the finished cells, so whatever adds or
 * empties cells must come before it. CellText and ShownText only read the result. AccumYears
 * stands apart and lists the years to total at, ended by -1.
 */
#include "quote/single/single_year_lines.h"

#include <algorithm>
#include <cstring>

#include "frame/core/program_context.h"
#include "frame/core/print_strings.h"
#include "engine/base/money_text.h"
#include "frame/core/trimmed_text.h"

namespace {

// The mode word of the premium-mode members; the last one set wins.
std::string ModeText(TOptionSet options, bool french) {
    std::string mode;
    if (HasOption(options, ODMonthly)) mode = Util::GetPrintString(french, PS_MONTHLY);
    if (HasOption(options, ODHalfYearly)) mode = Util::GetPrintString(french, PS_SEMI);
    if (HasOption(options, ODQuarterly)) mode = Util::GetPrintString(french, PS_QUARTERLY);
    return mode;
}

struct Shortening {
    const char* word;
    const char* shorter;
};

// The order matters, as a later entry can work on what an earlier one left: "Semi-Annual" becomes
// "1/2 Year" and then "S.A.", "Current" becomes "Curr." and then "C.". "Index" must stand before
// "Ind", or it would turn into "I.ex".
constexpr Shortening kEnglish[] = {
    {"Current", "Curr."},        {"Regular", "Reg."},          {"Guaranteed", "Gtd."}, {"Monthly", "Mthly"},
    {"Semi-Annual", "1/2 Year"}, {"1/2 Year", "S.A."},         {"Quarterly", "Qtly"},  {"Waiver ", "WP"},
    {"Accumulations", "Accum."}, {"with Waiver", "w/Wp"},      {"Adjusted", "Adj."},   {"Index", "Ind"},
    {"Ind", "I."},               {"Curr.", "C."},              {"Waiver", "(WP)"},     {"Waiver", "WP"},
};
constexpr Shortening kEnglishLastColumn[] = {{"Adjusted", "Adj."}, {"Gtd.", "G."}, {"G.", ""}};
// Windows-1252 texts.
constexpr Shortening kFrench[] = {
    {"Exon\xE9ration", "Exon."}, {"Demi-Annuelle", "1/2 ans"}, {"Accumul\xE9" "es", "Accum."},
    {"Trimestriel", "Trim"},     {"Garanties", "Gar."},
};

}  // namespace

std::string SingleYearCellText(const SingleYearCell& cell) {
    switch (cell.kind) {
        case SingleYearCell::Kind::Age: return std::to_string(static_cast<int>(cell.value)) + (cell.marked ? "#" : "");
        case SingleYearCell::Kind::Amount: return MoneyText::SignedAmount(cell.value, 2) + (cell.marked ? " *" : "");
        case SingleYearCell::Kind::Years: return std::to_string(static_cast<int>(cell.value));
        case SingleYearCell::Kind::Empty: break;
    }
    return {};
}

// Walks the multiples of 5 and swaps in totalYears for the first one past it. For V and 12 years
// the list is 5, 10, 12, 20, 25, 30, -1: 12 takes the place of 15 and the walk goes on at 20. For
// V and 15 years, or for another letter, it is 5 to 30 unchanged.
std::array<int16_t, SingleYearGrid::AccumEntries> SingleYearGrid::AccumYears(char letter, int totalYears) {
    std::array<int16_t, AccumEntries> years;
    years.fill(-1);
    bool stop = false;
    int n = 0;
    for (int k = 1; k <= AccumEntries; ++k) {
        const int year = 5 * k;
        if (year == totalYears || letter != 'V') stop = true;
        // The seventh step, 35, is passed over, so the last entry keeps its -1 and the list has an
        // end mark.
        if (year > 30) continue;
        if (totalYears >= year || stop) {
            years[n++] = static_cast<int16_t>(year);
        } else {
            years[n++] = static_cast<int16_t>(totalYears);
            stop = true;
        }
    }
    return years;
}

// Works in two passes: the options name columns 3 to 5, then the letter may rename 4 and 5 over
// that. A letter outside the switch, such as N, keeps the names the options gave.
SingleYearGrid::Row SingleYearGrid::HeaderLabels(const SingleQuoteChoice& choice, std::string col1, std::string col2,
                                                 bool french) {
    const TOptionSet options = choice.options;
    const std::string guar = Util::GetPrintString(french, PS_GUAR);
    const std::string mode = ModeText(options, french);
    col1 = Trimmed(col1);
    Row h;
    h[0] = "Age";
    h[1] = col1;
    h[2] = col2.empty() ? guar : col2;
    h[4] = col1;
    h[5] = guar;
    if (HasOption(options, ODAccumOn) || HasOption(options, ODPresentValue) || HasOption(options, ODIntAdjIndex)) {
        h[3] = Util::GetLangStr(french, "Totals at", "Totales \xE0");
    } else if (HasOption(options, ODDoWaiver)) {
        const std::string waiver = Util::GetPrintString(french, PS_WAIVER);
        h[3] = HasOption(options, ODAnnual) ? waiver : waiver + "(" + mode + ")";
        h[4] = col1 + " " + Util::GetPrintString(french, PS_WITH_WAIVER);
        h[5] = guar + " " + Util::GetPrintString(french, PS_WITH_WAIVER);
    } else {
        h[3].clear();
        h[4] = mode;
        h[5] = mode;
    }
    switch (choice.letter) {
        case 'A':
            h[4] = col1 + " " + Util::GetPrintString(french, PS_ACCUM);
            h[5] = guar + " " + Util::GetPrintString(french, PS_ACCUM);
            break;
        case 'H':
        case 'M':
        case 'Q':
        case 'S':
            h[4] = col1 + " " + mode;
            h[5] = guar + " " + mode;
            break;
        case 'I':
            h[4] = col1 + " " + Util::GetPrintString(french, PS_IAI);
            h[5] = guar + " " + Util::GetPrintString(french, PS_IAI);
            break;
        case 'V':
            h[4] = col1 + " " + Util::GetPrintString(french, PS_PV) + ". ";
            h[5] = guar + " " + Util::GetPrintString(french, PS_PV);
            break;
        default:
            break;
    }
    return h;
}

void SingleYearGrid::ShortenHeaders(Row& headers, const Util::TextWidth& width, const std::array<int, Columns>& widths,
                                    bool french) {
    // The width of one letter is kept free as a margin: with a column of 60 and an "A" of 8, a
    // header is cut while it measures 52 or more. The header is measured anew for each entry, so
    // cutting ends as soon as it fits.
    const int extra = width("A");
    auto shorten = [&](int column, const Shortening& s) {
        if (width(headers[static_cast<size_t>(column)]) + extra >= widths[static_cast<size_t>(column)])
            Util::SearchReplace(headers[static_cast<size_t>(column)], s.word, s.shorter);
    };
    for (int column = 0; column < Columns; ++column) {
        if (french) {
            for (const Shortening& s : kFrench) shorten(column, s);
        } else {
            for (const Shortening& s : kEnglish) shorten(column, s);
        }
    }
    if (!french)
        for (const Shortening& s : kEnglishLastColumn) shorten(5, s);
}

// Lays the engine's totals over the first grid lines, one entry to a line, and on meeting the end
// mark returns its index, which is the count of entries before it. Entries with no amount count
// too. Fill must have cleared column 3, because a line without totals keeps what it has there.
int SingleYearGrid::ShowPVOrAccumOrIAI(const TExtraProductInfo& info, bool guaranteedOnly) {
    if (lines.size() < AccumEntries) lines.resize(AccumEntries);
    for (int i = 0; i < AccumEntries; ++i) {
        Line& line = lines[static_cast<size_t>(i)];
        line[4] = {};
        line[5] = {};
        const TAccumInfo& entry = info.AccumInfo[i];
        if (entry.AccumYear < 0) return i;
        const double first = entry.AccumInfo[0];
        const double second = entry.AccumInfo[1];
        if (guaranteedOnly) {
            if (first != 0) line[5] = SingleYearCell::Amount(first);
        } else {
            // A first amount equal to the second is left out: 500 and 500 shows only column 5,
            // while 620 and 500 shows "620.00 *" beside "500.00".
            if (first != 0 && first != second) line[4] = SingleYearCell::Amount(first, true);
            if (second != 0) line[5] = SingleYearCell::Amount(second);
        }
        if (!line[5].Empty() || !line[4].Empty()) line[3] = SingleYearCell::Years(entry.AccumYear);
    }
    return AccumEntries - 1;
}

SingleYearGrid SingleYearGrid::Fill(const Input& input) {
    SingleYearGrid grid;
    const SingleQuoteChoice& choice = input.choice;
    grid.letter = choice.letter;
    const TOptionSet options = choice.options;
    const bool guarOnly = input.guaranteedOnly;
    const bool doWaiver = HasOption(options, ODDoWaiver);
    const bool valueOption = IsValueLetter(choice.letter);
    const bool modal = HasOption(options, ODMonthly) || HasOption(options, ODHalfYearly) ||
                       HasOption(options, ODQuarterly);
    const bool annualOnly =
        (options & ~(OptionBit(ODMultiLife) | OptionBit(ODMultiSpouse))) == OptionBit(ODAnnual);

    grid.lines.assign(input.lines.size(), Line{});
    // Kept across lines: once a line's age meets one of the two ages tested below, every later
    // current premium is marked as well.
    bool ast = false;
    bool currentUsed = false;
    for (size_t r = 1; r <= input.lines.size(); ++r) {
        const TRowResult& engineLine = input.lines[r - 1];
        SingleYearCell m1, m2, c, g, w, cw, gw;
        // Without the waiver option the waiver is taken off: a Column5 of 110 and a waiver of 10
        // give 100, with the option 110.
        if (engineLine.Column5 != 0 && engineLine.Column5 != engineLine.BasicPremCurr)
            m1 = SingleYearCell::Amount(doWaiver ? engineLine.Column5 : engineLine.Column5 - engineLine.Waiver);
        if (engineLine.Column6 != 0 && engineLine.Column6 != engineLine.Waiver) {
            if (doWaiver)
                m2 = SingleYearCell::Amount(engineLine.Column6);
            else if (engineLine.Column6 - engineLine.Waiver != 0)
                m2 = SingleYearCell::Amount(engineLine.Column6 - engineLine.Waiver);
        }
        if (annualOnly) m1 = {}, m2 = {};
        if (engineLine.Age == engineLine.CurrAstAge || engineLine.Age == engineLine.GuarAstAge) ast = true;
        // A current premium equal to the guaranteed one leaves c empty. cw below then stays empty
        // too, so the current columns show only lines where the two differ.
        if (engineLine.BasicPremCurr != 0 && engineLine.BasicPremCurr != engineLine.BasicPremGuar) {
            c = SingleYearCell::Amount(engineLine.BasicPremCurr);
            if (input.info.UseAst && !guarOnly && engineLine.BasicPremGuar != 0) {
                c.marked = true;
                ast = true;
            } else if (ast) {
                c.marked = true;
            }
        }
        if (engineLine.BasicPremGuar != 0) g = SingleYearCell::Amount(engineLine.BasicPremGuar);
        if (choice.waivers) {
            if (engineLine.Waiver != 0) w = SingleYearCell::Amount(engineLine.Waiver);
            // The total is the waiver plus the premium: a waiver of 12.50 on an annual current
            // premium of 100 gives 112.50. When the choice is not annual, Column5 takes the
            // premium's place.
            if (engineLine.Waiver != 0 && !c.Empty())
                cw = SingleYearCell::Amount(engineLine.Waiver + (choice.annual ? engineLine.BasicPremCurr : engineLine.Column5),
                                            !guarOnly && engineLine.BasicPremGuar != 0);
            if (engineLine.Waiver != 0 && engineLine.BasicPremGuar != 0)
                gw = SingleYearCell::Amount(engineLine.Waiver + (choice.annual ? engineLine.BasicPremGuar : engineLine.Column6));
        }

        Line& line = grid.lines[r - 1];
        if (static_cast<int>(r) <= input.numLinesToShow) line[0] = SingleYearCell::Age(engineLine.Age, engineLine.DiscountFlag != 0);
        // With guarantees only, column 2 takes c rather than g and column 1 stays empty, so
        // currentUsed stays false and header 1 is cleared at the end.
        if (guarOnly) {
            line[2] = c;
            line[5] = cw;
        } else {
            line[1] = c;
            if (!c.Empty()) currentUsed = true;
            line[2] = g;
            line[4] = cw;
            line[5] = gw;
        }
        line[3] = w;
        // Columns 3 to 5 belong to the totals here, which are filled in after this loop; waiver
        // amounts left in them would stand among the totals.
        if (valueOption) {
            if (guarOnly) line[1] = {};
            line[3] = {};
            line[4] = {};
            line[5] = {};
        }
        // Comes after the waiver totals were placed, so in a modal quote columns 4 and 5 end up
        // with the modal premiums instead.
        if (modal) {
            if (guarOnly) {
                line[4] = {};
                line[5] = m1;
            } else {
                if (!m1.Empty()) m1.marked = ast;
                line[4] = c.Empty() ? SingleYearCell{} : m1;
                line[5] = m2;
            }
        }
    }

    if (valueOption) {
        // Taken before the call, which may grow the lines to seven. With 3 year lines and 6 totals
        // the grid goes from 3 to 7 lines and is then cut to 6.
        const size_t dataLines = grid.lines.size();
        grid.totals = grid.ShowPVOrAccumOrIAI(input.info, guarOnly);
        // Every totals row stays, also when the quote has fewer year lines.
        if (grid.totals > static_cast<int>(dataLines)) grid.lines.resize(static_cast<size_t>(grid.totals));
        // A negative count is taken as 0; cast to size_t as it is, it would be so large that the
        // loop would clear nothing.
        for (size_t r = static_cast<size_t>(std::max(input.numLinesToShow, 0)); r < grid.lines.size(); ++r)
            for (int column = 0; column < 3; ++column) grid.lines[r][static_cast<size_t>(column)] = {};
    }

    const std::string col1 = FieldText(input.info.PrintOutCol1, sizeof input.info.PrintOutCol1);
    const std::string col2 = FieldText(input.info.PrintOutCol2, sizeof input.info.PrintOutCol2);
    Row headers;
    if (!input.french) {
        headers = HeaderLabels(choice, col1, col2, input.french);
    } else {
        // The product's own first column name decides the French names.
        const std::string start = col1.substr(0, 5);
        if (start == "Basic")
            headers = HeaderLabels(choice, "Prime", "Prime", input.french);
        else if (start == "Proje")
            headers = HeaderLabels(choice, "Projet\xE9" "e", "Projet\xE9" "e", input.french);
        else if (start == "Guara")
            headers = HeaderLabels(choice, "Garanties", "Garanties", input.french);
        else
            headers = HeaderLabels(choice, col1, col2, input.french);
    }
    if (input.headerWidth) ShortenHeaders(headers, input.headerWidth, input.columnWidths, input.french);
    // No line put a current premium in column 1, so its header goes, and column 4's too when it
    // still contains "Curr", which covers both "Current" and "Curr.".
    if (!currentUsed) {
        headers[1].clear();
        if (headers[4].find("Curr") != std::string::npos) headers[4].clear();
    }
    for (int column = 0; column < Columns; ++column) {
        bool used = false;
        for (size_t r = 0; r < grid.lines.size() && !used; ++r) used = !grid.lines[r][static_cast<size_t>(column)].Empty();
        if (!used) headers[static_cast<size_t>(column)].clear();
    }
    grid.headers = headers;
    return grid;
}

std::string SingleYearGrid::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= Columns) return {};
    if (row == 0) return headers[static_cast<size_t>(column)];
    return SingleYearCellText(lines[static_cast<size_t>(row - 1)][static_cast<size_t>(column)]);
}

std::optional<int> SingleYearGrid::FirstAge() const {
    if (lines.empty()) return std::nullopt;
    return static_cast<int>(lines[0][0].value);
}

std::string SingleYearGrid::ShownText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= Columns) return {};
    if (column == 0 && row > 0 && headers[0] == "Year") {
        const SingleYearCell& age = lines[static_cast<size_t>(row - 1)][0];
        if (age.Empty()) return {};
        // FirstAge has a value here because a row past 0 means at least one line. With a first age
        // of 35, age 46 is year 12.
        const int year = static_cast<int>(age.value) - *FirstAge() + 1;
        return (year < 10 ? " " : "") + std::to_string(year) + (age.marked ? " #" : "");
    }
    std::string text = CellText(row, column);
    if (column == 3 && IsValueLetter(letter) && !text.empty()) text += " Years";
    return text;
}

std::vector<SingleYearGrid::Row> SingleYearGrid::Texts() const {
    std::vector<Row> rows(static_cast<size_t>(RowCount()));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < Columns; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellText(r, c);
    return rows;
}

std::vector<SingleYearGrid::Row> SingleYearGrid::ShownTexts() const {
    std::vector<Row> rows(static_cast<size_t>(RowCount()));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < Columns; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = ShownText(r, c);
    return rows;
}
