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
};
