/*
 * Lays the looked-up result lines out as grid rows, with headings between groups, and gives the
 * text of each cell. Build picks the grouping and hands lists of line indexes to AppendResults,
 * which moves each line into its row and decides whether the names are shown. Every result row
 * keeps its line's original index, and GetMappedRow uses that to lead from a grid row back to the
 * result. Cell only reads what was settled then.
 */
#include "quote/comparison/comparison_rows.h"

#include <algorithm>

#include "frame/core/trimmed_text.h"

namespace {

// Compares companies by the first four characters of the trimmed code, so codes that differ only
// after those count as one company.
std::string CompanyKey(const std::string& code) { return Trimmed(code).substr(0, 4); }

ComparisonGridRow HeadingRow(int logical, const std::string& text) {
    ComparisonGridRow row;
    row.heading = text;
    row.headingColumn = logical;
    return row;
}

// Appends the results of the indexes given, in their order, as one group
// sequence whose numbering starts at 1.
void AppendResults(std::vector<ComparisonGridRow>& rows, std::vector<ComparisonRow>& lines,
                   const std::vector<int>& indexes, const ComparisonLayout& layout) {
    int number = 0;
    // The previous row's keys, kept as its line moves into the grid.
    std::string previousCompany, previousProduct;
    bool first = true;
    for (const int i : indexes) {
        auto& line = lines[static_cast<size_t>(i)];
        // Both keys are taken before the line is moved away below; reading them from it afterwards
        // would not be reliable.
        std::string company = CompanyKey(line.companyCode);
        std::string product = Trimmed(line.productName);
        // Repeated names are hidden when a row has the same company and product as the one before,
        // except in a sort by product, where each row shows them.
        const bool showNames = layout.sortCol == ComparisonColumns::Product || first ||
                               company != previousCompany || product != previousProduct;
        first = false;
        previousCompany = std::move(company);
        previousProduct = std::move(product);
        ComparisonGridRow& row = rows.emplace_back();
        row.result = i;
        row.showNames = showNames;
        // Only rows with names count: two rows of one product followed by another product are
        // numbered 1, none, 2.
        if (showNames) ++number;
        if (showNames && layout.numberResults) row.number = number;
        row.healthValid = layout.healthValid;
        row.line = std::move(line);
    }
}

// The indexes [first, end) of the lines.
std::vector<int> Range(int first, int end) {
    std::vector<int> indexes;
    for (int i = first; i < end; ++i) indexes.push_back(i);
    return indexes;
}

}  // namespace

std::string ComparisonGridRow::Cell(int logical) const {
    // A heading has text in its own column alone; the other cells are empty.
    if (Heading()) return logical == headingColumn ? heading : std::string();
    switch (logical) {
        case ComparisonColumns::Company:
            // Hiding the names also hides the result number, which is part of this cell's text.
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

// Takes the lines by value because their contents are moved into the rows. Categories go before
// the smoker split when the layout has both.
std::vector<ComparisonGridRow> ComparisonRows::Build(std::vector<ComparisonRow> lines, const ComparisonLayout& layout) {
    std::vector<ComparisonGridRow> rows;
    const int total = static_cast<int>(lines.size());
    // Room for one heading per category, or for the two of the smoker split.
    rows.reserve(lines.size() + layout.categories.size() + 2);
    if (!layout.categories.empty()) {
        int first = 0;
        for (const auto& [name, count] : layout.categories) {
            if (count <= 0) continue;
            rows.push_back(HeadingRow(ComparisonColumns::Company, name));
            // The end is held to the number of lines, so counts that add up to more cannot index
            // past them.
            AppendResults(rows, lines, Range(first, std::min(first + count, total)), layout);
            first += count;
        }
    } else if (layout.smokerSplit) {
        const auto [nonSmoke, smoke] = SmokerSplitGroups(lines);
        // Both headings are added even when their group is empty.
        rows.push_back(HeadingRow(ComparisonColumns::Product, "Non Smoker Rates"));
        AppendResults(rows, lines, nonSmoke, layout);
        rows.push_back(HeadingRow(ComparisonColumns::Product, "Smoker Rates"));
        AppendResults(rows, lines, smoke, layout);
    } else {
        AppendResults(rows, lines, Range(0, total), layout);
    }
    return rows;
}

// Returns the non-smoker indexes first, then the smoker ones, each in the lines' order, and leaves
// the lines themselves untouched.
std::pair<std::vector<int>, std::vector<int>> SmokerSplitGroups(const std::vector<ComparisonRow>& lines) {
    std::pair<std::vector<int>, std::vector<int>> groups;
    for (size_t i = 0; i < lines.size(); ++i)
        (lines[i].nonSmokerRates ? groups.first : groups.second).push_back(static_cast<int>(i));
    return groups;
}

int ComparisonRows::GetMappedRow(const std::vector<ComparisonGridRow>& rows, int idx) {
    if (idx < 1 || idx > static_cast<int>(rows.size())) return -1;
    return rows[static_cast<size_t>(idx - 1)].result;
}
