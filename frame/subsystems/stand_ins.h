#pragma once
// Stand-ins for the subsystems not built yet. Each records the calls made of
// it (for tests) and, where a window would open, tells the user
// "<caption>: not built yet".

#include <string>
#include <vector>

#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/printing_services.h"
#include "frame/subsystems/quote_windows.h"

class Prompter;

// The calls made of all stand-ins, in order, as "Interface::Operation".
class StandInLog {
public:
    explicit StandInLog(Prompter* prompter) : prompter_(prompter) {}
    void Call(const std::string& name) { calls.push_back(name); }
    void Window(const std::string& name, const std::string& caption);
    std::vector<std::string> calls;

private:
    Prompter* prompter_;
};

class StandInPrinting : public PrintingServices {
public:
    explicit StandInPrinting(StandInLog& log) : log_(log) {}
    void ShowPdfOptions() override;

private:
    StandInLog& log_;
};

class StandInQuoteWindows : public QuoteWindows {
public:
    explicit StandInQuoteWindows(StandInLog& log) : log_(log) {}
    void CreateClientForm() override;
    void CreateEditFaceDefaults() override;
    void ShowClientForm() override;
    bool ClientFormExists() const override { return created_; }
    bool ClientFormVisible() const override { return false; }
    void CallFromTimer() override {}
    void CompareNow() override;
    void ReshowClientForm() override;
    void ShowModeControls(bool criticalIllness, bool singleLife) override;
    int CriticalIllnessChoice() const override { return 0; }
    void ShowSingleProduct() override;
    void HideAllBut(char choice) override;
    void ResetForModeSwitch(bool enteringJoint, char firstToDie) override;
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
    StandInLog& log_;
    bool created_ = false;
};

class StandInPick12Windows : public Pick12Windows {
public:
    explicit StandInPick12Windows(StandInLog& log) : log_(log) {}
    void ShowPick12() override;
    void ClosePick12() override;
    void CheckForQuickExit() override {}
    void SetProductListOnTop(bool onTop) override;
    // Refiling is the window's own; the stand-in reports a store to show.
    bool RefileIfNeeded() override;
    void ShowPick12WithoutRefile() override;
    void RequestQuickExit() override;
    void RequestProductListQuickExit() override;
    bool ProductListShowing() const override { return false; }
    void HideProductList() override;

private:
    StandInLog& log_;
};

class StandInHealthServices : public HealthServices {
public:
    explicit StandInHealthServices(StandInLog& log) : log_(log) {}
    void LoadSaveHealthIni(bool load) override;
    void CopyClients(const _clientinfo& first, const _clientinfo& second) override;

private:
    StandInLog& log_;
};

class StandInCalculatorWindows : public CalculatorWindows {
public:
    explicit StandInCalculatorWindows(StandInLog& log) : log_(log) {}
    void CreateTransfer() override;
    void ShowInterestAdjusted() override;
    void ShowIncomeCalculator(char page) override;
    void ShowReturnOfPremium() override;

private:
    StandInLog& log_;
};

// All five over one log, installed as the frame's subsystems.
struct StandInSubsystems {
    explicit StandInSubsystems(Prompter* prompter);
    ~StandInSubsystems();
    StandInLog log;
    StandInPrinting printing{log};
    StandInQuoteWindows quote{log};
    StandInPick12Windows pick12{log};
    StandInHealthServices health{log};
    StandInCalculatorWindows calculators{log};
};
