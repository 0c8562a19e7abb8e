#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

// Checks a measured figure against its goal: a figure over the goal counts
// in the run's `over_goal` counter and is named on stderr, so that a run
// that misses a goal says so rather than only printing the number.
// `figure` names what was measured, with the run's arguments.
inline void CheckGoal(benchmark::State& state, const std::string& figure, double value, double goal) {
    benchmark::Counter& missed = state.counters["over_goal"];
    if (value > goal) {
        missed.value += 1.0;
        std::fprintf(stderr, "%s: %.3g is over its goal of %.3g\n", figure.c_str(), value, goal);
    }
}
