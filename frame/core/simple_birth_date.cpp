/*
 * Keeps a month, a day and a two-digit year consistent as each is set, and works out the century
 * only when the full year is asked for. The setters share GetMaxDay as the day's limit, so the
 * order of calls matters: the month has to be set before the day.
 */
#include "frame/core/simple_birth_date.h"

#include <chrono>

#include "frame/core/text_routines.h"

namespace Util {

int TSimpleBirthDate::GetMaxDay() const {
    switch (month_) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        // Year 0 counts as a leap year, which also lets 29 February stand before a year is set;
        // SetYear(23) then cuts it to 28.
        case 2: return year_ % 4 == 0 ? 29 : 28;
        default: return 1;
    }
}

void TSimpleBirthDate::SetMonth(int month) {
    if (month < 1 || month > 12) return;
    month_ = month;
    if (day_ > GetMaxDay()) day_ = GetMaxDay();
}

void TSimpleBirthDate::SetDay(int day) {
    // Without a month GetMaxDay is 1, so a 15 given before the month is dropped.
    if (day == day_ || day < 1 || day > GetMaxDay()) return;
    day_ = day;
}

void TSimpleBirthDate::SetYear(int year) {
    year_ = year % 100;
    if (day_ > GetMaxDay()) day_ = GetMaxDay();
}

int TSimpleBirthDate::GetYear() const {
    const LocalTime now = MorvaNow();
    // With a clock in 2026, a stored 30 gives the candidate 2030, which lies ahead and becomes
    // 1930. A birthday falling today keeps the candidate. A month or day not yet set counts as 1.
    const int candidate = now.year - now.year % 100 + year_;
    const std::chrono::year_month_day birthday{std::chrono::year(candidate),
                                               std::chrono::month(static_cast<unsigned>(month_ ? month_ : 1)),
                                               std::chrono::day(static_cast<unsigned>(day_ ? day_ : 1))};
    if (!birthday.ok()) throw ConversionError("Invalid argument to date encode");
    const std::chrono::year_month_day today{std::chrono::year(now.year),
                                            std::chrono::month(static_cast<unsigned>(now.month)),
                                            std::chrono::day(static_cast<unsigned>(now.day))};
    return today >= birthday ? candidate : candidate - 100;
}

}  // namespace Util
