/*
 * Builds the main window's buttons and menus once and from then on copies the model's state onto
 * them. A click or menu choice changes the model, and ShowModel carries the result back to the
 * widgets where it is called for. Work that opens other windows runs inside Modal, which keeps the
 * buttons off meanwhile. Moves and resizes are saved through FormResize, muted by applying_ while
 * the code itself sets the size and by shownOnce_ until the first show. A one-shot timer, rearmed
 * by Tick, drives the model until the closing flag is set or the window closes.
 */
#include "app/main_menu_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/about_box_form.h"
#include "app/address_info_form.h"
#include "app/button_pictures.h"
#include "app/frame_services.h"
#include "app/process_setup.h"
#include "app/subsystems/calculator_windows.h"
#include "app/subsystems/pick12_windows.h"
#include "app/subsystems/printing_services.h"
#include "app/subsystems/quote_windows.h"
#include "app/subsystems/subsystems.h"
#include "app/touch_capabilities.h"
#include "app/util_state.h"
#include "engine/api/exports.h"
#include "engine/base/text_codes.h"
#include "platform/prompter.h"

namespace {

// QString::fromStdString expects UTF-8, so Windows-1252 text has to be converted first or its
// accented letters would come out wrong.
QString Shown(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

QColor PanelColourOf(PanelColour colour) {
    switch (colour) {
        case PanelColour::Blue: return QColor(30, 60, 170);
        case PanelColour::Yellow: return QColor(240, 205, 40);
        default: return QColor(185, 25, 25);
    }
}

// Windows of the frame that later work adds.
void NotBuiltYet(const std::string& caption) {
    if (Prompter* prompter = Util::Services().prompter)
        prompter->Message(Util::ApplicationTitle, caption + ": not built yet");
}

}  // namespace

TMainMenuForm::TMainMenuForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainMenuForm");
    setWindowTitle(Util::ApplicationTitle);
    panel_ = new QWidget(this);
    panel_->setObjectName("Panel");
    panel_->setAutoFillBackground(true);
    setCentralWidget(panel_);
    for (int i = 0; i < MenuButtonCount; ++i) {
        // The enum value doubles as the index into buttons_ and the model's Buttons(), so the
        // enumerators have to run from 0 without gaps.
        const MenuButton id = static_cast<MenuButton>(i);
        auto* button = new QPushButton(panel_);
        button->setObjectName(QString::fromStdString(model_.Button(id).name));
        button->setIconSize(QSize(PictureStripWidth / PicturesPerStrip, PictureStripWidth / PicturesPerStrip));
        connect(button, &QPushButton::clicked, this, [this, id] { ButtonClicked(id); });
        buttons_[i] = button;
    }
    // Has to come before ShowModel, which uses the menu actions without checking for null.
    BuildMenus();

    model_.SetTouchScreen(Util::GetTouchCapabilities().Has(Util::tcIntTouch));
    const FormGeometry geometry = model_.Create({0, 0, 304, 455, false});
    applying_ = true;
    move(geometry.left, geometry.top);
    resize(geometry.width, geometry.height);
    applying_ = false;
    ShowModel();
    // Set after the plain size, so that leaving the maximized state has a normal size to go back
    // to.
    if (geometry.maximized) setWindowState(windowState() | Qt::WindowMaximized);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &TMainMenuForm::Tick);
    // The first tick comes from the event loop, not from inside the constructor.
    timer_->start(1);
}

