#include "frame/subsystems/stand_ins.h"

#include "frame/core/process_setup.h"
#include "frame/subsystems/subsystems.h"
#include "engine/api/exports.h"
#include "platform/prompter.h"

namespace Util {
FrameSubsystems& Subsystems() {
    static FrameSubsystems subsystems;
    return subsystems;
}
}  // namespace Util

void StandInLog::Window(const std::string& name, const std::string& caption) {
    Call(name);
    if (prompter_) prompter_->Message(Util::ApplicationTitle, caption + ": not built yet");
}

void StandInPrinting::ShowPdfOptions() { log_.Window("PrintingServices::ShowPdfOptions", "PDF Options Form"); }

void StandInQuoteWindows::CreateClientForm() {
    created_ = true;
    log_.Call("QuoteWindows::CreateClientForm");
}
void StandInQuoteWindows::CreateEditFaceDefaults() { log_.Call("QuoteWindows::CreateEditFaceDefaults"); }
// The client window opens with the program: the stand-in tells the user only
// when he asks for it.
void StandInQuoteWindows::ShowClientForm() { log_.Call("QuoteWindows::ShowClientForm"); }
void StandInQuoteWindows::CompareNow() { log_.Window("QuoteWindows::CompareNow", "Product Comparison"); }
void StandInQuoteWindows::ReshowClientForm() { log_.Call("QuoteWindows::ReshowClientForm"); }
void StandInQuoteWindows::ShowModeControls(bool criticalIllness, bool singleLife) {
    log_.Call(std::string("QuoteWindows::ShowModeControls ") + (criticalIllness ? "1" : "0") + (singleLife ? "1" : "0"));
}
void StandInQuoteWindows::ShowSingleProduct() { log_.Window("QuoteWindows::ShowSingleProduct", "Single Product"); }
void StandInQuoteWindows::HideAllBut(char choice) { log_.Call(std::string("QuoteWindows::HideAllBut ") + choice); }
void StandInQuoteWindows::ResetForModeSwitch(bool enteringJoint, char firstToDie) {
    log_.Call(std::string("QuoteWindows::ResetForModeSwitch ") + (enteringJoint ? "joint " : "") + firstToDie);
}
void StandInQuoteWindows::SetOptionCharacter(char option) {
    log_.Call(std::string("QuoteWindows::SetOptionCharacter ") + option);
}
void StandInQuoteWindows::ForceComparisonResult() { log_.Call("QuoteWindows::ForceComparisonResult"); }

void StandInQuoteWindows::SaveClientEntries() { log_.Call("QuoteWindows::SaveClientEntries"); }
void StandInQuoteWindows::ReloadClientControls() { log_.Call("QuoteWindows::ReloadClientControls"); }
void StandInQuoteWindows::ClientMenuMessage() { log_.Window("QuoteWindows::ClientMenuMessage", "Client Information"); }
void StandInQuoteWindows::HideClientForm() { log_.Call("QuoteWindows::HideClientForm"); }
void StandInQuoteWindows::RestoreClientFormLayout() { log_.Call("QuoteWindows::RestoreClientFormLayout"); }
void StandInQuoteWindows::ShowComparison() { log_.Window("QuoteWindows::ShowComparison", "Product Comparison"); }
void StandInQuoteWindows::RunListAction(TListAction action, const std::string& caption, bool modal) {
    // The rebuild is the one action that is real already: the engine does it.
    if (action == TListAction::REBUILD_INDEX) {
        log_.Call("QuoteWindows::RunListAction 1");
        RebuildProductIndex();
        return;
    }
    const std::string call = "QuoteWindows::RunListAction " + std::to_string(static_cast<int>(action));
    log_.Window(call + (modal ? " modal" : ""), caption);
}
void StandInQuoteWindows::ShowFaceAmountEditor() {
    log_.Window("QuoteWindows::ShowFaceAmountEditor", "Modify Face Amount Selection Values");
}

void StandInPick12Windows::ShowPick12() { log_.Window("Pick12Windows::ShowPick12", "Pick 12 Policy Analysis"); }
void StandInPick12Windows::ClosePick12() { log_.Call("Pick12Windows::ClosePick12"); }
void StandInPick12Windows::SetProductListOnTop(bool onTop) {
    log_.Call(std::string("Pick12Windows::SetProductListOnTop ") + (onTop ? "1" : "0"));
}

bool StandInPick12Windows::RefileIfNeeded() {
    log_.Call("Pick12Windows::RefileIfNeeded");
    return false;
}
void StandInPick12Windows::ShowPick12WithoutRefile() {
    log_.Window("Pick12Windows::ShowPick12WithoutRefile", "Pick 12 Policy Analysis");
}
void StandInPick12Windows::RequestQuickExit() { log_.Call("Pick12Windows::RequestQuickExit"); }
void StandInPick12Windows::RequestProductListQuickExit() { log_.Call("Pick12Windows::RequestProductListQuickExit"); }
void StandInPick12Windows::HideProductList() { log_.Call("Pick12Windows::HideProductList"); }

void StandInHealthServices::LoadSaveHealthIni(bool load) {
    log_.Call(std::string("HealthServices::LoadSaveHealthIni ") + (load ? "load" : "save"));
}
void StandInHealthServices::CopyClients(const _clientinfo&, const _clientinfo&) {
    log_.Call("HealthServices::CopyClients");
}

void StandInCalculatorWindows::CreateTransfer() { log_.Call("CalculatorWindows::CreateTransfer"); }
void StandInCalculatorWindows::ShowInterestAdjusted() {
    log_.Window("CalculatorWindows::ShowInterestAdjusted", "Interest Adjusted Cost Analysis");
}
void StandInCalculatorWindows::ShowIncomeCalculator(char page) {
    log_.Window(std::string("CalculatorWindows::ShowIncomeCalculator ") + page,
                page == '8' ? "Retirement Calculator" : "Income Calculator");
}
void StandInCalculatorWindows::ShowReturnOfPremium() {
    log_.Window("CalculatorWindows::ShowReturnOfPremium", "Return Of Premium");
}

StandInSubsystems::StandInSubsystems(Prompter* prompter) : log(prompter) {
    Util::Subsystems() = {&printing, &quote, &pick12, &health, &calculators};
}

StandInSubsystems::~StandInSubsystems() { Util::Subsystems() = {}; }
