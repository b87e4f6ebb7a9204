/*
 * Reads the system's local time and its steady clock; struct tm counts years from 1900 and months
 * from 0, so 124 and 0 become 2024 and 1.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

LocalTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

int64_t SystemClock::SteadyMilliseconds() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}
