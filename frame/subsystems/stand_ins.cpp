/*
 * Takes the place of the Pick 12, health and calculator subsystems by logging the calls made of
 * them. Calls that would open a window go through StandInLog::Window, which also tells the user;
 * the others go to Call alone. StandInSubsystems puts the three objects into the table returned by
 * Util::Subsystems and takes them out again when destroyed.
 */
#include "frame/subsystems/stand_ins.h"

#include "frame/core/process_setup.h"
#include "frame/subsystems/subsystems.h"
#include "platform/prompter.h"

namespace Util {
FrameSubsystems& Subsystems() {
    // Made on the first call; later calls return the same table.
    static FrameSubsystems subsystems;
    return subsystems;
}
}  // namespace Util

void StandInLog::Window(const std::string& name, const std::string& caption) {
    Call(name);
    // Without a prompter the call is logged and no message appears.
    if (prompter_) prompter_->Message(Util::ApplicationTitle, caption + ": not built yet");
}

void StandInPick12Windows::ShowPick12() { log_.Window("Pick12Windows::ShowPick12", "Pick 12 Policy Analysis"); }
void StandInPick12Windows::ClosePick12() { log_.Call("Pick12Windows::ClosePick12"); }
void StandInPick12Windows::SetProductListOnTop(bool onTop) {
    log_.Call(std::string("Pick12Windows::SetProductListOnTop ") + (onTop ? "1" : "0"));
}

bool StandInPick12Windows::RefileIfNeeded() {
    log_.Call("Pick12Windows::RefileIfNeeded");
    // By the interface's rule, false means that the window may show.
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
    // The page character becomes part of the logged name, as in
    // "CalculatorWindows::ShowIncomeCalculator 8".
    log_.Window(std::string("CalculatorWindows::ShowIncomeCalculator ") + page,
                page == '8' ? "Retirement Calculator" : "Income Calculator");
}
void StandInCalculatorWindows::ShowReturnOfPremium() {
    log_.Window("CalculatorWindows::ShowReturnOfPremium", "Return Of Premium");
}

// The table receives pointers to this object's own members, so the object must stay alive while
// they are installed.
StandInSubsystems::StandInSubsystems(Prompter* prompter) : log(prompter) {
    FrameSubsystems& s = Util::Subsystems();
    s.pick12 = &pick12;
    s.health = &health;
    s.calculators = &calculators;
}

StandInSubsystems::~StandInSubsystems() {
    FrameSubsystems& s = Util::Subsystems();
    // A slot is cleared only if it still points to this object's member, so a subsystem installed
    // in the meantime stays.
    if (s.pick12 == &pick12) s.pick12 = nullptr;
    if (s.health == &health) s.health = nullptr;
    if (s.calculators == &calculators) s.calculators = nullptr;
}
