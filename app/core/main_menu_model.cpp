/*
 * Keeps the state of the main menu without widgets: button texts, pictures and places, the saved
 * switches, the reminders and the quoting mode. Create loads settings and lays out the menu, Show
 * picks up pending notices, and Tick delivers them once the client window exists. SwitchMode
 * restarts the engine for single life, joint life or critical illness and then rebuilds the menu
 * through SetUpMainMenu. Close saves and shuts the engine down, and Destroy finishes a reset of
 * the settings. The context and the engine's settings record are shared with the rest of the
 * program, so changes to the record are followed by LocSaveInfoRec.
 */
#include "app/core/main_menu_model.h"

#include <algorithm>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "frame/subsystems/health_services.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "app/core/update_actions.h"
#include "quote/client/client_entry.h"
#include "updates/core/update_menu_model.h"
#include "frame/core/program_context.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/mirror_list.h"
#include "platform/desktop_opener.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace {

// The switches are kept in this section, the window's place and size in the one below.
constexpr const char* MainMenuSection = "Main Menu";
constexpr const char* FormSection = "MainMenuForm";

// WIN_PICK5 | WIN_IACA | WIN_IFCA | WIN_RIA | WIN_ZEB | WIN_ZEBJT | WIN_VP | WIN_LIST | WIN_SETUP
constexpr int16_t AllWindows = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256;

// The texts a button starts from on each layout; SetUpMainMenu then changes those that depend on
// the mode.
struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
};

// Row i belongs to buttons_[i], so moving a row gives its texts to a different button.
constexpr std::array<ButtonDesign, MenuButtonCount> Designs = {{
    {"Client", "Enter Client Information", "Enter Client Information, you can also press F1"},
    {"SingleZEB", "Display a Single Product", "Display or Print a Single Product, you can also press F2"},
    {"MultiZEB", "Display Product Comparison", "Display or Print Product Comparison, you can also press F3"},
    {"List", "Manage Product Database", "List or Modify Product Database"},
    {"Pick5", "Pick 12 Policy Analysis", "Pick 12 Policy Analysis, you can also press F5"},
    {"IACA", "IACA", "Interest Adjusted Cost Analysis, you can also press F6"},
    {"IFCA", "Income Calculator", "Income from Capital Analysis, you can also press F7"},
    {"RIA", "Retirement Calculator", "Retirement Investment Analysis, you can also press 8"},
    {"JointLife", "&Joint Life", "Joint Life, you can also press J"},
    {"CIButton", "&Critical Illness", ""},
    {"ReturnOfPremium", "ROP Analysis", "Return of Premium Analysis"},
    {"LifeCompanyForms", "Life Company Forms", "Life Company Forms"},
    {"BulletionsAndFileFinder", "Bulletins and File Finder", ""},
    {"InstallMobile", "Vellomark Mobile Quotes", "Install Vellomark to a flash drive"},
    {"Install", "&Install Next Update", "Install Next Update, you can also press 'I'"},
    {"Help", "Help", ""},
    {"bbClose", "C&lose", ""},
}};

// The layout order of the buttons before the mode buttons, and after them.
constexpr MenuButton Leading[] = {MenuButton::Client, MenuButton::SingleZEB, MenuButton::MultiZEB,
                                  MenuButton::List,   MenuButton::Pick5,     MenuButton::IACA,
                                  MenuButton::IFCA,   MenuButton::RIA};
// Help and Close are missing here because SetUpMainMenu places them last, with widths of their
// own.
constexpr MenuButton Trailing[] = {MenuButton::LifeCompanyForms, MenuButton::BulletionsAndFileFinder,
                                   MenuButton::InstallMobile, MenuButton::Install};

constexpr int ButtonHeight = 30;
// Has to equal the width AddMenuButton gives in icon style, since SetUpMainMenu subtracts it again
// to place Close.
constexpr int IconButtonWidth = PictureStripWidth / PicturesPerStrip + 12;
constexpr int ListButtonWidth = 275;
constexpr int ListButtonLeft = 15;

}  // namespace

