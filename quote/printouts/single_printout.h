#pragma once
// The single-product window's printout: the heading with the agency, the
// company and its rating, the product and the clients; the year-by-year
// premium table with its continuation pages, the cash values and the
// interest-adjusted index block; the footer with the comments, the rating
// sentence, the legend and the disclaimer; then the product detail pages
// when asked. What the window shows comes in as plain values, so the pages
// are planned and written without the window.

#include <QFont>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "quote/printouts/printout_legend.h"
#include "quote/printouts/product_detail_pages.h"
#include "quote/printouts/single_printout_plan.h"

class TPagePrinter;
class TPrintText;

struct SinglePrintClient {
    std::string name;
    std::string faceAmount;  // "$250,000"
    std::string sexText;     // "Male"
    int age = 0;             // nearest or actual, as the window's ages say
    std::string classText;   // the rate class as the popup names it
};

// The quote of one client choice: what one rate page prints.
struct SingleRatePage {
    int clientNum = 0;  // -1 both clients, 0 or 1
    // The product's terms for the client (a total's are the older life's).
    std::string renewableTo, convertableTo;
    std::vector<SingleYearGrid::Row> grid;  // row 0 holds the headers
    bool cashShown = false;
    std::vector<std::array<std::string, 6>> cash;  // the cash-value grid's rows in use
    SingleIndexValues index;
    std::vector<std::string> comments;  // the comment lines, empty when hidden
    double faceAmount = 0;              // of the client printed, for a flat extra per thousand
};

struct SinglePrintoutSettings {
    std::string companyName, productName;
    std::string ratingPhrase, bestGrade;
    std::string licenseLine;  // empty when not printed
    char letter = 'N';
    bool joint = false;
    std::string malePref, firstToDie;
    bool ageNearest = true;
    std::array<SinglePrintClient, 2> clients;
    bool french = false;

    bool guaranteedOnly = false;
    bool intAdjIndexes = false;
    bool yearByYear = false;  // "Print year by year for all products"
    bool isTermProduct = false;
    int finalRenAge = 0;
    bool currentWhenSame = false;
    bool secondRenewalPage = false;
    bool dollarSigns = false;
    int maxPerPage = 32;
    SingleTableRating rating;

    QFont font;
    QFont fixedFont;  // the detail pages
    bool variableFontSize = false;
    _clientinfo blockClient{};
    int stateNum = 0;

    // Detail pages: page 1 per life, then page 2 when given.
    bool additionalInfo = false;
    std::vector<ProductDetailPage1Data> detailFirstPages;
    std::optional<ProductDetailPage2Data> detailSecondPage;
    // The "Prepared by" block of the printout's last page (LoadPreparedByBlock
    // in a printout, on its last page); the other pages print none.
    PreparedByBlock preparedBy;
};

class SingleProductPrintout {
public:
    static constexpr const char* Separator = "   ";

    SingleProductPrintout(SinglePrintoutSettings settings, std::vector<SingleRatePage> pages);

    bool MultiLife() const { return settings_.letter == 'S'; }
    bool YearByYearMode() const { return settings_.yearByYear && settings_.isTermProduct; }
    SingleTableChoice TableChoice() const;

    // Every page counted before any is written.
    TPageCounts Plan() const;

    // Starts a document on the recorder and records every page; the legend
    // flags start cleared.
    void Record(TPagePrinter& printer);

    // One table page's text (part of a rate page's lines); tablePage counts
    // the continuation pages from 0, and the last one ends the table.
    void WriteTablePage(TPrintText& t, const SingleRatePage& page, const std::vector<SinglePrintLine>& lines,
                        int tablePage, bool lastTablePage, int firstLineNumber, TPagePrinter& printer);

    const PrintoutLegendFlags& Flags() const { return flags_; }
    const TPageCounts& Counts() const { return counts_; }

private:
    void PrintHeader(TPrintText& t, const SingleRatePage& page);
    void WriteClientNHeader(TPrintText& t, int client);
    void PrintBody(TPrintText& t, const SingleRatePage& page, const std::vector<SinglePrintLine>& lines,
                   int tablePage, bool lastTablePage, int firstLineNumber, TPagePrinter& printer);
    void PrintFooter(TPrintText& t, const SingleRatePage& page);
    void PrintCashValues(TPrintText& t, const SingleRatePage& page);
    std::vector<SingleYearGrid::Row> PrintedCells(const SingleRatePage& page) const;
    int DetailPageCount() const;

    SinglePrintoutSettings settings_;
    std::vector<SingleRatePage> pages_;
    PrintoutLegendFlags flags_;
    TPageCounts counts_;
};
