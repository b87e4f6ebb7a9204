#pragma once
// The comparison window's printout: comparison pages of six products in
// three blocks of two with their premium schedules, then list pages of up to
// 49 grid rows, recorded page by page through the text layer. What the
// window shows comes in as plain values, so the pages are written and tested
// without the window.

#include <QFont>

#include <array>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "quote/comparison/quote_choice.h"
#include "quote/printouts/comparison_printout_plan.h"
#include "quote/printouts/comparison_printout_product.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/printouts/printout_legend.h"

class TPagePrinter;
class TPrintText;

// One client of the printout's heading.
struct ComparisonPrintClient {
    std::string name;
    std::string faceAmount;  // "$250,000"
    std::string summary;     // the one-line summary of the multi-life heading
    int actualAge = 0, nearestAge = 0;
    bool male = true, smoker = false, preferred = false, plus = false;
};

struct ComparisonPrintoutSettings {
    std::string categoryText;  // the category choice as shown
    std::string modeLabel;     // the premium mode's label without brackets
    char valueOption = 'N';    // N, M, H, Q, A, V, I, W or S
    PaymentMode mode = PaymentMode::Annual;  // of the premium column (the modal one beside annual)
    bool waiver = false;
    bool guaranteedOnly = false;
    bool guaranteedHigh = false;  // the value options order on guaranteed premiums
    int totalYears = 20;          // years of accumulations and indexes
    bool verticalLines = false;
    std::string licenseLine;      // empty when not printed
    bool french = false;
    bool canadian = false;
    char specialCase = ' ';
    bool critical = false;
    int ciGroup = 0;
    bool healthResults = false;
    // Smoker split: the rows at non-smoker rates that the health analysis
    // passed, as the lookup counted them; they decide the non-smoker pages.
    int validNonSmokerRows = 0;
    std::string minRating, minSize;  // the client window's rating filter, empty when off
    bool joint = false;
    int jointType = 1;
    bool multiSpousal = false;  // "Mul&ti-Life (Discount#/Spouse)"
    bool agesNearest = false;
    std::string ageLabel = "Age Nearest";
    std::array<ComparisonPrintClient, 2> clients;
    bool twoColumn = false;   // the grid shows an annual column beside the modal one
    bool ratingShown = false;
    bool variableFontSize = false;
    QFont font;
    _clientinfo blockClient{};  // the first client for the page placeholders
    int stateNum = 0;
};

// A grid row as the list pages print it.
struct ComparisonPrintRow {
    ComparisonGridRow grid;
    bool highlighted = false;
    bool valid = true;
    bool feeReduced = false;
};

class ComparisonPrintout {
public:
    ComparisonPrintout(const ComparisonPrintoutSettings& settings, const std::vector<ComparisonPrintRow>& rows,
                       ComparisonProductSource& source);

    // The plan's input from the settings and rows.
    ComparisonPlanInput PlanInput(int compPrint, int sumPrint, bool individualClientPages) const;

    // Starts a document titled "Vellomark Comparison" on the recorder and
    // records every planned page.
    void Record(TPagePrinter& printer, const ComparisonPagePlan& plan);

    // One page's text; the legend flags the page printed.
    PrintoutLegendFlags WriteComparisonPage(TPrintText& text, const PlannedPage& page);
    PrintoutLegendFlags WriteListPage(TPrintText& text, const PlannedPage& page);

    // The list page heading, also the heading of the joint age list.
    void PrintHeader2(TPrintText& t);

    bool MultiLife() const { return settings_.valueOption == 'S'; }
    bool OrderedOption() const;

private:
    void RecordPages(TPagePrinter& printer, const ComparisonPagePlan& plan);
    void PrintHeader(TPrintText& t, const PlannedPage& page);
    void PrintBody(TPrintText& t, const PlannedPage& page, PrintoutLegendFlags& flags);
    void PrintFooter(TPrintText& t, const PrintoutLegendFlags& flags);
    void PrintBody2(TPrintText& t, const PlannedPage& page, PrintoutLegendFlags& flags);
    void WriteBlock(TPrintText& t, const ComparisonPrintedProduct* left, const ComparisonPrintedProduct* right,
                    bool ordered, PrintoutLegendFlags& flags);
    std::string Title(const PlannedPage& page) const;
    std::string GetJointInfoString() const;
    std::string Separator() const;
    void DrawVerticalLines(TPagePrinter& printer, const TPrintText& text) const;

    ComparisonPrintoutSettings settings_;
    std::vector<ComparisonPrintRow> rows_;
    ComparisonProductSource& source_;
    // The page being written shows cash values: its footer sits lower.
    bool pageShowsCash_ = false;
};

std::string JointTypeText(int jointType);
