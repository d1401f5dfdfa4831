// Benchmark of the renderer on the jungle's biggest hunt (the first daily mission, ten seconds into
// play, every creature about) in a hidden 1280 x 720 window: the renderer's own CPU time for a frame,
// reading the scene into culled, instanced batches (goal: at most 2 ms), the frame's draw calls
// (goal: at most 300), and the frames a second the software renderer manages once its drawing is
// waited for too, at the full resolution with shadows and at the lower settings a player may
// choose. Needs a display (Xvfb will do): without one it says so and skips.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "GoalReport.h"
#include "app/Types.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "host/Window.h"
#include "mission/QuestManager.h"
#include "platform/Platform.h"
#include "render/DrawList.h"
#include "render/FrameRenderer.h"
#include "render/SceneRenderer.h"

namespace {

constexpr double kFrameGoalMs = 2.0;
constexpr int kDrawCallGoal = 300;
constexpr int kWidth = 1280, kHeight = 720;
const std::filesystem::path kContent = std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content";

using bench::Clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The window, the renderer and the mission in play; `why` says what is missing when it is not.
struct Stage {
    ws::Window window;  // before the renderer: its context outlives the GL objects
    ws::FrameRenderer renderer;
    std::unique_ptr<ws::Runtime> rt;

    bool open(std::string& why) {
        if (!window.open("bench_render", kWidth, kHeight, false, why) || !renderer.start(why)) return false;
        ws::log::setEcho(false);
        rt = std::make_unique<ws::Runtime>(ws::RuntimeOptions{kContent, {}, 1, ws::makeGameTypes()});
        ws::installGame(*rt);
        rt->prefs().setInt("Tutorial", 1);
        rt->prefs().setInt("LevelType", 2);
        rt->prefs().setInt("CurrentLevel", 0);
        if (!rt->loadSceneNow("Jungle")) {
            why = "the Jungle scene did not load";
            return false;
        }
        rt->step(1.0 / 60);
        ws::QuestManager* qm = ws::QuestManager::ins(*rt);
        if (!qm) {
            why = "no mission controller";
            return false;
        }
        qm->StartGame();
        for (int i = 0; i < 60 * 10; ++i)
            rt->step(1.0 / 60);
        return true;
    }
};

// The renderer's own work on the CPU: reading the scene, culling and batching it. Under Mesa's
// software renderer the GL calls themselves do the GPU's work on the CPU, so they are timed apart,
// below, and not against this goal.
void BM_RenderMissionFrame(benchmark::State& state) {
    Stage stage;
    std::string why;
    if (!stage.open(why)) {
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    stage.renderer.draw(stage.rt->scene(), kWidth, kHeight);  // meshes uploaded once
    glFinish();
    const float aspect = static_cast<float>(kWidth) / kHeight;
    double total = 0.0;
    int instances = 0;
    for (auto _ : state) {
        stage.rt->step(1.0 / 60);
        auto t0 = Clock::now();
        ws::DrawList list = ws::collectDrawList(stage.rt->scene(), aspect, ws::SceneRenderer::kTowardSun,
                                                ws::SceneRenderer::kShadowMapSize);
        auto t1 = Clock::now();
        instances = list.instances();
        benchmark::DoNotOptimize(list);
        total += ms(t1 - t0);
        state.SetIterationTime(ms(t1 - t0) / 1000.0);
    }
    stage.renderer.draw(stage.rt->scene(), kWidth, kHeight);
    glFinish();
    double frame = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
    int calls = stage.renderer.drawCalls();
    state.counters["ms"] = frame;
    state.counters["goal_ms"] = kFrameGoalMs;
    state.counters["instances"] = instances;
    state.counters["draw_calls"] = calls;
    state.counters["goal_draw_calls"] = kDrawCallGoal;
    state.counters["pass"] = frame <= kFrameGoalMs && calls <= kDrawCallGoal ? 1 : 0;
}
BENCHMARK(BM_RenderMissionFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole frames, the software renderer's rasterizing included: what a player on this machine sees,
// at a resolution scale (percent) with the sun's shadows on or off.
void BM_RenderMissionFps(benchmark::State& state) {
    Stage stage;
    std::string why;
    if (!stage.open(why)) {
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    stage.renderer.settings.resolutionScale = static_cast<float>(state.range(0)) / 100.0f;
    stage.renderer.settings.shadows = state.range(1) != 0;
    double total = 0.0, issuing = 0.0;
    for (auto _ : state) {
        stage.rt->step(1.0 / 60);
        auto t0 = Clock::now();
        stage.renderer.draw(stage.rt->scene(), kWidth, kHeight);
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        issuing += ms(t1 - t0);
        total += ms(t2 - t0);
        state.SetIterationTime(ms(t2 - t0) / 1000.0);
    }
    double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["ms"] = total / n;
    state.counters["draw_ms"] = issuing / n;  // the FrameRenderer's call, the driver's work in it
    state.counters["fps"] = total > 0.0 ? 1000.0 * n / total : 0.0;
}
BENCHMARK(BM_RenderMissionFps)
    ->ArgNames({"scale", "shadows"})
    ->Args({100, 1})
    ->Args({75, 1})
    ->Args({75, 0})
    ->Args({50, 0})
    ->Args({25, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
