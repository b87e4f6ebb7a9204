#pragma once
// The "Print Progress" window shown while pages go to the printer, behind an
// interface so that tests can press Cancel without a window.

#include <functional>
#include <memory>
#include <string>

class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual void Show(const std::string& caption) = 0;
    // Without Cancel the window is shorter and the button hidden.
    virtual void HideCancel() = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetPageText(const std::string& text) = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual void Step() = 0;
    virtual bool IsShowing() const = 0;
    virtual void Repaint() = 0;
    virtual void Close() = 0;
};

class PrintProgressFactory {
public:
    virtual ~PrintProgressFactory() = default;
    // onCancel runs when the user presses Cancel.
    virtual std::unique_ptr<PrintProgress> Create(std::function<void()> onCancel) = 0;
    // Lets the window react (Cancel clicks) between pages.
    virtual void ProcessPendingEvents() = 0;
};

// The page label: "Page 2", "Page 1 of 3", "Page 1 of 3 x 2 Copies".
std::string ProgressPageText(int page, int first, int last, int copies);
