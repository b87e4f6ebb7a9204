#pragma once
// The single-product quote without widgets.
//
// Its static functions read a quoted product's year lines: after the engine
// has quoted the product (Do1WorkF2), they ask for the product's columns and
// read the year lines typed. They are the one place that calls the engine's
// year-line exports; the window's grid, its printout, its CSV export and the
// comparison printout lay the lines into cells with SingleYearGrid.
//
// An object of it is one single-product window's quote: the lives and the
// product it quotes, the company and product lists, the Options checks, the
// rate classes, the table rating, the product's facts and the texts shown
// above the grid. Every engine call of the window goes through it; the window
// shows what it answers and the printout prints its values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/quote_records.h"
#include "frame/core/lookup_snapshot.h"
#include "quote/single/rate_class_menu.h"
#include "quote/single/single_header_texts.h"
#include "quote/single/single_option_state.h"
#include "quote/single/single_product_list.h"
#include "quote/single/single_quote.h"
#include "quote/single/table_rating_choice.h"

struct ProgramContext;
struct TInfoRec;

struct SingleQuoteColumns {
    TExtraProductInfo info{};     // the product's facts and its totals
    bool guaranteedOnly = false;  // one premium scale, given as the current one
    int valueLines = 0;           // the lines the value options' totals take
};

// A company of the quoting mode's list.
struct SingleCompanyLine {
    std::string name;  // Windows-1252, trimmed
    int productCount = 0;
};

// The rate-class popup of the quote and the premiums the table rating compares.
struct SingleRateClasses {
    RateClassMenu menu;
    std::string highestPremium;
    std::string currentPremium;
    std::string rateCategoryClass;
    std::string lastRateCategory;
    int lastHealthIndex = -1;  // the family member last picked
    char lookupCat = 0;        // '?' while a comparison row's family is not yet read
};

class SingleQuoteService {
public:
    // The engine's quote of the product (Do1WorkF2): the number of year
    // lines, 0 when not illustrated, negative on failure.
    using QuoteFunction = std::function<int16_t(TDCompProdIndexes&, TOptionSet, TDFraggleArray&, bool xrayed,
                                                bool bestFit)>;

    // The columns for the life client (0 or 1) of lives. info comes with the
    // window's earlier facts; its accumulation years are set here for the
    // value option letter (totalYears: the present-value years of 'V').
    static SingleQuoteColumns Columns(TDFraggleArray& lives, int client, char letter, int totalYears, bool waivers,
                                      const TExtraProductInfo& info = {});
    // The year lines a quote shows: those quoted, but no more than the ages
    // the engine keeps for the columns asked (storedAges, the column set-up's
    // count). The quote counts a waiver's last age also without "Waivers",
    // where the set-up drops it: a line read past the kept ages is empty and
    // would show age 0.
    static int ShownLines(int quotedLines, int storedAges);
    // How many year lines the grid reads: the quoted ones, or the totals'
    // lines of a value option when they are more.
    static int LineCount(char letter, int quotedLines, int valueLines);
    // The first count year lines of the life.
    static std::vector<TRowResult> Lines(int client, int count);
    // The interest-adjusted index totals at 10 and 20 years of a quote whose
    // first line is firstAge: current and guaranteed at 10, then at 20.
    static std::array<double, 4> IndexTotals(int firstAge, TExtraProductInfo info);
    // A result row of the last all-companies lookup quoted as a window opened
    // on the row quotes it, for the client window's lives and the choice:
    // its facts, its names and codes (a rejected row's too) and at most
    // maxLines year lines (totalYears: the value options' years). A
    // rejection is quoted all the same.
    static SingleQuote QuoteResultRow(int result, const QuoteChoice& choice, int totalYears, int maxLines);
    // maxLines for every year line.
    static constexpr int AllLines = 1 << 30;
    // The engine quotes the quote's request again, so that what it holds is
    // this quote (the engine files and answers for its last quote); the
    // number of year lines. A rejection is quoted all the same.
    static int Requote(const SingleQuote& quote);

    // context: the program whose switches the quote reads and sets.
    explicit SingleQuoteService(ProgramContext& context);

