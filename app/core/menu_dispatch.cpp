/*
 * Turns a stored menu character into action. The relay reads the character back in a loop, saves
 * the client window's entries and puts away windows that must give way, then hands it to Carry,
 * until it reads a character it does not know. Windows opened on the way may store a further
 * choice, which the next round picks up. Calculators and product database actions run with the
 * other windows disabled. The remaining functions find web addresses, with the program ini going
 * before the built-in table.
 */
#include "app/core/menu_dispatch.h"
#include "app/core/main_menu_model.h"

#include <cstring>
#include <exception>

#include "frame/subsystems/client_hand_over.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "updates/core/update_hooks.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace {

// The choices before which a shown client window's entries are stored.
bool SavesClient(char choice) {
    return choice == '&' || (choice >= '1' && choice <= '8') || choice == 'I' || choice == 'S' || choice == 'V';
}

// The rows of the table stand in the order of MakerPage, because MakerWebPage uses the enum value
// as index; a page added to one must be added at the same place in the other.
struct PageSetting {
    const char* key;
    const char* us;
    const char* canadian;
};

// Fictional addresses until an installation names its own.
constexpr PageSetting Pages[] = {
    {"Home", "https://www.vellomark.example/", "https://www.vellomark.example.ca/"},
    {"Tutorials", "https://www.vellomark.example/tutorials.php", "https://www.vellomark.example.ca/tutorials.php"},
    {"Bulletins", "https://www.vellomark.example/bulletins/index.php",
     "https://www.vellomark.example.ca/bulletins/index.php"},
    {"BulletinFolder", "https://www.vellomark.example/bulletins/", "https://www.vellomark.example.ca/bulletins/"},
    {"RatingGuide", "https://www.ratings-guide.example/life/", "https://www.ratings-guide.example/life/"},
    {"ManualMonthly", "https://www.vellomark.example/update/monthly.php",
     "https://www.vellomark.example.ca/update/monthly.php"},
    {"ManualMidMonth", "https://www.vellomark.example/update/midmonth.php",
     "https://www.vellomark.example.ca/update/midmonth.php"},
};

