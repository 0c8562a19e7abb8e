#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// The median of a run's measurements: the figure every ratio is taken of.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Seconds on a clock such as CLOCK_MONOTONIC (wall) or
// CLOCK_PROCESS_CPUTIME_ID (processor time of every thread).
inline double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
