// Benchmark of memory: 10,000 scene objects with one behaviour each, live and updating, add at most
// 8 MB to the resident set. Runs once: freed memory that malloc keeps would hide a second run's cost.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "Resident.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

class BenchIdler : public Behaviour {
public:
    void onUpdate() override {}
};

}  // namespace ws

namespace {

constexpr int kObjects = 10000;
constexpr double kGoalBytes = 8.0 * 1024 * 1024;

// The resident set in bytes.
double residentBytes() {
    return bench::residentKB() * 1024.0;
}

// Bytes malloc has handed out and not had back: the objects' own cost, without page rounding.
double heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_ObjectMemory(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    runtime.step(1.0 / 60);
    for (auto _ : state) {
        const double rssBefore = residentBytes();
        const double heapBefore = heapInUse();
        for (int i = 0; i < kObjects; ++i)
            runtime.scene().createObject("Idler")->addComponent<ws::BenchIdler>();
        runtime.step(1.0 / 60);  // starts run and the update list settles
        const double rss = residentBytes() - rssBefore;
        const double heap = heapInUse() - heapBefore;
        if (rssBefore == 0) {
            state.SkipWithError("cannot read VmRSS from /proc/self/status");
            return;
        }
        state.counters["added_MB"] = rss / (1024.0 * 1024.0);
        state.counters["rss_bytes_per_object"] = rss / kObjects;
        state.counters["heap_bytes_per_object"] = heap / kObjects;
        state.counters["goal_MB"] = kGoalBytes / (1024.0 * 1024.0);
        state.counters["pass"] = rss <= kGoalBytes ? 1 : 0;
    }
    state.counters["objects"] = kObjects;
    state.counters["sizeof_object"] = sizeof(ws::SceneObject);
    state.counters["sizeof_behaviour"] = sizeof(ws::BenchIdler);
}
BENCHMARK(BM_ObjectMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
