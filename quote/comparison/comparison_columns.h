#pragma once
// The comparison grid's columns: which logical columns are shown where, the
// sort column a header click gives, and the texts the columns derive.

#include <array>
#include <string>

class ComparisonColumns {
public:
    // Logical columns; their numbers are also the engine's sort keys.
    enum ColumnIndex { Company = 0, Rating = 1, Product = 2, FirstPremium = 3, Premium = 4, ClassText = 5,
                       Health = 6, LogicalCount = 7 };

    ComparisonColumns() { SetColCount(false, false, false); }

    // Rebuild the map from logical to grid columns.
    void SetColCount(bool ratingShown, bool twoColumn, bool healthShown);

    // Grid column of a logical column; a column not shown reads as 0.
    int GetColIndex(int logical) const;
    // Grid column of a logical column, -1 when it is not shown.
    int GridColumn(int logical) const;
    // Logical column shown at a grid column, -1 past the last.
    int LogicalAt(int gridColumn) const;
    int ColCount() const { return colCount_; }

    bool RatingShown() const { return ratingShown_; }
    bool TwoColumn() const { return twoColumn_; }
    bool HealthShown() const { return healthShown_; }

    // The sort column a click on a header cell gives.
    int SortColumnForClick(int gridColumn) const;
    // The grid column whose header shows the sort column.
    int GridColumnOfSortColumn(int sortCol) const;
    // The sort column a premium mode starts with: the annual column when
    // annual premiums stand beside modal ones, else the premium column.
    static int DefaultSortColumn(bool twoColumn);
    // The premium key ordered with a sort column.
    static int PremiumSortKey(int sortCol, bool singleModalPremium);

private:
    std::array<int, LogicalCount> colIndex_{};
    int colCount_ = 0;
    bool ratingShown_ = false;
    bool twoColumn_ = false;
    bool healthShown_ = false;
};

// A premium mode's menu caption as a column header: "A&nnual Premium"
// gives "Annual".
std::string ReduceHeaderCaption(std::string caption);

// The health column's text for the engine's status letter.
std::string HealthStatusText(char letter);

// The "Number Results" prefix of result k: "  1: ", " 10: ".
std::string ResultNumberPrefix(int k);
