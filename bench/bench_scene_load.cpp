// Benchmark of scene loading: Runtime::loadSceneNow (read, parse, build) of a 2,000-object scene
// against nlohmann-json parsing the same text alone (goal: at most 3 times the parse).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws {

// A behaviour with a field of each kind a designer sets, and references to other objects.
class BenchProp : public Behaviour {
public:
    int points = 0;
    float speed = 0.0f;
    bool hunted = false;
    std::string label;
    glm::vec3 offset{0.0f};
    std::vector<int> steps;
    Ref<SceneObject> target;
    Ref<BenchProp> partner;
};

// A second kind, on the root objects, that updates like most of the game's behaviours.
class BenchPatrol : public Behaviour {
public:
    std::vector<glm::vec3> waypoints;
    double pause = 0.0;
    Ref<SceneObject> home;

    void onUpdate() override {}
};

}  // namespace ws

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kRoots = 400;  // each with two children, each child with one child: 2,000 objects
constexpr int kObjects = kRoots * 5;

std::shared_ptr<const ws::Registry> benchTypes() {
    auto types = std::make_shared<ws::Registry>();
    ws::Registry& r = *types;
    ws::registerModelTypes(r);
    r.component<ws::BenchProp>("BenchProp")
        .field("points", &ws::BenchProp::points)
        .field("speed", &ws::BenchProp::speed)
        .field("hunted", &ws::BenchProp::hunted)
        .field("label", &ws::BenchProp::label)
        .field("offset", &ws::BenchProp::offset)
        .field("steps", &ws::BenchProp::steps)
        .field("target", &ws::BenchProp::target)
        .field("partner", &ws::BenchProp::partner);
    r.component<ws::BenchPatrol>("BenchPatrol")
        .field("waypoints", &ws::BenchPatrol::waypoints)
        .field("pause", &ws::BenchPatrol::pause)
        .field("home", &ws::BenchPatrol::home);
    return types;
}

// Appending, not "text" + string: g++ 12 warns wrongly (-Wrestrict) about the latter.
std::string numbered(const char* prefix, int n) {
    return std::string(prefix).append(std::to_string(n));
}
std::string idOf(int n) {
    return numbered("o", n % kObjects);
}
std::string refTo(int n) {
    return numbered("#o", n % kObjects);
}

Json makeObject(int& next, int depth) {
    const int n = next++;
    Json prop = {{"type", "BenchProp"},
                 {"points", n * 10},
                 {"speed", 1.5 + n * 0.25},
                 {"hunted", n % 3 == 0},
                 {"label", numbered("Deer ", n)},
                 {"offset", {n * 0.5, 1.0, -n * 0.5}},
                 {"steps", {1, 2, 3, n}},
                 {"target", refTo(n * 7 + 3)},  // forward and backward references alike
                 {"partner", refTo(n + kObjects / 2)}};
    Json o = {{"id", idOf(n)},
              {"name", numbered("Object", n)},
              {"tag", n % 4 == 0 ? "CanBurn" : "Untagged"},
              {"layer", n % 2 == 0 ? 13 : 0},
              {"position", {n * 1.0, 0.0, n * 2.0}},
              {"rotation", {0.0, (n * 37) % 360, 0.0}},
              {"scale", {1.0, 1.0, 1.0}},
              {"components", Json::array({prop})}};
    if (depth == 0) {
        Json waypoints = {{0.0, 0.0, 0.0}, {n * 1.0, 0.0, 5.0}, {-3.0, 0.0, n * 1.0}};
        o["components"].push_back(
            {{"type", "BenchPatrol"}, {"waypoints", waypoints}, {"pause", 2.5}, {"home", refTo(n + 1)}});
        o["components"].push_back({{"type", "AudioSource"},
                                   {"pitch", 1.2},
                                   {"volume", 0.8},
                                   {"loop", true},
                                   {"playOnAwake", false}});
        o["children"] = Json::array({makeObject(next, 1), makeObject(next, 1)});
    } else if (depth == 1) {
        o["components"].push_back(
            {{"type", "RectTransform"}, {"pivot", {0.5, 0.0}}, {"sizeDelta", {160.0, 30.0}}});
        // The only child comes next, so its id is this one's plus one.
        Json click = {{"target", refTo(n + 1)}, {"call", "Text.setText"}, {"args", Json::array({"Shot"})}};
        o["components"].push_back(
            {{"type", "Button"}, {"interactable", n % 5 != 0}, {"onClick", Json::array({click})}});
        o["children"] = Json::array({makeObject(next, 2)});
    } else {
        o["components"].push_back({{"type", "Text"},
                                   {"text", numbered("Kills: ", n)},
                                   {"color", {1.0, 1.0, 1.0, 1.0}},
                                   {"fontSize", 24}});
    }
    return o;
}

