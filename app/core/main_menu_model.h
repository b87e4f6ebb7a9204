#pragma once
// The behaviour of the main window, without widgets: its buttons' captions,
// hints, pictures, visibility and geometry in list and icon style, the look
// of each quoting mode, the switch between modes (which restarts the engine),
// the options menu, the reset of all defaults, the layout and switches kept
// in the program ini, and the periodic tick. TMainMenuForm shows what it says.

#include <array>
#include <functional>
#include <string>

#include "frame/core/form_layout.h"
#include "frame/core/quoting_modes.h"

class IniFile;
struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;
class UpdateMenuModel;

enum class SystemQuotes { SQSingleLife, SQJointLife, SQCILife, SQNoChange };

enum class MenuButton {
    Client,
    SingleZEB,
    MultiZEB,
    List,
    Pick5,
    IACA,
    IFCA,
    RIA,
    JointLife,
    CIButton,
    ReturnOfPremium,
    LifeCompanyForms,
    BulletionsAndFileFinder,
    InstallMobile,
    Install,
    Help,
    bbClose,
};
inline constexpr int MenuButtonCount = 17;

// The picture a button shows: its own, or one of the three mode pictures.
enum class ButtonPicture { Own, SingleLife, Joint, CriticalIllness };
enum class PanelColour { Red, Blue, Yellow };

// Every button's picture strip is this wide and holds this many pictures
// (normal and disabled), so an icon-style button is 24 + 12 wide.
inline constexpr int PictureStripWidth = 48;
inline constexpr int PicturesPerStrip = 2;

struct ButtonRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct MenuButtonState {
    std::string name;
    std::string caption;
    std::string hint;
    bool showHint = false;
    bool visible = true;
    bool enabled = true;
    ButtonPicture picture = ButtonPicture::Own;
    ButtonRect rect;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Lays one button out at position and grows the window to hold it. Returns
// the next position; an invisible button leaves it unchanged.
int AddMenuButton(MenuButtonState& button, int position, bool iconStyle, WindowSize& window);

// "Main Menu" keys of the program ini.
struct MainMenuSwitches {
    bool iconStyle = false;
    bool touchKeyboard = false;
    bool allowMultipleSingleProducts = false;
    bool firstTime = true;
    bool firstVP = true;
    bool enableDownloading = true;
};

class MainMenuModel {
public:
    // The model reads and switches the program's mode and switches in context.
    MainMenuModel(ProgramContext& context, const FrameServices& services, const FrameSubsystems& subsystems,
                  UpdateMenuModel& updateMenu);

    // The creation step; designed is the window's own geometry. Returns the
    // geometry to show the window with.
    FormGeometry Create(const FormGeometry& designed);
    // The show step.
    void Show();
    // Rebuilds captions, pictures, colours, visibility and layout; window is
    // the window's size now and grows to hold the buttons.
    void SetUpMainMenu(WindowSize window);

    // The quoting mode switch; the JointLife and CIButton buttons toggle.
    // Joint life enters the settings record's joint type, critical illness
    // the choice last used; SQNoChange starts the mode again.
    void ReInitializeEngine(SystemQuotes mode);
    // One transition of the mode table, whole: a mode whose data set cannot
    // be read leaves the program in the mode it was in (false then). The
    // windows keep what they hold of the mode left, then read the new one.
    bool SwitchMode(QuotingMode target);
    void JointLifePressed();
    void CriticalIllnessPressed();

    // Options menu. Those returning a Boolean return true when the window
    // must close.
    void ToggleIconStyle();
    void ToggleSmallFonts();
    void ToggleProductListOnTop();
    void ToggleAllowMultipleSingleProducts();
    void ToggleFrench();
    bool ToggleMultiUserLogin();
    // "Enable automatic downloading from Internet", applied to the update items.
    void ToggleEnableDownloading();
    // The interval item's caption after a new interval was stored.
    void SetDaysCheck(int days);
    bool ResetDefaults(bool pick12Only);

    // Layout saving: the window's geometry and the six "Main Menu" keys,
    // unless the program ini is switched off or the program is closing.
    void SaveLayout(const FormGeometry& geometry, bool visible);
    // The closing step; geometry as in SaveLayout. While a comparison is still
    // looking up, pump keeps the windows going before the engine goes.
    void Close(const FormGeometry& geometry, bool visible, const std::function<void()>& pump = {});
    // The destruction step: the program ini goes when it was switched off.
    void Destroy();
    // The periodic tick; returns the next interval in milliseconds.
    int Tick();
    // True once: the "First Time Shown" switch, cleared by the call.
    bool TakeFirstTime();

    const std::array<MenuButtonState, MenuButtonCount>& Buttons() const { return buttons_; }
    const MenuButtonState& Button(MenuButton id) const { return buttons_[static_cast<int>(id)]; }
    PanelColour Colour() const { return colour_; }
    int ButtonFontSize() const { return fontSize_; }
    WindowSize Window() const { return window_; }
    const std::string& Caption() const { return caption_; }
    const MainMenuSwitches& Switches() const { return switches_; }
    // Whether the machine has a touch screen: the touch keyboard item is
    // usable only then (Util::GetTouchCapabilities gives tcIntTouch).
    void SetTouchScreen(bool touch) { touchScreen_ = touch; }
    bool TouchScreen() const { return touchScreen_; }
    void ToggleTouchKeyboard() { switches_.touchKeyboard = touchScreen_ && !switches_.touchKeyboard; }
    bool Canadian() const { return canadian_; }
    bool French() const { return french_; }
    bool SmallFonts() const;
    bool ProductListOnTop() const { return productListOnTop_; }
    bool MultiUserLogin() const { return multiUserLogin_; }
    bool MultiUserLoginEnabled() const { return multiUserLoginEnabled_; }
    bool MidMonthItemVisible() const { return midMonthItemVisible_; }
    const std::string& DaysCheckCaption() const { return daysCheckCaption_; }
    const std::string& WebSiteText() const { return webSiteText_; }
    // The mode now: single, joint or critical illness.
    SystemQuotes Mode() const;
    // The number of engine restarts by mode switches (for tests).
    int EngineRestarts() const { return engineRestarts_; }

private:
    void MenuSetup();
    void ApplyEnableDownloading();
    void MigrateAgencyAndAgent(const IniFile& ini);
    void SaveSwitches(IniFile& ini) const;
    MenuButtonState& At(MenuButton id) { return buttons_[static_cast<int>(id)]; }

    ProgramContext& context_;
    const FrameServices& services_;
    const FrameSubsystems& subsystems_;
    UpdateMenuModel& updateMenu_;
    std::array<MenuButtonState, MenuButtonCount> buttons_;
    MainMenuSwitches switches_;
    PanelColour colour_ = PanelColour::Red;
    int fontSize_ = 10;
    WindowSize window_;
    std::string caption_;
    bool canadian_ = false;
    bool touchScreen_ = false;
    bool french_ = false;
    bool productListOnTop_ = true;
    bool multiUserLogin_ = false;
    bool multiUserLoginEnabled_ = true;
    bool midMonthItemVisible_ = false;
    std::string daysCheckCaption_;
    std::string webSiteText_;
    bool clientFormOnShow_ = false;
    bool timerBusy_ = false;
    bool showMidMonth_ = false;
    bool remindSdCard_ = false;
    bool remindFlash_ = false;
    int engineRestarts_ = 0;
};
