// Benchmark of a ray cast: Physics::raycast over a world of 1,000 colliders, against Bullet's own
// rayTest with a ClosestRayResultCallback on the same world and the same rays (goal: at most 1.2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColliders = 1000;
constexpr int kRays = 256;        // a batch, timed as one turn
constexpr float kReach = 150.0f;  // a scoped shot's range
constexpr double kGoal = 1.2;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// A level's worth of trees, rocks and crates on a 300 x 300 field, on a few layers, and rays from
// head height in every direction, as a player aims them.
void buildLevel(ws::Runtime& runtime, std::vector<Ray>& rays) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-150.0f, 150.0f);
    std::uniform_real_distribution<float> extent(0.5f, 3.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    for (int i = 0; i < kColliders; ++i) {
        ws::SceneObject* o = runtime.scene().createObject("Thing");
        o->setLayer(i % 3 == 0 ? 13 : 0);
        o->transform().setPosition({spot(rng), extent(rng), spot(rng)});
        o->transform().setEulerAngles({0.0f, turn(rng) * 180.0f, 0.0f});
        o->setActive(false);
        switch (i % 3) {
            case 0:
                o->addComponent<ws::BoxCollider>()->size = {extent(rng), extent(rng) * 2, extent(rng)};
                break;
            case 1:
                o->addComponent<ws::SphereCollider>()->radius = extent(rng);
                break;
            default: {
                auto* c = o->addComponent<ws::CapsuleCollider>();
                c->radius = extent(rng) * 0.5f;
                c->height = extent(rng) * 3;
            }
        }
        o->setActive(true);
    }
    runtime.step(1.0 / 60.0);
    for (int i = 0; i < kRays; ++i)
        rays.push_back({{spot(rng), 1.6f, spot(rng)},
                        glm::normalize(glm::vec3(turn(rng), turn(rng) * 0.1f, turn(rng)))});
}

// The runtime's cast against Bullet's, timed in turns so that clock changes and cache state fall on
// both alike. The benchmark's own time is the runtime's, for a batch of rays; the counters give
// both per ray.
void BM_Raycast(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    std::vector<Ray> rays;
    buildLevel(runtime, rays);
    const btDiscreteDynamicsWorld& world = runtime.physics().impl().world();

    int hits = 0;
    double ours = 0.0;
    double bullet = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Ray& r : rays) {
            auto hit = runtime.physics().raycast(r.origin, r.direction, kReach);
            benchmark::DoNotOptimize(hit);
            hits += hit ? 1 : 0;
        }
        auto t1 = Clock::now();
        for (const Ray& r : rays) {
            const btVector3 from = ws::toBt(r.origin);
            const btVector3 to = ws::toBt(r.origin + r.direction * kReach);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
            benchmark::DoNotOptimize(cb.m_collisionObject);
        }
        auto t2 = Clock::now();
        ours += seconds(t1 - t0);
        bullet += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    const double casts = static_cast<double>(state.iterations()) * kRays;
    state.counters["colliders"] = kColliders;
    state.counters["hit_share"] = hits / casts;
    state.counters["ours_ns"] = ours / casts * 1e9;
    state.counters["bullet_ns"] = bullet / casts * 1e9;
    state.counters["ratio"] = ours / bullet;
    state.counters["goal_ratio"] = kGoal;
    state.counters["pass"] = ours / bullet <= kGoal ? 1 : 0;
}
BENCHMARK(BM_Raycast)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same with a layer mask, which the runtime applies before any shape is tested.
void BM_RaycastMasked(benchmark::State& state) {
    ws::log::setEcho(false);
    ws::Runtime runtime;
    std::vector<Ray> rays;
    buildLevel(runtime, rays);
    for (auto _ : state)
        for (const Ray& r : rays)
            benchmark::DoNotOptimize(
                runtime.physics().raycast(r.origin, r.direction, kReach, ws::layerBit(13)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastMasked)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
