/*
 * Joins a text edit and a two-halved button to a SpinEditModel, which keeps the value and its
 * bounds. Typing reaches the model through textChanged, and the model writes back through its
 * WriteEdit callback, with writing_ breaking the circle between them. The button first reports the
 * mouse's y, from which the model takes the direction, and then the click that acts on it; the Up
 * and Down keys take the same two steps. Guarded turns a ConversionError from the model into a
 * prompter message.
 */
#include "frame/widgets/xr_spin_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "frame/core/process_setup.h"
#include "frame/widgets/spin_edit_access.h"
#include "frame/core/text_routines.h"
#include "platform/prompter.h"

SpinnerButton::SpinnerButton(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held, and MouseAt would not
    // follow a hovering mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(24);
}

void SpinnerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 31 gives 15 above and 16 below.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        // The half where the press began is drawn sunken: with half 15, a press at y 20 sinks only
        // i == 1.
        const bool down = pressed_ && ((pressedY_ >= half) == (i == 1));
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(4, 2, -4, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                               &painter, this);
    }
}

void SpinnerButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    pressedY_ = event->position().toPoint().y();
    // Sent before any Clicked, so the direction is known even when the mouse has not moved.
    emit MouseAt(pressedY_);
    update();
}

void SpinnerButton::mouseMoveEvent(QMouseEvent* event) { emit MouseAt(event->position().toPoint().y()); }

void SpinnerButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    update();
    // A release outside the button ends the press without a click.
    if (rect().contains(event->position().toPoint())) emit Clicked();
}

namespace {

// The window-layout walk stores the program's spin edits as it stores Qt's.
class XrSpinEditAccess : public SpinEditAccess {
public:
    bool Handles(const QObject& object) const override { return qobject_cast<const TxrSpinEdit*>(&object) != nullptr; }
    int Value(const QObject& object) const override {
        // GetValue is not const, hence the const_cast; the static_cast relies on Handles having
        // accepted the object.
        return const_cast<TxrSpinEdit&>(static_cast<const TxrSpinEdit&>(object)).GetValue();
    }
    void SetValue(QObject& object, int value) const override { static_cast<TxrSpinEdit&>(object).SetValue(value); }
};

}  // namespace

TxrSpinEdit::TxrSpinEdit(Prompter* prompter, QWidget* parent)
    : QFrame(parent), prompter_(prompter), edit_(new QLineEdit(this)), spinner_(new SpinnerButton(this)) {
    static const XrSpinEditAccess access;
    // Function statics: the first spin edit made registers the access, later ones skip it, and the
    // object outlives every spin edit's constructor.
    static const bool registered = (Util::AddSpinEditAccess(access), true);
    (void)registered;
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(edit_, 1);
    layout->addWidget(spinner_);
    edit_->setText("0");
    edit_->installEventFilter(this);

    model_.WriteEdit = [this](const std::string& text) {
        // setText emits textChanged at once; the flag keeps the model's own text from coming back
        // to it as typing.
        writing_ = true;
        edit_->setText(QString::fromStdString(text));
        edit_->setCursorPosition(static_cast<int>(edit_->text().size()));
        writing_ = false;
    };
    model_.OnChange = [this] { emit OnChange(); };
    model_.OnRangeBeforeFix = [this] { emit OnRangeBeforeFix(); };
    model_.OnRangeAfterFix = [this] { emit OnRangeAfterFix(); };

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (writing_) return;
        Guarded([&] { model_.EditChanged(text.toStdString()); });
    });
    connect(spinner_, &SpinnerButton::MouseAt, this, [this](int y) { model_.SpinnerMouse(y, spinner_->height()); });
    connect(spinner_, &SpinnerButton::Clicked, this, &TxrSpinEdit::SpinnerClicked);
}

// The children outlive the model while QWidget deletes them: they must not
// reach it then (a focused edit loses its focus on the way).
TxrSpinEdit::~TxrSpinEdit() {
    edit_->removeEventFilter(this);
    edit_->disconnect(this);
    spinner_->disconnect(this);
}

void TxrSpinEdit::SpinnerClicked() {
    // Asked anew at each click, so a connection made or dropped after construction counts from the
    // next one.
    if (isSignalConnected(QMetaMethod::fromSignal(&TxrSpinEdit::OnClick_Spinner)))
        model_.OnClick_Spinner = [this](TUDBtnType direction) { emit OnClick_Spinner(direction); };
    else
        model_.OnClick_Spinner = nullptr;
    Guarded([&] { model_.SpinnerClick(); });
}

template <typename Step> void TxrSpinEdit::Guarded(Step step) {
    try {
        step();
    } catch (const ConversionError& e) {
        // Only ConversionError stops here; other exceptions pass on to the caller.
        if (prompter_) prompter_->Error(Util::ApplicationTitle, e.what());
    }
}

int TxrSpinEdit::GetValue() { return model_.GetValue(); }
void TxrSpinEdit::SetValue(int value) {
    model_.SetValue(value);
    edit_->update();
}
void TxrSpinEdit::SetMin(int min) { model_.SetMin(min); }
void TxrSpinEdit::SetMax(int max) { model_.SetMax(max); }
void TxrSpinEdit::SetFormatString(const QString& format) {
    model_.SetFormatString(format.toStdString());
    model_.GetValue();
}
QString TxrSpinEdit::Text_Edit() { return QString::fromStdString(model_.GetText_Edit()); }
void TxrSpinEdit::SetText_Edit(const QString& text) {
    Guarded([&] { model_.SetText_Edit(text.toStdString()); });
}
void TxrSpinEdit::SyncEditToValue() {
    Guarded([&] { model_.SyncEditToValue(); });
}

void TxrSpinEdit::SetFocus() {
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

bool TxrSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            emit OnKeyPress_Edit(key);
            // Listeners have had the key by now; returning true keeps it from the edit itself.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
            // Up and Down step as the spinner's halves do.
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
                // Stands in for the mouse: y 0 lies in the upper half and y equal to the height at
                // the lower end, so SpinnerClicked finds its direction set.
                model_.SpinnerMouse(key->key() == Qt::Key_Up ? 0 : spinner_->height(), spinner_->height());
                SpinnerClicked();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The focus rectangle is drawn on this frame, not on the edit, so the frame must
            // repaint whenever the edit gains or loses focus.
            update();
            if (event->type() == QEvent::FocusOut) {
                // The model deals with the left text first, so that OnExit_Edit listeners find its
                // work done.
                Guarded([&] { model_.EditExit(); });
                emit OnExit_Edit();
            }
            break;
        default:
            break;
    }
    return QFrame::eventFilter(watched, event);
}

void TxrSpinEdit::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The edit holds the focus as this frame's proxy, so it is the one to ask.
    if (!edit_->hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
