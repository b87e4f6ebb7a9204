// The product database listings on recorded pages: a table of companies and
// products stands in for the engine, a fixed printer and a fixed-pitch
// measurer record the pages, and each page is read back as its text lines.

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "print/pages/page_printer.h"
#include "print/pages/print_fonts.h"
#include "print/text/print_text.h"
#include "quote/commands/options_list.h"
#include "quote/listings/product_listing.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// One company as the listing sees it. Products keep the order in which they were added, and an
// entry number is a position in this vector, counted from 0.
struct TableCompany {
    std::string code;
    std::string name;
    std::vector<ListedProduct> products;
};

// Answers the listing's questions from two plain vectors that a test fills before printing.
// Lookups by code scan the companies from the front, so the first of two equal codes would win.
class TableSource : public ListingSource {
public:
    std::vector<TableCompany> companies;
    // Rows for the category listing, prepared by the test. They are independent of the companies
    // above except that each row's company code is looked up there for the name.
    std::vector<TListProdInfo> category;
    // Records the option the listing passed when it built the category list. The value -1 means
    // the list was never built, so a test can tell that apart from a real option.
    int builtWithOption = -1;

    int CompanyCount() override { return static_cast<int>(companies.size()); }
    // The index is not checked: it must lie from 0 to CompanyCount() - 1.
    std::string CompanyCode(int index) override { return companies[static_cast<size_t>(index)].code; }
    std::string CompanyName(const std::string& code) override {
        for (const auto& c : companies)
            if (c.code == code) return c.name;
        // An unknown code gives a visible "?" instead of failing, so a wrong code shows up on the
        // page as a missing company name.
        return "?";
    }
    int ProductCount(const std::string& code) override {
        for (const auto& c : companies)
            if (c.code == code) return static_cast<int>(c.products.size());
        return 0;
    }
    ListedProduct Product(const std::string& code, int entry) override {
        for (const auto& c : companies)
            if (c.code == code) return c.products[static_cast<size_t>(entry)];
        // An unknown code yields an empty product, in step with the count of 0 above. For a known
        // code the entry must be below that count, as it is not checked.
        return {};
    }
    // Builds nothing: the category letter is ignored, the option is noted for the test, and the
    // count of the prepared rows is returned. CategoryProduct then serves rows 0 to count - 1.
    int BuildCategoryList(char, int option) override {
        builtWithOption = option;
        return static_cast<int>(category.size());
    }
    TListProdInfo CategoryProduct(int row) override { return category[static_cast<size_t>(row)]; }
};

