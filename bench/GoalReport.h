// The time of one benchmark turn against its goal, as counters beside the benchmark's own time:
// `ms`, `goal_ms` and `pass` (1 met, 0 missed).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline void report(benchmark::State& state, Clock::time_point start, double goalMs) {
    double ms = state.iterations() > 0
                    ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations())
                    : 0.0;
    state.counters["ms"] = ms;
    state.counters["goal_ms"] = goalMs;
    state.counters["pass"] = ms <= goalMs ? 1 : 0;
}

}  // namespace bench