// Places one button and returns where the next one goes: a left edge in icon style, a top edge in
// list style. A hidden button returns the position unchanged and so leaves no gap. The window is
// widened or heightened to fit and is not made smaller here.
int AddMenuButton(MenuButtonState& button, int position, bool iconStyle, WindowSize& window) {
    button.showHint = !button.hint.empty();
    if (!button.visible) return position;
    ButtonRect& r = button.rect;
    r.height = ButtonHeight;
    int next;
    if (iconStyle) {
        r.width = PictureStripWidth / PicturesPerStrip + 12;
        r.left = position;
        r.top = 10;
        // The button is 12 wider than its picture and the step is 17, which leaves 5 between
        // neighbours.
        next = position + PictureStripWidth / PicturesPerStrip + 17;
    } else {
        r.width = ListButtonWidth;
        r.top = position;
        r.left = ListButtonLeft;
        // One pixel between buttons of height 30: tops run 10, 41, 72.
        next = r.top + 31;
    }
    window.width = std::max(window.width, r.left + r.width + 35);
    window.height = std::max(window.height, r.top + r.height + 80);
    return next;
}

MainMenuModel::MainMenuModel(ProgramContext& context, const FrameServices& services,
                             const FrameSubsystems& subsystems, UpdateMenuModel& updateMenu)
    : context_(context), services_(services), subsystems_(subsystems), updateMenu_(updateMenu) {
    for (int i = 0; i < MenuButtonCount; ++i) {
        buttons_[i].name = Designs[i].name;
        buttons_[i].caption = Designs[i].caption;
        buttons_[i].hint = Designs[i].hint;
    }
}

bool MainMenuModel::SmallFonts() const { return context_.SmallFonts; }

// The joint flag is tested first and wins if both flags are set.
SystemQuotes MainMenuModel::Mode() const {
    if (context_.IsJoint) return SystemQuotes::SQJointLife;
    if (context_.IsCI) return SystemQuotes::SQCILife;
    return SystemQuotes::SQSingleLife;
}

void MainMenuModel::MenuSetup() {
    // The nine flags add up to 511, so the value is -512: their bits are clear and the higher bits
    // set.
    int16_t windows = static_cast<int16_t>(~AllWindows);
    Util::LocGetPutUseWindow(true, windows);
    context_.AutoDown = true;
}

