#pragma once
// What TxrSpinEdit does: an integer value within Min and Max, shown in its
// edit through a format, and the events around every correction into the
// bounds. The widget forwards its edit's and spinner's events here.

#include <functional>
#include <string>

enum TUDBtnType { btNext, btPrev };

class SpinEditModel {
public:
    SpinEditModel();

    std::function<void()> OnChange;
    std::function<void()> OnRangeBeforeFix;
    std::function<void()> OnRangeAfterFix;
    // When set, a spinner click goes here instead of stepping the value.
    std::function<void(TUDBtnType)> OnClick_Spinner;
    // Called whenever the model rewrites the edit's text (caret at its end).
    std::function<void(const std::string&)> WriteEdit;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int min);
    void SetMax(int max);
    // Shows the formatted value in the edit, then returns the value.
    int GetValue();
    // The value without touching the edit.
    int StoredValue() const { return value_; }
    void SetValue(int value);

    // One integer conversion such as "%d" or "%03d"; an unusable format is
    // taken as "%d".
    const std::string& FormatString() const { return format_; }
    void SetFormatString(const std::string& format);
    std::string Formatted() const;

    // The edit's text as it is now (the widget reports typing here).
    const std::string& EditText() const { return edit_; }
    std::string GetText_Edit();
    // The value from the text, without bounds or events; the edit then shows
    // the formatted value. Raises ConversionError for text that is no integer.
    void SetText_Edit(const std::string& text);
    void SyncEditToValue();

    // The user typed: the edit's text is now text.
    void EditChanged(const std::string& text);
    // The user left the edit.
    void EditExit();
    // The mouse is at height y over a spinner of the given height.
    void SpinnerMouse(int y, int height);
    TUDBtnType Direction() const { return direction_; }
    void SpinnerClick();

private:
    // correcting: the value is a bound set by a correction, not corrected again.
    void SetValue(int value, bool correcting);
    void Write(const std::string& text);

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    std::string format_ = "%d";
    std::string edit_ = "0";
    TUDBtnType direction_ = btNext;
};

// The text as an integer as the user sees it typed; raises ConversionError.
int TextToInteger(const std::string& text);
