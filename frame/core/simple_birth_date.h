#pragma once
// A birth date entered as month, day and two-digit year; the year becomes a
// four-digit year by a sliding century: a birthday that still lies ahead in
// the current century belongs to the one before.

namespace Util {

class TSimpleBirthDate {
public:
    int Month() const { return month_; }
    int Day() const { return day_; }
    // Outside 1 to 12 is ignored; a day past the month's end is cut.
    void SetMonth(int month);
    // Stored only when it differs and lies within 1 to MaxDay.
    void SetDay(int day);
    // Keeps the value's remainder by 100 (with its sign); a day past the
    // month's end is cut.
    void SetYear(int year);
    // The four-digit year against the frame's clock. Raises ConversionError
    // when the day and month form no date in the candidate year.
    int GetYear() const;
    int Year() const { return GetYear(); }
    // The stored two digits.
    int ShortYear() const { return year_; }
    // Days of the stored month: February has 29 when the two-digit year is
    // divisible by 4; 1 for no month.
    int GetMaxDay() const;
    int MaxDay() const { return GetMaxDay(); }
    int Century() const { return GetYear() / 100; }

private:
    int month_ = 0;
    int day_ = 0;
    int year_ = 0;
};

}  // namespace Util
