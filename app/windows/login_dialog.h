#pragma once
// "Multi User Login": the user ID, the users still in (for the administrator)
// or the model users (for a new user). Behaviour in LoginDialogModel.

#include <QDialog>

#include "app/core/login_dialog_model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class Tlogin_dlg : public QDialog {
    Q_OBJECT
public:
    // A log-in moves context into the user's folder; prompter answers the model's questions.
    Tlogin_dlg(ProgramContext& context, Prompter* prompter, QWidget* parent = nullptr);

    LoginDialogModel& Model() { return model_; }
    QLineEdit* UserID() const { return userId_; }
    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* OverrideButton() const { return override_; }
    QLabel* ModelLabel() const { return modelLabel_; }
    // The model's state onto the controls; closes the dialog once it has a result.
    void ShowModel();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FromControls();

    ProgramContext& context_;
    LoginDialogModel model_;
    QLineEdit* userId_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* usersLabel_ = nullptr;
    QLabel* stillLabel_ = nullptr;
    QLabel* modelLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* override_ = nullptr;
    QTimer* timer_ = nullptr;
};