    // The program's switches.
    bool Joint() const;
    bool French() const;
    ProgramContext& Context() const { return context_; }
    bool PrinterBusy() const;
    // The program's printer-busy switch, which a printout sets while it runs.
    bool& PrinterBusySwitch();
    // Window layouts are kept (not while the settings are being deleted).
    bool KeepLayouts() const;
    // The program's ini file.
    const std::string& IniPath() const;
    // The engine's settings record (clients, print switches); null while closing.
    const TInfoRec* Record() const;
    bool Canadian() const;
    bool Closing() const;
    // The critical-illness choice of the quoting mode, '0' for none.
    char CriticalIllness() const;

    // The Options checks and the option letter.
    SingleOptionState& Checks() { return checks_; }
    const SingleOptionState& Checks() const { return checks_; }
    char Letter() const { return checks_.Letter(); }
    // The engine's option set of the checks (the letter follows them).
    TOptionSet Options() { return checks_.Options(Joint(), French()); }

    // What is quoted: both lives and the company's product for each.
    TDFraggleArray& Lives() { return lives_; }
    const TDFraggleArray& Lives() const { return lives_; }
    TDCompProdIndexes& Indexes() { return indexes_; }
    const TDCompProdIndexes& Indexes() const { return indexes_; }
    // The lookup inputs of the last quote, and the client lines' classes.
    TLookUpArray& LookUp() { return lookUp_; }
    // The lives as the client window holds them.
    void LoadLives();

    // The companies of the quoting mode, read afresh.
    const std::vector<SingleCompanyLine>& ReadCompanies();
    const std::vector<SingleCompanyLine>& Companies() const { return companies_; }
    // The product list of a company, rebuilt from the engine's lines (the
    // engine's walk of them finished).
    void ReadProducts(int company);
    SingleProductList& Products() { return products_; }
    const SingleProductList& Products() const { return products_; }
    // The company and first life's product last chosen in any window.
    std::pair<int, int> LastChoice() const;
    void StoreLastChoice(int company);
    // The list position of a company code, -1 when not listed.
    int CompanyIndexOf(const char* code) const;

    // Replaces the engine's quote (tests).
    void SetQuoteFunction(QuoteFunction quote) { quote_ = std::move(quote); }
    // The window's quote: its choice quoted for the lives and the first
    // life's product of the company at list position company, read into a
    // value the window shows; a rejection asked meanwhile may clear "still
    // illustrate". quickExit: no engine call, two lines (a comparison row's
    // set-up).
    const SingleQuote& QuoteWindow(const QuoteChoice& choice, int company, bool xrayed, bool bestFit,
                                   bool quickExit = false);
    const SingleQuote& Current() const { return current_; }
    // The window's product quoted again for another choice, for an output
    // (a printout page, a detail page, a filing), as the window last quoted:
    // the engine then holds this quote; the window's value stays. classes:
    // the quoted lives' rate classes are read too (each life quoted alone
    // for a total).
    // familyClasses: the family's classes for the life quoted alone, in the
    // choice's mode and waiver, as the rate-class popup lists them (nothing
    // outside a family); waiverInAnnual: their annual figures with the
    // waiver in, as the detail page's table of classes with waiver asks.
    SingleQuote QuoteFor(const QuoteChoice& choice, bool classes = false,
                         std::optional<RateClassMenu>* familyClasses = nullptr, bool waiverInAnnual = false);
    // The same quote's answers that the engine gives for its last quote only:
    // the product family's premium modes and classes, and the detail record
    // of the life quoted alone.
    TCommonProd FamilyOptionsFor(const QuoteChoice& choice);
    TProdDetail ProductDetailFor(const QuoteChoice& choice);
    const std::string& CompanyCode() const { return current_.companyCode; }
    // The code of the company the engine holds now (another window may have
    // quoted since this one).
    std::string EngineCompanyCode() const;
    const std::string& ProductCode() const { return current_.productCode; }
    // The product of a comparison result row, with its lives and indexes;
    // the row's category letter.
    char XrayProduct(int resultIndex);
    void RecalculateJointAge();

    const TExtraProductInfo& Info() const { return current_.info; }
    bool GuaranteedOnly() const { return current_.guaranteedOnly; }
    // The quote's line count: 0 not illustrated, negative no rates.
    int LineCountShown() const { return current_.lineCount; }