// Returns the geometry the window should take. Without a settings record the designed one comes
// back and nothing else is set up.
FormGeometry MainMenuModel::Create(const FormGeometry& designed) {
    TInfoRec* record = Util::InfoRec();
    if (!record) return designed;

    canadian_ = record->xCanadian;
    if (canadian_) {
        // The record's alternative-language flag serves as the default until the user has a saved
        // choice.
        french_ = Util::LoadPrmBool(context_, -1, Util::FRENCH_PRINTOUTS, record->xalt_lang);
        // The flag is -1 for French and 0 otherwise, here and in ToggleFrench.
        context_.IsFrench = french_ ? -1 : 0;
        Util::LocSetIsPrintFrench(context_.IsFrench);
    } else {
        french_ = false;
        context_.IsFrench = 0;
    }
    MenuSetup();
    context_.IsJoint = 0;

    int days = GetNDaysCheck();
    // A count of 1 from the engine gives way to the saved setting; another count is kept and the
    // setting is not read.
    if (days == 1) days = Util::LoadPrmInt(context_, -1, Util::DAYS_CHECK, 1);
    daysCheckCaption_ = ::DaysCheckCaption(days);
    SetNDaysCheck(days);

    FormGeometry geometry = designed;
    // The top left corner is what the window falls back on when no layout was saved.
    geometry.left = geometry.top = 0;
    ::IniFile ini(context_.IniFile);
    // After a reset of the defaults the file is not read, and the switches keep their built-in
    // values.
    if (!context_.DelIni) {
        // Read once for the context; a later Create must not overwrite a size chosen in the
        // meantime.
        if (!context_.SmallFontsLoaded) {
            context_.SmallFonts = Util::LoadPrmIniBool(context_, -1, Util::pnSMALLFONTS, false, ini);
            context_.SmallFontsLoaded = true;
        }
        geometry = Util::LoadFormLayout(FormSection, geometry, false, 0, ini);
        switches_.iconStyle = ini.ReadBool(MainMenuSection, "Icon Style", false);
        switches_.touchKeyboard = ini.ReadBool(MainMenuSection, "TouchKeyboard", false);
        switches_.allowMultipleSingleProducts = ini.ReadBool(MainMenuSection, "Allow MSPD", false);
        switches_.firstTime = ini.ReadBool(MainMenuSection, "First Time Shown", true);
        switches_.firstVP = ini.ReadBool(MainMenuSection, "First Time VP", true);
        switches_.enableDownloading = ini.ReadBool(MainMenuSection, "Enable Downloading", true);
        productListOnTop_ = Util::LoadPrmIniBool(context_, 3, Util::P5HEADER, true, ini);
        // Uses the ini file opened above, and so does not run after a reset.
        MigrateAgencyAndAgent(ini);
    }

    if (HealthServices* health = subsystems_.health) {
        health->LoadSaveHealthIni(true);
        // The clients are copied after the health settings are loaded, from the first two entries
        // of the record.
        health->CopyClients(record->ClientInfo[0], record->ClientInfo[1]);
    }
    // The layout starts from the size just loaded and can enlarge it.
    window_ = {geometry.width, geometry.height};
    ApplyEnableDownloading();
    SetUpMainMenu(window_);
    MenuSetup();
    // A newer installer left in the program folder takes the old one's place.
    SwapInNewInstaller(WorkingFolder(context_));
    return geometry;
}

void MainMenuModel::ApplyEnableDownloading() {
    // The menu is told both the wish and whether the download program is there, since the switch
    // alone cannot start it.
    updateMenu_.ApplyAutoDownload(switches_.enableDownloading, FrameFiles::Exists("zebdown.exe"));
}

void MainMenuModel::ToggleEnableDownloading() {
    switches_.enableDownloading = !switches_.enableDownloading;
    ApplyEnableDownloading();
}

// Changes the caption; the engine's own count is not set here as it is in Create.
void MainMenuModel::SetDaysCheck(int days) { daysCheckCaption_ = ::DaysCheckCaption(days); }

// Carries agency and agent over from the ini file when the record has no agency. An agency of
// blanks counts as none.
void MainMenuModel::MigrateAgencyAndAgent(const IniFile& ini) {
    TInfoRec* record = Util::InfoRec();
    // The length is bounded by the field, which may be filled to its end without a null.
    std::string agency(record->xagency[0], strnlen(record->xagency[0], sizeof record->xagency[0]));
    if (agency.find_first_not_of(' ') != std::string::npos) return;

    const std::string oldAgency = ini.ReadString(MainMenuSection, "agency", "");
    const std::string oldAgent = ini.ReadString(MainMenuSection, "agent", "");
    if (!oldAgency.empty()) {
        // The context's copy is padded with blanks to 52 characters, while the record's copy is
        // filled up with nulls; longer names are cut at 52.
        std::snprintf(context_.Agency, sizeof context_.Agency, "%-52s", oldAgency.substr(0, 52).c_str());
        std::memset(record->xagency[0], 0, sizeof record->xagency[0]);
        std::memcpy(record->xagency[0], oldAgency.data(), std::min<size_t>(oldAgency.size(), 52));
    }
    // Does not depend on an old agency having been found: the agent alone is carried over too.
    if (!oldAgent.empty()) {
        std::snprintf(context_.Agent, sizeof context_.Agent, "%-40s", oldAgent.substr(0, 40).c_str());
        std::memset(record->xagent_name, 0, sizeof record->xagent_name);
        std::memcpy(record->xagent_name, oldAgent.data(), std::min<size_t>(oldAgent.size(), 40));
    }
    Util::LocSaveInfoRec();
}

