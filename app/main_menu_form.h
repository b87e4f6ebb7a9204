#pragma once
// The main window: a column (or, in icon style, a row) of large buttons on a
// panel coloured by the quoting mode, and the menu bar. Behaviour lives in
// MainMenuModel; this class builds the controls and shows what it says.

#include <QMainWindow>
#include <array>

#include "app/main_menu_model.h"

class QAction;
class QPushButton;
class QTimer;
class QWidget;

class TMainMenuForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainMenuForm(QWidget* parent = nullptr);

    MainMenuModel& Model() { return model_; }
    QPushButton* Button(MenuButton id) const { return buttons_[static_cast<int>(id)]; }
    QWidget* Panel() const { return panel_; }
    QAction* Action(const char* caption) const;

    // Every visible button gets the enabled state (around modal windows).
    void EnableDisableAllVisible(bool enabled);
    // Applies the model's look: captions, hints, pictures, colours, layout.
    void ShowModel();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void ButtonClicked(MenuButton id);
    void Modal(const std::function<void()>& body);
    void FormResize();
    FormGeometry CurrentGeometry() const;
    void Tick();

    MainMenuModel model_;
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
    QAction* daysCheck_ = nullptr;
    QAction* midMonthDays_ = nullptr;
    bool shownOnce_ = false;
    bool applying_ = false;
};
