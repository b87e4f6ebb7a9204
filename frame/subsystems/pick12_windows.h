#pragma once
// What the frame asks of the Pick 12 comparison windows.

class Pick12Windows {
public:
    virtual ~Pick12Windows() = default;
    virtual void ShowPick12() = 0;
    virtual void ClosePick12() = 0;
    // The Pick 12 window's and product list's deferred-exit checks.
    virtual void CheckForQuickExit() = 0;
    virtual void SetProductListOnTop(bool onTop) = 0;

    // Refiles the store when it must; false when the store was refiled or
    // holds columns (the window may show).
    virtual bool RefileIfNeeded() = 0;
    // Shows the window without its refile on activation.
    virtual void ShowPick12WithoutRefile() = 0;
    // Quick-exit requests, served at the windows' next timer check.
    virtual void RequestQuickExit() = 0;
    virtual void RequestProductListQuickExit() = 0;
    virtual bool ProductListShowing() const = 0;
    virtual void HideProductList() = 0;
};
