// Benchmark of one gameplay frame with a whole reserve of creatures: Runtime::step over a terrain,
// the player and N creatures (half patrolling their waypoints, half hunting the player), each with a
// body collider, a head, hit points and an animator, physics included. Two moments: the first
// seconds, when every creature walks ("moving"), and later, when the hunters have reached the
// player and stand at him ("arrived"; they start close so that the run need not wait for them).
// Goals: 1,500 creatures at most 1 ms a frame, 10,000 at most 6 ms. The same scene without the
// creatures' colliders shows what their minds cost apart from the physics.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "GoalReport.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"
#include "kit/WeaponSet.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGrid = 65;
constexpr float kLand = 1200.0f;

std::string numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += ' ';
    name += std::to_string(i);
    return name;
}

void buildTerrain(ws::Scene& scene) {
    ws::SceneObject* land = scene.createObject("Terrain");
    land->transform().setPosition(glm::vec3(-kLand / 2, 0, -kLand / 2));
    auto* terrain = land->addComponent<ws::TerrainCollider>();
    terrain->rows = terrain->columns = kGrid;
    terrain->size = glm::vec3(kLand, 0, kLand);
    terrain->heights.resize(kGrid * kGrid);
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c)
            terrain->heights[static_cast<size_t>(r * kGrid + c)] =
                4.0f * std::sin(r * 0.3f) * std::cos(c * 0.2f);
    terrain->refresh();
}

void buildPlayer(ws::Scene& scene) {
    ws::SceneObject* rig = scene.createObject("Player");
    rig->setTag("Player");
    rig->setLayer(8);
    ws::SceneObject* body = scene.createObject("FPS", rig);
    body->setLayer(8);
    body->transform().setPosition(glm::vec3(0, 6, 0));
    body->addComponent<ws::CharacterController>();
    auto* player = body->addComponent<ws::PlayerController>();
    player->maxHitPoints = player->hitPoints = 1e9f;  // the bites must not end the run
    ws::SceneObject* eye = scene.createObject("Camera", body);
    eye->setTag("MainCamera");
    eye->transform().setLocalPosition(glm::vec3(0, 1.6f, 0));
    eye->addComponent<ws::Camera>();
    scene.createObject("Weapons", body)->addComponent<ws::WeaponSet>();
}

void buildCreature(ws::Scene& scene, int i, int count, bool bodies, bool arrived) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const bool hunter = i % 2 == 1;
    const float radius = arrived && hunter ? 3.0f + static_cast<float>(i % 5)
                                           : 100.0f + 300.0f * static_cast<float>(i % 7) / 6.0f;
    const glm::vec3 home(radius * std::cos(angle), 0, radius * std::sin(angle));
    ws::SceneObject* o = scene.createObject(numbered("Deer", i));
    o->setLayer(13);
    o->transform().setPosition(home);
    if (bodies) o->addComponent<ws::CapsuleCollider>();
    o->addComponent<ws::Animator>();
    auto* ai = o->addComponent<ws::CreatureAI>();
    ai->faction = 2 + i % 2;
    if (i % 2 == 0) {
        ws::SceneObject* route = scene.createObject(numbered("Route", i));
        const glm::vec3 corners[] = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
        for (const glm::vec3& c : corners)
            scene.createObject("WP", route)->transform().setPosition(home + c);
        ai->waypointGroup = route;
        ai->walkOnPatrol = true;
        ai->standWatch = false;
    } else {
        ai->huntPlayer = true;
    }
    o->addComponent<ws::CreatureDamage>();
    ws::SceneObject* head = scene.createObject("Head", o);
    head->setLayer(13);
    head->transform().setLocalPosition(glm::vec3(0, 1.5f, 0.6f));
    if (bodies) head->addComponent<ws::SphereCollider>()->radius = 0.3f;
    head->addComponent<ws::BodyPartDamage>()->location = ws::Location::Head;
}

double goalMilliseconds(int creatures) {
    return creatures <= 1500 ? 1.0 : 6.0;
}

void BM_CreatureFrame(benchmark::State& state, bool bodies, bool arrived) {
    ws::log::setEcho(false);
    const int count = static_cast<int>(state.range(0));
    ws::Runtime runtime;
    ws::Scene& scene = runtime.scene();
    scene.beginBuild();
    buildTerrain(scene);
    buildPlayer(scene);
    for (int i = 0; i < count; ++i)
        buildCreature(scene, i, count, bodies, arrived);
    scene.endBuild();
    // Starts run and lists settle; the near hunters get two seconds to reach the player.
    runtime.runFrames(arrived ? 120 : 10, kFrame);
    const bench::Clock::time_point start = bench::Clock::now();
    for (auto _ : state)
        runtime.step(kFrame);
    if (bodies) bench::report(state, start, goalMilliseconds(count));
    state.counters["creatures"] = count;
    state.SetItemsProcessed(state.iterations() * count);  // creature-frames per second
}
BENCHMARK_CAPTURE(BM_CreatureFrame, moving, true, false)
    ->Arg(1500)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_CreatureFrame, arrived, true, true)
    ->Arg(1500)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_CreatureFrame, minds_only, false, false)
    ->Arg(1500)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
