#pragma once
// The frame's subsystems as tests install them: the quote windows and the
// printing services record the calls made of them in the stand-ins' log
// (where a window would open, the user is told "<caption>: not built yet"),
// beside the program's own stand-ins.

#include "frame/subsystems/printing_services.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/stand_ins.h"

class RecordingPrinting : public PrintingServices {
public:
    explicit RecordingPrinting(StandInLog& log) : log_(log) {}
    void ShowPdfOptions() override;

private:
    StandInLog& log_;
};

class RecordingQuoteWindows : public QuoteWindows {
public:
    explicit RecordingQuoteWindows(StandInLog& log) : log_(log) {}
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

struct RecordingSubsystems : StandInSubsystems {
    explicit RecordingSubsystems(Prompter* prompter);
    ~RecordingSubsystems();
    RecordingPrinting printing{log};
    RecordingQuoteWindows quote{log};
};
