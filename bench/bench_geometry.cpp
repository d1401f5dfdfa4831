// Benchmarks of shapes and motion: building the terrain mesh of a 257 x 257 heightmap with its
// colour bands, as the loader does once per terrain (goal: at most 20 ms), and posing 1,000
// animators of four tracks each in one frame, as a herd walks (goal: at most 1 ms a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "GoalReport.h"
#include "engine/Animation.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// 257 samples a side make 256 cells a side and 257 * 257 = 66,049 heights.
constexpr int kGrid = 257;
constexpr double kTerrainGoalMs = 20.0;
constexpr int kAnimators = 1000;
// For a whole frame: spread over 1,000 animators it leaves 1 µs each, or 0.25 µs a track.
constexpr double kFrameGoalMs = 1.0;

using bench::Clock;
using bench::report;

void BM_TerrainMesh(benchmark::State& state) {
    ws::Heightmap map;
    map.rows = map.columns = kGrid;
    map.size = {500.0f, 30.0f, 500.0f};
    // Filled row by row, so sample (r, c) lands at r * kGrid + c. The heights stay between 5 and
    // 25, on both sides of the 12 and 24 that open the later bands.
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c)
            map.heights.push_back(15.0f + 10.0f * std::sin(0.05f * static_cast<float>(r)) *
                                              std::cos(0.07f * static_cast<float>(c)));
    const std::vector<ws::HeightBand> bands = {
        {0, {0.2f, 0.5f, 0.2f, 1}}, {12, {0.5f, 0.45f, 0.3f, 1}}, {24, {0.9f, 0.9f, 0.9f, 1}}};
    // Declared outside the loop, so from the second turn on makeTerrain is handed the mesh of the
    // turn before.
    ws::Mesh mesh;
    // Taken after the setup, because report divides all the time since `start` by the iterations.
    auto start = Clock::now();
    for (auto _ : state) {
        ws::makeTerrain(mesh, map, bands);
        benchmark::DoNotOptimize(mesh.positions.data());
    }
    report(state, start, kTerrainGoalMs);
    state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_TerrainMesh)->Unit(benchmark::kMillisecond);

// Keys run a, b, a at 0, 0.5 and 1 s, so a looping clip ends where it began. Each key carries the
// vector both as it is and as a quaternion, which lets one helper serve position and rotation
// tracks.
ws::AnimationTrack track(std::string path, ws::TrackProperty property, glm::vec3 a, glm::vec3 b) {
    ws::AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.keys = {{0.0f, a, ws::eulerToQuat(a)}, {0.5f, b, ws::eulerToQuat(b)}, {1.0f, a, ws::eulerToQuat(a)}};
    return t;
}

void BM_PoseAnimators(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    // One clip and one controller are shared by all the animators.
    auto walk = std::make_shared<ws::AnimationClip>();
    walk->setName("Walk");
    walk->length = 1.0f;
    walk->loop = true;
    walk->tracks = {track("", ws::TrackProperty::Position, {0, 0, 0}, {0, 0.05f, 0}),
                    track("LegFL", ws::TrackProperty::Rotation, {25, 0, 0}, {-25, 0, 0}),
                    track("LegFR", ws::TrackProperty::Rotation, {-25, 0, 0}, {25, 0, 0}),
                    track("Body/Head", ws::TrackProperty::Rotation, {0, -10, 0}, {0, 10, 0})};
    auto controller = std::make_shared<ws::AnimatorController>();
    controller->states.push_back({"Walk", walk, 1.0f, true, -1});
    for (int i = 0; i < kAnimators; ++i) {
        ws::SceneObject* deer = runtime.scene().createObject("Deer");
        runtime.scene().createObject("LegFL", deer);
        runtime.scene().createObject("LegFR", deer);
        // The inner call makes Body first, then Head goes under it, matching the track path
        // "Body/Head".
        runtime.scene().createObject("Head", runtime.scene().createObject("Body", deer));
        deer->addComponent<ws::Animator>()->setController(controller);
    }
    auto start = Clock::now();
    for (auto _ : state)
        runtime.step(1.0 / 60.0);
    // The time covers the whole Runtime::step, not the posing alone.
    report(state, start, kFrameGoalMs);
    state.counters["animators"] = kAnimators;
}
BENCHMARK(BM_PoseAnimators)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
