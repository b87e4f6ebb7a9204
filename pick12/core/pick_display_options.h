#pragma once
// The display options of the Pick 12 window ("Display Options"): payment
// mode, value options and present-value rates, and which options the others
// enable. The window takes an option as on only when it is enabled and checked.

#include <string>

struct PickOption {
    bool checked = false;
    bool enabled = true;
    bool On() const { return checked && enabled; }
};

// The Pick 12 settings of the settings record that set the defaults.
struct PickSettingsDefaults {
    bool usePVAccum = true;
    bool noShow5YearIdx = false;
    double interestRate = 7;
    double taxRate = 50;
};

class PickDisplayOptions {
public:
    bool showDecimals = true;
    bool showDollars = false;
    bool highlightLowest = false;
    // Payments a year: 1, 2, 4 or 12.
    int perYear = 1;
    PickOption accumulations{true};
    PickOption waivers;
    PickOption show5Summary{true};
    PickOption index;
    PickOption pvac{true};
    // The rate edits and the net rate.
    bool ratesEnabled = true;
    double interestRate = 7;
    double taxRate = 50;
    // Set by every change.
    bool changed = false;

    // LoadPellPrmDefaults' display part.
    void LoadDefaults(const PickSettingsDefaults& settings);
    // Enables and disables the dependent options.
    void SetupFlags();
    void SetMode(int paymentsPerYear);
    // Reads both rate edits; a text that is no number changes nothing.
    bool SetRates(const std::string& interest, const std::string& tax);
    // "3.50%" for 7 % less 50 % tax.
    std::string NetAfterTaxText() const;
    // An edit's text: two decimals, padded with '0' to five characters ("07.00").
    static std::string RateText(double rate);

    bool ShowAccum() const { return accumulations.On(); }
    bool ShowPVAccum() const { return show5Summary.On() && pvac.On(); }
    bool ShowIndex() const { return show5Summary.On() && index.On(); }
    bool ShowWaiver() const { return waivers.On(); }
};
