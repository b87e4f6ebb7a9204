#pragma once
// The frame's CalculatorWindows over the income and retirement calculators
// window and its transfer dialog, the interest-adjusted cost analysis and the
// return-of-premium analysis.

#include <functional>
#include <memory>

#include "frame/subsystems/calculator_windows.h"

class IniFile;
class NeedsAnalysisWindows;
class Pick12StyleEditor;
class TIFCARIAXFer;
class TIfcaRiaForm;
class Prompter;
class TPrintPreview;
class TRopAnalysis;
class TfrmIACA;
class TfrmPremEntry;
struct ProgramContext;
struct TInfoRec;

class IncomeCalculatorWindows : public CalculatorWindows {
public:
    struct Needs {
        std::function<TInfoRec*()> settings;
        // The first client's actual age.
        std::function<int()> clientAge;
        std::function<TPrintPreview*()> preview;
        Pick12StyleEditor* style = nullptr;
        std::function<std::unique_ptr<IniFile>()> ini;
        // The windows' messages.
        Prompter* prompter = nullptr;
        // The program ini, where the quote windows file for the analyses.
        std::function<std::unique_ptr<IniFile>()> programIni;
    };

    IncomeCalculatorWindows(ProgramContext& context, Needs needs);
    ~IncomeCalculatorWindows() override;

    void CreateTransfer() override;
    void ShowInterestAdjusted() override;
    void ShowIncomeCalculator(char page) override;
    void ShowReturnOfPremium() override;

    // GetIfcaRiaForm: made on first use, then prepared for the page.
    TIfcaRiaForm& GetIfcaRiaForm(char page);
    // The income analysis options window, the needs analysis report and the
    // variable entry grid, made on first use; no menu opens them.
    NeedsAnalysisWindows& NeedsAnalysis();
    // Iacaform::frmIACA: made on first use.
    TfrmIACA& IacaForm();
    // Ropunit::RopAnalysis: made on first use.
    TRopAnalysis& RopAnalysis();
    // The premium entry grid of the calculators and the analysis, and the
    // calculators' transfer dialog: made on first use.
    TfrmPremEntry& EntryGrid();
    TIFCARIAXFer& Transfer();

private:

    ProgramContext& context_;
    Needs needs_;
    std::unique_ptr<TIFCARIAXFer> transfer_;
    std::unique_ptr<TfrmPremEntry> entryGrid_;
    std::unique_ptr<TIfcaRiaForm> form_;
    std::unique_ptr<NeedsAnalysisWindows> needsAnalysis_;
    std::unique_ptr<TRopAnalysis> rop_;
    std::unique_ptr<TfrmIACA> iaca_;
};
