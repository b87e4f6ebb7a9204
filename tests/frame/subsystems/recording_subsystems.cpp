/*
 * Stands in for five of the frame's subsystems by writing each recorded call as text into one
 * shared log, so a test can check which calls came and in what order. Operations that go through
 * RecordingLog::Window also raise a message box when there is a prompter; the rest leave just the
 * log entry. RecordingSubsystems owns the log and the recorders, puts their addresses into the
 * test program's subsystem table when built and takes them out when destroyed. Rebuilding the
 * product index is the exception: it is logged and then really carried out.
 */
#include "tests/frame/subsystems/recording_subsystems.h"

#include "engine/api/exports.h"
#include "frame/core/process_setup.h"
#include "frame/subsystems/subsystems.h"
#include "platform/prompter.h"
#include "tests/support/test_program.h"

// The call is logged before the box is raised, so the entry is there even while the prompter
// handles the message. Without a prompter the log entry is all that happens. The caption "Return
// Of Premium" gives the text "Return Of Premium: not built yet".
void RecordingLog::Window(const std::string& name, const std::string& caption) {
    Call(name);
    if (prompter_) prompter_->Message(Util::ApplicationTitle, caption + ": not built yet");
}

void RecordingPick12Windows::ShowPick12() { log_.Window("Pick12Windows::ShowPick12", "Pick 12 Policy Analysis"); }
void RecordingPick12Windows::ClosePick12() { log_.Call("Pick12Windows::ClosePick12"); }
// The argument becomes part of the entry, so a test compares one string, such as
// "Pick12Windows::SetProductListOnTop 1".
void RecordingPick12Windows::SetProductListOnTop(bool onTop) {
    log_.Call(std::string("Pick12Windows::SetProductListOnTop ") + (onTop ? "1" : "0"));
}

bool RecordingPick12Windows::RefileIfNeeded() {
    log_.Call("Pick12Windows::RefileIfNeeded");
    return false;
}
void RecordingPick12Windows::ShowPick12WithoutRefile() {
    log_.Window("Pick12Windows::ShowPick12WithoutRefile", "Pick 12 Policy Analysis");
}
void RecordingPick12Windows::RequestQuickExit() { log_.Call("Pick12Windows::RequestQuickExit"); }
void RecordingPick12Windows::RequestProductListQuickExit() { log_.Call("Pick12Windows::RequestProductListQuickExit"); }
void RecordingPick12Windows::HideProductList() { log_.Call("Pick12Windows::HideProductList"); }

void RecordingHealthServices::LoadSaveHealthIni(bool load) {
    log_.Call(std::string("HealthServices::LoadSaveHealthIni ") + (load ? "load" : "save"));
}
// Just the fact of the copy is logged; which clients were passed cannot be told from the entry.
void RecordingHealthServices::CopyClients(const _clientinfo&, const _clientinfo&) {
    log_.Call("HealthServices::CopyClients");
}

void RecordingCalculatorWindows::CreateTransfer() { log_.Call("CalculatorWindows::CreateTransfer"); }
void RecordingCalculatorWindows::ShowInterestAdjusted() {
    log_.Window("CalculatorWindows::ShowInterestAdjusted", "Interest Adjusted Cost Analysis");
}
// The page is a character, not a number: '8' selects the retirement caption and any other page the
// income one. The entry ends with the page itself.
void RecordingCalculatorWindows::ShowIncomeCalculator(char page) {
    log_.Window(std::string("CalculatorWindows::ShowIncomeCalculator ") + page,
                page == '8' ? "Retirement Calculator" : "Income Calculator");
}
void RecordingCalculatorWindows::ShowReturnOfPremium() {
    log_.Window("CalculatorWindows::ShowReturnOfPremium", "Return Of Premium");
}

void RecordingPrinting::ShowPdfOptions() { log_.Window("PrintingServices::ShowPdfOptions", "PDF Options Form"); }

// From here on ClientFormExists answers true; no other operation of the recorder sets the flag
// back.
void RecordingQuoteWindows::CreateClientForm() {
    created_ = true;
    log_.Call("QuoteWindows::CreateClientForm");
}
void RecordingQuoteWindows::CreateEditFaceDefaults() { log_.Call("QuoteWindows::CreateEditFaceDefaults"); }
// The client window opens with the program: the recorder tells the user only
// when he asks for it.
void RecordingQuoteWindows::ShowClientForm() { log_.Call("QuoteWindows::ShowClientForm"); }
// CompareNow and ShowComparison raise the same caption, so the log entry is what tells them apart.
void RecordingQuoteWindows::CompareNow() { log_.Window("QuoteWindows::CompareNow", "Product Comparison"); }
void RecordingQuoteWindows::ReshowClientForm() { log_.Call("QuoteWindows::ReshowClientForm"); }
void RecordingQuoteWindows::ShowSingleProduct() { log_.Window("QuoteWindows::ShowSingleProduct", "Single Product"); }
void RecordingQuoteWindows::HideAllBut(char choice) { log_.Call(std::string("QuoteWindows::HideAllBut ") + choice); }
void RecordingQuoteWindows::KeepModeState() { log_.Call("QuoteWindows::KeepModeState"); }
void RecordingQuoteWindows::ModeSwitched() { log_.Call("QuoteWindows::ModeSwitched"); }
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
// The entry holds the numeric value of the action, followed by " modal" when asked for. The
// caption goes to the message box and not into the log.
void RecordingQuoteWindows::RunListAction(TListAction action, const std::string& caption, bool modal) {
    // The rebuild is the one action that is real already: the engine does it.
    if (action == TListAction::REBUILD_INDEX) {
        // The number is written out here, and neither modal nor the caption is used, so a rebuild
        // raises no box. The entry is made before the rebuild starts.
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

// The recorders are built with a reference to log, which works because log is declared before
// them. The table then holds addresses of members, so the object has to stay where it is while
// registered. Earlier entries in the table are overwritten and not kept.
RecordingSubsystems::RecordingSubsystems(Prompter* prompter) : log(prompter) {
    FrameSubsystems& s = TestProgram::Subsystems();
    s.pick12 = &pick12;
    s.health = &health;
    s.calculators = &calculators;
    s.printing = &printing;
    s.quote = &quote;
}

// An entry is cleared only if it still points at this object's recorder. If a second set was
// registered in the meantime, its entries survive the end of the first one.
RecordingSubsystems::~RecordingSubsystems() {
    FrameSubsystems& s = TestProgram::Subsystems();
    if (s.pick12 == &pick12) s.pick12 = nullptr;
    if (s.health == &health) s.health = nullptr;
    if (s.calculators == &calculators) s.calculators = nullptr;
    if (s.printing == &printing) s.printing = nullptr;
    if (s.quote == &quote) s.quote = nullptr;
}
