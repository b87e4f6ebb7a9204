#pragma once
// The all-companies comparison without widgets: runs the engine's lookup for
// the session's clients and hands back its result rows typed, premiums as
// the engine's numbers. It is the one place that reads the engine's result
// rows; the grid, the printout and the CSV export format a row where they
// show or write it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "quote/comparison/comparison_lookup.h"
#include "quote/comparison/quote_choice.h"

struct ProgramContext;

// One result row as the engine's export gives it, texts for an order position.
struct ComparisonResultLine {
    std::string companyCode;
    std::string companyName;
    std::string productName;
    std::string productCode;
    std::string classLetters;
    std::string classText;
    std::string premium1;
    std::string premium2;
    std::string rating;
    char healthLetter = ' ';
};

// One result row of a comparison, typed.
struct ComparisonRow {
    std::string companyCode;
    std::string companyName;
    std::string productCode;
    std::string productName;
    std::string classText;     // the lives' class texts, "Pf" or "Pf/Rg"
    std::string classLetters;  // the product's class letter for each life
    std::string rating;        // the company's rating grade
    // The first premium column's figure (annual beside a modal mode) and the
    // chosen mode's figure; none when the row is rejected or the engine has
    // no premium for it ("N/A").
    std::optional<double> premium;
    std::optional<double> modalPremium;
    int32_t status = 0;        // 0 when quoted, else the engine's reject code
    std::string rejectReason;  // the engine's short text for status
    char healthLetter = ' ';   // the health analysis: 'G', 'N', 'I' or none
    bool yellow = false;       // the engine marks the row
    bool feeReduced = false;   // a policy fee reduced for several lives
    // Quoted at non-smoker rates for a smoker whose health answers let some
    // companies take non-smoker rates (a smoker-split lookup).
    bool nonSmokerRates = false;
};

// What a premium column shows for a row: its figure as the engine's result
// line writes it (MoneyText::PremiumField, "1,234.50"), the reject reason,
// or "N/A".
std::string PremiumCellText(const ComparisonRow& row, const std::optional<double>& figure);

// What one lookup asks for; the clients are the session's, read from the engine.
struct ComparisonRequest {
    std::string categoryText;  // the category choice as the window shows it (Windows-1252)
    int16_t mode = 0;          // ATB_Type
    std::string categories;    // the category letters looked up
    TOptionSet options = 0;
    THealthLookupRecord health{};
    bool highSide = false;     // value options order on guaranteed premiums
    int16_t perCategory = 0;   // results kept per category, 0 for all
    std::string company;       // one company's code, empty for all
};

// One lookup as a value, for whatever renders it (the printout): whom and how
// it quoted, the lives as they were quoted, the category, and the results
// with their typed figures. A row's lines per client are its quote
// (SingleQuoteService::QuoteResultRow).
struct ComparisonQuote {
    QuoteChoice choice;
    std::string categoryText;
    std::string categories;  // the category letters looked up
    std::array<_clientinfo, 2> lives{};
    // The results in the order they were last read (the grid's order).
    std::vector<ComparisonRow> rows;
    uint8_t stateNum = 0;    // the first life's state or province
};

class ComparisonService {
public:
    // The lookup's progress: results so far and the engine's caption.
    using Progress = std::function<void(int count, const char* text)>;
    // Asked before each engine call of a lookup: true gives up.
    using Cancelled = std::function<bool()>;
    static constexpr int Refused = ComparisonLookup::Refused;

    // The rows' names are read in French while the context's IsFrench is set.
    explicit ComparisonService(const ProgramContext& context) : context_(context) {}

    // Runs the lookup (asked again once when the engine answers -1); the
    // number of results, or Refused while a lookup runs. The rows of an
    // earlier lookup are forgotten.
    int LookUp(const ComparisonRequest& request, const Progress& progress = {}, const Cancelled& cancelled = {});
    bool Running() const { return lookup_.Running(); }
    int EngineCalls() const { return lookup_.EngineCalls(); }
    int Count() const { return count_; }
    // Whom and how the last lookup quoted: both lives' total with a
    // multi-life option, else the first life (a joint couple as one).
    const QuoteChoice& Choice() const { return quote_.choice; }
    // The last lookup as a value.
    const ComparisonQuote& Quote() const { return quote_; }
    // Results of each looked-up category, in the lookup's order.
    std::vector<int> CountsPerCategory() const;
    // The last lookup quoted non-smoker rates beside the smoker ones; its
    // rows say which they are.
    bool SmokerSplit() const { return nonSmokerRows_ >= 0; }
    // Of those rows, how many the health analysis passed at non-smoker rates
    // (the engine's count); 0 without a smoker split.
    int ValidNonSmokerRows() const { return validNonSmokerRows_; }

    // Orders the results: sortCol and premiumKey are logical columns.
    void SetSortKey(int sortCol, int premiumKey, const Progress& progress = {});
    // The results in the engine's present order. They are read from the
    // engine once per lookup; a new order only rearranges them. Quote()
    // keeps them in the order last read.
    std::vector<ComparisonRow> Rows();
    // The engine's row number of an order position and back.
    static int AbsoluteRow(int orderPosition);
    static int OrderPosition(int absoluteRow);

    // The engine's result texts, count rows in the present order, and the
    // texts of one row.
    static std::vector<ComparisonResultLine> ReadTexts(int count);
    static ComparisonResultLine ReadText(int position);
    // One row from its texts, its figures and the engine's flags for it.
    static ComparisonRow Typed(const ComparisonResultLine& texts, const TProductLineFigures& figures, int32_t status,
                               bool yellow, bool feeReduced);

private:
    std::vector<ComparisonRow> ReadRows();

    const ProgramContext& context_;
    ComparisonLookup lookup_;
    int count_ = 0;
    size_t categories_ = 0;
    ComparisonQuote quote_;
    // The engine's rows before this number hold the non-smoker rates; -1
    // without a smoker split.
    int nonSmokerRows_ = -1;
    int validNonSmokerRows_ = 0;
    // The last lookup's rows by the engine's row number.
    std::vector<ComparisonRow> byRow_;
};