// Compares the whole text, ampersand included: "E&xit" finds the item, "Exit" gives nullptr.
QAction* TMainMenuForm::Action(const char* caption) const {
    for (QAction* action : findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

// The handlers hang on triggered, which setChecked does not emit. ShowModel can therefore set the
// check marks without running the toggles again.
void TMainMenuForm::BuildMenus() {
    QMenu* options = menuBar()->addMenu("&Options");
    auto checkable = [options](const char* caption) {
        QAction* action = options->addAction(caption);
        action->setCheckable(true);
        return action;
    };
    iconStyle_ = checkable("Icon Style Main Menu");
    connect(iconStyle_, &QAction::triggered, this, [this] {
        applying_ = true;
        // ShowModel only ever enlarges the window, so it is shrunk first. Otherwise a 304 by 455
        // window changing to a layout of 600 by 120 would end up 600 by 455.
        resize(10, 10);
        applying_ = false;
        model_.ToggleIconStyle();
        ShowModel();
        // The size changes above were muted by applying_, so the final size is capped and saved
        // here.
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
        // A true result closes the window; on false it stays open.
        if (model_.ResetDefaults(false)) close();
    });
    connect(options->addAction("Reset Pick12 Styles"), &QAction::triggered, this, [this] {
        if (model_.ResetDefaults(true)) close();
    });
    options->addSeparator();
    multiUser_ = checkable("Multi User Login");
    connect(multiUser_, &QAction::triggered, this, [this] {
        if (!isVisible()) return;
        if (model_.ToggleMultiUserLogin()) close();
    });
    connect(options->addAction("PDF / EMail Options"), &QAction::triggered, this, [this] {
        Modal([] {
            if (PrintingServices* printing = Util::Subsystems().printing) printing->ShowPdfOptions();
        });
    });
    connect(options->addAction("Licensee Address/Info"), &QAction::triggered, this,
            [this] { Modal([] { Addressinfo::AddressInfoForm()->exec(); }); });
    connect(options->addAction("Create Desktop Shortcut"), &QAction::triggered, this,
            [] { NotBuiltYet("Create Desktop Shortcut"); });
    french_ = checkable("French on Printouts");
    connect(french_, &QAction::triggered, this, [this] { model_.ToggleFrench(); });
    options->addSeparator();
    QAction* downloading = checkable("Enable automatic downloading from Internet");
    downloading->setEnabled(false);
    daysCheck_ = options->addAction("Number of days between update checks");
    daysCheck_->setEnabled(false);
    midMonthDays_ = options->addAction("Number of days between midmonth checks");
    midMonthDays_->setEnabled(false);
    options->addSeparator();
    connect(options->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu("&Help");
    connect(help->addAction("&About"), &QAction::triggered, this, [this] { Modal([] { About::AboutBox()->exec(); }); });
}

// Can be called again at any time, as it overwrites the widgets from the model. It clears
// applying_ at its end whatever it was before, so callers finish their own applying_ section
// first, as the icon style handler does.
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
        // setText also replaces the button's shortcut with the one in the new text. An empty text
        // clears it, which is why setShortcut has to follow.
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
    daysCheck_->setText(Shown(model_.DaysCheckCaption()));
    midMonthDays_->setVisible(model_.MidMonthItemVisible());

    const WindowSize wanted = model_.Window();
    // Each side grows to what the model wants but never shrinks: a window of 500 by 455 with 304
    // by 600 wanted becomes 500 by 600.
    resize(std::max(width(), wanted.width), std::max(height(), wanted.height));
    applying_ = false;
}

// isVisible is also false while the window itself is hidden, so then nothing changes.
void TMainMenuForm::EnableDisableAllVisible(bool enabled) {
    for (QPushButton* button : buttons_)
        if (button->isVisible()) button->setEnabled(enabled);
}

// The buttons are off just as long as body runs, which for a dialog's exec is until it closes. An
// exception switches them on again before it travels on, so the menu cannot stay dead.
void TMainMenuForm::Modal(const std::function<void()>& body) {
    EnableDisableAllVisible(false);
    try {
        body();
    } catch (...) {
        EnableDisableAllVisible(true);
        throw;
    }
    EnableDisableAllVisible(true);
    // Buttons the model keeps disabled stay so.
    for (int i = 0; i < MenuButtonCount; ++i)
        if (buttons_[i]->isVisible()) buttons_[i]->setEnabled(model_.Buttons()[i].enabled);
}

// The two mode buttons and Close open no other window and return before Modal. For the rest, a
// subsystem that is not set makes the click do nothing.
void TMainMenuForm::ButtonClicked(MenuButton id) {
    const FrameSubsystems& s = Util::Subsystems();
    switch (id) {
        case MenuButton::JointLife:
            model_.JointLifePressed();
            ShowModel();
            return;
        case MenuButton::CIButton:
            model_.CriticalIllnessPressed();
            ShowModel();
            return;
        case MenuButton::bbClose:
            close();
            return;
        default:
            break;
    }
    Modal([&] {
        switch (id) {
            case MenuButton::Client: if (s.quote) s.quote->ShowClientForm(); break;
            case MenuButton::SingleZEB: if (s.quote) s.quote->ShowSingleProduct(); break;
            case MenuButton::MultiZEB: if (s.quote) s.quote->CompareNow(); break;
            case MenuButton::List: if (s.quote) s.quote->ShowProductDatabase(); break;
            case MenuButton::Pick5: if (s.pick12) s.pick12->ShowPick12(); break;
            case MenuButton::IACA: if (s.calculators) s.calculators->ShowInterestAdjusted(); break;
            // IFCA and RIA share one entry point, told apart only by the character passed.
            case MenuButton::IFCA: if (s.calculators) s.calculators->ShowIncomeCalculator('7'); break;
            case MenuButton::RIA: if (s.calculators) s.calculators->ShowIncomeCalculator('8'); break;
            case MenuButton::ReturnOfPremium: if (s.calculators) s.calculators->ShowReturnOfPremium(); break;
            default: {
                std::string caption = model_.Button(id).caption;
                // Drops the first ampersand, the Alt key mark, which a message would show as it
                // stands: "&Name" becomes "Name".
                if (const size_t amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
                NotBuiltYet(caption);
            }
        }
    });
}

void TMainMenuForm::keyPressEvent(QKeyEvent* event) {
    // The mode buttons' hints promise their bare letters too.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
        QPushButton* target = nullptr;
        if (event->key() == Qt::Key_J) target = Button(MenuButton::JointLife);
        if (event->key() == Qt::Key_C) target = Button(MenuButton::CIButton);
        // Modal disables the buttons, so the letters are dead too while it runs. The key then goes
        // on to the base class, as does Ctrl+J.
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// The size is the normal one even when maximized, so the saved layout can restore it. pos()
// includes the window frame, matching the move() in the constructor.
FormGeometry TMainMenuForm::CurrentGeometry() const {
    const QRect normal = normalGeometry();
    return {pos().x(), pos().y(), normal.width(), normal.height(), isMaximized()};
}

void TMainMenuForm::FormResize() {
    // Qt delivers the constructor's move and resize only when the window is first shown, after
    // applying_ was cleared; shownOnce_ keeps those from being saved.
    if (applying_ || GetClosingFlag() != 0 || !shownOnce_) return;
    if (const QScreen* screen = this->screen()) {
        const int half = screen->availableGeometry().width() / 2;
        // Caps the width at half the usable screen: on 1920 pixels, 1200 becomes 960. The height
        // is left alone, and a maximized window is exempt.
        if (width() > half && !isMaximized()) {
            // The resize can bring FormResize in again; the flag makes that inner call return,
            // leaving a single save below.
            applying_ = true;
            resize(half, height());
            applying_ = false;
        }
    }
    model_.SaveLayout(CurrentGeometry(), isVisible());
}

void TMainMenuForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as after hiding, skip this. The title is set again because the model's
    // caption is read anew after Show.
    if (!shownOnce_) {
        model_.Show();
        setWindowTitle(Shown(model_.Caption()));
        shownOnce_ = true;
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
    // Stopped first because the callback given to Close runs pending events, and a tick could
    // otherwise start in the middle of closing.
    timer_->stop();
    // The callback handles waiting events for at most 50 ms a call. Close needs the geometry while
    // the window still exists, and Destroy follows it.
    model_.Close(CurrentGeometry(), isVisible(),
                 [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); });
    model_.Destroy();
    event->accept();
}

void TMainMenuForm::Tick() {
    // Returning without a restart ends the chain of ticks for good, since the timer fires once per
    // start.
    if (GetClosingFlag() != 0) return;
    // The model's tick does its work and returns the wait in milliseconds. The wait counts from
    // the end of that work, so ticks never overlap.
    timer_->start(model_.Tick());
}
