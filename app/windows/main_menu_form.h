#pragma once
// The main window: a column (or, in icon style, a row) of large buttons on a
// panel coloured by the quoting mode, and the menu bar. Behaviour lives in
// MainMenuModel; this class builds the controls and shows what it says.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/windows/document_chooser.h"
#include "app/core/main_menu_model.h"
#include "app/core/menu_dispatch.h"
#include "app/core/start_up_pass.h"
#include "app/core/update_actions.h"
#include "frame/widgets/main_window_host.h"
#include "platform/ini_file.h"
#include "updates/core/update_hooks.h"

class QAction;
class QDialog;
class QMenu;
class TFirstTimeEmailForm;
class QPushButton;
class QTimer;
class QWidget;
class TAboutBox;
class TAddressInfoForm;
class TCatListForm;
class FormsWindows;
struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;

class TMainMenuForm : public QMainWindow,
                      public MenuHost,
                      public StartUpHost,
                      public UpdateWindowHost,
                      public MainWindowHost {
    Q_OBJECT
public:
    // The window enters itself in subsystems and updates as the main window
    // and leaves them when it goes; forms holds the forms library and the
    // company information window it opens.
    TMainMenuForm(ProgramContext& context, const FrameServices& services, FrameSubsystems& subsystems,
                  UpdateHooks& updates, FormsWindows& forms, QWidget* parent = nullptr);
    ~TMainMenuForm() override;

    MainMenuModel& Model() { return model_; }
    QPushButton* Button(MenuButton id) const { return buttons_[static_cast<int>(id)]; }
    QWidget* Panel() const { return panel_; }
    QAction* Action(const char* caption) const;

    // Every visible button gets the enabled state (around modal windows).
    void EnableDisableAllVisible(bool enabled) override;
    MenuDispatch& Dispatch() { return dispatch_; }
    StartUpPass& StartUp() { return startUp_; }
    // The pop-up menus: product database, bulletins and files, help.
    QMenu* ProductDatabaseMenu() const { return productMenu_; }
    QMenu* BulletinsMenu() const { return bulletinsMenu_; }
    QMenu* HelpMenu() const { return helpMenu_; }
    // "Show PDF File" and "Show Text File" ask this (tests answer for the user).
    void SetDocumentChooser(DocumentChooser* chooser) { fileChooser_ = chooser; }
    // The key handling of the window and its buttons: true when the key was a choice.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The window's dialogs, each made on first use and gone with the window.
    TAboutBox& AboutBox();
    TAddressInfoForm& AddressInfoForm();
    // Null when it cannot be made.
    TCatListForm* CatListForm();

    // MenuHost
    void PopUpProductDatabaseMenu() override;
    void PopUpBulletinsMenu() override;
    // StartUpHost
    bool RunLoginDialog(const std::vector<std::string>& arguments, std::string& mainCaption) override;
    void SetCaption(const std::string& caption) override;
    void ReCreate() override;
    bool EnabledAndVisible() const override;
    void TakeFocus() override;
    void DisableUpdateControls() override;
    void AskFirstTimeEmail(std::function<void(int)> answered) override;
    void EndProgram() override;
    // UpdateWindowHost
    void EnableGetUpdateMenu(bool enabled, char kind) override;
    void SetWindowEnabled(bool enabled) override { setEnabled(enabled); }
    void CloseMainWindow() override { close(); }
    void Terminate() override;
    void ProcessEvents(int milliseconds) override;
    // MainWindowHost
    QWidget* Window() override { return this; }
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers) override { return FormKeyDown(key, modifiers); }
    void ServeStoredChoice() override { dispatch_.MainMenuRelay(); }
    bool Enabled() const override { return isEnabled(); }
    bool SwitchMode(QuotingMode mode) override;
    bool AllowMultipleSingleProducts() const override;
    void SupportMail(const std::string& text) override;
    // Applies the model's look: captions, hints, pictures, colours, layout.
    void ShowModel();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void ButtonClicked(MenuButton id);
    void Modal(const std::function<void()>& body);
    void FormResize();
    FormGeometry CurrentGeometry() const;
    void Tick();
    void BuildPopUpMenus();
    // After a modal window: the buttons as the model has them.
    void RestoreButtons();
    // The idle handler: the start-up pass once the message loop is free.
    void DoIt();
    void PopUp(QMenu* menu, QPushButton* below);
    void ShowFileDialog(int filter);
    void OpenDocument(const std::string& path);
    // The update items of the options and product database menus as the update state has them.
    void ShowUpdateItems();
    void ShowCompanyForms();
    void OpenModal(QDialog* dialog);

    ProgramContext& context_;
    const FrameServices& services_;
    FrameSubsystems& subsystems_;
    UpdateHooks& updates_;
    FormsWindows& forms_;
    MainMenuModel model_{context_, services_, subsystems_, updates_.menu};
    MenuDispatch dispatch_{*this, model_, context_, services_, subsystems_, updates_};
    StartUpPass startUp_{*this, context_, services_, subsystems_, updates_};
    // Children of the window, so they go with it.
    TAboutBox* aboutBox_ = nullptr;
    TAddressInfoForm* addressInfo_ = nullptr;
    // A window of its own, not a child.
    std::unique_ptr<TCatListForm> catList_;
    QMenu* productMenu_ = nullptr;
    QMenu* bulletinsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* stateCodes_ = nullptr;
    QtDocumentChooser ownChooser_;
    DocumentChooser* fileChooser_ = &ownChooser_;
    QWidget* panel_ = nullptr;
    std::array<QPushButton*, MenuButtonCount> buttons_{};
    QTimer* timer_ = nullptr;
    QAction* iconStyle_ = nullptr;
    QAction* smallFonts_ = nullptr;
    QAction* touchKeyboard_ = nullptr;
    QAction* productListOnTop_ = nullptr;
    QAction* allowMultiple_ = nullptr;
    QAction* multiUser_ = nullptr;
    QAction* french_ = nullptr;
    QAction* autoDownload_ = nullptr;
    QAction* midMonthDays_ = nullptr;
    QAction* findDownloaded_ = nullptr;
    bool shownOnce_ = false;
    bool applying_ = false;
    // Closing the program is one action of the agent, however many windows
    // save their layouts meanwhile: a settings file that cannot be saved is
    // named once.
    std::optional<IniFile::Action> closing_;
};
