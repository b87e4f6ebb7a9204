#pragma once
// What the printout tests share: a recorder on the fixed test printer with
// the fixed-pitch measurer, the recorded page read back as lines of text, and
// a product source that hands out made-up quotes.

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/program_context.h"
#include "print/pages/page_printer.h"
#include "print/text/text_placeholders.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/printouts/comparison_printout_product.h"
#include "tests/print/pages/print_test_support.h"
#include "tests/support/test_program.h"

struct TestRecorder {
    FixedPrinter device;
    std::unique_ptr<TPagePrinter> printer;

    TestRecorder() {
        printer = std::make_unique<TPagePrinter>(device);
        printer->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        printer->SetShowProgress(false);
        // Signed as the program's preview signs: by the context the tests set.
        printer->printedBy = [] { return PrintedByOf(TestProgram::Context()); };
        for (auto set : {&TPagePrinter::SetMarginLeft, &TPagePrinter::SetMarginRight, &TPagePrinter::SetMarginTop,
                         &TPagePrinter::SetMarginBottom})
            (printer.get()->*set)(0.5);
    }
};

// The text runs of a recorded page grouped by baseline, top to bottom, each
// line's runs left to right joined by "|".
std::vector<std::string> PageLines(const RecordedPage& page);
// The runs drawn in bold, joined by "|".
std::string BoldRuns(const RecordedPage& page);
// The line holding text, or empty.
std::string LineWith(const std::vector<std::string>& lines, const std::string& text);
// The vertical lines drawn on a page (the ruled lines are level).
int VerticalLines(const RecordedPage& page);

// A term product whose grid has ages 35 to 40, current and guaranteed
// premiums (the current marked "*" when projected).
ComparisonPrintedProduct MadeUpProduct(int result);

class FakeProductSource : public ComparisonProductSource {
public:
    std::vector<std::pair<int, int>> quoted;  // result, client
    bool Quote(int result, int clientNum, ComparisonPrintedProduct& product) override {
        quoted.emplace_back(result, clientNum);
        product = MadeUpProduct(result);
        return true;
    }
};

// A result row of the comparison grid showing its company and product names,
// "Company i" and "Term Plan i", priced at 500 + i, class "Pf".
ComparisonGridRow ComparisonResultRow(int i);
// A heading row showing its text in a logical column.
ComparisonGridRow ComparisonHeadingRow(int logical, const std::string& text);
