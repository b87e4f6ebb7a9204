#pragma once
// Menu choices: every key, button and window request of the main window
// becomes one character stored in the settings record, and MainMenuRelay
// carries it out, serving in the same pass any choice that a window it opened
// stored meanwhile. Also the key table, the suspension of the other windows
// around a choice, the product database actions and the maker's web pages.

#include <functional>
#include <string>

#include "frame/subsystems/quote_windows.h"

class MainMenuModel;
struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;
struct UpdateHooks;

// The main window's side of a dispatch: its pop-up menus and buttons.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void EnableDisableAllVisible(bool enabled) = 0;
    // Just below the "Manage Product Database" and "Life Company Forms" buttons.
    virtual void PopUpProductDatabaseMenu() = 0;
    virtual void PopUpBulletinsMenu() = 0;
};

// The choice of a key: character is the key's letter or digit (0 for none),
// functionKey 1 to 12 for F1 to F12 (0 for none). A blank for any other key.
char MenuChoiceForKey(char character, int functionKey);

class MenuDispatch {
public:
    MenuDispatch(MenuHost& host, MainMenuModel& model, ProgramContext& context, const FrameServices& services,
                 const FrameSubsystems& subsystems, const UpdateHooks& updates)
        : host_(host),
          model_(model),
          context_(context),
          services_(services),
          subsystems_(subsystems),
          updates_(updates) {}

    // Stores the choice, then dispatches.
    void LocMainMenuRelay(char choice);
    void MainMenuRelay();
    // Every feature window but the one of choice drops its pending work.
    void HideAllBut(char choice);
    // On the first Pick 12 of an installation the store starts with eleven columns.
    void FirstTimePick5();
    // A product database action with the window caption from the menu item
    // (its first "&" removed).
    void WorkForList(TListAction action, const std::string& menuCaption);
    bool InRelay() const { return inRelay_; }

private:
    void Carry(char choice);
    void Modal(const std::function<void()>& body);
    void Tell(const std::string& text) const;

    MenuHost& host_;
    MainMenuModel& model_;
    ProgramContext& context_;
    const FrameServices& services_;
    const FrameSubsystems& subsystems_;
    const UpdateHooks& updates_;
    bool inRelay_ = false;
};

// The maker's web pages: settings of app.prm (appIniFile, section "Web"), a Canadian and
// a US one each, chosen by the edition of the data.
enum class MakerPage { Home, Tutorials, Bulletins, BulletinFolder, RatingGuide, ManualMonthly, ManualMidMonth };
std::string MakerWebPage(const std::string& appIniFile, MakerPage page);

// The monthly bulletin page: the bulletin folder, the month before the one in
// the rate date ("JAN" for 02 ... "DEC" for 01 and 13), the year of the last
// rate update and ".php"; the bare folder for month 00 and above 13.
std::string BulletinName(const ProgramContext& context);

inline constexpr const char* NoPick12Products =
    "There are no products filed to pick 12, (Use F2 or F3 to select products to file).";
