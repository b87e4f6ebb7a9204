#pragma once
// The Pick 12 window's "Export as csv file, (spreadsheets)": the product
// strip's rows (three empty fields between the first three values, two
// before the class code), an empty line, then every grid row as drawn.

#include <functional>
#include <string>

#include "pick12/core/pick_strip.h"
#include "quote/comparison/csv_writer.h"

namespace PickCsv {

CsvRows Rows(const PickStrip& strip, int gridRows, int gridColumns,
             const std::function<std::string(int column, int row)>& cellText);

}  // namespace PickCsv
