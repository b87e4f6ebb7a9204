/*
 * Input reaches the main window as button clicks, keys and menu items. Clicks and keys mostly
 * become one-character choices for dispatch_, while the option items change model_ and ShowModel
 * then copies its state back onto the controls. ShowModel needs the actions that BuildMenus
 * creates, so the constructor builds the menus first. Start-up work is posted to the event loop
 * instead of running in the constructor, and a self-restarting timer drives the model's ticks.
 * While applying_ is set, moves and resizes made by the code itself are not saved as the user's
 * layout; a closing flag other than zero stops ticks, posted start-up passes and layout saves.
 */
#include "app/windows/main_menu_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenu>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <new>

#include "app/windows/about_box_form.h"
#include "app/windows/address_info_form.h"
#include "app/windows/button_pictures.h"
#include "app/windows/cat_list_form.h"
#include "forms/windows/company_forms_form.h"
#include "forms/windows/forms_windows.h"
#include "forms/windows/company_info_form.h"
#include "app/windows/first_time_email_form.h"
#include "app/windows/login_dialog.h"
#include "app/core/shortcuts.h"
#include "frame/widgets/shown_text.h"
#include "updates/core/update_hooks.h"
#include "updates/core/update_menu_model.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/desktop_opener.h"
#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/subsystems/calculator_windows.h"
#include "frame/subsystems/pick12_windows.h"
#include "frame/subsystems/printing_services.h"
#include "frame/subsystems/quote_windows.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/touch_capabilities.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"

namespace {

// A value other than Blue or Yellow falls to the default and gives the red panel, so a newly added
// colour shows red until it has a case here.
QColor PanelColourOf(PanelColour colour) {
    switch (colour) {
        case PanelColour::Blue: return QColor(30, 60, 170);
        case PanelColour::Yellow: return QColor(240, 205, 40);
        default: return QColor(185, 25, 25);
    }
}

}  // namespace

// The references are bound before model_, dispatch_ and startUp_ are built, because those members
// take them in their default initialisers; the declaration order in the class must keep it so. The
// window enters itself as main window first and as update host last, when its controls exist.
TMainMenuForm::TMainMenuForm(ProgramContext& context, const FrameServices& services, FrameSubsystems& subsystems,
                             UpdateHooks& updates, FormsWindows& forms, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      services_(services),
      subsystems_(subsystems),
      updates_(updates),
      forms_(forms) {
    subsystems_.mainWindow = this;
    Util::NoteMainWindow(this);
    setObjectName("MainMenuForm");
    setWindowTitle(Util::ApplicationTitle);
    panel_ = new QWidget(this);
    panel_->setObjectName("Panel");
    panel_->setAutoFillBackground(true);
    setCentralWidget(panel_);
    for (int i = 0; i < MenuButtonCount; ++i) {
        const MenuButton id = static_cast<MenuButton>(i);
        auto* button = new QPushButton(panel_);
        button->setObjectName(QString::fromStdString(model_.Button(id).name));
        button->setIconSize(QSize(PictureStripWidth / PicturesPerStrip, PictureStripWidth / PicturesPerStrip));
        // id is captured by value, so each button keeps its own number after the loop has moved
        // on.
        connect(button, &QPushButton::clicked, this, [this, id] { ButtonClicked(id); });
        button->installEventFilter(this);
        buttons_[i] = button;
    }
    BuildMenus();

    model_.SetTouchScreen(Util::GetTouchCapabilities().Has(Util::tcIntTouch));
    // The numbers are the starting geometry handed to the model, position 0, 0 and size 304 by
    // 455, not maximized. What the model returns is what gets applied.
    const FormGeometry geometry = model_.Create({0, 0, 304, 455, false});
    applying_ = true;
    move(geometry.left, geometry.top);
    resize(geometry.width, geometry.height);
    applying_ = false;
    ShowModel();
    // Maximizing comes after move and resize, so the window has a normal size to go back to when
    // the user restores it.
    if (geometry.maximized) setWindowState(windowState() | Qt::WindowMaximized);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &TMainMenuForm::Tick);
    // The first tick comes after one millisecond of event loop; later delays come from the model,
    // in Tick.
    timer_->start(1);
    updates_.host = this;
    DoIt();
}

