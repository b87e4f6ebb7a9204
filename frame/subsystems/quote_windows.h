#pragma once
// What the frame asks of the quote windows: client entry, the single-product
// and comparison windows, the product database and the options dialog.

#include <string>

#include "engine/base/quote_records.h"

class QuoteWindows {
public:
    virtual ~QuoteWindows() = default;

    // Made at start-up by WinMain.
    virtual void CreateClientForm() = 0;
    virtual void CreateEditFaceDefaults() = 0;

    virtual void ShowClientForm() = 0;
    virtual bool ClientFormExists() const = 0;
    virtual bool ClientFormVisible() const = 0;
    // The client window's share of the main window's tick.
    virtual void CallFromTimer() = 0;
    // The client window's "Compare Now (F3)".
    virtual void CompareNow() = 0;
    // Hides and shows the client window again.
    virtual void ReshowClientForm() = 0;

    virtual void ShowSingleProduct() = 0;
    // The integer dialog: caption, range and value in; the value after OK.
    // False when the user cancelled (or no dialog exists yet).
    virtual bool AskInteger(const std::string& /*caption*/, int /*minimum*/, int /*maximum*/, int& /*value*/) {
        return false;
    }

    // Every feature window but the one for choice drops its pending work.
    virtual void HideAllBut(char choice) = 0;
    // Before a switch of the quoting mode: the windows put what they hold of
    // the mode they leave (the comparison's category) into the mode table.
    virtual void KeepModeState() = 0;
    // After a switch, made or refused: the windows take the state of the
    // mode the table is in (the client window's controls, the comparison's
    // categories, the Options items); single-product windows hide and go
    // back to their first product.
    virtual void ModeSwitched() = 0;
    virtual void SetOptionCharacter(char option) = 0;
    // Forces a fresh comparison result at the next showing.
    virtual void ForceComparisonResult() = 0;
    virtual bool ComparisonBusy() const = 0;
    // The comparison and single-product windows' deferred-exit checks.
    virtual void CheckForQuickExit() = 0;

    // The client window's entries go into the engine's client records.
    virtual void SaveClientEntries() = 0;
    // The client window reloads its controls from the engine, keeping the
    // filing server's folder (after a hand-over import).
    virtual void ReloadClientControls() = 0;
    // The main window's hand-over message to a shown client window.
    virtual void ClientMenuMessage() = 0;
    virtual void HideClientForm() = 0;
    virtual void RestoreClientFormLayout() = 0;
    // Choice "3": repaint a visible comparison, else show it afresh.
    virtual void ShowComparison() = 0;
    // One action of the product database window (TListAction); caption is the
    // window's caption; modal: the window is shown modally after the action.
    virtual void RunListAction(TListAction action, const std::string& caption, bool modal) = 0;
    // The rebuild of the product index that an installed update left pending
    // ("index.tmp"): as the menu's, without its closing message.
    virtual void RebuildPendingIndex() { RunListAction(TListAction::REBUILD_INDEX, "Rebuild Index of Products", false); }
    // The client window's face-amount list editor.
    virtual void ShowFaceAmountEditor() = 0;
};

