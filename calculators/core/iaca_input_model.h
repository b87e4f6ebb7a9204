#pragma once
// The behaviour of the interest-adjusted cost analysis input window TfrmIACA
// without its widgets: the controls' values loaded from and stored into the
// IACA fields of the settings record, the age, ending-age and summary-age
// rules, the after-tax rate and the amount boxes; and the premium entry
// grid's ranges of one product's premium schedule. Texts are Windows-1252.

#include <string>

#include "calculators/core/amount_box_entry.h"

class PremEntryModel;
struct TInfoRec;

class IacaInputModel {
public:
    // The settings record stays the caller's.
    explicit IacaInputModel(TInfoRec& settings) : settings_(settings) {}

    std::string clientName;
    std::string agentName;
    int age = 1;
    int endAge = 2;
    int summAge = 2;
    std::string interestRate = "00.00";
    std::string taxRate = "00.00";
    bool summary = false;
    std::string company1, product1, face1, presentCSV, summaryCSV1;
    std::string company2, product2, face2, summaryCSV2;

    void SetValuesFromInfoRec();
    void SaveInfoBackToInfoRec();
    // Ticking the box loads the summary age and both summary cash values.
    void SummaryClick(bool ticked);

    void AgeUp();
    void AgeDown();
    void EndAgeUp();
    void EndAgeDown();
    // Leaving the age or the ending age.
    void AgeExit();
    void SummAgeUp();
    void SummAgeDown();
    void SummAgeExit();

    // The rate edits after a change: blanks among the first five characters
    // become "0".
    static std::string FilledRate(const std::string& text);
    bool AfterTaxShown() const;
    // "06.00" for 08.00 at 25.00 tax.
    std::string AfterTax() const;

    // An amount combo after a change: "0" when empty.
    static std::string AmountBoxText(const std::string& text);
    // What the amount combos (faces, cash values) take: whole amounts up to
    // 99,999,999, written grouped as the window loads them, "250,000".
    // storedAsSingle: product 1's face, which the settings keep as a 4-byte
    // floating number.
    static AmountBoxRule AmountRule(const std::string& field, bool storedAsSingle = false);
    // Thousands separators and no decimals, filled in front to width with ","
    // where a separator falls and "0" elsewhere (250,000 at 10: "00,250,000").
    static std::string GetFormattedFloatString(double amount, int width);

    TInfoRec& Settings() { return settings_; }

private:
    TInfoRec& settings_;
};

// The premium entry grid for product 0 or 1 of the analysis: its stored
// ranges into the grid (FirstAge and MaxYearsConsidered set by the caller),
// and the grid's ranges back after OK.
void SetupIacaPremiumGrid(PremEntryModel& grid, const TInfoRec& settings, int product);
void SaveIacaPremiumGrid(PremEntryModel& grid, TInfoRec& settings, int product);