TMainMenuForm::~TMainMenuForm() {
    // Each registration is cleared only if it still names this window, so a window that has
    // entered itself since is not thrown out.
    if (updates_.host == this) updates_.host = nullptr;
    if (subsystems_.mainWindow == this) subsystems_.mainWindow = nullptr;
    if (Util::MainWindow() == this) Util::NoteMainWindow(nullptr);
}

TAboutBox& TMainMenuForm::AboutBox() {
    // Made on the first call and kept, so later calls return the same box with whatever state it
    // holds. Having this window as parent, it is deleted along with it.
    if (!aboutBox_) aboutBox_ = new TAboutBox(context_, services_, this);
    return *aboutBox_;
}

TAddressInfoForm& TMainMenuForm::AddressInfoForm() {
    if (!addressInfo_) addressInfo_ = new TAddressInfoForm(context_, this);
    return *addressInfo_;
}

// Only running out of memory turns into null; other exceptions pass to the caller. After such a
// failure catList_ is still empty, so the next call tries again.
TCatListForm* TMainMenuForm::CatListForm() {
    if (!catList_) {
        try {
            catList_ = std::make_unique<TCatListForm>(services_.prompter);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return catList_.get();
}

// The controls are refreshed whether or not the model accepted the mode; the result only tells the
// caller which it was.
bool TMainMenuForm::SwitchMode(QuotingMode mode) {
    const bool switched = model_.SwitchMode(mode);
    ShowModel();
    return switched;
}

bool TMainMenuForm::AllowMultipleSingleProducts() const { return model_.Switches().allowMultipleSingleProducts; }

void TMainMenuForm::SupportMail(const std::string& text) {
    AboutBox().AboutsEmailWemb(text);
}

// Switches the window between normal use and a locked state. Locking greys the menu bar's top
// entries and every button, hidden ones included, and hides the client form; unlocking goes
// through RestoreButtons, so a button the model keeps disabled does not come alive. The update
// items are shown last, from the state set in the first step.
void TMainMenuForm::EnableGetUpdateMenu(bool enabled, char kind) {
    updates_.menu.EnableGetUpdateMenu(enabled, kind);
    QuoteWindows* quote = subsystems_.quote;
    if (enabled) {
        if (quote) quote->ShowClientForm();
    } else {
        dispatch_.HideAllBut('?');
        if (quote) quote->HideClientForm();
    }
    for (QAction* action : menuBar()->actions()) action->setEnabled(enabled);
    if (enabled)
        RestoreButtons();
    else
        for (QPushButton* button : buttons_) button->setEnabled(false);
    ShowUpdateItems();
}

void TMainMenuForm::Terminate() { QCoreApplication::quit(); }

// Zero or less handles the events now waiting and returns. A positive time keeps a local loop
// running for that long, so slots of this window can run before the call returns, and callers must
// expect its state to have changed.
void TMainMenuForm::ProcessEvents(int milliseconds) {
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // Waits the whole time with the events running, rather than spinning.
    QEventLoop loop;
    // The timer is armed before exec() because exec() does not return until quit is called.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Copies the update state onto three menu items. The interval item shows if either the main menu
// model or the update menu asks for it; it is hidden only when both say no.
void TMainMenuForm::ShowUpdateItems() {
    const UpdateMenuModel& updates = updates_.menu;
    autoDownload_->setChecked(updates.AutoDownload());
    const UpdateItemState& interval = updates.Item(UpdateItem::Interval);
    midMonthDays_->setText(Shown(model_.DaysCheckCaption()));
    midMonthDays_->setVisible(model_.MidMonthItemVisible() || interval.visible);
    findDownloaded_->setEnabled(updates.Item(UpdateItem::FindDownloaded).enabled);
}

void TMainMenuForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activated: a companion program still running comes forward.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && updates_.showActive)
        updates_.showActive();
}

// A zero timer fires only once control is back in an event loop, so the caller finishes first. The
// closing flag is read when the pass is due, not when it is posted, and having this as context
// drops the call if the window is gone by then.
void TMainMenuForm::DoIt() {
    QTimer::singleShot(0, this, [this] {
        if (GetClosingFlag() == 0) startUp_.FormPaint();
    });
}

// The command line is applied before the dialog runs, so it can affect what the dialog shows.
// mainCaption is overwritten even when the user cancels; callers tell the two cases apart by the
// result.
bool TMainMenuForm::RunLoginDialog(const std::vector<std::string>& arguments, std::string& mainCaption) {
    Tlogin_dlg dialog(context_, services_.prompter, this);
    dialog.Model().ApplyLoginCommandLine(arguments);
    const bool ok = dialog.exec() == QDialog::Accepted;
    mainCaption = dialog.Model().mainCaption;
    return ok;
}

void TMainMenuForm::SetCaption(const std::string& caption) { setWindowTitle(Shown(caption)); }

// Lays the window out again from the model, offering the present geometry where the constructor
// offers fixed numbers. It ends by posting another start-up pass, so that pass runs again after
// each call.
void TMainMenuForm::ReCreate() {
    const FormGeometry geometry = model_.Create(CurrentGeometry());
    // The window may have been shown already, so the move alone would otherwise make FormResize
    // save the new position with the old size.
    applying_ = true;
    move(geometry.left, geometry.top);
    resize(geometry.width, geometry.height);
    applying_ = false;
    ShowModel();
    DoIt();
}

bool TMainMenuForm::EnabledAndVisible() const { return isEnabled() && isVisible(); }

void TMainMenuForm::TakeFocus() {
    activateWindow();
    raise();
}

void TMainMenuForm::DisableUpdateControls() {
    Button(MenuButton::Install)->setEnabled(false);
    Button(MenuButton::InstallMobile)->setEnabled(false);
    if (midMonthDays_->isVisible()) midMonthDays_->setEnabled(false);
}

// Returns while the form is still open, so the caller must carry on from answered and not from the
// next statement. answered is copied into the slot because the caller's own object may be gone by
// then.
void TMainMenuForm::AskFirstTimeEmail(std::function<void(int)> answered) {
    // Modal without a nested loop: the answer is stored when the user gives it.
    auto* form = new TFirstTimeEmailForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    EnableDisableAllVisible(false);
    // The buttons come back before answered runs, so anything it disables or opens is not undone
    // by the restore. The form still exists here, as Qt puts off the deletion asked for by
    // WA_DeleteOnClose until after this signal.
    connect(form, &QDialog::finished, this, [this, form, answered] {
        RestoreButtons();
        answered(form->Choice());
    });
    form->open();
    form->activateWindow();
}

// The flag goes up before close(), so closeEvent does not call the companion program forward and
// no further layout is saved by FormResize. exit(0) then makes the event loop return 0.
void TMainMenuForm::EndProgram() {
    SetClosingFlag(-1);
    close();
    QCoreApplication::exit(0);
}

// Compares the whole text, ampersands included: "E&xit" finds the item, "Exit" does not. The
// search covers the pop-up menus too, and the state code item must be asked for by the caption it
// has at the moment. Null when nothing matches.
QAction* TMainMenuForm::Action(const char* caption) const {
    for (QAction* action : findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

// The option items connect to triggered, which Qt emits for a user's choice but not for
// setChecked(). ShowModel can therefore set the check marks without running the toggles again.
void TMainMenuForm::BuildMenus() {
    QMenu* options = menuBar()->addMenu("&Options");
    auto checkable = [options](const char* caption) {
        QAction* action = options->addAction(caption);
        action->setCheckable(true);
        return action;
    };
    iconStyle_ = checkable("Icon Style Main Menu");
    // ShowModel only ever enlarges the window, so it is shrunk first; otherwise a window 400 wide
    // would stay 400 when the new layout needs 200. The shrinking is not saved, and FormResize at
    // the end stores the final size.
    connect(iconStyle_, &QAction::triggered, this, [this] {
        applying_ = true;
        resize(10, 10);
        applying_ = false;
        model_.ToggleIconStyle();
        ShowModel();
        FormResize();
    });
    smallFonts_ = checkable("Small Font Size");
    connect(smallFonts_, &QAction::triggered, this, [this] { model_.ToggleSmallFonts(); });
    touchKeyboard_ = checkable("Enable Vellomark Touch Keyboard (Touch Screen only)");
    connect(touchKeyboard_, &QAction::triggered, this, [this] { model_.ToggleTouchKeyboard(); });
    productListOnTop_ = checkable("Pick 12 Product List always on top");
    connect(productListOnTop_, &QAction::triggered, this, [this] { model_.ToggleProductListOnTop(); });
    allowMultiple_ = checkable("Allow Multiple Single Product Display");
    connect(allowMultiple_, &QAction::triggered, this, [this] {
        model_.ToggleAllowMultipleSingleProducts();
        ShowModel();
    });
    options->addSeparator();
    connect(options->addAction("Reset Defaults"), &QAction::triggered, this, [this] {
        // True from the model means the window must close, and closeEvent then ends the program.
        // False leaves everything running.
        if (model_.ResetDefaults(false)) close();
    });
    connect(options->addAction("Reset Pick12 Styles"), &QAction::triggered, this, [this] {
        if (model_.ResetDefaults(true)) close();
    });
    options->addSeparator();
    multiUser_ = checkable("Multi User Login");
    connect(multiUser_, &QAction::triggered, this, [this] {
        // A trigger that arrives while the window is hidden is ignored, so the setting cannot
        // close a window that is not on screen.
        if (!isVisible()) return;
        if (model_.ToggleMultiUserLogin()) close();
    });
    connect(options->addAction("PDF / EMail Options"), &QAction::triggered, this, [this] {
        Modal([this] {
            if (PrintingServices* printing = subsystems_.printing) printing->ShowPdfOptions();
        });
    });
    connect(options->addAction("Licensee Address/Info"), &QAction::triggered, this,
            [this] { Modal([this] { AddressInfoForm().exec(); }); });
    connect(options->addAction("Create Desktop Shortcut"), &QAction::triggered, this, [this] {
        // Success gives no message. A failure is reported only when there is a prompter to show
        // it.
        if (Util::SaveShortCut("")) return;
        if (Prompter* prompter = services_.prompter)
            prompter->Error(Util::ApplicationTitle,
                            "The desktop shortcut could not be written into the folder " + Util::DesktopFolder() + ".");
    });
    french_ = checkable("French on Printouts");
    connect(french_, &QAction::triggered, this, [this] { model_.ToggleFrench(); });
    options->addSeparator();
    autoDownload_ = checkable("Enable automatic downloading from Internet");
    connect(autoDownload_, &QAction::triggered, this, [this] {
        model_.ToggleEnableDownloading();
        // Qt has already flipped the check mark by itself; this sets it again from the update
        // state, so the menu shows what was really stored.
        ShowUpdateItems();
    });
    midMonthDays_ = options->addAction("Number of days between midmonth checks");
    midMonthDays_->setObjectName("Numberofdaysbetweenmidmonthchecks1");
    connect(midMonthDays_, &QAction::triggered, this, [this] {
        const UpdateHooks& updates = updates_;
        // Without a chooser the value is -1, which counts as a cancelled choice and changes
        // nothing. Zero is not a cancel: it goes on to SetDaysCheck.
        const int days = updates.chooseInterval ? updates.chooseInterval() : -1;
        if (days < 0) return;
        model_.SetDaysCheck(days);
        ShowUpdateItems();
    });
    options->addSeparator();
    connect(options->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);

    // This also creates findDownloaded_, which ShowUpdateItems uses unchecked, so it has to run
    // before the first ShowModel.
    BuildPopUpMenus();
    QAction* help = menuBar()->addAction("&Help");
    connect(help, &QAction::triggered, this, [this] {
        // Help is a plain action with no menu attached, so its menu is opened by hand: at the
        // mouse's x and 45 pixels below the window's top edge. A window at y 100 gives 145.
        helpMenu_->popup(QPoint(QCursor::pos().x(), y() + 45));
    });
    // The company forms library comes with its own window.
    connect(menuBar()->addAction("Forms"), &QAction::triggered, this, [this] { ShowCompanyForms(); });
}

// Builds the three menus that open from buttons or from Help. They are children of the window but
// not attached to the menu bar, so locking the bar's entries does not by itself disable their
// items.
void TMainMenuForm::BuildPopUpMenus() {
    productMenu_ = new QMenu(this);
    productMenu_->setObjectName("ProductDatabaseMenu");
    auto list = [this](const char* caption, TListAction action) {
        QAction* item = productMenu_->addAction(caption);
        connect(item, &QAction::triggered, this, [this, item, action] {
            // The text is read when the item is chosen, not when it is built, since the state code
            // item is renamed each time the menu opens.
            dispatch_.WorkForList(action, item->text().toStdString());
            if (action == TListAction::REBUILD_INDEX) SetIsPrintFrench(context_.IsFrench);
        });
        return item;
    };
    list("Rebuild Index of Products", TListAction::REBUILD_INDEX);
    list("List all Companies in System", TListAction::LIST_ALL_COMPS);
    list("List all Products by Company", TListAction::LIST_PRODS_BY_COMP);
    list("List Products for a Single Company", TListAction::LIST_SINGLE_PROD);
    list("List all Products in a Category", TListAction::LIST_PRODS_BY_CATEG);
    connect(productMenu_->addAction("List all Categories"), &QAction::triggered, this, [this] {
        TCatListForm* form = CatListForm();
        if (!form) {
            Util::NoResourcesException();
            return;
        }
        // Modal without a nested loop, as the e-mail question.
        EnableDisableAllVisible(false);
        // The form is kept and opened again, so the connection must end after one use. With a
        // lasting one, the third opening would run RestoreButtons three times.
        connect(form, &QDialog::finished, this, &TMainMenuForm::RestoreButtons, Qt::SingleShotConnection);
        form->open();
        form->activateWindow();
    });
    list("List all Products by Product Code", TListAction::LIST_PRODS_BY_PROD_CODE);
    list("Select a Group of Companies to Quote", TListAction::SELECT_COMPS);
    list("Disable Products for a group of Companies", TListAction::ENABLE_COMPS);
    list("Disable Products by Category", TListAction::ENABLE_PRODS_BY_CATEG);
    stateCodes_ = list("Enable/Disable State Codes", TListAction::ENABLE_STATE_CODES);
    connect(productMenu_->addAction("Modify Face Amount Selection Values"), &QAction::triggered, this, [this] {
        Modal([this] {
            if (QuoteWindows* quote = subsystems_.quote) quote->ShowFaceAmountEditor();
        });
    });
    connect(productMenu_->addAction("Company Information Directory"), &QAction::triggered, this, [this] {
        // The window opens on the company code in use now, so the code is copied in before
        // OpenModal. The buffer starts as zeros, which makes it an empty string if nothing is
        // written, and snprintf cuts a code that is too long for the field and still terminates
        // it.
        TCompinfoWindow* window = forms_.CompanyInformation();
        if (!window) return;
        char code[6] = {};
        GetCompCode(code);
        std::snprintf(window->CompCode, sizeof window->CompCode, "%s", code);
        OpenModal(window);
    });
    list("Edit/Change State License Number", TListAction::CHANGE_STATE_LICENSE);
    findDownloaded_ = list("Find downloaded file from Internet", TListAction::FIND_UPDATE_FILE);

    bulletinsMenu_ = new QMenu(this);
    bulletinsMenu_->setObjectName("BulletinsMenu");
    connect(bulletinsMenu_->addAction("Update News - Monthly Bulletin"), &QAction::triggered, this,
            [this] { OpenDocument(BulletinName(context_)); });
    connect(bulletinsMenu_->addAction("Mid-Month News - Product Change Log"), &QAction::triggered, this,
            [this] {
                // The change log lies with the shared data; the desktop wants a whole path.
                const std::string name = NativePath((Util::PrePendPath() + "MIDMONTH.TXT").c_str());
                OpenDocument(std::filesystem::absolute(name).lexically_normal().string());
            });
    connect(bulletinsMenu_->addAction("Show PDF File"), &QAction::triggered, this, [this] { ShowFileDialog(0); });
    connect(bulletinsMenu_->addAction("Show Text File"), &QAction::triggered, this, [this] { ShowFileDialog(1); });

    helpMenu_ = new QMenu(this);
    helpMenu_->setObjectName("HelpMenu");
    connect(helpMenu_->addAction("&Toll Free Support"), &QAction::triggered, this,
            [this] { Util::ShowHelp(context_, " "); });
    auto page = [this](const char* caption, MakerPage which) {
        // The page address is worked out at each click from the settings file, not stored when the
        // menu is built.
        connect(helpMenu_->addAction(caption), &QAction::triggered, this,
                [this, which] { OpenDocument(MakerWebPage(context_.AppInifile, which)); });
    };
    page("&Instructions", MakerPage::Tutorials);
    page("&Vellomark Home Page", MakerPage::Home);
    page("&Monthly Bulletins", MakerPage::Bulletins);
    page("&A.M. Best Company", MakerPage::RatingGuide);
    connect(helpMenu_->addAction("&About"), &QAction::triggered, this,
            [this] { Modal([this] { AboutBox().exec(); }); });
}

// Reached from both the menu bar and the company forms button. The company code is emptied before
// each opening, so a choice from an earlier one does not carry over; without a forms window
// nothing happens.
void TMainMenuForm::ShowCompanyForms() {
    TCompanyFormUnit* form = forms_.CompanyForms();
    if (!form) return;
    form->CompCode().clear();
    OpenModal(form);
}

// Returns at once with the dialog open, so the dialog must be filled in before the call. The
// connection lasts for one closing only, because the same dialog can be passed in again.
void TMainMenuForm::OpenModal(QDialog* dialog) {
    // Modal without a nested loop, as the category list.
    EnableDisableAllVisible(false);
    connect(dialog, &QDialog::finished, this, &TMainMenuForm::RestoreButtons, Qt::SingleShotConnection);
    dialog->open();
    dialog->activateWindow();
}

void TMainMenuForm::OpenDocument(const std::string& path) {
    if (DesktopOpener* opener = services_.opener) opener->open(path);
}

// The document is opened after Modal has ended, when the buttons are live again. A cancelled
// choice and a missing chooser both leave chosen empty, and nothing is opened.
void TMainMenuForm::ShowFileDialog(int filter) {
    std::string chosen;
    Modal([&] {
        if (fileChooser_) chosen = fileChooser_->OpenFile(this, filter);
    });
    if (!chosen.empty()) OpenDocument(chosen);
}

void TMainMenuForm::PopUp(QMenu* menu, QPushButton* below) {
    // Just below the button, at its left edge.
    menu->popup(below->mapToGlobal(QPoint(0, below->height())));
}

void TMainMenuForm::PopUpProductDatabaseMenu() {
    // Set at every opening, so the wording follows the model's present country; the same text is
    // what the item passes to WorkForList.
    stateCodes_->setText(model_.Canadian() ? "Enable/Disable Province Codes" : "Enable/Disable State Codes");
    PopUp(productMenu_, Button(MenuButton::List));
}

void TMainMenuForm::PopUpBulletinsMenu() { PopUp(bulletinsMenu_, Button(MenuButton::LifeCompanyForms)); }

// Can be called at any time after the menus exist, and as often as wanted. It clears applying_ at
// the end whatever the value was before, so a caller that needs the flag afterwards has to set it
// again.
void TMainMenuForm::ShowModel() {
    applying_ = true;
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, PanelColourOf(model_.Colour()));
    panel_->setPalette(palette);

    const bool icon = model_.Switches().iconStyle;
    for (int i = 0; i < MenuButtonCount; ++i) {
        const MenuButtonState& state = model_.Buttons()[i];
        QPushButton* button = buttons_[i];
        const QString caption = Shown(state.caption);
        // setText takes the Alt key from the ampersand in the text, and an empty text removes it.
        // The shortcut for icon style must therefore be set after this line.
        button->setText(icon ? QString() : caption);
        // Icon style shows no text: keep the caption's Alt key all the same.
        if (icon) button->setShortcut(QKeySequence::mnemonic(caption));
        button->setToolTip(state.showHint ? Shown(state.hint) : QString());
        button->setIcon(MenuButtonIcon(static_cast<MenuButton>(i), state.picture));
        button->setGeometry(state.rect.left, state.rect.top, state.rect.width, state.rect.height);
        QFont font = button->font();
        font.setPointSize(model_.ButtonFontSize());
        button->setFont(font);
        button->setEnabled(state.enabled);
        button->setVisible(state.visible);
    }
    setWindowTitle(Shown(model_.Caption()));

    iconStyle_->setChecked(icon);
    smallFonts_->setChecked(model_.SmallFonts());
    touchKeyboard_->setChecked(model_.Switches().touchKeyboard);
    touchKeyboard_->setEnabled(model_.TouchScreen());
    productListOnTop_->setChecked(model_.ProductListOnTop());
    allowMultiple_->setChecked(model_.Switches().allowMultipleSingleProducts);
    multiUser_->setChecked(model_.MultiUserLogin());
    multiUser_->setEnabled(model_.MultiUserLoginEnabled());
    french_->setVisible(model_.Canadian());
    french_->setChecked(model_.French());
    ShowUpdateItems();

    const WindowSize wanted = model_.Window();
    // Each side grows to what the layout needs but never shrinks, which keeps a size the user has
    // chosen. A 400 by 400 window with 304 by 455 wanted becomes 400 by 455.
    resize(std::max(width(), wanted.width), std::max(height(), wanted.height));
    applying_ = false;
}

// A button counts as visible only if the window is too, so with the window hidden this changes
// nothing. Passing true ignores the model's own enabled flags; RestoreButtons puts those back.
void TMainMenuForm::EnableDisableAllVisible(bool enabled) {
    for (QPushButton* button : buttons_)
        if (button->isVisible()) button->setEnabled(enabled);
}

// For a body that finishes before it returns, such as a dialog run with exec(); a dialog started
// with open() needs OpenModal instead, or the buttons would come back while it is still showing.
// If body throws, the buttons are enabled again and the exception goes on to the caller.
void TMainMenuForm::Modal(const std::function<void()>& body) {
    EnableDisableAllVisible(false);
    try {
        body();
    } catch (...) {
        EnableDisableAllVisible(true);
        throw;
    }
    RestoreButtons();
}

void TMainMenuForm::RestoreButtons() {
    EnableDisableAllVisible(true);
    // Buttons the model keeps disabled stay so.
    for (int i = 0; i < MenuButtonCount; ++i)
        if (buttons_[i]->isVisible()) buttons_[i]->setEnabled(model_.Buttons()[i].enabled);
}

// Most buttons hand dispatch_ the same kind of one-character choice that FormKeyDown produces from
// a key. The multiple comparison has no relay here: it opens directly inside Modal, so the buttons
// are off until it returns. The two mode buttons change the model and then redraw everything, as
// captions, colour and layout may all differ.
void TMainMenuForm::ButtonClicked(MenuButton id) {
    const FrameSubsystems& s = subsystems_;
    const UpdateHooks& updates = updates_;
    switch (id) {
        case MenuButton::Client: dispatch_.LocMainMenuRelay('1'); return;
        case MenuButton::SingleZEB: dispatch_.LocMainMenuRelay('2'); return;
        case MenuButton::MultiZEB:
            Modal([&] {
                if (s.quote) s.quote->CompareNow();
            });
            return;
        case MenuButton::List:
            dispatch_.LocMainMenuRelay('4');
            // Companies may be disabled now: the forms window lists them afresh.
            forms_.ForgetCompanies();
            return;
        case MenuButton::Pick5: dispatch_.LocMainMenuRelay('5'); return;
        case MenuButton::IACA: dispatch_.LocMainMenuRelay('6'); return;
        case MenuButton::IFCA: dispatch_.LocMainMenuRelay('7'); return;
        case MenuButton::RIA: dispatch_.LocMainMenuRelay('8'); return;
        case MenuButton::ReturnOfPremium: dispatch_.LocMainMenuRelay('9'); return;
        case MenuButton::BulletionsAndFileFinder: dispatch_.LocMainMenuRelay('V'); return;
        case MenuButton::JointLife:
            model_.JointLifePressed();
            ShowModel();
            return;
        case MenuButton::CIButton:
            model_.CriticalIllnessPressed();
            ShowModel();
            return;
        case MenuButton::LifeCompanyForms: ShowCompanyForms(); return;
        case MenuButton::Install:
            if (updates.updateMenu) updates.updateMenu();
            return;
        case MenuButton::InstallMobile:
            if (updates.installMobile) updates.installMobile();
            return;
        case MenuButton::Help: {
            QPushButton* help = Button(MenuButton::Help);
            helpMenu_->popup(mapToGlobal(QPoint(help->x() + 5, help->y() + help->height())));
            return;
        }
        case MenuButton::bbClose: close(); return;
    }
}

// Turns a key into a digit, the letter V or a function key number, and lets MenuChoiceForKey
// decide: F3 arrives as function key 3, the 7 key as '7'. Other keys arrive as two zeros. A blank
// means no choice, and false lets the caller pass the key on. Alt, Ctrl and Meta combinations are
// left alone, while Shift is allowed. The companion program is called forward even for a key that
// is no choice.
bool TMainMenuForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (updates_.showActive) updates_.showActive();
    char character = 0;
    int functionKey = 0;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) functionKey = key - Qt::Key_F1 + 1;
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) character = static_cast<char>('0' + (key - Qt::Key_0));
    else if (key == Qt::Key_V) character = 'V';
    const char choice = MenuChoiceForKey(character, functionKey);
    if (choice == ' ') return false;
    dispatch_.LocMainMenuRelay(choice);
    return true;
}

