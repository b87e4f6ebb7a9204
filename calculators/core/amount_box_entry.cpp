#include "calculators/core/amount_box_entry.h"

#include <utility>

#include "calculators/core/calc_texts.h"

void AmountBoxEntry::Enter(int box, std::string text) { entered_ = Entered{box, std::move(text)}; }

std::optional<AmountBoxEntry::Refusal> AmountBoxEntry::Leave(int box, const std::string& field,
                                                             const std::string& shown, bool negativeRefused) {
    std::optional<Entered> entered = std::move(entered_);
    entered_.reset();
    if (entered && entered->box != box) entered.reset();
    if (entered && entered->text == shown) return std::nullopt;
    std::optional<std::string> message = CalcText::AmountRefusal(field, shown, negativeRefused);
    if (!message) return std::nullopt;
    return Refusal{std::move(*message), entered ? std::optional<std::string>(entered->text) : std::nullopt};
}
