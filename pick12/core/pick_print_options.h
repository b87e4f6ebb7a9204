#pragma once
// The print options of the Pick 12 window ("Print Options") without widgets:
// what the printout includes, the title, and the years to print with the
// spin's rules. The dialog shows these and forwards its clicks here.

#include <string>

// The settings record's print defaults of the Pick 12 comparison.
struct PickPrintDefaults {
    bool sumOfPolicy = true;
    bool modalPremiumLine = false;
    bool notIncludeDisclosure = false;
    // The named licence setting, the settings' own flag as its default.
    bool includeLicence = false;
    bool french = false;
};

class PickPrintOptions {
public:
    static constexpr int MinYears = 5;
    static constexpr int MaxYears = 60;
    static constexpr int DefaultYears = 20;

    bool summary = true;      // "Include Summary of Products"
    bool bestRatings = true;  // "Include Best Ratings in Summary"
    bool guide = false;       // "Include Guide to Best Ratings" (hidden; only the Pick 12 ini sets it)
    bool modalPrem = false;   // "Include Modal Premium in Summary"
    bool genHeading = true;   // "Include Generic Heading Titles"
    bool disclosure = true;   // "Include Vellomark Comparison Disclosure"
    bool pvacPage = false;    // "Include PVAC Summary Page"
    bool guarOnly = false;    // "Print Guaranteed Premiums Only"
    bool license = false;     // "Include License Number"
    bool customTitle = false; // "Customize Title"
    std::string title = "Pick ## Policy Analysis";
    // Set while a print style is being loaded: only then may it raise the years.
    bool printStyleLoading = false;
    // "Include License Number" is shown (not for Canadian settings).
    bool licenseVisible = true;

    // LoadPellPrmDefaults' print part.
    void LoadDefaults(const PickPrintDefaults& settings);
    void CanAmBestSetup(bool canadian) { licenseVisible = !canadian; }

    int GetYearsToPrint() const { return years_; }
    // As the dialog's own setter: nothing; the years change only through the
    // spin and the print style.
    void SetYearsToPrint(int) {}
    // The spin's value as loaded or typed, kept within its range.
    void SetSpinValue(int years);
    // An arrow of the spin: to the multiple of five below, or five on, never
    // past 100 less the client's age.
    void YearsToPrintClick_Spinner(bool up, int clientActualAge);
    // While a print style loads, raises the years to its years per page;
    // true when they changed (the dialog's layout is then stored).
    bool SetYearsToPrintFromPrintStyle(int years);

    // Which controls are enabled.
    bool BestRatingsEnabled() const { return summary; }
    bool ModalPremEnabled() const { return summary; }
    bool AmBestEnabled() const { return bestRatings; }
    bool TitleEnabled() const { return customTitle; }

private:
    int years_ = DefaultYears;
};
