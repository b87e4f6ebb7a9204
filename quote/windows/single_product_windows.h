#pragma once
// The single-product windows of the program and their owner: the table of 50
// slots (slot 0 the main menu's window, slots 1 to 49 windows of comparison
// rows), the window whose quote runs (the engine's rejection questions ask
// it) and the links and neighbours the windows share. The program makes one
// and keeps it for as long as its windows live.

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quote/single/rejection_route.h"
#include "quote/windows/single_product_links.h"
#include "quote/windows/single_product_neighbours.h"
#include "quote/windows/single_zeb_form.h"

class Clock;
class PrintWindowServices;
class Prompter;
class QuoteDialogs;
struct FrameServices;
struct ProgramContext;

class SingleProductWindows {
public:
    static constexpr int SlotCount = 50;

    // What the windows are made with.
    struct Services {
        ProgramContext& context;
        Prompter& prompter;
        Clock& clock;
        // The desktop services the mail command hands its PDF to.
        const FrameServices& services;
        // The printing windows: the preview the print commands record into,
        // its margins dialog and the print style.
        PrintWindowServices& printing;
        // The dialogs the quote windows share (options, table rating, child rider).
        QuoteDialogs& dialogs;
    };

    SingleProductWindows(Services services, SingleProductWindowLinks links);
    ~SingleProductWindows();
    SingleProductWindows(const SingleProductWindows&) = delete;
    SingleProductWindows& operator=(const SingleProductWindows&) = delete;

    // The links of every window's commands; tests set their own.
    SingleProductWindowLinks& Links() { return links_; }
    SingleProductNeighbours& Neighbours() { return neighbours_ ? *neighbours_ : notPresent_; }
    // Null puts the defaults back: the windows outlive the program's
    // neighbours (they are freed at its end).
    void SetNeighbours(SingleProductNeighbours* neighbours) { neighbours_ = neighbours; }
    // The window of a slot; null when the slot is empty or out of range.
    TSingleZEBForm* InUse(int slot) const;
    // A window showing takes its slot; a window going leaves every slot.
    void SetInUse(int slot, TSingleZEBForm* form);
    void Forget(const TSingleZEBForm* form);

    // The main menu's window, made on first use.
    TSingleZEBForm* MainMenuWindow();
    // Choice "2": the main menu's window named "MainMenuSingle", shown.
    void ShowMainMenuSingle();
    // A window for a comparison result row (newWindow: never the shared one
    // of slot 1). Null for a negative row.
    TSingleZEBForm* NewSingleForm(int resultIndex, bool allowMultiple, bool newWindow);
    // Double click or Enter on a comparison row: the row's window, shown
    // unless the question of a rejected product was answered No.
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
    bool QuoteRunning() const { return quotesRunning_ > 0; }
    // Ends every window (at program end and in tests).
    void FreeAll();

    // A window's quote inside the engine: the window becomes the one the
    // engine's rejections ask (until another quotes), and the timer waits.
    class QuoteScope {
    public:
        QuoteScope(SingleProductWindows& windows, TSingleZEBForm& form);
        ~QuoteScope();
        QuoteScope(const QuoteScope&) = delete;
        QuoteScope& operator=(const QuoteScope&) = delete;

    private:
        SingleProductWindows& windows_;
    };
    // The window whose quote ran last; null once it is freed.
    TSingleZEBForm* Active() const { return active_.data(); }
    // The engine's rejection of a product: the active window asks once per
    // lookup while it shows and is enabled.
    int16_t AnswerRejection(int16_t kind, const std::string& text);

private:
    TSingleZEBForm* Make(int tag);

    Services services_;
    SingleProductWindowLinks links_;
    SingleProductNeighbours notPresent_;
    SingleProductNeighbours* neighbours_ = nullptr;
    std::array<QPointer<TSingleZEBForm>, SlotCount> inUse_;
    // The windows made here, freed by FreeAll.
    std::vector<std::unique_ptr<TSingleZEBForm>> owned_;
    TSingleZEBForm* mainMenuWindow_ = nullptr;
    QPointer<TSingleZEBForm> active_;
    int quotesRunning_ = 0;
    RejectionRoute rejections_;
};