void MainMenuModel::Show() {
    TInfoRec* record = Util::InfoRec();
    if (!record) return;
    // Values above 1 are put back to 0, so the record goes on with multi-user log-in off.
    if (record->Network > 1) {
        record->Network = 0;
        Util::LocSaveInfoRec();
    }
    caption_ = Util::LocWhoami(context_);
    showMidMonth_ = false;
    const bool bulletin = Util::LoadPrmBool(context_, -1, Util::SHOWBULLETIN, false);
    const bool sdCard = Util::LoadPrmBool(context_, -1, Util::SDCARDReminder, false);
    const bool flash = Util::LoadPrmBool(context_, -1, Util::FLASHReminder, false);
    bool midMonth = false;
    if (bulletin) {
        // A one-time notice: the setting is cleared as soon as it has been seen.
        Util::SavePrmBool(context_, -1, Util::SHOWBULLETIN, false);
    } else {
        // Looked at when no bulletin is pending, so with both set the mid-month text waits for the
        // next Show.
        midMonth = showMidMonth_ = Util::LoadPrmBool(context_, -1, Util::SHOWMIDMONTH, false);
        if (midMonth) Util::SavePrmBool(context_, -1, Util::SHOWMIDMONTH, false);
    }
    // The reminders accompany new data. Their settings are not cleared, so they come again with
    // the next notice.
    if (bulletin || midMonth) {
        remindSdCard_ = sdCard;
        remindFlash_ = flash;
    }
    MirrorLoad((Util::PrePendPath() + "MIRROR.PRM").c_str());
}

