#pragma once
// The behaviour of the income analysis options window TfrmIFCAOptions without
// its widgets: the two calculator tabs ("Income Replacement Calculator",
// "Easy Retirement Calculator") and the two analysis tabs of one layout, their
// box rules, the calculation paths into the needs analysis report and the
// settings record fields they write. Texts that are no number raise
// ConversionError; what was taken before keeps its new value.

#include <string>

#include "calculators/core/amount_box_entry.h"
#include "calculators/core/analysis_report_model.h"

struct TInfoRec;

// What the variable entry grid is opened with.
struct VarEntryRequest {
    bool doingErc = false;
    int maxYearsToInvest = 0;
    int initialMaxYearsToShow = 0;
};

class IfcaOptionsModel : public AnalysisReportOptions {
public:
    enum Tab { IncomeReplacementTab, EasyRetireTab, CapitalAnalysisTab, InvestmentAnalysisTab };
    static const char* const TabCaptions[4];
    static const char* const RetirementChoices[4];
    static const char* const IncomeChoices[5];

    IfcaOptionsModel(TInfoRec& settings, AnalysisReportModel& report);

    enum class AmountBox {
        GrossAnnualIncome,
        PercentageForDependents,
        OtherIncome,
        AnnualIncomeToReceive,
        InitialSavings,
        Initial,
        Deposits,
        InvestmentGoal,
    };
    // What an amount box takes (those of analysis tab 0 or 1 named by its
    // captions): the calculators' highest, a percentage at most 100, kept as
    // typed. Every reading of a box takes the amount it shows.
    static AmountBoxRule AmountRule(AmountBox box, int tab = 1);

    // Box rules.
    void cbxGrossAnnualIncomeChange();
    void cbxBreadwinnerAgeChange();
    void cbxNumYearsRequiredChange();
    void SetNumYearsRequiredItems();
    void seCurrentAgeChange();
    void seRetirementAgeExit();
    void seNumYearsIncomeNeededForExit();
    void UpdateIRCLabels();
    void UpdateERCLabels();

    // Calculation paths.
    void GetIRCVariables();
    void GetIFCAVariables();
    void SaveIRCVariablesToInfoRec();
    void SaveERCVariablesToInfoRec();
    void DoViewDetails();
    void DoViewDetailsFromAnalysisPage();
    void DoEasyRCFromAnalysePage(int whichOne) override;
    void DoIncomeRCFromAnalysePage();
    void DoIncomeRCCalc();
    void DoEasyRC();
    void DoIncomeRC();
    void DoFromVariableEntry() { DoViewDetailsFromAnalysisPage(); }
    void SetAnalysePageValues(int currentAge, double inflationRate, double interestRate, double indexRate,
                              double taxRate, double initial, double deposits, double goal,
                              int yearsToInvest) override;
    void GetAnalysePageValues();

    // PageControl1Changing and PageControl1Change; the caption of the new tab.
    void PageChanging() { cbxGrossAnnualIncomeChange(); }
    void PageChange(int tab);
    // cbxIRCChoice1Click: true when the variable entry grid is to be shown
    // (modally), after which VariableEntryShown hides the income and the
    // recalculation runs.
    bool IncomeChoiceClick();
    void VariableEntryShown();
    VarEntryRequest VarEntry() const;
    // cbxDeposits1Click, DoRecalcIFCA, DoRecalcRIA.
    void cbxDeposits1Click();
    void DoRecalcIFCA();
    void DoRecalcRIA();
    void RiaSetCommonValues();
    void RiaSetCommonValues1();

    // The rate boxes' "." key: the typed digit before it gets a leading "0".
    static void RateDotKey(std::string& text, int caret);
    // The amount boxes' digit, "." or "," key before the character arrives:
    // what is typed over replaces the character after the caret.
    struct AmountEdit {
        std::string text;
        int caret = 0;
        int selectionLength = 0;
    };
    static void AmountKey(AmountEdit& edit, char key, bool insertFlag);
    // Right (or Left) arrow: one extra place over a ",".
    static int ArrowCaret(const std::string& text, int caret, bool right);

