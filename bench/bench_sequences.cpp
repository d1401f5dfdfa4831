// Benchmark of timed sequences: 10,000 of them waiting game time and resumed across frames
// (goal: at most 100 ns per resumption, the whole frame counted against the resumptions).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

// Hosts sequences and declares no update, so the frame's updates cost nothing here.
class BenchWaiter : public Behaviour {
public:
    static inline std::uint64_t resumptions = 0;

    Sequence Loop(double seconds) {
        for (;;) {
            co_await wait(seconds);
            ++resumptions;
        }
    }
};

}  // namespace ws

namespace {

constexpr int kSequences = 10000;
constexpr double kFrame = 1.0 / 60.0;

// Arguments: host objects the sequences are spread over, and the wait in milliseconds (0: every
// sequence resumes every frame; 50: each resumes every third frame, the others are passed over).
void BM_ResumeSequences(benchmark::State& state) {
    const int hosts = static_cast<int>(state.range(0));
    const double waitSeconds = static_cast<double>(state.range(1)) / 1000.0;
    ws::log::setEcho(false);
    ws::Runtime runtime;
    std::vector<ws::BenchWaiter*> waiters;
    for (int h = 0; h < hosts; ++h)
        waiters.push_back(runtime.scene().createObject("Host")->addComponent<ws::BenchWaiter>());
    for (int i = 0; i < kSequences; ++i) {
        ws::BenchWaiter* w = waiters[static_cast<size_t>(i % hosts)];
        w->startSequence(w->Loop(waitSeconds));
    }
    runtime.runFrames(5, kFrame);
    if (runtime.sequencer().running() != kSequences) {
        state.SkipWithError("not every sequence is running");
        return;
    }

    const std::uint64_t before = ws::BenchWaiter::resumptions;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        runtime.step(kFrame);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double resumed = static_cast<double>(ws::BenchWaiter::resumptions - before);
    if (resumed == 0) return;  // a probing run of a frame or two may fall between resumptions

    const double perResume = elapsed / resumed * 1e9;
    state.counters["ns_per_resume"] = perResume;
    state.counters["pass"] = perResume <= 100.0 ? 1 : 0;
    state.counters["resumes_per_frame"] = resumed / static_cast<double>(state.iterations());
    state.counters["goal_ns"] = 100;
    state.counters["sequences"] = kSequences;
    state.counters["hosts"] = hosts;
}
BENCHMARK(BM_ResumeSequences)
    ->ArgNames({"hosts", "wait_ms"})
    ->Args({100, 0})
    ->Args({kSequences, 0})
    ->Args({100, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