// Pads the number to three digits: 7 gives "C007" and 120 gives "C120". The min keeps the unsigned
// subtraction from wrapping around when a number has four digits or more.
std::string Code(int i) {
    std::string digits = std::to_string(i);
    return "C" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

// n companies "Company 1" to "Company n", each with the given product counts.
TableSource Companies(int n, int productsEach = 0) {
    TableSource source;
    for (int i = 1; i <= n; ++i) {
        TableCompany company{Code(i), "Company " + std::to_string(i), {}};
        // Product codes start at P101 and begin again for every company, so all companies share
        // the same codes. Tests that count "P101" or "Plan " rely on this to notice products of a
        // company that should not be listed.
        for (int p = 1; p <= productsEach; ++p)
            company.products.push_back({"P" + std::to_string(100 + p), "Plan " + std::to_string(p), 'A'});
        source.companies.push_back(company);
    }
    return source;
}

TListProdInfo CategoryRow(const char* product, const char* company, const char* name, bool disabled) {
    // The braces zero the row, so fields not filled below, such as RateCardRef, start as empty
    // strings. snprintf cuts a text that is too long and still terminates it.
    TListProdInfo row{};
    std::snprintf(row.ProdCode, sizeof row.ProdCode, "%s", product);
    std::snprintf(row.CompanyCode, sizeof row.CompanyCode, "%s", company);
    std::snprintf(row.ProductName, sizeof row.ProductName, "%s", name);
    std::snprintf(row.NameCode, sizeof row.NameCode, "%s", "NC-1");
    row.IsDisabled = disabled;
    return row;
}

// Each text line of a page, top to bottom, its runs joined left to right with
// one blank for every character width of gap (the measurer's fixed pitch).
std::vector<std::string> LinesOf(const RecordedPage& page) {
    // Runs belong to one line only when their baselines have exactly the same y. The map hands the
    // lines back in ascending y. The pointers refer to the page's own items, so the page must
    // outlive this grouping.
    std::map<double, std::vector<const PageText*>> byBaseline;
    for (const PageItem& item : page.items)
        if (const PageText* text = std::get_if<PageText>(&item)) byBaseline[text->baseline.y()].push_back(text);
    std::vector<std::string> lines;
    for (auto& [y, runs] : byBaseline) {
        std::sort(runs.begin(), runs.end(),
                  [](const PageText* a, const PageText* b) { return a->baseline.x() < b->baseline.x(); });
        std::string line;
        // The run texts are appended as they stand, so any blanks an expectation looks for come
        // from the runs themselves.
        for (const PageText* run : runs) line += run->text.toStdString();
        lines.push_back(line);
    }
    return lines;
}

// Counts lines, not occurrences: a line holding the part twice counts once. The match is on any
// substring, so "Company 1" would also find "Company 12", and tests must choose texts that are
// unambiguous on their page.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// Prints one listing in its constructor and keeps the pages as text. The printer is declared
// before prn because prn is built on it and, as members are destroyed in reverse order, must go
// first.
struct Recorded {
    FixedPrinter printer;
    std::unique_ptr<TPagePrinter> prn;
    std::vector<std::vector<std::string>> pages;

    Recorded(ListingSource& source, const ListingRequest& request) {
        prn = std::make_unique<TPagePrinter>(printer);
        // Measurer and margins are set before BeginDoc, so the whole document is laid out with the
        // same widths and the page breaks are the same on any machine.
        prn->SetTextMeasurer(std::make_unique<FixedPitchMeasurer>(12));
        prn->SetMarginLeft(0.5);
        prn->SetMarginRight(0.5);
        prn->SetMarginTop(0.5);
        prn->SetMarginBottom(0.5);
        prn->BeginDoc();
        {
            // The inner block ends the life of text while the document is still open. EndDoc comes
            // after it, and the pages are read only after that.
            TPrintText text(*prn);
            ListingPageSetup setup;
            setup.font = PrintFont("Courier New", 12);
            ProductListing(*prn, text, source, setup).Print(request);
        }
        prn->EndDoc();
        // The printer numbers its pages from 1, while the pages vector starts at 0, so page n is
        // found at pages[n - 1].
        for (int page = 1; page <= prn->GetPageCount(); ++page) pages.push_back(LinesOf(prn->GetPages(page)));
    }
};

// Sets the action alone. The other request fields keep their defaults, under which company codes
// are printed, as CompanyCodesOnlyWhenAsked shows.
ListingRequest Listing(TListAction action) {
    ListingRequest request;
    request.action = action;
    return request;
}

}  // namespace

