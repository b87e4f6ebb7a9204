#include "quote/comparison/comparison_rows.h"

#include <algorithm>

#include "frame/core/trimmed_text.h"

namespace {

std::string CompanyKey(const std::string& code) { return Trimmed(code).substr(0, 4); }

ComparisonGridRow HeadingRow(int logical, const std::string& text) {
    ComparisonGridRow row;
    row.heading = text;
    row.headingColumn = logical;
    return row;
}

// Appends results [first, first + count) as one group sequence whose
// numbering starts at 1.
void AppendResults(std::vector<ComparisonGridRow>& rows, std::vector<ComparisonRow>& lines, int first, int count,
                   const ComparisonLayout& layout) {
    int number = 0;
    const int end = std::min(first + count, static_cast<int>(lines.size()));
    // The previous row's keys, kept as its line moves into the grid.
    std::string previousCompany, previousProduct;
    for (int i = first; i < end; ++i) {
        auto& line = lines[static_cast<size_t>(i)];
        std::string company = CompanyKey(line.companyCode);
        std::string product = Trimmed(line.productName);
        const bool showNames = layout.sortCol == ComparisonColumns::Product || i == first ||
                               company != previousCompany || product != previousProduct;
        previousCompany = std::move(company);
        previousProduct = std::move(product);
        ComparisonGridRow& row = rows.emplace_back();
        row.result = i;
        row.showNames = showNames;
        if (showNames) ++number;
        if (showNames && layout.numberResults) row.number = number;
        row.healthValid = layout.healthValid;
        row.line = std::move(line);
    }
}

}  // namespace

std::string ComparisonGridRow::Cell(int logical) const {
    if (Heading()) return logical == headingColumn ? heading : std::string();
    switch (logical) {
        case ComparisonColumns::Company:
            if (!showNames) return {};
            return number > 0 ? ResultNumberPrefix(number) + line.companyName : line.companyName;
        case ComparisonColumns::Rating: return showNames ? line.rating : std::string();
        case ComparisonColumns::Product: return showNames ? line.productName : std::string();
        case ComparisonColumns::ClassText: return line.classText;
        case ComparisonColumns::FirstPremium: return PremiumCellText(line, line.premium);
        case ComparisonColumns::Premium: return PremiumCellText(line, line.modalPremium);
        case ComparisonColumns::Health:
            // A reason in place of the figure leaves the health column empty.
            if (!line.premium) return {};
            return healthValid ? HealthStatusText(line.healthLetter) : "?";
        default: return {};
    }
}

std::vector<ComparisonGridRow> ComparisonRows::Build(std::vector<ComparisonRow> lines, const ComparisonLayout& layout) {
    std::vector<ComparisonGridRow> rows;
    const int total = static_cast<int>(lines.size());
    rows.reserve(lines.size() + layout.categories.size() + 2);
    if (!layout.categories.empty()) {
        int first = 0;
        for (const auto& [name, count] : layout.categories) {
            if (count <= 0) continue;
            rows.push_back(HeadingRow(ComparisonColumns::Company, name));
            AppendResults(rows, lines, first, count, layout);
            first += count;
        }
    } else if (layout.numberOfNonSmoke >= 0) {
        const int nonSmoke = std::min(layout.numberOfNonSmoke, total);
        rows.push_back(HeadingRow(ComparisonColumns::Product, "Non Smoker Rates"));
        AppendResults(rows, lines, 0, nonSmoke, layout);
        rows.push_back(HeadingRow(ComparisonColumns::Product, "Smoker Rates"));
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
