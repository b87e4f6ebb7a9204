/*
 * Reads recorded pages back into values a test can compare, and makes up the products and grid
 * rows that go into a printout. The readers walk the page's items, pick out the kind they need,
 * and find a run's font through its index into the page's states. The makers derive names and
 * figures from the result number, so printed text can be traced back to its row.
 */
#include "tests/quote/printouts/printout_test_support.h"

#include <algorithm>
#include <cmath>

int VerticalLines(const RecordedPage& page) {
    int count = 0;
    // "struct PageLines" names the recorded item type, which the function PageLines() would
    // otherwise hide.
    for (const PageItem& item : page.items)
        if (const auto* lines = std::get_if<struct PageLines>(&item))
            for (const QLineF& line : lines->lines)
                if (line.x1() == line.x2() && line.y1() != line.y2()) ++count;
    return count;
}

std::vector<std::string> PageLines(const RecordedPage& page) {
    std::map<int, std::vector<std::pair<double, QString>>> byLine;
    for (const PageItem& item : page.items)
        if (const PageText* t = std::get_if<PageText>(&item))
            byLine[static_cast<int>(std::lround(t->baseline.y()))].emplace_back(t->baseline.x(), t->text);
    std::vector<std::string> lines;
    for (auto& [y, runs] : byLine) {
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string line;
        for (const auto& [x, text] : runs) line += (line.empty() ? "" : "|") + text.toStdString();
        lines.push_back(line);
    }
    return lines;
}

std::string BoldRuns(const RecordedPage& page) {
    std::string out;
    for (const PageItem& item : page.items)
        if (const PageText* t = std::get_if<PageText>(&item))
            if (page.states[static_cast<size_t>(t->state)].font.bold()) out += t->text.toStdString() + "|";
    return out;
}

// Returns the first line containing the text anywhere, so "Company 1" also finds "Company 10".
std::string LineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return line;
    return {};
}

ComparisonPrintedProduct MadeUpProduct(int result) {
    ComparisonPrintedProduct p;
    p.companyName = "Company " + std::to_string(result);
    p.productName = "Term Plan " + std::to_string(result);
    p.category = "10 Year Level Term";
    p.heading1 = "Current";
    p.heading2 = "Guaranteed";
    p.renewableTo = "Renewable to 95";
    p.convertibleTo = "Convertible to 70";
    p.comments = {"Comment of product " + std::to_string(result)};
    p.grid.push_back({"Age", "Current", "Guaranteed", "Yrs", "", ""});
    // Seven rows, ages 35 to 41. Result 1 at age 35 has "445.00 *", "645.00" and year 1; odd
    // results carry the mark, even ones do not.
    for (int age = 35; age <= 41; ++age) {
        const std::string current = std::to_string(400 + result * 10 + age) + ".00";
        p.grid.push_back({std::to_string(age), result % 2 ? current + " *" : current,
                          std::to_string(600 + result * 10 + age) + ".00", std::to_string(age - 34), "", ""});
    }
    return p;
}

ComparisonGridRow ComparisonResultRow(int i) {
    ComparisonGridRow row;
    row.result = i;
    row.showNames = true;
    row.line.companyName = "Company " + std::to_string(i);
    row.line.productName = "Term Plan " + std::to_string(i);
    row.line.modalPremium = 500 + i;
    row.line.classText = "Pf";
    return row;
}

ComparisonGridRow ComparisonHeadingRow(int logical, const std::string& text) {
    ComparisonGridRow row;
    row.heading = text;
    row.headingColumn = logical;
    return row;
}