// A content folder of its own with build.json and scenes/Big.json, removed afterwards.
class BigScene {
public:
    BigScene() {
        dir_ = fs::temp_directory_path() / ("ws_bench_scene_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "build.json") << R"({"scenes": ["Big"]})";
        Json objects = Json::array();
        int next = 0;
        for (int i = 0; i < kRoots; ++i)
            objects.push_back(makeObject(next, 0));
        text_ = Json{{"objects", objects}}.dump(2);
        std::ofstream(dir_ / "scenes" / "Big.json") << text_;
    }
    ~BigScene() { fs::remove_all(dir_); }
    BigScene(const BigScene&) = delete;

    const fs::path& dir() const { return dir_; }
    const std::string& text() const { return text_; }

private:
    fs::path dir_;
    std::string text_;
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Argument 0: into a fresh runtime, the scene's first load (read, parse, build). Argument 1: over the
// same scene already loaded, so that its 2,000 objects are destroyed first, as a mission's restart
// does; its file was parsed at the first load and is not read again.
void BM_LoadScene(benchmark::State& state) {
    const bool replacing = state.range(0) != 0;
    ws::log::setEcho(false);
    BigScene content;
    ws::RuntimeOptions options;
    options.contentDir = content.dir();
    options.types = benchTypes();
    std::unique_ptr<ws::Runtime> runtime;

    double loadTime = 0.0;
    double parseTime = 0.0;
    for (auto _ : state) {
        if (!runtime || !replacing) {
            state.PauseTiming();
            runtime.reset();
            runtime = std::make_unique<ws::Runtime>(options);
            if (replacing) runtime->loadSceneNow("Big");
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        const bool loaded = runtime->loadSceneNow("Big");
        auto t1 = Clock::now();
        Json parsed = Json::parse(content.text());
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(parsed);
        if (!loaded || runtime->scene().objects().size() != kObjects) {
            state.SkipWithError(ws::log::lines().empty() ? "the scene did not load"
                                                         : ws::log::lines().back().c_str());
            return;
        }
        loadTime += seconds(t1 - t0);
        parseTime += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    // The references and bindings must have been resolved, or the build skipped work the game needs.
    ws::SceneObject* first = runtime->scene().byId("o0");
    auto* prop = first ? first->getComponent<ws::BenchProp>() : nullptr;
    ws::SceneObject* partner = runtime->scene().byId(idOf(kObjects / 2));
    ws::SceneObject* panel = runtime->scene().byId("o1");
    auto* button = panel ? panel->getComponent<ws::Button>() : nullptr;
    if (!prop || !partner || prop->partner.get() != partner->getComponent<ws::BenchProp>() || !button ||
        button->onClick.persistent.size() != 1) {
        state.SkipWithError("the scene's references were not resolved");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects"] = kObjects;
    state.counters["file_kB"] = static_cast<double>(content.text().size()) / 1024.0;
    state.counters["parse_ms"] = parseTime / n * 1e3;
    state.counters["ratio"] = loadTime / parseTime;
    state.counters["goal_ratio"] = 3;
    state.counters["pass"] = loadTime / parseTime <= 3.0 ? 1 : 0;
}
BENCHMARK(BM_LoadScene)->ArgName("replacing")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
