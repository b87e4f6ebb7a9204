#pragma once
// The product detail pages: page 1 with the rate card, the chosen class's
// premium in every mode, the waiver, the comments and every class of the
// family; page 2 with the company's address block and the child rider. Each
// is written into the text layer from plain values.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "quote/printouts/product_detail_classes.h"

class TPrintText;
struct ProgramContext;

// The "Prepared by" block of the printout's last page.
struct PreparedByBlock {
    bool print = false;  // in the printout and on its last page
    std::string agent;
    bool printOnPD = false;  // "Print on PD": the agency's address too
    std::string agency, address, city, phone, fax, email;
};

// The block as the agent address file says: printed only inside the
// single-product printout and on its last page; the address only with
// "Print on PD" of section "ProdDetail". The agent, the agency and the agent
// address file are the context's.
PreparedByBlock LoadPreparedByBlock(const ProgramContext& context, bool inPrintout, bool lastPage);

struct ProductDetailPage1Data {
    bool inPrintout = false;
    bool french = false;     // the printout's language
    int clientNum = 0;       // -1: no client lines
    std::string clientName;
    std::string clientLine;  // sex and age, as the printout's client lines
    std::string companyName, productName;
    TProdDetail detail{};
    std::string faceAmount;  // "250,000"
    ProductDetailClassTable classes;
    PreparedByBlock preparedBy;
};

struct ProductDetailPage2Data {
    bool inPrintout = false;
    std::string companyName, productName;
    bool companyInfoLoaded = false;
    // Name, address, city, state, zip, website, e-mail, phone, fax, toll-free, contact.
    std::array<std::string, 11> companyInfo;
    std::vector<std::string> childRider;  // empty: no child rider
    // Each client's medical underwriting requirements: the client's lines, an
    // empty line, the requirements. None when the company has no medical data.
    std::vector<std::vector<std::string>> medical;
    PreparedByBlock preparedBy;
};

// The company's address block from the engine's company information; false
// when the engine has none for the code (the page then prints without it).
bool LoadCompanyInformation(const std::string& companyCode, std::array<std::string, 11>& fields);

class ProductDetailPages {
public:
    static constexpr int CommentWrap = 60;
    static constexpr int CommentIndent = 11;

    static void Page1(TPrintText& t, const ProductDetailPage1Data& data);
    static void Page2(TPrintText& t, const ProductDetailPage2Data& data);

    // The comment lines joined by blanks, gathered into lines of just over
    // 60 characters.
    static std::vector<std::string> WrapComments(const std::string& text);
    // The comment's first NumComments lines joined by blanks.
    static std::string CommentText(const TComment& comment);
    // "$1,234.50"; empty without a figure.
    static std::string PremiumText(const std::optional<double>& premium);
    // The class table line of one item, or empty when its class text is empty.
    static std::string ClassLine(const ProductDetailClassItem& item, int waiver);
};
