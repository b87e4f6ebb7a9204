#pragma once
// The quote windows' "Export as csv file" command without widgets: the name
// the save dialog proposes and the grid rows written through CsvWriter.
//
// A window calls, after its save dialog (DefaultExtension, Filter, proposing
// ProposedName(client name, Util::MorvaNow())) returned a path:
//   CsvExport::Write(path, CsvExport::GridRows(rows, columns, cellText));
// the single-product window first joins its two grids with SingleProductRows.
// Write raises FrameException when the file cannot be written.

#include <functional>
#include <string>

#include "platform/clock.h"
#include "quote/comparison/csv_writer.h"

class CsvExport {
public:
    static constexpr const char* DefaultExtension = "csv";
    static constexpr const char* Filter = "Comma Separated Value (csv)|*.csv";
    // A proposed name keeps at most this many characters of the client's name.
    static constexpr size_t MaxNameLength = 64;

    // The client's name as a plain file name, followed by " mm-dd-yy (hhmmss)".
    static std::string ProposedName(const std::string& clientName, const LocalTime& now);
    // A name that cannot leave the chosen folder or hide itself: separators and
    // the other characters no file name may hold become "-", control
    // characters go, as do leading dots and blanks; at most MaxNameLength.
    static std::string PlainFileName(const std::string& name);

    // Every row of a grid, every column in grid order, as the grid shows it.
    static CsvRows GridRows(int rowCount, int columnCount, const std::function<std::string(int, int)>& cellText);
    // The result grid's rows, then, when the cash-value grid shows, its rows
    // (its two heading rows first) directly below.
    static CsvRows SingleProductRows(CsvRows results, const CsvRows& cashValues, bool cashValuesShown);

    static void Write(const std::string& path, const CsvRows& rows) { CsvWriter::WriteFile(path, rows); }
};
