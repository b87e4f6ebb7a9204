#pragma once
// The behaviour of the calculators window TIfcaRiaForm without its widgets:
// the values of its four pages ("Income Calculator", "Income From Capital
// Analysis", "Retirement Calculator", "Retirement Investment Analysis"), the
// links between them, the recalculations on the window's own _PVAC, the
// exchanges with the entry grid and the transfer dialog, and the preparation
// of the year-by-year reports. The window writes what the user changed into
// the public values, calls the handler and shows the values again.

#include <array>
#include <optional>
#include <string>

#include "calculators/core/amount_box_entry.h"
#include "engine/calc/pvac.h"

class IniFile;
struct TInfoRec;

// The yearly amounts the premium entry grid edits for the calculators.
using YearlyAmounts = std::array<double, 100>;

// What the entry grid is opened with for variable income or deposits.
struct EntryGridRequest {
    YearlyAmounts values{};
    double inflation = 0;
    int maxYears = 0;
    int firstAge = 0;
    int firstYear = 1;
    int lastYear = 1;
    std::string caption;
    std::string actualValueCaption;
};

// The transfer dialog TIFCARIAXFer's values.
struct TransferValues {
    std::string caption;
    std::string label2;
    std::string label3;
    int retirementAge = 0;   // the label RetirementAge
    int years = 0;           // the label Years
    bool yearsShown = true;  // Label4 and Years
    int spinValue = 0;       // YearsIncomeRequired_CurrentAge
    std::string comboText;   // cbxRemaingCap_InitialInvestment
    // YearsIncomeRequired_CurrentAgeChange.
    void RecomputeYears() { years = retirementAge - spinValue; }
};

class IfcaRiaModel {
public:
    enum Page { IncomeCalculatorPage, CapitalIncomePage, RetirementCalculatorPage, InvestmentAnalysisPage };
    enum class Rate {
        IRCInflation,
        IRCInterest,
        IFCAInflation,
        PostInterest1,
        TaxRate1,
        ERCInflation,
        PreRetirement,
        PostRetirement,
        RIAInflation,
        IndexRate,
        PreInterest1,
        TaxRate,
    };
    enum class Amount {
        GrossAnnualIncome,
        PercentageForDependents,
        OtherIncome,
        Income,
        Initial1,
        RemaingCap,
        AnnualIncomeToReceive,
        InitialSavings,
        Initial,
        Deposits,
        InvestmentGoal,
    };

    static constexpr int ChoiceCount = 5;
    static const char* const IfcaChoices[ChoiceCount];
    static constexpr int RiaChoiceCount = 4;
    static const char* const RiaChoices[RiaChoiceCount];

    // settings: the engine's settings record with the variable deposits; null
    // keeps them empty.
    explicit IfcaRiaModel(TInfoRec* settings = nullptr) : settings_(settings) {}

    _PVAC& Pvac() { return pvac_; }
    const _PVAC& Pvac() const { return pvac_; }

    // GetIfcaRiaForm: first-use ages from the client, the page of '7' or '8'.
    void Open(char page, int clientAge);
    // The page of '7' or '8' (any other keeps the page), then every label
    // and result worked out again from the boxes: run on opening and again
    // once the window's stored values are back.
    void SelectPage(char page);
    // FormShow: the variable income of the "PVAC" section, then the pages.
    void FormShow(const IniFile& ini);
    // FormHide: the variable income into the "PVAC" section; false when the
    // ini file could not be saved.
    bool FormHide(IniFile& ini) const;

    // Handlers of the same names.
    void IRCUpdateLabels();
    void IFCAUpdate();
    void ERCTimeAdjustments();
    void UpdateRIA();
    void cbxRIAChoiceChange();
    void seYearsToInvestChange();
    void seAnalysisCurrentAgeChange();
    void NumYearsRequired1Change(bool fromControl);
    void modeChange(int page);
    void taxOrInterestChange();
    void cbxInitialSavingsChange();
    // Leaving a rate edit: false when its text is no number (the focus goes back).
    bool RateExit(Rate rate);
    // Entering an amount box: its text is kept, so that a refused entry can
    // give it back.
    void AmountEnter(Amount amount);
    // Leaving an amount box with the text it shows: a text the box takes
    // becomes its amount; a refused one gives the box back its text from
    // entering. Then AmountExit. The message when the text was refused.
    std::optional<std::string> AmountLeave(Amount amount, const std::string& shown);
    // Leaving an amount box: empty becomes "0", an amount is grouped, then
    // its recalculation.
    void AmountExit(Amount amount);
    // What a box takes: every amount box takes amounts from 0 to the
    // calculators' highest.
    static AmountBoxRule Rule(Amount amount);
    // The message for a box whose text is no amount, below zero or more than
    // the calculators take, or nothing when it reads as one (empty reads as 0).
    static std::optional<std::string> AmountError(Amount amount, const std::string& text);
    std::string& RateText(Rate rate);
    std::string& AmountText(Amount amount);
    // The handler of the page now shown.
    void ShowActivePage();

