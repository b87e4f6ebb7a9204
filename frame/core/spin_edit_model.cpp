/*
 * Keeps an integer and its edit text in step for an edit box with a spinner. Typed text and
 * spinner clicks end in SetValue, which applies the bounds, rewrites the text through Write and
 * raises OnChange. Write passes the text on to WriteEdit, and EditChanged takes it back in, so the
 * two form a loop that stops once the text matches the value.
 */
#include "frame/core/spin_edit_model.h"

#include <charconv>
#include <climits>
#include <cstdio>

#include "frame/core/text_routines.h"

namespace {

// A format holds exactly one conversion d or i, with flags and a width.
bool UsableFormat(const std::string& format) {
    // Formatted passes snprintf a single int, so a second conversion or another type would read an
    // argument that is not there. "%03d" and "%d%%" pass; "%d of %d", "%ld" and "%*d" do not.
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ 0#").find(format[j]) != std::string_view::npos) ++j;
        while (j < format.size() && Util::IsDigit(format[j])) ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && Util::IsDigit(format[j])) ++j;
        }
        if (j >= format.size() || (format[j] != 'd' && format[j] != 'i')) return false;
        ++conversions;
        i = j;
    }
    return conversions == 1;
}

}  // namespace

int TextToInteger(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    const char* begin = text.data() + first;
    const char* end = text.data() + text.size();
    // from_chars takes neither leading spaces nor a plus sign, so both are skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto result = std::from_chars(begin, end, value);
    // The whole rest must be used up: " +12" gives 12, while "12 ", an empty text and a number too
    // large for int raise ConversionError.
    if (begin == end || result.ec != std::errc() || result.ptr != end)
        throw ConversionError("'" + text + "' is not a valid integer value");
    return value;
}

SpinEditModel::SpinEditModel() = default;

void SpinEditModel::Write(const std::string& text) {
    edit_ = text;
    if (WriteEdit) WriteEdit(edit_);
}

void SpinEditModel::SetFormatString(const std::string& format) {
    // An unusable format falls back to plain "%d" without an error.
    format_ = format.empty() || !UsableFormat(format) ? "%d" : format;
}

std::string SpinEditModel::Formatted() const {
    char buffer[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof buffer, format_.c_str(), value_);
#pragma GCC diagnostic pop
    return buffer;
}

void SpinEditModel::SetMin(int min) {
    if (min == min_) return;
    min_ = min;
    // Only a value now below the new bound is moved, between the two range events; otherwise the
    // text is not rewritten and no event is raised.
    if (value_ < min_) {
        if (OnRangeBeforeFix) OnRangeBeforeFix();
        SetValue(min_);
        if (OnRangeAfterFix) OnRangeAfterFix();
    }
}

void SpinEditModel::SetMax(int max) {
    if (max == max_) return;
    max_ = max;
    if (value_ > max_) {
        if (OnRangeBeforeFix) OnRangeBeforeFix();
        SetValue(max_);
        if (OnRangeAfterFix) OnRangeAfterFix();
    }
}

int SpinEditModel::GetValue() {
    // Reading the value also rewrites the edit text, so WriteEdit is called on each read.
    Write(Formatted());
    return value_;
}

void SpinEditModel::SetValue(int value) { SetValue(value, false); }

// A value outside the bounds is first taken, then corrected through a second
// SetValue between the range events: OnChange fires for the bound and again
// at the end. With Min above Max the bound set by a correction could be out of
// the other bound; it is not corrected again, else the two would chase each
// other without end.
void SpinEditModel::SetValue(int value, bool correcting) {
    // Setting the same value restores the formatted text, for instance "5" after "05" was typed,
    // but raises no OnChange.
    if (value == value_) {
        Write(Formatted());
        return;
    }
    value_ = value;
    if (!correcting && value < min_) {
        if (OnRangeBeforeFix) OnRangeBeforeFix();
        SetValue(min_, false);
        if (OnRangeAfterFix) OnRangeAfterFix();
    } else if (!correcting && value > max_) {
        if (OnRangeBeforeFix) OnRangeBeforeFix();
        SetValue(max_, true);
        if (OnRangeAfterFix) OnRangeAfterFix();
    }
    // A correction may have changed value_ by now. With a maximum of 10, SetValue(15) first stores
    // 15, the inner call stores 10, writes "10" and raises OnChange, and then this call writes
    // "10" again and raises OnChange once more.
    Write(Formatted());
    if (OnChange) OnChange();
}

std::string SpinEditModel::GetText_Edit() {
    Write(Formatted());
    return edit_;
}

void SpinEditModel::SetText_Edit(const std::string& text) {
    // Stores the number directly, without the bounds, the range events or OnChange. Text that is
    // no number raises before value_ is touched.
    value_ = TextToInteger(text);
    Write(Formatted());
}

void SpinEditModel::SyncEditToValue() { SetValue(TextToInteger(edit_)); }

void SpinEditModel::EditChanged(const std::string& text) {
    edit_ = text;
    // This is the text Write produces, so a control that reports its own update back ends here
    // instead of starting another round.
    if (text == Formatted()) return;
    // An emptied box counts as 0, which the bounds may then correct. Other text that is no number
    // raises ConversionError, with edit_ already holding it.
    SetValue(text.empty() ? 0 : TextToInteger(text));
}

void SpinEditModel::EditExit() { SetValue(TextToInteger(edit_)); }

// With a height of 20, y from 10 down the button means btPrev and above that btNext. SpinnerClick
// uses the direction stored here, so this has to run before it.
void SpinEditModel::SpinnerMouse(int y, int height) { direction_ = y >= height / 2 ? btPrev : btNext; }

void SpinEditModel::SpinnerClick() {
    // A handler replaces the built-in step entirely and has to change the value itself.
    if (OnClick_Spinner) {
        OnClick_Spinner(direction_);
        return;
    }
    // The limits of int are tested first because stepping past them would overflow; Min and Max
    // are left to SetValue.
    if (direction_ == btNext && value_ < INT_MAX) SetValue(value_ + 1);
    if (direction_ == btPrev && value_ > INT_MIN) SetValue(value_ - 1);
}