    // The texts above the grid.
    std::string FaceAmountText() const;
    std::string ShowingText() const { return ::ShowingText(checks_, French()); }
    // The product's terms, read when its facts are.
    const SingleProductTerms& Terms() const { return current_.terms; }
    // The first life's age as the window names it.
    std::string AgeText() const;
    // The client line under the face amount, and the joint kind (joint quotes).
    const std::string& ClientLine() const { return clientLine_; }
    void SetClientLine(std::string line) { clientLine_ = std::move(line); }
    const std::string& FirstToDie() const { return firstToDie_; }
    void SetFirstToDie(std::string text) { firstToDie_ = std::move(text); }
    // The product's comment lines (the fee-reduction note first when a line
    // has a reduced fee), and whether the window shows them.
    const std::vector<std::string>& Comments() const { return current_.comments; }
    bool CommentsShown() const { return commentsShown_; }
    void SetCommentsShown(bool shown) { commentsShown_ = shown; }
    // Whether the cash and paid-up values are shown under the year lines.
    bool ValuesShown() const { return valuesShown_; }
    void SetValuesShown(bool shown) { valuesShown_ = shown; }

    // The rate classes of the product's family for the client: the popup
    // built, the premium modes the family lacks unchecked (answered, with
    // whether one was), health marks added through validate when given.
    // Nothing when the family has no class chosen.
    struct RateClassSetUp {
        ModeItems modes;
        bool unchecked = false;
    };
    std::optional<RateClassSetUp> SetUpRateClasses(int clientNum, int company,
                                                   const RateClassMenu::Validate* validate);
    SingleRateClasses& RateClasses() { return rates_; }
    const SingleRateClasses& RateClasses() const { return rates_; }
    // The family member index of the client's product taken: its class's
    // flags on the life, the product position; false outside the family.
    bool PickRateClass(int client, int index);

    // The table rating the engine quotes with, and its terms for the printout.
    void ClearTableRating();
    void ApplyTableRating(const TableRatingTerms& terms);
    const std::optional<TableRatingTerms>& TableRating() const { return tableRating_; }


    // The data set's extension of the current product ("samples").
    std::string Extension() const;

    // A client's record with its state.
    void ReadClient(int client, _clientinfo& record, uint8_t& state) const;


private:
    bool CategoryToAge121(char letter) const;
    // The family's classes for the life the engine quoted last (alone), in
    // the choice's mode and waiver, as the rate-class popup lists them;
    // nothing outside a family. The popup's annual figures leave the waiver
    // out; the detail page's table of classes with waiver asks for it in.
    std::optional<RateClassMenu> ClassMenu(const QuoteChoice& choice, bool waiverInAnnual = false);
    // The class of that life as the popup names it with its code.
    std::string LifeClassText(const QuoteChoice& choice);
    // QuoteFor with the window's lives and product put back.
    SingleQuote QuoteKept(const QuoteChoice& choice, bool classes);
    // The engine's quote moves the lives and product on (the best fit): the
    // window's are put back when this goes.
    struct KeptProduct {
        SingleQuoteService& service;
        TDFraggleArray lives;
        TDCompProdIndexes indexes;
        ~KeptProduct();
    };
    // The engine's quote of the choice with the lives and product as they
    // stand; its line count.
    int EngineQuote(const QuoteChoice& choice, int company, bool xrayed, bool bestFit);
    // The quote of the engine read into a value: its columns, lines, texts.
    SingleQuote ReadQuote(const QuoteChoice& choice, int lineCount);

    ProgramContext& context_;
    SingleOptionState checks_;
    TDFraggleArray lives_{};
    TDCompProdIndexes indexes_{};
    TLookUpArray lookUp_;
    std::vector<SingleCompanyLine> companies_;
    SingleProductList products_;
    QuoteFunction quote_;
    SingleQuote current_;
    // What the engine was asked for the last quote.
    QuoteRequest asked_;
    // How the window's quote was asked, repeated for another choice.
    struct WindowQuote {
        int company = 0;
        bool xrayed = false;
        bool bestFit = false;
    } windowQuote_;
    std::string clientLine_;
    std::string firstToDie_;
    bool commentsShown_ = false;
    bool valuesShown_ = false;
    SingleRateClasses rates_;
    std::optional<TableRatingTerms> tableRating_;
};
