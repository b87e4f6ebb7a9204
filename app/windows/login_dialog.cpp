/*
 * Shows the state of a login model and feeds the user's actions into it. A button handler or timer
 * tick calls the model, then ShowModel copies the outcome to the widgets, starts or stops the
 * timer and closes the dialog once a result is set. FromControls carries the typed ID and the
 * chosen row the other way.
 */
#include "app/windows/login_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"

Tlogin_dlg::Tlogin_dlg(ProgramContext& context, Prompter* prompter, QWidget* parent)
    : QDialog(parent), context_(context), model_(context, prompter) {
    setObjectName("login_dlg");
    setWindowTitle("Multi User Login");
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel("&Enter your User ID", this);
    userId_ = new QLineEdit(this);
    userId_->setObjectName("UserID");
    prompt->setBuddy(userId_);
    layout->addWidget(prompt);
    layout->addWidget(userId_);

    usersLabel_ = new QLabel("The Following Users:", this);
    modelLabel_ = new QLabel("Select the name of the user to use as a model", this);
    list_ = new QListWidget(this);
    stillLabel_ = new QLabel("Are still on the system.", this);
    layout->addWidget(usersLabel_);
    layout->addWidget(modelLabel_);
    layout->addWidget(list_);
    layout->addWidget(stillLabel_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    override_ = new QPushButton("&Override", this);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addWidget(override_);
    layout->addLayout(buttons);

    // These stay hidden until ShowModel finds the model asking for a user to copy or listing the
    // users still on.
    for (QWidget* hidden : {static_cast<QWidget*>(usersLabel_), static_cast<QWidget*>(modelLabel_),
                            static_cast<QWidget*>(list_), static_cast<QWidget*>(stillLabel_),
                            static_cast<QWidget*>(override_)})
        hidden->hide();
    setTabOrder(userId_, list_);
    setTabOrder(list_, ok_);
    setTabOrder(ok_, cancel);
    setTabOrder(cancel, help);
    setTabOrder(help, override_);

    timer_ = new QTimer(this);
    timer_->setInterval(200);
    connect(timer_, &QTimer::timeout, this, [this] {
        model_.Tick();
        ShowModel();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Must come first, or the model would judge the ID it held before the typing.
        FromControls();
        model_.Ok();
        ShowModel();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        ShowModel();
    });
    connect(help, &QPushButton::clicked, this, [this] { Util::ShowHelp(context_, " "); });
    connect(override_, &QPushButton::clicked, this, [this] {
        model_.MasterOverride();
        ShowModel();
    });
}

void Tlogin_dlg::FromControls() {
    model_.userId = Utf8ToCp1252(userId_->text().toStdString());
    if (model_.choosingModel) {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        // With no row chosen the model keeps its earlier selection.
        if (!chosen.isEmpty()) model_.selectedModel = list_->row(chosen.back());
    }
}

void Tlogin_dlg::ShowModel() {
    userId_->setText(Shown(model_.userId));
    if (model_.choosingModel) {
        // The list is filled only when its length differs from the model's. Refilling at each call
        // would put the selection back to selectedModel, so a timer tick could undo the user's
        // pick.
        if (list_->count() != static_cast<int>(model_.models.size())) {
            list_->clear();
            for (const std::string& name : model_.models) list_->addItem(Shown(name));
            list_->setCurrentRow(model_.selectedModel);
        }
        modelLabel_->show();
        list_->show();
    } else if (model_.usersShown) {
        // FromControls reads no selection in this state, so the list can be rebuilt at each call
        // and follow the model's users.
        list_->clear();
        for (const std::string& name : model_.users) list_->addItem(Shown(name));
        usersLabel_->show();
        stillLabel_->show();
        list_->show();
        override_->show();
    }
    // Calling start on a running timer would begin its 200 ms afresh, hence the test.
    if (model_.timerOn && !timer_->isActive()) timer_->start();
    if (!model_.timerOn) timer_->stop();
    // The timer stops before the dialog closes, so no further tick reaches a model that already
    // has its result.
    if (model_.result == LoginDialogModel::Result::Ok) {
        timer_->stop();
        accept();
    } else if (model_.result == LoginDialogModel::Result::Cancel) {
        timer_->stop();
        reject();
    }
}

void Tlogin_dlg::showEvent(QShowEvent* event) {
    move(55, 52);
    Util::LoadDefaultFormIni(context_, *this);
    QDialog::showEvent(event);
    userId_->setFocus();
    ShowModel();
    // Presses OK at once when the command line filled the ID in.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop after showEvent has returned, so a result reached here closes a
        // dialog that has finished its show event.
        activateWindow();
        FromControls();
        model_.Shown();
        ShowModel();
    });
}

void Tlogin_dlg::hideEvent(QHideEvent* event) {
    // Stops the ticks however the dialog was hidden; at the next showing ShowModel starts the
    // timer again if the model still wants it.
    timer_->stop();
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::hideEvent(event);
}
