#include "quote/single/single_year_lines.h"

#include <cstring>

#include "frame/core/print_strings.h"
#include "engine/base/zebutil.h"
#include "frame/core/trimmed_text.h"

namespace {

bool IsValueLetter(char letter) { return letter == 'A' || letter == 'I' || letter == 'V'; }

// The mode word of the premium-mode members; the last one set wins.
std::string ModeText(TOptionSet options) {
    std::string mode;
    if (HasOption(options, ODMonthly)) mode = Util::GetPrintString(PS_MONTHLY);
    if (HasOption(options, ODHalfYearly)) mode = Util::GetPrintString(PS_SEMI);
    if (HasOption(options, ODQuarterly)) mode = Util::GetPrintString(PS_QUARTERLY);
    return mode;
}

struct Shortening {
    const char* word;
    const char* shorter;
};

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

std::string AmountText(double value) {
    char buffer[FormatBufferSize] = {};
    FormatWithCommas(2, 0, buffer, value);
    return Trimmed(buffer);
}

std::array<int16_t, SingleYearGrid::AccumEntries> SingleYearGrid::AccumYears(char letter, int totalYears) {
    std::array<int16_t, AccumEntries> years;
    years.fill(-1);
    bool stop = false;
    int n = 0;
    for (int k = 1; k <= AccumEntries; ++k) {
        const int year = 5 * k;
        if (year == totalYears || letter != 'V') stop = true;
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

SingleYearGrid::Row SingleYearGrid::HeaderLabels(const SingleQuoteChoice& choice, std::string col1, std::string col2) {
    const TOptionSet options = choice.options;
    const std::string guar = Util::GetPrintString(PS_GUAR);
    const std::string mode = ModeText(options);
    col1 = Trimmed(col1);
    Row h;
    h[0] = "Age";
    h[1] = col1;
    h[2] = col2.empty() ? guar : col2;
    h[4] = col1;
    h[5] = guar;
    if (HasOption(options, ODAccumOn) || HasOption(options, ODPresentValue) || HasOption(options, ODIntAdjIndex)) {
        h[3] = Util::GetLangStr("Totals at", "Totales \xE0");
    } else if (HasOption(options, ODDoWaiver)) {
        const std::string waiver = Util::GetPrintString(PS_WAIVER);
        h[3] = HasOption(options, ODAnnual) ? waiver : waiver + "(" + mode + ")";
        h[4] = col1 + " " + Util::GetPrintString(PS_WITH_WAIVER);
        h[5] = guar + " " + Util::GetPrintString(PS_WITH_WAIVER);
    } else {
        h[3].clear();
        h[4] = mode;
        h[5] = mode;
    }
    switch (choice.letter) {
        case 'A':
            h[4] = col1 + " " + Util::GetPrintString(PS_ACCUM);
            h[5] = guar + " " + Util::GetPrintString(PS_ACCUM);
            break;
        case 'H':
        case 'M':
        case 'Q':
        case 'S':
            h[4] = col1 + " " + mode;
            h[5] = guar + " " + mode;
            break;
        case 'I':
            h[4] = col1 + " " + Util::GetPrintString(PS_IAI);
            h[5] = guar + " " + Util::GetPrintString(PS_IAI);
            break;
        case 'V':
            h[4] = col1 + " " + Util::GetPrintString(PS_PV) + ". ";
            h[5] = guar + " " + Util::GetPrintString(PS_PV);
            break;
        default:
            break;
    }
    return h;
}

void SingleYearGrid::ShortenHeaders(Row& headers, const Util::TextWidth& width, const std::array<int, Columns>& widths,
                                    bool french) {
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

int SingleYearGrid::ShowPVOrAccumOrIAI(const TExtraProductInfo& info, bool guaranteedOnly) {
    if (cells.size() < AccumEntries + 1) cells.resize(AccumEntries + 1);
    for (int i = 0; i < AccumEntries; ++i) {
        Row& row = cells[static_cast<size_t>(i + 1)];
        row[4].clear();
        row[5].clear();
        const TAccumInfo& entry = info.AccumInfo[i];
        if (entry.AccumYear < 0) return i;
        const double first = entry.AccumInfo[0];
        const double second = entry.AccumInfo[1];
        if (guaranteedOnly) {
            if (first != 0) row[5] = AmountText(first);
        } else {
            if (first != 0 && first != second) row[4] = AmountText(first) + " *";
            if (second != 0) row[5] = AmountText(second);
        }
        if (!row[5].empty() || !row[4].empty()) row[3] = std::to_string(entry.AccumYear);
    }
    return AccumEntries - 1;
}

SingleYearGrid SingleYearGrid::Fill(const Input& input) {
    SingleYearGrid grid;
    const SingleQuoteChoice& choice = input.choice;
    const TOptionSet options = choice.options;
    const bool guarOnly = input.guaranteedOnly;
    const bool doWaiver = HasOption(options, ODDoWaiver);
    const bool valueOption = IsValueLetter(choice.letter);
    const bool modal = HasOption(options, ODMonthly) || HasOption(options, ODHalfYearly) ||
                       HasOption(options, ODQuarterly);
    const bool annualOnly =
        (options & ~(OptionBit(ODMultiLife) | OptionBit(ODMultiSpouse))) == OptionBit(ODAnnual);

    grid.cells.assign(input.lines.size() + 1, Row{});
    bool ast = false;
    bool currentUsed = false;
    for (size_t r = 1; r <= input.lines.size(); ++r) {
        const TRowResult& line = input.lines[r - 1];
        std::string m1, m2, c, g, w, cw, gw;
        if (line.Column5 != 0 && line.Column5 != line.BasicPremCurr)
            m1 = AmountText(doWaiver ? line.Column5 : line.Column5 - line.Waiver);
        if (line.Column6 != 0 && line.Column6 != line.Waiver) {
            if (doWaiver)
                m2 = AmountText(line.Column6);
            else if (line.Column6 - line.Waiver != 0)
                m2 = AmountText(line.Column6 - line.Waiver);
        }
        if (annualOnly) m1.clear(), m2.clear();
        if (line.Age == line.CurrAstAge || line.Age == line.GuarAstAge) ast = true;
        if (line.DiscountFlag != 0) grid.feeReducedFound = true;
        if (line.BasicPremCurr != 0 && line.BasicPremCurr != line.BasicPremGuar) {
            c = AmountText(line.BasicPremCurr);
            if (input.info.UseAst && !guarOnly && line.BasicPremGuar != 0) {
                c += " *";
                ast = true;
            } else if (ast) {
                c += " *";
            }
        }
        if (line.BasicPremGuar != 0) g = AmountText(line.BasicPremGuar);
        if (choice.waivers) {
            if (line.Waiver != 0) w = AmountText(line.Waiver);
            if (line.Waiver != 0 && !c.empty()) {
                cw = AmountText(line.Waiver + (choice.annual ? line.BasicPremCurr : line.Column5));
                if (!guarOnly && line.BasicPremGuar != 0) cw += " *";
            }
            if (line.Waiver != 0 && line.BasicPremGuar != 0)
                gw = AmountText(line.Waiver + (choice.annual ? line.BasicPremGuar : line.Column6));
        }

        Row& row = grid.cells[r];
        if (static_cast<int>(r) <= input.numLinesToShow)
            row[0] = std::to_string(line.Age) + (line.DiscountFlag != 0 ? "#" : "");
        if (guarOnly) {
            row[2] = c;
            row[5] = cw;
        } else {
            row[1] = c;
            if (!c.empty()) currentUsed = true;
            row[2] = g;
            row[4] = cw;
            row[5] = gw;
        }
        row[3] = w;
        if (valueOption) {
            if (guarOnly) row[1].clear();
            row[3].clear();
            row[4].clear();
            row[5].clear();
        }
        if (modal) {
            if (guarOnly) {
                row[4].clear();
                row[5] = m1;
            } else {
                row[4] = c.empty() ? std::string() : m1 + (ast && !m1.empty() ? " *" : "");
                row[5] = m2;
            }
        }
    }

    if (valueOption) {
        const size_t dataRows = grid.cells.size();
        grid.totals = grid.ShowPVOrAccumOrIAI(input.info, guarOnly);
        // Every totals row stays, also when the quote has fewer year lines.
        if (grid.totals + 1 > static_cast<int>(dataRows)) grid.cells.resize(static_cast<size_t>(grid.totals) + 1);
        for (size_t r = static_cast<size_t>(input.numLinesToShow) + 1; r < grid.cells.size(); ++r)
            for (int column = 0; column < 3; ++column) grid.cells[r][static_cast<size_t>(column)].clear();
    }

    const std::string col1 = FieldText(input.info.PrintOutCol1, sizeof input.info.PrintOutCol1);
    const std::string col2 = FieldText(input.info.PrintOutCol2, sizeof input.info.PrintOutCol2);
    Row headers;
    if (!input.french) {
        headers = HeaderLabels(choice, col1, col2);
    } else {
        // The product's own first column name decides the French names.
        const std::string start = col1.substr(0, 5);
        if (start == "Basic")
            headers = HeaderLabels(choice, "Prime", "Prime");
        else if (start == "Proje")
            headers = HeaderLabels(choice, "Projet\xE9" "e", "Projet\xE9" "e");
        else if (start == "Guara")
            headers = HeaderLabels(choice, "Garanties", "Garanties");
        else
            headers = HeaderLabels(choice, col1, col2);
    }
    if (input.headerWidth) ShortenHeaders(headers, input.headerWidth, input.columnWidths, input.french);
    if (!currentUsed) {
        headers[1].clear();
        if (headers[4].find("Curr") != std::string::npos) headers[4].clear();
    }
    for (int column = 0; column < Columns; ++column) {
        bool used = false;
        for (size_t r = 1; r < grid.cells.size() && !used; ++r) used = !grid.cells[r][static_cast<size_t>(column)].empty();
        if (!used) headers[static_cast<size_t>(column)].clear();
    }
    grid.cells[0] = headers;
    return grid;
}