TEST(ProductListings, CompanyListPagesBy49) {
    struct Case {
        int companies;
        int pages;
    };
    // The cases lie on both sides of each page break: 49 companies fill one page and the 50th
    // opens the second, while 98 fill two and the 99th opens the third.
    for (const Case c : {Case{1, 1}, Case{49, 1}, Case{50, 2}, Case{98, 2}, Case{99, 3}}) {
        TableSource source = Companies(c.companies);
        Recorded r(source, Listing(TListAction::LIST_ALL_COMPS));
        // An ASSERT, because the loops below index r.pages up to the expected count.
        ASSERT_EQ(static_cast<int>(r.pages.size()), c.pages) << c.companies;
        for (int page = 1; page <= c.pages; ++page) {
            // The total stands on the first page already, so the listing has to know its number of
            // pages before the last one is printed.
            const std::string heading = "Page " + std::to_string(page) + " of " + std::to_string(c.pages);
            EXPECT_EQ(CountContaining(r.pages[static_cast<size_t>(page - 1)], heading), 1) << c.companies << " " << heading;
        }
        // The first company of each page after the first is company 49 k + 1.
        for (int page = 2; page <= c.pages; ++page) {
            // For page 2 this is company 50 and for page 3 company 99. Finding it there and not on
            // the page before pins the break to the exact row.
            const std::string first = "Company " + std::to_string(49 * (page - 1) + 1);
            EXPECT_EQ(CountContaining(r.pages[static_cast<size_t>(page - 1)], first), 1) << c.companies;
            EXPECT_EQ(CountContaining(r.pages[static_cast<size_t>(page - 2)], first), 0) << c.companies;
        }
    }
}

TEST(ProductListings, CompanyCodesOnlyWhenAsked) {
    TableSource source = Companies(2);
    ListingRequest request = Listing(TListAction::LIST_ALL_COMPS);
    Recorded with(source, request);
    // The seven blanks are part of the expectation: they fix the distance between code and name,
    // the same gap that holds the asterisk in the category listing.
    EXPECT_EQ(CountContaining(with.pages[0], "C001       Company 1"), 1);
    request.showCode = false;
    Recorded without(source, request);
    EXPECT_EQ(CountContaining(without.pages[0], "C001"), 0);
    EXPECT_EQ(CountContaining(without.pages[0], "Company 1"), 1);
}

TEST(ProductListings, LongCompanyContinuesUnderItsNameOnTheNextPage) {
    // Sixty products cannot fit one page, so this company has to be split: 49 products, then the
    // remaining 11 starting with Plan 50, below the repeated name and list title.
    TableSource source = Companies(1, 60);
    Recorded r(source, Listing(TListAction::LIST_PRODS_BY_COMP));
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(CountContaining(r.pages[0], "Plan "), 49);
    EXPECT_EQ(CountContaining(r.pages[1], "Plan "), 11);
    EXPECT_EQ(CountContaining(r.pages[0], "Company 1"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "Company 1"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "Plan 50"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "Company/Product List"), 1);
}

TEST(ProductListings, CompaniesMoveWholeToTheNextPage) {
    // 20 + 2 lines, then 20 + 2: 44; the third company's 20 would reach 64,
    // so it starts page 2.
    TableSource source = Companies(3, 20);
    Recorded r(source, Listing(TListAction::LIST_PRODS_BY_COMP));
    ASSERT_EQ(r.pages.size(), 2u);
    // Both companies that fit are complete here, 2 times 20 products. The third company's name and
    // all its products are expected together on the next page, with none left behind.
    EXPECT_EQ(CountContaining(r.pages[0], "Plan "), 40);
    EXPECT_EQ(CountContaining(r.pages[1], "Company 3"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "Plan "), 20);
}

TEST(ProductListings, SingleCompanyListsOnlyTheChosenOne) {
    TableSource source = Companies(3, 2);
    ListingRequest request = Listing(TListAction::LIST_SINGLE_PROD);
    // The company is chosen by its position counted from 0, so 1 selects "Company 2". Since P101
    // exists in all three companies, finding it once shows that the others were left out.
    request.company = 1;
    Recorded r(source, request);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(CountContaining(r.pages[0], "Company 2"), 1);
    EXPECT_EQ(CountContaining(r.pages[0], "Company 1"), 0);
    EXPECT_EQ(CountContaining(r.pages[0], "Plan "), 2);
    EXPECT_EQ(CountContaining(r.pages[0], "P101"), 1);
}

