// The runtime the game runs inside: one frame loop over the loaded scene, its clocks and timed
// sequences, the saved state, input, the application and the services the game was given.
//
// One frame, in this order (Runtime::step):
//   1. The clocks advance: real time by the frame's real delta, game time by that delta times
//      the time scale. Calls posted to the main thread for this frame run (finished background
//      work such as a service's answer).
//   2. Behaviours enabled since the last frame start (onStart), in the order they were enabled.
//   3. Fixed steps: one per 0.02 s of game time gathered (none at time scale 0), at most five a
//      frame: after a hitch the steps beyond five are dropped and the simulation slips behind the
//      game clock (logged once). Each runs onFixedUpdate, then the physics step (which syncs only
//      the objects that moved since the last one), then trigger and collision events.
//   4. Behaviours enabled during the fixed steps start; then every live behaviour that has an
//      update runs onUpdate. Behaviours without an update cost nothing here.
//   5. Timed sequences whose wait is over resume, in the order they were started. A sequence
//      never resumes in the frame it suspended in.
//   6. Destroys that fell due take effect (onDisable, onDestroy, then the objects go; every Ref to
//      them reads empty from here).
//   7. A requested scene load takes effect: the new scene is built, asleep, beside the old one;
//      then every object of the old scene not kept across loads is destroyed (its hooks run), and
//      all the new scene's active behaviours wake and are enabled before any starts. A scene that
//      fails to build is removed again and the old scene goes on, with one log line.
//   8. The frame's key presses and releases are cleared.
//
// Lifecycle: a behaviour wakes (onWake) when its object is first active in the hierarchy, even if
// the behaviour is disabled; it is enabled (onEnable) whenever it is enabled on an active object,
// starts once before its first update, and is disabled (onDisable) when it or its object stops
// being live. Deactivating an object ends the timed sequences running on it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Application.h"
#include "engine/Calendar.h"
#include "engine/Input.h"
#include "engine/LiveInstances.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace ws {

class Database;
class PrefStore;
class Content;
class Registry;
class SceneLoad;
class Physics;

struct RuntimeOptions {
    std::filesystem::path contentDir;  // scenes, templates, assets; empty: no content
    std::filesystem::path dataDir;     // the save database's folder; empty: in memory only
    std::uint32_t seed = 5489u;
    // The component types this runtime's content may use, registered before it is made and read-only
    // from then on. Empty: no types.
    std::shared_ptr<const Registry> types;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;

    // One frame of the given real seconds; see the order above.
    void step(double realSeconds);
    void runFrames(int frames, double realSecondsPerFrame);
    // How far the game clock is past the last fixed step, in fixed steps (0..1): a drawing blends
    // the pose of the last step towards the next one by it.
    double interpolation() const;
    static constexpr int kMaxFixedSteps = 5;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Sequencer& sequencer() { return sequencer_; }
    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    Application& app() { return app_; }
    Calendar& calendar() { return calendar_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    Database& database() { return *database_; }
    Content& content() { return *content_; }
    const Registry& registry() const { return *types_; }
    const RuntimeOptions& options() const { return options_; }
    // This runtime's own log; ws::log writes here while the runtime steps, loads, or was made last.
    Log& log() { return *log_; }

    // Scene loading by name or build index; takes effect at the end of the frame (step 7).
    // Returns false and logs when no such scene is listed.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Reads the scene file in the background; the switch happens at the end of the first frame
    // after it is ready, on the main thread, and never in the frame that asked for it. Null when no such
    // scene is listed.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Scripts and tests step frames far faster than a file is read: with this on, the frame that
    // would notice a finished background read waits for it, so runs repeat exactly.
    void setWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }
    // Builds a scene at once, outside the frame loop (start-up, tests). Returns false on error.
    bool loadSceneNow(const std::string& name);
    int sceneCount() const;

    // Runs fn on the main thread at the start of a later frame.
    void post(std::function<void()> fn, int framesLater = 1);

    // Tells every live behaviour that the application was paused or resumed.
    void setPaused(bool paused);

    // The game's single instances (the quest manager, the main menu, ...), this runtime's own.
    LiveInstances& instances() { return instances_; }

    // The collision world of this runtime (engine/Physics.h).
    Physics& physics() { return *physics_; }

    // Services that the layers above install (ads, analytics, ...), one per type.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::move(service);
        return ref;
    }

private:
    void applyPendingLoad();
    bool readAndSwitch(const std::string& name);
    // The one place a scene replaces another; false (logged) leaves the running scene as it was.
    bool switchScene(const std::string& name, const nlohmann::json& doc);

    // First, so that everything the runtime makes and tears down logs here. Shared with the
    // background scene reads, which may outlast the runtime.
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    log::Scope logScope_{*log_};
    RuntimeOptions options_;
    Time time_;
    Sequencer sequencer_{time_};
    Input input_;
    Application app_;
    Calendar calendar_;
    Random random_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<PrefStore> prefs_;
    std::shared_ptr<const Registry> types_;  // outlives the content and scene that point into it
    std::unique_ptr<Content> content_;
    std::unique_ptr<Physics> physics_;  // outlives the scene, whose colliders leave it as they go
    std::unique_ptr<Scene> scene_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    LiveInstances instances_;

    struct Posted {
        std::uint64_t frame;
        std::function<void()> fn;
    };
    std::vector<Posted> posted_;
    std::string pendingLoad_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    bool waitForBackgroundLoads_ = false;
    bool slipNoted_ = false;
};

// Shortcuts for behaviours.
inline Time& gameTime(Behaviour& b) {
    return b.runtime().time();
}

}  // namespace ws
