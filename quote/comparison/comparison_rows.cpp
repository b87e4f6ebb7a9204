#include "quote/comparison/comparison_rows.h"

#include <algorithm>

#include "frame/core/trimmed_text.h"

namespace {

std::string CompanyKey(const std::string& code) { return Trimmed(code).substr(0, 4); }

ComparisonGridRow HeaderRow(int logical, const std::string& text) {
    ComparisonGridRow row;
    row.cells[static_cast<size_t>(logical)] = text;
    return row;
}

// Appends results [first, first + count) as one group sequence whose
// numbering starts at 1.
void AppendResults(std::vector<ComparisonGridRow>& rows, const std::vector<ComparisonResultLine>& lines,
                   int first, int count, const ComparisonLayout& layout) {
    int number = 0;
    for (int i = first; i < first + count && i < static_cast<int>(lines.size()); ++i) {
        const auto& line = lines[static_cast<size_t>(i)];
        bool showNames = layout.sortCol == ComparisonColumns::Product || i == first;
        if (!showNames) {
            const auto& previous = lines[static_cast<size_t>(i - 1)];
            showNames = CompanyKey(line.companyCode) != CompanyKey(previous.companyCode) ||
                        Trimmed(line.productName) != Trimmed(previous.productName);
        }
        ComparisonGridRow row;
        row.result = i;
        if (showNames) {
            ++number;
            row.cells[ComparisonColumns::Company] =
                (layout.numberResults ? ResultNumberPrefix(number) : std::string()) + line.companyName;
            row.cells[ComparisonColumns::Product] = line.productName;
            row.cells[ComparisonColumns::Rating] = line.rating;
        }
        row.cells[ComparisonColumns::ClassText] = line.classText;
        row.cells[ComparisonColumns::FirstPremium] = line.premium1;
        row.cells[ComparisonColumns::Premium] = line.premium2;
        std::string health = layout.healthValid ? HealthStatusText(line.healthLetter) : "?";
        if (!IsPremiumFigure(line.premium1)) health.clear();
        row.cells[ComparisonColumns::Health] = health;
        rows.push_back(std::move(row));
    }
}

}  // namespace

bool IsPremiumFigure(const std::string& premium) {
    auto text = Trimmed(premium);
    if (text.empty()) return false;
    char c = text.front();
    return (c >= '0' && c <= '9') || c == '.';
}

std::vector<ComparisonGridRow> ComparisonRows::Build(const std::vector<ComparisonResultLine>& lines,
                                                     const ComparisonLayout& layout) {
    std::vector<ComparisonGridRow> rows;
    int total = static_cast<int>(lines.size());
    if (!layout.categories.empty()) {
        int first = 0;
        for (const auto& [name, count] : layout.categories) {
            if (count <= 0) continue;
            rows.push_back(HeaderRow(ComparisonColumns::Company, name));
            AppendResults(rows, lines, first, count, layout);
            first += count;
        }
    } else if (layout.numberOfNonSmoke >= 0) {
        int nonSmoke = std::min(layout.numberOfNonSmoke, total);
        rows.push_back(HeaderRow(ComparisonColumns::Product, "Non Smoker Rates"));
        AppendResults(rows, lines, 0, nonSmoke, layout);
        rows.push_back(HeaderRow(ComparisonColumns::Product, "Smoker Rates"));
        AppendResults(rows, lines, nonSmoke, total - nonSmoke, layout);
    } else {
        AppendResults(rows, lines, 0, total, layout);
    }
    return rows;
}

int ComparisonRows::GetMappedRow(const std::vector<ComparisonGridRow>& rows, int idx) {
    if (idx < 1 || idx > static_cast<int>(rows.size())) return -1;
    return rows[static_cast<size_t>(idx - 1)].result;
}