    // Variable income (capital-income choices 3 and 4) and deposits
    // (investment choice 3); the Apply forms take the grid's answer on OK.
    EntryGridRequest VarIncomeRequest() const;
    void ApplyVarIncome(int maxYears, const YearlyAmounts& values);
    EntryGridRequest VarDepositsRequest() const;
    void ApplyVarDeposits(int maxYears, const YearlyAmounts& values);
    // The settings record's deposit steps as yearly amounts, and back.
    static YearlyAmounts ExpandDepositSteps(const TInfoRec& settings);
    static void CompressDepositSteps(const YearlyAmounts& values, TInfoRec& settings);

    // The two transfers: the dialog's values, then its answer on OK.
    TransferValues XferToGoalRequest();
    void ApplyXferToGoal(const TransferValues& dialog);
    TransferValues RiaTransferRequest() const;
    void ApplyRiaTransfer(const TransferValues& dialog);

    // The reports' preparations.
    void PrepareIncomeReplacement();
    void SetRetirementFromPages();
    void PrepareRetirementCalculator();
    // The capital-income page and the investment goal are linked: the
    // capital is the goal, whichever way either box writes it.
    bool AnalysesLinked() const { return Read(cbxInitial1) == Read(cbxInvestmentGoal); }

    // Captions worked out from the values.
    std::string Label11() const;
    std::string Label12() const;
    std::string Label19() const;
    std::string Label21() const;
    std::string Label22() const;
    std::string Label24() const;
    std::string Label26() const;

    int activePage = IncomeCalculatorPage;

    // "Income Calculator"
    std::string cbxGrossAnnualIncome = "25000";
    std::string cbxPercentageForDependents = "80";
    std::string lbReplacementIncome;
    std::string cbxOtherIncome = "0";
    std::string lbNetReplacementForDependents;
    int BreadwinnerAge = 0;
    int NumYearsRequired = 0;
    std::string edIRCInflationRate = "03.00";
    std::string edIRCInterestRate = "06.00";

    // "Income From Capital Analysis"
    int cbxIFCAChoice = 1;
    std::string cbxInitial1 = "1,000,000";
    std::string cbxIncome = "50,000";
    std::string cbxRemaingCap = "1,000";
    int NumYearsRequired1 = 0;
    std::string TimeLabel;
    int seRetirementAge1 = 0;
    std::string edInflationRate1 = "03.00";
    std::string edPostInterestRate1 = "06.00";
    std::string edTaxRate1 = "00.00";
    std::string IfcaAfterTaxValue;
    bool afterTaxShown = false;   // both pages' after-tax labels
    bool incomeShown = true;      // cbxIncome and its label
    bool timeEditorShown = true;  // "Time" and NumYearsRequired1; else TimeLabel
    bool timeShown = true;        // "Time" with its editor or label
    bool varIncomeShown = false;  // btVarIncome
    bool xferToGoalShown = false;
    bool incomeEnabled = true, initial1Enabled = true, remaingCapEnabled = true, years1Enabled = true;

    // "Retirement Calculator"
    int seCurrentAge = 0;
    int seRetirementAge = 0;
    int seNumYearsIncomeNeededFor = 0;
    std::string cbxAnnualIncomeToReceive = "20000";
    std::string cbxInitialSavings = "1000";
    std::string edERCInflationRate = "03.00";
    std::string edPreRetirementIntRate = "06.00";
    std::string edPostRetirementIntRate = "06.00";

    // "Retirement Investment Analysis"
    int cbxRIAChoice = 0;
    int seAnalysisCurrentAge = 0;
    int clYearsToInvest = 0;
    std::string cbxInitial = "1,000";
    std::string cbxDeposits = "50,000";
    std::string cbxInvestmentGoal = "1,000,000";
    std::string edInflationRate = "03.00";
    std::string edIndexRate = "03.00";
    std::string edPreInterestRate1 = "06.00";
    std::string edTaxRate = "00.00";
    std::string RIAAfterTaxValue;
    bool depositsShown = true;  // cbxDeposits and its label
    bool varDepositsShown = false;
    bool riaTransferShown = false;
    bool initialEnabled = true, depositsEnabled = true, goalEnabled = true;

private:
    // A routine's re-entrancy guard, set for its run.
    class Guard {
    public:
        explicit Guard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
        ~Guard() {
            if (entered_) flag_ = false;
        }
        bool Entered() const { return entered_; }

    private:
        bool& flag_;
        bool entered_;
    };

    void SyncYears(int years);
    // The handler an amount box's change runs.
    void Recalculate(Amount amount);
    bool TaxExit(Rate rate);
    // The box's name in messages.
    static const char* FieldName(Amount amount);
    // A box's number as it shows it: whole, with its sign; no number is 0.
    static double Read(const std::string& text);

    _PVAC pvac_;
    TInfoRec* settings_;
    // The amount box being edited.
    AmountBoxEntry entry_;
    double lastIfcaInflation_ = 0;
    double lastRiaInflation_ = 0;
    bool showing_ = false;
    bool syncingYears_ = false;
    bool adjustingTime_ = false;
    bool updatingIfca_ = false;
    bool updatingRia_ = false;
};
