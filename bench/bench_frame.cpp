// Benchmark of one frame: Runtime::step over 10,000 live behaviours whose onUpdate does nothing,
// against a plain loop that makes the same virtual call on the same objects (goal: at most 1.5x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

// Outside an anonymous namespace on purpose: the compiler must not see every override of
// onUpdate, or it could inline the plain loop's call and make the comparison unfair.
class BenchIdler : public Behaviour {
public:
    void onUpdate() override {}
};

// Costs nothing per frame: it declares no update.
class BenchStill : public Behaviour {};

}  // namespace ws

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBehaviours = 10000;
// Below the fixed step, so that most frames run one fixed step (there are no fixed updaters and no
// physics here, so it costs a few comparisons) and none runs two.
constexpr double kFrame = 1.0 / 60.0;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The frame against the plain loop, timed in turns so that clock changes and cache state fall on
// both alike. The benchmark's own time is the frame's.
void BM_FrameStep(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    std::vector<ws::Behaviour*> plain;
    plain.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        ws::SceneObject* o = runtime.scene().createObject("Idler");
        plain.push_back(o->addComponent<ws::BenchIdler>());
    }
    runtime.runFrames(3, kFrame);  // starts run, lists settle
    if (runtime.scene().updatingCount() != kBehaviours) {
        state.SkipWithError("the runtime does not list every behaviour as updating");
        return;
    }

    double stepTime = 0.0;
    double plainTime = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        runtime.step(kFrame);
        auto t1 = Clock::now();
        for (ws::Behaviour* b : plain)
            b->onUpdate();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        stepTime += seconds(t1 - t0);
        plainTime += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["behaviours"] = kBehaviours;
    state.counters["plain_us"] = plainTime / n * 1e6;
    state.counters["ns_per_behaviour"] = stepTime / n / kBehaviours * 1e9;
    state.counters["ratio"] = stepTime / plainTime;
    state.counters["goal_ratio"] = 1.5;
    state.counters["pass"] = stepTime / plainTime <= 1.5 ? 1 : 0;
}
BENCHMARK(BM_FrameStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// What the frame costs when none of the behaviours updates: the part of the frame that does not
// depend on updates, to read beside the one above.
void BM_FrameStepWithoutUpdates(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    for (int i = 0; i < kBehaviours; ++i)
        runtime.scene().createObject("Still")->addComponent<ws::BenchStill>();
    runtime.runFrames(3, kFrame);
    for (auto _ : state)
        runtime.step(kFrame);
    state.counters["objects"] = kBehaviours;
    state.counters["updating"] = static_cast<double>(runtime.scene().updatingCount());
}
BENCHMARK(BM_FrameStepWithoutUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
