/*
 * Builds the proposed file name and the rows for the CSV export, taking cell texts from the window
 * through a callback.
 */
#include "quote/comparison/csv_export.h"

#include <cstdio>

#include "frame/core/text_routines.h"

std::string CsvExport::PlainFileName(const std::string& name) { return Util::PlainFileName(name, MaxNameLength); }

std::string CsvExport::ProposedName(const std::string& clientName, const LocalTime& now) {
    char stamp[40];
    // The remainders hold each part to two digits, so 2024 gives 24.
    std::snprintf(stamp, sizeof stamp, " %02d-%02d-%02d (%02d%02d%02d)", now.month % 100, now.day % 100,
                  now.year % 100, now.hour % 100, now.minute % 100, now.second % 100);
    const std::string name = PlainFileName(clientName);
    // Without a usable client name the stamp stands alone, and + 1 skips its leading blank.
    return name.empty() ? std::string(stamp + 1) : name + stamp;
}

CsvRows CsvExport::GridRows(int rowCount, int columnCount, const std::function<std::string(int, int)>& cellText) {
    CsvRows rows;
    for (int r = 0; r < rowCount; ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < columnCount; ++c) row.push_back(cellText(r, c));
    }
    return rows;
}

// results is taken by value, so appending leaves the caller's rows unchanged.
CsvRows CsvExport::SingleProductRows(CsvRows results, const CsvRows& cashValues, bool cashValuesShown) {
    if (cashValuesShown) results.insert(results.end(), cashValues.begin(), cashValues.end());
    return results;
}
