#include "calculators/windows/amount_box_guard.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "platform/prompter.h"

namespace {

// Drops the printable keys a box does not let through; Backspace, Enter,
// the arrows and the clipboard's keys pass.
class AmountKeyFilter : public QObject {
public:
    AmountKeyFilter(QObject* parent, AmountBoxGuard::Keys keys) : QObject(parent), keys_(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1 || !text[0].isPrint() || text[0].isDigit()) return false;
        const QChar c = text[0];
        const bool passes = c == ',' || (keys_ == AmountBoxGuard::Keys::Numbers && c == '.');
        return !passes;
    }

private:
    AmountBoxGuard::Keys keys_;
};

}  // namespace

AmountBoxGuard::AmountBoxGuard(QWidget& box, QLineEdit& edit, AmountBoxRule rule, Prompter* prompter, Hooks hooks)
    : QObject(&edit), box_(box), edit_(edit), rule_(std::move(rule)), prompter_(prompter), hooks_(std::move(hooks)) {}

AmountBoxGuard* AmountBoxGuard::Install(QWidget& box, AmountBoxRule rule, Keys keys, Prompter* prompter, Hooks hooks) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(&box);
    if (auto* combo = qobject_cast<QComboBox*>(&box)) edit = combo->lineEdit();
    if (!edit) return nullptr;
    // Nothing is cut to a length or filtered away whole: what the box cannot
    // take is refused, with a word, when the box is left.
    edit->setMaxLength(32767);
    edit->setValidator(nullptr);
    auto* guard = new AmountBoxGuard(box, *edit, std::move(rule), prompter, std::move(hooks));
    box.installEventFilter(guard);
    if (edit != &box) edit->installEventFilter(guard);
    if (keys != Keys::Any) {
        // A combo box hands its keys on to its edit past the edit's filters.
        FilterKeys(*edit, keys);
        if (edit != &box) box.installEventFilter(new AmountKeyFilter(guard, keys));
    }
    return guard;
}

AmountBoxGuard* AmountBoxGuard::Of(const QWidget& box) {
    const QWidget* edit = &box;
    if (const auto* combo = qobject_cast<const QComboBox*>(&box); combo && combo->lineEdit()) edit = combo->lineEdit();
    return edit->findChild<AmountBoxGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

void AmountBoxGuard::FilterKeys(QLineEdit& edit, Keys keys) {
    if (keys != Keys::Any) edit.installEventFilter(new AmountKeyFilter(&edit, keys));
}

namespace {

constexpr const char* NoAmountProperty = "noAmount";

}  // namespace

void AmountBoxGuard::MarkNoAmount(QWidget& box) { box.setProperty(NoAmountProperty, true); }

bool AmountBoxGuard::HoldsNoAmount(const QWidget& box) {
    for (const QWidget* w = &box; w; w = w->parentWidget())
        if (w->property(NoAmountProperty).toBool()) return true;
    return false;
}

void AmountBoxGuard::Enter() {
    entered_ = true;
    enteredText_ = Kept(edit_.text());
    entry_.Enter(0, enteredText_);
    if (hooks_.enter) hooks_.enter();
}

bool AmountBoxGuard::Judge() {
    if (!entered_) return true;
    entered_ = false;
    const std::string shown = Kept(edit_.text());
    bool taken = true;
    if (hooks_.leave) {
        entry_.Leave(0, rule_, shown);
        const std::optional<std::string> message = hooks_.leave(shown);
        taken = !message;
        if (message) Refused(*message);
    } else if (const std::optional<AmountBoxEntry::Refusal> refusal = entry_.Leave(0, rule_, shown)) {
        taken = false;
        if (refusal->earlier) edit_.setText(Shown(*refusal->earlier));
        Refused(refusal->message);
    } else if (shown != enteredText_) {
        const std::string written = rule_.Shown(shown);
        if (written != shown) edit_.setText(Shown(written));
    }
    if (hooks_.left) hooks_.left(taken);
    // Judged while it keeps the focus: what it shows now is entered again.
    if (taken && (box_.hasFocus() || edit_.hasFocus())) Enter();
    return taken;
}

void AmountBoxGuard::Refused(const std::string& message) {
    pending_ = true;
    // The message and the focus follow once the focus change under way is over.
    QTimer::singleShot(0, this, [this, message] {
        pending_ = false;
        if (prompter_) prompter_->Error(Util::ApplicationTitle, message);
        // The message box took the activation: the box's window gets it back.
        box_.activateWindow();
        box_.setFocus();
        edit_.selectAll();
    });
}

bool AmountBoxGuard::eventFilter(QObject* watched, QEvent* event) {
    // The focus may come back with the window, after a message box: the
    // box is entered however the focus comes.
    if (event->type() == QEvent::FocusIn && !entered_) Enter();
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The combo box's list opening, or another window taking the
        // activation, is no leaving of the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && entered_ &&
            !box_.hasFocus() && !edit_.hasFocus())
            Judge();
    }
    return QObject::eventFilter(watched, event);
}
