/*
 * Lays out product listings as text and renders them page by page. Print writes a heading into the
 * shared text buffer, lets the body for the requested action append its lines, and renders what
 * remains as the last page. A body that has filled a page calls PageBreak, which renders the
 * buffer, empties it, starts a new printer page and writes the heading again. The bodies keep
 * their own line counts, so a change to the lines they write must be matched in the counting.
 */
#include "quote/listings/product_listing.h"

#include <algorithm>
#include <cstring>

#include "frame/core/text_routines.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "frame/core/trimmed_text.h"

namespace {

// Used both for the page total and for the breaks in CompanyList; the two must agree or the
// printed "Page x of y" would be wrong.
constexpr int kCompaniesPerPage = 49;
constexpr int kProductsInOneGo = 49;
constexpr int kProductCodeRecordsPerPage = 51;
constexpr int kCategoryLinesPerPage = 50;
constexpr int kDateTextSize = 40;

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A fixed field of a record: up to its first zero, at most size characters.
std::string Padded(std::string text, size_t width) {
    // Text longer than the width is returned whole, so it shifts the columns after it and loses no
    // characters.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string DateText(const TBasicDate& date) {
    // The buffer has one zeroed byte beyond the size given to the conversion, so a text of the
    // full 40 characters still ends in a zero.
    char text[kDateTextSize + 1] = {};
    Util::SetBasicDateString(date, text, kDateTextSize);
    return text;
}

// Copies at most N - 1 characters and adds the zero, so a 50-character name keeps its first 40 in
// a 41-byte field.
template <size_t N>
void CopyCut(char (&to)[N], const std::string& from) {
    const size_t length = std::min(from.size(), N - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

}  // namespace

ProductListing::ProductListing(TPagePrinter& prn, TPrintText& text, ListingSource& source, ListingPageSetup page)
    : prn_(prn), text_(text), source_(source), page_(std::move(page)) {}

int ProductListing::PageTotal(int companies) {
    // Rounds up: 49 companies give 97 / 49 = 1 page, 50 give 98 / 49 = 2. No companies give 48 /
    // 49 = 0, which is raised to 1 because a page with the heading is printed anyway.
    return std::max(1, (companies + kCompaniesPerPage - 1) / kCompaniesPerPage);
}

// The request is stored first because heading, body and footer read it. The page number is reset
// and the buffer cleared, so one object can print several listings in turn.
void ProductListing::Print(const ListingRequest& request) {
    request_ = request;
    pageNum_ = 1;
    pageTotal_ = PageTotal(source_.CompanyCount());
    text_.cls();
    SetupHeader();
    SetupBody();
    SetupFooter(true);
    RenderPage();
}

void ProductListing::RenderPage() {
    int ten = 10, twelve = 12, sixteen = 16;
    text_.ClientTxtBlock(page_.client, page_.stateNum, pageNum_, pageTotal_, page_.variableFontSize,
                         prn_.GetCanvasPosition(), &page_.font, ten, twelve, sixteen);
}

// The full page is rendered while pageNum_ still holds its number, and before the buffer is
// cleared. SetupHeader comes last because it reads the new number and writes into the emptied
// buffer.
void ProductListing::PageBreak() {
    SetupFooter(false);
    RenderPage();
    ++pageNum_;
    text_.cls();
    prn_.NewPage();
    SetupHeader();
}

// The placeholders are filled when the page is rendered: "$1$" the agency,
// "$99$" the print date, "$4$" and "$5$" the page and the page total.
void ProductListing::SetupHeader() {
    TPrintText& t = text_;
    t.Set12Pitch();
    t.WrTxt("$1$");
    t.AddSpaces(30);
    t.RightJustify();
    t.WrLnTxt("$99$");
    t.LF();
    switch (request_.action) {
        case TListAction::LIST_ALL_COMPS:
            t.BoldOn();
            t.WrTxt("          Company List");
            t.BoldOff();
            t.AddSpaces(31);
            t.RightJustify();
            t.WrLnTxt("Page $4$ of $5$");
            break;
        case TListAction::LIST_PRODS_BY_COMP:
            t.BoldOn();
            t.WrTxt("          Company/Product List");
            t.AddSpaces(23);
            t.Tab();
            t.WrLnTxt("Category");
            t.BoldOff();
            break;
        case TListAction::LIST_SINGLE_PROD:
            t.BoldOn();
            t.WrTxt("          Product List");
            t.AddSpaces(31);
            t.Tab();
            t.WrLnTxt("Category");
            t.BoldOff();
            break;
        case TListAction::LIST_PRODS_BY_CATEG:
            // The category line and the blank line after it appear on page 1 alone. CategoryList
            // counts these two lines by starting at 2 there and at 0 on later pages.
            if (pageNum_ == 1) {
                std::string diskette = "Diskette: " + request_.categoryName;
                // Indexes 0 to 7 get the addition, index 8 and above do not.
                if (request_.categoryIndex < 8) diskette += ", Renewable and Convertable";
                t.WrTxt(diskette);
                t.LF();
                t.LF();
            }
            t.BoldOn();
            t.WrLnTxt(std::string("Code           Company/Product Name                         ") +
                      (request_.listOption > 0 ? "Rate Card" : "Name Code"));
            t.BoldOff();
            break;
        case TListAction::LIST_PRODS_BY_PROD_CODE:
            t.BoldOn();
            t.WrLnTxt("Product Code   Company Code   Product Name                            Category");
            t.BoldOff();
            break;
        default:
            break;
    }
    t.LF();
}

void ProductListing::SetupBody() {
    switch (request_.action) {
        case TListAction::LIST_ALL_COMPS: CompanyList(); break;
        case TListAction::LIST_PRODS_BY_COMP:
        case TListAction::LIST_SINGLE_PROD: ProductsByCompany(); break;
        case TListAction::LIST_PRODS_BY_CATEG: CategoryList(); break;
        case TListAction::LIST_PRODS_BY_PROD_CODE: ProductCodeList(); break;
        default: break;
    }
}

void ProductListing::SetupFooter(bool last) {
    // PageBreak passes false, so the legend for the asterisk stands once, after the last product
    // of a category listing.
    if (last && request_.action == TListAction::LIST_PRODS_BY_CATEG) text_.WrLnTxt("Legend:  *Disabled from Comparison");
}

void ProductListing::CompanyList() {
    const int count = source_.CompanyCount();
    for (int i = 0; i < count; ++i) {
        // The break comes before the company that opens a page, first at i = 49. Exactly 49
        // companies therefore leave no empty second page, in step with PageTotal.
        if (i > 0 && i % kCompaniesPerPage == 0) PageBreak();
        const std::string code = source_.CompanyCode(i);
        if (request_.showCode) text_.WrTxt(Padded(code, 5) + Blanks(6));
        text_.WrLnTxt(source_.CompanyName(code));
    }
}

void ProductListing::ProductsByCompany() {
    int lineCount = 0;
    if (request_.action == TListAction::LIST_SINGLE_PROD) {
        // An index outside the company list prints a page with its heading and no body.
        if (request_.company >= 0 && request_.company < source_.CompanyCount())
            CompanyBlock(source_.CompanyCode(request_.company), lineCount);
        return;
    }
    // One line count runs through the companies, so several short blocks can share a page.
    const int count = source_.CompanyCount();
    for (int i = 0; i < count; ++i) CompanyBlock(source_.CompanyCode(i), lineCount);
}

// A company's products go on the current page when they fit below 48 lines;
// otherwise a fresh page takes them, 49 at most, and the rest follow on the
// next page under the company's name again.
void ProductListing::CompanyBlock(const std::string& code, int& lineCount) {
    const std::string name = source_.CompanyName(code);
    // A negative count is treated as no products. The loop below runs at least once, so such a
    // company still gets its name line.
    const int products = std::max(0, source_.ProductCount(code));
    int entry = 0;
    do {
        const int remaining = products - entry;
        int batch = remaining;
        // The 2 added to the products stands for the name line and the blank line after the block.
        // With 10 lines used, 37 products make 47 and stay on the page, while 38 make 48 and move
        // to a new one.
        if (lineCount + remaining < 48) {
            lineCount += remaining + 2;
        } else {
            // A page with nothing but its heading is used as it is; breaking here would print it
            // empty.
            if (lineCount > 0) PageBreak();
            batch = std::min(remaining, kProductsInOneGo);
            // The value 49 marks the page as full, so the next batch or company breaks first. For
            // 100 products on an empty page the batches are 49, 49 and 2, and the count ends at 4.
            lineCount = remaining >= 48 ? 49 : remaining + 2;
        }
        text_.WrLnTxt(Blanks(10) + name);
        for (int k = 0; k < batch; ++k, ++entry) {
            const ListedProduct product = source_.Product(code, entry);
            text_.WrTxt(request_.showCode ? Padded(product.code, 5) : Blanks(4));
            text_.WrTxt(Blanks(6) + product.name + Blanks(6));
            text_.Tab();
            // A zero category becomes an empty string, so no zero character gets into the text.
            text_.WrLnTxt(product.category ? std::string(1, product.category) : std::string());
        }
    } while (entry < products);
    text_.LF();
}

void ProductListing::CategoryList() {
    // The request counts options from 0 and the source from 1, hence the added 1 below. The list
    // has to be built before CategoryProduct can read its rows.
    const int option = std::clamp(request_.listOption, 0, 2);
    const int count = source_.BuildCategoryList(request_.categoryLetter, option + 1);
    int lineCount = 2;
    for (int i = 0; i < count; ++i) {
        const TListProdInfo row = source_.CategoryProduct(i);
        std::string line = Padded(FieldText(row.ProdCode, sizeof row.ProdCode), 5);
        // Both variants are six characters wide, which keeps the company names aligned.
        line += row.IsDisabled ? "  *   " : Blanks(6);
        line += source_.CompanyName(FieldText(row.CompanyCode, sizeof row.CompanyCode));
        if (option > 0) line += "          Date: " + DateText(row.DateOfRateCard);
        text_.WrLnTxt(line);
        line = Blanks(10) + FieldText(row.ProductName, sizeof row.ProductName) + Blanks(10);
        if (option == 0)
            line += FieldText(row.NameCode, sizeof row.NameCode);
        else
            line += "Ref#: " + FieldText(row.RateCardRef, sizeof row.RateCardRef);
        text_.WrLnTxt(line);
        if (option == 2)
            text_.WrLnTxt("          Entered: " + DateText(row.DateProdCreated) +
                          " Changed: " + DateText(row.DateProdChanged));
        text_.LF();
        // Two text lines and a blank one make 3; the dates line makes 4. With option 0, page 1
        // breaks after 16 products (2 + 16 * 3 = 50) and later pages after 17 (51).
        lineCount += option == 2 ? 4 : 3;
        // No break after the last product: it would leave an empty page.
        if (lineCount >= kCategoryLinesPerPage && i + 1 < count) {
            PageBreak();
            lineCount = 0;
        }
    }
}

// Flattens the products of the companies into one list, reading through the source and touching no
// page state, so it can be called without a listing object.
std::vector<TListRec> ProductListing::ProductCodeRecords(ListingSource& source) {
    std::vector<TListRec> records;
    const int companies = source.CompanyCount();
    for (int i = 0; i < companies; ++i) {
        const std::string code = source.CompanyCode(i);
        const int products = source.ProductCount(code);
        for (int entry = 0; entry < products; ++entry) {
            const ListedProduct product = source.Product(code, entry);
            TListRec record{};
            CopyCut(record.CompCode, code);
            CopyCut(record.ProdCode, product.code);
            CopyCut(record.ProdName, product.name);
            record.ProdCat = product.category;
            records.push_back(record);
        }
    }
    // Orders by product code, then company code, then category. The category is compared unsigned
    // so that characters above 127 sort last whether or not char is signed, and records equal in
    // all three keep the source's order.
    std::stable_sort(records.begin(), records.end(), [](const TListRec& a, const TListRec& b) {
        if (const int c = std::strcmp(a.ProdCode, b.ProdCode)) return c < 0;
        if (const int c = std::strcmp(a.CompCode, b.CompCode)) return c < 0;
        return static_cast<unsigned char>(a.ProdCat) < static_cast<unsigned char>(b.ProdCat);
    });
    return records;
}

void ProductListing::ProductCodeList() {
    const std::vector<TListRec> records = ProductCodeRecords(source_);
    std::string lastProduct, lastCompany;
    for (size_t i = 0; i < records.size(); ++i) {
        const TListRec& record = records[i];
        // A code equal to the one on the line before is left blank, so a run of records under one
        // product code shows it once.
        std::string line = record.ProdCode != lastProduct ? std::string(record.ProdCode) : Blanks(4);
        lastProduct = record.ProdCode;
        if (record.CompCode != lastCompany) {
            line += Blanks(11) + record.CompCode;
            lastCompany = record.CompCode;
        } else {
            // Fifteen blanks replace the gap of 11 and a four-character company code, the longest
            // the record can hold.
            line += Blanks(15);
        }
        line += Blanks(11) + record.ProdName + Blanks(6);
        if (record.ProdCat) line += record.ProdCat;
        text_.WrLnTxt(line);
        // The last record asks for no break, since Print renders the remaining lines as the final
        // page.
        if (i > 0 && i % kProductCodeRecordsPerPage == 0 && i + 1 < records.size()) PageBreak();
    }
}
