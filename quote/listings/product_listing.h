#pragma once
// The five printed listings of the product database window (all companies,
// products by company, one company's products, one category's products, all
// products by product code): their page plans and line layouts over
// TPrintText, each page rendered as a client text block.

#include <QFont>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"

class TPagePrinter;
class TPrintText;

// One product of a company, as the company's product list gives it.
struct ListedProduct {
    std::string code;
    std::string name;
    char category = 0;
};

// What the listings read of the product data; the engine's through
// EngineListingSource, tables in tests.
class ListingSource {
public:
    virtual ~ListingSource() = default;
    // Companies by collected index.
    virtual int CompanyCount() = 0;
    virtual std::string CompanyCode(int index) = 0;
    virtual std::string CompanyName(const std::string& code) = 0;
    virtual int ProductCount(const std::string& code) = 0;
    virtual ListedProduct Product(const std::string& code, int entry) = 0;
    // Builds one category's product list (the engine's option: 1 name code,
    // 2 rate card, 3 rate card with dates); the number of products.
    virtual int BuildCategoryList(char letter, int option) = 0;
    virtual TListProdInfo CategoryProduct(int row) = 0;
    // The first client and its state number, for the pages' heading; none
    // without a session.
    virtual _clientinfo FirstClient(uint8_t& state) {
        state = 0;
        return {};
    }
};

// A record of the listing by product code, 52 bytes:
//   0 CompCode (5, zero-terminated)  5 ProdCode (5, zero-terminated)
//   10 ProdName (41: at most 40 and a zero)  51 ProdCat (the category letter)
struct TListRec {
    char CompCode[5];
    char ProdCode[5];
    char ProdName[41];
    char ProdCat;
};
static_assert(sizeof(TListRec) == 52);
static_assert(offsetof(TListRec, ProdCode) == 5 && offsetof(TListRec, ProdName) == 10);
static_assert(offsetof(TListRec, ProdCat) == 51);

// Which listing and its choices.
struct ListingRequest {
    TListAction action = TListAction::LIST_ALL_COMPS;
    bool showCode = true;
    // LIST_SINGLE_PROD: the chosen company's collected index.
    int company = 0;
    // LIST_PRODS_BY_CATEG: the chosen category and the list option (0 name
    // code, 1 rate card and reference, 2 the same with entry and change dates).
    char categoryLetter = 0;
    std::string categoryName;
    int categoryIndex = 0;
    int listOption = 0;
};

// What every page's text block is rendered with.
struct ListingPageSetup {
    _clientinfo client{};
    int stateNum = 0;
    bool variableFontSize = false;
    QFont font;
};

class ProductListing {
public:
    // Writes into the open document of prn; the first page must be started.
    ProductListing(TPagePrinter& prn, TPrintText& text, ListingSource& source, ListingPageSetup page);

    // Header of page 1, the body with its page breaks, the footer, and the last
    // page rendered.
    void Print(const ListingRequest& request);

    // One page for every started 49 companies, at least one.
    static int PageTotal(int companies);

    // The listing by product code's records, sorted.
    static std::vector<TListRec> ProductCodeRecords(ListingSource& source);

private:
    void SetupHeader();
    void SetupBody();
    void SetupFooter(bool last);
    void RenderPage();
    void PageBreak();

    void CompanyList();
    void ProductsByCompany();
    void CompanyBlock(const std::string& code, int& lineCount);
    void CategoryList();
    void ProductCodeList();

    TPagePrinter& prn_;
    TPrintText& text_;
    ListingSource& source_;
    ListingPageSetup page_;
    ListingRequest request_;
    int pageNum_ = 1;
    int pageTotal_ = 1;
};
