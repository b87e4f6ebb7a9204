#pragma once
// Filing a quote's product into the return-of-premium
// analysis: ages, level period, years and premiums go to section "ROP" of the
// program ini, which the analysis window reads. Also the question before
// going to that analysis.
//
// The single-product window's "File to Return of Premium Analysis" calls
//   RopFiling::File(QuoteFiling::RopQuoteOf(quote), ini, analysisWindowOrNull, prompter);
// with the program ini; "Go to Return of Premium Analysis" calls
//   RopFiling::GoTo(ini, prompter, setQuickExits, mainWindowKey);
// with the window's quick-exit step and the main window's key handler.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class IniFile;
class Prompter;

// The analysis window, when it exists.
class RopAnalysisView {
public:
    virtual ~RopAnalysisView() = default;
    virtual std::string LevelPeriodText() const = 0;
    virtual int Age() const = 0;
    virtual void ShowYearsAndAge(int years, int age) = 0;
    virtual void ShowYears(int years) = 0;
    // The analysis recalculates when it is shown next.
    virtual void RecalculateWhenShown() = 0;
};

// What the filing takes of the quote: its numbers, as its grid lays them.
struct RopQuote {
    int actualAge = 0;
    int nearestAge = 0;
    bool ageNearest = false;
    // The premium of result grid cell (column 2, row 1), 0 when the cell is
    // empty; none when the quote has no year lines.
    std::optional<double> premium;
    // The engine's term of the product's category; 255 when it does not know it.
    uint8_t engineTerm = 255;
    char categoryLetter = ' ';
    // The age of result grid row 2; none when the grid has one line.
    std::optional<int> secondRowAge;
    int finalRenewalAge = 0;
    bool ropProduct = false;
};

class RopFiling {
public:
    static constexpr const char* Section = "ROP";
    static constexpr uint8_t UnknownTerm = 255;
    // The single-product window's own words for a product without premiums.
    static constexpr const char* NotIllustrated = "Premiums not illustrated";

    // Years of the quote for the age used: the engine's term, else by the
    // category letter.
    static int Years(const RopQuote& quote, int age);
    // Writes the section; false, after the message "Premiums not
    // illustrated", when the quote has no premium (then nothing is written),
    // and false when
    // the ini file could not be saved (its report names the file; the
    // analysis is then not told of the filing).
    static bool File(const RopQuote& quote, IniFile& ini, RopAnalysisView* analysis, Prompter& prompter);
    // The question asked before going to the analysis when a premium of the
    // section is 0; empty when none is needed.
    static std::string GoToQuestion(const IniFile& ini);
    // True when the analysis may be shown: no question, or the user said Yes.
    static bool ConfirmGoTo(const IniFile& ini, Prompter& prompter);
    // "Go to Return of Premium Analysis": after ConfirmGoTo the quote windows
    // are told to hide at their next tick and the main window gets F9.
    // False when the user stopped it.
    static bool GoTo(const IniFile& ini, Prompter& prompter, const std::function<void()>& setQuickExits,
                     const std::function<void(int)>& mainWindowKey);
};