// Rebuilds the whole menu from the record, the context and the switches. The window passed in is a
// minimum: calls with window_ keep the present size or enlarge it, and ToggleIconStyle passes 10
// by 10 to let it shrink.
void MainMenuModel::SetUpMainMenu(WindowSize window) {
    Util::LocLoadInfoRec();
    TInfoRec* record = Util::InfoRec();
    if (!record) return;
    canadian_ = record->xCanadian;

    if (FrameFiles::Exists("website.txt")) {
        webSiteText_ = FrameFiles::ReadHead("website.txt", 254);
        midMonthItemVisible_ = true;
    } else {
        webSiteText_.clear();
        midMonthItemVisible_ = false;
    }

    // Every button goes back to its design first, so that nothing of the previous mode remains;
    // the steps below set just what differs.
    for (int i = 0; i < MenuButtonCount; ++i) {
        buttons_[i].caption = Designs[i].caption;
        buttons_[i].hint = Designs[i].hint;
        buttons_[i].picture = ButtonPicture::Own;
        buttons_[i].visible = buttons_[i].enabled = true;
    }
    At(MenuButton::JointLife).picture = ButtonPicture::Joint;
    At(MenuButton::CIButton).picture = ButtonPicture::CriticalIllness;
    // Return of premium comes with its data, and its place is taken by the
    // mode buttons in the Canadian edition.
    const bool rop = ROPAvailable() != 0 && !canadian_;
    At(MenuButton::ReturnOfPremium).visible = At(MenuButton::ReturnOfPremium).enabled = rop;
    multiUserLogin_ = record->Network != 0;

    fontSize_ = context_.SmallFonts ? 8 : 10;
    At(MenuButton::JointLife).visible = At(MenuButton::JointLife).enabled = canadian_;
    At(MenuButton::CIButton).visible = At(MenuButton::CIButton).enabled = canadian_;

    // Without a touch screen the switch is turned off for good, as SaveSwitches later writes this
    // value.
    if (!touchScreen_) switches_.touchKeyboard = false;

    MenuButtonState& joint = At(MenuButton::JointLife);
    MenuButtonState& illness = At(MenuButton::CIButton);
    // Joint life and critical illness are menu modes of the Canadian edition; elsewhere the flags
    // do not change the look.
    const bool special = canadian_ && (context_.IsJoint || context_.IsCI);
    if (!special) {
        colour_ = PanelColour::Red;
        At(MenuButton::Client).picture = ButtonPicture::SingleLife;
        joint.hint = "Enter Joint Life Menu";
        joint.picture = ButtonPicture::Joint;
        joint.caption = "&Joint Life";
        illness.hint = "Enter Critical Illness Menu";
        illness.picture = ButtonPicture::CriticalIllness;
        illness.caption = "&Critical Illness";
    } else {
        // The button of the mode in force becomes the way back to single life, while the other one
        // keeps its design and leads directly to its own mode.
        if (context_.IsJoint) {
            joint.hint = "Enter Single Life Menu";
            colour_ = PanelColour::Blue;
            At(MenuButton::Client).picture = ButtonPicture::Joint;
            joint.picture = ButtonPicture::SingleLife;
            joint.caption = "&Single Life";
        } else {
            illness.hint = "Enter Single Life Menu";
            colour_ = PanelColour::Yellow;
            At(MenuButton::Client).picture = ButtonPicture::CriticalIllness;
            illness.picture = ButtonPicture::SingleLife;
            illness.caption = "&Single Life";
        }
        // Has to come before the layout below, where hidden buttons take up no room.
        for (MenuButton hidden : {MenuButton::LifeCompanyForms, MenuButton::Install, MenuButton::InstallMobile,
                                  MenuButton::BulletionsAndFileFinder})
            At(hidden).visible = false;
    }

    const bool icon = switches_.iconStyle;
    int position = 10;
    for (MenuButton id : Leading) position = AddMenuButton(At(id), position, icon, window);
    if (canadian_) {
        position = AddMenuButton(joint, position, icon, window);
        position = AddMenuButton(illness, position, icon, window);
    } else {
        // Without the return of premium data this button is hidden, and the position passes
        // through unchanged.
        position = AddMenuButton(At(MenuButton::ReturnOfPremium), position, icon, window);
    }
    for (MenuButton id : Trailing) position = AddMenuButton(At(id), position, icon, window);
    MenuButtonState& help = At(MenuButton::Help);
    MenuButtonState& close = At(MenuButton::bbClose);
    // AddMenuButton gives Help the full width; it is made narrower afterwards, so the full width
    // is needed to work back to its left edge.
    const int formerHelpWidth = icon ? IconButtonWidth : ListButtonWidth;
    position = AddMenuButton(help, position, icon, window);
    // The first eight buttons always show their hints.
    for (MenuButton id : Leading) At(id).showHint = true;

    // Close is placed 140 to the right of Help's left edge and then moved back by 55. With Help at
    // 500, Close goes to 640 and then 585, five beyond Help's end at 580. The window was sized
    // before the move, so it keeps the extra width.
    if (icon) {
        help.rect.width = 80;
        AddMenuButton(close, position - formerHelpWidth + 135, icon, window);
        close.rect.width = 80;
        close.rect.left -= 55;
    } else {
        // Help and Close share the last row. Close starts at 15 + 275 - 113 = 177 and ends at 290,
        // level with the right edge of the list buttons.
        help.rect.width = 113;
        close.rect = help.rect;
        close.rect.width = 113;
        close.rect.left = ListButtonLeft + ListButtonWidth - 113;
    }

    caption_ = Util::LocWhoami(context_);
    // While multi-user log-in is on, just the administrator may change it; when it is off, anyone
    // may turn it on.
    multiUserLoginEnabled_ = !multiUserLogin_ || record->Master;
    window.height = std::max(window.height, close.rect.top + 91);
    window_ = window;
}

// Turns a button's mode into the exact quoting mode, since joint life and critical illness each
// have several, and hands it to SwitchMode.
void MainMenuModel::ReInitializeEngine(SystemQuotes mode) {
    const QuotingModes& modes = context_.Modes;
    QuotingMode target = modes.Mode();
    switch (mode) {
        case SystemQuotes::SQSingleLife: target = QuotingMode::SingleLife; break;
        case SystemQuotes::SQJointLife: {
            const TInfoRec* record = Util::InfoRec();
            // The joint type last put into the record is used again, or '1' when there is no
            // record.
            target = QuotingModes::JointMode(record ? record->FirstToDie : '1');
            break;
        }
        // Goes back to the critical illness mode used last instead of a fixed one.
        case SystemQuotes::SQCILife: target = modes.LastCriticalIllness(); break;
        default: break;
    }
    SwitchMode(target);
}