TEST(ProductListings, CategoryMarksDisabledProductsAndLegendOnLastPageOnly) {
    TableSource source = Companies(2);
    // 2 + 3 a product: the 16th reaches 50 and breaks the page.
    for (int i = 0; i < 20; ++i)
        source.category.push_back(CategoryRow(("X" + std::to_string(110 + i)).c_str(), "C001",
                                              ("Term " + std::to_string(i)).c_str(), i == 1 || i == 17));
    ListingRequest request = Listing(TListAction::LIST_PRODS_BY_CATEG);
    request.categoryName = "20 Year Term";
    // With index 3 the category name on the page gains "Renewable and Convertable". The next test
    // uses index 9, where nothing is added.
    request.categoryIndex = 3;
    Recorded r(source, request);
    // The request's list option was left at its default, which reaches the source as 1.
    EXPECT_EQ(source.builtWithOption, 1);
    ASSERT_EQ(r.pages.size(), 2u);
    // The disabled rows 1 and 17 carry the codes X111 and X127, one on each page. The asterisk
    // takes the middle of the seven blanks, so the company name stays in the same column as for
    // X110.
    EXPECT_EQ(CountContaining(r.pages[0], "X111   *   Company 1"), 1);
    EXPECT_EQ(CountContaining(r.pages[0], "X110       Company 1"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "X127   *   Company 1"), 1);
    EXPECT_EQ(CountContaining(r.pages[0], "Legend:  *Disabled from Comparison"), 0);
    EXPECT_EQ(CountContaining(r.pages[1], "Legend:  *Disabled from Comparison"), 1);
    EXPECT_EQ(CountContaining(r.pages[0], "Diskette: 20 Year Term, Renewable and Convertable"), 1);
    EXPECT_EQ(CountContaining(r.pages[1], "Diskette:"), 0);
    EXPECT_EQ(CountContaining(r.pages[0], "Name Code"), 1);
    // Each product prints its name code once, so the count gives the products on page 1: 16 of 20,
    // leaving 4 for page 2.
    EXPECT_EQ(CountContaining(r.pages[0], "NC-1"), 16);
}

TEST(ProductListings, CategoryOptionsChooseTheSecondLine) {
    struct Case {
        int option;
        const char* heading;
        const char* detail;
        int engineOption;
    };
    // The source receives the request's option plus one: 0, 1 and 2 arrive as 1, 2 and 3. Options
    // 1 and 2 share the heading "Rate Card" and differ in the detail line.
    const Case cases[] = {{0, "Name Code", "NC-1", 1},
                          {1, "Rate Card", "Ref#: R-7", 2},
                          {2, "Rate Card", "Entered: ", 3}};
    for (const Case& c : cases) {
        TableSource source = Companies(1);
        TListProdInfo row = CategoryRow("X10", "C001", "Term", false);
        // Filled in before push_back, which stores a copy of the row.
        std::strcpy(row.RateCardRef, "R-7");
        source.category.push_back(row);
        ListingRequest request = Listing(TListAction::LIST_PRODS_BY_CATEG);
        request.categoryName = "Whole Life";
        request.categoryIndex = 9;
        request.listOption = c.option;
        Recorded r(source, request);
        EXPECT_EQ(source.builtWithOption, c.engineOption) << c.option;
        EXPECT_EQ(CountContaining(r.pages[0], c.heading), 1) << c.option;
        EXPECT_EQ(CountContaining(r.pages[0], c.detail), 1) << c.option;
        // Index 9 is past the renewable and convertible categories.
        EXPECT_EQ(CountContaining(r.pages[0], "Diskette: Whole Life"), 1);
        EXPECT_EQ(CountContaining(r.pages[0], "Renewable"), 0);
    }
}