// Plain calendar order from index 0; the step back to the month before is made in BulletinName's
// index.
constexpr const char* MonthBefore[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

// A function key goes before the character: F3 gives '3' whatever character is, while F4 and F10
// to F12 give a blank. The digit '4' typed as a character is still accepted.
char MenuChoiceForKey(char character, int functionKey) {
    if (functionKey >= 1 && functionKey <= 9 && functionKey != 4) return static_cast<char>('0' + functionKey);
    if (functionKey != 0) return ' ';
    if (character >= '1' && character <= '9') return character;
    if (character == 'V' || character == 'v') return 'V';
    return ' ';
}

// Without a prompter the text is dropped silently.
void MenuDispatch::Tell(const std::string& text) const {
    if (Prompter* prompter = services_.prompter) prompter->Message(Util::ApplicationTitle, text);
}

void MenuDispatch::LocMainMenuRelay(char choice) {
    Util::LocSetMenuChoice(choice);
    MainMenuRelay();
}

void MenuDispatch::MainMenuRelay() {
    // A call from a window opened by the running relay ends here. Its choice, stored beforehand by
    // LocMainMenuRelay, waits for the outer loop, so dispatches do not nest.
    if (inRelay_) return;
    inRelay_ = true;
    // Resets the flag on every way out, exceptions included; left set, it would make all later
    // calls return at once.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{inRelay_};
    if (updates_.showActive) updates_.showActive();
    // A failed load ends the relay before a choice is read.
    if (!Util::LocLoadInfoRec()) return;
    const FrameSubsystems& s = subsystems_;
    for (;;) {
        const char choice = Util::LocGetMenuChoice();
        // This comes before the test for known choices, so 'I' and 'S', which the relay does not
        // carry out, still get the client's entries stored before it returns.
        if (s.quote && s.quote->ClientFormVisible() && SavesClient(choice)) {
            s.quote->SaveClientEntries();
            Util::LocSaveInfoRec();
        }
        if (choice == '3' || choice == '4' || choice == '5') HideAllBut(choice);
        // The product list may stay open for '2' and '3'; any other choice puts it away, even one
        // that is then not carried out.
        if (choice != '2' && choice != '3' && s.pick12 && s.pick12->ProductListShowing()) s.pick12->HideProductList();
        const bool known = choice == '&' || (choice >= '1' && choice <= '9') || choice == 'V';
        // The normal way out of the loop: a blank or any other character outside the set.
        if (!known) return;
        Carry(choice);
    }
}

// Runs body with the other windows disabled and enables them again whether it returns or throws;
// the exception then travels on to the caller. Without the catch a failed window would leave the
// program unusable.
void MenuDispatch::Modal(const std::function<void()>& body) {
    host_.EnableDisableAllVisible(false);
    try {
        body();
    } catch (...) {
        host_.EnableDisableAllVisible(true);
        throw;
    }
    host_.EnableDisableAllVisible(true);
}

// Carries out one choice. A subsystem that is not there is skipped, so its choice does nothing.
void MenuDispatch::Carry(char choice) {
    const FrameSubsystems& s = subsystems_;
    switch (choice) {
        case '&':
            if (updates_.installArchives) updates_.installArchives();
            break;
        case '1':
            Util::LoadClientIni(context_, subsystems_.quote);
            if (s.quote) {
                s.quote->ShowClientForm();
                s.quote->ClientMenuMessage();
            }
            break;
        case '2':
            if (s.quote) s.quote->ShowSingleProduct();
            break;
        case '3':
            if (s.quote) s.quote->ShowComparison();
            break;
        case '4':
            HideAllBut('4');
            if (s.quote) s.quote->ForceComparisonResult();
            host_.PopUpProductDatabaseMenu();
            break;
        case '5':
            // Exceptions from this branch are shown as a message here instead of leaving the
            // relay.
            try {
                bool shown = false;
                if (FrameFiles::Exists("pick.dat")) {
                    FirstTimePick5();
                    Util::LocLoadInfoRec();
                    // The window opens only if no refiling was reported and pick.dat is still
                    // there, which is tested again because the steps since the first test may have
                    // changed it.
                    if (s.pick12 && !s.pick12->RefileIfNeeded() && FrameFiles::Exists("pick.dat")) {
                        s.pick12->ShowPick12WithoutRefile();
                        // The blank replaces the choice stored so far, so the relay's next round
                        // returns instead of opening the window again.
                        Util::LocSetMenuChoice(' ');
                        shown = true;
                    }
                }
                if (!shown) Tell(NoPick12Products);
            } catch (const std::exception& e) {
                Tell(e.what());
            }
            break;
        case '6':
            Modal([&] {
                if (s.calculators) s.calculators->ShowInterestAdjusted();
            });
            break;
        case '7':
        case '8':
            Modal([&] {
                // One call serves both '7' and '8'; the choice passed on tells them apart.
                if (s.calculators) s.calculators->ShowIncomeCalculator(choice);
            });
            break;
        case '9':
            Modal([&] {
                if (s.calculators) s.calculators->ShowReturnOfPremium();
            });
            break;
        case 'V':
            host_.PopUpBulletinsMenu();
            break;
        default:
            break;
    }
}

// Asks the windows to quit. The Pick 12 window is spared for '5', but its product list is asked to
// go for every choice.
void MenuDispatch::HideAllBut(char choice) {
    const FrameSubsystems& s = subsystems_;
    if (s.pick12) {
        if (choice != '5') s.pick12->RequestQuickExit();
        s.pick12->RequestProductListQuickExit();
    }
    // The comparison (unless "3") and every single-product window (but the
    // first for "2") are the quote windows' own.
    if (s.quote) s.quote->HideAllBut(choice);
}

void MenuDispatch::FirstTimePick5() {
    // TakeFirstTime clears the switch as it answers, so the steps below run at most once.
    if (!model_.TakeFirstTime()) return;
    Util::LocLoadInfoRec();
    if (TInfoRec* record = Util::InfoRec()) {
        record->Pick5Use11 = 255;
        // Saved at once, because Carry loads the record again right after this call.
        Util::LocSaveInfoRec();
    }
}

void MenuDispatch::WorkForList(TListAction action, const std::string& menuCaption) {
    std::string caption = menuCaption;
    if (const size_t amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    // The flag only tells the quote windows how to run the action; the other windows are disabled
    // during the call for these two actions as well.
    const bool modal = action != TListAction::REBUILD_INDEX && action != TListAction::CHANGE_STATE_LICENSE;
    Modal([&] {
        if (QuoteWindows* quote = subsystems_.quote) quote->RunListAction(action, caption, modal);
    });
}

std::string MakerWebPage(const std::string& appIniFile, MakerPage page) {
    const PageSetting& setting = Pages[static_cast<int>(page)];
    const bool canadian = Util::IsCanadian();
    // The Home page, for instance, is looked up as "Home CA" or "Home US".
    const std::string key = std::string(setting.key) + (canadian ? " CA" : " US");
    const char* fallback = canadian ? setting.canadian : setting.us;
    if (appIniFile.empty()) return fallback;
    const std::string value = ::IniFile(appIniFile).ReadString("Web", key, "");
    // A missing or empty setting falls back to the built-in address of the same edition.
    return value.empty() ? fallback : value;
}

std::string BulletinName(const ProgramContext& context) {
    std::string name = MakerWebPage(context.AppInifile, MakerPage::BulletinFolder);
    const TInfoRec* record = Util::InfoRec();
    if (!record) return name;
    const char* date = record->xtop_date;
    // Characters 4 and 5 hold the month: "20240315" gives 3, then index (3 + 10) % 12 = 1, "FEB".
    // Anything but two digits returns the bare folder.
    if (date[4] < '0' || date[4] > '9' || date[5] < '0' || date[5] > '9') return name;
    const int month = (date[4] - '0') * 10 + (date[5] - '0');
    if (month < 1 || month > 13) return name;
    // 01 and 13 both name December; the year is the last update's as it stands.
    const char* abbreviation = MonthBefore[(month + 10) % 12];
    return name + abbreviation + std::to_string(context.LastRateUpdate.year) + ".php";
}