namespace {

// The joint type is the settings record's: the engine builds its joint
// tables of it.
void PutJointType(char type) {
    // The type is held in two places, the record and the rating info, and both must agree before
    // the engine starts.
    TInfoRec* record = Util::InfoRec();
    if (!record) return;
    record->FirstToDie = type;
    RatingInfo rating{};
    // Read first so that putting it back changes the joint type and leaves the other ratings as
    // they were.
    Util::LocGetPutRatingInfo(false, rating);
    rating.Joint1st2Die = type;
    Util::LocGetPutRatingInfo(true, rating);
    Util::LocSaveInfoRec();
}

}  // namespace

// Switches in a fixed order: the windows give up their state, the engine restarts, flags and menu
// follow the mode now in force, and the windows are told last. The steps after the restart run for
// a refused switch too; the return value tells the two apart.
bool MainMenuModel::SwitchMode(QuotingMode target) {
    QuoteWindows* quote = subsystems_.quote;
    if (quote) {
        quote->HideAllBut('0');
        // What the windows hold of the mode they leave goes into the table first.
        quote->KeepModeState();
    }
    // A copy, because the table's current mode changes during the switch and both are compared
    // below.
    const QuotingModeState left = context_.Modes.Current();
    const bool switched = SwitchQuotingMode(context_, target, [this](const QuotingModeState& state) {
        // The joint type must be in the record before LocWinInit, which builds the joint tables
        // from it.
        if (state.family == ModeFamily::Joint) PutJointType(state.jointType);
        CallEngineDestructor(0);
        ++engineRestarts_;
        // This result tells SwitchQuotingMode whether the engine accepted the mode.
        return Util::LocWinInit(context_, state.engineCategory);
    });
    // A refused mode was reported by the engine; the program is wholly in
    // the mode the table is in now, its joint type put back with it.
    const QuotingModeState& now = context_.Modes.Current();
    // The marks were added by the engine's mode, not chosen by the agent, so they go when that
    // mode is left.
    if (left.engineAddsPlus && !now.engineAddsPlus) DropJointPlusMarks();
    Util::LocSetIsPrintFrench(context_.IsFrench);
    // Outside critical illness the category is reset to '0'.
    SetCI(now.family == ModeFamily::CriticalIllness ? now.engineCategory : '0');
    Util::LocGetNumberOfCompanies(true);
    // Skipped while the client window is being shown again, when a nested switch must not lay out
    // the menu under it.
    if (!clientFormOnShow_) SetUpMainMenu(window_);
    SetEngineJoint(context_.IsJoint);
    if (quote) {
        quote->ModeSwitched();
        quote->ForceComparisonResult();
        // The client window lays itself out again for one life or two.
        if ((now.family == ModeFamily::Joint) != (left.family == ModeFamily::Joint) && quote->ClientFormVisible() &&
            !clientFormOnShow_) {
            // The flag covers the call because showing the window can lead back into SwitchMode; a
            // nested call then does not show it a second time.
            clientFormOnShow_ = true;
            quote->ReshowClientForm();
            clientFormOnShow_ = false;
        }
        // The mode buttons start the family entered at annual premiums.
        if (now.family != left.family) quote->SetOptionCharacter('N');
    }
    return switched;
}

// Works as a toggle: from single life or critical illness it enters joint life, and from joint
// life it returns to single life.
void MainMenuModel::JointLifePressed() {
    ReInitializeEngine(context_.IsJoint == 0 ? SystemQuotes::SQJointLife : SystemQuotes::SQSingleLife);
}

void MainMenuModel::CriticalIllnessPressed() {
    ReInitializeEngine(context_.IsCI == 0 ? SystemQuotes::SQCILife : SystemQuotes::SQSingleLife);
}

