#pragma once
// The behaviour of the needs analysis report TAnalysisReport without its
// widgets: it runs the engine's calculator for an income replacement or a
// retirement analysis, and keeps the sentences, labels and year-by-year grid
// the window shows and the printout prints.

#include <array>
#include <string>
#include <vector>

struct TInfoRec;

// What the report asks of the options window it was opened from (the options
// model implements it): the analysis page shows the figures the report was
// worked out with, and "Pre/Post Retirement" works the chart out again there.
class AnalysisReportOptions {
public:
    virtual ~AnalysisReportOptions() = default;
    virtual void SetAnalysePageValues(int currentAge, double inflationRate, double interestRate, double indexRate,
                                      double taxRate, double initial, double deposits, double goal,
                                      int yearsToInvest) = 0;
    virtual void DoEasyRCFromAnalysePage(int whichOne) = 0;
};

class AnalysisReportModel {
public:
    enum Heading { IncomeReplacementTable, BeforeRetirementTable, AfterRetirementTable };
    using GridRow = std::array<std::string, 6>;

    explicit AnalysisReportModel(TInfoRec& settings) : settings_(settings) {}
    // The options window, which this report fills and asks to recalculate.
    void SetOptions(AnalysisReportOptions* options) { options_ = options; }

    void DoIncomeRC(double incomeNeeded, int breadwinnerAge, int numOfYearsRequired, double inflationRate,
                    double interestRate, double taxRate);
    void DoEasyRC(int currentAge, int ageToRetire, int numYearsIncomeNeededFor, double annualIncomeToReceive,
                  double inflationRate, double preInterestRate, double postInterestRate, double initialSavings,
                  double indexRate, double taxRate);
    void DoEasyRCFromViewDetail(int currentAge, int retireAge, double inflationRate, double preInterestRate,
                                double initialSavings, double indexRate, double taxRate);
    // "Post Retirement"/"Pre Retirement".
    void btnPrePostClick();

    // GetColumnHeading: kind 0 the first line, 1 the second, 2 both.
    std::string GetColumnHeading(int column, int kind) const;
    const std::vector<GridRow>& Rows() const { return rows_; }
    const std::vector<std::string>& Summary() const { return summary_; }
    bool IsIncomeReplacement() const { return CurrentHeadingToDo == IncomeReplacementTable; }

    bool IsTaxZero = true;
    int CurrentHeadingToDo = IncomeReplacementTable;
    int SavedYearsToInvest = 0;
    int SavedNumYearsIncomeNeededFor = 0;
    double SavedAnnualIncomeToReceive = 0, SavedPostInterestRate = 0;
    double SavedPVInvestmentGoal = 0, SavedAnnualDeposit = 0, SavedCapital = 0, SavedRemainingCapital = 0;
    int WhichChart = 1;
    int ERCMode = -1;
    int IRCMode = 1;
    bool FromIFCAOptions = false;
    bool Linked = false;

    // What the window shows.
    std::string caption;
    std::string lbLabel1, lbLabel2, lbInterestRate, lbInflationRate, lbIndex, lbAfterTax;
    bool indexShown = false, afterTaxShown = false;
    bool prePostShown = false;
    std::string prePostCaption = "Post Retirement";
    bool summaryChecked = true, summaryEnabled = true, includeSummary = false;

private:
    void DoTaxLabels(double rate, double tax);
    void UpdateLinked();
    void FillRows(int count, int firstYear, int firstAge, int firstCalcYear);

    TInfoRec& settings_;
    AnalysisReportOptions* options_ = nullptr;
    std::vector<GridRow> rows_;
    std::vector<std::string> summary_;
};
