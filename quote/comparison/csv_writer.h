#pragma once
// The one CSV format of every result-grid export: each cell in double quotes
// (a quote inside doubled), cells joined by ",", each row ended by CR LF, the
// bytes as the grid holds them (Windows-1252), no byte-order mark. A cell that
// a spreadsheet would run as a formula gets a leading apostrophe.

#include <string>
#include <string_view>
#include <vector>

using CsvRows = std::vector<std::vector<std::string>>;

class CsvWriter {
public:
    // The cell as written, quotes included.
    static std::string Cell(std::string_view text);
    // Whether the text begins with "=", "+", "-", "@", a tab or a carriage
    // return and is not a plain number ("-1,234.50").
    static bool NeedsFormulaGuard(std::string_view text);
    // The whole file's bytes.
    static std::string Format(const CsvRows& rows);
    // Writes the rows to path (a native path) through a temporary file beside
    // it that is renamed over it, so a failed write leaves an earlier file as
    // it was. Raises FrameException with the reason when the file cannot be
    // written.
    static void WriteFile(const std::string& path, const CsvRows& rows);
};