void MainMenuModel::ToggleIconStyle() {
    switches_.iconStyle = !switches_.iconStyle;
    // Starts from a tiny window, since the two styles have opposite shapes and the old size would
    // otherwise remain as a minimum.
    SetUpMainMenu({10, 10});
}

// Saved at once; fontSize_ takes the new value at the next SetUpMainMenu.
void MainMenuModel::ToggleSmallFonts() {
    context_.SmallFonts = !context_.SmallFonts;
    Util::SavePrmBool(context_, -1, Util::pnSMALLFONTS, context_.SmallFonts);
}

void MainMenuModel::ToggleProductListOnTop() {
    productListOnTop_ = !productListOnTop_;
    // The Pick 12 window may be absent; the setting is saved either way.
    if (Pick12Windows* pick12 = subsystems_.pick12) pick12->SetProductListOnTop(productListOnTop_);
    Util::SavePrmBool(context_, 3, Util::P5HEADER, productListOnTop_);
}

void MainMenuModel::ToggleAllowMultipleSingleProducts() {
    switches_.allowMultipleSingleProducts = !switches_.allowMultipleSingleProducts;
    SetUpMainMenu(window_);
}

void MainMenuModel::ToggleFrench() {
    french_ = !french_;
    context_.IsFrench = french_ ? -1 : 0;
    Util::SavePrmBool(context_, -1, Util::FRENCH_PRINTOUTS, french_);
    Util::LocSetIsPrintFrench(context_.IsFrench);
    // The comparison's result was made for the other language and has to be produced again.
    if (QuoteWindows* quote = subsystems_.quote) quote->ForceComparisonResult();
}

// Returns false when there is no record to change, otherwise true for both directions.
bool MainMenuModel::ToggleMultiUserLogin() {
    TInfoRec* record = Util::InfoRec();
    if (!record) return false;
    record->Network = record->Network ? 0 : 1;
    Util::LocSaveInfoRec();
    // Turning it off also takes the present user out of the log, and the record is saved again
    // after that.
    if (record->Network == 0) {
        LogOff();
        Util::LocSaveInfoRec();
    }
    return true;
}

// Returns true once the settings are reset. A "no", or no prompter to ask with, leaves everything
// as it is.
bool MainMenuModel::ResetDefaults(bool pick12Only) {
    Prompter* prompter = services_.prompter;
    const char* question = pick12Only ? "Warning! This will reset all Pick 12 Policy Analysis settings to factory "
                                        "defaults. Do you wish to continue?"
                                      : "Warning! This will reset all settings to factory defaults. Do you wish to "
                                        "continue?";
    if (!prompter || !prompter->AskYesNo("Reset Defaults", question)) return false;

    MenuSetup();
    if (TInfoRec* record = Util::InfoRec()) {
        record->IncLicence = false;
        Util::LocSaveInfoRec();
    }
    FrameFiles::Delete("Morva.ini");

    if (pick12Only) {
        // The main settings are untouched here, and DelIni stays as it was so that they are still
        // saved on closing.
        FrameFiles::Delete(context_.Pick12IniFile);
    } else {
        SetResetIniFlag();
        FrameFiles::Delete(context_.IniFile);
        FrameFiles::CreateEmpty(context_.IniFile);
        FrameFiles::Delete(context_.IniFile);
        FrameFiles::CreateEmpty("email.tmp");
        // From now on SaveLayout writes nothing, which would bring the old settings back, and
        // Destroy removes the file once more.
        context_.DelIni = true;
    }
    return true;
}

// Keys must match those Create reads. The product list switch is not among them, as its toggle
// saves it at once.
void MainMenuModel::SaveSwitches(IniFile& ini) const {
    ini.WriteBool(MainMenuSection, "Icon Style", switches_.iconStyle);
    ini.WriteBool(MainMenuSection, "TouchKeyboard", switches_.touchKeyboard);
    ini.WriteBool(MainMenuSection, "Allow MSPD", switches_.allowMultipleSingleProducts);
    ini.WriteBool(MainMenuSection, "First Time Shown", switches_.firstTime);
    ini.WriteBool(MainMenuSection, "First Time VP", switches_.firstVP);
    ini.WriteBool(MainMenuSection, "Enable Downloading", switches_.enableDownloading);
}