    const TInfoRec& Settings() const { return settings_; }
    bool ActiveIsRetirement() const { return activeTab == EasyRetireTab; }
    bool ActiveIsIncome() const { return activeTab == IncomeReplacementTab; }

    int activeTab = IncomeReplacementTab;
    std::string caption = TabCaptions[IncomeReplacementTab];
    bool IRCDoneOnce = false, ERCDoneOnce = false, LastDoneWasIRC = false;

    // "Income Replacement Calculator"
    std::string cbxGrossAnnualIncome = "25000";
    std::string cbxPercentageForDependents = "80";
    std::string lbReplacementIncome, lbNetReplacementForDependents;
    std::string cbxOtherIncome = "0";
    std::string cbxBreadwinnerAge;
    std::string cbxNumYearsRequired = "10";
    int numYearsItems = 82;  // the years list holds 0 to this
    std::string meIRCInflationRate = "03.00", meIRCInterestRate = "06.00";
    std::string Label11, Label12;

    // "Easy Retirement Calculator"
    int seCurrentAge = 0, seRetirementAge = 0, seNumYearsIncomeNeededFor = 0;
    std::string cbxAnnualIncomeToReceive = "20000", cbxInitialSavings = "1000";
    std::string meERCInflationRate = "03.00", mePreRetirementIntRate = "06.00", mePostRetirementIntRate = "06.00";
    std::string Label19, Label21, Label22, Label24, Label26;

    // The analysis tabs: index 0 "Income From Capital Analysis" (the names
    // with suffix 1), index 1 "Retirement Investment Analysis".
    struct AnalysisBoxes {
        int seAnalysisCurrentAge = 0;
        std::string meInflationRate, meIndexRate = "00.00", meInterestRate, meTaxRate = "00.00",
                                     meAfterTax = "00.00";
        std::string cbxInitial, cbxDeposits, cbxInvestmentGoal, cbxYearsToInvest;
    };
    AnalysisBoxes analysis[2] = {{0, "03.00", "00.00", "06.00", "00.00", "00.00", "", "", "", ""},
                                 {0, "00.00", "00.00", "00.00", "00.00", "00.00", "", "", "", ""}};
    int cbxERCChoice = 0;  // the retirement list that counts (first analysis tab)
    int cbxIRCChoice = 0;  // the income list that counts (second analysis tab)
    bool afterTaxShown = false;
    bool initialEnabled = true, depositsEnabled = true, goalEnabled = true, yearsEnabled = true;
    bool depositsShown = true, ircChoiceShown = true, ercChoiceShown = false, indexRateShown = false;
    std::string lbInitialInvestment = "Initial Capital", lbDeposits = "Income",
                lbInvestmentGoal = "Remaining Capital", lbYearsToInvest = "Time";

    double ifcaria_IncomeToReceive = 0, ifcaria_InflationRate = 0, ifcaria_PreInterestRate = 0,
           ifcaria_PostInterestRate = 0, ifcaria_InitialSavings = 0, ifcaria_IndexRate = 0, ifcaria_TaxRate = 0,
           ifcaria_GrossAnnualIncome = 0, ifcaria_PercentageForDependents = 0, ifcaria_OtherIncome = 0,
           ifcaria_InterestRate = 0, ifcaria_IncomeNeeded = 0;
    int ifcaria_BreadwinnerAge = 0, ifcaria_NumYearsRequired = 0, ifcaria_CurrentAge = 0, ifcaria_AgeToRetire = 0,
        ifcaria_NumYearsIncomeNeededFor = 0;

private:
    AnalysisBoxes& Ria() { return analysis[1]; }
    void EnableFourBoxes();
    void FillEmptyAnalysisBoxes();

    TInfoRec& settings_;
    AnalysisReportModel& report_;
};

// The three lines of the hypothetical note the report prints.
extern const char* const HypotheticalNote[3];
