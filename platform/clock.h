#pragma once
// The wall clock, as local calendar fields. Tests pin it.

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
};

// The machine's clock in the process's time zone (TZ).
class SystemClock : public Clock {
public:
    LocalTime Now() const override;
};
