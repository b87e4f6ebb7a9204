#pragma once
// What each questionnaire state asks: the rows of its page with their texts,
// lists and the answer each row reads and writes. A row writes its answer into
// the record as soon as it changes (the caller keeps a copy to put back on
// Cancel); rows hidden by an earlier answer write nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/health/health_records.h"
#include "health/core/questionnaire_flow.h"

struct QuestionRow {
    enum Kind {
        Text,         // a label
        Check,        // a check box: 0 or 1
        List,         // a drop-down list: the item number
        NumberCombo,  // digits typed or a list item: the number
        DecimalCombo, // the HDL ratio, "d.dd"
        NumberEdit,   // digits typed
        RemoveRedX,   // "Remove Red Xs from the Comparison", held by the engine
    };
    Kind kind = Text;
    std::string label;
    std::vector<std::string> items;
    int maxLength = 0;  // NumberEdit
    bool enabled = true;
    std::function<double(const TQuestionnaireAnswers&)> get;
    std::function<void(TQuestionnaireAnswers&, double)> set;
    std::function<bool(const TQuestionnaireAnswers&)> visible;
    // Shown but greyed while this says no.
    std::function<bool(const TQuestionnaireAnswers&)> enabledWhen;
    // For a Text row whose words follow the answers (the ticket total).
    std::function<std::string(const TQuestionnaireAnswers&)> text;
};

namespace QuestionnairePages {

std::vector<QuestionRow> Rows(TQuestionnaireState state);

// The ten periods since the last use or treatment.
const std::vector<std::string>& PeriodItems();

// A key typed into the HDL ratio field, kept as "d.dd": digits type over the
// digits (skipping the point), Backspace and Delete put zeros in place of the
// digit removed, the point moves behind it. Other keys change nothing.
enum class HdlKey { Digit, Point, Backspace, Delete };
struct HdlText {
    std::string text;
    int cursor = 0;
};
HdlText TypeHdl(HdlText field, HdlKey key, char digit = '0');
// The ratio as the field shows it, two decimals.
std::string HdlFormat(double ratio);

// A number field's text as a value: empty is 0, and so is anything but digits.
int NumberFieldValue(const std::string& text);

}  // namespace QuestionnairePages
