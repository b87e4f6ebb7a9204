/*
 * Owns the single-product windows and decides which of them stands in which slot. owned_ keeps the
 * windows alive, while inUse_ only points at them by slot; slot 0 is where the main menu's window
 * goes. Windows are rarely closed on the spot: QuickExit is set on them, and CheckForQuickExit
 * lets them act on it once no quote is running. A QuoteScope marks the running quote and its
 * window, which AnswerRejection then uses to settle a rejected quote.
 */
#include "quote/windows/single_product_windows.h"

#include <QAction>
#include <QPushButton>

#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "quote/single/reject_question.h"
#include "quote/single/single_slots.h"
#include "quote/windows/multi_zeb_form.h"

// The rejection callback captures this object, so it must stay at its address while rejections_ is
// in use.
SingleProductWindows::SingleProductWindows(Services services, SingleProductWindowLinks links)
    : services_(std::move(services)),
      links_(std::move(links)),
      rejections_([this](int16_t kind, const std::string& text) { return AnswerRejection(kind, text); }) {}

SingleProductWindows::~SingleProductWindows() { FreeAll(); }

TSingleZEBForm* SingleProductWindows::InUse(int slot) const {
    return slot >= 0 && slot < SlotCount ? inUse_[static_cast<size_t>(slot)].data() : nullptr;
}

void SingleProductWindows::SetInUse(int slot, TSingleZEBForm* form) {
    if (slot >= 0 && slot < SlotCount) inUse_[static_cast<size_t>(slot)] = form;
}

// Empties each slot that points at the window but does not destroy it; FreeWindow does that.
void SingleProductWindows::Forget(const TSingleZEBForm* form) {
    for (auto& slot : inUse_)
        if (slot == form) slot = nullptr;
}

// The window joins owned_ but no slot; callers enter it in inUse_ themselves.
TSingleZEBForm* SingleProductWindows::Make(int tag) {
    try {
        owned_.push_back(std::make_unique<TSingleZEBForm>(
            tag, SingleWindowServices{services_.context, services_.prompter, services_.clock, services_.services,
                                      services_.printing, links_, services_.dialogs, *this}));
    } catch (const std::bad_alloc&) {
        Util::NoResourcesException();
    }
    return owned_.back().get();
}

TSingleZEBForm* SingleProductWindows::MainMenuWindow() {
    if (!mainMenuWindow_) {
        mainMenuWindow_ = Make(0);
        inUse_[0] = mainMenuWindow_;
    }
    return mainMenuWindow_;
}

void SingleProductWindows::ShowMainMenuSingle() {
    TSingleZEBForm* form = MainMenuWindow();
    form->setObjectName("MainMenuSingle");
    form->ProductIsNewLookup = true;
    form->BestFit = true;
    form->Xrayed = false;
    // The comparison and the comparison rows' windows give way to it.
    if (TMultiZebForm* comparison = links_.comparison ? links_.comparison(false) : nullptr;
        comparison && comparison->isVisible())
        comparison->QuickExit = true;
    for (int slot = 1; slot < SlotCount; ++slot)
        if (TSingleZEBForm* other = InUse(slot)) other->QuickExit = true;
    form->SetTag(0);
    // NewSingleForm or SetInUse may have put another window in slot 0 since this one was made, so
    // the slot is claimed again.
    inUse_[0] = form;
    form->ApplyModeOptions();
    Util::LoadDefaultFormIni(form->Service().Context(), *form);
    form->show();
    form->raise();
    form->activateWindow();
    form->Invalidate();
}

