#include "tests/frame/subsystems/recording_subsystems.h"

#include "engine/api/exports.h"
#include "frame/subsystems/subsystems.h"

void RecordingPrinting::ShowPdfOptions() { log_.Window("PrintingServices::ShowPdfOptions", "PDF Options Form"); }

void RecordingQuoteWindows::CreateClientForm() {
    created_ = true;
    log_.Call("QuoteWindows::CreateClientForm");
}
void RecordingQuoteWindows::CreateEditFaceDefaults() { log_.Call("QuoteWindows::CreateEditFaceDefaults"); }
// The client window opens with the program: the stand-in tells the user only
// when he asks for it.
void RecordingQuoteWindows::ShowClientForm() { log_.Call("QuoteWindows::ShowClientForm"); }
void RecordingQuoteWindows::CompareNow() { log_.Window("QuoteWindows::CompareNow", "Product Comparison"); }
void RecordingQuoteWindows::ReshowClientForm() { log_.Call("QuoteWindows::ReshowClientForm"); }
void RecordingQuoteWindows::ShowModeControls(bool criticalIllness, bool singleLife) {
    log_.Call(std::string("QuoteWindows::ShowModeControls ") + (criticalIllness ? "1" : "0") + (singleLife ? "1" : "0"));
}
void RecordingQuoteWindows::ShowSingleProduct() { log_.Window("QuoteWindows::ShowSingleProduct", "Single Product"); }
void RecordingQuoteWindows::HideAllBut(char choice) { log_.Call(std::string("QuoteWindows::HideAllBut ") + choice); }
void RecordingQuoteWindows::ResetForModeSwitch(bool enteringJoint, char firstToDie) {
    log_.Call(std::string("QuoteWindows::ResetForModeSwitch ") + (enteringJoint ? "joint " : "") + firstToDie);
}
void RecordingQuoteWindows::SetOptionCharacter(char option) {
    log_.Call(std::string("QuoteWindows::SetOptionCharacter ") + option);
}
void RecordingQuoteWindows::ForceComparisonResult() { log_.Call("QuoteWindows::ForceComparisonResult"); }

void RecordingQuoteWindows::SaveClientEntries() { log_.Call("QuoteWindows::SaveClientEntries"); }
void RecordingQuoteWindows::ReloadClientControls() { log_.Call("QuoteWindows::ReloadClientControls"); }
void RecordingQuoteWindows::ClientMenuMessage() { log_.Window("QuoteWindows::ClientMenuMessage", "Client Information"); }
void RecordingQuoteWindows::HideClientForm() { log_.Call("QuoteWindows::HideClientForm"); }
void RecordingQuoteWindows::RestoreClientFormLayout() { log_.Call("QuoteWindows::RestoreClientFormLayout"); }
void RecordingQuoteWindows::ShowComparison() { log_.Window("QuoteWindows::ShowComparison", "Product Comparison"); }
void RecordingQuoteWindows::RunListAction(TListAction action, const std::string& caption, bool modal) {
    // The rebuild is the one action that is real already: the engine does it.
    if (action == TListAction::REBUILD_INDEX) {
        log_.Call("QuoteWindows::RunListAction 1");
        RebuildProductIndex();
        return;
    }
    const std::string call = "QuoteWindows::RunListAction " + std::to_string(static_cast<int>(action));
    log_.Window(call + (modal ? " modal" : ""), caption);
}
void RecordingQuoteWindows::ShowFaceAmountEditor() {
    log_.Window("QuoteWindows::ShowFaceAmountEditor", "Modify Face Amount Selection Values");
}

RecordingSubsystems::RecordingSubsystems(Prompter* prompter) : StandInSubsystems(prompter) {
    Util::Subsystems().printing = &printing;
    Util::Subsystems().quote = &quote;
}

RecordingSubsystems::~RecordingSubsystems() {
    FrameSubsystems& s = Util::Subsystems();
    if (s.printing == &printing) s.printing = nullptr;
    if (s.quote == &quote) s.quote = nullptr;
}
