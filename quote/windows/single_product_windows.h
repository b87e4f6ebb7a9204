#pragma once
// The single-product windows of the program: the table of 50 slots (slot 0
// the main menu's window, slots 1 to 49 windows of comparison rows), the
// window the rejection question is asked for, and the rejection callbacks
// handed to the engine.

#include <QPointer>
#include <array>
#include <cstdint>

#include "quote/windows/single_zeb_form.h"

namespace Zebf2frm {

constexpr int SlotCount = 50;
// Guarded pointers: a freed window leaves its slot empty.
extern std::array<QPointer<TSingleZEBForm>, SlotCount> InUse;
// The window whose quote runs; guarded, so that a rejection after its window
// was freed reaches nothing.
extern QPointer<TSingleZEBForm> ActiveSingleZEBForm;

// The main menu's window, made on first use.
TSingleZEBForm* SingleZEBForm();
// Choice "2": the main menu's window named "MainMenuSingle", shown.
void ShowMainMenuSingle();
// A window for a comparison result row (newWindow: never the shared one of
// slot 1). Null for a negative row.
TSingleZEBForm* NewSingleForm(int resultIndex, bool allowMultiple, bool newWindow);
// Double click or Enter on a comparison row: the row's window, shown unless
// the question of a rejected product was answered No.
TSingleZEBForm* OpenComparisonRow(int resultIndex);
// Frees one window made here (a printout's or a filing's window).
void FreeWindow(TSingleZEBForm* form);
void HideInUseAbove0();
// The comparison's activation: a window with a table rating loses it (the
// engine's ratings are cleared) and hides at the next tick.
void ResetTableRatedWindows();
// Each window's deferred work, unless an engine call is running.
void CheckForQuickExit();
// Whether a single-product quote is inside the engine.
bool QuoteRunning();
// Ends every window (at program end and in tests).
void FreeAll();

int16_t RejectReasonCallback(int16_t kind, const char* text);
int16_t RejectReasonCallbackAlwaysTrue(int16_t kind, const char* text);
int16_t RejectReasonCallbackAlwaysFalse(int16_t kind, const char* text);

}  // namespace Zebf2frm
