// Before the frame's state, whose Util::Context().IniFile names a path.
#include "frame/widgets/form_ini.h"
#include "frame/widgets/main_window_host.h"
#include "quote/windows/single_product_windows.h"

#include <QAction>
#include <QPushButton>

#include <memory>
#include <vector>

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/windows/multi_zeb_form.h"
#include "quote/windows/single_product_neighbours.h"
#include "quote/single/single_slots.h"

bool SingleQuoteRunning();

namespace Zebf2frm {

namespace {
SingleProductNeighbours g_notPresent;
SingleProductNeighbours* g_neighbours = &g_notPresent;
}  // namespace

SingleProductNeighbours& Neighbours() { return *g_neighbours; }
void SetNeighbours(SingleProductNeighbours* neighbours) { g_neighbours = neighbours ? neighbours : &g_notPresent; }

std::array<QPointer<TSingleZEBForm>, SlotCount> InUse;
QPointer<TSingleZEBForm> ActiveSingleZEBForm;

namespace {

// The windows this unit made; freed at program end.
std::vector<std::unique_ptr<TSingleZEBForm>>& Owned() {
    static std::vector<std::unique_ptr<TSingleZEBForm>> windows;
    return windows;
}

TSingleZEBForm* g_mainMenuWindow = nullptr;

TSingleZEBForm* Make(int tag) {
    try {
        Owned().push_back(std::make_unique<TSingleZEBForm>(tag));
    } catch (const std::bad_alloc&) {
        Util::NoResourcesException();
    }
    return Owned().back().get();
}

}  // namespace

TSingleZEBForm* SingleZEBForm() {
    if (!g_mainMenuWindow) {
        g_mainMenuWindow = Make(0);
        InUse[0] = g_mainMenuWindow;
    }
    return g_mainMenuWindow;
}

void ShowMainMenuSingle() {
    TSingleZEBForm* form = SingleZEBForm();
    form->setObjectName("MainMenuSingle");
    form->ProductIsNewLookup = true;
    form->BestFit = true;
    form->Xrayed = false;
    // The comparison and the comparison rows' windows give way to it.
    if (TMultiZebForm* comparison = TSingleZEBForm::Links().comparison ? TSingleZEBForm::Links().comparison(false) : nullptr;
        comparison && comparison->isVisible())
        comparison->QuickExit = true;
    for (int slot = 1; slot < SlotCount; ++slot)
        if (TSingleZEBForm* other = InUse[static_cast<size_t>(slot)]) other->QuickExit = true;
    form->SetTag(0);
    InUse[0] = form;
    const bool joint = Util::Context().IsJoint != 0;
    form->RateCategoryButton->setVisible(!joint);
    form->RateCategory1->setVisible(!joint);
    form->TwoLivesSpouse1->setVisible(!joint);
    form->TwolivesMultilife1->setVisible(!joint);
    form->WaiversOn1->setVisible(!joint);
    Util::LoadDefaultFormIni(Util::Context(), *form);
    form->show();
    form->raise();
    form->activateWindow();
    form->Invalidate();
}

TSingleZEBForm* NewSingleForm(int resultIndex, bool allowMultiple, bool newWindow) {
    if (resultIndex < 0) return nullptr;
    SingleSlots::States states;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TSingleZEBForm* form = InUse[static_cast<size_t>(slot)];
        states[static_cast<size_t>(slot)] =
            !form ? SlotState::Empty : form->isVisible() ? SlotState::Showing : SlotState::Hidden;
    }
    const int slot = SingleSlots::ChooseSlot(states, allowMultiple, newWindow);
    TSingleZEBForm* form = InUse[static_cast<size_t>(slot)];
    if (!form) {
        form = Make(slot);
        InUse[static_cast<size_t>(slot)] = form;
    }
    form->SetTag(slot);
    Util::LoadDefaultFormIni(Util::Context(), *form);
    const bool joint = Util::Context().IsJoint != 0;
    form->WaiversOn1->setVisible(!joint);
    form->TwoLivesSpouse1->setVisible(!joint);
    form->TwolivesMultilife1->setVisible(!joint);
    form->RateCategory1->setVisible(!joint);
    form->RateCategoryButton->setVisible(!joint);
    form->LastCompany = resultIndex;
    form->Xrayed = true;
    form->XrayLookup(resultIndex);
    form->GetSingleZEBResults(false);
    return form;
}

TSingleZEBForm* OpenComparisonRow(int resultIndex) {
    const MainWindowHost* main = Util::MainWindow();
    const bool allowMultiple = main && main->AllowMultipleSingleProducts();
    TSingleZEBForm* form = NewSingleForm(resultIndex, allowMultiple, false);
    if (!form) return nullptr;
    if (Util::Context().StillIllustrate) {
        form->show();
        form->ProductIsNewLookup = true;
        form->raise();
    } else {
        form->hide();
    }
    return form;
}

void FreeWindow(TSingleZEBForm* form) {
    auto& owned = Owned();
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->get() == form) {
            if (form == g_mainMenuWindow) g_mainMenuWindow = nullptr;
            owned.erase(it);
            return;
        }
}

void HideInUseAbove0() {
    for (int slot = 1; slot < SlotCount; ++slot)
        if (TSingleZEBForm* form = InUse[static_cast<size_t>(slot)]) form->QuickExit = true;
}

void ResetTableRatedWindows() {
    for (auto& slot : InUse) {
        TSingleZEBForm* form = slot;
        if (!form || !form->TableRating1 || !form->TableRating1->isChecked()) continue;
        form->TableRating1->setChecked(false);
        ApplyTableRatings(0, 0, 0, 0, 'X', 0, 0);
        form->QuickExit = true;
    }
}

bool QuoteRunning() { return SingleQuoteRunning(); }

void CheckForQuickExit() {
    if (QuoteRunning()) return;
    for (auto& slot : InUse)
        if (TSingleZEBForm* form = slot) form->CheckForQuickExit();
}

void FreeAll() {
    for (auto& slot : InUse) slot = nullptr;
    ActiveSingleZEBForm = nullptr;
    g_mainMenuWindow = nullptr;
    Owned().clear();
}

int16_t RejectReasonCallback(int16_t kind, const char* text) {
    TSingleZEBForm* form = ActiveSingleZEBForm.data();
    RejectQuestionState* ask = form && form->isVisible() && form->isEnabled() ? &form->Reject() : nullptr;
    bool still = Util::Context().StillIllustrate;
    const int16_t answer =
        AnswerRejection(ask, kind, text ? text : "", Util::Services().prompter, Util::Context().QueryUser, still);
    Util::Context().StillIllustrate = still;
    return answer;
}

int16_t RejectReasonCallbackAlwaysTrue(int16_t, const char*) { return 1; }
int16_t RejectReasonCallbackAlwaysFalse(int16_t, const char*) { return 0; }

}  // namespace Zebf2frm