TEST(ProductListings, ProductCodeSharedByTwoCompaniesIsPrintedOnce) {
    TableSource source;
    // The companies are given out of order on purpose of the check: the records are expected as
    // T100 of AAA1, T100 of ZZZ1, then W200 of ZZZ1.
    source.companies = {{"ZZZ1", "Zeta Life", {{"W200", "Zeta Whole", 'W'}, {"T100", "Zeta Term", 'B'}}},
                        {"AAA1", "Alpha Life", {{"T100", "Alpha Term", 'B'}}}};
    const std::vector<TListRec> records = ProductListing::ProductCodeRecords(source);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0].CompCode, "AAA1");
    EXPECT_STREQ(records[1].CompCode, "ZZZ1");
    EXPECT_STREQ(records[2].ProdCode, "W200");
    EXPECT_STREQ(records[2].ProdName, "Zeta Whole");

    Recorded r(source, Listing(TListAction::LIST_PRODS_BY_PROD_CODE));
    ASSERT_EQ(r.pages.size(), 1u);
    // Two records share this code, yet it may stand on one line only. The second record shows
    // blanks in its place.
    EXPECT_EQ(CountContaining(r.pages[0], "T100"), 1);
    EXPECT_EQ(CountContaining(r.pages[0], "T100           AAA1           Alpha Term      B"), 1);
    // The second line: 4 blanks for the code, then the other company.
    EXPECT_EQ(CountContaining(r.pages[0], "    ZZZ1           Zeta Term"), 1);
    // The third: its own code, and 15 blanks for the company printed just before.
    EXPECT_EQ(CountContaining(r.pages[0], "W200                          Zeta Whole      W"), 1);
}

TEST(ProductListings, ProductCodeListBreaksAfterEvery51stRecord) {
    TableSource source = Companies(1, 120);
    Recorded r(source, Listing(TListAction::LIST_PRODS_BY_PROD_CODE));
    // Records 0 to 51 on page 1, 52 to 102 on page 2, the rest on page 3.
    ASSERT_EQ(r.pages.size(), 3u);
    // The break follows records 51 and 102, the nonzero multiples of 51 counted from 0. Page 1
    // therefore holds one record more than page 2: 52 + 51 + 17 = 120.
    EXPECT_EQ(CountContaining(r.pages[0], "Plan "), 52);
    EXPECT_EQ(CountContaining(r.pages[1], "Plan "), 51);
    EXPECT_EQ(CountContaining(r.pages[2], "Plan "), 17);
}

TEST(ProductListings, CategoryChoicesWithoutRecordsLeaveOutGuaranteedOutsideCanada) {
    const std::vector<CategoryChoice> present = {
        {"10 Year Term", 0}, {"10 Year Guaranteed", 1}, {"Guar Universal Life", 5}, {"Whole Life", 7}};
    struct Case {
        bool canadian;
        std::vector<int> indexes;
    };
    // Outside Canada the choices 1 and 5, whose names hold "Guar", disappear. The remaining ones
    // keep their own index, so the result is 0 and 7, not 0 and 1.
    for (const Case& c : {Case{false, {0, 7}}, Case{true, {0, 1, 5, 7}}}) {
        std::vector<int> indexes;
        for (const CategoryChoice& choice : CategoryChoicesFromSlots(present, c.canadian)) indexes.push_back(choice.index);
        EXPECT_EQ(indexes, c.indexes) << c.canadian;
    }
}

TEST(ProductListings, CategoryChoicesFromRecordsListEachLetterOnceWithoutJointOrIllness) {
    const std::vector<CategoryRecord> records = {{"10 Year Term", 'A', 0, 0},
                                                 {"10 Year Term (again)", 'A', 0, 0},
                                                 {"Joint First to Die", 'J', 'Y', 'M'},
                                                 {"Critical Illness", 'K', 'Y', 'C'},
                                                 {"Special other", 'S', 'Y', 'X'},
                                                 {"Whole Life", 'W', 0, 0}};
    std::vector<int> indexes;
    for (const CategoryChoice& choice : CategoryChoicesFromRecords(records)) indexes.push_back(choice.index);
    // An index is the record's position in the input, and dropped records leave gaps: the second
    // 'A' at 1, the joint record at 2 and the illness record at 3. Record 4 stays, so a 'Y' alone
    // does not exclude a record.
    EXPECT_EQ(indexes, (std::vector<int>{0, 4, 5}));
}
