#pragma once
// The product list of the single-product window for one company: product
// lines that form one family (the same category letter and the same first
// three code characters as the line before) share one entry. The tables are
// as long as the company's product lines.

#include <cstdint>
#include <string>
#include <vector>

struct ProductLine {
    char letter = 0;  // category letter
    std::string name;
    std::string code;
};

class SingleProductList {
public:
    // Rebuilds the list; the last products of both lives follow the category
    // they had (algorithm of the window's product list).
    void Build(const std::vector<ProductLine>& lines);

    // A last product that is negative or past the lines becomes 0; the
    // entry that shows it.
    int SetProductListFromLastProduct();

    int EntryCount() const { return static_cast<int>(entries.size()); }
    // The category letter of a product line, '~' outside the lines.
    char CategoryOf(int line) const;
    // The first product line of an entry, -1 outside.
    int LinkOf(int entry) const;
    // The entry of a product line, -1 outside.
    int EntryOf(int line) const;
    // The code of a product line (its class letter last), empty outside.
    std::string LineCode(int line) const;

    std::vector<std::string> entries;       // names shown in the combo
    std::vector<std::string> codes;         // the code of each entry's first line
    std::vector<char> CompCat;              // per product line
    std::vector<std::string> lineCodes;     // per product line
    std::vector<int16_t> ProdIndex;         // product line to entry
    std::vector<int16_t> ProdLink;          // entry to its first product line
    int lastProduct[2] = {0, 0};            // FLastProduct of both lives
};
