#pragma once
// The frame's subsystems as tests install them: recorders of the calls made
// of the printing, quote, Pick 12, health and calculator subsystems, in one
// log; where a window would open, the user is told "<caption>: not built yet"
// so that a test sees the box the window's menu item reached.

#include <string>
#include <vector>

#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/printing_services.h"
#include "frame/subsystems/quote_windows.h"

class Prompter;

// The calls made of all recorders, in order, as "Interface::Operation".
class RecordingLog {
public:
    explicit RecordingLog(Prompter* prompter) : prompter_(prompter) {}
    void Call(const std::string& name) { calls.push_back(name); }
    void Window(const std::string& name, const std::string& caption);
    std::vector<std::string> calls;

private:
    Prompter* prompter_;
};

class RecordingPick12Windows : public Pick12Windows {
public:
    explicit RecordingPick12Windows(RecordingLog& log) : log_(log) {}
    void ShowPick12() override;
    void ClosePick12() override;
    void CheckForQuickExit() override {}
    void SetProductListOnTop(bool onTop) override;
    // Refiling is the window's own; the recorder reports a store to show.
    bool RefileIfNeeded() override;
    void ShowPick12WithoutRefile() override;
    void RequestQuickExit() override;
    void RequestProductListQuickExit() override;
    bool ProductListShowing() const override { return false; }
    void HideProductList() override;

private:
    RecordingLog& log_;
};

class RecordingHealthServices : public HealthServices {
public:
    explicit RecordingHealthServices(RecordingLog& log) : log_(log) {}
    void LoadSaveHealthIni(bool load) override;
    void CopyClients(const _clientinfo& first, const _clientinfo& second) override;

private:
    RecordingLog& log_;
};

class RecordingCalculatorWindows : public CalculatorWindows {
public:
    explicit RecordingCalculatorWindows(RecordingLog& log) : log_(log) {}
    void CreateTransfer() override;
    void ShowInterestAdjusted() override;
    void ShowIncomeCalculator(char page) override;
    void ShowReturnOfPremium() override;

private:
    RecordingLog& log_;
};

class RecordingPrinting : public PrintingServices {
public:
    explicit RecordingPrinting(RecordingLog& log) : log_(log) {}
    void ShowPdfOptions() override;

private:
    RecordingLog& log_;
};

class RecordingQuoteWindows : public QuoteWindows {
public:
    explicit RecordingQuoteWindows(RecordingLog& log) : log_(log) {}
    void CreateClientForm() override;
    void CreateEditFaceDefaults() override;
    void ShowClientForm() override;
    bool ClientFormExists() const override { return created_; }
    bool ClientFormVisible() const override { return false; }
    void CallFromTimer() override {}
    void CompareNow() override;
    void ReshowClientForm() override;
    void ShowSingleProduct() override;
    void HideAllBut(char choice) override;
    void KeepModeState() override;
    void ModeSwitched() override;
    void SetOptionCharacter(char option) override;
    void ForceComparisonResult() override;
    bool ComparisonBusy() const override { return false; }
    void CheckForQuickExit() override {}
    void SaveClientEntries() override;
    void ReloadClientControls() override;
    void ClientMenuMessage() override;
    void HideClientForm() override;
    void RestoreClientFormLayout() override;
    void ShowComparison() override;
    void RunListAction(TListAction action, const std::string& caption, bool modal) override;
    void ShowFaceAmountEditor() override;

private:
    RecordingLog& log_;
    bool created_ = false;
};

// The five recorders over one log, registered in the test program's
// subsystems while they live.
struct RecordingSubsystems {
    explicit RecordingSubsystems(Prompter* prompter);
    ~RecordingSubsystems();
    RecordingLog log;
    RecordingPick12Windows pick12{log};
    RecordingHealthServices health{log};
    RecordingCalculatorWindows calculators{log};
    RecordingPrinting printing{log};
    RecordingQuoteWindows quote{log};
};