void MainMenuModel::SaveLayout(const FormGeometry& geometry, bool visible) {
    // Nothing is saved once closing has begun, for a window that is not visible, or after a reset.
    if (GetClosingFlag() != 0 || !visible || context_.DelIni) return;
    ::IniFile ini(context_.IniFile);
    ::IniFile::Batch batch(ini);
    Util::SaveFormLayout(FormSection, geometry, false, ini);
    SaveSwitches(ini);
}

// May be called more than once: the closing flag lets the saving and logging off run the first
// time only.
void MainMenuModel::Close(const FormGeometry& geometry, bool visible, const std::function<void()>& pump) {
    const FrameSubsystems& subsystems = subsystems_;
    if (GetClosingFlag() == 0) {
        if (subsystems.pick12) subsystems.pick12->ClosePick12();
        if (const TInfoRec* record = Util::InfoRec(); record && record->Network != 0) LogOff();
        if (subsystems.health) subsystems.health->LoadSaveHealthIni(false);
        // Has to run before SetClosingFlag below, because SaveLayout does nothing once the flag is
        // set.
        SaveLayout(geometry, visible);
        // The program ends in the mode: the next run starts in single life,
        // which must not read the joint quotes' Plus marks as the agent's.
        if (context_.Modes.Current().engineAddsPlus) DropJointPlusMarks();
    }
    // Set before the wait for a running comparison; pump keeps events going meanwhile, and without
    // a pump there is no wait. The engine is taken down afterwards, when the comparison no longer
    // uses it.
    SetClosingFlag(-1);
    while (pump && subsystems.quote && subsystems.quote->ComparisonBusy()) pump();
    CallEngineDestructor(-1);
}

void MainMenuModel::Destroy() {
    // Removes what may have been written to the file between the reset and the end.
    if (context_.DelIni) FrameFiles::Delete(context_.IniFile);
}

// Does one round of timer work and returns the milliseconds until the next: 50 while the client
// window is visible, otherwise 300.
int MainMenuModel::Tick() {
    // A message box below runs events, so the timer can fire again inside this call; such a nested
    // tick does nothing.
    if (timerBusy_) return 300;
    timerBusy_ = true;
    int interval = 300;
    const FrameSubsystems& subsystems = subsystems_;
    // Notices wait until the client window exists, which is why Show just sets flags for them.
    if (subsystems.quote && subsystems.quote->ClientFormExists()) {
        interval = subsystems.quote->ClientFormVisible() ? 50 : 300;
        Prompter* prompter = services_.prompter;
        if (showMidMonth_) {
            // Each flag is cleared before its notice is shown, so it appears once even if the
            // notice cannot be delivered.
            showMidMonth_ = false;
            if (services_.opener) services_.opener->open(NativePath("MIDMONTH.TXT"));
        }
        if (remindSdCard_) {
            remindSdCard_ = false;
            if (prompter) prompter->Message(Util::ApplicationTitle, "Reminder: Update your PDA's SDcard");
        }
        if (remindFlash_) {
            remindFlash_ = false;
            if (prompter)
                prompter->Message(Util::ApplicationTitle,
                                  "Reminder: Update your Flash Drive so your Mobile Vellomark is up to date");
        }
        subsystems.quote->CallFromTimer();
    }
    // Checked on every round, even when there is no client window yet.
    if (subsystems.pick12) subsystems.pick12->CheckForQuickExit();
    if (subsystems.quote) subsystems.quote->CheckForQuickExit();
    timerBusy_ = false;
    return interval;
}

// True for the first caller only; SaveSwitches stores the cleared switch, so later runs get false
// as well.
bool MainMenuModel::TakeFirstTime() {
    if (!switches_.firstTime) return false;
    switches_.firstTime = false;
    return true;
}
