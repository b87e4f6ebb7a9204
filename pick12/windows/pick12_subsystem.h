#pragma once
// The Pick 12 comparison as the frame and the quote windows see it: the
// frame's Pick12Windows and the quote windows' Pick12Display over the Pick 12
// window and the product list, built on first use.

#include <functional>
#include <memory>
#include <optional>

#include "frame/subsystems/pick12_windows.h"
#include "pick12/windows/p5_header_form.h"
#include "pick12/windows/pick5_window.h"
#include "quote/commands/pick12_filing.h"

class FormsWindows;
class Pick12Store;
class Prompter;
struct ProgramContext;

struct Pick12Links {
    Pick5WindowLinks window;
    ProductListLinks productList;
    // The refile question: keep the classes (true) or choose the best class
    // (false); nothing for No.
    std::function<std::optional<bool>()> askRefile;
    // Let pending events run after a refile.
    std::function<void()> processEvents;
};

// The dialogs of the running program: message boxes, the from/to and refile
// dialogs shown modally, pending events run, the company forms library.
void SetProgramDialogs(Pick12Links& links, const ProgramContext& context, FormsWindows& forms);

class Pick12Subsystem : public Pick12Windows, public Pick12Display {
public:
    Pick12Subsystem(Pick12Store& store, Prompter& prompter, ProgramContext& context, Pick12Links links);
    ~Pick12Subsystem() override;

    // Pick12Windows
    void ShowPick12() override;
    void ClosePick12() override;
    void CheckForQuickExit() override;
    void SetProductListOnTop(bool onTop) override;
    bool RefileIfNeeded() override;
    void ShowPick12WithoutRefile() override;
    void RequestQuickExit() override;
    void RequestProductListQuickExit() override;
    bool ProductListShowing() const override;
    void HideProductList() override;

    // Pick12Display
    bool Showing() const override;
    double InterestRate() const override;
    double TaxRate() const override;
    void Reload() override;

    TPick5Window& Window();
    TP5HeaderForm& ProductList();
    bool WindowExists() const { return window_ != nullptr; }

private:
    Pick12Store& store_;
    Prompter& prompter_;
    ProgramContext& context_;
    Pick12Links links_;
    std::unique_ptr<TPick5Window> window_;
    std::unique_ptr<TP5HeaderForm> list_;
    bool listOnTop_ = true;
};