void TMainMenuForm::keyPressEvent(QKeyEvent* event) {
    // The mode buttons' hints promise their bare letters too.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
        QPushButton* target = nullptr;
        if (event->key() == Qt::Key_J) target = Button(MenuButton::JointLife);
        if (event->key() == Qt::Key_C) target = Button(MenuButton::CIButton);
        // A hidden or disabled mode button does not swallow its letter; the key goes on to
        // FormKeyDown and then to Qt. click() takes the same route as the mouse, through
        // ButtonClicked.
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
    }
    if (FormKeyDown(event->key(), event->modifiers())) return;
    QMainWindow::keyPressEvent(event);
}

bool TMainMenuForm::eventFilter(QObject* watched, QEvent* event) {
    // The button under the mouse takes the focus and turns red; the others
    // keep the window's text colour, and a button that loses the focus too.
    auto* button = qobject_cast<QPushButton*>(watched);
    // Leaving with the mouse is not handled, so a button stays red until another is entered or it
    // loses the focus.
    if (button && (event->type() == QEvent::Enter || event->type() == QEvent::FocusOut)) {
        const bool hovered = event->type() == QEvent::Enter;
        for (QPushButton* other : buttons_) {
            // On entering, every button except the hovered one gets the normal colour; on losing
            // focus, only the button concerned does.
            if (other == button && hovered) continue;
            if (!hovered && other != button) continue;
            QPalette palette = other->palette();
            palette.setColor(QPalette::ButtonText, this->palette().color(QPalette::WindowText));
            other->setPalette(palette);
        }
        if (hovered) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Qt::red);
            button->setPalette(palette);
            // Taking the focus sends FocusOut to the button that had it, which brings this filter
            // in again for that button. A disabled button still turns red but leaves the focus
            // where it is.
            if (button->isEnabled()) button->setFocus(Qt::MouseFocusReason);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The size is the normal one even while maximized, so a saved layout keeps the size to restore to.
// pos() counts the window frame, as move() does, so a saved position can be applied again without
// drifting.
FormGeometry TMainMenuForm::CurrentGeometry() const {
    const QRect normal = normalGeometry();
    return {pos().x(), pos().y(), normal.width(), normal.height(), isMaximized()};
}

// Runs after moves as well as resizes, so dragging the window to a narrower screen can also cut
// its width. Nothing is saved before the first show, when the geometry is still being set up.
void TMainMenuForm::FormResize() {
    if (applying_ || GetClosingFlag() != 0 || !shownOnce_) return;
    if (const QScreen* screen = this->screen()) {
        const int half = screen->availableGeometry().width() / 2;
        // The limit is half of the usable screen width: on 1920 pixels a window 1200 wide is cut
        // to 960. A maximized window is exempt. The flag keeps the resize from entering this
        // method again, and the save below then stores the cut width.
        if (width() > half && !isMaximized()) {
            applying_ = true;
            resize(half, height());
            applying_ = false;
        }
    }
    model_.SaveLayout(CurrentGeometry(), isVisible());
}

void TMainMenuForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Hiding and showing the window raises this event again; the steps inside run for the first
    // time only. The caption is read again because the model's Show may have changed it, and
    // setting shownOnce_ lets FormResize begin saving.
    if (!shownOnce_) {
        model_.Show();
        setWindowTitle(Shown(model_.Caption()));
        shownOnce_ = true;
        // The administrator alone is asked about a manual mid-month update, once a run.
        const UpdateHooks& updates = updates_;
        if (Util::IsMaster() && updates.needForManualMidMonthCheck)
            startUp_.manualMidMonthCheck = updates.needForManualMidMonthCheck();
    }
}

void TMainMenuForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainMenuForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FormResize();
}

void TMainMenuForm::closeEvent(QCloseEvent* event) {
    // Started before the model saves anything, so those saves fall within the one action. A second
    // close event finds it present and does not start another.
    if (!closing_) closing_.emplace();
    timer_->stop();
    if (GetClosingFlag() == 0 && updates_.showActive) updates_.showActive();
    // The layout is handed over while the window still has its geometry, and Destroy follows only
    // after Close has finished. The callback lets waiting events run for up to 50 milliseconds a
    // call, so other slots can run during the close; the timer is stopped beforehand for that
    // reason.
    model_.Close(CurrentGeometry(), isVisible(),
                 [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); });
    model_.Destroy();
    event->accept();
    // Closing this window ends the program, whatever other windows stay open.
    Terminate();
}

// The timer is single-shot and restarted with the delay the model returns, so a slow tick cannot
// overlap the next. Once the closing flag is set the chain ends for good, as nothing else restarts
// it.
void TMainMenuForm::Tick() {
    if (GetClosingFlag() != 0) return;
    timer_->start(model_.Tick());
}
