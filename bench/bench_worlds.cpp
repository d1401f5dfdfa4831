// Benchmarks of the shipped gameplay worlds: loading "Jungle" from content/ (read, parse, build the
// terrain and every mission's level root; goal: at most 0.5 s), and one frame of its largest mission
// in play headless, every creature of it awake (goal: at most 2 ms a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "GoalReport.h"
#include "app/Types.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "mission/QuestManager.h"
#include "platform/Platform.h"

namespace {

constexpr double kLoadGoalMs = 500.0;
constexpr double kFrameGoalMs = 2.0;
const std::filesystem::path kContent = std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content";

using bench::Clock;
using bench::report;

std::unique_ptr<ws::Runtime> makeRuntime() {
    ws::log::setEcho(false);
    auto rt = std::make_unique<ws::Runtime>(ws::RuntimeOptions{kContent, {}, 1, ws::makeGameTypes()});
    ws::installGame(*rt);
    rt->prefs().setInt("Tutorial", 1);
    return rt;
}

void BM_LoadJungle(benchmark::State& state) {
    auto rt = makeRuntime();
    auto start = Clock::now();
    for (auto _ : state) {
        bool loaded = rt->loadSceneNow("Jungle");
        benchmark::DoNotOptimize(loaded);
    }
    report(state, start, kLoadGoalMs);
}
BENCHMARK(BM_LoadJungle)->Unit(benchmark::kMillisecond);

// The jungle's biggest hunt: the daily mission of six deer among eight, with the cattle and the
// villager about, after its late deer have come out.
void BM_JungleMissionFrame(benchmark::State& state) {
    auto rt = makeRuntime();
    rt->prefs().setInt("LevelType", 2);
    rt->prefs().setInt("CurrentLevel", 0);
    if (!rt->loadSceneNow("Jungle")) {
        state.SkipWithError("the Jungle scene did not load");
        return;
    }
    rt->step(1.0 / 60);
    ws::QuestManager* qm = ws::QuestManager::ins(*rt);
    if (!qm) {
        state.SkipWithError("no mission controller");
        return;
    }
    qm->StartGame();
    for (int i = 0; i < 60 * 10; ++i)
        rt->step(1.0 / 60);
    auto start = Clock::now();
    for (auto _ : state)
        rt->step(1.0 / 60);
    report(state, start, kFrameGoalMs);
}
BENCHMARK(BM_JungleMissionFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
