#pragma once
// The usage hint window (TForm1Hint) without widgets: its pages, lines and
// the "Show this hint in the future" setting (XRHINT with the hint number as
// index, true meaning the hint is not shown again).
//
// TForm1Hint holds one HintWindowModel: SetHintNumber on showing, and its
// check box's click calls ShowInFutureClicked(checked). The comparison window
// asks ShouldShowHint(context, 1, hint1Shown) after its first display of results.

#include <string>
#include <vector>

struct ProgramContext;

class HintWindowModel {
public:
    // The context holds the hint settings.
    explicit HintWindowModel(const ProgramContext& context) : context_(context) {}

    static constexpr const char* Caption = "Hint";
    static constexpr const char* ShowInFutureCaption = "Show this hint in the future";
    static constexpr const char* CloseCaption = "&Close";

    void SetHintNumber(int number) { hintNumber_ = number; }
    int HintNumber() const { return hintNumber_; }
    // Page 1 for hint 1, page 2 for hint 2; 0 for none.
    int Page() const { return hintNumber_ == 1 || hintNumber_ == 2 ? hintNumber_ : 0; }
    bool CheckBoxVisible() const { return hintNumber_ == 1; }
    // The list lines of page 1; a line beginning with "!" is a title.
    static const std::vector<std::string>& Lines();
    static bool IsTitle(const std::string& line) { return !line.empty() && line[0] == '!'; }
    // The line as drawn: a title without its "!".
    static std::string Shown(const std::string& line) { return IsTitle(line) ? line.substr(1) : line; }

    // Saves the inverse of the check box as the hint's setting.
    void ShowInFutureClicked(bool checked) const;

    // Whether a window shows hint number now: once per window (shown), and
    // only while the setting does not say "not again".
    static bool ShouldShowHint(const ProgramContext& context, int number, bool& shown);

private:
    const ProgramContext& context_;
    int hintNumber_ = 0;
};
