/*
 * Judges an amount box as it is left. Enter keeps one box's number and text, and Leave uses that
 * record up, so a later Leave can offer an earlier text only after another Enter.
 */
#include "calculators/core/amount_box_entry.h"

#include <utility>

std::string AmountBoxRule::Shown(const std::string& taken) const {
    if (taken.empty()) return grouped ? CalcText::GroupedAmount("0", limit.cents) : "0";
    return grouped ? CalcText::GroupedAmount(taken, limit.cents) : taken;
}

void AmountBoxEntry::Enter(int box, std::string text) { entered_ = Entered{box, std::move(text)}; }

std::optional<AmountBoxEntry::Refusal> AmountBoxEntry::Leave(int box, const AmountBoxRule& rule,
                                                             const std::string& shown) {
    std::optional<Entered> entered = std::move(entered_);
    // Moving out of an optional leaves it engaged, so the record has to be cleared here.
    entered_.reset();
    // A record of another box neither excuses the text nor is given back.
    if (entered && entered->box != box) entered.reset();
    if (entered && entered->text == shown) return std::nullopt;
    std::optional<std::string> message = CalcText::AmountRefusal(rule.field, shown, rule.limit);
    if (!message) return std::nullopt;
    return Refusal{std::move(*message), entered ? std::optional<std::string>(entered->text) : std::nullopt};
}
