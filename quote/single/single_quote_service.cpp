#include "quote/single/single_quote_service.h"

#include <algorithm>

#include "engine/api/exports.h"
#include "quote/single/single_year_lines.h"

SingleQuoteColumns SingleQuoteService::Columns(TDFraggleArray& lives, int client, char letter, int totalYears,
                                               bool waivers, const TExtraProductInfo& info) {
    SingleQuoteColumns columns;
    columns.info = info;
    const auto years = SingleYearGrid::AccumYears(letter, totalYears);
    for (int i = 0; i < SingleYearGrid::AccumEntries; ++i)
        columns.info.AccumInfo[i].AccumYear = years[static_cast<size_t>(i)];
    int16_t guaranteedOnly = 0;
    columns.valueLines = UniqueAgeAndColumnSetup(&lives, &guaranteedOnly, &columns.info, client, waivers ? -1 : 0);
    columns.guaranteedOnly = guaranteedOnly != 0;
    return columns;
}

int SingleQuoteService::LineCount(char letter, int quotedLines, int valueLines) {
    const int quoted = std::max(0, quotedLines);
    return IsValueLetter(letter) ? std::max(quoted, valueLines) : quoted;
}

std::vector<TRowResult> SingleQuoteService::Lines(int client, int count) {
    std::vector<TRowResult> lines(static_cast<size_t>(std::max(0, count)));
    for (int r = 0; r < count; ++r) Get1WorkLine(&lines[static_cast<size_t>(r)], 0, r, client);
    return lines;
}

std::array<double, 4> SingleQuoteService::IndexTotals(int firstAge, TExtraProductInfo info) {
    info.AccumInfo[0].AccumYear = 10;
    info.AccumInfo[1].AccumYear = 20;
    GetPVorAccums(static_cast<int16_t>(firstAge), &info);
    return {info.AccumInfo[0].AccumInfo[0], info.AccumInfo[0].AccumInfo[1], info.AccumInfo[1].AccumInfo[0],
            info.AccumInfo[1].AccumInfo[1]};
}
