#pragma once
// The page plan of the comparison printout: which grid rows each comparison
// page shows in its three blocks, which copies of a page are printed (the
// ordered page, one per client), and which rows the list pages list. The
// pages are all counted before any is written, so every page's "Page n of T"
// has T the number of pages the document holds.

#include <string>
#include <vector>

// One grid row below the header row, as the plan needs it.
struct ComparisonPlanRow {
    bool header = false;       // a category or smoker header row
    bool valid = true;         // the engine gave no reject reason
    bool highlighted = false;  // a projected (yellow) row
    bool nonSmoker = false;    // smoker split: a product at non-smoker rates
};

enum class ComparisonPrintLayout { Plain, MultiCategory, SmokerSplit };

struct ComparisonPlanInput {
    std::vector<ComparisonPlanRow> rows;  // grid row r is rows[r - 1]
    ComparisonPrintLayout layout = ComparisonPrintLayout::Plain;
    int compPrint = 1;  // "Comparison Pages to print"
    int sumPrint = 1;   // "Summary Pages to print"
    bool guaranteedOnly = false;
    bool orderedPage = false;  // accumulation, present value or index option
    bool individualClientPages = false;
    // Smoker split: the rows at non-smoker rates the health analysis passed;
    // their count, six a page, gives the non-smoker pages.
    int numValidNonSmoke = 0;
};

struct PlannedPage {
    enum Kind { Comparison, List };
    Kind kind = Comparison;
    bool ordered = false;   // the ordered copy of a comparison page
    int clientNum = -1;     // -1 both clients, 0 or 1 one client
    int category = -1;      // multi-category: index of the category's header row among the header rows
    int categoryRow = 0;    // multi-category: grid row of that header
    bool nonSmoker = false; // smoker split: a page of non-smoker rows
    std::vector<int> gridRows;  // comparison: up to six product rows; list: up to 49 rows
};

class ComparisonPagePlan {
public:
    static constexpr int ProductsPerPage = 6;
    static constexpr int RowsPerListPage = 49;

    static ComparisonPagePlan Make(const ComparisonPlanInput& input);

    const std::vector<PlannedPage>& Pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int ComparisonPages() const { return comparisonPages_; }
    int ListPages() const { return PageCount() - comparisonPages_; }
    int CountedRows() const { return countedRows_; }
    int ValidRows() const { return validRows_; }

private:
    void AddSlice(const std::vector<int>& rows, int copies, bool ordered, bool individual, int category,
                  int categoryRow, bool nonSmoker);

    std::vector<PlannedPage> pages_;
    int comparisonPages_ = 0;
    int countedRows_ = 0;
    int validRows_ = 0;
};
