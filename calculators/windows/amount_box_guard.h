#pragma once
// The entry rule on one amount box of the calculators' windows: the box's
// text from entering is kept; leaving it with a text its rule refuses shows
// the message, puts that text back and the focus with it, and a text it
// takes is written as the box writes amounts. A typed key the box's filter
// drops stays dropped; nothing is cut to a length, and pasted text is judged
// whole when the box is left. The guard hangs on the box's line edit, where
// a walk over a window's children finds it.

#include <QObject>

#include <functional>
#include <optional>
#include <string>

#include "calculators/core/amount_box_entry.h"

class Prompter;
class QLineEdit;
class QWidget;

class AmountBoxGuard : public QObject {
    Q_OBJECT
public:
    // The keys a box lets through as they are typed: any, digits and ",",
    // or digits, "." and ",".
    enum class Keys { Any, Digits, Numbers };
    // A window whose model keeps the box's text and its entry runs the rule
    // itself: it is told of the entering and judges the leaving (the
    // message of a refusal); otherwise the guard judges. Either way `left`
    // follows a leaving the guard judged, taken or not.
    struct Hooks {
        std::function<void()> enter;
        std::function<std::optional<std::string>(const std::string& shown)> leave;
        std::function<void(bool taken)> left;
    };

    // Guards box, an edit or an editable combo box.
    static AmountBoxGuard* Install(QWidget& box, AmountBoxRule rule, Keys keys, Prompter* prompter,
                                   Hooks hooks = {});
    // The guard of a box (or of its line edit), or null.
    static AmountBoxGuard* Of(const QWidget& box);
    // Drops the typed keys that `keys` does not let through.
    static void FilterKeys(QLineEdit& edit, Keys keys);
    // An edit box that holds no amount (a name, a rate, an age or years in a
    // combo box): a walk over a window's edit boxes passes it by, and takes
    // every other one outside the spin editors and grids for an amount box.
    static void MarkNoAmount(QWidget& box);
    static bool HoldsNoAmount(const QWidget& box);

    const AmountBoxRule& Rule() const { return rule_; }
    void SetRule(AmountBoxRule rule) { rule_ = std::move(rule); }
    QLineEdit& Edit() const { return edit_; }
    // Judges the text now, as leaving would (Enter in a box that keeps the
    // focus); false when it is refused. A box not entered since it was last
    // judged is taken as it is.
    bool Judge();
    // A refusal whose message is still to be shown.
    bool RefusalPending() const { return pending_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AmountBoxGuard(QWidget& box, QLineEdit& edit, AmountBoxRule rule, Prompter* prompter, Hooks hooks);
    void Enter();
    void Refused(const std::string& message);

    QWidget& box_;
    QLineEdit& edit_;
    AmountBoxRule rule_;
    Prompter* prompter_;
    Hooks hooks_;
    AmountBoxEntry entry_;
    std::string enteredText_;
    bool entered_ = false;
    bool pending_ = false;
};
