#pragma once
// Stand-ins for the subsystems not built yet. Each records the calls made of
// it (for tests) and, where a window would open, tells the user
// "<caption>: not built yet".

#include <string>
#include <vector>

#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/pick12_windows.h"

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

// The three over one log, installed as the frame's Pick 12, health and
// calculator subsystems.
struct StandInSubsystems {
    explicit StandInSubsystems(Prompter* prompter);
    ~StandInSubsystems();
    StandInLog log;
    StandInPick12Windows pick12{log};
    StandInHealthServices health{log};
    StandInCalculatorWindows calculators{log};
};