// Gives null for a negative index. Otherwise it reuses the window in the chosen slot or makes one,
// looks the row up and quotes it. It does not show the window; OpenComparisonRow does that.
TSingleZEBForm* SingleProductWindows::NewSingleForm(int resultIndex, bool allowMultiple, bool newWindow) {
    if (resultIndex < 0) return nullptr;
    SingleSlots::States states;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TSingleZEBForm* form = InUse(slot);
        states[static_cast<size_t>(slot)] =
            !form ? SlotState::Empty : form->isVisible() ? SlotState::Showing : SlotState::Hidden;
    }
    const int slot = SingleSlots::ChooseSlot(states, allowMultiple, newWindow);
    TSingleZEBForm* form = InUse(slot);
    if (!form) {
        form = Make(slot);
        inUse_[static_cast<size_t>(slot)] = form;
    }
    // The tag is the slot number, which also selects the window's print options, so a reused
    // window gets it afresh.
    form->SetTag(slot);
    Util::LoadDefaultFormIni(form->Service().Context(), *form);
    form->ApplyModeOptions();
    form->LastCompany = resultIndex;
    form->Xrayed = true;
    form->XrayLookup(resultIndex);
    form->GetSingleZEBResults(false);
    return form;
}

TSingleZEBForm* SingleProductWindows::OpenComparisonRow(int resultIndex) {
    // Without the link, rows are opened as if multiple windows were not allowed.
    const bool allowMultiple = links_.allowMultipleWindows && links_.allowMultipleWindows();
    TSingleZEBForm* form = NewSingleForm(resultIndex, allowMultiple, false);
    if (!form) return nullptr;
    // Read after NewSingleForm has run the quote. When it is false the window is hidden, which
    // matters for a reused one that was already showing.
    if (services_.context.StillIllustrate) {
        form->show();
        form->ProductIsNewLookup = true;
        form->raise();
    } else {
        form->hide();
    }
    return form;
}

void SingleProductWindows::FreeWindow(TSingleZEBForm* form) {
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
        if (it->get() == form) {
            // Cleared before the window goes, so MainMenuWindow makes a new one next time. The
            // return must follow erase, which invalidates the iterator.
            if (form == mainMenuWindow_) mainMenuWindow_ = nullptr;
            owned_.erase(it);
            return;
        }
}

void SingleProductWindows::HideInUseAbove0() {
    for (int slot = 1; slot < SlotCount; ++slot)
        if (TSingleZEBForm* form = InUse(slot)) form->QuickExit = true;
}

void SingleProductWindows::ResetTableRatedWindows() {
    for (auto& slot : inUse_) {
        TSingleZEBForm* form = slot;
        // The rating box can be null, so it is tested before its state is read.
        if (!form || !form->TableRating1 || !form->TableRating1->isChecked()) continue;
        form->TableRating1->setChecked(false);
        form->Service().ClearTableRating();
        form->QuickExit = true;
    }
}

void SingleProductWindows::CheckForQuickExit() {
    // A window is not asked to leave in the middle of a quote; its flag stays set for a later
    // call.
    if (QuoteRunning()) return;
    for (auto& slot : inUse_)
        if (TSingleZEBForm* form = slot) form->CheckForQuickExit();
}

void SingleProductWindows::FreeAll() {
    // The pointers are emptied before the windows are destroyed, so a window that calls back to
    // its owner meanwhile finds no slot still filled.
    for (auto& slot : inUse_) slot = nullptr;
    active_ = nullptr;
    mainMenuWindow_ = nullptr;
    owned_.clear();
}

SingleProductWindows::QuoteScope::QuoteScope(SingleProductWindows& windows, TSingleZEBForm& form)
    : windows_(windows) {
    windows_.active_ = &form;
    // A count instead of a flag lets scopes nest: quotes are over only when the outermost one
    // ends.
    ++windows_.quotesRunning_;
}

SingleProductWindows::QuoteScope::~QuoteScope() { --windows_.quotesRunning_; }

int16_t SingleProductWindows::AnswerRejection(int16_t kind, const std::string& text) {
    TSingleZEBForm* form = active_.data();
    // Only a visible, enabled window lends its own rejection state, where
    // GatherProductDetailDocument presets the answer. In other cases null is passed on.
    RejectQuestionState* ask = form && form->isVisible() && form->isEnabled() ? &form->Reject() : nullptr;
    return ::AnswerRejection(ask, kind, text, services_.prompter, services_.context);
}
