#pragma once
// The benches' timing: several runs of a body, the fastest and the median.

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

struct Figures {
    double min = 0;
    double median = 0;
};

// Milliseconds of each of runs calls of body.
inline Figures Time(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// The machine is shared: the benches keep to two cores, their children too.
inline void PinToTwoCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}
