#pragma once
// The wall clock, as local calendar fields, and a steady clock for spacing
// work out in time. Tests pin them.

#include <cstdint>

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
    // Milliseconds from some fixed moment, never going back (not a date).
    virtual int64_t SteadyMilliseconds() const = 0;
};

// The machine's clock in the process's time zone (TZ).
class SystemClock : public Clock {
public:
    LocalTime Now() const override;
    int64_t SteadyMilliseconds() const override;
};
