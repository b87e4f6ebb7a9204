#pragma once
// The behaviour of the return-of-premium analysis TRopAnalysis without its
// widgets: the control texts, the updates after each change (level-period
// and return-year modes), the checks and their messages, the rate from the
// engine's calculator and the "ROP" section of the program ini. The window
// writes what the user changed into the public values, calls the handler and
// shows the values again.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculators/core/amount_box_entry.h"

class IniFile;
class Prompter;

class RopAnalysisModel {
public:
    enum class Mode { LevelPeriod, ReturnYear };
    // The three amount edits.
    enum class Premium { WithFeature, Basic, Total };

    // The program ini, where the quote windows file their premiums.
    RopAnalysisModel(Prompter& prompter, std::function<std::unique_ptr<IniFile>()> ini);

    // The controls' texts.
    int seRopAge = 30;
    std::string cbxRopLevelPeriod = "20";
    std::string ebROPPremRider = "2000";
    std::string ebROPBasicPrem = "1000";
    std::string cbxROPYears = "20";
    std::string ebROPTotalPremiums = "10,000";
    std::string lbCostDiff;
    std::string lbROPIntRate;
    std::string lbROPTotalPrem;
    // A check asked for the focus on the basic premium.
    bool focusBasicPremium = false;

    // The show event: the ini's values, then the rate when they pass.
    void Show();
    void LevelPeriodChanged();
    // Entering an amount edit: its text is kept, so that a refused entry can
    // give it back.
    void PremiumEnter(Premium edit);
    // What an amount edit takes: the premium with the feature at most
    // 999,999.99, the others the calculators' highest.
    static AmountBoxRule Rule(Premium edit);
    // Leaving an amount edit with the text it shows: a text the edit's rule
    // refuses gives the edit its text from entering back, and the message
    // comes back; an amount is grouped, then the edit's own exit runs (the
    // premium with the feature's and the total's).
    std::optional<std::string> PremiumLeave(Premium edit, const std::string& shown);
    void PremRiderExit();
    void TotalPremiumsChanged();
    void ReturnYearsChanged();
    void Recalculate();
    // "Display Year by Year Results" before its report: the checks with
    // messages, then the rate again; false when they fail.
    bool PrepareReport();

    // Updates the labels; false when the values do not allow an analysis.
    bool UpdateValues(Mode mode, bool clearTotal, bool skipChecks);
    // Stores the values (with store: a window only opened and read changes
    // no file), runs the engine's calculation and shows the rate.
    double ComputeRate(bool store = true);

    int Age() const { return seRopAge; }
    int ReturnYears() const;
    int LevelPeriod() const;
    double BasicPremium() const;
    double PremiumWithFeature() const;
    double TotalReturned() const;
    double Difference() const { return PremiumWithFeature() - BasicPremium(); }
    double Rate() const { return rate_; }

    // False until the window has been shown once; the quote windows clear it
    // after filing so that the next show recalculates.
    bool ROPAlreadyShown = false;

private:
    void LoadFromIni();
    // False when the ini file could not be saved (its report names the file).
    bool SaveToIni();

    std::string& PremiumText(Premium edit);

    Prompter& prompter_;
    std::function<std::unique_ptr<IniFile>()> ini_;
    double rate_ = 0;
    AmountBoxEntry entry_;
};
